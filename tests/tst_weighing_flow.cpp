// The weigh/undo flow on a small tournament with two workstations on one database file: what it writes,
// which dialog it opens, how it notices the other workstation, and that it never leaves a lock behind.
#include "app/MessageDialog.h"
#include "data/DbError.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"
#include "model/Waagenstatus.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/WeighingFixture.h"
#include "weighing/SystemwaagenDialog.h"

#include <QDoubleSpinBox>
#include <QtTest>

using namespace WeighingDialog;
using F = WeighingFixture;

namespace {
// The lock row workstation A holds over Max Muster's entries while a weighing dialog is open, in
// the form sperrzeilen reports.
const QString kSperreMax = QStringLiteral("PC-A|2|1|3");

// Stands in for the system-scale dialog: records what the flow hands over and answers as told.
class SystemwaageAttrappe : public SystemwaagenDialog {
public:
    // The fixture is held by reference, so the dummy must not outlive the fixture built in init.
    explicit SystemwaageAttrappe(const WeighingFixture& f) : m_f(f) {}
    void initwiegen(const QString& name, const QString& verein, const QString& gemeldet, int offset,
                    tAltersgruppe* altersgruppe) override {
        // Records each call as "name|club|reported class|offset". systemwaage expects exactly one
        // such line.
        aufrufe << QStringList{name, verein, gemeldet, QString::number(offset)}.join(QLatin1Char('|'));
        altersgruppePK = altersgruppe->PK;
        // The classes a reading can fall into, by weight; the pseudo-classes have no bounds and never match.
        angebot.clear();
        // Walks the classes in weight order. A class with both bounds at 0 is a pseudo-class and
        // is skipped, so angebot lists only the classes a scale reading could pick.
        for (const tGewichtsklasse* k : altersgruppe->ViewGewichtsklassenListByGewicht)
            if (k->Gewichtkleiner > 0 || k->GewichtGroesser > 0)
                angebot << k->Bezeichnung;
    }
    // Takes a snapshot of the locks at the moment the dialog would be shown, which proves that the
    // lock is held during the scale reading. antwort 1 accepts and 0 cancels.
    int exec() override {
        sperrenBeimWiegen = m_f.sperrzeilen();
        return antwort;
    }
    // The class chosen by the scale. The cancelled row uses -1.
    int resiGewichtPK() const override { return resi; }

    int antwort = 1;
    int resi = -1;
    QStringList aufrufe;
    int altersgruppePK = 0;
    QStringList angebot;
    QStringList sperrenBeimWiegen;

private:
    const WeighingFixture& m_f;
};

// The entries other than the one given, as the database holds them.
QStringList andereEintraege(const WeighingFixture& f, int ausser) {
    // A line is dropped only if it starts with the key followed by "|". For example, ausser 2
    // drops "2|..." but keeps "20|...".
    QStringList ergebnis;
    for (const QString& zeile : f.alleEintraege())
        if (!zeile.startsWith(QString::number(ausser) + QLatin1Char('|')))
            ergebnis << zeile;
    return ergebnis;
}

// Fills the open dialog so that OK passes, then presses OK (manual: the given place; exact weight: 66,4).
void bestaetigen(QDialog* d) {
    // The manual dialog needs only a place before OK. The exact-weight dialog gets the weight
    // typed into its spin box as the text "66,4".
    if (d->objectName() == QStringLiteral("WiegenForm")) {
        waehle(d, QStringLiteral("cbbQualifikation"), QStringLiteral("3. Platz"));
        klicke(d, QStringLiteral("btnOK"));
    } else {
        auto* gewicht = d->findChild<QDoubleSpinBox*>(QStringLiteral("jvspeGewicht"));
        gewicht->selectAll();
        QTest::keyClicks(gewicht, QStringLiteral("66,4"));
        klicke(d, QStringLiteral("BtnOk"));
    }
    if (d->isVisible())
        d->reject(); // a failed check must not hang the test
}

// The two dialogs name their cancel buttons differently.
void abbrechen(QDialog* d) {
    klicke(d, d->objectName() == QStringLiteral("WiegenForm") ? QStringLiteral("btnAbbruch")
                                                              : QStringLiteral("btnCancel"));
}
} // namespace

class TstWeighingFlow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void wiegenSchreibtNurDiesenEintrag_data();
    void wiegenSchreibtNurDiesenEintrag();
    void zuruecknehmen_data();
    void zuruecknehmen();
    void andererPcHatGeaendert_data();
    void andererPcHatGeaendert();
    void andererPcHaeltDiePerson_data();
    void andererPcHaeltDiePerson();
    void geloeschtAnAnderemPc();
    void sperreFreiAufJedemWeg_data();
    void sperreFreiAufJedemWeg();
    void dialogWahl_data();
    void dialogWahl();
    void systemwaage_data();
    void systemwaage();
    void systemwaageKlasseFehlt();

private:
    std::unique_ptr<WeighingFixture> f;
};

// init and cleanup run around every data row, so each row starts from a fresh fixture with no
// weighings and no locks.
void TstWeighingFlow::init() {
    f = std::make_unique<WeighingFixture>();
}

void TstWeighingFlow::cleanup() {
    f.reset();
}

// erwartet is in eintrag's form "flag|class|place|weight". For example, choosing "+66" and "3.
// Platz" gives "x|3|3|<NULL>", because manual weighing leaves the weight empty.
void TstWeighingFlow::wiegenSchreibtNurDiesenEintrag_data() {
    QTest::addColumn<int>("eintrag");
    QTest::addColumn<QString>("klasse"); // chosen class, empty: keep
    QTest::addColumn<QString>("platz");
    QTest::addColumn<QStringList>("angebot");
    QTest::addColumn<QString>("erwartet");

    // A weight-class entry offers the age group's real classes. Allkategorie and Kata entries
    // offer only the pseudo-classes.
    const QStringList klassen{"-60", "-66", "+66"};
    const QStringList pseudo{"Allkategorie", "Kata"};
    QTest::newRow("Gewichtsklasse") << F::kMaxGewicht << "+66"
                                    << "3. Platz" << klassen << "x|3|3|<NULL>";
    QTest::newRow("Gewichtsklasse bleibt") << F::kMaxGewicht << ""
                                           << "2. Platz" << klassen << "x|2|2|<NULL>";
    QTest::newRow("Allkategorie") << F::kMaxAllkategorie << ""
                                  << "1. Platz" << pseudo << "x|90|1|<NULL>";
    QTest::newRow("Kata") << F::kMaxKata << ""
                          << "3. Platz" << pseudo << "x|91|3|<NULL>";
}

void TstWeighingFlow::wiegenSchreibtNurDiesenEintrag() {
    QFETCH(int, eintrag);
    QFETCH(QString, klasse);
    QFETCH(QString, platz);
    QFETCH(QStringList, angebot);
    QFETCH(QString, erwartet);
    MessageRecorder meldungen;
    // Captured before weighing, so that the comparison afterwards proves only the selected entry
    // was written.
    const QStringList andere = andereEintraege(*f, eintrag);
    f->a->auswaehlen(eintrag);

    QStringList angeboten;
    QStringList sperrenImDialog;
    // The handler runs once the dialog is shown modally. It reads the offered classes and the
    // locks while the dialog is open, then fills it in and presses OK.
    whenModal([&](QDialog* d) {
        angeboten = eintraege(d, QStringLiteral("cbbGewicht"));
        sperrenImDialog = f->sperrzeilen();
        if (!klasse.isEmpty())
            QVERIFY(waehle(d, QStringLiteral("cbbGewicht"), klasse));
        QVERIFY(waehle(d, QStringLiteral("cbbQualifikation"), platz));
        klicke(d, QStringLiteral("btnOK"));
        if (d->isVisible())
            d->reject();
    });
    f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(meldungen.count(), 0);
    QCOMPARE(angeboten, angebot);
    // While the dialog is open, A holds exactly one lock.
    QCOMPARE(sperrenImDialog, QStringList{kSperreMax});
    QCOMPARE(f->eintrag(eintrag), erwartet);
    QCOMPARE(andereEintraege(*f, eintrag), andere);
    // The list lands on the person's weight-class entry, also after an Allkategorie or Kata weighing.
    QCOMPARE(f->a->liste->neuGeladen, QList<int>{F::kMaxGewicht});
    QCOMPARE(f->a->aktuellerTeilnehmerPK(), F::kMaxGewicht);
    // After a successful weighing, the search field is cleared once and the last value recorded in
    // bedienelemente is true.
    QCOMPARE(f->a->liste->suchfeldGeleert, 1);
    QCOMPARE(f->a->liste->bedienelemente.last(), true);
    // The lock is gone once the flow returns.
    QCOMPARE(f->sperrzeilen(), QStringList{});
}

void TstWeighingFlow::zuruecknehmen_data() {
    QTest::addColumn<int>("eintrag");
    QTest::addColumn<int>("klasse");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("erwartet");
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<bool>("neuGeladen");

    const QString frage = "Wollen Sie das Gewogen-Kennzeichen von Max Muster zurücksetzen?";
    // Builds the refusal text from the kind of class and the name of its status: 2 is Gelost, 3 is
    // Kämpfe laufen, 4 is Abgeschlossen.
    const auto verweigert = [](const QString& art, const QString& status) {
        return "Das Gewogen-Kennzeichen von Max Muster kann nicht zurückgesetzt werden, da sich die " + art +
               " im Status " + status + " befindet. Zum Löschen müssen Sie den Status der " + art +
               " zurücksetzen und damit alle bisherigen Ergebnisse der " + art + " verwerfen.";
    };
    // The modal results and message types are stored as int to match the int columns that QFETCH
    // reads.
    const int ok = mrOk;
    const int abbruch = mrCancel;
    const int warnung = mtWarning;
    const int bestaetigung = mtConfirmation;
    // Taking back clears the weight and keeps class and place.
    QTest::newRow("Status 1, OK") << F::kMaxGewicht << 2 << 1 << ok << " |2|2|<NULL>" << bestaetigung << frage
                                  << true;
    QTest::newRow("Status 0, Kata, OK")
        << F::kMaxKata << 91 << 0 << ok << " |91|2|<NULL>" << bestaetigung << frage << true;
    // Cancelling the confirmation leaves the entry weighed with its weight of 66400, and the list
    // is not reloaded.
    QTest::newRow("Status 0, Abbruch")
        << F::kMaxGewicht << 2 << 0 << abbruch << "x|2|2|66400" << bestaetigung << frage << false;
    // From status 2 upward, taking back is refused with a warning and nothing is written, even
    // though the recorder would answer OK.
    QTest::newRow("Status 2, Gewichtsklasse") << F::kMaxGewicht << 2 << 2 << ok << "x|2|2|66400" << warnung
                                              << verweigert("Gewichtsklasse", "Gelost") << false;
    QTest::newRow("Status 3, Allkategorie")
        << F::kMaxAllkategorie << 90 << 3 << ok << "x|90|2|66400" << warnung
        << verweigert("Allkategorie", "Kämpfe laufen") << false;
    QTest::newRow("Status 2, Kata") << F::kMaxKata << 91 << 2 << ok << "x|91|2|66400" << warnung
                                    << verweigert("Kata", "Gelost") << false;
    QTest::newRow("Status 4, Kata") << F::kMaxKata << 91 << 4 << ok << "x|91|2|66400" << warnung
                                    << verweigert("Kata", "Abgeschlossen") << false;
}

void TstWeighingFlow::zuruecknehmen() {
    QFETCH(int, eintrag);
    QFETCH(int, klasse);
    QFETCH(int, status);
    QFETCH(int, antwort);
    QFETCH(QString, erwartet);
    QFETCH(int, typ);
    QFETCH(QString, meldung);
    QFETCH(bool, neuGeladen);
    // The entry starts out weighed, and its class in age group 1 is set to the row's status before
    // the flow runs.
    f->gewogen(eintrag);
    f->klassenStatus(1, klasse, status);
    const QStringList andere = andereEintraege(*f, eintrag);
    f->a->auswaehlen(eintrag);
    MessageRecorder meldungen;
    // The next message box gets this answer instead of waiting for a user.
    meldungen.answerNext(antwort);
    // DialogWaechter records any dialog opened. An empty list proves that taking back works
    // through messages only.
    DialogWaechter waechter;

    f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(waechter.gesehen, QStringList{});
    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().type, typ);
    QCOMPARE(meldungen.last().text, meldung);
    if (typ == mtConfirmation) {
        // Only the confirmation carries OK/Cancel and help context 73.
        QCOMPARE(meldungen.last().buttons, int(mbOK | mbCancel));
        QCOMPARE(meldungen.last().helpContext, 73);
    }
    QCOMPARE(f->eintrag(eintrag), erwartet);
    QCOMPARE(andereEintraege(*f, eintrag), andere);
    QCOMPARE(f->a->liste->neuGeladen, neuGeladen ? QList<int>{F::kMaxGewicht} : QList<int>{});
    QCOMPARE(f->a->liste->suchfeldGeleert, neuGeladen ? 1 : 0);
    QCOMPARE(f->sperrzeilen(), QStringList{});
}

void TstWeighingFlow::andererPcHatGeaendert_data() {
    QTest::addColumn<bool>("vorherGewogen");
    QTest::addColumn<bool>("gewogeneAnzeigen");
    QTest::addColumn<QString>("meldung");

    const QString gewogen = "Max Muster wurde an einem anderen PC gewogen.";
    QTest::newRow("gewogen") << false << true << gewogen;
    // With weighed entries hidden the entry is gone from the re-read list; the warning comes all the same.
    QTest::newRow("gewogen, Gewogene ausgeblendet") << false << false << gewogen;
    QTest::newRow("zurückgenommen") << true << true
                                    << "Das Gewogen-Kennzeichen für Max Muster wurde an einem anderen PC "
                                       "zurückgenommen.";
}

void TstWeighingFlow::andererPcHatGeaendert() {
    QFETCH(bool, vorherGewogen);
    QFETCH(bool, gewogeneAnzeigen);
    QFETCH(QString, meldung);
    if (vorherGewogen)
        f->gewogen(F::kMaxGewicht);
    f->a->liste->gewogeneAnzeigen = gewogeneAnzeigen;
    f->a->auswaehlen(F::kMaxGewicht);
    MessageRecorder meldungen;

    // Workstation B weighs (or takes back) first.
    f->b->auswaehlen(F::kMaxGewicht);
    // Weighing on B opens a dialog, which bestaetigen fills in. Taking back needs no dialog
    // handler.
    if (!vorherGewogen)
        whenModal(bestaetigen);
    f->b->ablauf->WiegenAusfuehren();
    // Confirms that B's action took effect before A runs: "x" after weighing, " " after taking
    // back.
    QCOMPARE(f->b->aktuellesKennzeichen(), vorherGewogen ? QStringLiteral(" ") : QStringLiteral("x"));
    const QStringList stand = f->alleEintraege();
    // Drops B's messages, so the count below covers only A's run.
    meldungen.clear();

    DialogWaechter waechter;
    f->a->ablauf->WiegenAusfuehren();

    // A opens no dialog, writes nothing, takes no lock, and leaves only the warning.
    QCOMPARE(waechter.gesehen, QStringList{});
    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().type, int(mtWarning));
    QCOMPARE(meldungen.last().text, meldung);
    QCOMPARE(f->alleEintraege(), stand);
    QCOMPARE(f->sperrzeilen(), QStringList{});
}

void TstWeighingFlow::andererPcHaeltDiePerson_data() {
    QTest::addColumn<int>("eintrag");
    QTest::addColumn<bool>("vorherGewogen");

    QTest::newRow("Gewichtsklasse wiegen") << F::kMaxGewicht << false;
    QTest::newRow("Allkategorie wiegen") << F::kMaxAllkategorie << false;
    QTest::newRow("Kata zurücknehmen") << F::kMaxKata << true;
}

void TstWeighingFlow::andererPcHaeltDiePerson() {
    QFETCH(int, eintrag);
    QFETCH(bool, vorherGewogen);
    if (vorherGewogen)
        f->gewogen(eintrag);
    MessageRecorder meldungen;
    // B locks all three of Max Muster's entries. Whichever of them A selects, A is refused and the
    // message names PC-B.
    QVERIFY(f->b->k->TeilnehmerSperren(F::kMaxGewicht, F::kMaxAllkategorie, F::kMaxKata, "Max Muster"));
    f->a->auswaehlen(eintrag);
    const QStringList stand = f->alleEintraege();

    DialogWaechter waechter;
    f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(waechter.gesehen, QStringList{});
    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().text, QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Der "
                                                   "Teilnehmer Max Muster wird an dem PC PC-B gesperrt."));
    QCOMPARE(f->alleEintraege(), stand);
    // B's lock stays untouched.
    QCOMPARE(f->sperrzeilen(), QStringList{"PC-B|2|1|3"});
}

void TstWeighingFlow::geloeschtAnAnderemPc() {
    MessageRecorder meldungen;
    f->a->auswaehlen(F::kMaxAllkategorie);
    // The row is deleted behind A's back, after A selected its entry.
    f->exec({QStringLiteral("delete from Teilnehmer where TeilnehmerPK = 2")});
    DialogWaechter waechter;

    f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(waechter.gesehen, QStringList{});
    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().text, QStringLiteral("Der Teilnehmer wurde an einem anderen PC gelöscht."));
    // A warns and reloads the list at the selected entry without opening a dialog.
    QCOMPARE(f->a->liste->neuGeladen, QList<int>{F::kMaxAllkategorie});
    QCOMPARE(f->sperrzeilen(), QStringList{});
}

void TstWeighingFlow::sperreFreiAufJedemWeg_data() {
    QTest::addColumn<int>("eintrag");
    QTest::addColumn<bool>("vorherGewogen");
    QTest::addColumn<bool>("schreibenScheitert");
    QTest::addColumn<QStringList>("sperrenImDialog");
    // sperrenImDialog is the lock expected while the dialog is open. It is empty for taking back,
    // which opens no dialog, so no handler is set for that row.
    QTest::addColumn<QList<int>>("neuGeladen");

    const QStringList max{kSperreMax};
    // An entry in a pool class gets a lock with -1 in the other two places, unlike Max's lock over
    // three entries.
    const QStringList pool{"PC-A|-1|10|-1"};
    QTest::newRow("manuell abgebrochen") << F::kMaxGewicht << false << false << max << QList<int>{};
    // OK is pressed but the write is aborted by the trigger. The lock must still be released.
    QTest::newRow("manuell, Schreiben scheitert") << F::kMaxGewicht << false << true << max << QList<int>{};
    // After the exact-weight dialog the list is reloaded also when it was cancelled.
    QTest::newRow("Poolsystem abgebrochen")
        << F::kPaulPool << false << false << pool << QList<int>{F::kPaulPool};
    QTest::newRow("Poolsystem, Schreiben scheitert") << F::kPaulPool << false << true << pool << QList<int>{};
    QTest::newRow("zurücknehmen, Schreiben scheitert")
        << F::kMaxGewicht << true << true << QStringList{} << QList<int>{};
}

void TstWeighingFlow::sperreFreiAufJedemWeg() {
    QFETCH(int, eintrag);
    QFETCH(bool, vorherGewogen);
    QFETCH(bool, schreibenScheitert);
    QFETCH(QStringList, sperrenImDialog);
    QFETCH(QList<int>, neuGeladen);
    if (vorherGewogen)
        f->gewogen(eintrag);
    MessageRecorder meldungen;
    f->a->auswaehlen(eintrag);
    const QStringList stand = f->alleEintraege();
    // Any update of Teilnehmer now aborts inside the engine, so the write the flow makes fails.
    if (schreibenScheitert)
        f->exec({QStringLiteral("create trigger schreibschutz before update on Teilnehmer begin select "
                                "raise(abort, 'schreibgeschuetzt'); end")});

    QStringList gesehen;
    if (!sperrenImDialog.isEmpty())
        whenModal([&](QDialog* d) {
            gesehen = f->sperrzeilen();
            schreibenScheitert ? bestaetigen(d) : abbrechen(d);
        });
    if (schreibenScheitert)
        QVERIFY_THROWS_EXCEPTION(DbError, f->a->ablauf->WiegenAusfuehren());
    else
        f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(gesehen, sperrenImDialog);
    QCOMPARE(f->alleEintraege(), stand);
    QCOMPARE(f->a->liste->neuGeladen, neuGeladen);
    QCOMPARE(f->sperrzeilen(), QStringList{});
}

void TstWeighingFlow::dialogWahl_data() {
    QTest::addColumn<int>("eintrag");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("titel");

    const QString manuell = "WiegenForm";
    const QString exakt = "WiegenPoolsystemForm";
    // Port 0 (no scale registered) and -1 (scale deregistered) both lead to the manual dialog. So
    // do Allkategorie and Kata entries, even when a scale is registered.
    QTest::newRow("keine Waage angemeldet") << F::kMaxGewicht << 0 << manuell << "Teilnehmer wiegen";
    QTest::newRow("Waage abgemeldet") << F::kMaxGewicht << -1 << manuell << "Teilnehmer wiegen";
    QTest::newRow("Allkategorie mit Waage") << F::kMaxAllkategorie << 3 << manuell << "Teilnehmer wiegen";
    QTest::newRow("Kata mit Waage") << F::kMaxKata << 3 << manuell << "Teilnehmer wiegen";
    // A pool class always gets the exact-weight dialog, and its title names the system scale only
    // when one is registered.
    QTest::newRow("Poolklasse ohne Waage") << F::kPaulPool << 0 << exakt << "Wiegen (Exaktes Gewicht)";
    QTest::newRow("Poolklasse mit Waage")
        << F::kPaulPool << 3 << exakt << "Wiegen mit Systemwaage (Exaktes Gewicht)";
}

void TstWeighingFlow::dialogWahl() {
    QFETCH(int, eintrag);
    QFETCH(int, port);
    QFETCH(QString, dialog);
    QFETCH(QString, titel);
    f->a->waage.setPort(port);
    SystemwaageAttrappe waage(*f);
    // The dummy is installed so that any use of the system-scale dialog would show up in aufrufe.
    // Here aufrufe must stay empty.
    f->a->ablauf->setSystemwaagenDialog(&waage);
    MessageRecorder meldungen;
    f->a->auswaehlen(eintrag);

    QString geoeffnet;
    QString titelGesehen;
    whenModal([&](QDialog* d) {
        geoeffnet = d->objectName();
        titelGesehen = d->windowTitle();
        abbrechen(d);
    });
    f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(geoeffnet, dialog);
    QCOMPARE(titelGesehen, titel);
    QCOMPARE(waage.aufrufe, QStringList{});
    QCOMPARE(f->sperrzeilen(), QStringList{});
}

void TstWeighingFlow::systemwaage_data() {
    QTest::addColumn<int>("gewichtAnWaageAendern");
    QTest::addColumn<int>("gesperrteKlasse"); // put into status 2
    QTest::addColumn<int>("antwort");
    QTest::addColumn<int>("resi");
    QTest::addColumn<QStringList>("angebot");
    QTest::addColumn<QString>("erwartet");

    // With GewichtAnWaageAendern 1 the scale may move the entry to another class. Class 1 (-60) is
    // in status 2 and is therefore not offered, and resi 3 moves the entry to class 3.
    QTest::newRow("jede Klasse unter Status 2")
        << 1 << 1 << 1 << 3 << QStringList{"-66", "+66"} << "x|3|0|<NULL>";
    // The entry stays in its class, whatever that class's status.
    QTest::newRow("nur die eigene Klasse") << 0 << 2 << 1 << 2 << QStringList{"-66"} << "x|2|0|<NULL>";
    // Cancelled at the scale: antwort 0 and resi -1. The entry stays in class 2 and is not marked
    // as weighed.
    QTest::newRow("abgebrochen") << 1 << 0 << 0 << -1 << QStringList{"-60", "-66", "+66"} << "|2|0|<NULL>";
}

void TstWeighingFlow::systemwaage() {
    QFETCH(int, gewichtAnWaageAendern);
    QFETCH(int, gesperrteKlasse);
    QFETCH(int, antwort);
    QFETCH(int, resi);
    QFETCH(QStringList, angebot);
    QFETCH(QString, erwartet);
    // GewichtAnWaageAendern is set on every age group row.
    f->exec(
        {QStringLiteral("update AktAltersgruppe set GewichtAnWaageAendern = %1").arg(gewichtAnWaageAendern)});
    f->klassenStatus(1, gesperrteKlasse, 2);
    f->a->waage.setPort(3);
    SystemwaageAttrappe waage(*f);
    waage.antwort = antwort;
    waage.resi = resi;
    f->a->ablauf->setSystemwaagenDialog(&waage);
    MessageRecorder meldungen;
    const QStringList andere = andereEintraege(*f, F::kMaxGewicht);
    f->a->auswaehlen(F::kMaxGewicht);

    f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(meldungen.count(), 0);
    QCOMPARE(waage.aufrufe, QStringList{"Max Muster|JC Musterstadt|-66|300"});
    QCOMPARE(waage.altersgruppePK, 1);
    QCOMPARE(waage.angebot, angebot);
    // Workstation A holds the lock while the scale dialog runs.
    QCOMPARE(waage.sperrenBeimWiegen, QStringList{kSperreMax});
    QCOMPARE(f->eintrag(F::kMaxGewicht), erwartet);
    QCOMPARE(andereEintraege(*f, F::kMaxGewicht), andere);
    // After the scale dialog the list is reloaded also when it was cancelled.
    QCOMPARE(f->a->liste->neuGeladen, QList<int>{F::kMaxGewicht});
    // The search field is cleared only when the scale dialog was accepted.
    QCOMPARE(f->a->liste->suchfeldGeleert, antwort == 1 ? 1 : 0);
    QCOMPARE(f->sperrzeilen(), QStringList{});
}

void TstWeighingFlow::systemwaageKlasseFehlt() {
    f->exec({QStringLiteral("update AktAltersgruppe set GewichtAnWaageAendern = 0")});
    f->a->waage.setPort(3);
    SystemwaageAttrappe waage(*f);
    f->a->ablauf->setSystemwaagenDialog(&waage);
    MessageRecorder meldungen;
    f->a->auswaehlen(F::kMaxGewicht);
    // The class row goes away after the list was re-read, while the lock is being taken.
    f->a->k->setVorPruefung([this] {
        f->exec({QStringLiteral(
            "delete from AktGewichtsklasse where AltersgruppePK = 1 and GewichtsklassePK = 2")});
    });
    const QStringList stand = f->alleEintraege();

    f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().type, int(mtError));
    // The failed lookup is reported as an error message, not thrown. The scale dialog is never
    // called.
    QCOMPARE(meldungen.last().text, QStringLiteral("Fehler 9364: DBGewichtsklasseGewichtUndFlagSelectbyPK"));
    QCOMPARE(waage.aufrufe, QStringList{});
    QCOMPARE(f->alleEintraege(), stand);
    QCOMPARE(f->a->liste->neuGeladen, QList<int>{});
    // An empty bedienelemente shows that the controls were never toggled on this path. The lock is
    // still released.
    QCOMPARE(f->a->liste->bedienelemente, QList<bool>{});
    QCOMPARE(f->sperrzeilen(), QStringList{});
}

QTEST_MAIN(TstWeighingFlow)
#include "tst_weighing_flow.moc"
