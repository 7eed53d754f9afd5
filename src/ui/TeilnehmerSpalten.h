#pragma once

#include <algorithm>
#include <array>

// The nine columns of the participant grid, in display order: the result column shown, its width in
// pixels, and what a click on its title sorts by (the column the search box then searches, and the
// expression put after " order by "). The class key in the weight-class order names its table: both
// joined tables have the column, and SQLite does not take the unnamed result column for it.
struct TeilnehmerSpalte {
    const char* feld;
    int breite;
    const char* sortierSpalte;
    const char* sortierAusdruck;
};

inline constexpr std::array<TeilnehmerSpalte, 9> kTeilnehmerSpalten{{
    {"Waage", 74, "Waage", " AG.Gewichtgroesser, AG.Gewichtkleiner,AG.GewichtsklassePK,Nachname,Vorname"},
    {"Kg", 49, "Kg", " GewichtGramm "},
    {"Name", 184, "Name", "Nachname, Vorname"},
    {"Altersgruppe", 79, "Altersgruppe", "AA.Bezeichnung"},
    {"Jahrgang", 47, "Jahrgang", "Geburtsjahr"},
    {"Grad", 56, "T.GradPK", "T.GradPK"},
    {"Verein", 144, "Verein", " REDAusgeschrieben"},
    {"Verband", 68, "Verband", "T.REDKuerzel"},
    {"Qualifikation", 31, "Qualifikation", "Qualifikation"},
}};

// Row and title height of the grid.
inline constexpr int kTeilnehmerZeilenhoehe = 17;

// The widths (and the window's first size) belong to the design font of the layout, whose characters are
// 5 pixels wide on average. A wider desktop font widens them in proportion, so the columns stay readable;
// a narrower one keeps them.
inline double TeilnehmerSpaltenFaktor(int durchschnittlicheZeichenbreite) {
    return std::max(1.0, durchschnittlicheZeichenbreite / 5.0);
}
