#pragma once

#include "data/SqlDialect.h"

#include <QSet>
#include <QStringList>
#include <memory>

class Tdm1;

// The SQL Server dialect with one addition for tests: every text is recorded exactly as it would go to
// SQL Server, then turned into what the SQLite ODBC driver underneath takes (N'…' becomes '…', the
// session settings and the few forms that only SQL Server knows become their SQLite equivalents). So the
// SQL Server code path runs on a tournament file, and a test can look at every statement it sent.
class SqlServerOnSqlite : public MsSqlDialect {
public:
    // Opens the tournament file through the SQLite ODBC driver with this dialect and prepares the
    // connection as for SQL Server; throws DbError. With a trace file, the ODBC driver manager logs
    // every call there, cursor types included.
    static SqlServerOnSqlite* install(Tdm1& dm, const QString& databasePath, const QString& odbcTrace = {});

    QStringList sent() const { return m_sent; }
    void clear() { m_sent.clear(); }

    // From now on, the first time each batch that opens a transaction is sent, it fails after its
    // statement and before its COMMIT, as a run-time error that the server does not roll back by itself
    // would end it.
    void failInsideTransactions(bool on) {
        m_failInsideTransactions = on;
        m_failed.clear();
    }

    // The statement texts the trace shows executed through a scrollable cursor rather than forward only,
    // and the number of statement texts it shows executed at all.
    static QStringList scrollable(const QString& odbcTrace, int* executed = nullptr);

protected:
    QString onTheWire(const QString& text) const override;

private:
    mutable QStringList m_sent;
    bool m_failInsideTransactions = false;
    mutable QSet<QString> m_failed;
};
