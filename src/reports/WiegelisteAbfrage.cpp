/*
 * Builds the weigh-list SQL text and runs it: WiegelisteSql assembles the statement line by line
 * with the dialect's string concatenation, and WiegelisteLesen binds the five WiegelisteParameter
 * fields to its named parameters and returns the rows.
 */
#include "reports/WiegelisteAbfrage.h"

#include "data/SqlDialect.h"
#include "data/Tdm1.h"

QString WiegelisteSql(const SqlDialect& d) {
    // The empty SQL string literal is joined to each name part in the order by clause, so both
    // sort keys go through the dialect's concat expression rather than being plain columns.
    const QString leer = QStringLiteral("''");
    // GKAGPK packs both keys into one group key, e.g. weight class 5 in age group 3 gives 5 + 3 *
    // 1000 = 3005.
    return Tdm1::SqlZeilen({
        QStringLiteral("select T.*, ") +
            d.concat({QStringLiteral("T.Nachname"), QStringLiteral("', '"), QStringLiteral("T.Vorname")}) +
            QStringLiteral(" as NAMEVORNAME, T.REDAusgeschrieben as Verein, T.REDKuerzel as Kuerzel, "
                           "AG.Bezeichnung as Gewicht, AA.Bezeichnung as Altersgruppe, "
                           "T.GewichtsklassePK+T.AltersgruppePK*1000 as GKAGPK"),
        QStringLiteral("from Teilnehmer as T, AktGewichtsklasse as AG, AktAltersgruppe as AA"),
        QStringLiteral(
            "where T.GewichtsklassePK = AG.GewichtsklassePK and T.AltersgruppePK = AG.AltersgruppePK"),
        QStringLiteral("and AG.AltersgruppePK = AA.AltersgruppePK and T.TeilnehmerPK > 0"),
        QStringLiteral("and AG.AltersgruppePK >= :MinAGPK and AG.AltersgruppePK <= :MaxAGPK"),
        QStringLiteral("and AG.GewichtsklassePK >= :MinGKPK and AG.GewichtsklassePK <= :MaxGKPK"),
        // A participant never weighed has no mark at all (NULL); "<> 'x'" alone is not true for NULL
        // and would leave exactly those out of the list of participants not yet weighed.
        QStringLiteral("and (T.Gewogen is null or T.Gewogen <> 'x' or :Zeigealle = 1)"),
        QStringLiteral(
            "order by AA.MaxJahrgang desc, AA.MinJahrgang desc, AA.AltersgruppePK, AG.GewichtsklassePK, ") +
            d.concat({QStringLiteral("T.Nachname"), leer}) + QStringLiteral(", ") +
            d.concat({leer, QStringLiteral("T.Vorname")}),
    });
}

ResultSet WiegelisteLesen(Tdm1& dm, const WiegelisteParameter& p) {
    // Keys match the placeholders without the colon; Zeigealle is 1 or 0, and with 1 the Gewogen
    // condition is true for every row.
    const QVariantMap parameter{
        {QStringLiteral("MinAGPK"), p.MinAGPK},     {QStringLiteral("MaxAGPK"), p.MaxAGPK},
        {QStringLiteral("MinGKPK"), p.MinGKPK},     {QStringLiteral("MaxGKPK"), p.MaxGKPK},
        {QStringLiteral("Zeigealle"), p.Zeigealle},
    };
    return *dm.DBNewQuery(WiegelisteSql(dm.dialect()), parameter);
}
