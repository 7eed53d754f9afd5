// The participant editor's OK: collect the input, validate it in its fixed order, save.
#include "ui/TNBearbeitenForm.h"

#include "app/Fehler.h"
#include "app/MessageDialog.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/TdmVerein.h"
#include "model/TeilnehmerSpeicher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// Looks up the display name for a key in the "Standard" section, with the key itself as fallback
// text.
QString art(const QString& schluessel) {
    return Uebersetze(QStringLiteral("Standard"), schluessel, schluessel);
}

// The status number is the lookup key in "DefStatus"; "Status" is the fallback text.
QString statusText(int status) {
    return Uebersetze(QStringLiteral("DefStatus"), QString::number(status), QStringLiteral("Status"));
}

// Statuses 2, 3 and 4 count as under way: 3 gives true, 1 and 5 give false.
bool laeuft(int status) {
    return status >= 2 && status <= 4;
}

// A warning, then the focus on the field; the check fails.
bool warnung(const QString& text, QWidget* feld) {
    ZeigeWarnung(text);
    feld->setFocus();
    return false;
}

// Same as warnung but shown as information; it is used when a class is already under way.
bool hinweis(const QString& text, QWidget* feld) {
    ZeigeInformation(text);
    feld->setFocus();
    return false;
}

// True only when the user chooses OK; Cancel gives false, and so does any other result of the
// dialog.
bool frage(int nummer, const QString& text) {
    return ZWMessageDlg(MsgText(nummer, text), mtConfirmation, mbOK | mbCancel, 0) == mrOk;
}
} // namespace

// The result is reset before the checks; && stops at the first false, so nothing is saved after a
// failed check and the dialog stays open with the input intact.
void TTNBearbeitenForm::btnOKClick() {
    setResult(0);
    sammeln();
    if (pruefen() && speichern())
        accept();
}

// Copies the controls into the edited participant without checking anything; every check happens
// afterwards in pruefen on these copied values.
void TTNBearbeitenForm::sammeln() {
    tTeilnehmerInBearbeitung& t = *aTeilnehmer;
    Tdm1& dm = m_umgebung.dm;
    t.AltersgruppePK = altersgruppeWert();
    t.VereinPK = vereinWert();
    t.Nachname = ediNachname->text();
    t.Vorname = ediVorname->text();
    // A grade or year that the lists do not offer stays as it was rather than being lost.
    if (cbbGraduierung->currentIndex() >= 0)
        t.GradPK = cbbGraduierung->currentIndex();
    // A chosen row whose text is not a number gives -1; "1998" gives 1998.
    if (cbbJahrgang->currentIndex() >= 0) {
        bool zahl = false;
        const int jahr = cbbJahrgang->currentText().toInt(&zahl);
        t.Geburtsjahr = zahl ? jahr : -1;
    }
    t.Meldegelderhoeht = chbMeldegelderhoeht->isChecked();
    t.Meldegeldbezahlt = chbMeldegeldbezahlt->isChecked();
    t.Wettkampflizenz = ediWettkampflizenz->text();
    t.Passnummer = ediPassnummer->text();
    t.Bemerkung = memBemerkung->toPlainText().left(TeilnehmerSpeicher::kBemerkungLaenge);
    // A weight value of 0 means no class and is stored as -1, which the checks below test with
    // GKPK < 1.
    t.Gewicht.GKPK = m_gewichtWert == 0 ? -1 : m_gewichtWert;
    // The qualification is stored as the list row; row 0 counts as "not given" in
    // qualifikationPruefen.
    t.Gewicht.PlatzPK = cbbQualiGewicht->currentIndex();
    // Only set when checked; an unchecked box leaves the Allkategorie fields as they were, and
    // speichern is told through eintraege.allkategorie.
    if (chbAllkategorie->isChecked()) {
        t.Allkategorie.GKPK = dm.AllkategorieGewichtsklasse(t.AltersgruppePK);
        t.Allkategorie.PlatzPK = cbbQualiAllkategorie->currentIndex();
    }
    if (chbKata->isChecked()) {
        t.Kata.GKPK = dm.KataGewichtsklasse(t.AltersgruppePK);
        t.Kata.PlatzPK = cbbQualiKata->currentIndex();
    }
    const TeilnehmerVereinstexte texte = TeilnehmerVereinstexteLesen(
        dm, t.VereinPK, dbediVereinVoll->text(), m_umgebung.turnier.TurnierVerbandEbene());
    t.setREDAusgeschrieben(texte.REDAusgeschrieben);
    t.setREDKuerzel(texte.REDKuerzel);
}

// Runs the checks in a fixed order: name, club, age group, at least one entry, duplicate name,
// qualifications, started classes, then the weighed questions for existing participants. The first
// failure shows its message, focuses its field and returns false.
bool TTNBearbeitenForm::pruefen() {
    tTeilnehmerInBearbeitung& t = *aTeilnehmer;
    Tdm1& dm = m_umgebung.dm;
    TdmTurnier& turnier = m_umgebung.turnier;

    if (t.Nachname.isEmpty())
        return warnung(MitWerten(MsgText(10005, QStringLiteral("Bitte geben Sie das Feld %s ein.")),
                                 {art(QStringLiteral("Nachname"))}),
                       ediNachname);
    // A club key of 0 means no club is chosen.
    if (t.VereinPK == 0)
        return warnung(MsgText(10031, QStringLiteral("Bitte wählen Sie einen Verein aus.")), dbcbbVerein);
    if (!dm.VereinImTurnierverband(t.VereinPK))
        return warnung(MsgText(10032, QStringLiteral("Der Verein gehört nicht zum Veranstaltungsbereich.")),
                       dbcbbVerein);
    if (!dm.VereinHatVerbandAufEbene(t.VereinPK, turnier.TurnierLosEbene()))
        return warnung(
            MsgText(10033, QStringLiteral("Die Verbandsebene, nach der gelost werden soll, ist für den "
                                          "Verein nicht zugeordnet.")),
            dbcbbVerein);
    if (!dm.VereinHatVerbandAufEbene(t.VereinPK, turnier.TurnierKuerzelEbene()))
        return warnung(
            MsgText(10034, QStringLiteral("Die Verbandsebene, in in den Listen ausgegeben werden soll, ist "
                                          "für den Verein nicht zugeordnet.")),
            dbcbbVerein);
    if (t.AltersgruppePK < 0)
        return warnung(MsgText(10028, QStringLiteral("Bitte wählen Sie eine Altersgruppe aus.")),
                       dbcbbAltersgruppe);
    // The message names only the entries that are still possible: both boxes enabled gives 10038,
    // only Kata gives 10037, only Allkategorie gives 10036, neither gives 10035.
    if (t.Gewicht.GKPK < 1 && !chbAllkategorie->isChecked() && !chbKata->isChecked()) {
        const bool a = chbAllkategorie->isEnabled();
        const bool k = chbKata->isEnabled();
        if (a && k)
            return warnung(
                MsgText(10038, QStringLiteral("Bitte wählen Sie eine Gewichtsklasse oder die Teilnahme an "
                                              "Allkategorie und/oder Kata aus.")),
                dbcbbGewicht);
        if (k)
            return warnung(
                MsgText(10037, QStringLiteral("Bitte wählen Sie eine Gewichtsklasse und/oder die Teilnahme "
                                              "an Kata aus.")),
                dbcbbGewicht);
        if (a)
            return warnung(
                MsgText(10036, QStringLiteral("Bitte wählen Sie eine Gewichtsklasse und/oder die Teilnahme "
                                              "an Allkategorie aus.")),
                dbcbbGewicht);
        return warnung(MsgText(10035, QStringLiteral("Bitte wählen Sie eine Gewichtsklasse aus.")),
                       dbcbbGewicht);
    }

    // For an existing participant its own previous entry keys are passed to the duplicate count
    // and the qualification checks, so the person does not clash with itself; a new participant
    // uses -999 for all three.
    if (imode == 1) {
        iTN0PK = t.PK;
        iTNGKPK = t.Gewicht.PKVorher;
        iTNAllkategoriePK = t.Allkategorie.PKVorher;
        iTNKataPK = t.Kata.PKVorher;
    } else {
        iTNGKPK = iTNAllkategoriePK = iTNKataPK = -999;
    }
    if (dm.AnzahlGleicherTeilnehmer(t.AltersgruppePK, t.VereinPK, iTNGKPK, iTNKataPK, iTNAllkategoriePK,
                                    t.Vorname, t.Nachname) >= 1)
        return warnung(
            MitWerten(MsgText(10039, QStringLiteral("Für den Verein %s ist bereits ein Teilnehmer mit dem "
                                                    "Namen %s in dieser Altersgruppe erfasst.")),
                      {dbediVereinVoll->text(), t.Vorname + QLatin1Char(' ') + t.Nachname}),
            ediNachname);

    // Only checked when the qualification list is enabled and a weight class is chosen.
    if (cbbQualiGewicht->isEnabled() && t.Gewicht.GKPK > 0 &&
        !qualifikationPruefen(iTNGKPK, t.Gewicht.PlatzPK, t.Gewicht.GKPK, QStringLiteral("Gewichtsklasse"),
                              cbbQualiGewicht))
        return false;
    if (chbAllkategorie->isChecked() && cbbQualiAllkategorie->isEnabled() &&
        !qualifikationPruefen(iTNAllkategoriePK, t.Allkategorie.PlatzPK,
                              dm.AllkategorieGewichtsklasse(t.AltersgruppePK), QStringLiteral("Allkategorie"),
                              cbbQualiAllkategorie))
        return false;
    if (chbKata->isChecked() && cbbQualiKata->isEnabled() &&
        !qualifikationPruefen(iTNKataPK, t.Kata.PlatzPK, dm.KataGewichtsklasse(t.AltersgruppePK),
                              QStringLiteral("Kata"), cbbQualiKata))
        return false;

    // Only a changed class is checked, so keeping a class that has already started is allowed.
    if (t.Gewicht.GKPK > 0 && t.Gewicht.GKPK != t.Gewicht.GKPKVorher) {
        const int index = dbcbbGewicht->findData(t.Gewicht.GKPK);
        // If findData returns 3, the class is row 2 of m_gewichte; if the class is not listed,
        // index -1 gives row -2, status 0, and no note.
        const int zeile = index - 1; // the list's first item is the empty value
        const int status = zeile >= 0 ? m_gewichte.value(zeile, QStringLiteral("GKStatus")).toInt() : 0;
        if (laeuft(status))
            return hinweis(
                MitWerten(MsgText(31003, QStringLiteral("Die Gewichtsklasse %s befindet sich bereits im "
                                                        "Status %s und kann daher nicht ausgewählt werden.")),
                          {dbcbbGewicht->itemText(index), statusText(status)}),
                dbcbbGewicht);
    }
    if (!teilnahmeFrei(
            chbAllkategorie, dm.AllkategorieGewichtsklasse(t.AltersgruppePK), 31004,
            QStringLiteral("Die Allkategorie dieser Altersgruppe befindet sich bereits im Status %s und "
                           "kann daher nicht ausgewählt werden.")))
        return false;
    if (!teilnahmeFrei(
            chbKata, dm.KataGewichtsklasse(t.AltersgruppePK), 31005,
            QStringLiteral("Die Kata dieser Altersgruppe befindet sich bereits im Status %s und kann "
                           "daher nicht ausgewählt werden.")))
        return false;
    // A new participant has no weighed entries, so the questions below only apply to existing
    // participants.
    if (imode == 0)
        return true;

    const QString x = QStringLiteral("x");
    // Weighed entries that are being dropped need confirmation; Cancel keeps the dialog open.
    if (t.Gewicht.GKPKVorher > 0 && t.Gewicht.Gewogen == x && t.Gewicht.GKPK < 1 &&
        !frage(20010, QStringLiteral(
                          "Der Teilnehmer wurde bereits in die Gewichtsklasse eingewogen. Soll er trotzdem "
                          "nicht in seiner Gewichtsklasse starten?")))
        return false;
    if (t.Allkategorie.PKVorher > 0 && t.Allkategorie.Gewogen == x && !chbAllkategorie->isChecked() &&
        !frage(20011,
               QStringLiteral("Der Teilnehmer wurde bereits in die Allkategorie eingewogen. Soll er trotzdem "
                              "nicht in der Allkategorie starten?")))
        return false;
    if (t.Kata.PKVorher > 0 && t.Kata.Gewogen == x && !chbKata->isChecked() &&
        !frage(20012, QStringLiteral(
                          "Der Teilnehmer wurde bereits in die Kata eingewogen. Soll er trotzdem nicht in "
                          "der Kata starten?")))
        return false;

    // The mark is only touched when the new class key is below the previous t.GewichtsklassePK:
    // old 12, new 10 and weighed "x" leads to the question, and OK clears the mark before saving.
    if (t.Gewicht.GKPK >= t.GewichtsklassePK || t.Gewicht.GKPK < 1 || t.Gewicht.Gewogen != x)
        return true;
    if (!frage(20013,
               QStringLiteral("Der Teilnehmer wurde bereits gewogen, Sie haben jetzt sein Gewicht nach unten "
                              "korrigiert. Die Wiegemarkierung wird entfernt.")))
        return false;
    t.Gewicht.Gewogen.clear();
    return true;
}

// Passes when the box is disabled or unchecked; otherwise the pseudo-class status for this age
// group must not be 2 to 4.
bool TTNBearbeitenForm::teilnahmeFrei(QCheckBox* box, int klasse, int nummer, const QString& text) {
    if (!box->isEnabled() || !box->isChecked())
        return true;
    const int status = m_umgebung.dm.GewichtsklasseStatus(aTeilnehmer->AltersgruppePK, klasse);
    if (!laeuft(status))
        return true;
    return hinweis(MitWerten(MsgText(nummer, text), {statusText(status)}), box);
}

// Row 0 means no qualification was chosen. After that, PlatzBereitsVergeben looks for another
// participant of the same club and class holding this place, skipping the key in skip; on a clash
// it fills name and verband for the message.
bool TTNBearbeitenForm::qualifikationPruefen(int skip, int platz, int klasse, const QString& artSchluessel,
                                             QComboBox* liste) {
    if (platz == 0)
        return warnung(
            MitWerten(MsgText(10029, QStringLiteral("Geben Sie bitte die Qualifikation für die %s an !")),
                      {art(artSchluessel)}),
            liste);
    QString name;
    QString verband;
    const tTeilnehmerInBearbeitung& t = *aTeilnehmer;
    if (!m_umgebung.dm.PlatzBereitsVergeben(t.AltersgruppePK, platz, skip, t.VereinPK, klasse, name, verband))
        return true;
    return warnung(
        MitWerten(MsgText(10030, QStringLiteral("Die Qualifikation \"%s\" wurde in dieser Gewichtsklasse für "
                                                "den Verband %s schon %s zugeordnet. Korrigieren Sie bitte "
                                                "Ihre Auswahl..")),
                  {liste->currentText(), verband, name}),
        liste);
}

// The weight entry is saved only when a weight value is set; Allkategorie and Kata follow their
// boxes. Exceptions other than these two types pass on to the caller.
bool TTNBearbeitenForm::speichern() {
    TeilnehmerSpeicher::Eintraege eintraege;
    eintraege.gewicht = m_gewichtWert != 0;
    eintraege.allkategorie = chbAllkategorie->isChecked();
    eintraege.kata = chbKata->isChecked();
    try {
        TeilnehmerSpeicher::Speichern(m_umgebung.dm, *aTeilnehmer, eintraege);
    } catch (const TeilnehmerLoeschFehler& e) {
        // Rolled back: nothing of the person changed; the dialog stays open with all input.
        ZeigeWarnung(
            MsgText(10108, QStringLiteral("Der Teilnehmer mit den Schlüssel %d konnte nicht gelöscht werden"))
                .replace(QStringLiteral("%d"), QString::number(e.teilnehmerPK())));
        return false;
    } catch (const DbError& e) {
        ZeigeAusnahme(e);
        return false;
    }
    return true;
}
