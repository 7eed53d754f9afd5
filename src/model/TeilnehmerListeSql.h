#pragma once

#include "model/AnzeigeOptionen.h"

#include <QString>
#include <QStringList>

class SqlDialect;

// The text of the participant list query: the base query (concatenations in the dialect of the
// connection), the filters of the display options and the order.
QString TeilnehmerListeBasis(const SqlDialect& dialect);
// The condition that hides weighed participants (a NULL mark counts as not weighed), else empty.
QString GewogenFilter(const TAnzeigeOptionen& optionen);
// " and AG.AltersgruppePK in (...)" for a valid key list, else a single blank.
QString AltersgruppenFilter(const TAnzeigeOptionen& optionen);
// The expression after " order by "; descending puts " desc" after every comma-separated expression, a
// collation (the dialect's sortierung) goes after each bracketed expression.
QString SortierFolge(const QString& sortierAusdruck, bool absteigend, const QString& sortierung = QString());
// The comma-separated expressions of an order (commas inside quotes or brackets do not separate).
QStringList AusdrueckeTeilen(const QString& ausdruck);
QString TeilnehmerListeSql(const SqlDialect& dialect, const TAnzeigeOptionen& optionen,
                           const QString& sortierAusdruck, bool absteigend);
// The same list limited to one entry: its row as the list would show it now, none when the entry no
// longer passes the list's filters.
QString TeilnehmerListeZeileSql(const SqlDialect& dialect, const TAnzeigeOptionen& optionen,
                                int teilnehmerPK);
