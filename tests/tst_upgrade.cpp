// The upgrade of an older tournament database at connection: every step on a real SQLite file built as
// the older version left it, failures injected by triggers the engine itself raises, and two processes
// upgrading one file at once.
#include "SchemaScript.h"
#include "data/DatenbankUpdate.h"
#include "data/Installation.h"
#include "data/SqlDialect.h"
#include "data/Tdm1.h"
#include "support/MessageRecorder.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QTextStream>
#include <QUuid>
#include <QtTest>

namespace {

// main compares argv[1] with this switch to run peerMain instead of the tests.
// twoProcessesUpgradeOnce starts this same test binary with the switch and the database path,
// which peerMain reads as argument 2.
const char* const kPeerSwitch = "--upgrade-peer";

// Rows the upgrade writes, per system and table, as "system|DefStartliste|DefFortfuehrung|DefErgebnis".
const QStringList kSystemzeilen{QStringLiteral("38|68|87|54"), QStringLiteral("39|88|107|54"),
                                QStringLiteral("40|136|173|98")};

// Turns the installation's fresh database into the one an older version left, with the age groups
// whose fight time step C corrects.
void alteDatenbank(const TestInstallation& installation, const QString& version) {
    // The connection gets a fresh UUID name so that it cannot clash with any other connection in
    // the process. The inner block destroys the QSqlDatabase handle before removeDatabase, which
    // Qt expects to be called only once no handle to the connection is left.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(installation.databasePath());
        QVERIFY(db.open());
        schema::alsAlteVersion(db, version);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // These three age groups all start at 3 minutes. Step C later sets 10 and 12 to 4 and leaves
    // 11 at 3, so a row that is not touched is part of the check too.
    installation.exec(
        {QStringLiteral("insert into DefAltersgruppe (AltersgruppePK, Bezeichnung, KampfzeitMinuten) "
                        "values (10, 'U15 m', 3), (11, 'U15 w', 3), (12, 'U18 m', 3)")});
}

QString marker(const TestInstallation& installation) {
    return installation.scalar(QStringLiteral("select ClientVersionErforderlich from Settings")).toString();
}

bool spalte(const TestInstallation& installation, const QString& tabelle, const QString& name) {
    return installation
               .scalar(QStringLiteral("select count(*) from pragma_table_info('%1') where name = '%2'")
                           .arg(tabelle, name))
               .toInt() == 1;
}

// Gives one row per system among 38, 39 and 40, each row holding the counts of its start-list,
// continuation and result rows. An empty list means step B's systems were never written, which is
// how the failure tests tell that step B did not run.
QStringList systemzeilen(const TestInstallation& installation) {
    return installation.rows(QStringLiteral(
        "select S.WettkampfsystemPK, (select count(*) from DefStartliste where WettkampfsystemPK = "
        "S.WettkampfsystemPK), (select count(*) from DefFortfuehrung where WettkampfsystemPK = "
        "S.WettkampfsystemPK), (select count(*) from DefErgebnis where WettkampfsystemPK = "
        "S.WettkampfsystemPK) "
        "from DefWettkampfsystem as S where S.WettkampfsystemPK in (38,39,40) order by 1"));
}

// Counts the five associations 158 to 162. It gives 0 before they are written and 5 after.
int verbaende(const TestInstallation& installation) {
    return installation
        .scalar(QStringLiteral("select count(*) from DefVerband where VerbandPK between 158 and 162"))
        .toInt();
}

// Each row is "AltersgruppePK|KampfzeitMinuten", ordered by key, so before and after lists can be
// compared directly.
QStringList kampfzeiten(const TestInstallation& installation) {
    return installation.rows(QStringLiteral(
        "select AltersgruppePK, KampfzeitMinuten from DefAltersgruppe order by AltersgruppePK"));
}

// Checks what a database upgraded from 6.0.0.0 or 6.0.17.0 holds.
void pruefeAktuell(const TestInstallation& installation) {
    // Taken together, these checks require step A (the Produktcode column), step B (both
    // StichkampfNichtWeitertragen columns, the systems and type 9) and the associations. Step C is
    // not checked here, because it runs only at the next start.
    QCOMPARE(marker(installation), QStringLiteral("6.0.25.0"));
    QVERIFY(spalte(installation, "Fortfuehrung", "Produktcode"));
    QVERIFY(spalte(installation, "Fortfuehrung", "StichkampfNichtWeitertragen"));
    QVERIFY(spalte(installation, "DefFortfuehrung", "StichkampfNichtWeitertragen"));
    QCOMPARE(systemzeilen(installation), kSystemzeilen);
    QCOMPARE(verbaende(installation), 5);
    QCOMPARE(installation.rows("select TypPK, Bezeichnung, MinTN, MaxTN from DefWettkampfsystemTyp"),
             QStringList{"9|Vorgepooltes System (NJV)|1|40"});
}

// A workstation of its own on the database file: upgrades it when told "los" and answers with the result
// and the marker it then reads.
int peerMain(int argc, char** argv) {
    // A QCoreApplication is enough, because the peer only talks to the database and to stdio.
    // Argument 2 is the database path passed by twoProcessesUpgradeOnce.
    QCoreApplication app(argc, argv);
    Tdm1 dm;
    dm.openDatabase(QStringLiteral("QSQLITE"), app.arguments().value(2));
    QTextStream in(stdin);
    QTextStream out(stdout);
    // Blocks until the parent writes a line. Both peers therefore have the database open before
    // either one starts upgrading, and the two upgrades overlap. The content of the line is not
    // checked.
    in.readLine();
    const bool ok = tDatenbankUpdate(dm).Ausfuehren();
    out << (ok ? "ok " : "fehler ")
        << dm.DBSelect(QStringLiteral("select ClientVersionErforderlich from Settings"))
               .asString(QStringLiteral("ClientVersionErforderlich"))
        << '\n';
    // Flushes explicitly so that the line reaches the parent before the process exits.
    out.flush();
    return 0;
}

} // namespace

// m_aktuell is built once in initTestCase and is read only by rowsOfTheNewSystems. Every other
// test builds its own installation, so no test sees another test's writes.
class TestUpgrade : public QObject {
    Q_OBJECT
    std::unique_ptr<TestInstallation> m_aktuell;

private slots:
    // From either older state to the current one, through the connection as the start-up opens it.
    void olderDatabaseUpgradedAtConnection_data() {
        // Each row names the older state that alteDatenbank builds the file from.
        QTest::addColumn<QString>("version");
        QTest::newRow("6.0.0.0") << "6.0.0.0";
        QTest::newRow("6.0.17.0") << "6.0.17.0";
    }
    void olderDatabaseUpgradedAtConnection() {
        QFETCH(QString, version);
        TestInstallation installation;
        alteDatenbank(installation, version);
        QCOMPARE(spalte(installation, "Fortfuehrung", "Produktcode"), version != "6.0.0.0");
        const QStringList vorher = kampfzeiten(installation);
        // The same installation record is read once and used for both connections below, as two
        // starts of the application would do.
        tInstallation record;
        record.Read();
        // The recorder catches any message box. A count of 0 means the upgrade at connection ran
        // without showing the user anything.
        MessageRecorder messages;
        {
            // dm lives only inside the block, so each start below uses a connection of its own.
            Tdm1 dm;
            QVERIFY(dm.ConnectToDatabase(record));
        }
        QCOMPARE(messages.count(), 0);
        pruefeAktuell(installation);
        // Step C waits for the next start.
        QCOMPARE(kampfzeiten(installation), vorher);

        // Systems 31 and 33 corrected.
        QCOMPARE(installation.rows(
                     "select KampfNR, SiegerKampfNR, SiegerFarbe, VerliererKampfNR, VerliererFarbe, "
                     "DritterkampfNr, DritterFarbe, StichkampfNichtWeitertragen from DefFortfuehrung "
                     "where WettkampfsystemPK = 31 order by KampfNR"),
                 QStringList({"28|39|0|40|0|43|0|1", "37|40|1|39|1|43|1|1"}));
        // System 33's expected continuation rows. "NULL" is how rows renders an SQL NULL, here for
        // fights with no loser destination or no winner colour.
        QCOMPARE(
            installation.rows("select KampfNR, SiegerKampfNR, SiegerFarbe, VerliererKampfNR, VerliererFarbe, "
                              "StichkampfNichtWeitertragen from DefFortfuehrung where WettkampfsystemPK = 33 "
                              "order by KampfNR"),
            QStringList({"45|46|0|48|0|0", "46|49|0|NULL|NULL|0", "47|49|NULL|48|NULL|0", "48|79|0|77|0|1",
                         "49|79|0|77|0|1"}));
        // Place 3 appears twice: once with KampfumPlatz3 -1 and once with 0, both pointing to
        // fight 46.
        QCOMPARE(installation.rows("select PlatzPK, KampfumPlatz3, KampfNR from DefErgebnis where "
                                   "WettkampfsystemPK = 33 order by PlatzPK, KampfumPlatz3, KampfNR"),
                 QStringList({"1|0|49", "3|-1|46", "3|0|46", "5|0|48"}));

        // The next start runs step C and nothing else.
        {
            // The second connection finds the marker already at 6.0.25.0. It runs only step C: 10
            // and 12 go from 3 to 4, 11 stays 3, and pruefeAktuell shows nothing else changed.
            Tdm1 dm;
            QVERIFY(dm.ConnectToDatabase(record));
        }
        QCOMPARE(kampfzeiten(installation), QStringList({"10|4", "11|3", "12|4"}));
        pruefeAktuell(installation);
    }

    // One database upgraded from 6.0.0.0, read by the table-driven checks below.
    void initTestCase() {
        // The upgrade is run by calling Ausfuehren directly on a plain connection, not through
        // ConnectToDatabase. Only the rows it writes are examined here.
        m_aktuell = std::make_unique<TestInstallation>();
        alteDatenbank(*m_aktuell, "6.0.0.0");
        auto dm = m_aktuell->connect();
        QVERIFY(tDatenbankUpdate(*dm).Ausfuehren());
    }
    // Releases the shared installation after the last test function.
    void cleanupTestCase() { m_aktuell.reset(); }

    // Each row pairs a query against m_aktuell with the exact rows expected, so one test function
    // covers many spot checks of the new systems.
    void rowsOfTheNewSystems_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("erwartet");
        const QString startliste = "select StartNRRot, StartNRWeiss, Groesse from DefStartliste where "
                                   "WettkampfsystemPK = 38 and KampfNr = %1";
        QTest::newRow("38 start 1") << startliste.arg(1) << QStringList{"1|9|20"};
        QTest::newRow("38 start 2") << startliste.arg(2) << QStringList{"5|13|20"};
        QTest::newRow("38 start 40") << startliste.arg(40) << QStringList{"8|20|20"};
        QTest::newRow("38 start 41, first tie-break") << startliste.arg(41) << QStringList{"21|22|20"};
        QTest::newRow("38 start 42") << startliste.arg(42) << QStringList{"NULL|23|20"};
        // 9*4+32 = 68. The start-list rows of system 38 from fight 68 on run from 68 to 74, seven
        // rows in all.
        QTest::newRow("38 tie-breaks of pool 4 in the start list")
            << "select min(KampfNr), max(KampfNr), count(*) from DefStartliste where WettkampfsystemPK = 38 "
               "and KampfNr >= 9*4+32"
            << QStringList{"68|74|7"};
        const QString fortfuehrung =
            "select SiegerKampfNR, SiegerFarbe, VerliererKampfNR, VerliererFarbe, Pool, "
            "WarteAufSiegerAusKampf, "
            "BereichPK, TNHABENSCHONGEK, StichkampfNichtWeitertragen from DefFortfuehrung where "
            "WettkampfsystemPK = 38 and KampfNR = %1";
        QTest::newRow("38 fight 1, pool 1")
            << fortfuehrung.arg(1) << QStringList{"77|0|79|1|1|NULL|6|NULL|0"};
        QTest::newRow("38 fight 3, pool 2")
            << fortfuehrung.arg(3) << QStringList{"79|0|77|1|2|NULL|6|NULL|0"};
        // Fight 77 is in the final phase (Pool 0). Its winner goes on to 81 and its loser to 83,
        // and it waits for the winner of 81.
        QTest::newRow("38 fight 77") << fortfuehrung.arg(77) << QStringList{"81|0|83|0|0|81|1|1|0"};
        // The final has no winner or loser destination, and its Pool is -1.
        QTest::newRow("38 fight 85, the final")
            << fortfuehrung.arg(85) << QStringList{"NULL|1|NULL|NULL|-1|NULL|9|1|0"};
        // Pool <= 0 selects the final phase. For system 38 that phase spans fights 77 to 87.
        QTest::newRow("38 final phase 77 to 87") << "select min(KampfNR), max(KampfNR) from DefFortfuehrung "
                                                    "where WettkampfsystemPK = 38 and Pool <= 0"
                                                 << QStringList{"77|87"};
        QTest::newRow("38 tie-break areas") << "select distinct BereichPK from DefFortfuehrung where "
                                               "WettkampfsystemPK = 38 and KampfNR between 41 "
                                               "and 76 order by 1"
                                            << QStringList({"92", "93", "95"});
        const QString ergebnis =
            "select KampfNR, PlatzNR, PlatzTyp, Pool, StichkampfBereichPK from DefErgebnis "
            "where WettkampfsystemPK = 38 and PlatzPK = %1 and KampfumPlatz3 = %2 and Pool = 0";
        QTest::newRow("38 place 1") << ergebnis.arg(1).arg(0) << QStringList{"85|1|1|0|0"};
        QTest::newRow("38 place 3 without fights for third")
            << ergebnis.arg(3).arg(-1) << QStringList{"83|3|1|0|0"};
        // Lists every continuation row of systems 38 to 40 whose winner or loser destination names
        // a fight missing from the same system. An empty result means every link resolves.
        QTest::newRow("every destination fight exists")
            << "select F.WettkampfsystemPK, F.KampfNR from DefFortfuehrung as F where F.WettkampfsystemPK in "
               "(38,39,40) and ((F.SiegerKampfNR is not null and not exists (select 1 from DefFortfuehrung "
               "as Z "
               "where Z.WettkampfsystemPK = F.WettkampfsystemPK and Z.KampfNR = F.SiegerKampfNR)) or "
               "(F.VerliererKampfNR is not null and not exists (select 1 from DefFortfuehrung as Z where "
               "Z.WettkampfsystemPK = F.WettkampfsystemPK and Z.KampfNR = F.VerliererKampfNR)))"
            << QStringList();
        // Two start numbers are in the same pool when they have equal (StartNR - 1) % 8. For
        // example, 1 and 9 both give 0. Each pair is encoded as min*100+max, so 1 against 9
        // becomes 109. count equal to count(distinct) then proves that no pair meets twice among
        // 80 pool fights. The encoding only holds while start numbers stay below 100.
        QTest::newRow("40: each pool's participants meet once")
            << "select count(*), count(distinct min(StartNRRot, StartNRWeiss) * 100 + max(StartNRRot, "
               "StartNRWeiss)) from DefStartliste where WettkampfsystemPK = 40 and KampfNr <= 80 and "
               "(StartNRRot - 1) % 8 = (StartNRWeiss - 1) % 8"
            << QStringList{"80|80"};
        // The same check for system 39 with 4 pools: 60 pool fights, each pair distinct.
        QTest::newRow("39: each pool's participants meet once")
            << "select count(*), count(distinct min(StartNRRot, StartNRWeiss) * 100 + max(StartNRRot, "
               "StartNRWeiss)) from DefStartliste where WettkampfsystemPK = 39 and KampfNr <= 60 and "
               "(StartNRRot - 1) % 4 = (StartNRWeiss - 1) % 4"
            << QStringList{"60|60"};
    }
    void rowsOfTheNewSystems() {
        QFETCH(QString, sql);
        QFETCH(QStringList, erwartet);
        QCOMPARE(m_aktuell->rows(sql), erwartet);
    }

    void stepBTwiceAddsNoRows() {
        TestInstallation installation;
        alteDatenbank(installation, "6.0.0.0");
        auto dm = installation.connect();
        QVERIFY(tDatenbankUpdate(*dm).Ausfuehren());
        const QStringList zeilen =
            installation.rows("select count(*) from DefStartliste union all select count(*) "
                              "from DefFortfuehrung union all select count(*) from "
                              "DefErgebnis union all select count(*) from DefWettkampfsystem");
        installation.exec({"update Settings set ClientVersionErforderlich = '6.0.17.0'"});
        QVERIFY(tDatenbankUpdate(*dm).Ausfuehren());
        QCOMPARE(
            installation.rows("select count(*) from DefStartliste union all select count(*) from "
                              "DefFortfuehrung union all select count(*) from DefErgebnis union all select "
                              "count(*) from DefWettkampfsystem"),
            zeilen);
        pruefeAktuell(installation);
    }

    // A later version set by another module: only the associations, and only the missing ones.
    void laterVersionGetsOnlyAssociations() {
        // Association 160 is inserted beforehand with only three columns set, to show that an
        // existing row is neither overwritten nor duplicated.
        TestInstallation installation;
        alteDatenbank(installation, "6.0.0.0");
        installation.exec(
            {"update Settings set ClientVersionErforderlich = '6.0.30.0'",
             "insert into DefVerband (VerbandPK, EbenePK, Bezeichnung) values (160, 7, 'Leipzig alt')"});
        auto dm = installation.connect();
        QVERIFY(tDatenbankUpdate(*dm).Ausfuehren());
        QCOMPARE(marker(installation), QStringLiteral("6.0.30.0"));
        QCOMPARE(
            installation.rows(
                "select VerbandPK, EbenePK, Bezeichnung, Kuerzel, Nummer, NaechsteEbenePK, Aktiv "
                "from DefVerband where VerbandPK between 158 and 162 order by 1"),
            QStringList({"158|7|Sportbezirk Chemnitz|SB C|1|27|1", "159|7|Sportbezirk Dresden|SB DD|2|27|1",
                         "160|7|Leipzig alt|NULL|NULL|NULL|NULL", "161|7|Magdeburg|MD|1|31|1",
                         "162|7|Halle Dessau|HAL|2|31|1"}));
        QVERIFY(!spalte(installation, "Fortfuehrung", "Produktcode"));
        QVERIFY(systemzeilen(installation).isEmpty());
        QCOMPARE(kampfzeiten(installation), QStringList({"10|3", "11|3", "12|3"}));
    }

    // Step A stopped after its column was added: the marker still says 6.0.0.0.
    void halfUpgradedDatabaseCompletes() {
        // This reproduces a step A that added its column but never moved the marker. The rerun
        // must accept the column already being there and still finish every step.
        TestInstallation installation;
        alteDatenbank(installation, "6.0.0.0");
        installation.exec({"alter table Fortfuehrung add Produktcode TEXT"});
        auto dm = installation.connect();
        QVERIFY(tDatenbankUpdate(*dm).Ausfuehren());
        pruefeAktuell(installation);
    }

    // A statement refused by the engine inside a step: the step is rolled back whole, the marker stays at
    // the last completed step, and the next start completes the upgrade.
    void failedStepLeavesMarkerAtLastCompletedStep_data() {
        // For each failing statement, the row gives the expected marker, association count and
        // Produktcode column afterwards. Together they locate the failure: the associations are
        // committed before step A, and step A before step B.
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("markerDanach");
        QTest::addColumn<int>("verbaendeDanach");
        QTest::addColumn<bool>("produktcodeDanach");
        // The abort at 161 rolls back all five association rows, not only 161. Since Produktcode
        // is also absent, nothing after the associations ran.
        QTest::newRow("associations") << "6.0.0.0"
                                      << "before insert on DefVerband when new.VerbandPK = 161"
                                      << "6.0.0.0" << 0 << false;
        // The abort fires when step A writes its marker. The column step A added is rolled back
        // with it, while the associations, committed earlier, stay at 5.
        QTest::newRow("step A") << "6.0.0.0"
                                << "before update on Settings when new.ClientVersionErforderlich = '6.0.17.0'"
                                << "6.0.0.0" << 5 << false;
        QTest::newRow("step B") << "6.0.0.0"
                                << "before insert on DefErgebnis when new.WettkampfsystemPK = 40"
                                << "6.0.17.0" << 5 << true;
        QTest::newRow("step C") << "6.0.25.0"
                                << "before update on DefAltersgruppe"
                                << "6.0.25.0" << 5 << false;
    }
    void failedStepLeavesMarkerAtLastCompletedStep() {
        QFETCH(QString, version);
        QFETCH(QString, trigger);
        QFETCH(QString, markerDanach);
        QFETCH(int, verbaendeDanach);
        QFETCH(bool, produktcodeDanach);
        TestInstallation installation;
        alteDatenbank(installation, version == "6.0.25.0" ? "6.0.0.0" : version);
        if (version == "6.0.25.0")
            installation.exec({"update Settings set ClientVersionErforderlich = '6.0.25.0'"});
        // raise(abort) inside a trigger makes the engine itself refuse the statement, just as a
        // real failure would, without any hook in the upgrade code.
        installation.exec(
            {"create trigger Fehler " + trigger + " begin select raise(abort, 'eingebaut'); end"});

        auto dm = installation.connect();
        // A failed step makes Ausfuehren return false and must leave no transaction open on the
        // connection that goes on being used.
        QVERIFY(!tDatenbankUpdate(*dm).Ausfuehren());
        QVERIFY(!dm->inTransaction());
        QCOMPARE(marker(installation), markerDanach);
        QCOMPARE(verbaende(installation), verbaendeDanach);
        QCOMPARE(spalte(installation, "Fortfuehrung", "Produktcode"), produktcodeDanach);
        QVERIFY(!spalte(installation, "DefFortfuehrung", "StichkampfNichtWeitertragen"));
        QVERIFY(systemzeilen(installation).isEmpty());
        QCOMPARE(kampfzeiten(installation), QStringList({"10|3", "11|3", "12|3"}));

        installation.exec({"drop trigger Fehler"});
        QVERIFY(tDatenbankUpdate(*dm).Ausfuehren());
        if (version == "6.0.25.0") {
            QCOMPARE(kampfzeiten(installation), QStringList({"10|4", "11|3", "12|4"}));
        } else {
            pruefeAktuell(installation);
        }
    }

    // Two workstations starting at once on an old database: one upgrades, the other waits and finds the
    // work done; both go on with the current database and every row exists once.
    void twoProcessesUpgradeOnce() {
        TestInstallation installation;
        alteDatenbank(installation, "6.0.0.0");
        // Both peers are this binary started with the peer switch. Each one opens the file and
        // then waits for "los".
        QProcess peers[2];
        for (QProcess& peer : peers) {
            peer.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(kPeerSwitch), installation.databasePath()});
            QVERIFY(peer.waitForStarted());
        }
        // Both peers are released one right after the other, so their upgrades run at the same
        // time.
        for (QProcess& peer : peers)
            peer.write("los\n");
        for (QProcess& peer : peers) {
            // Each peer gets up to 120000 ms, two minutes, to finish.
            QVERIFY(peer.waitForFinished(120000));
            QCOMPARE(peer.exitCode(), 0);
            // Both peers must report success and the final marker: the one that waited finds the
            // work done and does not fail on it.
            QCOMPARE(QString::fromUtf8(peer.readAllStandardOutput()).trimmed(),
                     QStringLiteral("ok 6.0.25.0"));
        }
        pruefeAktuell(installation);
        // Any (system, fight) pair appearing twice in DefFortfuehrung would show that step B's
        // rows were inserted by both processes.
        QCOMPARE(
            installation.rows("select count(*) from (select WettkampfsystemPK, KampfNR from DefFortfuehrung "
                              "group by WettkampfsystemPK, KampfNR having count(*) > 1)"),
            QStringList{"0"});
    }

    // The shared database takes the column additions as the suite writes them; SQLite gets its own types.
    void columnAdditionThroughTheDialect() {
        // MsSqlDialect returns the suite's statement unchanged. SqliteDialect ignores it and
        // builds its own statement from table, column, length and default: length 50 gives TEXT
        // COLLATE NOCASE, while length 0 with default "0" gives INTEGER default 0.
        const QString server = "Alter table Fortfuehrung Add [Produktcode] [nvarchar](50) NULL ";
        QCOMPARE(MsSqlDialect().addColumn(server, "Fortfuehrung", "Produktcode", 50, {}), server);
        QCOMPARE(SqliteDialect().addColumn(server, "Fortfuehrung", "Produktcode", 50, {}),
                 QStringLiteral("alter table Fortfuehrung add Produktcode TEXT COLLATE NOCASE"));
        QCOMPARE(
            SqliteDialect().addColumn("x", "DefFortfuehrung", "StichkampfNichtWeitertragen", 0, "0"),
            QStringLiteral("alter table DefFortfuehrung add StichkampfNichtWeitertragen INTEGER default 0"));
        // Only the MS SQL dialect's lock hint is checked.
        QCOMPARE(MsSqlDialect().updateLockHint(), QStringLiteral(" with (updlock, holdlock)"));
    }
};

int main(int argc, char** argv) {
    // In peer mode main returns before any QApplication or test object is created.
    if (argc > 1 && qstrcmp(argv[1], kPeerSwitch) == 0)
        return peerMain(argc, argv);
    QApplication app(argc, argv);
    TestUpgrade test;
    // qExec receives the original arguments, so test function names and options on the command
    // line work as usual.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_upgrade.moc"
