#pragma once

#include "data/ResultSet.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QSqlDatabase;

// What differs between the shared SQL Server database and an embedded SQLite file. Statements are
// written in the SQL Server form; the few places that differ ask the dialect instead of testing the
// engine themselves. Every statement reaches the engine through the dialect, so the engine-specific
// form of literals, parameters and transaction batches is decided in one place.
class SqlDialect {
public:
    // How long a workstation waits for another one's write lock before the statement fails. The
    // workstations' own transactions last milliseconds; a longer hold is a fault, and waiting for it
    // would freeze the window, so a statement fails after a few seconds and the alive supervision
    // decides whether the database is still usable.
    static constexpr int kBusyTimeoutMs = 3000;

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

    // A column addition. The shared database takes the statement as the suite writes it; another engine
    // gets the column in its own types (textLength 0 means an integer column, defaultValue may be empty).
    virtual QString addColumn(const QString& sqlServerStatement, const QString& table, const QString& column,
                              int textLength, const QString& defaultValue) const;
    // A query whose one row holds "Vorhanden" = 1 when the table has the column, else 0.
    virtual QString columnExistsQuery(const QString& table, const QString& column) const = 0;
    // Table hint of a read inside a transaction that must hold the rows against other writers until the
    // commit ("" where the transaction holds the whole database already).
    virtual QString updateLockHint() const { return {}; }

    // Applies engine settings right after the connection opened.
    virtual void prepareConnection(QSqlDatabase& db) const = 0;

    // The statement text and parameters as this engine is given them (text literals, parameters that
    // cannot be bound faithfully). Parameters left in the map are bound by name.
    virtual QString forEngine(const QString& sql, QVariantMap* params) const;

    // Runs a statement that returns rows, forward only, and reads them all. timeoutSeconds 0 waits as
    // long as the statement takes. Throws DbError.
    ResultSet select(QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                     int timeoutSeconds = 0) const;

    // Runs one statement text without rows. A text of the form "Begin Transaction; <statement>; Commit
    // Transaction" runs as one transaction around the statement, also where the engine takes one
    // statement per call, and leaves no transaction open when it fails. Throws DbError.
    virtual void execute(QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                         bool insideTransaction, int timeoutSeconds = 0) const;

    virtual void beginTransaction(QSqlDatabase& db) const;
    virtual void commit(QSqlDatabase& db) const;
    virtual void rollback(QSqlDatabase& db) const;

    // "Begin Transaction; X; Commit Transaction" gives true and X.
    static bool unwrapTransaction(const QString& sql, QString* statement);
    static std::unique_ptr<SqlDialect> forDriver(const QString& driverName);

protected:
    // The last step before the engine: the text exactly as it is sent. Tests that run the SQL Server
    // form against another engine translate here.
    virtual QString onTheWire(const QString& text) const { return text; }
    // Runs a statement forward only (never through a server-side cursor) and returns the open query.
    // With a time-out, an ODBC statement without rows goes to the driver directly as a plain batch,
    // since Qt sets no query time-out.
    QSqlQuery run(QSqlDatabase& db, const QString& sql, const QVariantMap& params, int timeoutSeconds = 0,
                  bool returnsRows = false) const;
};

class MsSqlDialect : public SqlDialect {
public:
    QString name() const override { return QStringLiteral("SQL Server"); }
    QString concat(const QStringList& expressions) const override {
        return expressions.join(QLatin1Char('+'));
    }
    QString textColumnType(int length) const override;
    QString integerColumnType() const override { return QStringLiteral("int"); }
    QString addColumn(const QString& sqlServerStatement, const QString&, const QString&, int,
                      const QString&) const override {
        return sqlServerStatement;
    }
    QString columnExistsQuery(const QString& table, const QString& column) const override;
    QString updateLockHint() const override { return QStringLiteral(" with (updlock, holdlock)"); }
    void prepareConnection(QSqlDatabase& db) const override;
    QString forEngine(const QString& sql, QVariantMap* params) const override;
    void execute(QSqlDatabase& db, const QString& sql, const QVariantMap& params, bool insideTransaction,
                 int timeoutSeconds = 0) const override;

    // Every text literal as a Unicode literal: 'x' becomes N'x'. Comments and quoted names stay as
    // they are; literals that already carry N keep it.
    static QString nationalLiterals(const QString& sql);
    // A value as a T-SQL literal: texts as N'…', numbers as decimal text, NULL, dates in ISO form.
    static QString literal(const QVariant& value);
    // Puts every ":name" parameter of the text in place as a literal.
    static QString inlineParameters(const QString& sql, const QVariantMap& params);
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
    QString columnExistsQuery(const QString& table, const QString& column) const override;
    void prepareConnection(QSqlDatabase& db) const override;
    void execute(QSqlDatabase& db, const QString& sql, const QVariantMap& params, bool insideTransaction,
                 int timeoutSeconds = 0) const override;
    void beginTransaction(QSqlDatabase& db) const override;
    void commit(QSqlDatabase& db) const override;
    void rollback(QSqlDatabase& db) const override;

};
