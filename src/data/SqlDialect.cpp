#include "data/SqlDialect.h"

#include "data/DbError.h"
#include "data/DeutscheSortierung.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString errorText(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    if (!error.driverText().isEmpty() && !text.contains(error.driverText()))
        text += QStringLiteral(" (") + error.driverText() + QLatin1Char(')');
    return text.trimmed();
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

void SqlDialect::run(QSqlDatabase& db, const QString& sql, const QVariantMap& params) {
    QSqlQuery query(db);
    bool ok = false;
    if (params.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                query.bindValue(QLatin1Char(':') + it.key(), it.value());
            ok = query.exec();
        }
    }
    if (!ok)
        throw DbError(errorText(query.lastError()), sql);
    query.finish();
}

void SqlDialect::execute(QSqlDatabase& db, const QString& sql, const QVariantMap& params, bool) const {
    run(db, sql, params);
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

QString MsSqlDialect::textColumnType(int length) const {
    return length > 0 ? QStringLiteral("nvarchar(%1)").arg(length) : QStringLiteral("nvarchar(255)");
}

void MsSqlDialect::prepareConnection(QSqlDatabase& db) const {
    // Whatever the link file names as catalogue, the station works on the tournament database.
    QSqlQuery query(db);
    query.exec(QStringLiteral("use rlw6"));
}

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
                            bool insideTransaction) const {
    QString statement;
    if (!unwrapTransaction(sql, &statement)) {
        run(db, sql, params);
        return;
    }
    // The engine takes one statement per call, so the batch becomes a transaction around the statement
    // (or just the statement when the caller already holds a transaction).
    if (insideTransaction) {
        run(db, statement, params);
        return;
    }
    beginTransaction(db);
    try {
        run(db, statement, params);
    } catch (...) {
        rollback(db);
        throw;
    }
    commit(db);
}

void SqliteDialect::beginTransaction(QSqlDatabase& db) const {
    // Take the write lock at once: a deferred transaction that reads first and writes later fails
    // instead of waiting when another workstation writes meanwhile.
    run(db, QStringLiteral("BEGIN IMMEDIATE"), {});
}

void SqliteDialect::commit(QSqlDatabase& db) const {
    run(db, QStringLiteral("COMMIT"), {});
}

void SqliteDialect::rollback(QSqlDatabase& db) const {
    QSqlQuery query(db);
    query.exec(QStringLiteral("ROLLBACK"));
}
