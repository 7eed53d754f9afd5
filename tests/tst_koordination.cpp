// Registration, alive counter, release at exit and the exact statements of the coordination protocol,
// with two workstations on one database file.
#include "app/AppState.h"
#include "data/Koordination.h"
#include "support/KoordinationFixture.h"
#include "support/MessageRecorder.h"

#include <QFile>
#include <QtTest>

namespace {
// Installation code of the fixture's workstation A; the tests read A's Clients, Locking and
// Fortfuehrung rows by this code.
const QString C = QStringLiteral("RLW6-A-0001");
const QString N = QStringLiteral("PC-A");

// Builds the expected log text of a statement run inside a transaction. For example, wrapped("
// delete x") gives "Begin Transaction;  delete x; Commit Transaction". The double space comes from
// the leading blank of each statement and has to match exactly.
QString wrapped(const QString& statement) {
    return QStringLiteral("Begin Transaction; ") + statement + QStringLiteral("; Commit Transaction");
}

// The start-up's registration steps as the application runs them; true when the workstation registered.
bool anmelden(Koordination& k) {
    // Deregistering first deletes any Clients row left under the own code by a crash.
    // gesperrterStartHinterlaesstKeinenClient relies on this: the stale PC-A row is gone even when
    // registration is then refused.
    k.ClientAbmelden();
    if (k.AnmeldungGesperrt())
        return false;
    return k.ClientAnmelden();
}

// The exit path with the abort flag clear.
void abmelden(Koordination& k) {
    // Locks are released while the workstation is still registered, and only then is its Clients
    // row deleted.
    k.AlleSperrenFreigeben();
    k.ClientAbmelden();
}

// The log entries written since the log was switched on, as "severity>title>description".
QStringList logEintraege(const QString& path) {
    // A missing or unreadable log file yields an empty list. So a row that expects no entries also
    // passes when nothing was written at all.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList result;
    for (const QString& line :
         QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        result.append(line.mid(line.indexOf(QLatin1Char(']')) + 1));
    return result;
}
} // namespace

class TstKoordination : public QObject {
    Q_OBJECT
private slots:
    // AppState is reset before and after each test, so the abort flag and termination request set
    // by aliveFehlerBeendetDasProgramm do not carry into later tests.
    void init() { AppState::reset(); }
    void cleanup() { AppState::reset(); }

    void anmeldungGesperrt_data();
    void anmeldungGesperrt();
    void gesperrterStartHinterlaesstKeinenClient();
    void zeit_data();
    void zeit();
    void aliveTimerZaehltJedeSekunde();
    void aliveLaesstDasGemeinsameErgebnisStehen();
    void aliveFehlerBeendetDasProgramm_data();
    void aliveFehlerBeendetDasProgramm();
    void anweisungen_data();
    void anweisungen();
    void normalesEndeLaesstNichtsZurueck();
    void neustartNachAbsturzRaeumtAuf();
    void anfuehrungszeichen_data();
    void anfuehrungszeichen();
};

// Each row seeds Clients and states whether a foreign block marker (computer name --BLOCK--) must
// refuse registration. Only a marker carrying exactly the own code C is ignored; "eigene und
// fremde Sperre" shows that an own marker does not cancel a foreign one.
void TstKoordination::anmeldungGesperrt_data() {
    QTest::addColumn<QStringList>("clients"); // "Computername|Produktcode"
    QTest::addColumn<bool>("gesperrt");

    QTest::newRow("leer") << QStringList{} << false;
    QTest::newRow("andere Clients") << QStringList{"PC-B|RLW6-B-0002"} << false;
    QTest::newRow("Sperre eines anderen") << QStringList{"--BLOCK--|HAUPTMODUL"} << true;
    QTest::newRow("eigene Sperre") << QStringList{"--BLOCK--|" + C} << false;
    QTest::newRow("eigene und fremde Sperre")
        << QStringList{"--BLOCK--|" + C, "--BLOCK--|HAUPTMODUL"} << true;
    QTest::newRow("fremder Code mit unserem PC-Namen") << QStringList{"--BLOCK--|RLW6-C"} << true;
}

void TstKoordination::anmeldungGesperrt() {
    QFETCH(QStringList, clients);
    QFETCH(bool, gesperrt);
    KoordinationFixture f;
    for (const QString& row : clients) {
        const QStringList parts = row.split(QLatin1Char('|'));
        // Names and codes are passed through f.sql, and every row gets Zeit 1.
        f.installation.exec(
            {QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values (%1, %2, 1)")
                 .arg(f.sql(parts[0]), f.sql(parts[1]))});
    }
    // The recorder is created after seeding, so it counts only messages from the check itself.
    MessageRecorder messages;

    QCOMPARE(f.a.k->AnmeldungGesperrt(), gesperrt);

    if (gesperrt) {
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().type, int(mtWarning));
        QCOMPARE(messages.last().text,
                 QStringLiteral("Eine Anmeldung ist zur Zeit nicht möglich. Im Hauptmodul wird "
                                "gerade ein Turnier erstellt oder geladen."));
    } else {
        QCOMPARE(messages.count(), 0);
    }
    // The check leaves no transaction open: the other workstation can write at once.
    f.b.k->ClientAnmelden();
    QVERIFY(!f.a.dm->inTransaction());
}

void TstKoordination::gesperrterStartHinterlaesstKeinenClient() {
    KoordinationFixture f;
    // The own PC-A row with Zeit 2 simulates a run that ended without deregistering.
    f.installation.exec(
        {QStringLiteral("insert into Clients values ('--BLOCK--', 'HAUPTMODUL', 3)"),
         QStringLiteral("insert into Clients values ('PC-A', 'RLW6-A-0001', 2)")}); // from a crash
    MessageRecorder messages;

    QVERIFY(!anmelden(*f.a.k));
    abmelden(*f.a.k);

    QCOMPARE(messages.count(), 1);
    // Only the foreign marker survives: the stale own row was deleted, and the refused
    // registration inserted nothing.
    QCOMPARE(f.clients(), QStringList{"--BLOCK--|HAUPTMODUL|3"});
}

// Registration takes one above the highest Zeit in the table, and NULL does not count. With 3, 17
// and 9 the first value is 18; with only NULL it is 1, as for an empty table.
void TstKoordination::zeit_data() {
    QTest::addColumn<QStringList>("vorhanden"); // Zeit of other workstations' rows, "NULL" for none
    QTest::addColumn<int>("ersteZeit");

    QTest::newRow("leere Tabelle") << QStringList{} << 1;
    QTest::newRow("ein anderer") << QStringList{"5"} << 6;
    QTest::newRow("mehrere andere") << QStringList{"3", "17", "9"} << 18;
    QTest::newRow("nur NULL") << QStringList{"NULL"} << 1;
}

void TstKoordination::zeit() {
    QFETCH(QStringList, vorhanden);
    QFETCH(int, ersteZeit);
    KoordinationFixture f;
    // Numbering gives each seeded row a distinct code X1, X2, and so on, which the 'X%' query at
    // the end selects.
    int n = 0;
    for (const QString& z : vorhanden)
        f.installation.exec(
            {QStringLiteral("insert into Clients values ('PC-X%1', 'X%1', %2)").arg(++n).arg(z)});
    const auto zeitVon = [&f](const QString& code) {
        return f.installation
            .scalar(QStringLiteral("select Zeit from Clients where Produktcode = '%1'").arg(code))
            .toInt();
    };

    // Registration and every alive call set the own Zeit to one above the maximum over all
    // workstations, so the counter is shared. With ersteZeit 18: A gets 18, A alive 19, B
    // registers 20, A alive 21, B alive 22.
    QVERIFY(f.a.k->ClientAnmelden());
    QCOMPARE(zeitVon(C), ersteZeit);
    QVERIFY(f.a.k->ClientAlive());
    QCOMPARE(zeitVon(C), ersteZeit + 1);
    QVERIFY(f.b.k->ClientAnmelden());
    QCOMPARE(zeitVon(QStringLiteral("RLW6-B-0002")), ersteZeit + 2);
    QVERIFY(f.a.k->ClientAlive());
    QVERIFY(f.b.k->ClientAlive());
    QCOMPARE(zeitVon(C), ersteZeit + 3);
    QCOMPARE(zeitVon(QStringLiteral("RLW6-B-0002")), ersteZeit + 4);
    // The other rows are only read.
    QStringList unveraendert = vorhanden;
    unveraendert.sort();
    QCOMPARE(f.zeilen(QStringLiteral("select Zeit from Clients where Produktcode like 'X%'")), unveraendert);
}

// A tick inside a dialog's loop must not change what the code that opened the dialog read.
void TstKoordination::aliveLaesstDasGemeinsameErgebnisStehen() {
    KoordinationFixture f;
    f.a.k->ClientAnmelden();
    // The result is read before the alive statement runs on the same Tdm1 and is checked only
    // after it.
    const ResultSet gelesen = f.a.dm->DBSelect(QStringLiteral("select 'vorher' as Wert"));
    QVERIFY(f.a.k->ClientAlive());
    QCOMPARE(gelesen.asString(QStringLiteral("Wert")), QStringLiteral("vorher"));
}

void TstKoordination::aliveTimerZaehltJedeSekunde() {
    KoordinationFixture f;
    f.a.k->ClientAnmelden();
    f.a.dm->setAliveUpdate([&f] { return f.a.k->ClientAlive(); });
    // The timer ticks every 1000 ms through the callback set just before. Registration on an empty
    // table gives Zeit 1, so reaching 3 needs at least two ticks within the 5000 ms limit.
    f.a.dm->tmrAlive().start();
    QCOMPARE(f.a.dm->tmrAlive().interval(), 1000);

    QTRY_VERIFY_WITH_TIMEOUT(f.installation.scalar(QStringLiteral("select Zeit from Clients")).toInt() >= 3,
                             5000);
    QVERIFY(f.a.dm->tmrAlive().isActive());
    f.a.dm->tmrAlive().stop();
}

// Two ways to lose the database: closing the connection, or overwriting the file's first 4096
// bytes with 'x' so it is no longer readable as a database.
void TstKoordination::aliveFehlerBeendetDasProgramm_data() {
    QTest::addColumn<bool>("dateiZerstoeren");
    QTest::newRow("Verbindung geschlossen") << false;
    QTest::newRow("Datenbankdatei unlesbar") << true;
}

void TstKoordination::aliveFehlerBeendetDasProgramm() {
    QFETCH(bool, dateiZerstoeren);
    KoordinationFixture f;
    MessageRecorder messages;
    Tdm1& dm = *f.a.dm;
    f.a.k->ClientAnmelden();
    dm.setAliveUpdate([&f] { return f.a.k->ClientAlive(); });
    // A tick while the database is intact leaves the timer running and shows no message.
    dm.tmrAliveTimer();
    QVERIFY(dm.tmrAlive().isActive());
    QCOMPARE(messages.count(), 0);

    if (dateiZerstoeren) {
        QFile file(f.installation.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(4096, 'x'));
        file.close();
    } else {
        dm.close();
    }
    // After both the failing direct call and the failing tick, exactly one error message exists,
    // and the abort and termination flags are set.
    QVERIFY(!f.a.k->ClientAlive());
    dm.tmrAliveTimer();

    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().type, int(mtError));
    QVERIFY(messages.last().text.startsWith(
        QStringLiteral("Fehler 9600: Die Verbindung zu der Datenbank wurde unterbrochen.")));
    QVERIFY(AppState::abortFlag());
    QVERIFY(AppState::terminationRequested());
    // Off for good: no later tick, no second message.
    QTest::qWait(1300);
    QVERIFY(!dm.tmrAlive().isActive());
    QCOMPARE(messages.count(), 1);
}

void TstKoordination::anweisungen_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("eintraege");

    // Prefix of every statement entry, spelled exactly as the log writes it.
    const QString info = QStringLiteral("Information>DBExecute>SLQ:  ");
    // Subquery embedded in TeilnehmerSperren that looks for existing locks on any of the three
    // keys. For the data set up in anweisungen these are Allkategorie 11, GK 10 and Kata 12.
    const QString q1 =
        "select Computername from Locking where (AllkategorieTNPK >= 0 and AllkategorieTNPK = " +
        QStringLiteral("11") + " ) or ( GKTNPK > 0 and GKTNPK = " + "10" +
        ") or (KataTNPK > 0 and KataTNPK = " + "12" + ")";

    // The registration check logs only the transaction around its select, not the select itself.
    QTest::newRow("AnmeldungGesperrt")
        << "AnmeldungGesperrt" << QStringList{info + "Begin Transaction", info + "Commit"};
    // The statement embeds the maximum read beforehand as "max+1"; on the empty table this is
    // "0+1".
    QTest::newRow("ClientAnmelden")
        << "ClientAnmelden"
        << QStringList{info + wrapped(" Insert into Clients (Computername, Produktcode, Zeit) values ('" + N +
                                      "','" + C + "'," + "0" + "+1)")};
    // An alive call writes nothing to the log.
    QTest::newRow("ClientAlive") << "ClientAlive" << QStringList{};
    // ClientAbmelden writes an Error entry with the code before the delete statement.
    QTest::newRow("ClientAbmelden")
        << "ClientAbmelden"
        << QStringList{"Error>ClientAbmelden>Produktcode beim Abmelden:  " + C,
                       info + wrapped(" delete from Clients where Produktcode = '" + C + "'")};
    // The lock is an insert-select guarded by "not exists". When another row already holds one of
    // the keys, the statement inserts nothing; it does not fail.
    QTest::newRow("TeilnehmerSperren")
        << "TeilnehmerSperren"
        << QStringList{info + wrapped(" Insert into Locking (Computername, Produktcode, AllkategorieTNPK, "
                                      "GKTNPK,KataTNPK)   select distinct '" +
                                      N + "','" + C + "',AllkategorieTNPK,GKTNPK,KataTNPK " +
                                      " from Teilnehmer where (TeilnehmerPK = " + "11" +
                                      " or TeilnehmerPK = " + "10" + " or TeilnehmerPK = " + "12" +
                                      " ) and not exists (" + q1 + ")")};
    QTest::newRow("TeilnehmerFreigeben")
        << "TeilnehmerFreigeben"
        << QStringList{info + wrapped(" Delete from Locking  where Produktcode ='" + C +
                                      "' and ( AllkategorieTNPK = " + "11" + " or GKTNPK = " + "10" +
                                      " or KataTNPK = " + "12" + ")")};
    // The Teilnehmer entry lock stores -999 in all three key columns. It selects from Turnier, so
    // without a Turnier row nothing is inserted; this is why anweisungen calls f.turnier().
    QTest::newRow("TeilnehmerErfassungSperren")
        << "TeilnehmerErfassungSperren"
        << QStringList{info +
                       wrapped(" Insert into Locking (Computername, Produktcode, GKTNPK,AllkategorieTNPK,"
                               "KataTNPK)  Select distinct  '" +
                               N + "','" + C + "',-999,-999,-999  from Turnier " + " where not exists (" +
                               "select Computername from Locking where GKTNPK = -1000 " + ")")};
    QTest::newRow("TeilnehmerErfassungFreigeben")
        << "TeilnehmerErfassungFreigeben"
        << QStringList{info + wrapped(" Delete from Locking  where Produktcode ='" + C +
                                      "' and ( AllkategorieTNPK = " + "-999" + " or GKTNPK = " + "-999" +
                                      " or KataTNPK = " + "-999" + ")")};
    // Selecting from Verein by key means a club that does not exist inserts no lock.
    QTest::newRow("VereinSperren")
        << "VereinSperren"
        << QStringList{info +
                       wrapped(" Insert into Locking (Computername, Produktcode, VereinPK)  select '" + N +
                               "','" + C + "',VereinPK " + " from Verein where VereinPK = " + "7" +
                               " and not exists (" +
                               "select Computername from Locking where VereinPK = " + "7" + " " + ")")};
    QTest::newRow("VereinFreigeben") << "VereinFreigeben"
                                     << QStringList{info +
                                                    wrapped(" Delete from Locking where Produktcode ='" + C +
                                                            "' and VereinPK =" + "7")};
    QTest::newRow("VereinErfassungSperren")
        << "VereinErfassungSperren"
        << QStringList{
               info +
               wrapped(" Insert into Locking (Computername, Produktcode, VereinPK)  Select distinct  '" + N +
                       "','" + C + "',-999  from Turnier " + " where not exists (" +
                       "select Computername from Locking where VereinPK = -1000 " + ")")};
    QTest::newRow("VereinErfassungFreigeben")
        << "VereinErfassungFreigeben"
        << QStringList{
               info + wrapped(" Delete from Locking where Produktcode ='" + C + "' and VereinPK =" + "-999")};
    // Two statements: the first deletes every own lock, using its own upper-case transaction text
    // rather than wrapped. The second resets the own Fortfuehrung rows with status 13 or 14 to 1.
    QTest::newRow("AlleSperrenFreigeben")
        << "AlleSperrenFreigeben"
        << QStringList{info + "BEGIN TRANSACTION; " + " Delete from Locking where Produktcode ='" + C + "'" +
                           "; COMMIT TRANSACTION",
                       info + wrapped(" Update Fortfuehrung  set Status = " + QStringLiteral("1") +
                                      " where Status in (" + "13" + "," + "14" + ") " +
                                      " and Produktcode = '" + C + "'")};
}

void TstKoordination::anweisungen() {
    QFETCH(QString, operation);
    QFETCH(QStringList, eintraege);
    KoordinationFixture f;
    // The data is created before logging starts, so the log holds only the statements of the one
    // operation under test.
    f.turnier();
    f.teilnehmer(10, 11, 10, 12);
    f.verein(7, QStringLiteral("JC Hamburg"));
    MessageRecorder messages;
    Koordination& k = *f.a.k;
    GeneralLog& log = f.a.dm->ltfGeneralLog();
    log.setFileName(f.installation.filePath(QStringLiteral("koordination.log")));
    log.setThreshold(GeneralLog::Information);
    log.setActive(true);

    const QHash<QString, std::function<void()>> operationen{
        {"AnmeldungGesperrt", [&] { k.AnmeldungGesperrt(); }},
        {"ClientAnmelden", [&] { k.ClientAnmelden(); }},
        {"ClientAlive", [&] { QVERIFY(k.ClientAlive()); }},
        {"ClientAbmelden", [&] { k.ClientAbmelden(); }},
        {"TeilnehmerSperren",
         [&] { QVERIFY(k.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max"))); }},
        {"TeilnehmerFreigeben", [&] { k.TeilnehmerFreigeben(10, 11, 12); }},
        {"TeilnehmerErfassungSperren", [&] { QVERIFY(k.TeilnehmerErfassungSperren()); }},
        {"TeilnehmerErfassungFreigeben", [&] { k.TeilnehmerErfassungFreigeben(); }},
        {"VereinSperren", [&] { QVERIFY(k.VereinSperren(7, QStringLiteral("JC Hamburg"))); }},
        {"VereinFreigeben", [&] { k.VereinFreigeben(7); }},
        {"VereinErfassungSperren", [&] { QVERIFY(k.VereinErfassungSperren()); }},
        {"VereinErfassungFreigeben", [&] { k.VereinErfassungFreigeben(); }},
        {"AlleSperrenFreigeben", [&] { k.AlleSperrenFreigeben(); }},
    };
    // Guards against a misspelled row name. QHash::value would otherwise return an empty
    // std::function, which throws when called.
    QVERIFY(operationen.contains(operation));
    operationen.value(operation)();

    QCOMPARE(logEintraege(log.fileName()), eintraege);
    QCOMPARE(messages.count(), 0);

    // The log entry of ClientAbmelden is kept at every level, the statements only at "information".
    if (operation == QLatin1String("ClientAbmelden")) {
        // The second run uses an Error threshold on the Tdm1's own log, assigned through the
        // reference. Only the Error entry may appear, even though nothing is left to delete.
        QFile::remove(log.fileName());
        GeneralLog quiet;
        quiet.setFileName(log.fileName());
        quiet.setThreshold(GeneralLog::Error);
        quiet.setActive(true);
        log = quiet;
        k.ClientAbmelden();
        QCOMPARE(logEintraege(log.fileName()), QStringList{eintraege.first()});
    }
}

void TstKoordination::normalesEndeLaesstNichtsZurueck() {
    KoordinationFixture f;
    f.turnier();
    f.teilnehmer(10, 11, 10, 12);
    f.verein(7, QStringLiteral("JC Hamburg"));
    f.fortfuehrung(C, 13);
    f.fortfuehrung(C, 14);
    f.fortfuehrung(C, 5);
    f.fortfuehrung(QStringLiteral("RLW6-B-0002"), 13);
    // Workstation B's club lock on 8 is seeded directly and must survive A's exit.
    f.vereinSperrzeile(KoordinationFixture::identitaetB(), 8);
    MessageRecorder messages;

    QVERIFY(anmelden(*f.a.k));
    QVERIFY(anmelden(*f.b.k));
    QVERIFY(f.a.k->TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QVERIFY(f.a.k->VereinSperren(7, QStringLiteral("JC Hamburg")));
    QVERIFY(f.a.k->TeilnehmerErfassungSperren());
    QVERIFY(f.a.k->VereinErfassungSperren());
    // Four own rows: the person, club 7, and the two entry sentinels.
    QCOMPARE(f.sperrzeilen(C).size(), 4);

    abmelden(*f.a.k);

    QCOMPARE(f.sperrzeilen(C), QStringList{});
    // A row reads code|computer|Allkategorie|GK|Kata|Verein. Only B's seeded club row remains.
    QCOMPARE(f.alleSperrzeilen(), QStringList{"RLW6-B-0002|PC-B|NULL|NULL|NULL|8"});
    // Status 13 and 14 of A become 1. A's status 5 and B's 13 stay as they are.
    QCOMPARE(f.fortfuehrungen(), (QStringList{C + "|1", C + "|1", C + "|5", "RLW6-B-0002|13"}));
    QCOMPARE(f.zeilen(QStringLiteral("select Produktcode from Clients")), QStringList{"RLW6-B-0002"});
    QCOMPARE(messages.count(), 0);
}

void TstKoordination::neustartNachAbsturzRaeumtAuf() {
    KoordinationFixture f;
    f.turnier();
    f.teilnehmer(10, 11, 10, 12);
    f.verein(7, QStringLiteral("JC Hamburg"));
    f.fortfuehrung(C, 14);
    MessageRecorder messages;
    QVERIFY(anmelden(*f.a.k));
    QVERIFY(anmelden(*f.b.k));
    QVERIFY(f.a.k->TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QVERIFY(f.a.k->VereinErfassungSperren());
    QVERIFY(f.b.k->VereinSperren(7, QStringLiteral("JC Hamburg")));

    // Power loss: the connection goes without the exit path.
    f.a.k.reset();
    f.a.dm.reset();
    QCOMPARE(f.sperrzeilen(C).size(), 2);

    // The new start uses the same identity, so its deregistration and release find the rows of the
    // crashed run by their code.
    KoordinationArbeitsplatz neu(f.installation, KoordinationFixture::identitaetA());
    QVERIFY(anmelden(*neu.k));
    neu.k->AlleSperrenFreigeben();

    QCOMPARE(f.sperrzeilen(C), QStringList{});
    // B's club lock 7, taken before the crash, is untouched.
    QCOMPARE(f.alleSperrzeilen(), QStringList{"RLW6-B-0002|PC-B|NULL|NULL|NULL|7"});
    QCOMPARE(f.fortfuehrungen(), QStringList{C + "|1"});
    QCOMPARE(f.zeilen(QStringLiteral("select Produktcode from Clients")), (QStringList{C, "RLW6-B-0002"}));
    // The person is free again for the other workstation.
    QVERIFY(f.b.k->TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QCOMPARE(messages.count(), 0);
}

// Identities whose code or computer name contain single quotes. Every statement has to quote them
// for the rows to be written and matched exactly.
void TstKoordination::anfuehrungszeichen_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rechner");

    QTest::newRow("Name mit Hochkomma") << "RLW6-Q-0003"
                                        << "O'NEIL-PC";
    QTest::newRow("Code mit Hochkomma") << "RLW6'Q"
                                        << "PC-Q";
    QTest::newRow("Code wie eine Anweisung") << "x') or 1=1 or ('"
                                             << "PC'; drop table Locking; --";
}

void TstKoordination::anfuehrungszeichen() {
    QFETCH(QString, code);
    QFETCH(QString, rechner);
    const WorkstationIdentity quote{code, rechner};
    const WorkstationIdentity other{QStringLiteral("RLW6-B-0002"), QStringLiteral("Bob's PC")};
    KoordinationFixture f(quote, other);
    f.turnier();
    f.teilnehmer(10, 11, 10, 12);
    f.teilnehmer(20, -1, 20, -1);
    f.verein(7, QStringLiteral("JC Hamburg"));
    f.verein(8, QStringLiteral("Budo-Club O'Hara"));
    f.fortfuehrung(code, 13);
    f.fortfuehrung(QStringLiteral("RLW6-B-0002"), 13);
    // A block marker carrying the workstation's own code, which must not refuse its registration.
    f.installation.exec({QStringLiteral("insert into Clients values ('--BLOCK--', %1, 1)").arg(f.sql(code))});
    MessageRecorder messages;
    Koordination& k = *f.a.k;

    QVERIFY(!k.AnmeldungGesperrt()); // our own block marker does not count
    QVERIFY(anmelden(k));
    QVERIFY(anmelden(*f.b.k));
    QVERIFY(k.ClientAlive());
    // The deregistration inside anmelden deletes every row with the own code, the block marker
    // included. On the now empty table A gets Zeit 1, B gets 2, and A's alive call gets 3.
    QCOMPARE(
        f.zeilen(
            QStringLiteral("select Computername, Zeit from Clients where Produktcode = %1").arg(f.sql(code))),
        QStringList{rechner + "|3"});

    QVERIFY(k.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QVERIFY(k.VereinSperren(8, QStringLiteral("Budo-Club O'Hara")));
    QVERIFY(k.TeilnehmerErfassungSperren());
    QVERIFY(f.b.k->VereinSperren(7, QStringLiteral("JC Hamburg")));
    // Refused because B holds club 7. The message shows B's computer name with its quote.
    QVERIFY(!k.VereinSperren(7, QStringLiteral("JC Hamburg")));
    QCOMPARE(messages.last().text,
             QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Verein JC "
                            "Hamburg wird an dem PC Bob's PC gesperrt."));
    // B is refused the person, and the message quotes A's computer name as stored.
    QVERIFY(!f.b.k->TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QCOMPARE(messages.last().text,
             "Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Teilnehmer Muster, Max "
             "wird an dem PC " +
                 rechner + " gesperrt.");
    // Format computer|Allkategorie|GK|Kata|Verein for the entry sentinel, the person (11, 10, 12)
    // and club 8.
    QCOMPARE(f.sperrzeilen(code), (QStringList{rechner + "|-999|-999|-999|NULL", rechner + "|11|10|12|NULL",
                                               rechner + "|NULL|NULL|NULL|8"}));

    // Releasing the person and the entry lock deletes only those rows; club 8 stays until the exit
    // path.
    k.TeilnehmerFreigeben(10, 11, 12);
    k.TeilnehmerErfassungFreigeben();
    QCOMPARE(f.sperrzeilen(code), QStringList{rechner + "|NULL|NULL|NULL|8"});
    abmelden(k);

    // A's exit removed club 8, while B's club lock remains under its quoted computer name.
    QCOMPARE(f.alleSperrzeilen(), QStringList{"RLW6-B-0002|Bob's PC|NULL|NULL|NULL|7"});
    // The expected list is sorted, because where A's code falls among the rows depends on its
    // text.
    QStringList fortfuehrungen{code + "|1", "RLW6-B-0002|13"};
    fortfuehrungen.sort();
    QCOMPARE(f.fortfuehrungen(), fortfuehrungen);
    QCOMPARE(f.zeilen(QStringLiteral("select Computername, Produktcode from Clients")),
             QStringList{"Bob's PC|RLW6-B-0002"});
}

QTEST_MAIN(TstKoordination)
#include "tst_koordination.moc"
