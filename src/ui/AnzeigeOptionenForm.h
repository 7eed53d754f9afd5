#pragma once

#include "model/AnzeigeOptionen.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class ResultSet;

// The display options: which age groups the participant list shows and whether weighed participants
// are listed. The dialog works on its own copy of the option record.
class TAnzeigeOptionenForm : public QDialog {
    Q_OBJECT
public:
    explicit TAnzeigeOptionenForm(QWidget* parent = nullptr);

    static constexpr int kHilfeKontext = 1030;
    TAnzeigeOptionen AnzeigeOptionen;

    // Fills the controls from AnzeigeOptionen and the tournament's age groups (AltersgruppePK,
    // Bezeichnung; Tdm1::AltersgruppenListe).
    void fuellen(const ResultSet& altersgruppen);
    // Takes the controls back into AnzeigeOptionen.
    void sammeln();

    void btnOkClick();
    void btnAlleAuswaehlenClick();
    void btnKeineAuswaehlenClick();

private:
    QLabel* lblAltersgruppen = nullptr;
    QListWidget* clbAltersgruppen = nullptr;
    QPushButton* btnAlleAuswaehlen = nullptr;
    QPushButton* btnKeineAuswaehlen = nullptr;
    QCheckBox* chbGewogeneAnzeigen = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the dialog on a copy of the record with the age groups given; true (and the record changed) when
// confirmed with OK.
bool AnzeigeOptionenAusfuehren(TAnzeigeOptionen& optionen, const ResultSet& altersgruppen,
                               QWidget* parent = nullptr);
