// Faults of the shared database as the stations meet them: engine failures reach the user as numbered
// messages, a database held by someone else does not freeze the window, a weighing saved before a
// failure is reported as saved, a lock is released also when the database failed meanwhile, and the lock
// of a workstation that is gone can be released by the others.
//
// The kill test starts this program a second time with "--station <database> <code> <pc>": that station
// registers, ticks every second on its own and takes the locks it is told on stdin.
#include "app/AppState.h"
#include "app/Fehler.h"
#include "app/GeneralLog.h"
#include "data/DbError.h"
#include "data/Koordination.h"
#include "data/Tdm1.h"
#include "support/KoordinationFixture.h"
#include "support/MessageRecorder.h"
#include "support/SqlServerOnSqlite.h"
#include "support/WeighingFixture.h"
#include "weighing/SystemwaagenDialog.h"
#include "weighing/WiegenBefehle.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTextStream>
#include <QWidget>
#include <QtTest>
#include <unistd.h>

namespace {
const char* const kStationSwitch = "--station";
const WorkstationIdentity STATION{QStringLiteral("RLW6-S-0007"), QStringLiteral("PC-STATION")};

// A second connection of its own that holds the whole database, as `BEGIN EXCLUSIVE` in the sqlite3
// shell does, until it is let go.
class Blockade {
public:
    explicit Blockade(const QString& path) : m_name(QStringLiteral("blockade-%1").arg(++s_n)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("blockade: %s", qPrintable(db.lastError().text()));
    }
    ~Blockade() {
        loslassen();
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool halten() {
        QSqlQuery q(QSqlDatabase::database(m_name));
        m_haelt = q.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        return m_haelt;
    }
    void loslassen() {
        if (!m_haelt)
            return;
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.exec(QStringLiteral("ROLLBACK"));
        m_haelt = false;
    }

private:
    static inline int s_n = 0;
    QString m_name;
    bool m_haelt = false;
};

// The system-scale dialog as the flow sees it: the scale found class 2 and the user pressed OK.
class GefundeneKlasse : public SystemwaagenDialog {
public:
    void initwiegen(const QString&, const QString&, const QString&, int, tAltersgruppe*) override {}
    int exec() override { return 1; }
    int resiGewichtPK() const override { return 2; }
};

// The participant list that runs something just before it reloads.
class Liste : public WeighingTestListe {
public:
    using WeighingTestListe::WeighingTestListe;
    std::function<void()> vorNeuladen;
    void AktualisiereTabellenEintraege(int teilnehmerPK) override {
        if (auto hook = std::exchange(vorNeuladen, {}))
            hook();
        WeighingTestListe::AktualisiereTabellenEintraege(teilnehmerPK);
    }
};

// Station A of the weighing fixture behind the main window's two weighing actions, weighing on a
// registered system scale.
struct Hauptfenster {
    explicit Hauptfenster(WeighingFixture& f)
        : dm(f.installation.connect()), k(*dm, KoordinationFixture::identitaetA()), tn(*dm), liste(tn) {
        for (const char* name : {"actWiegen", "actWiegenzuruecknehmen"})
            (new QAction(&fenster))->setObjectName(QLatin1String(name));
        waage.setPort(3);
        auto& befehle = WiegenVerdrahten(fenster, liste, tn, k, waage);
        befehle.ablauf().setSystemwaagenDialog(&dialog);
        dm->setAliveUpdate([this] { return k.ClientAlive(); });
        k.ClientAnmelden();
    }
    void wiegen() { fenster.findChild<QAction*>(QStringLiteral("actWiegen"))->trigger(); }

    std::unique_ptr<Tdm1> dm;
    Koordination k;
    Tdmtn tn;
    Liste liste;
    Waagenstatus waage;
    GefundeneKlasse dialog;
    QWidget fenster;
};

QString logDatei(Tdm1& dm, QTemporaryDir& dir) {
    GeneralLog& log = dm.ltfGeneralLog();
    log.setFileName(dir.filePath(QStringLiteral("rlw6.log")));
    log.setActive(true);
    log.setThreshold(GeneralLog::Information);
    return log.fileName();
}

QString lesen(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Ticks the station's alive update about every 200 ms for the given time.
void ticken(Koordination& k, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        QVERIFY(k.ClientAlive());
        QTest::qWait(200);
    }
}

int stationMain(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Tdm1 dm;
    dm.openDatabase(QStringLiteral("QSQLITE"), args.value(2));
    Koordination k(dm, {args.value(3), args.value(4)});
    MessageRecorder messages;
    k.ClientAnmelden();
    dm.setAliveUpdate([&k] { return k.ClientAlive(); });
    dm.tmrAlive().start();
    QTextStream out(stdout);
    QSocketNotifier eingabe(0, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, [&] {
        QByteArray zeile;
        char c = 0;
        while (::read(0, &c, 1) == 1 && c != '\n')
            zeile += c;
        const QList<QByteArray> p = zeile.split(' ');
        if (p.value(0) == "sperren")
            out << (k.TeilnehmerSperren(p.value(1).toInt(), p.value(2).toInt(), p.value(3).toInt(),
                                        QStringLiteral("Muster, Max"))
                        ? "1\n"
                        : "0\n");
        else
            app.quit();
        out.flush();
    });
    return app.exec();
}
} // namespace

class TstZuverlaessigkeit : public QObject {
    Q_OBJECT
private slots:
    void init() { AppState::reset(); }
    void cleanup() { AppState::reset(); }

    void fehlerDerEngineSindNummeriert_data();
    void fehlerDerEngineSindNummeriert();
    void treibertexteBeiderEngines_data();
    void treibertexteBeiderEngines();
    void meldungenInBeidenSprachdateien();

    void belegteDatenbankFriertDasFensterNichtEin();
    void freigabeWirdNachDerStoerungNachgeholt();
    void gespeichertObwohlDasNeuladenScheitert();
    void entfernteDatenbankdateiBeendetMit9600();

    void stehendeStationFreigeben_data();
    void stehendeStationFreigeben();
    void getoeteteStationFreigeben();
};

// Real failures of the SQLite engine, each as the user reads it and as the log keeps it.
void TstZuverlaessigkeit::fehlerDerEngineSindNummeriert_data() {
    QTest::addColumn<QString>("fall");
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("treibertext");
    QTest::newRow("belegt") << "belegt" << 9601 << "database is locked";
    QTest::newRow("schreibgeschuetzt") << "schreibgeschuetzt" << 9602 << "readonly database";
    QTest::newRow("voll") << "voll" << 9603 << "database or disk is full";
    QTest::newRow("keine Datenbank") << "keine Datenbank" << 9604 << "not a database";
    QTest::newRow("Verbindung weg") << "Verbindung weg" << 9605 << "Keine Verbindung zur Datenbank";
}

void TstZuverlaessigkeit::fehlerDerEngineSindNummeriert() {
    QFETCH(QString, fall);
    QFETCH(int, nummer);
    QFETCH(QString, treibertext);
    TestInstallation installation;
    installation.exec({QStringLiteral("insert into Clients values ('PC-X', 'X', 1)")});
    Tdm1 dm;
    Blockade blockade(installation.databasePath());
    if (fall == QLatin1String("keine Datenbank")) {
        QFile file(installation.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    }
    dm.openDatabase(QStringLiteral("QSQLITE"), installation.databasePath(),
                    fall == QLatin1String("schreibgeschuetzt") ? QStringLiteral("QSQLITE_OPEN_READONLY")
                                                               : QString());
    QTemporaryDir dir;
    const QString log = logDatei(dm, dir);
    if (fall == QLatin1String("belegt"))
        QVERIFY(blockade.halten());
    if (fall == QLatin1String("voll")) {
        const int seiten =
            dm.DBSelect(QStringLiteral("pragma page_count")).asInteger(QStringLiteral("page_count"));
        dm.DBSelect(QStringLiteral("pragma max_page_count = %1").arg(seiten));
    }
    if (fall == QLatin1String("Verbindung weg"))
        dm.close();

    MessageRecorder messages;
    // Any write; the full disk needs one that takes new pages.
    const QString sql = fall == QLatin1String("voll")
                            ? QStringLiteral("create table Ballast as select randomblob(200000) as b")
                            : QStringLiteral("update Clients set Computername = 'y' where Zeit >= 0");
    try {
        dm.DBExecute(sql);
        QFAIL("no error");
    } catch (const DbError& e) {
        QCOMPARE(e.meldungsNummer(), nummer);
        QVERIFY2(e.message().contains(treibertext, Qt::CaseInsensitive), qPrintable(e.message()));
        QCOMPARE(dm.verbindungGestoert(), e.verbindungGestoert());
        ZeigeAusnahme(e);
    }
    QCOMPARE(messages.count(), 1);
    const QString text = messages.last().text;
    QVERIFY2(text.startsWith(QStringLiteral("Fehler %1: ").arg(nummer)), qPrintable(text));
    // The German text first, the driver's words below it as detail, and both in the log.
    QVERIFY(text.contains(DbError::Meldungstext(DbFehlerArtErkennen(treibertext))));
    QVERIFY(text.contains(treibertext, Qt::CaseInsensitive));
    QVERIFY(lesen(log).contains(treibertext, Qt::CaseInsensitive));
}

void TstZuverlaessigkeit::treibertexteBeiderEngines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("nummer");
    QTest::addColumn<bool>("gestoert");
    QTest::newRow("SQLite belegt") << "database is locked Unable to fetch row" << 9601 << true;
    QTest::newRow("SQL Server Sperrwartezeit")
        << "[FreeTDS][SQL Server]Lock request time out period exceeded. [HY000]" << 9601 << true;
    QTest::newRow("SQL Server Deadlock")
        << "Transaction (Process ID 61) was deadlocked on lock resources with another process and has "
           "been chosen as the deadlock victim. Rerun the transaction. [40001]"
        << 9601 << true;
    QTest::newRow("SQL Server schreibgeschützt")
        << "Failed to update database \"rlw6\" because the database is read-only. [42000]" << 9602 << false;
    QTest::newRow("SQL Server Log voll")
        << "The transaction log for database 'rlw6' is full due to 'LOG_BACKUP'. [42000]" << 9603 << false;
    QTest::newRow("SQL Server Platz")
        << "Could not allocate space for object 'dbo.Teilnehmer' in database 'rlw6' [42000]" << 9603 << false;
    QTest::newRow("SQLite beschädigt") << "database disk image is malformed" << 9604 << true;
    QTest::newRow("ODBC Verbindung") << "[FreeTDS][SQL Server]Communication link failure [08S01]" << 9605
                                     << true;
    QTest::newRow("FreeTDS Schreiben")
        << "[FreeTDS][SQL Server]Write to the server failed [08S01]" << 9605 << true;
    QTest::newRow("ODBC Zeitlimit") << "[FreeTDS][SQL Server]Query timeout expired [HYT00]" << 9606 << true;
    QTest::newRow("Syntax") << "Incorrect syntax near 'form'. [42000]" << 0 << false;
    QTest::newRow("Eindeutigkeit") << "UNIQUE constraint failed: Verein.VereinPK" << 0 << false;
}

void TstZuverlaessigkeit::treibertexteBeiderEngines() {
    QFETCH(QString, text);
    QFETCH(int, nummer);
    QFETCH(bool, gestoert);
    const DbError e(text, QStringLiteral("select 1"));
    QCOMPARE(e.meldungsNummer(), nummer);
    QCOMPARE(e.verbindungGestoert(), gestoert);
    // Unnumbered failures keep showing the driver's text alone.
    QCOMPARE(e.meldungsText().endsWith(text), true);
}

void TstZuverlaessigkeit::meldungenInBeidenSprachdateien() {
    for (const char* datei : {"german.ini", "english.ini"}) {
        QFile file(QStringLiteral(RLW6_RESOURCES_DIR "/") + QLatin1String(datei));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(file.readAll());
        for (int nummer : {9601, 9602, 9603, 9604, 9605, 9606, 10045, 10123})
            QVERIFY2(QRegularExpression(QStringLiteral("\\n%1=.{10,}").arg(nummer)).match(text).hasMatch(),
                     qPrintable(QStringLiteral("%1 in %2").arg(nummer).arg(QLatin1String(datei))));
    }
}

// Another program holds the database longer than any wait (the sqlite3 shell's BEGIN EXCLUSIVE): the
// command fails once, says so with its number, sends nothing further, and the alive tick ends the station.
void TstZuverlaessigkeit::belegteDatenbankFriertDasFensterNichtEin() {
    WeighingFixture f;
    Hauptfenster a(f);
    a.liste.AktualisiereTabellenEintraege(WeighingFixture::kMaxGewicht);
    a.liste.protokollLeeren();
    Blockade blockade(f.installation.databasePath());
    QVERIFY(blockade.halten());
    MessageRecorder messages;

    QElapsedTimer uhr;
    uhr.start();
    a.wiegen();
    // Generous: one bounded wait, not one per statement (the window must never hang for minutes).
    QVERIFY2(uhr.elapsed() < 60000, qPrintable(QString::number(uhr.elapsed())));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().type, int(mtError));
    QVERIFY2(messages.last().text.startsWith(QStringLiteral("Fehler 9601: ")),
             qPrintable(messages.last().text));
    // No reload after the failure, and nothing succeeded since.
    QVERIFY(a.liste.neuGeladen.isEmpty());
    QVERIFY(a.dm->verbindungGestoert());

    // Busy for a moment is borne; busy for good ends the station (generous bound: seconds, not minutes).
    a.dm->tmrAliveTimer();
    QVERIFY(!AppState::abortFlag());
    a.dm->tmrAlive().start();
    QTRY_VERIFY_WITH_TIMEOUT(AppState::abortFlag(), 90000);
    QCOMPARE(messages.count(), 2);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Fehler 9600: ")));
    QVERIFY(!a.dm->tmrAlive().isActive());

    blockade.loslassen();
    QCOMPARE(f.eintrag(WeighingFixture::kMaxGewicht), QStringLiteral("|2|0|<NULL>"));
    QCOMPARE(f.sperrzeilen(), QStringList{});
}

// A lock taken before the database became unusable is released once it is usable again.
void TstZuverlaessigkeit::freigabeWirdNachDerStoerungNachgeholt() {
    KoordinationFixture f;
    f.turnier();
    f.teilnehmer(10, 11, 10, 12);
    MessageRecorder messages;
    Koordination& a = *f.a.k;
    QVERIFY(a.ClientAnmelden());
    QVERIFY(a.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    {
        Blockade blockade(f.installation.databasePath());
        QVERIFY(blockade.halten());
        a.TeilnehmerFreigeben(10, 11, 12); // fails after the wait, is kept
        QCOMPARE(a.nachzuholendeFreigaben(), 1);
        a.TeilnehmerFreigeben(10, 11, 12); // no second wait while the database is known unusable
        QCOMPARE(a.nachzuholendeFreigaben(), 2);
        QVERIFY(a.ClientAlive()); // busy for a moment: borne
        QCOMPARE(a.nachzuholendeFreigaben(), 2);
    }
    QCOMPARE(f.sperrzeilen(KoordinationFixture::identitaetA().installationCode).size(), 1);
    QVERIFY(a.ClientAlive());
    QCOMPARE(a.nachzuholendeFreigaben(), 0);
    QCOMPARE(f.alleSperrzeilen(), QStringList{});
    QCOMPARE(messages.count(), 0);
}

// OK was pressed, the weighing committed, and then the database was taken away before the list could be
// reloaded: the user reads that it was saved, the failure after it, and the lock goes when it can.
void TstZuverlaessigkeit::gespeichertObwohlDasNeuladenScheitert() {
    WeighingFixture f;
    Hauptfenster a(f);
    a.liste.AktualisiereTabellenEintraege(WeighingFixture::kMaxGewicht);
    Blockade blockade(f.installation.databasePath());
    a.liste.vorNeuladen = [&blockade] { QVERIFY(blockade.halten()); };
    MessageRecorder messages;

    a.wiegen();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().type, int(mtWarning));
    const QString text = messages.last().text;
    QVERIFY2(text.startsWith(QStringLiteral(
                 "Die Änderung für Max Muster wurde gespeichert; die Liste konnte danach nicht neu "
                 "geladen werden.\nFehler 9601: Die Datenbank ist zur Zeit von einem anderen "
                 "Arbeitsplatz belegt.")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Fehler 9601: ")));
    QCOMPARE(a.k.nachzuholendeFreigaben(), 1);

    blockade.loslassen();
    QCOMPARE(f.eintrag(WeighingFixture::kMaxGewicht), QStringLiteral("x|2|0|<NULL>"));
    QCOMPARE(f.sperrzeilen().size(), 1);
    a.dm->tmrAliveTimer();
    QCOMPARE(f.sperrzeilen(), QStringList{});
    QCOMPARE(messages.count(), 1);
    QVERIFY(!AppState::abortFlag());
    a.dm->tmrAlive().stop();
}

// Removed under the open connection, the file would go on taking writes that nobody ever reads.
void TstZuverlaessigkeit::entfernteDatenbankdateiBeendetMit9600() {
    KoordinationFixture f;
    MessageRecorder messages;
    Tdm1& dm = *f.a.dm;
    QVERIFY(f.a.k->ClientAnmelden());
    dm.setAliveUpdate([&f] { return f.a.k->ClientAlive(); });
    dm.tmrAliveTimer();
    QVERIFY(dm.tmrAlive().isActive());
    QVERIFY(QFile::remove(f.installation.databasePath()));
    dm.tmrAliveTimer();
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Fehler 9600: ")));
    QVERIFY(AppState::abortFlag());
}

// B holds a lock and stops ticking (gone without its exit path); A keeps ticking. While B ticks, A is
// refused as always; once B's counter has stood still long enough, A is asked, and only OK releases.
void TstZuverlaessigkeit::stehendeStationFreigeben_data() {
    QTest::addColumn<bool>("sqlServer");
    QTest::newRow("SQLite") << false;
    QTest::newRow("SQL Server") << true;
}

void TstZuverlaessigkeit::stehendeStationFreigeben() {
    QFETCH(bool, sqlServer);
    KoordinationFixture f;
    f.turnier();
    f.teilnehmer(10, 11, 10, 12);
    f.fortfuehrung(KoordinationFixture::identitaetB().installationCode, 13);
    Tdm1 dmA;
    if (sqlServer)
        SqlServerOnSqlite::install(dmA, f.installation.databasePath());
    else
        dmA.openDatabase(QStringLiteral("QSQLITE"), f.installation.databasePath());
    QTemporaryDir dir;
    const QString log = logDatei(dmA, dir);
    Koordination a(dmA, KoordinationFixture::identitaetA());
    a.setStillstandSekunden(1);
    Koordination& b = *f.b.k;
    MessageRecorder messages;
    QVERIFY(a.ClientAnmelden());
    QVERIFY(b.ClientAnmelden());
    QVERIFY(b.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));

    // B alive: refused, no question.
    for (int i = 0; i < 8; ++i) {
        QVERIFY(a.ClientAlive());
        QVERIFY(b.ClientAlive());
        QTest::qWait(200);
    }
    QVERIFY(!a.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QCOMPARE(messages.last().type, int(mtWarning));
    QCOMPARE(a.StillstandSekunden(KoordinationFixture::identitaetB().installationCode), -1);

    // B gone: asked; Cancel keeps everything.
    ticken(a, 1600);
    QVERIFY(a.StillstandSekunden(KoordinationFixture::identitaetB().installationCode) >= 1);
    messages.answerNext(mrCancel);
    QVERIFY(!a.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QCOMPARE(messages.last().type, int(mtConfirmation));
    QVERIFY2(messages.last().text.startsWith(
                 QStringLiteral("Die ausgewählte Aktion ist nicht möglich: gesperrt am "
                                "PC PC-B, der sich seit ")),
             qPrintable(messages.last().text));
    QCOMPARE(f.sperrzeilen(KoordinationFixture::identitaetB().installationCode).size(), 1);

    // OK: B's locks, continuation rows and registration go, and A gets the person.
    messages.answerNext(mrOk);
    QVERIFY(a.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QCOMPARE(f.alleSperrzeilen(), QStringList{QStringLiteral("RLW6-A-0001|PC-A|11|10|12|NULL")});
    QCOMPARE(f.zeilen(QStringLiteral("select Produktcode from Clients")),
             QStringList{QStringLiteral("RLW6-A-0001")});
    QCOMPARE(f.fortfuehrungen(), QStringList{QStringLiteral("RLW6-B-0002|1")});
    const QString protokoll = lesen(log);
    QVERIFY2(
        protokoll.contains(QStringLiteral("PC PC-A (RLW6-A-0001) hat Sperren und Anmeldung des stehenden PCs "
                                          "PC-B (RLW6-B-0002) aufgehoben: AllkategorieTNPK=11 GKTNPK=10 "
                                          "KataTNPK=12 VereinPK=NULL")),
        qPrintable(protokoll));
}

// The holder is a real process, killed with SIGKILL while it holds the lock.
void TstZuverlaessigkeit::getoeteteStationFreigeben() {
    KoordinationFixture f;
    f.turnier();
    f.teilnehmer(10, 11, 10, 12);
    Koordination& a = *f.a.k;
    a.setStillstandSekunden(3);
    MessageRecorder messages;
    QVERIFY(a.ClientAnmelden());

    QProcess station;
    station.setProgram(QCoreApplication::applicationFilePath());
    station.setArguments({QString::fromLatin1(kStationSwitch), f.installation.databasePath(),
                          STATION.installationCode, STATION.computerName});
    station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    station.start();
    QVERIFY(station.waitForStarted());
    station.write("sperren 10 11 12\n");
    QVERIFY(station.waitForReadyRead(60000));
    QCOMPARE(station.readLine().trimmed(), QByteArray("1"));

    // Alive and ticking by itself: refused, never asked, however long A watches.
    ticken(a, 4500);
    QVERIFY(!a.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QCOMPARE(messages.last().type, int(mtWarning));

    station.kill();
    QVERIFY(station.waitForFinished());
    ticken(a, 4500);
    messages.answerNext(mrOk);
    QVERIFY(a.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QCOMPARE(messages.last().type, int(mtConfirmation));
    QVERIFY(messages.last().text.contains(QStringLiteral("gesperrt am PC PC-STATION, der sich seit")));
    QCOMPARE(f.alleSperrzeilen(), QStringList{QStringLiteral("RLW6-A-0001|PC-A|11|10|12|NULL")});
    QCOMPARE(f.zeilen(QStringLiteral("select Produktcode from Clients")),
             QStringList{QStringLiteral("RLW6-A-0001")});
}

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], kStationSwitch) == 0)
        return stationMain(argc, argv);
    QApplication app(argc, argv);
    TstZuverlaessigkeit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zuverlaessigkeit.moc"
