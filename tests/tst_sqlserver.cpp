// The SQL Server path without a driver: the link file's forms, the statement text the dialect sends,
// and the pre-login check against a local TDS listener.
#include "data/LinkFile.h"
#include "data/SqlDialect.h"
#include "data/SqlServerProbe.h"
#include "support/TdsListener.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Generous bound for "the check ends by itself": far above the deadline, far below a hang.
constexpr qint64 kNoHangMs = 20000;
} // namespace

// Checks parsing of the link file's server forms and passwords, the N-prefixing and inlining that
// the dialect applies to statements, and whether the pre-login probe refuses a server, all without
// a database driver.
class TestSqlServer : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot. The expected connection strings in the rows below assume
    // the driver named through this variable.
    void initTestCase() { qputenv("RLW6_ODBC_DRIVER", "FreeTDS"); }

    // Forms: a bare host, "host,port" with spaces trimmed, a "tcp:" prefix, and an instance after
    // a backslash. "(local)" and "." both become 127.0.0.1. Port 0 means none was given, and then
    // no PORT= appears in the string.
    void serverForms_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("odbc"); // what the FreeTDS connection string names
        QTest::newRow("bare host") << "HALLE"
                                   << "HALLE" << 0 << ""
                                   << "SERVER={HALLE};";
        QTest::newRow("host,port") << "10.0.0.5, 1533"
                                   << "10.0.0.5" << 1533 << ""
                                   << "SERVER={10.0.0.5};PORT=1533;";
        QTest::newRow("tcp:host,port") << "tcp:halle.verein.de,1500"
                                       << "halle.verein.de" << 1500 << ""
                                       << "SERVER={halle.verein.de};PORT=1500;";
        QTest::newRow("named instance") << "PC7\\SQLEXPRESS"
                                        << "PC7" << 0 << "SQLEXPRESS"
                                        << "SERVER={PC7\\SQLEXPRESS};";
        QTest::newRow("(local)") << "(local)"
                                 << "127.0.0.1" << 0 << ""
                                 << "SERVER={127.0.0.1};";
        QTest::newRow(".\\instance") << ".\\SQLEXPRESS"
                                     << "127.0.0.1" << 0 << "SQLEXPRESS"
                                     << "SERVER={127.0.0.1\\SQLEXPRESS};";
        QTest::newRow("(local),port") << "(local),1434"
                                      << "127.0.0.1" << 1434 << ""
                                      << "SERVER={127.0.0.1};PORT=1434;";
    }
    void serverForms() {
        QFETCH(QString, source);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, instance);
        QFETCH(QString, odbc);
        // The same source is checked twice: once as a parsed address, and once as part of a full
        // provider string turned into a connection string.
        const SqlServerAddress address = SqlServerAddress::parse(source);
        QCOMPARE(address.host, host);
        QCOMPARE(int(address.port), port);
        QCOMPARE(address.instance, instance);
        const DatabaseLink link =
            DatabaseLink::fromProvider("SQLOLEDB.1;User ID=sa;Password=x;Data Source=" + source, "/x");
        QVERIFY2(link.error.isEmpty(), qPrintable(link.error));
        QVERIFY2(link.databaseName.contains(odbc), qPrintable(link.databaseName));
        // Unicode whatever the locale, and the protocol of current servers.
        QVERIFY(link.databaseName.contains("ClientCharset=UTF-8;"));
        QVERIFY(link.databaseName.contains("TDS_Version=7.4;"));
        QVERIFY(link.databaseName.contains("DATABASE=rlw6;"));
        // The driver keeps its own login time-out; only the probe bounds a silent server.
        QVERIFY(!link.connectOptions.contains("LOGIN_TIMEOUT"));
    }

    // A port that is not a number makes fromProvider return an error.
    void badPortIsRefused() {
        QVERIFY(
            !DatabaseLink::fromProvider("SQLOLEDB.1;User ID=sa;Data Source=HALLE,abc", "/x").error.isEmpty());
    }

    // Double or single quotes let ";" and "=" into a password, and a doubled quote inside stands
    // for one quote. In the output value a "}" is doubled inside the braces, so "a}b" becomes
    // "{a}}b}".
    void passwords_data() {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("uidPwd");
        QTest::newRow("plain") << "SQLOLEDB.1;Password=geheim;User ID=sa;Data Source=H"
                               << "UID={sa};PWD={geheim};";
        QTest::newRow("quoted ;") << "SQLOLEDB.1;Password=\"ge;heim\";User ID=sa;Data Source=H"
                                  << "UID={sa};PWD={ge;heim};";
        QTest::newRow("single-quoted = and ;") << "SQLOLEDB.1;Password='a=b;c';User ID=sa;Data Source=H"
                                               << "UID={sa};PWD={a=b;c};";
        QTest::newRow("doubled quote") << "SQLOLEDB.1;Password=\"x\"\"y;z\";User ID=sa;Data Source=H"
                                       << "UID={sa};PWD={x\"y;z};";
        QTest::newRow("brace") << "SQLOLEDB.1;Password=\"a}b\";User ID=sa;Data Source=H"
                               << "UID={sa};PWD={a}}b};";
    }
    void passwords() {
        QFETCH(QString, provider);
        QFETCH(QString, uidPwd);
        const DatabaseLink link = DatabaseLink::fromProvider(provider, "/x");
        QVERIFY2(link.databaseName.contains(uidPwd), qPrintable(link.databaseName));
        QVERIFY(link.databaseName.contains("SERVER={H};"));
    }

    // With Integrated Security=SSPI the account comes from the config file. Benutzer and Kennwort
    // give UID and PWD, and Anmeldung=Kerberos gives Trusted_Connection=yes. With no file, the
    // connection string is empty and the error names db.udl and wiegemodul.cfg.
    void integratedSecurityWithoutWindows_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("expected"); // part of the connection string; empty: an error
        QTest::newRow("nothing configured") << QByteArray() << QString();
        QTest::newRow("domain account") << QByteArray("[SqlServer]\nBenutzer=VEREIN\\waage\nKennwort=g;h\n")
                                        << "UID={VEREIN\\waage};PWD={g;h};";
        QTest::newRow("kerberos") << QByteArray("[SqlServer]\nAnmeldung=Kerberos\n")
                                  << "Trusted_Connection=yes;";
    }
    void integratedSecurityWithoutWindows() {
        QFETCH(QByteArray, config);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString configPath = dir.filePath("wiegemodul.cfg");
        if (!config.isEmpty()) {
            QFile file(configPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(config);
        }
        const DatabaseLink link = DatabaseLink::fromProvider(
            "SQLNCLI11.1;Integrated Security=SSPI;Initial Catalog=rlw6;Data Source=HALLE", "/x", configPath);
        if (expected.isEmpty()) {
            QVERIFY(link.databaseName.isEmpty());
            QVERIFY(link.error.contains("db.udl"));
            QVERIFY(link.error.contains("wiegemodul.cfg"));
        } else {
            QVERIFY2(link.error.isEmpty(), qPrintable(link.error));
            QVERIFY2(link.databaseName.contains(expected), qPrintable(link.databaseName));
        }
    }

    // Each single-quoted literal gets an N prefix unless it already has one in either case. Quotes
    // inside brackets, inside double-quoted names and inside comments are left alone, and an
    // identifier ending in n does not count as a prefix.
    void nationalLiterals_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("literal") << "where Nachname = 'Żak'"
                                 << "where Nachname = N'Żak'";
        QTest::newRow("doubled quote") << "values ('O''Neill', 'x')"
                                       << "values (N'O''Neill', N'x')";
        QTest::newRow("already N") << "where a = N'x' and b = n'y'"
                                   << "where a = N'x' and b = n'y'";
        QTest::newRow("column ending in n before literal") << "Bezeichnung ='Kata'"
                                                           << "Bezeichnung =N'Kata'";
        QTest::newRow("quoted names and comments")
            << "select [it's], \"o'k\" -- don't\nfrom T /* 'c' */ where x='1'"
            << "select [it's], \"o'k\" -- don't\nfrom T /* 'c' */ where x=N'1'";
        QTest::newRow("concatenation") << "T.Vorname+' '+T.Nachname"
                                       << "T.Vorname+N' '+T.Nachname";
        QTest::newRow("no literal") << "select max(zeit) from Clients"
                                    << "select max(zeit) from Clients";
    }
    void nationalLiterals() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(MsSqlDialect::nationalLiterals(sql), expected);
    }

    // Named parameters become literals: strings as N'...' with quotes doubled, a null variant as
    // NULL, numbers as they are, true as 1, a date and time as ISO text with milliseconds, and
    // bytes as 0x hex. ":x" inside a string value and the literal '10:30' are not taken as
    // parameters. An unknown name stays in the text, and every parameter that was used is removed
    // from the map.
    void parametersInline() {
        const MsSqlDialect dialect;
        QVariantMap params{{"Bemerkung", QStringLiteral("Köln's ':x'")},
                           {"Geburtsjahr", QVariant(QMetaType(QMetaType::Int))},
                           {"GewichtGramm", 81500},
                           {"Meldegeld", 12.5},
                           {"bezahlt", true},
                           {"Datum", QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7, 12))},
                           {"Logo", QByteArray("\x01\xff", 2)}};
        const QString sql = "update T set Bemerkung = :Bemerkung, Geburtsjahr = :Geburtsjahr, "
                            "GewichtGramm=:GewichtGramm, Meldegeld = :Meldegeld, b = :bezahlt, d = :Datum, "
                            "l = :Logo, t = '10:30', u = :unbekannt";
        const QString text = dialect.forEngine(sql, &params);
        QCOMPARE(text,
                 QStringLiteral("update T set Bemerkung = N'Köln''s '':x''', Geburtsjahr = NULL, "
                                "GewichtGramm=81500, Meldegeld = 12.5, b = 1, "
                                "d = N'2026-03-01T09:05:07.012', l = 0x01ff, t = N'10:30', u = :unbekannt"));
        QVERIFY(params.isEmpty());
    }

    // Only a server that accepts the connection and then stays silent is refused. In every other
    // case the probe answers with an empty string and leaves the decision to the driver.
    void probe_data() {
        QTest::addColumn<int>("behaviour"); // -1: nothing listens
        QTest::addColumn<bool>("refused");
        QTest::newRow("answers") << int(TdsListener::Behaviour::Answer) << false;
        QTest::newRow("insists on encryption: the driver decides")
            << int(TdsListener::Behaviour::RequireEncryption) << false;
        QTest::newRow("accepts and never answers") << int(TdsListener::Behaviour::Silent) << true;
        QTest::newRow("nothing listens: the driver decides") << -1 << false;
    }
    void probe() {
        QFETCH(int, behaviour);
        QFETCH(bool, refused);
        // Port 0 asks for a free port. In the branch with no listener, the server goes out of
        // scope at the end of the block, so nothing listens on the port it had.
        quint16 port = 0;
        std::unique_ptr<TdsListener> server;
        if (behaviour >= 0) {
            server = std::make_unique<TdsListener>(TdsListener::Behaviour(behaviour));
            port = server->port();
        } else {
            QTcpServer closed; // a port that was free a moment ago
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            port = closed.serverPort();
        }
        QElapsedTimer clock;
        clock.start();
        // The probe gets a 1500 ms deadline, and the elapsed time must stay under kNoHangMs.
        const QString answer = SqlServerProbe::pruefen(QStringLiteral("tcp:127.0.0.1,%1").arg(port), 1500);
        QVERIFY(clock.elapsed() < kNoHangMs);
        QCOMPARE(!answer.isEmpty(), refused);
        if (refused) {
            QVERIFY2(answer.contains("antwortet aber nicht"), qPrintable(answer));
            // The refusal text must not give a time-out that starts with 0.
            QVERIFY(!answer.contains("Zeitüberschreitung nach 0"));
        }
    }

    void probeLeavesAnUnnamedInstanceToTheDriver() {
        // No browser answers for the instance: the probe cannot tell the port, so the driver decides,
        // and the question to the browser ends within the deadline.
        QElapsedTimer clock;
        clock.start();
        // An instance name with no port and no browser answer gives an empty string, leaving the
        // decision to the driver.
        QCOMPARE(SqlServerProbe::pruefen(QStringLiteral("127.0.0.1\\NIRGENDS"), 1000), QString());
        QVERIFY(clock.elapsed() < kNoHangMs);
    }
};

QTEST_MAIN(TestSqlServer)
#include "tst_sqlserver.moc"
