// The participant editor: entry, filling, the lists and how they follow each other, the club buttons.
#include "ui/TNBearbeitenForm.h"

#include "app/Fehler.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/DbError.h"
#include "data/Helpers.h"
#include "data/Koordination.h"
#include "data/Sperren.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/TeilnehmerSpeicher.h"
#include "model/Verein.h"
#include "app/Dialogbausteine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// Translation section for this form's captions, messages and FormUebersetzen.
const QString kSektion = QStringLiteral("TNBearbeitenForm");

// Bracketed, translated "unknown" text, the first item of the year and grade lists.
QString unbekannt() {
    return QLatin1Char('[') + Uebersetze(kSektion, QStringLiteral("unbekannt"), QStringLiteral("unbekannt")) +
           QLatin1Char(']');
}

// Runs a handler of the user's action; a database fault is shown, never carried into the event loop.
template <typename Fn> void sicher(Fn&& fn) {
    // Only DbError is caught. A lambda that returns early simply ends the action.
    try {
        fn();
    } catch (const DbError& e) {
        ZeigeAusnahme(e);
    }
}
} // namespace

bool TNBearbeitenAusfuehren(int& teilnehmerPK, TNBearbeitenUmgebung& umgebung, QWidget* parent) {
    // -1 marks a new participant. Only an existing one is read from the database.
    auto teilnehmer = std::make_unique<tTeilnehmerInBearbeitung>(teilnehmerPK == -1, false, false, -1);
    if (teilnehmerPK != -1) {
        teilnehmer->CreateFromDB(umgebung.dm, teilnehmerPK);
        // Deleted meanwhile (10003 has been shown): there is nothing to edit.
        if (teilnehmer->PK == -1)
            return false;
    }
    TTNBearbeitenForm form(umgebung, std::move(teilnehmer), parent);
    const bool gespeichert = form.exec() == QDialog::Accepted;
    // Only a new participant has its assigned key written back, so the caller learns the new
    // record.
    if (gespeichert && teilnehmerPK == -1)
        teilnehmerPK = form.teilnehmer().PK;
    return gespeichert;
}

TTNBearbeitenForm::TTNBearbeitenForm(TNBearbeitenUmgebung& umgebung,
                                     std::unique_ptr<tTeilnehmerInBearbeitung> teilnehmer, QWidget* parent)
    : QDialog(parent), m_umgebung(umgebung), aTeilnehmer(std::move(teilnehmer)) {
    setObjectName(QStringLiteral("TNBearbeitenForm"));
    setWindowTitle(QStringLiteral("Teilnehmer bearbeiten"));
    // Title bar without system buttons, so the dialog ends only through its own buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    erzeugeBedienelemente();
    ordneAn();
    setFixedSize(686, 495);
    FormUebersetzen(this, kSektion);
    // 0 means entry of a new participant and 1 editing. It chooses the caption, the help topic and
    // which age group and club fuellen starts with.
    imode = aTeilnehmer->New ? 0 : 1;
    if (imode == 0)
        setWindowTitle(
            Uebersetze(kSektion, QStringLiteral("CaptionErfassen"), QStringLiteral("Teilnehmer erfassen")));
    else
        setWindowTitle(Uebersetze(kSektion, QStringLiteral("CaptionBearbeiten"),
                                  QStringLiteral("Teilnehmer bearbeiten")));
    // The topic is evaluated when the key is pressed, so it follows imode.
    Dialogbausteine::HilfeTaste(this, [this] { return imode == 0 ? kHilfeNeu : kHilfeBearbeiten; });
    fuellen();
}

TTNBearbeitenForm::~TTNBearbeitenForm() {
    // The lists keep their rows for the next use: a new participant starts with these.
    if (altersgruppeWert() > 0)
        m_umgebung.zuletzt.altersgruppePK = altersgruppeWert();
    if (vereinWert() > 0)
        m_umgebung.zuletzt.vereinPK = vereinWert();
}

void TTNBearbeitenForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TTNBearbeitenForm::FormShow() {
    // Each time the dialog appears, focus starts at the surname and the texts saved when entering
    // the age-group list are dropped.
    ediNachname->setFocus();
    sGewichtvorAGwechsel.clear();
    sJahrgangvorAGwechsel.clear();
}

// Filling ---------------------------------------------------------------------------------------------

void TTNBearbeitenForm::fuellen() {
    // While m_fuellt is set, merkeAuswahl records nothing; the state after filling is recorded
    // once at the end.
    m_fuellt = true;
    tTeilnehmerInBearbeitung& t = *aTeilnehmer;
    sNoGewicht = Uebersetze(kSektion, QStringLiteral("keine"), QStringLiteral("keine"));
    int altersgruppe = t.AltersgruppePK;
    int verein = t.VereinPK;
    // A new participant starts with the age group and club of the previous use instead of the
    // record's empty values.
    if (imode == 0) {
        altersgruppe = m_umgebung.zuletzt.altersgruppePK;
        verein = m_umgebung.zuletzt.vereinPK;
    }
    m_umgebung.turnier.Refresh();
    altersgruppenLaden();
    vereineLaden();
    gradlisteAufbauen();

    {
        // Signals are blocked while the age-group row is chosen; the change handler is then called
        // once explicitly to build the weight and year lists.
        const QSignalBlocker block(dbcbbAltersgruppe);
        int zeile = -1;
        // Row position equals list position (altersgruppenLaden adds one item per row). No
        // matching key leaves -1.
        for (int r = 0; r < m_altersgruppen.rowCount(); ++r)
            if (m_altersgruppen.value(r, QStringLiteral("AltersgruppePK")).toInt() == altersgruppe)
                zeile = r;
        dbcbbAltersgruppe->setCurrentIndex(zeile);
    }
    // Must come before the year and weight are set, because it rebuilds both lists.
    dbcbbAltersgruppeChange();
    setVereinWert(verein);

    ediNachname->setText(t.Nachname);
    ediVorname->setText(t.Vorname);
    cbbGraduierung->setCurrentIndex(t.GradPK < cbbGraduierung->count() ? t.GradPK : -1);
    // A year of 0 or less selects item 0, the unknown entry; a year outside the group's range
    // gives no selection.
    if (t.Geburtsjahr > 0)
        cbbJahrgang->setCurrentIndex(cbbJahrgang->findText(QString::number(t.Geburtsjahr)));
    else
        cbbJahrgang->setCurrentIndex(0);
    chbMeldegelderhoeht->setChecked(t.Meldegelderhoeht);
    chbMeldegeldbezahlt->setChecked(t.Meldegeldbezahlt);
    ediWettkampflizenz->setText(t.Wettkampflizenz);
    ediPassnummer->setText(t.Passnummer);
    memBemerkung->setPlainText(t.Bemerkung);

    // Each flag is true when the category is freely editable. Each restricted category (status 2
    // to 4) shows its own message here, so up to three can appear.
    bunEingeschraenktbearbeitenGewicht =
        !eingeschraenkt(t.Gewicht.GKStatus, QStringLiteral("Gewichtsklasse"));
    bunEingeschraenktbearbeitenAllkategorie =
        !eingeschraenkt(t.Allkategorie.GKStatus, QStringLiteral("Allkategorie"));
    bunEingeschraenktbearbeitenKata = !eingeschraenkt(t.Kata.GKStatus, QStringLiteral("Kata"));

    // Empty when no weight has been recorded.
    lblGewichtPoolsystem->setText(t.GewichtGramm <= 0 ? QString() : t.GewichtInKg() + QStringLiteral(" kg"));
    verfuegbarkeitAllkategorieKata();
    chbAllkategorie->setChecked(t.AllkategorieTNPK >= 0);
    chbKata->setChecked(t.KataTNPK >= 0);

    // The age group can change only if none of the three categories is restricted.
    dbcbbAltersgruppe->setEnabled(bunEingeschraenktbearbeitenGewicht &&
                                  bunEingeschraenktbearbeitenAllkategorie && bunEingeschraenktbearbeitenKata);
    dbcbbGewicht->setEnabled(bunEingeschraenktbearbeitenGewicht);
    qualiGewichtFreigeben();
    // Set after the age-group change, which has already built the weight list from which this
    // class is picked.
    setGewichtWert(t.Gewicht.GKPK);

    qualifikationslisteFuellen(cbbQualiGewicht, t.Gewicht.PlatzPK);
    qualifikationslisteFuellen(cbbQualiAllkategorie, t.Allkategorie.PlatzPK);
    qualifikationslisteFuellen(cbbQualiKata, t.Kata.PlatzPK);
    btnOK->setDefault(true);
    m_fuellt = false;
    // Records the texts now shown as the base for a later age-group change made without entering
    // the list.
    merkeAuswahl();
}

void TTNBearbeitenForm::altersgruppenLaden() {
    m_altersgruppen = TeilnehmerSpeicher::queLTUAltersgruppe(m_umgebung.dm);
    const QSignalBlocker block(dbcbbAltersgruppe);
    dbcbbAltersgruppe->clear();
    for (int r = 0; r < m_altersgruppen.rowCount(); ++r)
        dbcbbAltersgruppe->addItem(m_altersgruppen.value(r, QStringLiteral("Bezeichnung")).toString(),
                                   m_altersgruppen.value(r, QStringLiteral("AltersgruppePK")).toInt());
    dbcbbAltersgruppe->setCurrentIndex(-1);
}

void TTNBearbeitenForm::vereineLaden() {
    m_vereine = TeilnehmerSpeicher::QueLTUVerein(m_umgebung.dm);
    {
        const QSignalBlocker block(dbcbbVerein);
        dbcbbVerein->clear();
        for (int r = 0; r < m_vereine.rowCount(); ++r)
            dbcbbVerein->addItem(m_vereine.value(r, QStringLiteral("Sortierbezeichnung")).toString(),
                                 m_vereine.value(r, QStringLiteral("VereinPK")).toInt());
        dbcbbVerein->setCurrentIndex(-1);
    }
    // Called directly because the blocked list sent no change signal.
    dsVereinDataChange();
}

void TTNBearbeitenForm::gewichtslisteLaden() {
    m_gewichte = TeilnehmerSpeicher::queLUGewicht(m_umgebung.dm, altersgruppeWert());
    const QSignalBlocker block(dbcbbGewicht);
    dbcbbGewicht->clear();
    // Item 0 with data 0 stands for no weight class. Its text becomes sNoGewicht when open weight
    // or kata can be chosen.
    dbcbbGewicht->addItem(QString(), 0);
    for (int r = 0; r < m_gewichte.rowCount(); ++r)
        dbcbbGewicht->addItem(m_gewichte.value(r, QStringLiteral("Gewicht")).toString(),
                              m_gewichte.value(r, QStringLiteral("GewichtsklassePK")).toInt());
    // Keeps the weight class across the reload. If the new list lacks it, nothing is shown but the
    // value stays.
    setGewichtWert(m_gewichtWert);
}

void TTNBearbeitenForm::jahrgangslisteAufbauen() {
    const QSignalBlocker block(cbbJahrgang);
    cbbJahrgang->clear();
    cbbJahrgang->addItem(unbekannt());
    const int zeile = altersgruppenZeile();
    // Without an age group only the unknown entry remains.
    if (zeile < 0)
        return;
    const int a = m_altersgruppen.value(zeile, QStringLiteral("MinJahrgang")).toInt();
    const int b = m_altersgruppen.value(zeile, QStringLiteral("MaxJahrgang")).toInt();
    // qMin and qMax accept the bounds in either order: 2008 and 2006 give 2006, 2007, 2008.
    for (int jahr = qMin(a, b); jahr <= qMax(a, b); ++jahr)
        cbbJahrgang->addItem(QString::number(jahr));
}

void TTNBearbeitenForm::gradlisteAufbauen() {
    cbbGraduierung->clear();
    cbbGraduierung->addItem(unbekannt());
    const ResultSet& grade = m_umgebung.turnier.tblDefGrad();
    for (int r = 0; r < grade.rowCount(); ++r)
        if (grade.value(r, QStringLiteral("GradPK")).toInt() > 0)
            cbbGraduierung->addItem(grade.value(r, QStringLiteral("Bezeichnung")).toString());
}

void TTNBearbeitenForm::qualifikationslisteFuellen(QComboBox* liste, int platzPK) {
    liste->clear();
    // Each of the three lists runs its own query.
    const ResultSet plaetze = TeilnehmerSpeicher::queQuali(m_umgebung.dm);
    for (int r = 0; r < plaetze.rowCount(); ++r) {
        const int platz = plaetze.value(r, QStringLiteral("PlatzPK")).toInt();
        // The item text is the translation of the place number; there is no default text.
        liste->addItem(Uebersetze(QStringLiteral("DefPlatz"), QString::number(platz), QString()), platz);
    }
    // A place not in the query leaves the list without selection.
    liste->setCurrentIndex(liste->findData(platzPK));
    // All places are shown without scrolling; at least one row even when the list is empty.
    liste->setMaxVisibleItems(qMax(1, liste->count()));
}

bool TTNBearbeitenForm::eingeschraenkt(int status, const QString& artSchluessel) {
    // Only statuses 2 to 4 restrict editing, so status 1 or 5 shows no message and returns false.
    if (status < 2 || status > 4)
        return false;
    const QString art = Uebersetze(QStringLiteral("Standard"), artSchluessel, artSchluessel);
    const QString statusText =
        Uebersetze(QStringLiteral("DefStatus"), QString::number(status), QStringLiteral("Status"));
    ZeigeInformation(MitWerten(MsgText(31001, QStringLiteral("%s ist im Status %s.")), {art, statusText}) +
                     QLatin1Char('\n') +
                     MsgText(31002, QStringLiteral("Änderungen sind nur eingeschränkt möglich.")));
    return true;
}

void TTNBearbeitenForm::verfuegbarkeitAllkategorieKata() {
    const int zeile = altersgruppenZeile();
    // Whether the group offers open weight and kata comes from its row; without an age group
    // neither does.
    const bool mitAllkategorie =
        zeile >= 0 && m_altersgruppen.value(zeile, QStringLiteral("Allkategorie")).toInt() != 0;
    const bool mitKata = zeile >= 0 && m_altersgruppen.value(zeile, QStringLiteral("Kata")).toInt() != 0;
    chbAllkategorie->setEnabled(mitAllkategorie && bunEingeschraenktbearbeitenAllkategorie);
    // A category the group does not offer is also unchecked, so it cannot be saved while disabled.
    if (!mitAllkategorie)
        chbAllkategorie->setChecked(false);
    chbKata->setEnabled(mitKata && bunEingeschraenktbearbeitenKata);
    if (!mitKata)
        chbKata->setChecked(false);
    if (dbcbbGewicht->count() > 0)
        dbcbbGewicht->setItemText(0, chbAllkategorie->isEnabled() || chbKata->isEnabled() ? sNoGewicht
                                                                                          : QString());
    // A qualification place is asked for only when the category can be chosen and the group's draw
    // method uses qualification.
    cbbQualiAllkategorie->setEnabled(chbAllkategorie->isEnabled() && qualifikationGilt());
    cbbQualiKata->setEnabled(chbKata->isEnabled() && qualifikationGilt());
}

void TTNBearbeitenForm::qualiGewichtFreigeben() {
    cbbQualiGewicht->setEnabled(bunEingeschraenktbearbeitenGewicht && qualifikationGilt());
}

bool TTNBearbeitenForm::qualifikationGilt() const {
    const int zeile = altersgruppenZeile();
    return zeile >= 0 &&
           MitQualifikation(m_altersgruppen.value(zeile, QStringLiteral("LosverfahrenPK")).toInt());
}

int TTNBearbeitenForm::altersgruppenZeile() const {
    const int index = dbcbbAltersgruppe->currentIndex();
    // Also guards against a list position with no row behind it.
    return index >= 0 && index < m_altersgruppen.rowCount() ? index : -1;
}

int TTNBearbeitenForm::altersgruppeWert() const {
    const int zeile = altersgruppenZeile();
    return zeile < 0 ? -1 : m_altersgruppen.value(zeile, QStringLiteral("AltersgruppePK")).toInt();
}

int TTNBearbeitenForm::vereinWert() const {
    const int index = dbcbbVerein->currentIndex();
    // No club selected gives 0 (the age group gives -1), and the callers check for values above 0
    // or not 0.
    return index < 0 ? 0 : dbcbbVerein->itemData(index).toInt();
}

void TTNBearbeitenForm::setVereinWert(int vereinPK) {
    dbcbbVerein->setCurrentIndex(dbcbbVerein->findData(vereinPK));
    dsVereinDataChange();
}

void TTNBearbeitenForm::setGewichtWert(int gewichtsklassePK) {
    // Every non-positive key becomes 0, the empty first item.
    m_gewichtWert = gewichtsklassePK <= 0 ? 0 : gewichtsklassePK;
    // A class that the list does not offer keeps its value with nothing shown, as the lookup list does.
    const QSignalBlocker block(dbcbbGewicht);
    dbcbbGewicht->setCurrentIndex(dbcbbGewicht->findData(m_gewichtWert));
}

void TTNBearbeitenForm::merkeAuswahl() {
    // During filling or rebuilding, the intermediate list contents must not become the texts
    // carried over.
    if (m_fuellt)
        return;
    m_letzterGewichtText = dbcbbGewicht->currentText();
    m_letzterJahrgangText = cbbJahrgang->currentText();
}

// The age-group change --------------------------------------------------------------------------------

void TTNBearbeitenForm::dbcbbAltersgruppeEnter() {
    // The texts shown when the user enters the list; the change handler carries them into the new
    // group's lists.
    sGewichtvorAGwechsel = dbcbbGewicht->currentText();
    sJahrgangvorAGwechsel = cbbJahrgang->currentText();
    m_agBetreten = true;
}

void TTNBearbeitenForm::dbcbbAltersgruppeChange() {
    // The texts shown when the user entered the list; a change made without entering it (keyboard
    // shortcut of another control, a test) carries over what was shown before this change.
    const QString gewichtText = m_agBetreten ? sGewichtvorAGwechsel : m_letzterGewichtText;
    const QString jahrgangText = m_agBetreten ? sJahrgangvorAGwechsel : m_letzterJahrgangText;
    // A weight class is looked up again only if one was set; no weight stays none.
    const int bisher = m_gewichtWert;
    // Saved and restored so a call from fuellen keeps m_fuellt set until fuellen clears it.
    const bool fuellt = m_fuellt;
    m_fuellt = true;
    gewichtslisteLaden();
    jahrgangslisteAufbauen();
    verfuegbarkeitAllkategorieKata();
    qualiGewichtFreigeben();
    // The year is matched by its text. A year outside the new group's range leaves no selection.
    cbbJahrgang->setCurrentIndex(cbbJahrgang->findText(jahrgangText));
    if (bisher > 0) {
        int neu = 0;
        // Weight classes are matched by their shown text: -60 in the old group selects the class
        // named -60 of the new group with its own key. No match gives 0.
        for (int r = 0; r < m_gewichte.rowCount(); ++r)
            if (m_gewichte.value(r, QStringLiteral("Gewicht")).toString() == gewichtText) {
                neu = m_gewichte.value(r, QStringLiteral("GewichtsklassePK")).toInt();
                break;
            }
        setGewichtWert(neu);
    }
    m_fuellt = fuellt;
    merkeAuswahl();
}

// The club ---------------------------------------------------------------------------------------------

void TTNBearbeitenForm::dsVereinDataChange() {
    const int index = dbcbbVerein->currentIndex();
    // The list position equals the row of m_vereine, because vereineLaden adds one item per row.
    dbediVereinVoll->setText(index < 0 ? QString()
                                       : m_vereine.value(index, QStringLiteral("Bezeichnung")).toString());
    // The buttons only offer what the environment provides, and editing also needs a selected
    // club.
    btnNeu->setEnabled(static_cast<bool>(m_umgebung.vereinEditor.neu));
    btnBearbeiten->setEnabled(vereinWert() != 0 && static_cast<bool>(m_umgebung.vereinEditor.bearbeiten));
}

void TTNBearbeitenForm::btnNeuClick() {
    if (!m_umgebung.vereinEditor.neu)
        return;
    sicher([this] {
        // The club-entry lock is taken first, and nothing else happens unless it succeeds.
        VereinErfassungSperre sperre(m_umgebung.koordination);
        if (!sperre.sperren())
            return;
        tVerein verein;
        if (!m_umgebung.vereinEditor.neu(verein, this))
            return;
        // The lists are reloaded so the new club appears; it is then selected by its key.
        vereineLaden();
        setVereinWert(verein.VereinPK);
        ediNachname->setFocus();
    });
}

void TTNBearbeitenForm::btnBearbeitenClick() {
    if (!m_umgebung.vereinEditor.bearbeiten)
        return;
    sicher([this] {
        const int key = vereinWert();
        // Locks the selected club, with its full name for the lock; the record is read only after
        // the lock is held.
        VereinSperre sperre(m_umgebung.koordination, key, dbediVereinVoll->text());
        if (!sperre.sperren())
            return;
        tVerein verein;
        verein.GetFromDB(m_umgebung.dm, key);
        if (!m_umgebung.vereinEditor.bearbeiten(verein, this))
            return;
        vereineLaden();
        // Reloading clears the selection, so the same key is chosen again to show the edited club.
        setVereinWert(key);
        ediNachname->setFocus();
    });
}
