// The SQL Server code path (ODBC driver, statements sent as written, the coordination batch sent as one
// text, typed NULL parameters) run against the SQLite ODBC driver on a tournament file.
#include "data/DbError.h"
#include "data/Koordination.h"
#include "data/Tdm1.h"
#include "model/Teilnehmer.h"
#include "support/MessageRecorder.h"
#include "support/SqlServerOnSqlite.h"
#include "support/TestInstallation.h"

#include <QSqlDatabase>
#include <QTest>

// Each test builds its own TestInstallation, so every case starts from a fresh tournament file.
// connectOdbc then opens a Tdm1 on that file through SqlServerOnSqlite, while the installation
// keeps its own direct connection for setting up rows and checking them.
class TestOdbc : public QObject {
    Q_OBJECT

    static std::unique_ptr<Tdm1> connectOdbc(const TestInstallation& installation) {
        auto dm = std::make_unique<Tdm1>();
        // The Tdm1 is pointed at the same database file that the installation's direct queries
        // read. That is why rows written over ODBC show up in installation.rows and
        // installation.scalar.
        SqlServerOnSqlite::install(*dm, installation.databasePath());
        return dm;
    }

private slots:
    void initTestCase() {
        // Without Qt's QODBC plugin, or when the probe connection throws DbError, every test in
        // the class is skipped rather than failed.
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("Qt's ODBC driver is not installed");
        // The SQLite ODBC driver comes with the package libsqliteodbc, which the test command installs.
        TestInstallation installation;
        try {
            // The returned Tdm1 is discarded at once. The call only serves as a probe that can
            // throw.
            connectOdbc(installation);
        } catch (const DbError& e) {
            QSKIP(qPrintable("SQLite ODBC driver not usable: " + e.message()));
        }
    }

    void usesTheSqlServerDialect() {
        TestInstallation installation;
        auto dm = connectOdbc(installation);
        QVERIFY(!dm->dialect().isSqlite());
        // The dialect must join strings with "+", as SQL Server does. Concatenating "a" and "b"
        // must give "a+b", not SQLite's form.
        QCOMPARE(dm->dialect().concat({"a", "b"}), QStringLiteral("a+b"));
    }

    void coordinationBatchesRunAsOneText() {
        TestInstallation installation;
        auto dm = connectOdbc(installation);
        // The surname contains an apostrophe, doubled here as SQL literals require. The computer
        // name "PC'A" below also has one, so both the batch text and the read-back must handle
        // quoting.
        installation.exec(
            {"insert into Teilnehmer (TeilnehmerPK, Nachname, Vorname, GKTNPK, AllkategorieTNPK, "
             "KataTNPK) values (4, 'O''Neill', 'Sean', 4, -1, -1)"});
        MessageRecorder messages;
        Koordination ours(*dm, {QStringLiteral("CODE-A"), QStringLiteral("PC'A")});
        QVERIFY(ours.ClientAnmelden());
        QVERIFY(ours.ClientAlive());
        QVERIFY(ours.TeilnehmerSperren(4, -1, -1, QStringLiteral("Sean O'Neill")));
        // The row keeps the computer name and the product code exactly as given, apostrophe
        // included.
        QCOMPARE(installation.rows("select Computername, Produktcode, Zeit from Clients"),
                 QStringList{"PC'A|CODE-A|2"});
        QCOMPARE(installation.rows("select Computername, GKTNPK from Locking"), QStringList{"PC'A|4"});
        ours.AlleSperrenFreigeben();
        ours.ClientAbmelden();
        // After all locks are released and the client logs off, neither Clients nor Locking may
        // keep a row for this workstation.
        QCOMPARE(installation.scalar("select count(*) from Clients").toInt(), 0);
        QCOMPARE(installation.scalar("select count(*) from Locking").toInt(), 0);
        // No message may have been raised on the way, so no coordination step reported a failure.
        QCOMPARE(messages.count(), 0);
    }

    void participantRoundTripKeepsNulls() {
        TestInstallation installation;
        installation.exec(
            {"insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, VereinPK, Nachname, Vorname, "
             "GradPK, GewichtsklassePK, gewogen, Geburtsjahr, StartNR, PlatzPK, REDAusgeschrieben, "
             "REDKuerzel, AllkategorieTNPK, KataTNPK, GKTNPK, Meldegelderhoeht, Meldegeldbezahlt, "
             "Wettkampflizenz, Passnummer, Bemerkung, GewichtGramm) values (9, 1, 2, 'O''Neill', "
             "'Sean', 3, 4, '', NULL, NULL, NULL, 'JC', 'HAN', -1, -1, 9, 0, 1, 'L', 'P', 'B', NULL)"});
        // The snapshot is taken before the ODBC connection exists. Comparing against it later
        // shows exactly what the round trip changed.
        const QStringList before = installation.rows("select * from Teilnehmer");
        auto dm = connectOdbc(installation);
        MessageRecorder messages;
        tTeilnehmer entry;
        entry.CreateFromDB(*dm, 9);
        QCOMPARE(entry.Nachname, QStringLiteral("O'Neill"));
        // Geburtsjahr and GewichtGramm were inserted as NULL and read back as -1.
        QCOMPARE(entry.Geburtsjahr, -1);
        QCOMPARE(entry.GewichtGramm, -1);
        // The entry is marked as changed so that SetToDB writes it back.
        entry.Changed = true;
        entry.SetToDB(*dm, false, true, false);
        // Every column must be unchanged, including the NULLs and the empty gewogen text. A -1
        // written back as a number instead of NULL would make the rows differ.
        QCOMPARE(installation.rows("select * from Teilnehmer"), before);
        QCOMPARE(messages.count(), 0);
    }
};

QTEST_MAIN(TestOdbc)
#include "tst_odbc.moc"
