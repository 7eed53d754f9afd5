#pragma once

#include <QString>

#include <vector>

// Fixed content of the demo tournament: associations, clubs, age groups with their weight
// classes, and the name pools the participants are drawn from.
namespace demo {

inline constexpr int kTurnierJahr = 2024;
inline constexpr int kVerbandEbene = 9; // club text shows the club's own name
inline constexpr int kKuerzelEbene = 7; // abbreviation of the district
inline constexpr int kLosEbene = 7;     // lots and qualification places per district
inline constexpr int kRootVerbandPK = 2;
inline constexpr int kVeranstalterPK = 10; // the organising state association

struct VerbandDef {
    int pk;
    int ebene;
    int parent; // 0 for the root
    const char* bezeichnung;
    const char* kuerzel;
    const char* nummer;
};

struct VereinDef {
    const char* bezeichnung;
    const char* sortierKurz;
    int kreisPK;
    const char* plz;
    const char* ort;
    const char* vorwahl;
};

// One weight class; bounds in grams, -1 = no bound.
struct KlasseDef {
    int kleiner;
    int groesser;
};

struct Gebuehr {
    double normal = 0;
    double erhoeht = 0;
};

struct AltersgruppeDef {
    int pk = 0;
    const char* bezeichnung = "";
    int minJahrgang = 0;
    int maxJahrgang = 0;
    const char* geschlecht = "g"; // "m", "w" or "g"
    int losverfahrenPK = 0;
    int aufruecken = 0;
    int gewichtAnWaageAendern = 1;
    int toleranz = 100;
    int alleTNinErgebnisliste = 0;
    bool allkategorie = false;
    bool kata = false;
    bool poolsystem = false;
    Gebuehr meldegeld{};
    Gebuehr meldegeldKata{};
    Gebuehr meldegeldAllkategorie{};
    int kampfzeitMinuten = 4;
    int goldenScoreTyp = 2;
    int goldenScoreMinuten = 0;
    int tag = 0;    // 0 first day, 1 second day
    int anteil = 0; // share of the participants, in percent
    int gradVon = 1;
    int gradBis = 13;
    int alterMin = 0;
    int alterMax = 0;
    std::vector<KlasseDef> klassen{}; // ascending; a plus class last
};

struct GradDef {
    int pk;
    const char* bezeichnung;
};

struct PlatzDef {
    int pk;
    const char* bezeichnung;
    const char* kuerzel;
};

const std::vector<VerbandDef>& verbaende();
const std::vector<VereinDef>& vereine();
const std::vector<AltersgruppeDef>& altersgruppen();
const std::vector<GradDef>& grade();
const std::vector<PlatzDef>& plaetze();

const std::vector<const char*>& vornamenMaennlich();
const std::vector<const char*>& vornamenWeiblich();
const std::vector<const char*>& nachnamen();
const std::vector<const char*>& strassen();

// Level names of the association levels the tournament uses.
struct EbeneDef {
    int pk;
    const char* bezeichnung;
};
const std::vector<EbeneDef>& ebenen();

// "-31,5 kg", "+90 kg", "Pool"
QString klassenBezeichnung(const KlasseDef& klasse);

// The pool class of a pool-system age group: upper bound 999 kg, lower bound 0.
inline constexpr KlasseDef kPoolKlasse{999000, 0};

// A row of AktGewichtsklasse as the demo writes it: the real classes numbered from 1, then the
// pseudo-classes "Allkategorie" and "Kata" where the age group has them.
struct KlasseZeile {
    int pk;
    QString bezeichnung;
    KlasseDef grenzen; // both -1 for the pseudo-classes
    bool forReference;
    int status;
};
std::vector<KlasseZeile> klassenZeilen(const AltersgruppeDef& altersgruppe);

const VerbandDef& verband(int pk);

// District (level 7) of a club, through its county.
const VerbandDef& bezirkVon(const VereinDef& verein);

// Clubs of another state association take part only where no qualification is needed.
bool istGastverein(const VereinDef& verein);

} // namespace demo
