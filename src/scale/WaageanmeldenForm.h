#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class QFrame;
class Waagenverbindung;

// "Systemwaage anmelden": the user names the COM port and the station probes the five scale types one
// after the other (5, 3, 4, 2, 1), each for its listening window, and registers the first type whose
// first message in its window passes that type's check.
class TWaageanmeldenForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 1410;

    explicit TWaageanmeldenForm(Waagenverbindung& verbindung, QWidget* parent = nullptr);
    ~TWaageanmeldenForm() override;

    // The registered COM port; -1 after a probe run that found no scale; 0 when left before any run.
    int resiPort = 0;
    bool probeLaeuft() const;

    void btnAnmeldenClick();
    void btnAbbrechenClick();
    void tmrWaageTimer();
    void Serial1Message(const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    void bedienelementeFreigeben(bool frei);
    void typStarten(int typ);
    void cursorWiederherstellen();
    void ende();

    Waagenverbindung& m_verbindung;
    bool bInProcess = false;
    bool m_cursorGesetzt = false;
    QFrame* shpkeineWaage = nullptr;
    QLabel* lblAnstellen = nullptr;
    QLabel* lblSchnittstelle = nullptr;
    QSpinBox* speComport = nullptr;
    QPushButton* btnAnmelden = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QTimer* tmrWaage = nullptr;
};

// The registration dialog as "Waage anmelden" shows it; returns its resiPort.
int WaageAnmelden(Waagenverbindung& verbindung, QWidget* parent);
