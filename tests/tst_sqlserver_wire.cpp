// The SQL Server path on the wire: Qt's ODBC driver and FreeTDS against a local TDS listener that
// records every request as SQL Server would receive it.
#include "app/AppState.h"
#include "data/DbError.h"
#include "data/Installation.h"
#include "data/Koordination.h"
#include "data/LinkFile.h"
#include "data/SqlDialect.h"
#include "data/Tdm1.h"
#include "support/MessageRecorder.h"
#include "support/TdsListener.h"
#include "support/TestInstallation.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTest>

namespace {
// Far above every deadline involved, far below a hang: the checks end by themselves.
constexpr qint64 kNoHangMs = 30000;
// The deadlines the station promises: the pre-login check of the start, and the time-out of the alive
// tick and the coordination statements (5 s). A loaded machine may add a little, never a multiple.
constexpr qint64 kStartDeadlineMs = 3 * DatabaseLink::kProbeDeadlineMs;
constexpr qint64 kLostServerDeadlineMs = 4 * 5000; // the time-out, then FreeTDS waits as long for the cancel

bool freeTdsAvailable() {
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"));
}
} // namespace

class TestSqlServerWire : public QObject {
    Q_OBJECT

    // A main data module connected through the link file, as the start connects.
    static std::unique_ptr<Tdm1> connect(const TestInstallation& installation, const TdsListener& server,
                                         MessageRecorder& messages) {
        installation.writeLinkFile(
            QStringLiteral("SQLOLEDB.1;User ID=waage;Password=\"ge;heim\";Initial Catalog=andere;"
                           "Data Source=tcp:127.0.0.1,%1")
                .arg(server.port()));
        tInstallation record;
        record.Read();
        auto dm = std::make_unique<Tdm1>();
        if (!dm->ConnectToDatabase(record)) {
            for (const MessageRecord& m : messages.messages())
                qWarning().noquote() << m.text;
            return nullptr;
        }
        return dm;
    }

    static bool hasRpc(const QStringList& requests) {
        for (const QString& request : requests)
            if (request.startsWith(QLatin1String("RPC")))
                return true;
        return false;
    }

private slots:
    void initTestCase() {
        if (!freeTdsAvailable())
            QSKIP("Qt's ODBC driver is not installed");
        qputenv("RLW6_ODBC_DRIVER", "FreeTDS");
    }
    void cleanup() { AppState::setAbortFlag(false); }

    void namesReachTheServerAsUnicode() {
        TdsListener server;
        TestInstallation installation;
        MessageRecorder messages;
        auto dm = connect(installation, server, messages);
        QVERIFY(dm);
        // The link file's catalogue is ignored; XACT_ABORT is on for the session.
        QVERIFY(server.batches().contains("use rlw6"));
        QVERIFY(server.batches().contains("SET XACT_ABORT ON"));
        QVERIFY(server.batches().contains("SET QUOTED_IDENTIFIER ON"));
        // The start's own statements (the upgrade check, the age groups) as plain Unicode batches too.
        // The one server cursor call on the wire is Qt's own "SET QUOTED_IDENTIFIER ON" while the driver
        // opens the connection, before the station's first statement; the station repeats it as a batch.
        const QStringList requests = server.requests();
        QVERIFY2(server.batches().filter("AktAltersgruppe").size() > 0, qPrintable(requests.join('\n')));
        for (const QString& batch : server.batches())
            QVERIFY2(MsSqlDialect::nationalLiterals(batch) == batch, qPrintable(batch));
        const qsizetype first = requests.indexOf("BATCH use rlw6");
        QVERIFY(first > 0);
        QVERIFY2(!hasRpc(requests.mid(first)), qPrintable(requests.join('\n')));
        for (const QString& request : requests.first(first))
            QVERIFY2(!request.startsWith("RPC") || request.contains("SET QUOTED_IDENTIFIER ON"),
                     qPrintable(request));
        server.clear();
        dm->DBExecute("update Teilnehmer set Nachname = " + Tdm1::Quoted("Łukasz Żak-Müller") +
                      " where TeilnehmerPK = 7");
        dm->DBExecute("update Verein set Bezeichnung = :Bezeichnung, Ort = :Ort where VereinPK = 3", true,
                      {{"Bezeichnung", QStringLiteral("JC Köln")}, {"Ort", QStringLiteral("Łódź")}});
        QCOMPARE(
            server.batches(),
            QStringList({"update Teilnehmer set Nachname = N'Łukasz Żak-Müller' where TeilnehmerPK = 7",
                         "update Verein set Bezeichnung = N'JC Köln', Ort = N'Łódź' where VereinPK = 3"}));
        // Plain batches: no server-side cursor, no prepared call.
        QVERIFY(!hasRpc(server.requests()));
        QCOMPARE(messages.count(), 0);
    }

    // The same checks in a process of the plain C locale, where an 8-bit conversion would be ASCII.
    void inTheCLocale_data() {
        QTest::addColumn<QString>("check");
        QTest::newRow("names") << "namesReachTheServerAsUnicode";
        QTest::newRow("coordination") << "aliveTickAndCoordinationArePlainBatches";
    }
    void inTheCLocale() {
        if (qEnvironmentVariableIsSet("RLW6_WIRE_CHILD"))
            QSKIP("runs in the child only once");
        QFETCH(QString, check);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", "C");
        environment.insert("LANG", "C");
        environment.insert("RLW6_WIRE_CHILD", "1");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {check});
        QVERIFY(child.waitForFinished(int(kNoHangMs)));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : TestSqlServerWire::" + check.toLatin1()), output.constData());
    }

    void aliveTickAndCoordinationArePlainBatches() {
        TdsListener server;
        TestInstallation installation;
        MessageRecorder messages;
        auto dm = connect(installation, server, messages);
        QVERIFY(dm);
        server.setAnswerer([](const QString& statement) -> std::optional<TdsListener::Table> {
            if (statement.contains("--BLOCK--"))
                return TdsListener::Table{{"Computername", "Produktcode"}, {}};
            return std::nullopt;
        });
        server.clear();
        Koordination koordination(*dm, {QStringLiteral("CODE-Ż"), QStringLiteral("WAAGE-1")});
        QVERIFY(koordination.ClientAnmelden());
        QVERIFY(koordination.ClientAlive());
        koordination.TeilnehmerFreigeben(4, -1, -1);
        QVERIFY(!koordination.AnmeldungGesperrt());
        koordination.ClientAbmelden();
        const QStringList requests = server.requests();
        QVERIFY2(!hasRpc(requests), qPrintable(requests.join('\n')));
        QVERIFY(server.batches().contains("Begin Transaction;  Update Clients Set Zeit = 0 + 1 where "
                                          "Produktcode = N'CODE-Ż'; Commit Transaction"));
        // The read under a transaction spans two calls: the connection's own transaction, not a lone
        // "Begin Transaction" text.
        for (const QString& batch : server.batches())
            QVERIFY2(!QRegularExpression("^\\s*(begin|commit)\\s+(transaction)?\\s*$",
                                         QRegularExpression::CaseInsensitiveOption)
                          .match(batch)
                          .hasMatch(),
                     qPrintable(batch));
        QCOMPARE(messages.count(), 0);
    }

    void failedBatchLeavesNoTransactionOpen() {
        TdsListener server;
        TestInstallation installation;
        MessageRecorder messages;
        auto dm = connect(installation, server, messages);
        QVERIFY(dm);
        server.failBatchesContaining("Insert into Clients");
        server.clear();
        Koordination koordination(*dm, {QStringLiteral("CODE"), QStringLiteral("WAAGE-1")});
        QVERIFY_THROWS_EXCEPTION(DbError, koordination.ClientAnmelden());
        const QStringList batches = server.batches();
        QVERIFY(batches.size() >= 2);
        QVERIFY(batches.at(batches.size() - 2).contains("Insert into Clients"));
        QCOMPARE(batches.last(), QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
    }

    void silentServerGives9997WithinTheDeadline() {
        TdsListener server(TdsListener::Behaviour::Silent);
        TestInstallation installation;
        MessageRecorder messages;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!connect(installation, server, messages));
        QVERIFY2(clock.elapsed() < kStartDeadlineMs, qPrintable(QString::number(clock.elapsed()) + " ms"));
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith("Fehler 9997: "));
        QVERIFY2(messages.last().text.contains("antwortet aber nicht"), qPrintable(messages.last().text));
    }

    void lostServerGives9600_data() {
        QTest::addColumn<bool>("dropped"); // false: the server stays connected and stops answering
        QTest::newRow("connection dropped") << true;
        QTest::newRow("server stops answering") << false;
    }
    void lostServerGives9600() {
        QFETCH(bool, dropped);
        TdsListener server;
        TestInstallation installation;
        MessageRecorder messages;
        auto dm = connect(installation, server, messages);
        QVERIFY(dm);
        Koordination koordination(*dm, {QStringLiteral("CODE"), QStringLiteral("WAAGE-1")});
        QVERIFY(koordination.ClientAnmelden());
        dm->setAliveUpdate([&koordination] { return koordination.ClientAlive(); });
        if (dropped)
            server.dropConnections();
        else
            server.stopAnswering();
        QElapsedTimer clock;
        clock.start();
        dm->tmrAliveTimer();
        QVERIFY2(clock.elapsed() < kLostServerDeadlineMs,
                 qPrintable(QString::number(clock.elapsed()) + " ms"));
        QVERIFY(AppState::abortFlag());
        QVERIFY(!dm->tmrAlive().isActive());
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith("Fehler 9600: "));
    }
};

QTEST_MAIN(TestSqlServerWire)
#include "tst_sqlserver_wire.moc"
