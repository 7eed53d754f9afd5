#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QSqlDatabase;

// What differs between the shared SQL Server database and an embedded SQLite file. Statements are
// written in the SQL Server form; the few places that differ ask the dialect instead of testing the
// engine themselves.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    virtual QString name() const = 0;
    virtual bool isSqlite() const { return false; }

    // String concatenation of SQL expressions ("a+b" on SQL Server, "a||b" on SQLite).
    virtual QString concat(const QStringList& expressions) const = 0;
    // Put after a sort expression so that texts sort as on the shared database (German, without case).
    // Empty where the server's own collation does it.
    virtual QString sortierung() const { return QString(); }
    // Column type of a text column for ALTER TABLE.
    virtual QString textColumnType(int length) const = 0;
    virtual QString integerColumnType() const = 0;

    // Applies engine settings right after the connection opened.
    virtual void prepareConnection(QSqlDatabase& db) const = 0;

    // Runs one statement text. A text of the form "Begin Transaction; <statement>; Commit Transaction"
    // runs as one transaction around the statement, also where the engine takes one statement per call.
    // Throws DbError.
    virtual void execute(QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                         bool insideTransaction) const;

    virtual void beginTransaction(QSqlDatabase& db) const;
    virtual void commit(QSqlDatabase& db) const;
    virtual void rollback(QSqlDatabase& db) const;

    // "Begin Transaction; X; Commit Transaction" gives true and X.
    static bool unwrapTransaction(const QString& sql, QString* statement);
    static std::unique_ptr<SqlDialect> forDriver(const QString& driverName);

protected:
    static void run(QSqlDatabase& db, const QString& sql, const QVariantMap& params);
};

class MsSqlDialect : public SqlDialect {
public:
    QString name() const override { return QStringLiteral("SQL Server"); }
    QString concat(const QStringList& expressions) const override {
        return expressions.join(QLatin1Char('+'));
    }
    QString textColumnType(int length) const override;
    QString integerColumnType() const override { return QStringLiteral("int"); }
    void prepareConnection(QSqlDatabase& db) const override;
};

class SqliteDialect : public SqlDialect {
public:
    QString name() const override { return QStringLiteral("SQLite"); }
    bool isSqlite() const override { return true; }
    QString concat(const QStringList& expressions) const override {
        return expressions.join(QStringLiteral("||"));
    }
    QString sortierung() const override;
    QString textColumnType(int) const override { return QStringLiteral("TEXT COLLATE NOCASE"); }
    QString integerColumnType() const override { return QStringLiteral("INTEGER"); }
    void prepareConnection(QSqlDatabase& db) const override;
    void execute(QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                 bool insideTransaction) const override;
    void beginTransaction(QSqlDatabase& db) const override;
    void commit(QSqlDatabase& db) const override;
    void rollback(QSqlDatabase& db) const override;

    // How long a workstation waits for another one's write on the shared file before failing.
    static constexpr int kBusyTimeoutMs = 10000;
};
