#include "data/LinkFile.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace {
// "key=value;key=value" with the provider name as the first, key-less part.
QMap<QString, QString> parseProperties(const QString& provider, QString* providerName) {
    QMap<QString, QString> properties;
    const QStringList parts = provider.split(QLatin1Char(';'));
    *providerName = parts.value(0).trimmed();
    for (int i = 1; i < parts.size(); ++i) {
        const qsizetype eq = parts.at(i).indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        QString value = parts.at(i).mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        properties.insert(parts.at(i).left(eq).trimmed().toLower(), value);
    }
    return properties;
}

// An ODBC attribute value in braces, so that ";" or "}" in a password cannot end it early.
QString braced(const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString odbcDriverName() {
    const QString fromEnvironment = qEnvironmentVariable("RLW6_ODBC_DRIVER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef Q_OS_WIN
    return QStringLiteral("SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}
} // namespace

QString DatabaseLink::readProvider(const QString& linkFilePath) {
    const IniFile file(linkFilePath);
    return file.readString(QStringLiteral("oledb"), QStringLiteral("Provider"), QStringLiteral("Fehler"));
}

DatabaseLink DatabaseLink::fromProvider(const QString& provider, const QString& linkFolder) {
    DatabaseLink link;
    QString providerName;
    const QMap<QString, QString> properties = parseProperties(provider, &providerName);
    const QString source = properties.value(QStringLiteral("data source"));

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
    if (lower.startsWith(QLatin1String("sqloledb")) || lower.startsWith(QLatin1String("sqlncli")) ||
        lower.startsWith(QLatin1String("msoledbsql"))) {
        const QString driver = odbcDriverName();
        QString connection = QStringLiteral("DRIVER=") + braced(driver) + QStringLiteral(";");
        // "host,port" is how SQL Server clients name a port; FreeTDS takes the port as its own attribute.
        const qsizetype comma = source.lastIndexOf(QLatin1Char(','));
        if (driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive) && comma > 0)
            connection += QStringLiteral("SERVER=") + braced(source.left(comma)) + QStringLiteral(";PORT=") +
                          source.mid(comma + 1).trimmed() + QLatin1Char(';');
        else
            connection += QStringLiteral("SERVER=") + braced(source) + QLatin1Char(';');
        connection += QStringLiteral("DATABASE=rlw6;");
        const QString security = properties.value(QStringLiteral("integrated security"));
        if (!security.isEmpty())
            connection += QStringLiteral("Trusted_Connection=yes;");
        else
            connection += QStringLiteral("UID=") + braced(properties.value(QStringLiteral("user id"))) +
                          QStringLiteral(";PWD=") + braced(properties.value(QStringLiteral("password"))) +
                          QLatin1Char(';');
        link.driver = QStringLiteral("QODBC");
        link.serverToProbe = source;
        link.databaseName = connection;
        link.connectOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kLoginTimeoutSeconds);
        return link;
    }
    link.error = QStringLiteral("Unbekannter Provider: ") + providerName;
    return link;
}
