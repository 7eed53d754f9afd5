#pragma once

#include "data/ResultSet.h"
#include "model/TeilnehmerInBearbeitung.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class Koordination;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Tdm1;
class TdmTurnier;
class tVerein;

// The club editor as the participant editor calls it: new club (no association preselected) and
// existing club, each true when the user saved. Empty functions: no club editor, the club buttons stay
// disabled and the choice works on the existing clubs.
struct VereinEditor {
    std::function<bool(tVerein& verein, QWidget* parent)> neu;
    std::function<bool(tVerein& verein, QWidget* parent)> bearbeiten;
};

// The age group and club used last; a new participant starts with them. Kept by the caller between two
// uses of the editor.
struct TNBearbeitenZuletzt {
    int altersgruppePK = 0;
    int vereinPK = 0;
};

// What the editor works with.
struct TNBearbeitenUmgebung {
    Tdm1& dm;
    TdmTurnier& turnier;
    Koordination& koordination;
    TNBearbeitenZuletzt& zuletzt;
    VereinEditor vereinEditor;
};

// Runs the participant editor. Key -1: a new participant; after a save the key holds the new entry's
// key. Otherwise any of the person's entry keys. True when the user saved.
bool TNBearbeitenAusfuehren(int& teilnehmerPK, TNBearbeitenUmgebung& umgebung, QWidget* parent = nullptr);

// The participant editor: one person with the weight-class, Allkategorie and Kata entries, saved
// together through tTeilnehmerInBearbeitung. It validates on OK in a fixed order that stops at the first
// failure with the focus on the field; it holds no SQL and no lock except the club locks around the
// club editor.
class TTNBearbeitenForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeNeu = 1011;
    static constexpr int kHilfeBearbeiten = 1010;

    TTNBearbeitenForm(TNBearbeitenUmgebung& umgebung, std::unique_ptr<tTeilnehmerInBearbeitung> teilnehmer,
                      QWidget* parent = nullptr);
    ~TTNBearbeitenForm() override;

    tTeilnehmerInBearbeitung& teilnehmer() const { return *aTeilnehmer; }

    // Handlers by their names.
    void FormShow();
    void btnOKClick();
    void btnNeuClick();
    void btnBearbeitenClick();
    void dbcbbAltersgruppeEnter();
    void dbcbbAltersgruppeChange();
    void dsVereinDataChange();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Building (TNBearbeitenFormAufbau.cpp).
    void erzeugeBedienelemente();
    void ordneAn();

    // Filling and the lists (TNBearbeitenForm.cpp).
    void fuellen();
    void altersgruppenLaden();
    void vereineLaden();
    void jahrgangslisteAufbauen();
    void gradlisteAufbauen();
    void qualifikationslisteFuellen(QComboBox* liste, int platzPK);
    void verfuegbarkeitAllkategorieKata();
    void gewichtslisteLaden();
    bool eingeschraenkt(int status, const QString& artSchluessel);
    void qualiGewichtFreigeben();
    int altersgruppeWert() const;
    int vereinWert() const;
    void setVereinWert(int vereinPK);
    void setGewichtWert(int gewichtsklassePK);
    bool qualifikationGilt() const;
    int altersgruppenZeile() const; // row of the chosen age group in m_altersgruppen, -1 none
    void merkeAuswahl();

    // OK: collect, validate, save (TNBearbeitenFormPruefung.cpp).
    void sammeln();
    bool pruefen();
    bool qualifikationPruefen(int skip, int platz, int klasse, const QString& artSchluessel,
                              QComboBox* liste);
    // Allkategorie or Kata chosen while its pseudo-class is already under way: the note, false.
    bool teilnahmeFrei(QCheckBox* box, int klasse, int nummer, const QString& text);
    bool speichern();

    TNBearbeitenUmgebung& m_umgebung;
    std::unique_ptr<tTeilnehmerInBearbeitung> aTeilnehmer;

public:
    // Fields of the dialog.
    int imode = 0; // 0 new participant, 1 existing participant
    QString sNoGewicht;
    bool bunEingeschraenktbearbeitenGewicht = true;
    bool bunEingeschraenktbearbeitenAllkategorie = true;
    bool bunEingeschraenktbearbeitenKata = true;
    int iTN0PK = -999, iTNGKPK = -999, iTNAllkategoriePK = -999, iTNKataPK = -999;
    QString sGewichtvorAGwechsel, sJahrgangvorAGwechsel;

private:
    ResultSet m_altersgruppen;
    ResultSet m_vereine;
    ResultSet m_gewichte;
    int m_gewichtWert = 0; // the weight-class list's value (0: none), also when its class is not listed
    bool m_fuellt = false;
    bool m_agBetreten = false; // the user is in the age-group list (texts remembered on entering)
    QString m_letzterGewichtText, m_letzterJahrgangText;

    QGroupBox *grbTeilnehmer = nullptr, *grbZuordnung = nullptr, *grbVerein = nullptr,
              *grbQualifikation = nullptr, *grbMeldegeld = nullptr;
    QLabel *lblNachname = nullptr, *lblVorname = nullptr, *lblGraduierung = nullptr, *lblPassnummer = nullptr,
           *lblWettkampflizenz = nullptr, *lblAltersgruppe = nullptr, *lblGewicht = nullptr,
           *lblGewichtPoolsystem = nullptr, *lblJahrgang = nullptr, *lblVerein = nullptr,
           *lblVereinVoll = nullptr, *lblQualiGewicht = nullptr, *lblQualiAllkategorie = nullptr,
           *lblQualiKata = nullptr, *lblBemerkung = nullptr;
    QLineEdit *ediNachname = nullptr, *ediVorname = nullptr, *ediPassnummer = nullptr,
              *ediWettkampflizenz = nullptr, *dbediVereinVoll = nullptr;
    QComboBox *cbbGraduierung = nullptr, *dbcbbAltersgruppe = nullptr, *dbcbbGewicht = nullptr,
              *cbbJahrgang = nullptr, *dbcbbVerein = nullptr, *cbbQualiGewicht = nullptr,
              *cbbQualiAllkategorie = nullptr, *cbbQualiKata = nullptr;
    QCheckBox *chbAllkategorie = nullptr, *chbKata = nullptr, *chbMeldegelderhoeht = nullptr,
              *chbMeldegeldbezahlt = nullptr;
    QPlainTextEdit* memBemerkung = nullptr;
    QPushButton *btnNeu = nullptr, *btnBearbeiten = nullptr, *btnOK = nullptr, *btnCancel = nullptr;
};
