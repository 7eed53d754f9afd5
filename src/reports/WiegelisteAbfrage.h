#pragma once

#include "data/ResultSet.h"

#include <QString>

class SqlDialect;
class Tdm1;

// The five parameters of the weigh-list query. The defaults select every age group and weight class.
struct WiegelisteParameter {
    int MinAGPK = 0;
    int MaxAGPK = 99999;
    int MinGKPK = 0;
    int MaxGKPK = 99999;
    // 1: every participant (weigh list); 0: only those not weighed yet.
    int Zeigealle = 1;

    static WiegelisteParameter eineAltersgruppe(int altersgruppePK, bool zeigeAlle) {
        return {altersgruppePK, altersgruppePK, 0, 99999, zeigeAlle ? 1 : 0};
    }
    static WiegelisteParameter alleAltersgruppen(bool zeigeAlle) {
        return {0, 99999, 0, 99999, zeigeAlle ? 1 : 0};
    }
};

// The report query in the connection's dialect, with the named parameters :MinAGPK, :MaxAGPK,
// :MinGKPK, :MaxGKPK and :Zeigealle. Sorted by age group (youngest first), weight class and name; one
// group per pair of age group and weight class (GKAGPK).
QString WiegelisteSql(const SqlDialect& dialect);

// Runs the query. Throws DbError.
ResultSet WiegelisteLesen(Tdm1& dm, const WiegelisteParameter& parameter);
