#pragma once

#include "data/SqlDialect.h"

#include <QStringList>
#include <memory>

class Tdm1;

// The SQL Server dialect with one addition for tests: every text is recorded exactly as it would go to
// SQL Server, then turned into what the SQLite ODBC driver underneath takes (N'…' becomes '…', the
// session settings that only SQL Server knows become no-ops). So the SQL Server code path runs on a
// tournament file, and a test can look at every statement it sent.
class SqlServerOnSqlite : public MsSqlDialect {
public:
    // Opens the tournament file through the SQLite ODBC driver with this dialect; throws DbError.
    static SqlServerOnSqlite* install(Tdm1& dm, const QString& databasePath);

    QStringList sent() const { return m_sent; }
    void clear() { m_sent.clear(); }

protected:
    QString onTheWire(const QString& text) const override;

private:
    mutable QStringList m_sent;
};
