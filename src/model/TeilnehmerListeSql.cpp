/*
 * Builds the SQL text of the participant list from parts joined by newlines: a base select, the
 * weighed filter, the age-group filter, and then either an order clause or a condition on one
 * entry. The dialect supplies the string concatenation for the name columns and the collation for
 * sorting. Order expressions are split at commas outside quotes and brackets, so direction and
 * collation can be applied to each one.
 */
#include "model/TeilnehmerListeSql.h"

#include "data/SqlDialect.h"

QString TeilnehmerListeBasis(const SqlDialect& d) {
    // Gives the displayed name as "Nachname, Vorname"; the weigh column joins the class name, a
    // blank and the weighed mark the same way.
    const QString name =
        d.concat({QStringLiteral("T.Nachname"), QStringLiteral("', '"), QStringLiteral("T.Vorname")});
    const QString waage =
        d.concat({QStringLiteral("AG.Bezeichnung"), QStringLiteral("' '"), QStringLiteral("Gewogen")});
    // The tables are joined in the where clause, so an entry without a matching age group, grade,
    // class in its age group or qualification place is not listed.
    return QStringLiteral("select ") + name +
           QStringLiteral(
               " as Name , T.Nachname, T.Vorname, T.GradPK, T.PlatzPK, T.GKTNPK, T.AllkategorieTNPK, "
               "T.KataTNPK, DP.Kuerzel as Qualifikation, AA.Bezeichnung as Altersgruppe, AA.Toleranz, "
               "AA.Gewichtanwaageaendern, AA.LosverfahrenPK, Geburtsjahr as Jahrgang, G.Bezeichnung as "
               "Grad, T.REDAusgeschrieben as Verein, T.VereinPK, T.REDKuerzel as Verband, Gewogen, "
               "AG.Bezeichnung as Gewicht, AG.Gewichtkleiner, AG.GewichtGroesser,  ") +
           waage +
           QStringLiteral(
               " as Waage, AG.Status as GKStatus,AG.GewichtsklassePK, AG.KampfUmPlatz3,AG.KampfUmPlatz5, "
               "cast(T.GewichtGramm as float)/100 as Kg, TeilnehmerPK, T.AltersgruppePK  from "
               "AktAltersgruppe as AA, Teilnehmer as T, DefGrad as G,  AKTGewichtsklasse as AG,  "
               "DefPlatz as DP  where T.AltersgruppePK = AA.AltersgruppePK  and G.GradPK = T.GradPK  "
               "and T.GewichtsklassePK= AG.GewichtsklassePK  and T.AltersgruppePK= AG.AltersgruppePK  "
               "and T.PlatzPK = DP.PlatzPK ");
}

QString GewogenFilter(const TAnzeigeOptionen& optionen) {
    // Only "x" means weighed: an entry whose mark was never set (NULL) is not weighed and stays listed.
    return optionen.bGewogeneAnzeigen ? QString()
                                      : QStringLiteral(" and (Gewogen is null or not (Gewogen = 'x')) ");
}

QString AltersgruppenFilter(const TAnzeigeOptionen& optionen) {
    // Rebuilt from the parsed keys: nothing of the stored text reaches the query unchecked.
    const QString schluessel = AltersgruppenText(AltersgruppenSchluessel(optionen.sAltersgruppen));
    // An empty or unparsable key list leaves the age groups unrestricted; the blank keeps the
    // joined text well formed.
    if (schluessel.isEmpty())
        return QStringLiteral(" ");
    return QStringLiteral(" and AG.AltersgruppePK in (") + schluessel + QStringLiteral(")");
}

// Quotes toggle the text state and brackets count only outside quotes; the separating commas are
// dropped, all other characters kept. Example: "Name, coalesce(a,b)" gives "Name" and "
// coalesce(a,b)", the leading blank kept; an empty input gives one empty part.
QStringList AusdrueckeTeilen(const QString& ausdruck) {
    QStringList teile;
    QString aktuell;
    bool inText = false;
    int klammern = 0;
    for (const QChar c : ausdruck) {
        if (c == QLatin1Char('\''))
            inText = !inText;
        else if (!inText && c == QLatin1Char('('))
            ++klammern;
        else if (!inText && c == QLatin1Char(')'))
            --klammern;
        if (c == QLatin1Char(',') && !inText && klammern == 0) {
            teile << aktuell;
            aktuell.clear();
        } else {
            aktuell += c;
        }
    }
    teile << aktuell;
    return teile;
}

QString SortierFolge(const QString& sortierAusdruck, bool absteigend, const QString& sortierung) {
    // With ascending order and no collation the expression is passed through unchanged.
    if (!absteigend && sortierung.isEmpty())
        return sortierAusdruck;
    // Example with collation S and descending: "Name, Kg" becomes " (Name)S desc, (Kg)S desc";
    // descending alone just appends " desc" to each part.
    QStringList teile = AusdrueckeTeilen(sortierAusdruck);
    for (QString& teil : teile) {
        // In brackets: the collation applies to the whole expression, not to its last operand. Numbers
        // still sort as numbers; a collation only compares texts.
        if (!sortierung.isEmpty())
            teil = QStringLiteral(" (") + teil.trimmed() + QLatin1Char(')') + sortierung;
        if (absteigend)
            teil += QStringLiteral(" desc");
    }
    return teile.join(QLatin1Char(','));
}

QString TeilnehmerListeSql(const SqlDialect& dialect, const TAnzeigeOptionen& optionen,
                           const QString& sortierAusdruck, bool absteigend) {
    // The order clause comes last, after both filters.
    return QStringList{TeilnehmerListeBasis(dialect), GewogenFilter(optionen), AltersgruppenFilter(optionen),
                       QStringLiteral(" order by ") +
                           SortierFolge(sortierAusdruck, absteigend, dialect.sortierung())}
        .join(QLatin1Char('\n'));
}

QString TeilnehmerListeZeileSql(const SqlDialect& dialect, const TAnzeigeOptionen& optionen,
                                int teilnehmerPK) {
    // The same filters as the full list, so an entry the options now hide yields no row.
    return QStringList{TeilnehmerListeBasis(dialect), GewogenFilter(optionen), AltersgruppenFilter(optionen),
                       QStringLiteral(" and T.TeilnehmerPK = ") + QString::number(teilnehmerPK)}
        .join(QLatin1Char('\n'));
}
