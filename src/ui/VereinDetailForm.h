#pragma once

#include <QDialog>
#include <memory>

class Koordination;
class QLabel;
class QLineEdit;
class QPushButton;
class Tdm1;
class TdmLosen;
class TdmTurnier;
class TdmVerein;
class TfraStruktur;
class tVerband;
class tVerein;

// What the club editor works with: the connection, the tournament's levels, the lots and, for the
// locked entry point, this workstation's coordination.
struct VereinEditorUmgebung {
    Tdm1& dm;
    TdmTurnier& turnier;
    TdmLosen& losen;
    Koordination& koordination;
    // The modules of this process (created at start-up); std::logic_error when one is missing.
    static VereinEditorUmgebung prozess();
};

// The club editor: name, sort name, number, contact person and the association the club belongs to.
// On OK it checks the name, the sort name, that the club sits at or below every level the tournament
// uses, that no other club has the name, and saves through the club data module in one transaction.
class TVereinDetailForm : public QDialog {
    Q_OBJECT
public:
    TVereinDetailForm(const VereinEditorUmgebung& umgebung, QWidget* parent = nullptr);
    ~TVereinDetailForm() override;

    static constexpr int kHilfeKontextNeu = 1040;
    static constexpr int kHilfeKontextBearbeiten = 1041;

    tVerein* aVerein = nullptr;
    int imode = 0;           // 0 new club, 1 existing club
    int iVerbandVorher = -1; // association the club was placed under when the dialog opened
    bool bBezeichnungChanged = false;

    // Prepares the dialog for a new club (vorwahl: association to preselect, else the root) or for
    // the existing club in verein. The tree is loaded here (VerbandsbaumFehler, DbError).
    void VorbereitenNeu(tVerein& verein, const tVerband* vorwahl);
    void VorbereitenBearbeiten(tVerein& verein);

    void btnOKClick();
    void dbediBezeichnungChange();
    void dbediBezeichnungExit();
    void ediSuchenChange();
    void fraStrukturtrvStrukturChange();

    // The sort name suggested for a club name: the part after the last blank when the name is longer
    // than 5 characters and that part longer than 3; else empty.
    static QString SortierbezeichnungVorschlag(const QString& bezeichnung);

private:
    void Oeffnen(tVerein& verein, int hilfeKontext);
    void KontrollenFuellen();
    void KontrollenUebernehmen();
    bool Pruefen();
    bool Speichern();
    void ListennameZeigen();

    VereinEditorUmgebung m_umgebung;
    std::unique_ptr<TdmVerein> m_dmVerein;
    int m_hilfeKontext = kHilfeKontextNeu;
    QString m_bezeichnungVorher;

    QLineEdit* ediBezeichnung = nullptr;
    QLineEdit* ediSortierbezeichnung = nullptr;
    QLineEdit* ediVereinsNummer = nullptr;
    QLabel* lblListenname = nullptr;
    QLineEdit* ediSuchen = nullptr;
    TfraStruktur* fraStruktur = nullptr;
    QLineEdit* ediEbene = nullptr;
    QLineEdit* ediNachname = nullptr;
    QLineEdit* ediVorname = nullptr;
    QLineEdit* ediStrasse = nullptr;
    QLineEdit* ediPLZ = nullptr;
    QLineEdit* ediOrt = nullptr;
    QLineEdit* ediTelp = nullptr;
    QLineEdit* ediTeld = nullptr;
    QLineEdit* ediFax = nullptr;
    QLineEdit* ediMobil = nullptr;
    QLineEdit* ediEmail = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The dialog for a new club: fills the empty club object; true when saved, the object then carrying
// the new club's data and key. Tree errors (VerbandsbaumFehler) and database errors while opening
// reach the caller.
bool VereinNeuAusfuehren(const VereinEditorUmgebung& umgebung, tVerein& verein,
                         const tVerband* vorwahl = nullptr, QWidget* parent = nullptr);
// The dialog for an existing club loaded with tVerein::GetFromDB; true when saved.
bool VereinBearbeitenAusfuehren(const VereinEditorUmgebung& umgebung, tVerein& verein,
                                QWidget* parent = nullptr);

// The entry point of the participant editor's club button: a new club (vereinPK <= 0) under the
// club-entry lock, preselecting the association vorwahlVerbandPK when given, or the club vereinPK under
// its lock. The lock is released on every way out. Returns the saved club's key; -1 when cancelled,
// when the lock was refused (its message has been shown), when the club is gone, or when the tree
// cannot be loaded (the error has been shown).
int VereinDetailOeffnen(const VereinEditorUmgebung& umgebung, int vereinPK, QWidget* parent = nullptr,
                        int vorwahlVerbandPK = -1);
