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

} // namespace schema
