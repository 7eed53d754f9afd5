// "Neu", "Bearbeiten" and "Löschen" on the real main window of two workstations on one database: the
// locks, the questions, the refusals and the all-or-nothing delete.
#include "data/Tdm1.h"
#include "support/EditorFixture.h"
#include "support/EditorStation.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/TurnierZeilen.h"
#include "ui/TNBearbeitenForm.h"
#include "ui/TeilnehmerBefehle.h"
#include "ui/TeilnehmerForm.h"
#include "ui/TeilnehmerListeModel.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using F = EditorFixture;
using Fenster = TTeilnehmerFormZETHRAWERKRLW6;

namespace {

// Returns every Locking row ordered by workstation. Each row is one text of the five selected
// columns joined by '|', with NULL written out, as in "PC-A|2|1|3|NULL": AllkategorieTNPK 2,
// GKTNPK 1, KataTNPK 3 and no VereinPK. An empty list means no workstation holds a lock, which
// every slot checks at its end.
QStringList sperren(const F& f) {
    return f.installation.rows(
        QStringLiteral("select Computername, AllkategorieTNPK, GKTNPK, KataTNPK, VereinPK "
                       "from Locking order by Computername"));
}

// Runs a query that yields a single value, mostly a count, and returns it as an int.
int anzahl(const F& f, const QString& sql) {
    return f.installation.scalar(sql).toInt();
}

// Scale assignments of Max Muster's three entries and of two other keys.
void zuordnungen(const F& f) {
    // StartNR 1 to 5 label the five rows so that loeschen can tell by number which ones a delete
    // removed. Rows 1, 2 and 3 belong to TeilnehmerPK 1, 2 and 3. Rows 4 and 5 belong to other
    // keys and must survive every delete of Max Muster.
    f.exec({QStringLiteral(
        "insert into SystemZuordnung (AltersgruppePK, GewichtsklassePK, TeilnehmerPK, StartNR) "
        "values (1, 2, 1, 1), (1, 90, 2, 2), (1, 91, 3, 3), (1, 2, 20, 4), (1, 2, -1, 5)")});
}
} // namespace

// Each slot builds a fresh EditorFixture and drives the window's actions through one or two
// EditorStation objects. It then checks the recorded messages, the Locking table and the
// Teilnehmer rows. A dialog opened by a command is handled in a whenModal callback, which runs
// while the command is still under way.
class TstUiTeilnehmerBefehle : public QObject {
    Q_OBJECT
private slots:
    void neuerTeilnehmer();
    void loeschenImStatus();
    void loeschen_data();
    void loeschen();
    void loeschenScheitert();
    void anAnderemPcGeloescht();
    void gesperrtWaehrendBearbeitung();
    void gewogenBearbeitenAbbrechen();
    void speichernScheitertUnterSperre();
};

// Creates a Kata-only entry through the editor. While the dialog is open, PC-A holds a lock with
// -999 in all three entry columns and NULL for VereinPK. After OK the lock is gone and no message
// was shown.
void TstUiTeilnehmerBefehle::neuerTeilnehmer() {
    F f;
    EditorStation a(*f.a, *f.turnier);
    a.fenster.suchfeld()->setText(QStringLiteral("Zz"));
    MessageRecorder messages;
    QStringList waehrend;
    // Runs once the modal editor is up, so the Locking snapshot taken here shows what is held
    // during the edit, not before or after it.
    whenModal([&](QDialog* editor) {
        waehrend = sperren(f);
        Editor::text(editor, QStringLiteral("ediNachname"), QStringLiteral("Zander"));
        Editor::text(editor, QStringLiteral("ediVorname"), QStringLiteral("Zoe"));
        Editor::waehle(editor, QStringLiteral("dbcbbVerein"), QStringLiteral("JC Musterstadt"));
        Editor::waehle(editor, QStringLiteral("dbcbbAltersgruppe"), QStringLiteral("U18 m"));
        Editor::haken(editor, QStringLiteral("chbKata"), true);
        Editor::waehle(editor, QStringLiteral("cbbQualiKata"), QStringLiteral("1. Platz"));
        Editor::ok(editor);
    });
    a.befehl("actTeilnehmerNeu");
    QCOMPARE(waehrend, QStringList{QStringLiteral("PC-A|-999|-999|-999|NULL")});
    QCOMPARE(messages.count(), 0);
    QCOMPARE(sperren(f), QStringList());
    // Only Kata: one entry with the next key, and the list stands on it; the search box kept its text.
    QCOMPARE(
        f.installation.rows(QStringLiteral("select TeilnehmerPK, GKTNPK, AllkategorieTNPK, KataTNPK from "
                                           "Teilnehmer where Nachname = 'Zander'")),
        QStringList{QStringLiteral("31|-1|-1|31")});
    QCOMPARE(a.fenster.suchfeld()->text(), QStringLiteral("Zz"));
    // The tournament's key counter now stands on the key just handed out.
    QCOMPARE(f.aktTNPK(), 31);
}

// The weight-class entry is selected, yet the refusal names the Allkategorie: the status of the
// person's other entries is checked too. The refusal comes before anything is asked or deleted, so
// no confirmation appears, no assignment goes and no lock remains.
void TstUiTeilnehmerBefehle::loeschenImStatus() {
    F f;
    f.klassenStatus(1, 90, 3); // Max Muster's Allkategorie: fights under way
    zuordnungen(f);
    EditorStation a(*f.a, *f.turnier);
    a.waehle(F::kMaxGewicht);
    MessageRecorder messages;
    const QStringList vorher = f.teilnehmerZeilen();
    a.befehl("actTeilnehmerLoeschen");
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().type, int(mtWarning));
    QCOMPARE(messages.last().helpContext, 7150);
    QVERIFY(messages.last().text.startsWith(QStringLiteral(
        "Max Muster kann nicht gelöscht werden, da sich die Allkategorie im Status Kämpfe laufen")));
    QCOMPARE(f.teilnehmerZeilen(), vorher);
    QCOMPARE(anzahl(f, QStringLiteral("select count(*) from SystemZuordnung")), 5);
    QCOMPARE(sperren(f), QStringList());
}

// With only the Kata entry weighed, one weighed entry is enough for the stronger question, and all
// three of Max Muster's assignments (StartNR 1 to 3) go. In ohneKata, row 3 is deleted beforehand
// and the other rows are unlinked from it, so only StartNR 1 and 2 go and 3 stays. Cancel keeps
// all five.
void TstUiTeilnehmerBefehle::loeschen_data() {
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("frage");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QList<int>>("geblieben"); // StartNR of the scale assignments left
    QTest::newRow("only the Kata entry weighed")
        << "kataGewogen"
        << "Der Teilnehmer Max Muster wurde bereits gewogen. Wollen Sie ihn trotzdem löschen?" << int(mrOk)
        << QList<int>{4, 5};
    QTest::newRow("no Kata entry") << "ohneKata"
                                   << "Wollen Sie den Teilnehmer Max Muster löschen?" << int(mrOk)
                                   << QList<int>{3, 4, 5};
    QTest::newRow("Cancel")
        << "kataGewogen"
        << "Der Teilnehmer Max Muster wurde bereits gewogen. Wollen Sie ihn trotzdem löschen?"
        << int(mrCancel) << QList<int>{1, 2, 3, 4, 5};
}

// Selects the Allkategorie entry, types a search text and answers the single confirmation with the
// row's answer, then checks which assignments stay. After OK all of the person's rows are gone,
// the search box is emptied, and both the result set and the grid stand on the last row.
void TstUiTeilnehmerBefehle::loeschen() {
    QFETCH(QString, fall);
    QFETCH(QString, frage);
    QFETCH(int, antwort);
    QFETCH(QList<int>, geblieben);
    F f;
    zuordnungen(f);
    if (fall == QLatin1String("kataGewogen"))
        f.gewogen(F::kMaxKata);
    if (fall == QLatin1String("ohneKata"))
        f.exec({QStringLiteral("delete from Teilnehmer where TeilnehmerPK = 3"),
                QStringLiteral("update Teilnehmer set KataTNPK = -1 where TeilnehmerPK in (1, 2)")});
    const QStringList vorher = f.teilnehmerZeilen();
    EditorStation a(*f.a, *f.turnier);
    a.waehle(F::kMaxAllkategorie);
    a.fenster.suchfeld()->setText(QStringLiteral("Mu"));
    MessageRecorder messages;
    messages.answerNext(antwort);
    a.befehl("actTeilnehmerLoeschen");
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().type, int(mtConfirmation));
    QCOMPARE(messages.last().helpContext, 7150);
    QCOMPARE(messages.last().text, frage);
    // Reads the remaining StartNR values in ascending order to compare them with the expected
    // list.
    QList<int> startNummern;
    for (const QString& zeile :
         f.installation.rows(QStringLiteral("select StartNR from SystemZuordnung order by 1")))
        startNummern << zeile.toInt();
    QCOMPARE(startNummern, geblieben);
    QCOMPARE(sperren(f), QStringList());
    if (antwort == mrCancel) {
        QCOMPARE(f.teilnehmerZeilen(), vorher);
        QCOMPARE(a.fenster.suchfeld()->text(), QStringLiteral("Mu"));
        return;
    }
    QCOMPARE(anzahl(f, QStringLiteral("select count(*) from Teilnehmer where Nachname = 'Muster'")), 0);
    // Two rows fewer when the Kata row was removed beforehand, three otherwise.
    QCOMPARE(f.teilnehmerZeilen().size(), vorher.size() - (fall == QLatin1String("ohneKata") ? 2 : 3));
    // The deleted row is gone: the cursor stands on the last row; the search box is empty.
    QCOMPARE(a.fenster.suchfeld()->text(), QString());
    const ResultSet& liste = a.fenster.tdmtn().queTN();
    QCOMPARE(liste.row(), liste.rowCount() - 1);
    QCOMPARE(a.fenster.grid()->currentIndex().row(), liste.rowCount() - 1);
}

// Every message is answered with OK and its text is kept. Two messages appear, the last reporting
// the failure for key 2, and none while the transaction is open. Afterwards the rows, the
// assignments, the locks and the current entry are as before.
void TstUiTeilnehmerBefehle::loeschenScheitert() {
    F f;
    zuordnungen(f);
    // The scale assignments of the Allkategorie entry cannot be deleted: its row went already, the weight-
    // class entry before it too; the rollback must bring both back.
    f.exec({QStringLiteral(
        "create trigger kaputt before delete on SystemZuordnung when old.TeilnehmerPK = 2 begin "
        "select raise(abort, 'Festplatte'); end")});
    const QStringList vorher = f.teilnehmerZeilen();
    EditorStation a(*f.a, *f.turnier);
    a.waehle(F::kMaxGewicht);
    QStringList texte;
    int inTransaktion = 0;
    setMessageResponder([&](const MessageRecord& record) {
        texte << record.text;
        // Counts the messages raised inside a transaction; zero means the failure is reported only
        // after the rollback has ended the transaction.
        inTransaktion += f.a->dm->inTransaction() ? 1 : 0;
        return int(mrOk);
    });
    a.befehl("actTeilnehmerLoeschen");
    // Clears the responder so later slots get no answers from this one.
    setMessageResponder({});
    QCOMPARE(texte.size(), 2);
    QCOMPARE(texte.last(), QStringLiteral("Der Teilnehmer mit den Schlüssel 2 konnte nicht gelöscht werden"));
    QCOMPARE(inTransaktion, 0);
    QCOMPARE(f.teilnehmerZeilen(), vorher);
    QCOMPARE(anzahl(f, QStringLiteral("select count(*) from SystemZuordnung")), 5);
    QCOMPARE(sperren(f), QStringList());
    QCOMPARE(a.fenster.tdmtn().aktuellerTeilnehmerPK(), F::kMaxGewicht);
}

// Repeats the same scene for edit and for delete. A deletes Hans Halter while B's list still shows
// him. B's command then gives one message, opens no dialog and leaves B's list on another entry.
void TstUiTeilnehmerBefehle::anAnderemPcGeloescht() {
    F f;
    EditorStation a(*f.a, *f.turnier);
    EditorStation b(*f.b, *f.turnierB);
    MessageRecorder messages;
    DialogWaechter waechter;
    const QString halter = TurnierZeilen::Teilnehmer(20, QStringLiteral("Halter"), QStringLiteral("Hans"))
                               .altersgruppe(1)
                               .verein(2)
                               .grad(1)
                               .gewichtsklasse(2)
                               .gewogen(QStringLiteral(""))
                               .platz(1)
                               .person(20)
                               .sql();
    for (const char* aktion : {"actTeilnehmerBearbeiten", "actTeilnehmerLoeschen"}) {
        // Inserts row 20 only when it is absent, so the second pass finds him again after the
        // first pass deleted him.
        if (anzahl(f, QStringLiteral("select count(*) from Teilnehmer where TeilnehmerPK = 20")) == 0)
            f.exec({halter});
        // Both stations refresh so that each list holds row 20 before it is selected.
        a.fenster.AktualisiereTabellenEintraege(F::kHansHalter);
        b.fenster.AktualisiereTabellenEintraege(F::kHansHalter);
        a.waehle(F::kHansHalter);
        b.waehle(F::kHansHalter);
        a.befehl("actTeilnehmerLoeschen"); // A deletes; B still shows him
        QCOMPARE(anzahl(f, QStringLiteral("select count(*) from Teilnehmer where TeilnehmerPK = 20")), 0);
        messages.clear();
        b.befehl(aktion);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Der Teilnehmer wurde an einem anderen PC gelöscht."));
        QVERIFY(b.fenster.tdmtn().aktuellerTeilnehmerPK() != F::kHansHalter); // B reloaded its list
    }
    QCOMPARE(waechter.gesehen, QStringList());
    QCOMPARE(sperren(f), QStringList());
}

// While A edits Max Muster's weight-class entry, B tries to edit and to delete his Kata entry. A's
// lock covers all three of the person's keys, so both commands are refused and name PC-A. The edit
// refusal writes "Muster, Max", the delete refusal "Max Muster". Rejecting the editor leaves every
// row as it was and frees the lock.
void TstUiTeilnehmerBefehle::gesperrtWaehrendBearbeitung() {
    F f;
    EditorStation a(*f.a, *f.turnier);
    EditorStation b(*f.b, *f.turnierB);
    a.waehle(F::kMaxGewicht);
    b.waehle(F::kMaxKata);
    MessageRecorder messages;
    QStringList waehrend;
    QStringList meldungenB;
    const QStringList vorher = f.teilnehmerZeilen();
    whenModal([&](QDialog* editor) {
        waehrend = sperren(f);
        // B's commands run while A's editor is still modal, so A's lock is in place;
        // messages.last() is B's refusal after each command.
        for (const char* aktion : {"actTeilnehmerBearbeiten", "actTeilnehmerLoeschen"}) {
            b.befehl(aktion);
            meldungenB << messages.last().text;
        }
        editor->reject();
    });
    a.befehl("actTeilnehmerBearbeiten");
    QCOMPARE(waehrend, QStringList{QStringLiteral("PC-A|2|1|3|NULL")});
    const QString gesperrt =
        QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Teilnehmer %1 "
                       "wird an dem PC PC-A gesperrt.");
    QCOMPARE(meldungenB,
             (QStringList{gesperrt.arg(QStringLiteral("Muster, Max")), gesperrt.arg("Max Muster")}));
    // Only B's two refusals were recorded; A's edit itself showed no message.
    QCOMPARE(messages.count(), 2);
    QCOMPARE(sperren(f), QStringList());
    QCOMPARE(f.teilnehmerZeilen(), vorher);
}

// The weight-class entry is weighed, so editing first asks for confirmation. Cancel ends the
// command before any editor opens, and nothing is locked or changed.
void TstUiTeilnehmerBefehle::gewogenBearbeitenAbbrechen() {
    F f;
    f.gewogen(F::kMaxGewicht);
    EditorStation a(*f.a, *f.turnier);
    a.waehle(F::kMaxGewicht);
    const QStringList vorher = f.teilnehmerZeilen();
    MessageRecorder messages;
    messages.answerNext(mrCancel);
    DialogWaechter waechter;
    a.befehl("actTeilnehmerBearbeiten");
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().type, int(mtConfirmation));
    QCOMPARE(messages.last().text,
             QStringLiteral("Der Teilnehmer wurde bereits gewogen, wollen Sie ihn trotzdem bearbeiten ?"));
    QCOMPARE(waechter.gesehen, QStringList());
    QCOMPARE(sperren(f), QStringList());
    QCOMPARE(f.teilnehmerZeilen(), vorher);
}

// The trigger aborts the update of row 3, the Kata entry, while the edit touches all three
// entries. OK shows one message carrying the database error, and the editor stays open with the
// lock still held. After Cancel the rows of entries 1 and 2 are unchanged as well, and the lock is
// gone.
void TstUiTeilnehmerBefehle::speichernScheitertUnterSperre() {
    F f;
    f.exec(
        {QStringLiteral("create trigger kaputt before update on Teilnehmer when new.TeilnehmerPK = 3 begin "
                        "select raise(abort, 'Platte voll'); end")});
    const QStringList vorher = f.teilnehmerZeilen();
    EditorStation a(*f.a, *f.turnier);
    a.waehle(F::kMaxGewicht);
    MessageRecorder messages;
    QStringList waehrend;
    bool offen = false;
    whenModal([&](QDialog* editor) {
        Editor::text(editor, QStringLiteral("ediVorname"), QStringLiteral("Maxi"));
        Editor::waehle(editor, QStringLiteral("cbbQualiGewicht"), QStringLiteral("3. Platz"));
        Editor::waehle(editor, QStringLiteral("cbbQualiAllkategorie"), QStringLiteral("1. Platz"));
        Editor::waehle(editor, QStringLiteral("cbbQualiKata"), QStringLiteral("1. Platz"));
        Editor::ok(editor);
        // Read right after OK: a failed save keeps the dialog visible.
        offen = editor->isVisible();
        waehrend = sperren(f);
        editor->reject();
    });
    a.befehl("actTeilnehmerBearbeiten");
    QCOMPARE(messages.count(), 1);
    QVERIFY2(messages.last().text.contains(QStringLiteral("Platte voll")), qPrintable(messages.last().text));
    QVERIFY(offen);
    QCOMPARE(waehrend, QStringList{QStringLiteral("PC-A|2|1|3|NULL")});
    QCOMPARE(f.teilnehmerZeilen(), vorher);
    QCOMPARE(sperren(f), QStringList());
}

QTEST_MAIN(TstUiTeilnehmerBefehle)
#include "tst_ui_teilnehmereditor_befehle.moc"
