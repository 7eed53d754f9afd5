#include "support/SqlServerOnSqlite.h"

#include "data/Tdm1.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

SqlServerOnSqlite* SqlServerOnSqlite::install(Tdm1& dm, const QString& databasePath,
                                              const QString& odbcTrace) {
    QString options;
    if (!odbcTrace.isEmpty())
        options = QStringLiteral("SQL_ATTR_TRACEFILE=") + odbcTrace +
                  QStringLiteral(";SQL_ATTR_TRACE=SQL_OPT_TRACE_ON");
    dm.openDatabase(QStringLiteral("QODBC"), QStringLiteral("DRIVER={SQLite3};Database=") + databasePath,
                    options);
    auto dialect = std::make_unique<SqlServerOnSqlite>();
    SqlServerOnSqlite* result = dialect.get();
    dm.setDialect(std::move(dialect));
    result->prepareConnection(dm.database());
    return result;
}

QString SqlServerOnSqlite::onTheWire(const QString& text) const {
    m_sent.append(text);
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("SET XACT_ABORT ON"), Qt::CaseInsensitive) == 0 ||
        trimmed.compare(QLatin1String("SET QUOTED_IDENTIFIER ON"), Qt::CaseInsensitive) == 0 ||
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
    // The forms SQLite writes differently: the column check of the upgrade and the lock hint of a read
    // inside a transaction (SQLite's transaction holds the whole file already).
    static const QRegularExpression columnLength(
        QStringLiteral(R"(select case when COL_LENGTH\(('[^']*'), ('[^']*')\) is null then 0 else 1 end)"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(columnLength,
                QStringLiteral(
                    R"(select (select count(*) from pragma_table_info(\1) where name = \2 collate nocase))"));
    out.replace(QStringLiteral(" with (updlock, holdlock)"), QString());
    QString statement;
    if (m_failInsideTransactions && unwrapTransaction(text, &statement) && !m_failed.contains(text)) {
        m_failed.insert(text);
        // The statement runs and holds its changes; the next one fails, so the COMMIT is never reached.
        unwrapTransaction(out, &statement);
        return QStringLiteral("Begin Transaction; %1; insert into KeineSolcheTabelle values (1); "
                              "Commit Transaction")
            .arg(statement);
    }
    return out;
}

QStringList SqlServerOnSqlite::scrollable(const QString& odbcTrace, int* executed) {
    QFile file(odbcTrace);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no ODBC trace in ") + odbcTrace};
    // The driver manager writes one block per call: a header "[ODBC][pid][time][SQLxxx.c][line]", then
    // "Entry:" or "Exit:[...]" and one "Name = value" line per argument.
    const QString trace = QString::fromUtf8(file.readAll());
    static const QRegularExpression header(
        QStringLiteral(R"(^\[ODBC\]\[[^\]]*\]\[[^\]]*\]\[(\w+)\.c\]\[\d+\])"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression statementArg(QStringLiteral(R"(\n\s*Statement = (\S+))"));
    static const QRegularExpression attribute(
        QStringLiteral(R"(\n\s*Attribute = SQL_ATTR_CURSOR_TYPE\s*\n\s*Value = (\S+))"));
    static const QRegularExpression sqlText(QStringLiteral(R"(\n\s*SQL = \[(.*)\]\[length = )"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression outputHandle(QStringLiteral(R"(\n\s*Output Handle = (\S+))"));
    QHash<QString, bool> forwardOnly; // per statement handle; a new handle is forward only
    QStringList result;
    int count = 0;
    QList<QRegularExpressionMatch> blocks;
    for (auto it = header.globalMatch(trace); it.hasNext();)
        blocks << it.next();
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        const qsizetype start = blocks.at(b).capturedEnd();
        const qsizetype end = b + 1 < blocks.size() ? blocks.at(b + 1).capturedStart() : trace.size();
        const QString function = blocks.at(b).captured(1);
        const QString body = trace.mid(start, end - start);
        const bool entry = body.trimmed().startsWith(QLatin1String("Entry:"));
        if (function == QLatin1String("SQLAllocHandle") && !entry) {
            const auto handle = outputHandle.match(body);
            if (handle.hasMatch())
                forwardOnly[handle.captured(1)] = true;
            continue;
        }
        if (!entry)
            continue;
        const QString statement = statementArg.match(body).captured(1);
        if (function == QLatin1String("SQLSetStmtAttr") || function == QLatin1String("SQLSetStmtAttrW")) {
            const auto cursor = attribute.match(body);
            if (cursor.hasMatch()) // SQL_CURSOR_FORWARD_ONLY is 0, printed as a null pointer
                forwardOnly[statement] = cursor.captured(1) == QLatin1String("(nil)") ||
                                         cursor.captured(1) == QLatin1String("0x0");
        } else if (function == QLatin1String("SQLExecDirectW") ||
                   function == QLatin1String("SQLExecDirect") || function == QLatin1String("SQLPrepareW") ||
                   function == QLatin1String("SQLPrepare")) {
            ++count;
            if (!forwardOnly.value(statement, true))
                result << sqlText.match(body).captured(1);
        }
    }
    if (executed != nullptr)
        *executed = count;
    return result;
}
