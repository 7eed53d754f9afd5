/*
 * Turns fixture rows into SQL insert statements. A row keeps its table and an ordered list of
 * column names with their values; setze adds or replaces a column, werte renders the values
 * through sqlWert, and sql joins one or more rows into a single insert. The factories gemeldet and
 * vollstaendig fill a row through the named setters, and a caller overrides a single column
 * afterwards by calling its setter again.
 */
#include "support/TurnierZeilen.h"

#include <stdexcept>

namespace TurnierZeilen {

// Examples: a null variant gives NULL, true gives 1, 51500 gives 51500, and "O'Brien" gives
// 'O''Brien' because each quote is doubled; any other type is written as its toString text.
QString sqlWert(const QVariant& wert) {
    if (wert.isNull())
        return QStringLiteral("NULL");
    if (wert.typeId() == QMetaType::QString) {
        QString text = wert.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return wert.toString();
}

void Zeile::setze(const QString& spalte, const QVariant& wert) {
    // A column set twice keeps its first position and takes the new value: setting Nachname,
    // Vorname, then Nachname again leaves the columns Nachname, Vorname. The position matters
    // because sql compares column lists in order.
    const qsizetype i = m_spalten.indexOf(spalte);
    if (i >= 0) {
        m_werte[i] = wert;
        return;
    }
    m_spalten << spalte;
    m_werte << wert;
}

QString Zeile::werte() const {
    QStringList texte;
    for (const QVariant& wert : m_werte)
        texte << sqlWert(wert);
    // Example: the values 1, "Anna" and a null variant give "(1, 'Anna', NULL)".
    return QLatin1Char('(') + texte.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString Zeile::sql() const {
    return sql({*this});
}

QString Zeile::sql(const QList<Zeile>& zeilen) {
    // An empty list has no table or columns to build a statement from, so it throws.
    if (zeilen.isEmpty())
        throw std::invalid_argument("no rows");
    const Zeile& erste = zeilen.first();
    QStringList werte;
    for (const Zeile& z : zeilen) {
        // QStringList comparison is order-sensitive, so the rows must set the same columns in the
        // same order, not just the same set; a row setting B before A next to one setting A before
        // B throws.
        if (z.m_tabelle != erste.m_tabelle || z.m_spalten != erste.m_spalten)
            throw std::invalid_argument("rows of one statement must set the same columns");
        werte << z.werte();
    }
    // Example: two Teilnehmer rows with TeilnehmerPK and Nachname give "insert into Teilnehmer
    // (TeilnehmerPK, Nachname) values (1, 'A'), (2, 'B')".
    return QStringLiteral("insert into %1 (%2) values %3")
        .arg(erste.m_tabelle, erste.m_spalten.join(QStringLiteral(", ")), werte.join(QStringLiteral(", ")));
}

Teilnehmer::Teilnehmer(int pk, const QString& nachname, const QString& vorname)
    : ZeileVon(QStringLiteral("Teilnehmer")) {
    spalte(QStringLiteral("TeilnehmerPK"), pk);
    spalte(QStringLiteral("Nachname"), nachname);
    spalte(QStringLiteral("Vorname"), vorname);
}

Teilnehmer Teilnehmer::gemeldet(int pk, const QString& nachname, const QString& vorname) {
    Teilnehmer t(pk, nachname, vorname);
    // gewogen('') writes an empty text while gewichtGramm(QVariant()) writes NULL; both columns
    // are listed in the statement, so every entry from here sets the same columns.
    t.altersgruppe(1)
        .verein(1)
        .grad(1)
        .gewichtsklasse(1)
        .gewogen(QStringLiteral(""))
        .geburtsjahr(2005)
        .platz(0)
        .red(QStringLiteral("JC Musterstadt"), QStringLiteral("NRW"))
        .person(pk)
        .meldegeld(0, 1)
        .gewichtGramm(QVariant());
    return t;
}

Teilnehmer& Teilnehmer::red(const QString& ausgeschrieben, const QString& kuerzel) {
    spalte(QStringLiteral("REDAusgeschrieben"), ausgeschrieben);
    // Returning the last spalte call keeps red usable inside a chain of setters.
    return spalte(QStringLiteral("REDKuerzel"), kuerzel);
}

Teilnehmer& Teilnehmer::person(int gk, int allkategorie, int kata) {
    // The columns are always written as AllkategorieTNPK, KataTNPK, GKTNPK; gemeldet passes only
    // pk, so the other two take the default -1.
    spalte(QStringLiteral("AllkategorieTNPK"), allkategorie);
    spalte(QStringLiteral("KataTNPK"), kata);
    return spalte(QStringLiteral("GKTNPK"), gk);
}

Teilnehmer& Teilnehmer::meldegeld(const QVariant& erhoeht, const QVariant& bezahlt) {
    spalte(QStringLiteral("Meldegelderhoeht"), erhoeht);
    return spalte(QStringLiteral("Meldegeldbezahlt"), bezahlt);
}

Altersgruppe::Altersgruppe(int pk, const QString& bezeichnung) : ZeileVon(QStringLiteral("AktAltersgruppe")) {
    spalte(QStringLiteral("AltersgruppePK"), pk);
    spalte(QStringLiteral("Bezeichnung"), bezeichnung);
}

Altersgruppe Altersgruppe::vollstaendig(int pk, const QString& bezeichnung) {
    Altersgruppe a(pk, bezeichnung);
    a.jahrgaenge(2004, 2006)
        .geschlecht(QStringLiteral("m"))
        .losverfahren(1)
        .aufruecken(0)
        .gewichtAnWaageAendern(1)
        .toleranz(300)
        .alleTNinErgebnisliste(0)
        .allkategorie(0)
        .kata(0)
        .poolsystem(0);
    return a;
}

Altersgruppe& Altersgruppe::jahrgaenge(int min, int max) {
    spalte(QStringLiteral("MinJahrgang"), min);
    return spalte(QStringLiteral("MaxJahrgang"), max);
}

Gewichtsklasse::Gewichtsklasse(int altersgruppe, int pk, const QString& bezeichnung)
    : ZeileVon(QStringLiteral("AktGewichtsklasse")) {
    spalte(QStringLiteral("AltersgruppePK"), altersgruppe);
    spalte(QStringLiteral("GewichtsklassePK"), pk);
    spalte(QStringLiteral("Bezeichnung"), bezeichnung);
}

Gewichtsklasse Gewichtsklasse::vollstaendig(int altersgruppe, int pk, const QString& bezeichnung,
                                            const QVariant& kleiner, const QVariant& kleinerGramm,
                                            const QVariant& groesser, const QVariant& groesserGramm,
                                            bool forReference) {
    Gewichtsklasse k(altersgruppe, pk, bezeichnung);
    // The gram bounds have no named setter, so spalte writes them directly; each bound goes in as
    // given, a null variant as NULL.
    k.spalte(QStringLiteral("GewichtKleiner"), kleiner)
        .spalte(QStringLiteral("GewichtKleinerGramm"), kleinerGramm)
        .spalte(QStringLiteral("GewichtGroesser"), groesser)
        .spalte(QStringLiteral("GewichtGroesserGramm"), groesserGramm)
        .forReference(forReference)
        .status(0);
    return k;
}

Gewichtsklasse& Gewichtsklasse::grenzen(const QVariant& kleiner, const QVariant& groesser) {
    spalte(QStringLiteral("GewichtKleiner"), kleiner);
    // Only the kilogram columns are set; the gram columns stay out of the statement unless another
    // call sets them.
    return spalte(QStringLiteral("GewichtGroesser"), groesser);
}

} // namespace TurnierZeilen
