#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class tInstallation;

// How often the update check runs by itself at start-up: never, at every start, or every 1 to 30 days.
class TGEOnlineUpdateForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 114;

    explicit TGEOnlineUpdateForm(QWidget* owner = nullptr);

    // Selects the choice for a stored interval; false (nothing selected) for a value outside -1..30.
    bool intervallZeigen(int intervall);
    // The interval of the selected choice, or `bisher` when none is selected.
    int gewaehltesIntervall(int bisher) const;

    QGroupBox* rgrUpdatePruefung = nullptr;
    QRadioButton* rbKeinePruefung = nullptr;
    QRadioButton* rbBeiJedemStart = nullptr;
    QRadioButton* rbRegelmaessig = nullptr;
    QSpinBox* speTage = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tageEinpassen();
};

// Shows the interval dialog for the installation's schedule; OK stores the choice at once.
void UpdateIntervallEinstellen(tInstallation& installation, QWidget* owner = nullptr);
