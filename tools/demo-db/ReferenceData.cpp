/*
 * Writes the fixed reference tables of the demo database from the data in DemoData. These are the
 * definition tables (grades, places, levels, competition system types and systems), the
 * associations with their lot numbers, the clubs with their association memberships, the age
 * groups with their weight classes, and a single Settings row. writeReferenceData calls these
 * steps in turn and collects the row counts. Only writeClubs draws from Random, so its place in
 * that order decides which random numbers the clubs receive. writeTurnier writes the one Turnier
 * row and takes the last participant key from its caller.
 */
#include "ReferenceData.h"

#include "DemoData.h"
#include "Random.h"
#include "SqlInserter.h"

namespace demo {

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Area code, a space, then a number of six or seven digits.
QString telefon(Random& random, const QString& vorwahl) {
    return vorwahl + QLatin1Char(' ') + QString::number(random.between(100000, 9999999));
}

// Lower-case ASCII form of a club name for e-mail addresses.
QString mailName(const QString& name) {
    QString result;
    for (const QChar c : name.toLower()) {
        // The string is lower-cased first, so upper-case umlauts are caught too. Every other
        // character is dropped, including spaces, hyphens and other accented letters. For example,
        // "JC Löwe 1990" gives "jcloewe1990".
        if (c == QChar(0xE4))
            result += QStringLiteral("ae");
        else if (c == QChar(0xF6))
            result += QStringLiteral("oe");
        else if (c == QChar(0xFC))
            result += QStringLiteral("ue");
        else if (c == QChar(0xDF))
            result += QStringLiteral("ss");
        else if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit())
            result += c;
    }
    return result;
}

void writeDefTables(QSqlDatabase& db) {
    SqlInserter grad(db, QStringLiteral("DefGrad"),
                     {QStringLiteral("GradPK"), QStringLiteral("Bezeichnung")});
    for (const GradDef& g : grade())
        grad.add({g.pk, text(g.bezeichnung)});

    SqlInserter platz(db, QStringLiteral("DefPlatz"),
                      {QStringLiteral("PlatzPK"), QStringLiteral("Bezeichnung"), QStringLiteral("Kuerzel")});
    for (const PlatzDef& p : plaetze())
        platz.add({p.pk, text(p.bezeichnung), text(p.kuerzel)});

    // The level table name is used exactly as the station expects it.
    SqlInserter ebene(db, QStringLiteral("VerbandEbenePK"),
                      {QStringLiteral("EbenePK"), QStringLiteral("Bezeichnung")});
    for (const EbeneDef& e : ebenen())
        ebene.add({e.pk, text(e.bezeichnung)});

    // Types 4 and 6 exist in every database; the station leaves them out of its lists.
    SqlInserter typ(db, QStringLiteral("DefWettkampfsystemTyp"),
                    {QStringLiteral("TypPK"), QStringLiteral("Bezeichnung"), QStringLiteral("MinTN"),
                     QStringLiteral("MaxTN")});
    typ.add({1, QStringLiteral("Jeder gegen Jeden"), 2, 5});
    typ.add({2, QStringLiteral("Doppel-KO-System"), 6, 64});
    typ.add({3, QStringLiteral("KO-System mit einfacher Trostrunde"), 6, 64});
    typ.add({4, QStringLiteral("Mannschaftswettbewerb"), 2, 16});
    typ.add({5, QStringLiteral("KO-System mit doppelter Trostrunde"), 6, 128});
    typ.add({6, QStringLiteral("Kata"), 1, 40});
    typ.add({7, QStringLiteral("Best of Three"), 2, 2});
    typ.add({8, QStringLiteral("Pool-System"), 6, 64});
    typ.add({9, QStringLiteral("Vorgepooltes System (NJV)"), 1, 40});

    // TypPK refers to the type rows above. The Doppel-KO systems cover 6–8, 9–16 and 17–32
    // participants without gaps. System 11 is the one writeAgeGroups assigns to classes in
    // progress.
    SqlInserter system(db, QStringLiteral("DefWettkampfsystem"),
                       {QStringLiteral("WettkampfsystemPK"), QStringLiteral("TypPK"),
                        QStringLiteral("Bezeichnung"), QStringLiteral("MinTN"), QStringLiteral("MaxTN"),
                        QStringLiteral("MaxStichkampfTN")});
    system.add({1, 1, QStringLiteral("Jeder gegen Jeden bis 5 Teilnehmer"), 2, 5, 0});
    system.add({2, 7, QStringLiteral("Best of Three"), 2, 2, 0});
    system.add({10, 2, QStringLiteral("Doppel-KO 8 Teilnehmer"), 6, 8, 0});
    system.add({11, 2, QStringLiteral("Doppel-KO 16 Teilnehmer"), 9, 16, 0});
    system.add({12, 2, QStringLiteral("Doppel-KO 32 Teilnehmer"), 17, 32, 0});
    system.add({20, 5, QStringLiteral("KO mit doppelter Trostrunde 64 Teilnehmer"), 33, 64, 0});
    system.add({31, 8, QStringLiteral("Pool-System 32 Teilnehmer"), 17, 32, 4});
    system.add({33, 8, QStringLiteral("Pool-System 64 Teilnehmer"), 33, 64, 8});
    system.add({38, 9, QStringLiteral("Vorgepooltes System (NJV) 20 Teilnehmer"), 1, 20, 44});
    system.add({39, 9, QStringLiteral("Vorgepooltes System (NJV) 24 Teilnehmer"), 21, 24, 44});
    system.add({40, 9, QStringLiteral("Vorgepooltes System (NJV) 40 Teilnehmer"), 25, 40, 88});
}

// Writes each association row twice, to Verband and to the DefVerband template, and returns the
// Verband count.
int writeAssociations(QSqlDatabase& db) {
    const QStringList columns{QStringLiteral("VerbandPK"),      QStringLiteral("Aktiv"),
                              QStringLiteral("Bezeichnung"),    QStringLiteral("Kuerzel"),
                              QStringLiteral("Nummer"),         QStringLiteral("EbenePK"),
                              QStringLiteral("NaechsteEbenePK")};
    SqlInserter verband(db, QStringLiteral("Verband"), columns);
    SqlInserter vorlage(db, QStringLiteral("DefVerband"), columns);
    SqlInserter lose(db, QStringLiteral("Lose"), {QStringLiteral("VerbandPK"), QStringLiteral("LosNR")});
    int losNr = 0;
    for (const VerbandDef& v : verbaende()) {
        const QVariantList row{v.pk,
                               1,
                               text(v.bezeichnung),
                               text(v.kuerzel),
                               text(v.nummer),
                               v.ebene,
                               v.parent > 0 ? QVariant(v.parent) : QVariant()};
        verband.add(row);
        vorlage.add(row);
        // District-level associations get lot numbers 1, 2, … in the order of verbaende().
        if (v.ebene == kLosEbene)
            lose.add({v.pk, ++losNr});
    }
    return verband.rows();
}

// Club keys run from 1 in the order of vereine(); Participants relies on this when it stores index
// + 1.
int writeClubs(QSqlDatabase& db, Random& random) {
    SqlInserter verein(db, QStringLiteral("Verein"),
                       {QStringLiteral("VereinPK"), QStringLiteral("Bezeichnung"),
                        QStringLiteral("SortierBezeichnung"), QStringLiteral("Vereinsnummer"),
                        QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Strasse"),
                        QStringLiteral("Ort"), QStringLiteral("PLZ"), QStringLiteral("Telp"),
                        QStringLiteral("Teld"), QStringLiteral("Handy"), QStringLiteral("email"),
                        QStringLiteral("fax"), QStringLiteral("StatusAenderung")});
    SqlInserter mitglied(
        db, QStringLiteral("VereinVerband"),
        {QStringLiteral("VereinPK"), QStringLiteral("EbenePK"), QStringLiteral("VerbandPK")});
    int pk = 0;
    for (const VereinDef& v : vereine()) {
        ++pk;
        const QString vorwahl = text(v.vorwahl);
        const QString name = text(v.bezeichnung);
        const bool maennlich = random.chance(0.6);
        const QString vorname =
            text(maennlich ? random.pick(vornamenMaennlich()) : random.pick(vornamenWeiblich()));
        // Club 17 and a few others have no private phone; several have no office phone or fax.
        const bool ohneTelp = pk == 17 || random.chance(0.2);
        // The elements of a braced initializer list are evaluated left to right, so the random
        // draws for each column happen in a fixed order. A telephone number is drawn only where
        // the column is not NULL.
        verein.add(
            {pk, name, text(v.ort) + QStringLiteral(" / ") + text(v.sortierKurz),
             QStringLiteral("%1-%2").arg(text(verband(v.kreisPK).nummer)).arg(pk, 3, 10, QLatin1Char('0')),
             text(random.pick(nachnamen())), vorname,
             text(random.pick(strassen())) + QLatin1Char(' ') + QString::number(random.between(1, 120)),
             text(v.ort), text(v.plz), ohneTelp ? QVariant() : QVariant(telefon(random, vorwahl)),
             random.chance(0.4) ? QVariant() : QVariant(telefon(random, vorwahl)),
             random.chance(0.3) ? QVariant() : QVariant(telefon(random, QStringLiteral("0151"))),
             random.chance(0.1) ? QVariant()
                                : QVariant(QStringLiteral("judo@") + mailName(name) + QStringLiteral(".de")),
             random.chance(0.6) ? QVariant() : QVariant(telefon(random, vorwahl)), 0});

        // Membership on every level of the path from the county up to the national federation.
        for (int verbandPK = v.kreisPK; verbandPK > 0; verbandPK = verband(verbandPK).parent)
            mitglied.add({pk, verband(verbandPK).ebene, verbandPK});
    }
    return verein.rows();
}

// The order must match the first 24 columns of writeAgeGroups. The two plain zeros fill
// KampfzeitSekunden and GoldenScoreSekunden. All three normal fees come before all three increased
// fees.
QVariantList altersgruppeWerte(const AltersgruppeDef& a) {
    return {a.pk,
            text(a.bezeichnung),
            a.minJahrgang,
            a.maxJahrgang,
            text(a.geschlecht),
            a.losverfahrenPK,
            a.aufruecken,
            a.gewichtAnWaageAendern,
            a.toleranz,
            a.alleTNinErgebnisliste,
            a.allkategorie ? 1 : 0,
            a.kata ? 1 : 0,
            a.poolsystem ? 1 : 0,
            a.meldegeld.normal,
            a.meldegeldKata.normal,
            a.meldegeldAllkategorie.normal,
            a.meldegeld.erhoeht,
            a.meldegeldKata.erhoeht,
            a.meldegeldAllkategorie.erhoeht,
            a.kampfzeitMinuten,
            0,
            a.goldenScoreTyp,
            a.goldenScoreMinuten,
            0};
}

int writeAgeGroups(QSqlDatabase& db) {
    const QStringList columns{QStringLiteral("AltersgruppePK"),
                              QStringLiteral("Bezeichnung"),
                              QStringLiteral("MinJahrgang"),
                              QStringLiteral("MaxJahrgang"),
                              QStringLiteral("Geschlecht"),
                              QStringLiteral("LosverfahrenPK"),
                              QStringLiteral("Aufruecken"),
                              QStringLiteral("GewichtAnWaageAendern"),
                              QStringLiteral("Toleranz"),
                              QStringLiteral("AlleTNinErgebnisliste"),
                              QStringLiteral("Allkategorie"),
                              QStringLiteral("Kata"),
                              QStringLiteral("Poolsystem"),
                              QStringLiteral("Meldegeld"),
                              QStringLiteral("MeldegeldKata"),
                              QStringLiteral("MeldegeldAllkategorie"),
                              QStringLiteral("Meldegelderhoeht"),
                              QStringLiteral("MeldegeldKataerhoeht"),
                              QStringLiteral("MeldegeldAllkategorieerho"),
                              QStringLiteral("KampfzeitMinuten"),
                              QStringLiteral("KampfzeitSekunden"),
                              QStringLiteral("GoldenScoreTyp"),
                              QStringLiteral("GoldenScoreMinuten"),
                              QStringLiteral("GoldenScoreSekunden")};
    SqlInserter akt(db, QStringLiteral("AktAltersgruppe"), columns);
    // The template table gets the same values plus AlterMin and AlterMax at the end.
    SqlInserter vorlage(db, QStringLiteral("DefAltersgruppe"),
                        columns + QStringList{QStringLiteral("AlterMin"), QStringLiteral("AlterMax")});
    SqlInserter klasse(db, QStringLiteral("AktGewichtsklasse"),
                       {QStringLiteral("AltersgruppePK"), QStringLiteral("GewichtsklassePK"),
                        QStringLiteral("Bezeichnung"), QStringLiteral("GewichtKleiner"),
                        QStringLiteral("GewichtKleinerGramm"), QStringLiteral("GewichtGroesser"),
                        QStringLiteral("GewichtGroesserGramm"), QStringLiteral("ForReference"),
                        QStringLiteral("Status"), QStringLiteral("Datum"), QStringLiteral("Identifikation"),
                        QStringLiteral("KampfumPlatz3"), QStringLiteral("KampfumPlatz5"),
                        QStringLiteral("MaxJGJ"), QStringLiteral("WettkampfsystemPK"),
                        QStringLiteral("WettkampfsystemTypPK"), QStringLiteral("Weitermelden"),
                        QStringLiteral("MaxVorgepoolt")});
    for (const AltersgruppeDef& a : altersgruppen()) {
        const QVariantList werte = altersgruppeWerte(a);
        akt.add(werte);
        vorlage.add(werte + QVariantList{a.alterMin, a.alterMax});
        for (const KlasseZeile& k : klassenZeilen(a)) {
            const int kleiner = k.grenzen.kleiner;
            const int groesser = k.grenzen.groesser;
            // A class in progress already has its competition system.
            const bool begonnen = k.status >= 2;
            // Bounds are in grams and are split into kilograms and remaining grams. 31500 becomes
            // 31 and 500. A bound of -1 (pseudo-classes, open ends) gives NULL in both columns.
            klasse.add({a.pk, k.pk, k.bezeichnung, kleiner < 0 ? QVariant() : QVariant(kleiner / 1000),
                        kleiner < 0 ? QVariant() : QVariant(kleiner % 1000),
                        groesser < 0 ? QVariant() : QVariant(groesser / 1000),
                        groesser < 0 ? QVariant() : QVariant(groesser % 1000), k.forReference ? 1 : 0,
                        k.status, turnierTag(a.tag),
                        QStringLiteral("%1 %2").arg(text(a.bezeichnung), k.bezeichnung).left(50),
                        a.poolsystem ? 0 : -1, 0, 0, begonnen ? QVariant(11) : QVariant(), begonnen ? 2 : 0,
                        0, QVariant()});
        }
    }
    return akt.rows();
}

void writeSettings(QSqlDatabase& db) {
    // Columns and values are built in parallel, so each switch name appends one column and one
    // value and the two lists stay the same length.
    QStringList columns{QStringLiteral("ClientVersionErforderlich"), QStringLiteral("ErsterTNColorScreen"),
                        QStringLiteral("ErsterTNColorPrintout"), QStringLiteral("ZweiterTNColorScreen"),
                        QStringLiteral("ZweiterTNColorPrintout")};
    const char* logoSchalter[] = {
        "Teilnehmerliste",    "Teilnehmeruebersicht", "Wiegeliste",  "Kampfliste",
        "Startkarten",        "Medaillienspiegel",    "Meldegelder", "Ergebnisliste",
        "Mannschaftswertung", "Jahrgangsuebersicht",  "Quittung",    "Losschema"};
    QVariantList values{QStringLiteral("6.0.25.0"), 1, 1, 0, 0};
    for (const char* name : logoSchalter) {
        columns << QStringLiteral("UseLogoIn") + QLatin1String(name);
        values << 0;
    }
    columns << QStringLiteral("Logo");
    values << QVariant();
    SqlInserter settings(db, QStringLiteral("Settings"), columns);
    settings.add(values);
}

} // namespace

QString turnierTag(int tag) {
    // Year from kTurnierJahr, month March, day 16 plus the day offset, at midnight.
    return QStringLiteral("%1-03-%2 00:00:00").arg(kTurnierJahr).arg(16 + tag);
}

ReferenceCounts writeReferenceData(QSqlDatabase& db, Random& random) {
    ReferenceCounts counts;
    writeDefTables(db);
    counts.verbaende = writeAssociations(db);
    counts.vereine = writeClubs(db, random);
    counts.altersgruppen = writeAgeGroups(db);
    for (const AltersgruppeDef& a : altersgruppen())
        counts.gewichtsklassen += static_cast<int>(klassenZeilen(a).size());
    writeSettings(db);
    return counts;
}

// Takes aktTNPK from the caller, who knows how many participant keys were used.
void writeTurnier(QSqlDatabase& db, int aktTNPK) {
    SqlInserter turnier(db, QStringLiteral("Turnier"),
                        {QStringLiteral("Bezeichnung"), QStringLiteral("Ort"), QStringLiteral("DatumVon"),
                         QStringLiteral("DatumBis"), QStringLiteral("VerbandEbenePK"),
                         QStringLiteral("KuerzelEbenePK"), QStringLiteral("LosEbenePK"),
                         QStringLiteral("VerbandPK"), QStringLiteral("AktVereinPK"),
                         QStringLiteral("AktTNPK"), QStringLiteral("Sprachcode")});
    turnier.add({QStringLiteral("Landeseinzelmeisterschaften U11-Männer"), QStringLiteral("Hannover"),
                 turnierTag(0), turnierTag(1), kVerbandEbene, kKuerzelEbene, kLosEbene, kVeranstalterPK,
                 static_cast<int>(vereine().size()), aktTNPK, QStringLiteral("DE")});
}

} // namespace demo
