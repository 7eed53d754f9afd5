// The main data module: connection from the link file, general helpers and every named lookup.
#include "app/AppState.h"
#include "data/DbError.h"
#include "data/Installation.h"
#include "data/Tdm1.h"
#include "data/Transaction.h"
#include "support/MessageRecorder.h"
#include "support/TestInstallation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>

namespace {
// A small tournament: association tree with a district level (7), clubs, participants, lots.
void insertFixture(const TestInstallation& installation) {
    // Builds the shared fixture. The tournament row points its association, short-name and lot
    // levels at level 7 (Bezirk) and its association at 10. Club 3 'Gast' gets no VereinVerband
    // rows, so it serves every "no association" case. Participants 1 and 3 are the same person in
    // places 1 and 2. The doubled quotes check that names with apostrophes survive. Class 1 has an
    // upper limit of 60 and a NULL lower limit.
    installation.exec({
        "insert into Turnier (Bezeichnung, Ort, DatumVon, DatumBis, Sprachcode, VerbandEbenePK, "
        "KuerzelEbenePK, "
        "LosEbenePK, VerbandPK, AktVereinPK, AktTNPK) values ('Pokal', 'Ort', '2026-03-01 00:00:00', "
        "'2026-03-02 00:00:00', 'DE', 7, 7, 7, 10, 3, 0)",
        "insert into VerbandEbenePK (EbenePK, Bezeichnung) values (6, 'Land'), (7, 'Bezirk'), (9, 'Verein')",
        "insert into Verband (VerbandPK, Aktiv, Bezeichnung, Kuerzel, EbenePK, NaechsteEbenePK) values "
        "(10, 1, 'Niedersachsen', 'NJV', 6, 2), (20, 1, 'Bezirk O''Hannover', 'HAN', 7, 10), "
        "(21, 1, 'Bezirk Braunschweig', 'BS', 7, 10)",
        "insert into DefVerband (VerbandPK, Bezeichnung) values (5, 'Vorlage')",
        "insert into Verein (VereinPK, Bezeichnung) values (1, 'JC Hannover'), (2, 'TSV Wolfsburg'), (3, "
        "'Gast')",
        "insert into VereinVerband (VereinPK, EbenePK, VerbandPK) values (1, 7, 20), (1, 6, 10), (2, 7, 21), "
        "(2, 6, 10)",
        "insert into AktAltersgruppe (AltersgruppePK, Bezeichnung) values (1, 'U18 m')",
        "insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, GewichtKleiner, "
        "GewichtGroesser, Status, ForReference) values (1, 1, '-60 kg', 60, NULL, 2, 1), "
        "(1, 2, '+60 kg', NULL, 60, 0, 1), (1, 3, 'Allkategorie', NULL, NULL, 0, 0), (1, 4, 'Kata', NULL, "
        "NULL, 0, 0)",
        "insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, VereinPK, Nachname, Vorname, "
        "GewichtsklassePK, PlatzPK, "
        "GKTNPK, AllkategorieTNPK, KataTNPK) values (1, 1, 1, 'O''Neill', 'Sean', 1, 1, 1, -1, -1), "
        "(2, 1, 2, 'Meier', 'Tom', 1, 1, 2, -1, -1), (3, 1, 1, 'O''Neill', 'Sean', 1, 2, 3, -1, -1)",
        "insert into SystemZuordnung (AltersgruppePK, GewichtsklassePK, TeilnehmerPK, StartNR) values (1, 1, "
        "1, 1), "
        "(1, 1, 2, 2)",
    });
}
} // namespace

// Each slot builds its own TestInstallation and data module, so no rows or connections carry over
// between slots; only the global AppState needs resetting.
class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every slot. Without this reset, the abort and termination flags set
    // in aliveFailureEndsProgram would remain set for any slot that runs after it.
    void init() { AppState::reset(); }

    // Reads the installation record and connects through its link file. A good connection must
    // raise no message, must serve a named query over the fixture, and must report the SQLite
    // dialect for the provider.
    void connectsThroughLinkFile() {
        TestInstallation installation;
        insertFixture(installation);
        tInstallation record;
        record.Read();
        MessageRecorder messages;
        Tdm1 dm;
        QVERIFY(dm.ConnectToDatabase(record));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(dm.queAltersgruppen().rowCount(), 1);
        QCOMPARE(dm.dialect().name(), QStringLiteral("SQLite"));
    }

    // Each row pairs a provider string for the link file with the prefix the single error message
    // must start with. All three share error 9997, so only the tail tells the causes apart.
    void connectionFailures_data() {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("expectedStart");
        QTest::newRow("missing database file") << "SQLite;Data Source=fehlt.sqlite"
                                               << "Fehler 9997: Fehler bei Verbindung zur Datenbank: ";
        QTest::newRow("unknown provider")
            << "Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb"
            << "Fehler 9997: Fehler bei Verbindung zur Datenbank: Unbekannter Provider";
        QTest::newRow("SQL Server that does not answer")
            << "SQLOLEDB.1;User ID=sa;Password=x;Data Source=127.0.0.1,1"
            << "Fehler 9997: ";
    }
    // Besides failing with one message and leaving the module closed, a failed attempt must have
    // no side effects on disk: the missing SQLite file is not created, and the installation's
    // database file is byte for byte unchanged.
    void connectionFailures() {
        QFETCH(QString, provider);
        QFETCH(QString, expectedStart);
        TestInstallation installation;
        installation.writeLinkFile(provider);
        // Snapshots the database file before the attempt, so the comparison after it can detect
        // any write.
        const QByteArray before = [&] {
            QFile f(installation.databasePath());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        tInstallation record;
        record.Read();
        MessageRecorder messages;
        Tdm1 dm;
        QVERIFY(!dm.ConnectToDatabase(record));
        QVERIFY(!dm.isOpen());
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.startsWith(expectedStart), qPrintable(messages.last().text));
        // Opening a missing SQLite file would normally create it; this check makes sure the
        // connection attempt does not.
        QVERIFY(!QFile::exists(installation.filePath("fehlt.sqlite")));
        QFile f(installation.databasePath());
        f.open(QIODevice::ReadOnly);
        QCOMPARE(f.readAll(), before);
    }

    // The server's port comes from the system; it is spliced into the provider string. The OS
    // completes the TCP handshake, but nothing ever reads or writes, so only a login time-out can
    // end the attempt.
    void silentServerFailsWithinLoginTimeout() {
        // A server that accepts the connection but never answers must not block the start.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        TestInstallation installation;
        installation.writeLinkFile(QStringLiteral("SQLOLEDB.1;User ID=sa;Password=x;Data Source=127.0.0.1,%1")
                                       .arg(silent.serverPort()));
        tInstallation record;
        record.Read();
        MessageRecorder messages;
        Tdm1 dm;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!dm.ConnectToDatabase(record));
        // The 60 s bound only proves the attempt ends; it does not pin down the exact time-out
        // value.
        QVERIFY2(clock.elapsed() < 60000, "the login time-out did not end the attempt");
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith("Fehler 9997: "));
    }

    // An empty link file yields error 9998 rather than 9997. That separates an unusable link file
    // from a database that cannot be reached.
    void faultyLinkFileNoConnection() {
        TestInstallation installation;
        installation.writeFile("db.udl", "");
        tInstallation record;
        record.Read();
        MessageRecorder messages;
        Tdm1 dm;
        QVERIFY(!dm.ConnectToDatabase(record));
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith("Fehler 9998: "));
    }

    // On empty tables the Max helpers return 0, not an error. After the fixture, the highest
    // TeilnehmerPK is 3. The optional third argument is appended as a where clause, so only Tom
    // (PK 2, club 2) is counted.
    void selectMax() {
        TestInstallation installation;
        auto dm = installation.connect();
        QCOMPARE(dm->MaxTeilnehmerPK(), 0);
        QCOMPARE(dm->MaxVereinPK(), 0);
        insertFixture(installation);
        QCOMPARE(dm->MaxTeilnehmerPK(), 3);
        QCOMPARE(dm->DBSelectMax("Teilnehmer", "TeilnehmerPK", "where VereinPK = 2"), 2);
    }

    // The named lookups return an empty string or 0 for unknown keys instead of throwing. Club 1
    // has associations at levels 6 and 7, and the district row (HAN) is the one returned.
    void lookups() {
        TestInstallation installation;
        insertFixture(installation);
        auto dm = installation.connect();
        QCOMPARE(dm->EbenenBezeichnung(7), QStringLiteral("Bezirk"));
        QCOMPARE(dm->EbenenBezeichnung(5), QString());
        QCOMPARE(dm->GewichtsklasseStatus(1, 1), 2);
        QCOMPARE(dm->GewichtsklasseStatus(1, 99), 0);
        QCOMPARE(dm->DefVerbandBezeichnung(5), QStringLiteral("Vorlage"));
        QCOMPARE(dm->DefVerbandBezeichnung(6), QString());
        QCOMPARE(dm->VereinVerbandKuerzel(1), QStringLiteral("HAN"));
        QCOMPARE(dm->VereinVerbandBezeichnung(1), QStringLiteral("Bezirk O'Hannover"));
        QCOMPARE(dm->VereinVerbandKuerzel(3), QString());
        int kleiner = 0, groesser = 0;
        QVERIFY(dm->GewichtsklasseGrenzen(1, 1, kleiner, groesser));
        QCOMPARE(kleiner, 60);
        // The lower limit stored as NULL comes back as -1, while the upper limit 60 is passed
        // through unchanged.
        QCOMPARE(groesser, -1);
        // An unknown class makes GewichtsklasseGrenzen return false.
        QVERIFY(!dm->GewichtsklasseGrenzen(1, 9, kleiner, groesser));
        // For age group 1 the fixture's class 4 is returned for Kata and class 3 for Allkategorie.
        // Age group 2 has no classes, which gives 0.
        QCOMPARE(dm->KataGewichtsklasse(1), 4);
        QCOMPARE(dm->AllkategorieGewichtsklasse(1), 3);
        QCOMPARE(dm->KataGewichtsklasse(2), 0);
        QVERIFY(dm->TeilnehmerExistiert(2));
        QVERIFY(!dm->TeilnehmerExistiert(9));
    }

    // Club 4 is added in district 20 only, next to club 1. The out-parameters receive the holder's
    // full name as "Vorname Nachname" and the district's Bezeichnung.
    void placeTakenInSameAssociation() {
        TestInstallation installation;
        insertFixture(installation);
        installation.exec({"insert into Verein (VereinPK, Bezeichnung) values (4, 'JSV Hannover')",
                           "insert into VereinVerband (VereinPK, EbenePK, VerbandPK) values (4, 7, 20)"});
        auto dm = installation.connect();
        QString name, verband;
        // Club 4 lies in the same district as club 1, whose Sean O'Neill holds place 1 in class 1.
        QVERIFY(dm->PlatzBereitsVergeben(1, 1, 99, 4, 1, name, verband));
        QCOMPARE(name, QStringLiteral("Sean O'Neill"));
        QCOMPARE(verband, QStringLiteral("Bezirk O'Hannover"));
        // The holder himself, another district, another place: free.
        QVERIFY(!dm->PlatzBereitsVergeben(1, 1, 1, 1, 1, name, verband));
        QVERIFY(!dm->PlatzBereitsVergeben(1, 1, 2, 2, 1, name, verband)); // Tom alone in his district
        // With 3 instead of 1 in the second argument, no fixture participant matches, so nothing
        // is taken.
        QVERIFY(!dm->PlatzBereitsVergeben(1, 3, 99, 4, 1, name, verband));
    }

    // The first call counts both O'Neill entries (1 and 3). The second call excludes participant 1
    // and passes lowercase names, yet still finds participant 3, so the name match ignores case.
    // Excluding 1 and 3 leaves 0.
    void sameParticipants() {
        TestInstallation installation;
        insertFixture(installation);
        auto dm = installation.connect();
        QCOMPARE(dm->AnzahlGleicherTeilnehmer(1, 1, -999, -999, -999, "Sean", "O'Neill"), 2);
        QCOMPARE(dm->AnzahlGleicherTeilnehmer(1, 1, 1, -999, -999, "sean", "o'neill"), 1);
        QCOMPARE(dm->AnzahlGleicherTeilnehmer(1, 1, 1, 3, -999, "Sean", "O'Neill"), 0);
        // A first name holding quotes and an always-true condition matches no one. The names
        // therefore reach the query as values, not as SQL text.
        QCOMPARE(dm->AnzahlGleicherTeilnehmer(1, 1, -999, -999, -999, "x' or '1'='1", "y"), 0);
    }

    // Level 9 is answered as true without a query, even for club 3, which has no associations.
    // Club 1 belongs to the tournament's association 10 through its level-6 row.
    void clubAssociations() {
        TestInstallation installation;
        insertFixture(installation);
        auto dm = installation.connect();
        QVERIFY(dm->VereinHatVerbandAufEbene(3, 9)); // no query at club level
        QVERIFY(dm->VereinHatVerbandAufEbene(1, 7));
        QVERIFY(!dm->VereinHatVerbandAufEbene(3, 7));
        QVERIFY(dm->VereinImTurnierverband(1));
        QVERIFY(!dm->VereinImTurnierverband(3));
        dm->VereinVerbaendeLoeschen(1);
        // Deleting removes both of club 1's rows; club 2's two rows remain.
        QCOMPARE(installation.scalar("select count(*) from VereinVerband where VereinPK = 1").toInt(), 0);
        QCOMPARE(installation.scalar("select count(*) from VereinVerband").toInt(), 2);
    }

    // LoseStatus gives -1 for an empty Lose table and 1 when every row has a number. LosAnhaengen
    // gives the next number after the highest, so 1 leads to 2. One NULL LosNR drops the status to
    // 0.
    void lots() {
        TestInstallation installation;
        auto dm = installation.connect();
        QCOMPARE(dm->LoseStatus(), -1);
        installation.exec({"insert into Lose (VerbandPK, LosNR) values (20, 1)"});
        QCOMPARE(dm->LoseStatus(), 1);
        dm->LosAnhaengen(21);
        QCOMPARE(installation.scalar("select LosNR from Lose where VerbandPK = 21").toInt(), 2);
        installation.exec({"insert into Lose (VerbandPK, LosNR) values (22, NULL)"});
        QCOMPARE(dm->LoseStatus(), 0);
    }

    // The first deletions remove one row each: 3→2 participants and 2→1 assignments. Deleting the
    // same participant again does not throw; it reports exactly one warning with the key in its
    // text.
    void deletingParticipantRows() {
        TestInstallation installation;
        insertFixture(installation);
        auto dm = installation.connect();
        MessageRecorder messages;
        dm->TeilnehmerZeileLoeschen(1);
        dm->SystemZuordnungLoeschen(1);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(installation.scalar("select count(*) from Teilnehmer").toInt(), 2);
        QCOMPARE(installation.scalar("select count(*) from SystemZuordnung").toInt(), 1);
        dm->TeilnehmerZeileLoeschen(1);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().type, int(mtWarning));
        QCOMPARE(messages.last().text,
                 QStringLiteral("Der Teilnehmer mit den Schlüssel 1 konnte nicht gelöscht werden"));
    }

    // With the general log active and true passed as the second argument, the statement is written
    // to the log file with an Information marker. Failed statements throw DbError and also emit a
    // Qt warning of the form "statement failed: <driver text> | SQL: <statement>". ignoreMessage
    // makes the test fail if that warning is missing.
    void executeLogsAndRaises() {
        TestInstallation installation;
        auto dm = installation.connect();
        dm->ltfGeneralLog().setFileName(installation.filePath("x.log"));
        dm->ltfGeneralLog().setActive(true);
        dm->DBExecute("insert into Verein (VereinPK, Bezeichnung) values (7, 'A')", true);
        QFile log(installation.filePath("x.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("]Information>DBExecute>SLQ:  insert into Verein"));
        // Every failed statement is logged with its text under the data layer's category.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^statement failed: .*Gibtsnicht.* \\| SQL: insert "
                                               "into Gibtsnicht values \\(1\\)$")));
        QVERIFY_THROWS_EXCEPTION(DbError, dm->DBExecute("insert into Gibtsnicht values (1)"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^statement failed: .* \\| SQL: select Gibtsnicht "
                                               "from Verein$")));
        QVERIFY_THROWS_EXCEPTION(DbError, dm->DBSelect("select Gibtsnicht from Verein"));
    }

    // DBExecute accepts a statement wrapped in Begin/Commit Transaction in any letter case and
    // runs it as one unit. After the failing wrapped statement throws, the next wrapped statement
    // must still commit, which shows no transaction was left open.
    void wrappedStatementIsOneTransaction() {
        TestInstallation installation;
        auto dm = installation.connect();
        dm->DBExecute(
            "Begin Transaction;  Insert into Clients (Computername, Produktcode, Zeit) values ('A','B',1); "
            "Commit Transaction");
        QCOMPARE(installation.scalar("select count(*) from Clients").toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(
            DbError,
            dm->DBExecute(
                "BEGIN TRANSACTION; insert into Clients (Gibtsnicht) values (1); COMMIT TRANSACTION"));
        // A failed wrapped statement leaves no transaction open: the next one still commits.
        dm->DBExecute("Begin Transaction; delete from Clients; Commit Transaction");
        QCOMPARE(installation.scalar("select count(*) from Clients").toInt(), 0);
    }

    // The Transaction guard rolls back when it is destroyed without commit(), here while the
    // DbError unwinds. The first, successful insert therefore disappears. With commit() the insert
    // stays.
    void transactionGuardRollsBack() {
        TestInstallation installation;
        auto dm = installation.connect();
        try {
            Transaction transaction(*dm);
            dm->DBExecute("insert into Verein (VereinPK, Bezeichnung) values (1, 'A')");
            dm->DBExecute("insert into Gibtsnicht values (1)");
            transaction.commit();
        } catch (const DbError&) {
        }
        QCOMPARE(installation.scalar("select count(*) from Verein").toInt(), 0);
        {
            Transaction transaction(*dm);
            dm->DBExecute("insert into Verein (VereinPK, Bezeichnung) values (1, 'A')");
            transaction.commit();
        }
        QCOMPARE(installation.scalar("select count(*) from Verein").toInt(), 1);
    }

    // Named parameters are bound from the list. nullableInteger(-1) stores NULL, and the colon and
    // quotes inside a bound value are not parsed as parameters. The result's column lookup ignores
    // case. asIntegerOr returns its default for NULL. Quoted doubles each single quote and wraps
    // the text in quotes.
    void parametersAndNulls() {
        TestInstallation installation;
        auto dm = installation.connect();
        dm->DBExecute(
            "insert into Teilnehmer (TeilnehmerPK, Nachname, Geburtsjahr, Bemerkung) values (1, :Name, "
            ":Geburtsjahr, :Bemerkung)",
            false,
            {{"Name", "D'Artagnan"}, {"Geburtsjahr", Tdm1::nullableInteger(-1)}, {"Bemerkung", "a:b 'c'"}});
        auto r = dm->DBNewQuery("select * from Teilnehmer");
        QCOMPARE(r->asString("nachname"), QStringLiteral("D'Artagnan"));
        QVERIFY(r->isNull("GEBURTSJAHR"));
        QCOMPARE(r->asIntegerOr("Geburtsjahr", -1), -1);
        QCOMPARE(r->asString("Bemerkung"), QStringLiteral("a:b 'c'"));
        QCOMPARE(Tdm1::Quoted("O'Neill"), QStringLiteral("'O''Neill'"));
    }

    // The stubbed alive update succeeds on the first tick and fails on the second. A single
    // failure stops the timer, sets both application flags and raises one 9600 message.
    void aliveFailureEndsProgram() {
        TestInstallation installation;
        auto dm = installation.connect();
        MessageRecorder messages;
        int ticks = 0;
        dm->setAliveUpdate([&] {
            ++ticks;
            return ticks < 2;
        });
        dm->tmrAlive().start();
        dm->tmrAliveTimer();
        QVERIFY(dm->tmrAlive().isActive());
        QCOMPARE(messages.count(), 0);
        dm->tmrAliveTimer();
        QVERIFY(!dm->tmrAlive().isActive());
        QVERIFY(AppState::abortFlag());
        QVERIFY(AppState::terminationRequested());
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith(
            "Fehler 9600: Die Verbindung zu der Datenbank wurde unterbrochen."));
        // Runs the event loop for 1.2 s: the stopped timer must not call the update again, so
        // ticks stays at 2.
        QTest::qWait(1200);
        QCOMPARE(ticks, 2);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
