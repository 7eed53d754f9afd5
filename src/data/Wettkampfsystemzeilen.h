#pragma once

#include <vector>

// Definition rows of the competition systems, as the main module reads them from the reference tables
// DefStartliste, DefFortfuehrung and DefErgebnis. -1 stands for "none"; the insert helpers of the
// database upgrade turn it into NULL where the column takes one.

struct DefStartlisteZeile {
    int system;
    int kampf;
    int startNrRot; // -1: the red participant comes from an earlier fight
    int startNrWeiss;
    int groesse;
};

struct DefFortfuehrungZeile {
    int system;
    int kampf;
    int groesse;
    int siegerKampf;
    int siegerFarbe;
    int pool;
    int verliererKampf;
    int verliererFarbe;
    int warteAufSiegerAusKampf;
    int sonderkampf;
    int bereich;
    int tnHabenSchonGekaempft;
    int stichkampfNichtWeitertragen;
};

struct DefErgebnisZeile {
    int system;
    int platz;
    int kampfumPlatz3;
    int kampfumPlatz5;
    int platzNr;
    int kampf;
    int platzTyp;
    int pool;
    int stichkampfBereich;
    int ausPool;
};

struct Wettkampfsystemzeilen {
    std::vector<DefStartlisteZeile> startliste;
    std::vector<DefFortfuehrungZeile> fortfuehrung;
    std::vector<DefErgebnisZeile> ergebnis;
};

// The pre-pooled systems 38 (4 pools of 5), 39 (4 pools of 6) and 40 (8 pools of 5): every pool a round
// robin, then per pool a tie-break phase, then a final phase of the pool winners and runners-up.
// Any other system number gives no rows.
Wettkampfsystemzeilen vorgepooltesSystem(int system);
