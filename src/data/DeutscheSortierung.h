#pragma once

#include <QStringView>

class QSqlDatabase;

// Names compare as the shared SQL Server database compares them with its German case-insensitive
// collation: case is ignored, umlauts and accented letters count as their base letter ("Öztürk" among
// the O, "Schäfer" before "Schwarz"), "ß" as "ss"; only where that makes two names equal does the accent
// decide (the plain letter first). The list's order, the search box and the SQLite sort all use it.
int DeutschVergleichen(QStringView a, QStringView b);

// The name of the collation on an SQLite connection. It lives only on the station's own connection and
// is named only in the statements the station issues (ORDER BY), never in the schema: the file stays
// readable, and its indexes valid, for every other SQLite tool.
inline constexpr const char* kDeutscheSortierung = "RLW6_DEUTSCH";

// Registers the collation on an open SQLite connection; false when the connection is not SQLite.
bool DeutscheSortierungAnmelden(QSqlDatabase& db);
