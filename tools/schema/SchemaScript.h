#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace schema {

// The statements of the embedded SQLite schema, in file order, without comment lines and
// without the closing semicolons.
QStringList sqliteStatements();

// Creates every table of the tournament database on an open SQLite connection. Throws
// std::runtime_error naming the failing statement and the driver's text.
void applySqlite(QSqlDatabase& db);

// Turns a freshly built database back into one that an older program version left: "6.0.0.0" lacks the
// columns and the competition systems later versions add, "6.0.17.0" lacks what came after it. It holds
// a few definition rows of systems 31 and 33 in their old state. Throws std::runtime_error for any other
// version or a failing statement.
void alsAlteVersion(QSqlDatabase& db, const QString& version);

} // namespace schema
