#include "support/SqlServerOnSqlite.h"

#include "data/Tdm1.h"

#include <QRegularExpression>

SqlServerOnSqlite* SqlServerOnSqlite::install(Tdm1& dm, const QString& databasePath) {
    dm.openDatabase(QStringLiteral("QODBC"), QStringLiteral("DRIVER={SQLite3};Database=") + databasePath);
    auto dialect = std::make_unique<SqlServerOnSqlite>();
    SqlServerOnSqlite* result = dialect.get();
    dm.setDialect(std::move(dialect));
    return result;
}

QString SqlServerOnSqlite::onTheWire(const QString& text) const {
    m_sent.append(text);
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("SET XACT_ABORT ON"), Qt::CaseInsensitive) == 0 ||
        trimmed.compare(QLatin1String("use rlw6"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("select 1");
    if (trimmed.startsWith(QLatin1String("IF @@TRANCOUNT > 0 ROLLBACK"), Qt::CaseInsensitive))
        return QStringLiteral("ROLLBACK");
    // N'…' is SQL Server's Unicode literal; SQLite's literals are Unicode already. The rewrite walks the
    // literals the same way the dialect wrote them, so text inside a literal stays as it is.
    QString out;
    bool inLiteral = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!inLiteral && (c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < text.size() &&
            text.at(i + 1) == QLatin1Char('\'') && (i == 0 || !text.at(i - 1).isLetterOrNumber()))
            continue;
        if (c == QLatin1Char('\''))
            inLiteral = !inLiteral; // a doubled quote toggles twice
        out += c;
    }
    return out;
}
