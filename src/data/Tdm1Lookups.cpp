// The named lookups and small updates of the main data module. Each builds its statement line by line
// as the shared database's other modules do, and reads what it needs from its own result.
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/DbError.h"
#include "data/Tdm1.h"

namespace {
// Decimal text of a key, the way these statements write numbers.
QString n(int value) {
    return QString::number(value);
}

// Reads the column from the result, or returns emptyValue (0 unless given) when there are no rows.
int firstInteger(const ResultSet& r, const QString& column, int emptyValue = 0) {
    return r.isEmpty() ? emptyValue : r.asInteger(column);
}
} // namespace

// With no matching level the name is empty. The stored name is passed to Uebersetze under
// "Standard" as both its second and third argument.
QString Tdm1::EbenenBezeichnung(int level) {
    const ResultSet r = DBSelect(Tdm1::SqlZeilen({QStringLiteral(" Select Bezeichnung from  VerbandEbenePK "),
                                                  QStringLiteral(" where EbenePK  = ") + n(level)}));
    const QString name = r.isEmpty() ? QString() : r.asString(QStringLiteral("Bezeichnung"));
    return Uebersetze(QStringLiteral("Standard"), name, name);
}

// A missing weight class gives 0, the same as a stored status of 0.
int Tdm1::GewichtsklasseStatus(int altersgruppe, int gewichtsklasse) {
    const ResultSet r =
        DBSelect(Tdm1::SqlZeilen({QStringLiteral(" Select Status from AktGewichtsklasse "),
                                  QStringLiteral(" where AltersgruppePK  = ") + n(altersgruppe),
                                  QStringLiteral(" and GewichtsklassePK  = ") + n(gewichtsklasse)}));
    // Reads Status through firstInteger, so the caller gets 0 for a missing class.
    return firstInteger(r, QStringLiteral("Status"));
}

QString Tdm1::DefVerbandBezeichnung(int verband) {
    const ResultSet r = DBSelect(Tdm1::SqlZeilen({QStringLiteral(" Select Bezeichnung from DefVerband"),
                                                  QStringLiteral(" where VerbandPK  = ") + n(verband)}));
    return r.isEmpty() ? QString() : r.asString(QStringLiteral("Bezeichnung"));
}

// The level comes from the tournament's KuerzelEbenePK; if several rows match, the result holds
// the first.
QString Tdm1::VereinVerbandKuerzel(int verein) {
    const ResultSet r = DBSelect(Tdm1::SqlZeilen(
        {QStringLiteral(" select V.Kuerzel from Verband as V, VereinVerband as VV, Turnier as T"),
         QStringLiteral(" where VV.VereinPK  = ") + n(verein),
         QStringLiteral(" and VV.EbenePK  = T.KuerzelEbenePK "),
         QStringLiteral(" and V.VerbandPK = VV.VerbandPK")}));
    return r.isEmpty() ? QString() : r.asString(QStringLiteral("Kuerzel"));
}

// Same join as VereinVerbandKuerzel, but at the tournament's VerbandEbenePK level, returning the
// association's name.
QString Tdm1::VereinVerbandBezeichnung(int verein) {
    const ResultSet r = DBSelect(Tdm1::SqlZeilen(
        {QStringLiteral(" select V.Bezeichnung from Verband as V, VereinVerband as VV, Turnier as T"),
         QStringLiteral(" where VV.VereinPK  = ") + n(verein),
         QStringLiteral(" and VV.EbenePK  = T.VerbandEbenePK "),
         QStringLiteral(" and V.VerbandPK = VV.VerbandPK")}));
    return r.isEmpty() ? QString() : r.asString(QStringLiteral("Bezeichnung"));
}

// With no row it returns false and leaves kleiner and groesser untouched. A NULL limit becomes -1.
bool Tdm1::GewichtsklasseGrenzen(int altersgruppe, int gewichtsklasse, int& kleiner, int& groesser) {
    const ResultSet r = DBSelect(
        Tdm1::SqlZeilen({QStringLiteral(" Select Gewichtkleiner, Gewichtgroesser from AktGewichtsklasse "),
                         QStringLiteral(" where AltersgruppePK  = ") + n(altersgruppe),
                         QStringLiteral(" and GewichtsklassePK  = ") + n(gewichtsklasse)}));
    if (r.isEmpty())
        return false;
    kleiner = r.asIntegerOr(QStringLiteral("Gewichtkleiner"), -1);
    groesser = r.asIntegerOr(QStringLiteral("Gewichtgroesser"), -1);
    return true;
}

bool Tdm1::PlatzBereitsVergeben(int altersgruppe, int platz, int teilnehmer, int verein, int gewichtsklasse,
                                QString& name, QString& verband) {
    // The concatenation comes from the dialect because engines write string concatenation
    // differently.
    const QString nameExpression =
        dialect().concat({QStringLiteral("T.Vorname"), QStringLiteral("' '"), QStringLiteral("T.Nachname")});
    // Looks for another participant (the given TeilnehmerPK is excluded) in the same age group,
    // weight class and place. That participant's club must belong to the same association as the
    // given club at the tournament's draw level (LosEbenePK).
    const ResultSet r = DBSelect(Tdm1::SqlZeilen({
        QStringLiteral("select ") + nameExpression + QStringLiteral(" as Name, VB.Bezeichnung as Verband"),
        QStringLiteral(" from Teilnehmer as T, VereinVerband as VV, Turnier as TU, Verband as VB,"),
        QStringLiteral(" VereinVerband as VVakt"),
        QStringLiteral(" where VB.VerbandPK = VV.VerbandPK and T.VereinPK = VV.VereinPK"),
        QStringLiteral(" and VV.EbenePK  = TU.LosEbenePK and VV.VerbandPK = VVakt.VerbandPK"),
        QStringLiteral(" and T.AltersgruppePK = ") + n(altersgruppe),
        QStringLiteral(" and T.GewichtsklassePK = ") + n(gewichtsklasse),
        QStringLiteral(" and T.TeilnehmerPK <> ") + n(teilnehmer),
        QStringLiteral(" and T.PlatzPK = ") + n(platz),
        QStringLiteral(" and VVakt.VereinPK = ") + n(verein),
        QStringLiteral(" and VVakt.EbenePK  = TU.LosEbenePK"),
    }));
    // Only the result's first match is reported, as its full name and association name.
    if (r.isEmpty())
        return false;
    name = r.asString(QStringLiteral("Name"));
    verband = r.asString(QStringLiteral("Verband"));
    return true;
}

int Tdm1::AnzahlGleicherTeilnehmer(int altersgruppe, int verein, int skip1, int skip2, int skip3,
                                   const QString& vorname, const QString& nachname) {
    // Names are user text and go in through Quoted; keys go in as decimal text.
    QStringList sql{QStringLiteral("select count(TeilnehmerPK) as ANZAHL from Teilnehmer "),
                    QStringLiteral(" where VereinPK =") + n(verein),
                    QStringLiteral(" and Nachname = ") + Quoted(nachname),
                    QStringLiteral(" and Vorname = ") + Quoted(vorname),
                    QStringLiteral(" and AltersgruppePK = ") + n(altersgruppe)};
    // -999 marks an unused skip slot: skips (12, -999, -999) add only "and TeilnehmerPK <> 12".
    for (const int skip : {skip1, skip2, skip3})
        if (skip != -999)
            sql << QStringLiteral(" and TeilnehmerPK <> ") + n(skip);
    const int count = firstInteger(DBSelect(sql.join(QLatin1Char('\n'))), QStringLiteral("anzahl"));
    return count;
}

bool Tdm1::VereinHatVerbandAufEbene(int verein, int level) {
    // Levels above 8 count as present without asking the database.
    if (level > 8)
        return true;
    const ResultSet r = DBSelect(
        Tdm1::SqlZeilen({QStringLiteral("select count(*) as Anzahl from VereinVerband as VV, Turnier as T "),
                         QStringLiteral(" where VV.VereinPK =") + n(verein),
                         QStringLiteral(" and VV.EbenePK = ") + n(level)}));
    // True only for a count of exactly one; 0 or 2 give false.
    return firstInteger(r, QStringLiteral("Anzahl")) == 1;
}

bool Tdm1::VereinImTurnierverband(int verein) {
    const ResultSet r = DBSelect(Tdm1::SqlZeilen(
        {QStringLiteral("select count(*) as Anzahl from VereinVerband as VV, Turnier as T, Verband as V"),
         QStringLiteral(" where VV.VereinPK =") + n(verein), QStringLiteral(" and VV.EbenePK = V.EbenePK"),
         QStringLiteral(" and T.VerbandPK = V.VerbandPK"),
         QStringLiteral(" and VV.VerbandPK = T.VerbandPK")}));
    // The club must be linked to the tournament's own association at that association's level;
    // true only for a count of exactly one.
    return firstInteger(r, QStringLiteral("Anzahl")) == 1;
}

void Tdm1::VereinVerbaendeLoeschen(int verein) {
    // Removes every association link of the club at all levels.
    DBExecute(Tdm1::SqlZeilen(
        {QStringLiteral(" delete from  VereinVerband"), QStringLiteral(" where VereinPK  = ") + n(verein)}));
}

// Finds the class named 'Kata' in the age group; 0 when there is none.
int Tdm1::KataGewichtsklasse(int altersgruppe) {
    const ResultSet r = DBSelect(
        Tdm1::SqlZeilen({QStringLiteral("select GewichtsklassePK "),
                         QStringLiteral(" from AktGewichtsklasse where AltersgruppePK =") + n(altersgruppe),
                         QStringLiteral(" and Bezeichnung ='Kata'")}));
    return firstInteger(r, QStringLiteral("GewichtsklassePK"));
}

// Same lookup for the class named 'Allkategorie'; 0 when missing.
int Tdm1::AllkategorieGewichtsklasse(int altersgruppe) {
    const ResultSet r = DBSelect(
        Tdm1::SqlZeilen({QStringLiteral("select GewichtsklassePK "),
                         QStringLiteral(" from AktGewichtsklasse where AltersgruppePK =") + n(altersgruppe),
                         QStringLiteral(" and Bezeichnung ='Allkategorie'")}));
    return firstInteger(r, QStringLiteral("GewichtsklassePK"));
}

int Tdm1::LoseStatus() {
    // Returns -1 with no lots, 1 when every lot has a number, and 0 otherwise: 5 lots with 2
    // unnumbered give 0.
    const int withoutNumber =
        firstInteger(DBSelect(Tdm1::SqlZeilen({QStringLiteral("select count(*) as ANZAHL from Lose"),
                                               QStringLiteral(" where LosNR is NULL")})),
                     QStringLiteral("ANZAHL"));
    const int all = firstInteger(DBSelect(QStringLiteral("select count(*) as ANZAHL from Lose")),
                                 QStringLiteral("ANZAHL"));
    if (all == 0)
        return -1;
    return withoutNumber == 0 ? 1 : 0;
}

void Tdm1::LosAnhaengen(int verband) {
    // The new lot's number is one above the current highest, worked out in the same insert
    // statement.
    DBExecute(Tdm1::SqlZeilen(
        {QStringLiteral("insert into Lose (VerbandPK, LosNR) "),
         QStringLiteral(" select ") + n(verband) + QStringLiteral(",  max(LosNR)+1 from Lose")}));
}

// Removes every system assignment row of the participant; no rows is not an error.
void Tdm1::SystemZuordnungLoeschen(int teilnehmer) {
    DBExecute(Tdm1::SqlZeilen({QStringLiteral("delete from SystemZuordnung"),
                               QStringLiteral(" Where TeilnehmerPK =") + n(teilnehmer)}));
}

void Tdm1::TeilnehmerZeileLoeschen(int teilnehmer) {
    // A participant that does not exist, or any DbError from the count or the delete, produces
    // warning 10108 with the key in place of %d instead of an exception.
    bool deleted = false;
    try {
        const int before = firstInteger(
            DBSelect(QStringLiteral("select count(*) as Anzahl from Teilnehmer where TeilnehmerPK = ") +
                     n(teilnehmer)),
            QStringLiteral("Anzahl"));
        if (before > 0) {
            DBExecute(QStringLiteral("delete from Teilnehmer where TeilnehmerPK = ") + n(teilnehmer));
            deleted = true;
        }
    } catch (const DbError&) {
        deleted = false;
    }
    if (!deleted) {
        QString text = MsgText(
            10108, QStringLiteral("Der Teilnehmer mit den Schlüssel %d konnte nicht gelöscht werden"));
        text.replace(QStringLiteral("%d"), n(teilnehmer));
        ZeigeWarnung(text);
    }
}

int Tdm1::MaxVereinPK() {
    // An empty condition asks for the highest key in the whole table; an empty result gives 0.
    return DBSelectMax(QStringLiteral("Verein"), QStringLiteral("VereinPK"), QString());
}

// Highest participant key in the table, 0 when the result is empty.
int Tdm1::MaxTeilnehmerPK() {
    return DBSelectMax(QStringLiteral("Teilnehmer"), QStringLiteral("TeilnehmerPK"), QString());
}

// True only when the count is exactly one.
bool Tdm1::TeilnehmerExistiert(int teilnehmer) {
    const ResultSet r = DBSelect(
        QStringLiteral("select count(*) as Anzahl from Teilnehmer where TeilnehmerPK = ") + n(teilnehmer));
    return firstInteger(r, QStringLiteral("Anzahl")) == 1;
}
