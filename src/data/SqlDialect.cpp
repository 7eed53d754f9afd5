#include "data/SqlDialect.h"

#include "data/DbError.h"
#include "data/DeutscheSortierung.h"

#include <QDate>
#include <QDateTime>
#include <QLibrary>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

namespace {
QString errorText(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    if (!error.driverText().isEmpty() && !text.contains(error.driverText()))
        text += QStringLiteral(" (") + error.driverText() + QLatin1Char(')');
    return text.trimmed();
}

QString quotedName(const QString& name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
}

// Walks a statement text, copying comments, quoted names and literals as they are, and hands each text
// literal and each ":name" parameter to the callbacks, which write what stands in their place.
template <typename OnLiteral, typename OnParameter>
QString rewrite(const QString& sql, OnLiteral onLiteral, OnParameter onParameter) {
    QString out;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        out += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(end < 0 ? n : end);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype end = i + 1;
            while (end < n) {
                if (sql.at(end) == close) {
                    if (end + 1 < n && sql.at(end + 1) == close) {
                        end += 2; // doubled closing character stands for itself
                        continue;
                    }
                    break;
                }
                ++end;
            }
            end = end < n ? end + 1 : n;
            if (c == QLatin1Char('\''))
                onLiteral(out, sql, i);
            copyUntil(end);
        } else if (c == QLatin1Char(':') && (next.isLetter() || next == QLatin1Char('_')) &&
                   (i == 0 || !isNameChar(sql.at(i - 1))) && (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            qsizetype end = i + 1;
            while (end < n && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!onParameter(out, name))
                out += QStringView(sql).mid(i, end - i);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The few calls of the ODBC driver manager that Qt's driver does not offer: a statement with a query
// time-out, sent as a plain batch. Resolved from the driver manager the Qt driver already loaded.
class OdbcCalls {
public:
    static const OdbcCalls& get() {
        static const OdbcCalls calls;
        return calls;
    }
    bool usable() const {
        return allocHandle && freeHandle && setStmtAttr && execDirectW && moreResults && diagRecW;
    }

    // Runs a text without rows on the connection handle within the time-out; an empty text on
    // success, otherwise the driver's message.
    QString execute(void* connection, const QString& text, int timeoutSeconds) const {
        constexpr short kStatement = 3;  // SQL_HANDLE_STMT
        constexpr int kQueryTimeout = 0; // SQL_ATTR_QUERY_TIMEOUT
        constexpr short kNoData = 100;   // SQL_NO_DATA
        void* statement = nullptr;
        if (!succeeded(allocHandle(kStatement, connection, &statement)))
            return QStringLiteral("ODBC statement handle not available");
        setStmtAttr(statement, kQueryTimeout, reinterpret_cast<void*>(qintptr(timeoutSeconds)), 0);
        QString error;
        short rc = execDirectW(statement, reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()));
        // Each statement of a batch has a result of its own; an error in a later one (the statement
        // between Begin Transaction and Commit) only shows while the results are walked through.
        for (;;) {
            if (rc != kNoData && !succeeded(rc)) {
                error = diagnostics(statement);
                break;
            }
            rc = moreResults(statement);
            if (rc == kNoData)
                break;
        }
        freeHandle(kStatement, statement);
        return error;
    }

private:
    OdbcCalls() {
#ifdef Q_OS_WIN
        QLibrary library(QStringLiteral("odbc32"));
#else
        QLibrary library(QStringLiteral("odbc"), 2);
#endif
        allocHandle = reinterpret_cast<AllocHandle>(library.resolve("SQLAllocHandle"));
        freeHandle = reinterpret_cast<FreeHandle>(library.resolve("SQLFreeHandle"));
        setStmtAttr = reinterpret_cast<SetStmtAttr>(library.resolve("SQLSetStmtAttr"));
        execDirectW = reinterpret_cast<ExecDirectW>(library.resolve("SQLExecDirectW"));
        numResultCols = reinterpret_cast<NumResultCols>(library.resolve("SQLNumResultCols"));
        describeColW = reinterpret_cast<DescribeColW>(library.resolve("SQLDescribeColW"));
        fetch = reinterpret_cast<Fetch>(library.resolve("SQLFetch"));
        getData = reinterpret_cast<GetData>(library.resolve("SQLGetData"));
        moreResults = reinterpret_cast<MoreResults>(library.resolve("SQLMoreResults"));
        diagRecW = reinterpret_cast<DiagRecW>(library.resolve("SQLGetDiagRecW"));
    }
    static bool succeeded(short rc) {
        return rc == 0 || rc == 1;
    }
    QString diagnostics(void* statement) const {
        QStringList messages;
        for (short record = 1; record <= 5; ++record) {
            char16_t state[6] = {};
            char16_t message[1024] = {};
            int native = 0;
            short length = 0;
            if (!succeeded(diagRecW(3, statement, record, state, &native, message, 1023, &length)))
                break;
            messages.append(QString::fromUtf16(message).trimmed() + QStringLiteral(" [") +
                            QString::fromUtf16(state) + QLatin1Char(']'));
        }
        return messages.isEmpty() ? QStringLiteral("ODBC error") : messages.join(QLatin1Char(' '));
    }

    using AllocHandle = short (*)(short, void*, void**);
    using FreeHandle = short (*)(short, void*);
    using SetStmtAttr = short (*)(void*, int, void*, int);
    using ExecDirectW = short (*)(void*, const char16_t*, int);
    using MoreResults = short (*)(void*);
    using DiagRecW = short (*)(short, void*, short, char16_t*, int*, char16_t*, short, short*);
    AllocHandle allocHandle = nullptr;
    FreeHandle freeHandle = nullptr;
    SetStmtAttr setStmtAttr = nullptr;
    ExecDirectW execDirectW = nullptr;
    MoreResults moreResults = nullptr;
    DiagRecW diagRecW = nullptr;
    using NumResultCols = short (*)(void*, short*);
    using DescribeColW = short (*)(void*, unsigned short, char16_t*, short, short*, short*, quintptr*, short*,
                                   short*);
    using Fetch = short (*)(void*);
    using GetData = short (*)(void*, unsigned short, short, void*, qintptr, qintptr*);
    NumResultCols numResultCols = nullptr;
    DescribeColW describeColW = nullptr;
    Fetch fetch = nullptr;
    GetData getData = nullptr;

    static bool isIntegerType(short type) {
        // SQL_INTEGER, SQL_SMALLINT, SQL_TINYINT, SQL_BIGINT, SQL_BIT
        return type == 4 || type == 5 || type == -6 || type == -5 || type == -7;
    }

public:
    // Runs a query within the time-out and reads all its rows: integer columns as numbers, the others
    // as text. An empty text on success, otherwise the driver's message.
    QString select(void* connection, const QString& text, int timeoutSeconds, QStringList* columns,
                   QVector<QVector<QVariant>>* rows) const {
        if (!numResultCols || !describeColW || !fetch || !getData)
            return QStringLiteral("ODBC calls not available");
        void* statement = nullptr;
        if (!succeeded(allocHandle(3, connection, &statement)))
            return QStringLiteral("ODBC statement handle not available");
        setStmtAttr(statement, 0, reinterpret_cast<void*>(qintptr(timeoutSeconds)), 0);
        QString error;
        QList<bool> integer;
        short rc = execDirectW(statement, reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()));
        short count = 0;
        if (!succeeded(rc) || !succeeded(numResultCols(statement, &count)))
            error = diagnostics(statement);
        for (unsigned short c = 1; error.isEmpty() && c <= count; ++c) {
            char16_t name[256] = {};
            short nameLength = 0, type = 0, digits = 0, nullable = 0;
            quintptr size = 0;
            describeColW(statement, c, name, 255, &nameLength, &type, &size, &digits, &nullable);
            columns->append(QString::fromUtf16(name, nameLength));
            integer.append(isIntegerType(type));
        }
        while (error.isEmpty()) {
            rc = fetch(statement);
            if (rc == 100)
                break;
            if (!succeeded(rc)) {
                error = diagnostics(statement);
                break;
            }
            QVector<QVariant> row(count);
            for (unsigned short c = 1; c <= count; ++c) {
                QString value;
                bool isNull = false;
                for (;;) {
                    char16_t buffer[1024];
                    qintptr indicator = 0;
                    const short part =
                        getData(statement, c, -8 /* SQL_C_WCHAR */, buffer, sizeof buffer, &indicator);
                    if (part == 100)
                        break;
                    if (!succeeded(part)) {
                        error = diagnostics(statement);
                        break;
                    }
                    if (indicator == -1) { // SQL_NULL_DATA
                        isNull = true;
                        break;
                    }
                    const qsizetype available = indicator < 0 || indicator >= qintptr(sizeof buffer)
                                                    ? qsizetype(sizeof buffer / sizeof(char16_t)) - 1
                                                    : qsizetype(indicator / qintptr(sizeof(char16_t)));
                    value += QString::fromUtf16(buffer, available);
                    if (part == 0)
                        break;
                }
                if (!isNull)
                    row[c - 1] = integer.at(c - 1) ? QVariant(value.toLongLong()) : QVariant(value);
                else
                    row[c - 1] = integer.at(c - 1) ? QVariant(QMetaType(QMetaType::LongLong))
                                                   : QVariant(QMetaType(QMetaType::QString));
            }
            rows->append(row);
        }
        freeHandle(3, statement);
        return error;
    }

    void setQueryTimeout(void* statement, int seconds) const {
        if (setStmtAttr != nullptr)
            setStmtAttr(statement, 0, reinterpret_cast<void*>(qintptr(seconds)), 0);
    }
};

void* odbcHandle(const QVariant& handle) {
    // Qt's ODBC driver hands out its handles as void* (older versions named the type SQLHANDLE).
    if (!handle.isValid() ||
        (handle.metaType() != QMetaType::fromType<void*>() && qstrcmp(handle.typeName(), "SQLHANDLE") != 0))
        return nullptr;
    return *static_cast<void* const*>(handle.constData());
}

// The ODBC connection handle under a Qt connection; null for every other driver.
void* odbcConnection(const QSqlDatabase& db) {
    if (db.driverName() != QLatin1String("QODBC") || db.driver() == nullptr)
        return nullptr;
    return odbcHandle(db.driver()->handle());
}
} // namespace

bool SqlDialect::unwrapTransaction(const QString& sql, QString* statement) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*begin\s+transaction\s*;(.*);\s*commit\s+transaction\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(sql);
    if (!match.hasMatch())
        return false;
    if (statement != nullptr)
        *statement = match.captured(1);
    return true;
}

std::unique_ptr<SqlDialect> SqlDialect::forDriver(const QString& driverName) {
    if (driverName == QLatin1String("QSQLITE"))
        return std::make_unique<SqliteDialect>();
    return std::make_unique<MsSqlDialect>();
}

QString SqlDialect::forEngine(const QString& sql, QVariantMap*) const {
    return sql;
}

QSqlQuery SqlDialect::run(QSqlDatabase& db, const QString& sql, const QVariantMap& params, int timeoutSeconds,
                          bool returnsRows) const {
    QVariantMap bound = params;
    const QString text = onTheWire(forEngine(sql, &bound));
    if (timeoutSeconds > 0 && bound.isEmpty() && !returnsRows) {
        void* connection = odbcConnection(db);
        if (connection != nullptr && OdbcCalls::get().usable()) {
            const QString error = OdbcCalls::get().execute(connection, text, timeoutSeconds);
            if (!error.isEmpty())
                throw DbError(error, sql);
            return QSqlQuery(db);
        }
    }
    QSqlQuery query(db);
    // Forward only: a scrollable query makes ODBC drivers open a server-side cursor for every text,
    // including statements that return no rows and the ones that begin a transaction.
    query.setForwardOnly(true);
    bool ok = false;
    if (bound.isEmpty() && timeoutSeconds <= 0) {
        ok = query.exec(text);
    } else {
        ok = query.prepare(text);
        if (ok && timeoutSeconds > 0 && odbcConnection(db) != nullptr) {
            if (void* statement = odbcHandle(query.result()->handle()))
                OdbcCalls::get().setQueryTimeout(statement, timeoutSeconds);
        }
        for (auto it = bound.cbegin(); ok && it != bound.cend(); ++it)
            query.bindValue(QLatin1Char(':') + it.key(), it.value());
        ok = ok && query.exec();
    }
    if (!ok)
        throw DbError(errorText(query.lastError()), sql);
    return query;
}

ResultSet SqlDialect::select(QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                             int timeoutSeconds) const {
    if (timeoutSeconds > 0 && params.isEmpty()) {
        void* connection = odbcConnection(db);
        if (connection != nullptr && OdbcCalls::get().usable()) {
            QVariantMap none;
            const QString text = onTheWire(forEngine(sql, &none));
            QStringList columns;
            QVector<QVector<QVariant>> rows;
            const QString error = OdbcCalls::get().select(connection, text, timeoutSeconds, &columns, &rows);
            if (!error.isEmpty())
                throw DbError(error, sql);
            return ResultSet::fromRows(columns, rows);
        }
    }
    QSqlQuery query = run(db, sql, params, timeoutSeconds, true);
    return ResultSet::fromQuery(query);
}

void SqlDialect::execute(QSqlDatabase& db, const QString& sql, const QVariantMap& params, bool,
                         int timeoutSeconds) const {
    run(db, sql, params, timeoutSeconds).finish();
}

void SqlDialect::beginTransaction(QSqlDatabase& db) const {
    if (!db.transaction())
        throw DbError(errorText(db.lastError()), QStringLiteral("begin transaction"));
}

void SqlDialect::commit(QSqlDatabase& db) const {
    if (!db.commit())
        throw DbError(errorText(db.lastError()), QStringLiteral("commit"));
}

void SqlDialect::rollback(QSqlDatabase& db) const {
    db.rollback();
}

QString SqlDialect::addColumn(const QString&, const QString& table, const QString& column, int textLength,
                              const QString& defaultValue) const {
    QString sql = QStringLiteral("alter table %1 add %2 %3")
                      .arg(table, column, textLength > 0 ? textColumnType(textLength) : integerColumnType());
    if (!defaultValue.isEmpty())
        sql += QStringLiteral(" default ") + defaultValue;
    return sql;
}

QString MsSqlDialect::columnExistsQuery(const QString& table, const QString& column) const {
    return QStringLiteral("select case when COL_LENGTH(%1, %2) is null then 0 else 1 end as Vorhanden")
        .arg(quotedName(table), quotedName(column));
}

QString SqliteDialect::columnExistsQuery(const QString& table, const QString& column) const {
    return QStringLiteral(
               "select count(*) as Vorhanden from pragma_table_info(%1) where name = %2 collate nocase")
        .arg(quotedName(table), quotedName(column));
}
// SQL Server ----------------------------------------------------------------------------------------------

QString MsSqlDialect::textColumnType(int length) const {
    return length > 0 ? QStringLiteral("nvarchar(%1)").arg(length) : QStringLiteral("nvarchar(255)");
}

void MsSqlDialect::prepareConnection(QSqlDatabase& db) const {
    // Whatever the link file names as catalogue, the station works on the tournament database.
    // XACT_ABORT: a run-time error inside a transaction rolls the whole transaction back, so a failed
    // coordination batch never leaves locks on Clients or Locking behind for the other workstations.
    // QUOTED_IDENTIFIER: the texts read "…" as a name, never as a text. Qt's driver sets it when it opens
    // the connection, but through a scrollable query, which FreeTDS sends as a server cursor call, and a
    // SET inside that call ends with it; so the session gets it here as a plain batch.
    for (const QString& statement : {QStringLiteral("use rlw6"), QStringLiteral("SET XACT_ABORT ON"),
                                     QStringLiteral("SET QUOTED_IDENTIFIER ON")}) {
        try {
            run(db, statement, {}).finish();
        } catch (const DbError&) {
            // A missing rlw6 shows at the first read with the engine's own words.
        }
    }
}

QString MsSqlDialect::nationalLiterals(const QString& sql) {
    return rewrite(
        sql,
        [](QString& out, const QString& text, qsizetype at) {
            const bool prefixed =
                at > 0 && (text.at(at - 1) == QLatin1Char('N') || text.at(at - 1) == QLatin1Char('n')) &&
                (at < 2 || !isNameChar(text.at(at - 2)));
            if (!prefixed)
                out += QLatin1Char('N');
        },
        [](QString&, const QString&) { return false; });
}

QString MsSqlDialect::literal(const QVariant& value) {
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return QStringLiteral("N'") + value.toDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        return QStringLiteral("N'") + value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
               QLatin1Char('\'');
    case QMetaType::QByteArray:
        return QStringLiteral("0x") + QString::fromLatin1(value.toByteArray().toHex());
    default: {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QStringLiteral("N'") + text + QLatin1Char('\'');
    }
    }
}

QString MsSqlDialect::inlineParameters(const QString& sql, const QVariantMap& params) {
    return rewrite(
        sql, [](QString&, const QString&, qsizetype) {},
        [&params](QString& out, const QString& name) {
            const auto it = params.constFind(name);
            if (it == params.cend())
                return false;
            out += literal(*it);
            return true;
        });
}

QString MsSqlDialect::forEngine(const QString& sql, QVariantMap* params) const {
    // Qt binds text parameters of drivers it takes for 8-bit ones (FreeTDS among them) as varchar, which
    // the server converts to its code page. The values therefore travel inside the text as Unicode
    // literals, escaped like every other literal.
    QString text = nationalLiterals(sql);
    if (params != nullptr && !params->isEmpty()) {
        text = inlineParameters(text, *params);
        params->clear();
    }
    return text;
}

void MsSqlDialect::execute(QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                           bool insideTransaction, int timeoutSeconds) const {
    try {
        run(db, sql, params, timeoutSeconds).finish();
    } catch (const DbError&) {
        // A batch that began a transaction and failed before its COMMIT (an error the server does not
        // roll back on its own, a time-out) must not leave it open: every later statement of this
        // connection, the alive tick included, would run inside it and keep its locks.
        if (!insideTransaction && unwrapTransaction(sql, nullptr)) {
            try {
                run(db, QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"), {}, timeoutSeconds)
                    .finish();
            } catch (const DbError&) {
            }
        }
        throw;
    }
}

// SQLite --------------------------------------------------------------------------------------------------

QString SqliteDialect::sortierung() const {
    return QStringLiteral(" collate ") + QLatin1String(kDeutscheSortierung);
}

void SqliteDialect::prepareConnection(QSqlDatabase& db) const {
    // NOCASE folds only ASCII letters: names sort with the station's own German collation.
    DeutscheSortierungAnmelden(db);
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
    query.exec(QStringLiteral("PRAGMA case_sensitive_like = OFF"));
}

void SqliteDialect::execute(QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                            bool insideTransaction, int timeoutSeconds) const {
    QString statement;
    if (!unwrapTransaction(sql, &statement)) {
        run(db, sql, params, timeoutSeconds).finish();
        return;
    }
    // The engine takes one statement per call, so the batch becomes a transaction around the statement
    // (or just the statement when the caller already holds a transaction).
    if (insideTransaction) {
        run(db, statement, params, timeoutSeconds).finish();
        return;
    }
    beginTransaction(db);
    try {
        run(db, statement, params, timeoutSeconds).finish();
    } catch (...) {
        rollback(db);
        throw;
    }
    commit(db);
}

void SqliteDialect::beginTransaction(QSqlDatabase& db) const {
    // Take the write lock at once: a deferred transaction that reads first and writes later fails
    // instead of waiting when another workstation writes meanwhile.
    run(db, QStringLiteral("BEGIN IMMEDIATE"), {}).finish();
}

void SqliteDialect::commit(QSqlDatabase& db) const {
    run(db, QStringLiteral("COMMIT"), {}).finish();
}

void SqliteDialect::rollback(QSqlDatabase& db) const {
    QSqlQuery query(db);
    query.exec(QStringLiteral("ROLLBACK"));
}
