/*
 * Fills a tGewichtsklasse from an AktGewichtsklasse row and derives its sort key and pool status
 * from its bounds. Bounds are held in grams, combining the kilogram and gram columns, with -1 for
 * a missing bound. Sortvalue and IstPoolklasse both rely on that convention.
 */
#include "model/Gewichtsklasse.h"

#include "data/ResultSet.h"
#include "data/Tdm1.h"

namespace {
// The sort key shared by every class with a lower bound. It exceeds any upper bound below 999999
// g, so those classes sort after the others.
constexpr int kMitUntergrenzeSortvalue = 999999;
// The pool class has an upper bound of at least 999000 g and a lower bound of exactly 0; a missing
// lower bound (-1) does not qualify.
constexpr int kPoolklasseAbGramm = 999000;
} // namespace

bool tGewichtsklasse::GetFromDB(Tdm1& dm, int piPK, int piAltergsgruppePK) {
    // The age group is part of the filter, so a key from another group finds nothing, returns
    // false and leaves the object unchanged.
    const ResultSet r = dm.DBSelect(
        QStringLiteral("Select * from AktGewichtsklasse where GewichtsklassePK =") + QString::number(piPK) +
        QStringLiteral(" and AltersgruppePK = ") + QString::number(piAltergsgruppePK));
    if (r.isEmpty())
        return false;
    AssignRecord(r);
    return true;
}

void tGewichtsklasse::AssignRecord(const ResultSet& q) {
    PK = q.asInteger(QStringLiteral("GewichtsklassePK"));
    AltersgruppePK = q.asInteger(QStringLiteral("AltersgruppePK"));
    Bezeichnung = q.asString(QStringLiteral("Bezeichnung"));
    Gewichtkleiner = GrenzeInGramm(q.value(QStringLiteral("GewichtKleiner")),
                                   q.value(QStringLiteral("GewichtKleinerGramm")));
    GewichtGroesser = GrenzeInGramm(q.value(QStringLiteral("GewichtGroesser")),
                                    q.value(QStringLiteral("GewichtGroesserGramm")));
    DBDatum = q.value(QStringLiteral("Datum")).toDateTime();
    DBForReference = q.asBoolean(QStringLiteral("ForReference"));
    DBIdentifikation = q.asString(QStringLiteral("Identifikation"));
    DBKampfumPlatz3 = q.asInteger(QStringLiteral("KampfumPlatz3"));
    DBKampfUmPlatz5 = q.asInteger(QStringLiteral("KampfumPlatz5"));
    DBMaxJGJ = q.asInteger(QStringLiteral("MaxJGJ"));
    Status = q.asInteger(QStringLiteral("Status"));
    WettkampfsystemTypPK = q.asInteger(QStringLiteral("WettkampfsystemTypPK"));
    DBWeitermelden = q.asInteger(QStringLiteral("Weitermelden"));
    // For these two, -1 is passed as the fallback, the same "none" value the bounds use.
    WettkampfsystemPK = q.asIntegerOr(QStringLiteral("WettkampfsystemPK"), -1);
    DBMaxVorgepoolt = q.asIntegerOr(QStringLiteral("MaxVorgepoolt"), -1);
}

int tGewichtsklasse::Sortvalue() const {
    // Example: a class with only an upper bound of 66 kg gives 66000; a class with a 73 kg lower
    // bound gives 999999.
    return GewichtGroesser <= 0 ? Gewichtkleiner : kMitUntergrenzeSortvalue;
}

bool tGewichtsklasse::IstPoolklasse(int gewichtKleinerGramm, int gewichtGroesserGramm) {
    return gewichtGroesserGramm == 0 && gewichtKleinerGramm >= kPoolklasseAbGramm;
}

int tGewichtsklasse::GrenzeInGramm(const QVariant& kilogramm, const QVariant& gramm) {
    if (kilogramm.isNull())
        return -1;
    // Example: 66 kg and 500 g give 66500. A NULL gram column counts as 0, while a NULL kilogram
    // column makes the whole bound -1.
    return kilogramm.toInt() * 1000 + (gramm.isNull() ? 0 : gramm.toInt());
}
