#pragma once

#include "data/ResultSet.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class Tdm1;

// Asks before a weigh list whether one age group (chosen in the drop-down) or all age groups are to be
// printed. The choice, the age group and the window position are remembered per user under
// "AltersgruppeAuswahl".
class TAltersgruppenAuswahlForm : public QDialog {
    Q_OBJECT
public:
    explicit TAltersgruppenAuswahlForm(int hilfeKontext = 0, QWidget* parent = nullptr);

    // Offers the age groups (AltersgruppePK and Bezeichnung, in key order: Tdm1::AltersgruppenListe) and
    // restores the remembered choice.
    void vorbereiten(const ResultSet& altersgruppen);
    // 0: the age group of the drop-down; 1: all age groups.
    int ausgabe() const;
    // Key of the age group selected in the drop-down; -1 when none is.
    int altersgruppePK() const;

    int hilfeKontext() const { return m_hilfeKontext; }

    static QString speicherSchluessel() { return QStringLiteral("AltersgruppeAuswahl"); }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btnOKClick();
    void rgrAusgabeClick();
    void speichern() const;

    int m_hilfeKontext;
    QGroupBox* rgrAusgabe = nullptr;
    QRadioButton* rbtEineAltersgruppe = nullptr;
    QRadioButton* rbtAlleAltersgruppen = nullptr;
    QComboBox* dbcboEineAltersgruppe = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Runs the selection on the age groups as the database holds them now: true when confirmed, with the output
// (0 one age group, 1 all) and the age group's key. Throws DbError when the age groups cannot be read.
bool AltersgruppenAuswahlAusfuehren(Tdm1& dm, int hilfeKontext, QWidget* parent, int& ausgabe,
                                    int& altersgruppePK);
