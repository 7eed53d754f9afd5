#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TSerial;
class Waagenstatus;
class Waagenverbindung;
class tAltersgruppe;

// "Wiegen mit Systemwaage": weighs one participant on the registered scale. It shows each reading the
// scale sends, finds the weight class the reading falls into and lets the user take that class with OK.
// Created once at start-up and reused for every weighing; it carries the station's scale link.
class TelWiegenKlassenForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 1400;
    static inline const QString kSektion = QStringLiteral("elWiegenKlassenForm");

    // The workstation's scale state outlives the window.
    explicit TelWiegenKlassenForm(Waagenstatus& waage, QWidget* parent = nullptr);
    ~TelWiegenKlassenForm() override;

    Waagenverbindung& verbindung() { return *m_verbindung; }
    TSerial& Serial1();

    // Prepares a weighing: person, club, entered class, tolerance in grams and the age group with the
    // classes the weight may fall into (sorted by weight; owned by the caller until the dialog closed).
    void initwiegen(const QString& psname, const QString& psVerein, const QString& psgemeldet, int piOffset,
                    tAltersgruppe* pioAltersgruppe);
    // A message routed to the weighing.
    void Serial1Messagea(const QString& rxMessage);

    int resiGewichtPK = -1;
    int i_Gewicht = 0;
    int i_KlasseNR = -1;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnOkClick();
    void btnresetClick();
    void okSperren();

    Waagenstatus& m_waage;
    std::unique_ptr<Waagenverbindung> m_verbindung;
    tAltersgruppe* Altersgruppe = nullptr;
    int iAnzahlKLassen = 0;
    int iOFfset = 0;
    bool bInProcess = false;
    bool bBeimWiegen = false;

    QLineEdit* ediVornameName = nullptr;
    QLineEdit* ediVerein = nullptr;
    QLineEdit* ediGemeldet = nullptr;
    QLineEdit* ediGewichtsklassen = nullptr;
    QLineEdit* ediToleranz = nullptr;
    QLabel* pnlGewicht = nullptr;
    QLabel* pnlKlasse = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbruch = nullptr;
    QPushButton* btnreset = nullptr;
};
