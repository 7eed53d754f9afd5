#pragma once

#include <QSqlDatabase>

class Random;

namespace demo {

struct ReferenceCounts {
    int altersgruppen = 0;
    int gewichtsklassen = 0;
    int vereine = 0;
    int verbaende = 0;
};

// Everything but the participants and the tournament row: reference tables, association tree,
// clubs with their memberships and lots, age groups with weight classes, the settings row.
ReferenceCounts writeReferenceData(QSqlDatabase& db, Random& random);

// The one tournament row; aktTNPK is the highest participant key handed out.
void writeTurnier(QSqlDatabase& db, int aktTNPK);

// "yyyy-MM-dd hh:mm:ss" of a day of the tournament (0 = first day).
QString turnierTag(int tag);

} // namespace demo
