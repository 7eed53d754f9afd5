// Saving a club with everything that hangs on it: membership rows, the participants' club texts, the
// lot, the club counter, all in one transaction; and two workstations creating clubs at once.
#include "data/DbError.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/TdmLosen.h"
#include "model/TdmVerein.h"
#include "model/Verein.h"
#include "support/VereinTurnier.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <QThread>

namespace {
// Passed as the first argument, it makes this same executable run peerMain as a second workstation
// instead of the tests.
const char* const kPeerSwitch = "--verein-peer";
using Pfad = std::vector<VereinVerbandZeile>;

// Path from the club's lowest association up to the root as level/key pairs: 40 on level 8 up to 2
// on level 2; the membership rows below come back in the same order, e.g. "8|8|40".
const Pfad kPfad40{{8, 40}, {7, 30}, {6, 20}, {2, 2}};
// Three-entry path ending at 32; the tests below use it for a club placed outside the tournament's
// association.
const Pfad kPfad32{{7, 32}, {6, 21}, {2, 2}};

// The key is only what was free when the dialog opened; two workstations can read the same value,
// and the concurrency test requires Speichern to still give each club a key of its own.
tVerein neuerVerein(Tdm1& dm, const QString& name) {
    tVerein v;
    v.New = true;
    v.VereinPK = dm.MaxVereinPK() + 1; // as the editor does when it opens
    v.Bezeichnung = name;
    v.SortierBezeichnung = name;
    return v;
}

// Creates n clubs one after the other on its own connection; prints the keys it got.
int peerMain(int argc, char** argv) {
    // Arguments: program, switch, database path, club count; the peer opens its own SQLite
    // connection to the same file.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Tdm1 dm;
    dm.openDatabase(QStringLiteral("QSQLITE"), args.value(2));
    TdmTurnier turnier(dm);
    TdmLosen losen(dm);
    TdmVerein verein(dm, turnier, losen);
    QTextStream out(stdout);
    for (int i = 0; i < args.value(3).toInt(); ++i) {
        tVerein v = neuerVerein(dm, QStringLiteral("Peer %1").arg(i));
        QThread::msleep(3); // the user types while the dialog is open
        verein.Speichern(v, kPfad40, true);
        // Prints the key the club holds after the save, which may differ from the one it was
        // created with.
        out << v.VereinPK << '\n';
    }
    return 0;
}
} // namespace

class TestModelVereinSpeichern : public QObject {
    Q_OBJECT

private slots:
    // The fixture's counter starts at 10 (see fehlerAendertNichts), so one new club raises it to
    // 11; the club gets key 8 and one membership row per path entry.
    void neuerVereinMitPfad() {
        VereinTurnier t;
        TdmVerein dmVerein(*t.a.dm, *t.turnierA, *t.losenA);
        tVerein v = neuerVerein(*t.a.dm, QStringLiteral("Budokan Hildesheim"));
        dmVerein.Speichern(v, kPfad40, true);
        QCOMPARE(v.VereinPK, 8);
        QVERIFY(!v.New && !v.Changed);
        QCOMPARE(t.vereinVerband(8), (QStringList{"8|8|40", "8|7|30", "8|6|20", "8|2|2"}));
        QCOMPARE(t.installation.scalar(QStringLiteral("select AktVereinPK from Turnier")).toInt(), 11);
        QCOMPARE(
            t.installation.scalar(QStringLiteral("select StatusAenderung from Verein where VereinPK = 8"))
                .toInt(),
            0);
    }

    // A NULL counter counts as 0: two increments give 2.
    void zaehlerOhneWert() {
        VereinTurnier t;
        t.installation.exec({QStringLiteral("update Turnier set AktVereinPK = NULL")});
        t.turnierA->VereinPKZaehlerErhoehen();
        t.turnierA->VereinPKZaehlerErhoehen();
        QCOMPARE(t.installation.scalar(QStringLiteral("select AktVereinPK from Turnier")).toInt(), 2);
    }

    // The texts of the club's participants follow the club's name and association at the tournament's
    // list and abbreviation levels.
    void teilnehmertexte_data() {
        QTest::addColumn<int>("verbandEbene");
        QTest::addColumn<int>("kuerzelEbene");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("erwartet");
        // Level 9 selects the club's own name; level 7 selects the code "HAN" of the path's
        // district association.
        QTest::newRow("club name, district code")
            << 9 << 7 << QStringLiteral("JC Hildesheim 1950")
            << QStringList{"1|JC Hildesheim 1950|HAN", "2|JC Hildesheim 1950|HAN"};
        QTest::newRow("state name, county code") << 6 << 8 << QStringLiteral("JC Hildesheim 1950")
                                                 << QStringList{"1|Niedersachsen|HI", "2|Niedersachsen|HI"};
        // Levels 4 and 5 have no entry in the path, so both texts become empty strings.
        QTest::newRow("level without row gives empty texts")
            << 4 << 5 << QStringLiteral("JC Hildesheim") << QStringList{"1||", "2||"};
        // The participant text is cut to 40 characters, while the club row keeps the full name, as
        // the check after the save shows.
        QTest::newRow("long club name cut to the column")
            << 9 << 7 << QStringLiteral("Judo-Club Hildesheim von 1950 eingetragener Verein")
            << QStringList{"1|Judo-Club Hildesheim von 1950 eingetrage|HAN",
                           "2|Judo-Club Hildesheim von 1950 eingetrage|HAN"};
    }
    void teilnehmertexte() {
        QFETCH(int, verbandEbene);
        QFETCH(int, kuerzelEbene);
        QFETCH(QString, name);
        QFETCH(QStringList, erwartet);
        // The first argument is the lot level; the lose test passes losEbene there.
        VereinTurnier t(9, verbandEbene, kuerzelEbene);
        TdmVerein dmVerein(*t.a.dm, *t.turnierA, *t.losenA);
        tVerein v;
        QVERIFY(v.GetFromDB(*t.a.dm, 5));
        v.Bezeichnung = name;
        dmVerein.Speichern(v, kPfad40, true);
        QCOMPARE(t.teilnehmertexte(5), erwartet);
        // Participants of club 6 keep their texts; only club 5's participants are rewritten.
        QCOMPARE(t.teilnehmertexte(6), QStringList{"3|TSV München|OB"}); // other clubs stay
        QCOMPARE(t.installation.scalar(QStringLiteral("select Bezeichnung from Verein where VereinPK = 5"))
                     .toString(),
                 name);
    }

    void ohneNeueVerbaendeBleibenDieZeilen() {
        VereinTurnier t;
        TdmVerein dmVerein(*t.a.dm, *t.turnierA, *t.losenA);
        tVerein v;
        QVERIFY(v.GetFromDB(*t.a.dm, 5));
        v.Ort = QStringLiteral("Sarstedt");
        // With an empty path and false, the existing memberships stay and the participants' texts
        // keep their old values "alt".
        dmVerein.Speichern(v, {}, false);
        QCOMPARE(t.vereinVerband(5), (QStringList{"5|8|40", "5|7|30", "5|6|20", "5|2|2"}));
        QCOMPARE(t.teilnehmertexte(5), (QStringList{"1|alt|alt", "2|alt|alt"}));
    }

    void erstesMitgliedUndGleicherName() {
        VereinTurnier t;
        TdmVerein dmVerein(*t.a.dm, *t.turnierA, *t.losenA);
        // UntersterVerband gives the lowest association of a club's memberships, or -1 when the
        // club has none (club 7).
        QCOMPARE(dmVerein.UntersterVerband(5), 40);
        QCOMPARE(dmVerein.UntersterVerband(6), 32);
        QCOMPARE(dmVerein.UntersterVerband(7), -1);
        // The name check leaves out the club's own key: club 5 may keep "JC Hildesheim", club 6
        // and a key of no club (-999) may not; "JC Hildesheim 2" is free, so the match is on the
        // whole name.
        QVERIFY(dmVerein.BezeichnungVergeben(-999, QStringLiteral("JC Hildesheim")));
        QVERIFY(!dmVerein.BezeichnungVergeben(5, QStringLiteral("JC Hildesheim")));
        QVERIFY(dmVerein.BezeichnungVergeben(6, QStringLiteral("JC Hildesheim")));
        QVERIFY(!dmVerein.BezeichnungVergeben(-999, QStringLiteral("JC Hildesheim 2")));
    }

    // Lots drawn by club: inside the tournament's association a club gets the next lot once lots exist;
    // a club outside loses its lot.
    void lose_data() {
        QTest::addColumn<int>("losEbene");
        QTest::addColumn<QString>("vorher"); // extra statement before the save
        QTest::addColumn<int>("verein");     // 0: a new club
        QTest::addColumn<bool>("innen");     // placed inside the tournament's association
        QTest::addColumn<QStringList>("erwartet");
        // Existing lots are 5→1 and 6→2; the new club, key 8, inside the association gets 3.
        QTest::newRow("new club inside gets the next lot")
            << 9 << QString() << 0 << true << QStringList{"5|1", "6|2", "8|3"};
        QTest::newRow("new club outside gets none")
            << 9 << QString() << 0 << false << QStringList{"5|1", "6|2"};
        QTest::newRow("no lots drawn yet")
            << 9 << QStringLiteral("delete from Lose") << 0 << true << QStringList{};
        // The next lot is one above the highest number: with 6 set to NULL the highest is 1, so
        // club 8 gets 2; with club 5's lot deleted the highest is 2, so club 5 gets 3.
        QTest::newRow("lots without numbers still count")
            << 9 << QStringLiteral("update Lose set LosNR = NULL where VerbandPK = 6") << 0 << true
            << QStringList{"5|1", "6|NULL", "8|2"};
        // Lot level 7 is not the club level, so no lot is added.
        QTest::newRow("not drawn by club") << 7 << QString() << 0 << true << QStringList{"5|1", "6|2"};
        QTest::newRow("existing club with lot keeps it")
            << 9 << QString() << 5 << true << QStringList{"5|1", "6|2"};
        QTest::newRow("existing club without lot gets one")
            << 9 << QStringLiteral("delete from Lose where VerbandPK = 5") << 5 << true
            << QStringList{"5|3", "6|2"};
        QTest::newRow("club moved outside loses its lot")
            << 9 << QString() << 5 << false << QStringList{"6|2"};
    }
    void lose() {
        QFETCH(int, losEbene);
        QFETCH(QString, vorher);
        QFETCH(int, verein);
        QFETCH(bool, innen);
        QFETCH(QStringList, erwartet);
        VereinTurnier t(losEbene, 9, 7);
        if (!vorher.isEmpty())
            t.installation.exec({vorher});
        TdmVerein dmVerein(*t.a.dm, *t.turnierA, *t.losenA);
        tVerein v = verein == 0 ? neuerVerein(*t.a.dm, QStringLiteral("Neuer Verein")) : tVerein();
        if (verein != 0)
            QVERIFY(v.GetFromDB(*t.a.dm, verein));
        dmVerein.Speichern(v, innen ? kPfad40 : kPfad32, true);
        QCOMPARE(t.installation.rows(QStringLiteral("select * from Lose order by VerbandPK")), erwartet);
    }

    // A failure at any statement of the save leaves the database and the club object as they were;
    // once the cause is gone, the same object saves.
    void fehlerAendertNichts_data() {
        QTest::addColumn<int>("verein"); // 0: a new club
        QTest::addColumn<bool>("innen");
        QTest::addColumn<QString>("ausloeser");
        // Builds an SQLite trigger whose RAISE(ABORT) makes the chosen statement fail with an
        // error.
        const auto abbruch = [](const char* wann) {
            return QStringLiteral("create trigger Fehler %1 begin select raise(abort, 'injected'); end")
                .arg(QLatin1String(wann));
        };
        QTest::newRow("club counter") << 0 << true << abbruch("before update on Turnier");
        QTest::newRow("club insert") << 0 << true << abbruch("before insert on Verein");
        QTest::newRow("club update") << 5 << true << abbruch("before update on Verein");
        QTest::newRow("membership delete") << 5 << true << abbruch("before delete on VereinVerband");
        QTest::newRow("first membership insert") << 0 << true << abbruch("before insert on VereinVerband");
        // The path inserts levels 8, 7, 6 and 2 in that order, so the condition on level 6 fails
        // the third membership insert after two have already run.
        QTest::newRow("third membership insert")
            << 0 << true << abbruch("before insert on VereinVerband when new.EbenePK = 6");
        QTest::newRow("participant texts") << 5 << true << abbruch("before update on Teilnehmer");
        QTest::newRow("lot insert") << 0 << true << abbruch("before insert on Lose");
        QTest::newRow("lot delete") << 5 << false << abbruch("before delete on Lose");
    }
    void fehlerAendertNichts() {
        QFETCH(int, verein);
        QFETCH(bool, innen);
        QFETCH(QString, ausloeser);
        VereinTurnier t;
        TdmVerein dmVerein(*t.a.dm, *t.turnierA, *t.losenA);
        tVerein v = verein == 0 ? neuerVerein(*t.a.dm, QStringLiteral("Neuer Verein")) : tVerein();
        if (verein != 0)
            QVERIFY(v.GetFromDB(*t.a.dm, verein));
        v.Bezeichnung = QStringLiteral("Umbenannt");
        // A copy taken before the save, so the flags and key can be compared after the failure.
        const tVerein objektVorher = v;
        t.installation.exec({ausloeser});
        // Snapshot of every table before the failing save; it must match afterwards row for row.
        const QStringList vorher = t.alles();

        QVERIFY_THROWS_EXCEPTION(DbError, dmVerein.Speichern(v, innen ? kPfad40 : kPfad32, true));
        QCOMPARE(t.alles(), vorher);
        QVERIFY(!t.a.dm->inTransaction());
        QCOMPARE(v.New, objektVorher.New);
        QCOMPARE(v.VereinPK, objektVorher.VereinPK);
        // The counter cached in turnierA stays at 10, not just the database row.
        QCOMPARE(t.turnierA->tblTurnier().asInteger(QStringLiteral("AktVereinPK")), 10);
        // The other workstation is not kept waiting by a lock left behind.
        t.b.dm->DBExecute(QStringLiteral("delete from Locking where VereinPK = -5"));

        t.installation.exec({QStringLiteral("drop trigger Fehler")});
        // The same object now saves: a new club gets key 8, and the membership count follows the
        // path, 4 inside and 3 outside.
        dmVerein.Speichern(v, innen ? kPfad40 : kPfad32, true);
        const int pk = verein != 0 ? verein : 8;
        QCOMPARE(t.installation
                     .scalar(QStringLiteral("select Bezeichnung from Verein where VereinPK = %1").arg(pk))
                     .toString(),
                 QStringLiteral("Umbenannt"));
        QCOMPARE(t.vereinVerband(pk).size(), innen ? 4 : 3);
    }

    // Two processes creating clubs at the same moment, each with the key it read when its dialog
    // opened: every club is saved, with keys of its own, and every one is counted.
    void zweiProzesseLegenVereineAn() {
        VereinTurnier t;
        // Each process creates 25 clubs; the short sleep before each save widens the window
        // between reading a key and saving it.
        constexpr int n = 25;
        QProcess peer;
        peer.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(kPeerSwitch), t.installation.databasePath(), QString::number(n)});
        QVERIFY(peer.waitForStarted());
        TdmVerein dmVerein(*t.a.dm, *t.turnierA, *t.losenA);
        QStringList eigene;
        for (int i = 0; i < n; ++i) {
            tVerein v = neuerVerein(*t.a.dm, QStringLiteral("A %1").arg(i));
            QThread::msleep(3);
            dmVerein.Speichern(v, kPfad40, true);
            eigene << QString::number(v.VereinPK);
        }
        QVERIFY(peer.waitForFinished(120000));
        QCOMPARE(peer.exitCode(), 0);
        const QStringList fremde =
            QString::fromLatin1(peer.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(fremde.size(), n);
        // Starting from the fixture's 3 clubs, counter 10 and 7 membership rows, 50 new clubs must
        // give 53 distinct keys, a counter of 60 and 7 + 4·50 = 207 membership rows.
        QCOMPARE(t.installation.scalar(QStringLiteral("select count(distinct VereinPK) from Verein")).toInt(),
                 3 + 2 * n);
        QCOMPARE(t.installation.scalar(QStringLiteral("select AktVereinPK from Turnier")).toInt(),
                 10 + 2 * n);
        QCOMPARE(t.installation.scalar(QStringLiteral("select count(*) from VereinVerband")).toInt(),
                 7 + 4 * 2 * n);
        // After merging both processes' reported keys, 50 left once duplicates are removed means
        // no key was handed out twice.
        QStringList alle = eigene + fremde;
        alle.removeDuplicates();
        QCOMPARE(alle.size(), 2 * n);
    }
};

// A custom main instead of QTEST_MAIN, so the same binary can be started as the peer process.
int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], kPeerSwitch) == 0)
        return peerMain(argc, argv);
    QCoreApplication app(argc, argv);
    TestModelVereinSpeichern test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_model_verein_speichern.moc"
