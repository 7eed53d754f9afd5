// The association tree and the club editor, clicked through on a tournament with two workstations.
#include "data/Koordination.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/TdmLosen.h"
#include "model/Verein.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/VereinTurnier.h"
#include "ui/Struktur.h"
#include "ui/VereinDetailForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
// The names below a tree item, depth first: "name(child,child)".
QString baumText(const QTreeWidgetItem* item) {
    QString text = item->text(0);
    if (item->childCount() > 0) {
        QStringList kinder;
        for (int i = 0; i < item->childCount(); ++i)
            kinder << baumText(item->child(i));
        text += QLatin1Char('(') + kinder.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return text;
}

// Gives the selected association's key, or -1 when the frame reports no selection, so a missing
// selection can be compared like any key.
int gewaehlt(const TfraStruktur& f) {
    return f.SelectedVerband() != nullptr ? f.SelectedVerband()->VerbandPK : -1;
}

// Finds a line edit by object name anywhere below the dialog. Callers use the result without a
// check, so the name must match a child that exists.
QLineEdit* feld(QWidget* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Clicks OK with the mouse, so the dialog's own click handling runs, validation and saving
// included.
void okKlicken(QWidget* dialog) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
}

TfraStruktur* struktur(QWidget* dialog) {
    return dialog->findChild<TfraStruktur*>(QStringLiteral("fraStruktur"));
}

// Workstation A's or B's view of the fixture.
VereinEditorUmgebung umgebungA(VereinTurnier& t) {
    // Bundles workstation A's parts of the fixture into the environment that the editor entry
    // points take. umgebungB does the same for B, so two editors in one process stand for two PCs.
    return {*t.a.dm, *t.turnierA, *t.losenA, *t.a.k};
}
VereinEditorUmgebung umgebungB(VereinTurnier& t) {
    return {*t.b.dm, *t.turnierB, *t.losenB, *t.b.k};
}

// Warning text for a club placed above a level the tournament uses. %1 takes the level name and %2
// the reason, as the ebenen rows fill them in.
const QString kEbenenText =
    QStringLiteral("Sie müssen den Verband der Ebene \"%1\" auswählen, dem der Verein angehört, %2");
} // namespace

class TestUiVerein : public QObject {
    Q_OBJECT

private slots:
    // Tree ------------------------------------------------------------------------------------------------

    void baumUndAuswahl() {
        VereinTurnier t;
        TfraStruktur f;
        // Fills the frame from workstation A's database, starting at association 2.
        f.init(*t.a.dm, 2);
        QTreeWidget* baum = f.findChild<QTreeWidget*>(QStringLiteral("trvStruktur"));
        QVERIFY(baum);
        // Every association hangs below one root.
        QCOMPARE(baum->topLevelItemCount(), 1);
        // The root's children keep their order (lowest level first, then key); below them by name.
        QCOMPARE(baumText(baum->topLevelItem(0)),
                 QStringLiteral("Deutscher Judo-Bund(Sonderverband,Niedersachsen(Bezirk Braunschweig,"
                                "Bezirk Hannover(Kreis Hameln,Kreis Hildesheim),Bezirk Lüneburg),"
                                "Bayern(Oberbayern(Kreis Augsburg)))"));
        // A freshly filled frame has no selection.
        QCOMPARE(gewaehlt(f), -1);

        // Selecting a deep node must expand its ancestors so the current item can be seen. The two
        // checks cover its parent and grandparent.
        f.SelectNodeByVerbandPK(40);
        QCOMPARE(gewaehlt(f), 40);
        QVERIFY(baum->currentItem()->parent()->isExpanded());
        QVERIFY(baum->currentItem()->parent()->parent()->isExpanded());
        f.SelectNodeByVerbandPK(999); // no node: selection stays
        QCOMPARE(gewaehlt(f), 40);
        // The path holds four associations, the same four that a club placed at 40 is linked to in
        // neuerVereinUeberDenDialog.
        QCOMPARE(f.SelectedPfad().size(), size_t(4));

        // The match ignores case and takes the first hit in tree order, so the mixed-case text
        // lands on 33.
        f.SelectNodeByBezeichnungStart(QStringLiteral("BuRg")); // first in tree order, any case
        QCOMPARE(gewaehlt(f), 33);
        // An empty text and an unmatched text both leave the earlier selection in place, so 33
        // stays selected.
        f.SelectNodeByBezeichnungStart(QString());
        QCOMPARE(gewaehlt(f), 33);
        f.SelectNodeByBezeichnungStart(QStringLiteral("gibt es nicht"));
        QCOMPARE(gewaehlt(f), 33);
        f.SelectNodeByBezeichnungStart(QStringLiteral("augs"));
        QCOMPARE(gewaehlt(f), 42);
    }

    // Expected suggestion is the last word when it is long enough: "Homburg" and the single word
    // "Judoclub" are taken. "Ulm" and "Judo" give nothing, and a name ending in a blank also gives
    // nothing.
    void sortiervorschlag_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("last word") << QStringLiteral("Judo Club Bad Homburg") << QStringLiteral("Homburg");
        QTest::newRow("last word too short") << QStringLiteral("TSV Ulm") << QString();
        QTest::newRow("one word") << QStringLiteral("Judoclub") << QStringLiteral("Judoclub");
        QTest::newRow("name too short") << QStringLiteral("Judo") << QString();
        QTest::newRow("trailing blank") << QStringLiteral("JC Bonn ") << QString();
    }
    void sortiervorschlag() {
        QFETCH(QString, name);
        QFETCH(QString, erwartet);
        // Static call, so no dialog or fixture is needed.
        QCOMPARE(TVereinDetailForm::SortierbezeichnungVorschlag(name), erwartet);
    }

    // Editor ----------------------------------------------------------------------------------------------

    void neuerVereinUeberDenDialog() {
        VereinTurnier t;
        MessageRecorder meldungen;
        tVerein v;
        bool gespeichert = false;
        // The handler drives the modal dialog that the call below opens. It checks the defaults,
        // fills the fields and clicks OK; the checks after the call then look at what was saved.
        whenModal([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Neuer Verein"));
            QCOMPARE(d->size(), QSize(678, 546));
            QCOMPARE(feld(d, "ediEbene")->text(), QStringLiteral("Verband")); // the root preselected
            QLineEdit* name = feld(d, "ediBezeichnung");
            QCOMPARE(name->maxLength(), 50);
            QTest::keyClicks(name, QStringLiteral("Judo Club Bad Homburg"));
            // keyClicks does not move the focus away, so editingFinished is emitted by hand to
            // trigger the sort-name suggestion.
            emit name->editingFinished(); // leaving the field
            QCOMPARE(feld(d, "ediSortierbezeichnung")->text(), QStringLiteral("Homburg"));
            // Typing in the search field selects the matching association, and the level field
            // follows that selection.
            QTest::keyClicks(feld(d, "ediSuchen"), QStringLiteral("hildes"));
            QCOMPARE(feld(d, "ediEbene")->text(), QStringLiteral("Kreis"));
            QTest::keyClicks(feld(d, "ediTelp"), QStringLiteral("05121 1"));
            okKlicken(d);
        });
        gespeichert = VereinNeuAusfuehren(umgebungA(t), v);
        QVERIFY(gespeichert);
        QCOMPARE(meldungen.count(), 0);
        // The new club gets key 8.
        QCOMPARE(v.VereinPK, 8);
        QCOMPARE(t.installation.rows(QStringLiteral(
                     "select Bezeichnung, SortierBezeichnung, Telp from Verein where VereinPK = 8")),
                 QStringList{"Judo Club Bad Homburg|Homburg|05121 1"});
        // One link for each association on the path from the chosen 40 up to the root 2.
        QCOMPARE(t.vereinVerband(8), (QStringList{"8|8|40", "8|7|30", "8|6|20", "8|2|2"}));
        // Saving a new club also writes one draw row, with number 3.
        QCOMPARE(t.installation.rows(QStringLiteral("select LosNR from Lose where VerbandPK = 8")),
                 QStringList{"3"});
    }

    // A sort name that is already filled is not overwritten by the suggestion when the name field
    // is left.
    void sortiernameBleibt() {
        VereinTurnier t;
        TVereinDetailForm d(umgebungA(t));
        tVerein v;
        v.SortierBezeichnung = QStringLiteral("Bad Homburg");
        d.VorbereitenNeu(v, nullptr);
        QLineEdit* name = feld(&d, "ediBezeichnung");
        QTest::keyClicks(name, QStringLiteral("Judo Club Bad Homburg"));
        emit name->editingFinished();
        QCOMPARE(feld(&d, "ediSortierbezeichnung")->text(), QStringLiteral("Bad Homburg"));
    }

    // Validation stops at the first failure, with the focus on the field and the dialog open.
    void pruefung_data() {
        // The rows follow the check order: a missing name, then a missing sort name, then a name
        // another club already has. Each row fails at exactly one of them.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sortname");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("no name") << QString() << QStringLiteral("X")
                                 << QStringLiteral("Bitte geben Sie eine Bezeichnung ein.")
                                 << QStringLiteral("ediBezeichnung");
        QTest::newRow("no sort name") << QStringLiteral("Neu") << QString()
                                      << QStringLiteral("Bitte geben Sie Ort/Sortierschlüssel ein.")
                                      << QStringLiteral("ediSortierbezeichnung");
        QTest::newRow("name of another club")
            << QStringLiteral("TSV München") << QStringLiteral("X")
            << QStringLiteral("Es wurde bereits ein Verein mit der Bezeichnung TSV München eingegeben!")
            << QStringLiteral("ediBezeichnung");
    }
    // Association 40 is selected first, so only the name or the sort name can fail. The test
    // checks the warning, which field gets the focus, that the dialog stays open and that nothing
    // was written.
    void pruefung() {
        QFETCH(QString, name);
        QFETCH(QString, sortname);
        QFETCH(QString, meldung);
        QFETCH(QString, fokus);
        VereinTurnier t;
        MessageRecorder meldungen;
        TVereinDetailForm d(umgebungA(t));
        tVerein v;
        d.VorbereitenNeu(v, nullptr);
        d.show();
        struktur(&d)->SelectNodeByVerbandPK(40);
        feld(&d, "ediBezeichnung")->setText(name);
        feld(&d, "ediSortierbezeichnung")->setText(sortname);
        // Snapshot of the installation, compared after OK to prove a refused save writes nothing.
        const QStringList vorher = t.alles();
        okKlicken(&d);
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(meldungen.last().text, meldung);
        QCOMPARE(meldungen.last().type, int(mtWarning));
        QCOMPARE(d.focusWidget()->objectName(), fokus);
        QVERIFY(d.isVisible());
        QCOMPARE(t.alles(), vorher);
    }

    // A club must sit at or below every level the tournament uses; the wording names the first one.
    void ebenen_data() {
        // los, verband and kuerzel are handed to the fixture as the draw, list and abbreviation
        // levels. unter is the association selected for the new club.
        QTest::addColumn<int>("los");
        QTest::addColumn<int>("verband");
        QTest::addColumn<int>("kuerzel");
        QTest::addColumn<int>("unter");
        QTest::addColumn<QString>("meldung"); // empty: accepted
        // Association 20 fails draw level 7, so the draw reason is named. With 40 the same levels
        // pass.
        QTest::newRow("draw level") << 7 << 6 << 5 << 20
                                    << kEbenenText.arg(
                                           QStringLiteral("Bezirk"),
                                           QStringLiteral("da Sie nach dieser Ebene losen wollen."));
        QTest::newRow("below every level") << 7 << 6 << 5 << 40 << QString();
        // With the draw level at 9, association 20 fails at list level 7 instead.
        QTest::newRow("list level")
            << 9 << 7 << 5 << 20
            << kEbenenText.arg(QStringLiteral("Bezirk"),
                               QStringLiteral("da Sie diese Ebene in den Listen ausgeben wollen."));
        // Only the abbreviation level 7 is left for 20 to fail.
        QTest::newRow("abbreviation level")
            << 9 << 9 << 7 << 20
            << kEbenenText.arg(QStringLiteral("Bezirk"),
                               QStringLiteral("da Sie diese Ebene als Kürzel ausgeben wollen."));
        // At draw level 8, association 30 still fails, and the message names "Kreis".
        QTest::newRow("county for the draw")
            << 8 << 6 << 6 << 30
            << kEbenenText.arg(QStringLiteral("Kreis"),
                               QStringLiteral("da Sie nach dieser Ebene losen wollen."));
        // With all three levels at 9 even the root 2 is accepted.
        QTest::newRow("no level used: the root will do") << 9 << 9 << 9 << 2 << QString();
    }
    void ebenen() {
        QFETCH(int, los);
        QFETCH(int, verband);
        QFETCH(int, kuerzel);
        QFETCH(int, unter);
        QFETCH(QString, meldung);
        VereinTurnier t(los, verband, kuerzel);
        MessageRecorder meldungen;
        TVereinDetailForm d(umgebungA(t));
        tVerein v;
        d.VorbereitenNeu(v, nullptr);
        d.show();
        feld(&d, "ediBezeichnung")->setText(QStringLiteral("Neuer Verein"));
        feld(&d, "ediSortierbezeichnung")->setText(QStringLiteral("Neu"));
        struktur(&d)->SelectNodeByVerbandPK(unter);
        okKlicken(&d);
        if (meldung.isEmpty()) {
            QCOMPARE(meldungen.count(), 0);
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(t.installation.scalar(QStringLiteral("select count(*) from Verein where VereinPK = 8"))
                         .toInt(),
                     1);
        } else {
            QCOMPARE(meldungen.count(), 1);
            QCOMPARE(meldungen.last().text, meldung);
            QCOMPARE(d.focusWidget()->objectName(), QStringLiteral("trvStruktur"));
            QVERIFY(d.isVisible());
            // The fixture's three clubs remain, so no club row was added.
            QCOMPARE(t.installation.scalar(QStringLiteral("select count(*) from Verein")).toInt(), 3);
        }
    }

    // Club 5 is renamed and moved to 41. With list level 6 and abbreviation level 8, its
    // participants show the association name and the new abbreviation, not the club name.
    void umbenennenSchreibtTeilnehmertexte() {
        VereinTurnier t(9, 6, 8);
        MessageRecorder meldungen;
        tVerein v;
        // Loads club 5 from A's database; the editor is opened on this object.
        QVERIFY(v.GetFromDB(*t.a.dm, 5));
        whenModal([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Verein bearbeiten"));
            QCOMPARE(feld(d, "ediEbene")->text(), QStringLiteral("Kreis")); // its lowest association
            QCOMPARE(feld(d, "ediBezeichnung")->text(), QStringLiteral("JC Hildesheim"));
            feld(d, "ediBezeichnung")->setText(QStringLiteral("JC Hildesheim 1950"));
            struktur(d)->SelectNodeByVerbandPK(41);
            okKlicken(d);
        });
        QVERIFY(VereinBearbeitenAusfuehren(umgebungA(t), v));
        QCOMPARE(meldungen.count(), 0); // its own name is no duplicate
        // The links follow the new place 41 up to the root.
        QCOMPARE(t.vereinVerband(5), (QStringList{"5|8|41", "5|7|30", "5|6|20", "5|2|2"}));
        QCOMPARE(t.teilnehmertexte(5), (QStringList{"1|Niedersachsen|HM", "2|Niedersachsen|HM"}));

        // With the club's own name in the lists, the participants show the new name.
        VereinTurnier t9(9, 9, 7);
        QVERIFY(v.GetFromDB(*t9.a.dm, 5));
        whenModal([&](QDialog* d) {
            feld(d, "ediBezeichnung")->setText(QStringLiteral("Budokan Hildesheim"));
            okKlicken(d);
        });
        QVERIFY(VereinBearbeitenAusfuehren(umgebungA(t9), v));
        QCOMPARE(t9.teilnehmertexte(5),
                 (QStringList{"1|Budokan Hildesheim|HAN", "2|Budokan Hildesheim|HAN"}));
    }

    // Leaving the name field fills an empty sort name and clears the change mark; the participants
    // still get the new name.
    void umbenennenMitSortiervorschlag() {
        VereinTurnier t;
        // Empties the stored sort name, so leaving the name field has something to fill.
        t.installation.exec({QStringLiteral("update Verein set SortierBezeichnung = '' where VereinPK = 5")});
        TVereinDetailForm d(umgebungA(t));
        tVerein v;
        QVERIFY(v.GetFromDB(*t.a.dm, 5));
        d.VorbereitenBearbeiten(v);
        d.show();
        QLineEdit* name = feld(&d, "ediBezeichnung");
        name->setText(QStringLiteral("Judo-Club Hildesheim"));
        emit name->editingFinished();
        QCOMPARE(feld(&d, "ediSortierbezeichnung")->text(), QStringLiteral("Hildesheim"));
        // The suggestion clears the change flag, yet the participant texts checked below still
        // receive the new name.
        QVERIFY(!d.bBezeichnungChanged);
        okKlicken(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(t.teilnehmertexte(5),
                 (QStringList{"1|Judo-Club Hildesheim|HAN", "2|Judo-Club Hildesheim|HAN"}));
    }

    // A name longer than 40 characters shows a hint with its first 40 characters. The participant
    // texts store the same cut name.
    void langerNameWirdSichtbarGekuerzt() {
        VereinTurnier t;
        TVereinDetailForm d(umgebungA(t));
        tVerein v;
        QVERIFY(v.GetFromDB(*t.a.dm, 5));
        d.VorbereitenBearbeiten(v);
        d.show();
        auto* hinweis = d.findChild<QLabel*>(QStringLiteral("lblListenname"));
        // The hint stays hidden while the stored name fits.
        QVERIFY(!hinweis->isVisible());
        const QString lang = QStringLiteral("Judo-Club Hildesheim von 1950 eingetragener Verein");
        feld(&d, "ediBezeichnung")->setText(lang);
        QVERIFY(hinweis->isVisible());
        QCOMPARE(hinweis->text(), QStringLiteral("In den Teilnehmerlisten: ") + lang.left(40));
        okKlicken(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(t.teilnehmertexte(5).first(), QStringLiteral("1|") + lang.left(40) + QStringLiteral("|HAN"));
    }

    // Club 7 has no association, so the frame starts at the root 2. OK first fails at draw level
    // 7, then succeeds after choosing 30 without any further warning.
    void vereinOhneVerbandBeginntBeiDerWurzel() {
        VereinTurnier t(7, 9, 9);
        MessageRecorder meldungen;
        TVereinDetailForm d(umgebungA(t));
        tVerein v;
        QVERIFY(v.GetFromDB(*t.a.dm, 7));
        d.VorbereitenBearbeiten(v);
        d.show();
        TfraStruktur* baum = struktur(&d);
        QCOMPARE(gewaehlt(*baum), 2);
        okKlicken(&d);
        QCOMPARE(meldungen.count(), 1); // the root is above the draw level
        baum->SelectNodeByVerbandPK(30);
        okKlicken(&d);
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Links to 30, its parent 20 and the root.
        QCOMPARE(t.vereinVerband(7), (QStringList{"7|7|30", "7|6|20", "7|2|2"}));
    }

    // A failing save tells the user after the rollback and keeps the dialog open with the input.
    void speicherfehlerImDialog() {
        VereinTurnier t;
        MessageRecorder meldungen;
        // The trigger aborts any link row with EbenePK 6, so saving fails while writing the club's
        // association links.
        t.installation.exec(
            {QStringLiteral("create trigger Fehler before insert on VereinVerband when new.EbenePK = 6 "
                            "begin select raise(abort, 'injected'); end")});
        const QStringList vorher = t.alles();
        TVereinDetailForm d(umgebungA(t));
        tVerein v;
        d.VorbereitenNeu(v, nullptr);
        d.show();
        feld(&d, "ediBezeichnung")->setText(QStringLiteral("Neuer Verein"));
        feld(&d, "ediSortierbezeichnung")->setText(QStringLiteral("Neu"));
        struktur(&d)->SelectNodeByVerbandPK(40);
        // While the message is up, no transaction may be open: the other workstation can write.
        bool andererKonnteSchreiben = false;
        // Runs while the error message is shown. It records whether A still has a transaction open
        // and lets B write to club 6 meanwhile.
        setMessageResponder([&](const MessageRecord& m) {
            meldungen.clear();
            andererKonnteSchreiben = !t.a.dm->inTransaction();
            t.b.dm->DBExecute(QStringLiteral("update Verein set Ort = 'B' where VereinPK = 6"));
            Q_UNUSED(m);
            return int(mrOk);
        });
        okKlicken(&d);
        // Clears the responder so later messages are only recorded.
        setMessageResponder({});
        QVERIFY(andererKonnteSchreiben);
        QVERIFY(d.isVisible());
        QCOMPARE(feld(&d, "ediBezeichnung")->text(), QStringLiteral("Neuer Verein"));
        // Undoes B's write and drops the trigger, so the snapshot comparison sees only what the
        // failed save left, which must be nothing.
        t.installation.exec({QStringLiteral("update Verein set Ort = 'München' where VereinPK = 6"),
                             QStringLiteral("drop trigger Fehler")});
        QCOMPARE(t.alles(), vorher);

        // The same dialog, still open with its input kept, now saves.
        okKlicken(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(t.vereinVerband(8).size(), 4);
    }

    // B cannot edit a club that A holds; once A is done, B can.
    void vereinGesperrt() {
        VereinTurnier t;
        MessageRecorder meldungen;
        int ergebnisB = 0;
        QStringList sperrenWaehrend;
        // While A's editor holds club 5, the handler records the lock rows and tries to open the
        // same club from B, then cancels A.
        whenModal([&](QDialog* d) {
            sperrenWaehrend = t.alleSperrzeilen();
            ergebnisB = VereinDetailOeffnen(umgebungB(t), 5);
            d->reject();
        });
        QCOMPARE(VereinDetailOeffnen(umgebungA(t), 5), -1); // cancelled
        // Exactly one lock row, from A's PC, for club 5.
        QCOMPARE(sperrenWaehrend, QStringList{"RLW6-A-0001|PC-A|NULL|NULL|NULL|5"});
        QCOMPARE(ergebnisB, -1);
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(meldungen.last().text,
                 QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Der "
                                "Verein JC Hildesheim wird an dem PC PC-A gesperrt."));
        QVERIFY(t.alleSperrzeilen().isEmpty()); // released on the way out

        // Second round: B alone opens club 5, renames it and saves.
        whenModal([&](QDialog* d) {
            sperrenWaehrend = t.alleSperrzeilen();
            feld(d, "ediBezeichnung")->setText(QStringLiteral("Von B"));
            okKlicken(d);
            if (d->isVisible())
                d->reject(); // refused: the checks below fail with the message recorded
        });
        // A saved edit returns the club's key.
        QCOMPARE(VereinDetailOeffnen(umgebungB(t), 5), 5);
        // No new message: the only one is still the refusal from the first round.
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(sperrenWaehrend, QStringList{"RLW6-B-0002|PC-B|NULL|NULL|NULL|5"});
        QVERIFY(t.alleSperrzeilen().isEmpty());
        QCOMPARE(t.teilnehmertexte(5), (QStringList{"1|Von B|HAN", "2|Von B|HAN"}));
    }

    // Another module's block on club entry refuses a new club, without leaving a marker behind.
    void erfassungGesperrt() {
        VereinTurnier t;
        MessageRecorder meldungen;
        // A lock row from a third PC. The test gives this club-entry block the key -1000.
        t.vereinSperrzeile({QStringLiteral("RLW6-X-0003"), QStringLiteral("PC-X")}, -1000);
        // Key 0 asks for a new club.
        QCOMPARE(VereinDetailOeffnen(umgebungB(t), 0), -1);
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(meldungen.last().text,
                 QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Die "
                                "Erfassung von Vereinen wird an dem PC PC-X gesperrt."));
        // The foreign row is left as it was, and B adds no row of its own.
        QCOMPARE(t.alleSperrzeilen(), QStringList{"RLW6-X-0003|PC-X|NULL|NULL|NULL|-1000"});
    }

    // The club-entry markers of two workstations do not exclude each other: both create a club while
    // the other's dialog is open, and each gets a key of its own although both read the same highest
    // key when their dialogs opened.
    void zweiNeueVereineZugleich() {
        VereinTurnier t;
        MessageRecorder meldungen;
        // Fills the dialog and confirms it. If validation keeps the dialog open, it is rejected so
        // the nested call returns and the checks report the failure.
        const auto ausfuellen = [](QDialog* d, const QString& name) {
            feld(d, "ediBezeichnung")->setText(name);
            feld(d, "ediSortierbezeichnung")->setText(name);
            struktur(d)->SelectNodeByVerbandPK(41);
            okKlicken(d);
            if (d->isVisible())
                d->reject();
        };
        int ergebnisB = 0;
        whenModal([&](QDialog* dialogA) {
            // B's dialog opens on top of A's; drive it once it is the active modal window.
            std::function<void()> warteAufB = [&] {
                QTimer::singleShot(10, [&] {
                    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    if (d == nullptr || d == dialogA)
                        return warteAufB();
                    ausfuellen(d, QStringLiteral("Verein von B"));
                });
            };
            warteAufB();
            // Blocks until B's dialog closes. B saves first and takes key 8.
            ergebnisB = VereinDetailOeffnen(umgebungB(t), 0);
            // Only then is A's dialog filled. A saves second and gets 9, not the 8 that B already
            // took.
            ausfuellen(dialogA, QStringLiteral("Verein von A"));
        });
        QCOMPARE(VereinDetailOeffnen(umgebungA(t), 0), 9);
        QCOMPARE(ergebnisB, 8);
        QCOMPARE(meldungen.count(), 0);
        QCOMPARE(
            t.installation.rows(QStringLiteral("select VereinPK, Bezeichnung from Verein where VereinPK > 7 "
                                               "order by VereinPK")),
            (QStringList{"8|Verein von B", "9|Verein von A"}));
        QCOMPARE(t.installation.scalar(QStringLiteral("select AktVereinPK from Turnier")).toInt(), 12);
        // Both workstations removed their markers.
        QVERIFY(t.alleSperrzeilen().isEmpty());
    }

    void geloeschterVerein() {
        VereinTurnier t;
        MessageRecorder meldungen;
        // Key 99 names no club, so the editor refuses to open it.
        QCOMPARE(VereinDetailOeffnen(umgebungA(t), 99), -1);
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(meldungen.last().text, QStringLiteral("Der Verein wurde an einem anderen PC gelöscht."));
        QVERIFY(t.alleSperrzeilen().isEmpty());
    }

    void baumFehlerOeffnetNicht() {
        VereinTurnier t;
        // An association whose next level is 999 makes building the tree fail. The message then
        // carries its name.
        t.installation.exec({QStringLiteral("insert into Verband (VerbandPK, Bezeichnung, EbenePK, "
                                            "NaechsteEbenePK) values (50, 'Waise', 8, 999)")});
        MessageRecorder meldungen;
        // The failure stops the editor before it opens and leaves no lock behind.
        QCOMPARE(VereinDetailOeffnen(umgebungA(t), 5), -1);
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(meldungen.last().text, QStringLiteral("Falscher Verband/Wrong OrganizationWaise"));
        QVERIFY(t.alleSperrzeilen().isEmpty());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs each private slot, with each
// _data slot feeding the slot of the same name.
QTEST_MAIN(TestUiVerein)
#include "tst_ui_verein.moc"
