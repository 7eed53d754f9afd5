/*
 * Supplies the fixed demo content for a judo tournament database: a federation tree from national
 * level down to districts, clubs attached to its lowest level, age groups with fees and weight
 * classes, lookup tables for grades, placings and levels, and pools of names and streets. Each
 * table is a function-local static that is built once on first call and returned by const
 * reference, so callers may keep the reference for the program's lifetime. klassenZeilen expands
 * an age group into numbered class rows labelled by klassenBezeichnung. verband, bezirkVon and
 * istGastverein walk the federation tree by parent keys to place a club.
 */
#include "DemoData.h"

#include <initializer_list>

namespace demo {

namespace {

// Minus classes up to each bound, then the plus class above the last bound.
std::vector<KlasseDef> gewichtsklassen(std::initializer_list<int> obergrenzen) {
    // Each bound in grams becomes an upper-limit class with kleiner set and groesser -1. The final
    // entry takes the last bound as its lower limit and kleiner -1. Example: {60000, 66000} gives
    // {60000,-1}, {66000,-1} and {-1,66000}, labelled -60 kg, -66 kg and +66 kg. Callers pass
    // ascending bounds, and nothing here sorts or checks them.
    std::vector<KlasseDef> result;
    for (int grenze : obergrenzen)
        result.push_back({grenze, -1});
    // The last bound is read through end() - 1, so the list passed in must not be empty.
    result.push_back({-1, *(obergrenzen.end() - 1)});
    return result;
}

} // namespace

// Each row holds a key, a level key from ebenen (6 Land, 7 Bezirk, 8 Kreis), a parent key, a name,
// a short name and a code. The root's parent 0 matches no key, so verband(0) falls back to the
// root. Clubs attach only to the level-8 rows 30 to 40.
const std::vector<VerbandDef>& verbaende() {
    // Listed parents first; the tree is rooted at the national federation (key 2).
    static const std::vector<VerbandDef> list{
        {2, 2, 0, "Deutscher Judo-Bund", "DJB", "1"},
        {10, 6, 2, "Niedersächsischer Judo-Verband", "NJV", "NI"},
        {11, 6, 2, "Hamburger Judo-Verband", "HJV", "HH"},
        {20, 7, 10, "Bezirk Braunschweig", "BS", "NI-1"},
        {21, 7, 10, "Bezirk Hannover", "H", "NI-2"},
        {22, 7, 10, "Bezirk Lüneburg", "LG", "NI-3"},
        {23, 7, 10, "Bezirk Weser-Ems", "WE", "NI-4"},
        {24, 7, 11, "Hamburg", "HH", "HH-1"},
        {30, 8, 20, "Stadt Braunschweig", "BS-S", "NI-11"},
        {31, 8, 20, "Kreis Goslar", "GS", "NI-12"},
        {32, 8, 20, "Kreis Wolfsburg", "WOB", "NI-13"},
        {33, 8, 21, "Region Hannover", "H-R", "NI-21"},
        {34, 8, 21, "Kreis Hameln-Pyrmont", "HM", "NI-22"},
        {35, 8, 22, "Kreis Celle", "CE", "NI-31"},
        {36, 8, 22, "Kreis Lüneburg", "LG-K", "NI-32"},
        {37, 8, 22, "Kreis Harburg", "WL", "NI-33"},
        {38, 8, 23, "Kreis Oldenburg", "OL", "NI-41"},
        {39, 8, 23, "Kreis Osnabrück", "OS", "NI-42"},
        {40, 8, 24, "Hamburg-Mitte", "HH-M", "HH-11"},
    };
    return list;
}

// The third value is the club's kreisPK, which bezirkVon and istGastverein follow up the tree. If
// it names no row in verbaende, those lookups fall back to the root. Postcode, town and dialling
// prefix are kept as strings, so their leading zeros survive.
const std::vector<VereinDef>& vereine() {
    static const std::vector<VereinDef> list{
        {"Braunschweiger Judo-Club", "BJC", 30, "38100", "Braunschweig", "0531"},
        {"MTV Braunschweig", "MTV", 30, "38106", "Braunschweig", "0531"},
        {"Eintracht Braunschweig", "Eintracht", 30, "38102", "Braunschweig", "0531"},
        {"MTV Goslar", "MTV", 31, "38640", "Goslar", "05321"},
        {"Judo-Club Bad Harzburg", "JC", 31, "38667", "Bad Harzburg", "05322"},
        {"VfL Wolfsburg", "VfL", 32, "38440", "Wolfsburg", "05361"},
        {"JC Wolfsburg-Fallersleben", "JC", 32, "38442", "Wolfsburg", "05362"},
        {"Hannover 96 Judo", "H96", 33, "30169", "Hannover", "0511"},
        {"SV Hannover-Linden", "SV Linden", 33, "30449", "Hannover", "0511"},
        {"TSV Burgdorf", "TSV", 33, "31303", "Burgdorf", "05136"},
        {"Judo-Team Hannover", "JT", 33, "30159", "Hannover", "0511"},
        {"Polizei SV Hannover", "PSV", 33, "30173", "Hannover", "0511"},
        {"TuS Garbsen", "TuS", 33, "30823", "Garbsen", "05131"},
        {"JSV Hameln", "JSV", 34, "31785", "Hameln", "05151"},
        {"TSV Bad Pyrmont", "TSV", 34, "31812", "Bad Pyrmont", "05281"},
        {"Budokan Celle", "Budokan", 35, "29221", "Celle", "05141"},
        {"TuS Celle 92", "TuS", 35, "29223", "Celle", "05141"},
        {"MTV Treubund Lüneburg", "MTV", 36, "21335", "Lüneburg", "04131"},
        {"VfL Lüneburg", "VfL", 36, "21337", "Lüneburg", "04131"},
        {"TSV Winsen/Luhe", "TSV", 37, "21423", "Winsen (Luhe)", "04171"},
        {"JC Buchholz", "JC", 37, "21244", "Buchholz", "04181"},
        {"Judo Sport Club Rosengarten", "JSC", 37, "21224", "Rosengarten", "04108"},
        {"Judoteam Oldenburg", "JT", 38, "26121", "Oldenburg", "0441"},
        {"VfL Oldenburg", "VfL", 38, "26122", "Oldenburg", "0441"},
        {"Oldenburger TB", "OTB", 38, "26123", "Oldenburg", "0441"},
        {"VfL Osnabrück", "VfL", 39, "49074", "Osnabrück", "0541"},
        {"Osnabrücker SC", "OSC", 39, "49076", "Osnabrück", "0541"},
        {"SC Melle 03", "SC", 39, "49324", "Melle", "05422"},
        {"Budo-Club Quakenbrück", "BC", 39, "49610", "Quakenbrück", "05431"},
        {"Hamburger Judo-Team", "HJT", 40, "20095", "Hamburg", "040"},
        {"Eimsbütteler TV", "ETV", 40, "20257", "Hamburg", "040"},
    };
    return list;
}

// Designated initializers must follow the member order of AltersgruppeDef, and omitted members
// keep their defaults. For example, tag is set only for keys 6 to 9, and klassenZeilen reads it to
// pick a status. Weight bounds are in grams, so 31500 in U13 male becomes the class -31,5 kg.
// klassenZeilen adds an Allkategorie row for groups 6, 8 and 9 and a Kata row for 7, 8 and 9.
const std::vector<AltersgruppeDef>& altersgruppen() {
    // Years of birth for the tournament year; real weight classes of the federation.
    static const std::vector<AltersgruppeDef> list{
        {.pk = 1,
         .bezeichnung = "U11",
         .minJahrgang = 2014,
         .maxJahrgang = 2015,
         .geschlecht = "g",
         .toleranz = 0,
         .alleTNinErgebnisliste = 1,
         .poolsystem = true,
         .meldegeld = {8, 12},
         .kampfzeitMinuten = 2,
         .goldenScoreTyp = 1,
         .goldenScoreMinuten = 1,
         .anteil = 14,
         .gradVon = 1,
         .gradBis = 3,
         .alterMin = 9,
         .alterMax = 10,
         .klassen = {kPoolKlasse}},
        {.pk = 2,
         .bezeichnung = "U13 männlich",
         .minJahrgang = 2012,
         .maxJahrgang = 2013,
         .geschlecht = "m",
         .losverfahrenPK = 3,
         .toleranz = 200,
         .alleTNinErgebnisliste = 1,
         .meldegeld = {10, 15},
         .kampfzeitMinuten = 2,
         .anteil = 10,
         .gradVon = 1,
         .gradBis = 5,
         .alterMin = 11,
         .alterMax = 12,
         .klassen = gewichtsklassen({28000, 31500, 34000, 37000, 40000, 42500, 46000, 50000, 55000})},
        {.pk = 3,
         .bezeichnung = "U13 weiblich",
         .minJahrgang = 2012,
         .maxJahrgang = 2013,
         .geschlecht = "w",
         .losverfahrenPK = 3,
         .toleranz = 200,
         .alleTNinErgebnisliste = 1,
         .meldegeld = {10, 15},
         .kampfzeitMinuten = 2,
         .anteil = 7,
         .gradVon = 1,
         .gradBis = 5,
         .alterMin = 11,
         .alterMax = 12,
         .klassen = gewichtsklassen({27000, 30000, 33000, 36000, 40000, 44000, 48000, 52000, 57000})},
        {.pk = 4,
         .bezeichnung = "U15 männlich",
         .minJahrgang = 2010,
         .maxJahrgang = 2011,
         .geschlecht = "m",
         .losverfahrenPK = 1,
         .aufruecken = 1,
         .meldegeld = {12.5, 17.5},
         .kampfzeitMinuten = 3,
         .anteil = 10,
         .gradVon = 2,
         .gradBis = 7,
         .alterMin = 13,
         .alterMax = 14,
         .klassen = gewichtsklassen({34000, 37000, 40000, 43000, 46000, 50000, 55000, 60000, 66000})},
        {.pk = 5,
         .bezeichnung = "U15 weiblich",
         .minJahrgang = 2010,
         .maxJahrgang = 2011,
         .geschlecht = "w",
         .losverfahrenPK = 1,
         .aufruecken = 1,
         .meldegeld = {12.5, 17.5},
         .kampfzeitMinuten = 3,
         .anteil = 8,
         .gradVon = 2,
         .gradBis = 7,
         .alterMin = 13,
         .alterMax = 14,
         .klassen = gewichtsklassen({33000, 36000, 40000, 44000, 48000, 52000, 57000, 63000})},
        {.pk = 6,
         .bezeichnung = "U18 männlich",
         .minJahrgang = 2007,
         .maxJahrgang = 2009,
         .geschlecht = "m",
         .losverfahrenPK = 2,
         .allkategorie = true,
         .meldegeld = {15, 20},
         .meldegeldAllkategorie = {8, 12},
         .tag = 1,
         .anteil = 11,
         .gradVon = 4,
         .gradBis = 9,
         .alterMin = 15,
         .alterMax = 17,
         .klassen = gewichtsklassen({46000, 50000, 55000, 60000, 66000, 73000, 81000, 90000})},
        {.pk = 7,
         .bezeichnung = "U18 weiblich",
         .minJahrgang = 2007,
         .maxJahrgang = 2009,
         .geschlecht = "w",
         .losverfahrenPK = 2,
         .kata = true,
         .meldegeld = {15, 20},
         .meldegeldKata = {10, 15},
         .tag = 1,
         .anteil = 7,
         .gradVon = 4,
         .gradBis = 9,
         .alterMin = 15,
         .alterMax = 17,
         .klassen = gewichtsklassen({40000, 44000, 48000, 52000, 57000, 63000, 70000})},
        {.pk = 8,
         .bezeichnung = "Frauen",
         .minJahrgang = 1964,
         .maxJahrgang = 2006,
         .geschlecht = "w",
         .allkategorie = true,
         .kata = true,
         .meldegeld = {18, 25},
         .meldegeldKata = {12, 18},
         .meldegeldAllkategorie = {10, 15},
         .tag = 1,
         .anteil = 12,
         .gradVon = 5,
         .gradBis = 13,
         .alterMin = 18,
         .alterMax = 60,
         .klassen = gewichtsklassen({48000, 52000, 57000, 63000, 70000, 78000})},
        // Qualified men must make the weight of their class: no change of class at the scale.
        {.pk = 9,
         .bezeichnung = "Männer",
         .minJahrgang = 1964,
         .maxJahrgang = 2006,
         .geschlecht = "m",
         .losverfahrenPK = 4,
         .gewichtAnWaageAendern = 0,
         .toleranz = 0,
         .allkategorie = true,
         .kata = true,
         .meldegeld = {18, 25},
         .meldegeldKata = {12, 18},
         .meldegeldAllkategorie = {10, 15},
         .tag = 1,
         .anteil = 21,
         .gradVon = 5,
         .gradBis = 13,
         .alterMin = 18,
         .alterMax = 60,
         .klassen = gewichtsklassen({60000, 66000, 73000, 81000, 90000, 100000})},
    };
    return list;
}

// gradVon and gradBis in altersgruppen all lie within these keys, which rise from 8. Kyu (1) to 5.
// Dan (13).
const std::vector<GradDef>& grade() {
    // Grade 0 is what the editor saves for "[unbekannt]"; the participant list joins DefGrad,
    // so without this row such an entry could never be found at the scale.
    static const std::vector<GradDef> list{
        {0, "unbekannt"}, {1, "8. Kyu"},  {2, "7. Kyu"},  {3, "6. Kyu"},  {4, "5. Kyu"}, {5, "4. Kyu"},
        {6, "3. Kyu"},  {7, "2. Kyu"},  {8, "1. Kyu"},  {9, "1. Dan"}, {10, "2. Dan"},
        {11, "3. Dan"}, {12, "4. Dan"}, {13, "5. Dan"},
    };
    return list;
}

// Keys are not placings: key 4 is 5th place and key 5 is 7th place. A placing therefore has to be
// shown through its label or short form, not its key. Key 0 means no qualification.
const std::vector<PlatzDef>& plaetze() {
    static const std::vector<PlatzDef> list{
        {0, "keine Qualifikation", "-"}, {1, "1. Platz", "1."},   {2, "2. Platz", "2."},
        {3, "3. Platz", "3."},           {4, "5. Platz", "5."},   {5, "7. Platz", "7."},
        {6, "Freiplatz", "FP"},          {7, "Nachrücker", "NR"},
    };
    return list;
}

// Keys match the second value of each verbaende row. Level 9 has no row there; clubs are kept in
// vereine instead.
const std::vector<EbeneDef>& ebenen() {
    static const std::vector<EbeneDef> list{
        {2, "Verband"}, {6, "Land"}, {7, "Bezirk"}, {8, "Kreis"}, {9, "Verein"},
    };
    return list;
}

// These names, like the female first names and surnames below, include umlauts, ß, ş, ë,
// apostrophes, hyphens and multi-part forms. Anything that stores, sorts or prints them will meet
// non-ASCII characters and punctuation.
const std::vector<const char*>& vornamenMaennlich() {
    static const std::vector<const char*> list{
        "Lukas",      "Leon",   "Finn",    "Jonas",  "Paul",    "Ben",        "Elias",  "Noah",    "Felix",
        "Maximilian", "Luca",   "Tim",     "Jan",    "Niklas",  "Moritz",     "Julian", "Tobias",  "Florian",
        "Sebastian",  "Jörg",   "Björn",   "Sören",  "Mehmet",  "Dennis",     "Marco",  "Kevin",   "Philipp",
        "Matthias",   "Thomas", "Andreas", "Stefan", "Michael", "Hendrik",    "Ole",    "Malte",   "Till",
        "Jannik",     "Jürgen", "Emil",    "Anton",  "Henri",   "Karl-Heinz", "Sean",   "Patrick",
    };
    return list;
}

const std::vector<const char*>& vornamenWeiblich() {
    static const std::vector<const char*> list{
        "Anna",      "Lena",   "Marie",   "Sophie", "Emma",    "Mia",       "Hannah",
        "Lea",       "Laura",  "Julia",   "Sarah",  "Lisa",    "Katharina", "Johanna",
        "Charlotte", "Clara",  "Greta",   "Frieda", "Jördis",  "Maren",     "Svenja",
        "Jana",      "Nele",   "Merle",   "Sina",   "Chiara",  "Ayşe",      "Christina",
        "Sabine",    "Birgit", "Kerstin", "Anja",   "Daniela", "Stefanie",  "Leonie",
        "Zoë",       "Annika", "Marlene", "Ida",    "Wiebke",  "Siobhan",   "Anne-Kathrin",
    };
    return list;
}

// Several surnames differ only in spelling (Meyer, Meier, Maier, Mayer; Schmidt, Schmitt, Schmid),
// so a generated name is not unique.
const std::vector<const char*>& nachnamen() {
    static const std::vector<const char*> list{
        "Müller",    "Schmidt",  "Schneider",  "Fischer",       "Weber",
        "Meyer",     "Wagner",   "Becker",     "Schulz",        "Hoffmann",
        "Schäfer",   "Koch",     "Bauer",      "Richter",       "Klein",
        "Wolf",      "Schröder", "Neumann",    "Schwarz",       "Zimmermann",
        "Braun",     "Krüger",   "Hofmann",    "Hartmann",      "Lange",
        "Schmitt",   "Werner",   "Schmitz",    "Krause",        "Meier",
        "Lehmann",   "Schmid",   "Schulze",    "Maier",         "Köhler",
        "Herrmann",  "König",    "Walter",     "Mayer",         "Huber",
        "Kaiser",    "Fuchs",    "Peters",     "Lang",          "Scholz",
        "Möller",    "Weiß",     "Jung",       "Hahn",          "Vogel",
        "Friedrich", "Keller",   "Günther",    "Frank",         "Berger",
        "Winkler",   "Roth",     "Beck",       "Lorenz",        "Baumann",
        "Franke",    "Albrecht", "Schuster",   "Böhm",          "Winter",
        "Kühn",      "Jäger",    "Groß",       "Mühlenbeck",    "Öztürk",
        "Yilmaz",    "O'Neill",  "D'Angelo",   "von der Heide", "Meyer-Lüdenscheidt",
        "Oßwald",    "Ahrens",   "Brüggemann", "Janßen",        "Hinrichs",
        "Tönjes",    "Ubbens",
    };
    return list;
}

// Mixes plain street names with multi-word ones such as "Am Sportplatz".
const std::vector<const char*>& strassen() {
    static const std::vector<const char*> list{
        "Hauptstraße", "Schulstraße", "Am Sportplatz", "Lindenallee", "Bahnhofstraße", "Gartenweg",
        "Kirchplatz",  "Turnerweg",   "Mühlenstraße",  "Am Dojo",     "Birkenweg",     "Rosenstraße",
    };
    return list;
}

// Row keys run from 1 in the order of klassen, and Allkategorie and Kata continue the count.
// Männer, with six bounds, gets weight classes 1 to 7, Allkategorie 8 and Kata 9. The extra rows
// carry no weight limits ({-1,-1}), false in the fourth field and status 0.
std::vector<KlasseZeile> klassenZeilen(const AltersgruppeDef& altersgruppe) {
    std::vector<KlasseZeile> zeilen;
    int pk = 0;
    for (const KlasseDef& klasse : altersgruppe.klassen) {
        ++pk;
        // One class is being fought and one is drawn; the second day is released for drawing.
        int status = altersgruppe.tag == 1 && altersgruppe.pk < 8 ? 1 : 0;
        // Only groups with tag 1 and a key below 8 start at status 1; these are U18 male and
        // female. Frauen and Männer start at 0, and the third class of each is overridden. This
        // gives Männer -73 kg status 3 and Frauen -57 kg status 2.
        if (altersgruppe.pk == 9 && pk == 3)
            status = 3;
        if (altersgruppe.pk == 8 && pk == 3)
            status = 2;
        zeilen.push_back({pk, klassenBezeichnung(klasse), klasse, true, status});
    }
    if (altersgruppe.allkategorie)
        zeilen.push_back({++pk, QStringLiteral("Allkategorie"), {-1, -1}, false, 0});
    if (altersgruppe.kata)
        zeilen.push_back({++pk, QStringLiteral("Kata"), {-1, -1}, false, 0});
    return zeilen;
}

// Searches linearly by key. An unknown key, including the root's parent 0, returns the first row,
// the national federation, instead of failing. The list is never empty, so the returned reference
// is always valid.
const VerbandDef& verband(int pk) {
    for (const VerbandDef& v : verbaende()) {
        if (v.pk == pk)
            return v;
    }
    return verbaende().front();
}

// Takes two hops: from the club to its Kreis row, then to that row's parent. Example: kreisPK 31
// (Kreis Goslar) has parent 20, so the result is Bezirk Braunschweig.
const VerbandDef& bezirkVon(const VereinDef& verein) {
    return verband(verband(verein.kreisPK).parent);
}

// Climbs one more level, from the Bezirk to its Land row, and compares that key with
// kVeranstalterPK. A club in Kreis 40 climbs 40 → 24 → 11, the Hamburger Judo-Verband. Every club
// in Kreise 30 to 39 reaches 10. With an unknown kreisPK, the fallbacks in verband yield the root
// key 2.
bool istGastverein(const VereinDef& verein) {
    return verband(bezirkVon(verein).parent).pk != kVeranstalterPK;
}

QString klassenBezeichnung(const KlasseDef& klasse) {
    // A pool class is recognised by kleiner of at least 999000 together with groesser 0.
    if (klasse.kleiner >= 999000 && klasse.groesser == 0)
        return QStringLiteral("Pool");
    // A negative kleiner marks the open-ended plus class, whose limit is stored in groesser.
    const bool plus = klasse.kleiner < 0;
    const int gramm = plus ? klasse.groesser : klasse.kleiner;
    QString kg = QString::number(gramm / 1000);
    // The gram part is padded to three digits, then trailing zeros are stripped. 42500 gives 500 →
    // 5, so -42,5 kg. 28050 gives 050 → 05, so -28,05 kg. Whole kilograms such as 66000 skip this
    // step and give 66.
    if (gramm % 1000 != 0) {
        QString teil = QString::number(gramm % 1000).rightJustified(3, QLatin1Char('0'));
        while (teil.endsWith(QLatin1Char('0')))
            teil.chop(1);
        // The kilogram part and the gram part are joined with the German decimal comma.
        kg += QLatin1Char(',') + teil;
    }
    // Example: {-1, 100000} takes the plus branch and gives "+100 kg". {55000, -1} gives "-55 kg".
    return (plus ? QStringLiteral("+") : QStringLiteral("-")) + kg + QStringLiteral(" kg");
}

} // namespace demo
