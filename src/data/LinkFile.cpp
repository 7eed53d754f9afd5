/*
 * Turns the Provider entry of a link file into a Qt driver name plus either an SQLite file path or
 * an ODBC connection string. fromProvider splits the entry with parseProperties and then picks a
 * branch by provider name. For the SQL Server providers it parses the Data Source with
 * SqlServerAddress::parse and builds the login part with login. The server part then depends on
 * whether the ODBC driver is FreeTDS. Failures are not thrown: they are left as text in the link's
 * error field, which login writes into directly.
 */
#include "data/LinkFile.h"

#include "app/Messages.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace {
// "key=value;key=value" with the provider name as the first, key-less part. A value may be quoted with
// '"' or '\'' (the quote doubled inside), so that a password can hold ';' and '='.
QMap<QString, QString> parseProperties(const QString& provider, QString* providerName) {
    QMap<QString, QString> properties;
    bool first = true;
    qsizetype i = 0;
    const qsizetype n = provider.size();
    // Runs while i <= n, so a part after the last ';' is still read. "SQLite;Data Source=x" gives
    // providerName "SQLite", then i stops at n on "x" and the final ++i ends the loop. A trailing
    // ';' only adds an empty pass that inserts nothing.
    while (i <= n) {
        QString key;
        while (i < n && provider.at(i) != QLatin1Char('=') && provider.at(i) != QLatin1Char(';'))
            key += provider.at(i++);
        QString value;
        bool hasValue = false;
        if (i < n && provider.at(i) == QLatin1Char('=')) {
            hasValue = true;
            ++i;
            // Spaces after '=' are skipped so that a quote after them, as in "Password= 'a;b'", is
            // still seen as the opening quote.
            while (i < n && provider.at(i) == QLatin1Char(' '))
                ++i;
            const QChar quote = i < n ? provider.at(i) : QChar();
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                ++i;
                // A doubled quote adds one quote and goes on: "a;""b" reads as a;"b. Without a
                // closing quote the value runs to the end of the text.
                while (i < n) {
                    if (provider.at(i) == quote) {
                        if (i + 1 < n && provider.at(i + 1) == quote) {
                            value += quote;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    value += provider.at(i++);
                }
                // Whatever follows the closing quote up to the next ';' is dropped, and a quoted
                // value keeps its spaces.
                while (i < n && provider.at(i) != QLatin1Char(';'))
                    ++i;
            } else {
                while (i < n && provider.at(i) != QLatin1Char(';'))
                    value += provider.at(i++);
                value = value.trimmed();
            }
        }
        // Only a key-less first part names the provider. If the first part has a value,
        // providerName is left as the caller passed it, and key-less later parts are dropped.
        if (first && !hasValue)
            *providerName = key.trimmed();
        else if (hasValue)
            properties.insert(key.trimmed().toLower(), value);
        first = false;
        ++i; // the ';'
    }
    return properties;
}

// An ODBC attribute value in braces, so that ";" or "}" in a password cannot end it early.
QString braced(const QString& value) {
    QString escaped = value;
    // Closing braces are doubled inside the braces: a}b becomes {a}}b}.
    escaped.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString odbcDriverName() {
    // A non-empty RLW6_ODBC_DRIVER overrides the platform default.
    const QString fromEnvironment = qEnvironmentVariable("RLW6_ODBC_DRIVER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef Q_OS_WIN
    return QStringLiteral("SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}

bool isFreeTds(const QString& driver) {
    // A case-insensitive substring test, so any driver name or path that contains FreeTDS counts.
    return driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive);
}

// Where FreeTDS is to connect: it knows neither "(local)" nor "tcp:", and takes the port as an
// attribute of its own.
QString freeTdsServer(const SqlServerAddress& address) {
    // Host and instance go into one braced value, and the port goes into an attribute of its own.
    // Host PC, instance SQLEXPRESS and port 1433 give SERVER={PC\SQLEXPRESS};PORT=1433;.
    QString server =
        QStringLiteral("SERVER=") +
        braced(address.instance.isEmpty() ? address.host
                                          : address.host + QLatin1Char('\\') + address.instance) +
        QLatin1Char(';');
    if (address.port != 0)
        server += QStringLiteral("PORT=%1;").arg(address.port);
    return server;
}

// The login part: a SQL Server login from the link file, or the Windows login of the workstation.
// Without Windows, "Integrated Security" needs a Kerberos ticket (configured in [SqlServer] as
// "Anmeldung=Kerberos") or a domain account that FreeTDS signs in with itself.
QString login(const QMap<QString, QString>& properties, const QString& driver, const QString& configPath,
              QString* error) {
    const QString security = properties.value(QStringLiteral("integrated security"));
    // A missing or "false" Integrated Security means a SQL Server login. A missing User ID or
    // Password then becomes an empty {}. Any other value takes the Windows-login path.
    if (security.isEmpty() || security.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("UID=") + braced(properties.value(QStringLiteral("user id"))) +
               QStringLiteral(";PWD=") + braced(properties.value(QStringLiteral("password"))) +
               QLatin1Char(';');
    if (!isFreeTds(driver))
        return QStringLiteral("Trusted_Connection=yes;");
    const IniFile config(configPath);
    const QString section = QStringLiteral("SqlServer");
    // The config keys are read in this order: Anmeldung=Kerberos wins over Benutzer/Kennwort.
    if (config.readString(section, QStringLiteral("Anmeldung"), QString())
            .compare(QLatin1String("Kerberos"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Trusted_Connection=yes;");
    const QString user = config.readString(section, QStringLiteral("Benutzer"), QString());
    if (!user.isEmpty())
        return QStringLiteral("UID=") + braced(user) + QStringLiteral(";PWD=") +
               braced(config.readString(section, QStringLiteral("Kennwort"), QString())) + QLatin1Char(';');
    *error = MsgText(
        9994, QStringLiteral(
                  "Die Windows-Anmeldung (Integrated Security=SSPI) steht auf diesem Rechner nicht "
                  "zur Verfügung. Tragen Sie in db.udl eine SQL-Server-Anmeldung ein (User ID und "
                  "Password) oder in %s im Abschnitt [SqlServer] ein Domänenkonto (Benutzer=DOMÄNE\\Name "
                  "und Kennwort) oder Anmeldung=Kerberos"));
    // Only the configuration file's name, without its folder, replaces %s. The empty return is not
    // the signal: callers test *error.
    error->replace(QStringLiteral("%s"), QFileInfo(configPath).fileName());
    return QString();
}
} // namespace

// Strips an optional "tcp:" first, then takes a port after the last comma, then an instance after
// the first backslash. "tcp:srv,1433" gives host srv and port 1433. A port that is not a number in
// 1..65535 returns an empty address, which valid() rejects.
SqlServerAddress SqlServerAddress::parse(const QString& dataSource) {
    SqlServerAddress address;
    QString rest = dataSource.trimmed();
    if (rest.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        rest = rest.mid(4).trimmed();
    if (const qsizetype comma = rest.lastIndexOf(QLatin1Char(',')); comma >= 0) {
        bool ok = false;
        const uint port = rest.mid(comma + 1).trimmed().toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return {};
        address.port = quint16(port);
        rest = rest.left(comma).trimmed();
    }
    if (const qsizetype slash = rest.indexOf(QLatin1Char('\\')); slash >= 0) {
        address.instance = rest.mid(slash + 1).trimmed();
        rest = rest.left(slash).trimmed();
    }
    // The local forms map to 127.0.0.1. Because an empty rest does too, an empty Data Source also
    // yields a valid address.
    if (rest.isEmpty() || rest == QLatin1String(".") ||
        rest.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0 ||
        rest.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        rest = QStringLiteral("127.0.0.1");
    address.host = rest;
    return address;
}

QString DatabaseLink::readProvider(const QString& linkFilePath) {
    return readProvider(IniFile(linkFilePath));
}

QString DatabaseLink::readProvider(const IniFile& linkFile) {
    // The [oledb] entry is read with "Fehler" as its default.
    return linkFile.readString(QStringLiteral("oledb"), QStringLiteral("Provider"), QStringLiteral("Fehler"));
}

DatabaseLink DatabaseLink::fromProvider(const QString& provider, const QString& linkFolder,
                                        const QString& configPath) {
    DatabaseLink link;
    QString providerName;
    const QMap<QString, QString> properties = parseProperties(provider, &providerName);
    const QString source = properties.value(QStringLiteral("data source"));

    // The provider name is compared case-insensitively. Relative paths are joined to linkFolder,
    // and the busy timeout is 10000 ms.
    if (providerName.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        if (source.isEmpty()) {
            link.error = QStringLiteral("Keine Datenquelle (Data Source) angegeben");
            return link;
        }
        link.driver = QStringLiteral("QSQLITE");
        link.databaseName = QFileInfo(source).isAbsolute() ? source : QDir(linkFolder).filePath(source);
        link.connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
        return link;
    }

    const QString lower = providerName.toLower();
    // Prefixes are tested on the lower-cased name, so "SQLOLEDB.1" and "MSOLEDBSQL19" both match.
    if (lower.startsWith(QLatin1String("sqloledb")) || lower.startsWith(QLatin1String("sqlncli")) ||
        lower.startsWith(QLatin1String("msoledbsql"))) {
        const QString driver = odbcDriverName();
        const SqlServerAddress address = SqlServerAddress::parse(source);
        if (!address.valid()) {
            link.error = QStringLiteral("Ungültige Datenquelle (Data Source): ") + source;
            return link;
        }
        // login reports a failure by filling link.error, which is checked right after.
        const QString credentials = login(properties, driver, configPath, &link.error);
        if (!link.error.isEmpty())
            return link;
        QString connection = QStringLiteral("DRIVER=") + braced(driver) + QLatin1Char(';');
        if (isFreeTds(driver)) {
            // Names and places travel as UTF-16 on the wire; FreeTDS converts them from UTF-8 (what Qt
            // hands it) whatever the locale of the process, and speaks the protocol of SQL Server 2012+.
            connection += freeTdsServer(address) + QStringLiteral("ClientCharset=UTF-8;TDS_Version=7.4;");
        } else {
            // The Windows drivers understand every form SQL Server clients write.
            connection += QStringLiteral("SERVER=") + braced(source) + QLatin1Char(';');
        }
        // The database is always rlw6; an Initial Catalog in the file is parsed but not used.
        connection += QStringLiteral("DATABASE=rlw6;") + credentials;
        link.driver = QStringLiteral("QODBC");
        // The probe gets the Data Source text as written, not the parsed address.
        link.serverToProbe = source;
        link.databaseName = connection;
        return link;
    }
    // Reached for every other name, including an empty one when the first part had a value.
    link.error = QStringLiteral("Unbekannter Provider: ") + providerName;
    return link;
}
