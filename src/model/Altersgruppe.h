#pragma once

#include "model/GewichtsklassenListe.h"
#include "model/RLObject.h"

#include <QString>
#include <memory>
#include <vector>

class Tdm1;
class tGewichtsklasse;

enum tGoldenscoreTyp { gtKeinGoldeScore = 0, gtBegrenzt = 1, gtUnbegrenzt = 2 };

// The six entry fees of an age group (currency values).
struct tMeldegelder {
    double Gewichtsklassen = 0;
    double Gewichtsklassenerhoeht = 0;
    double Allkategorie = 0;
    double Allkategorieerhoeht = 0;
    double Kata = 0;
    double kataerhoeht = 0;
};

// An age group (a row of AktAltersgruppe) with the weight classes a weighing may choose from.
// The age group keeps the classes it was given alive until Cleanup or its end; the two lists only
// refer to them (load order and by-weight order).
class tAltersgruppe : public tRLObject {
public:
    tAltersgruppe(); // Create: empty, PK -1, both lists empty
    ~tAltersgruppe() override;
    tAltersgruppe(const tAltersgruppe&) = delete;
    tAltersgruppe& operator=(const tAltersgruppe&) = delete;

    tGewichtsklassenListe GewichtsklassenList;
    tGewichtsklassenListe ViewGewichtsklassenListByGewicht;
    int PK = -1;
    bool Allkategorie = false;
    bool Aufruecken = false;
    QString Bezeichnung;
    bool GewichtanWaageaendern = false;
    bool AlleTNinErgebnisliste = false;
    bool Kata = false;
    tMeldegelder Meldegelder;
    int LosverfahrenPK = 0;
    int MinJahrgang = 0;
    int MaxJahrgang = 0;
    bool Poolsystem = false;
    int Toleranz = 0;
    int KampfzeitMinuten = 0;
    int KampfzeitSekunden = 0;
    tGoldenscoreTyp GoldenScoreTyp = gtKeinGoldeScore;
    int GoldenScoreMinuten = 0;
    int GoldenScoreSekunden = 0;

    // Gender code: 0 female, 1 male, 2 mixed.
    int gGeschlecht() const { return fGeschlecht; }
    void setGGeschlecht(int geschlecht) { fGeschlecht = geschlecht; }
    // The column value "w", "m" or "g". Writing any other text shows error 1051 and keeps the code.
    QString GeschlechtDBValue() const;
    void setGeschlechtDBValue(const QString& wert);

    // Loads the age group piDBPK. Without a row: error 1050 with the key, nothing loaded, false.
    bool CreateFromDB(Tdm1& dm, int piDBPK);
    // Appends the classes of the age group (by PK), restricted by the condition text
    // (e.g. " AND Status < 2 "), in the order of their lower and upper bounds.
    void ReadGewichtsklassenFromDB(Tdm1& dm, const QString& psANdCondition);
    // The same for the classes not drawn yet (status below 2): those an entry may still be weighed into.
    void ReadOffeneGewichtsklassenFromDB(Tdm1& dm);
    // Hands a class to the age group: it is kept alive by the group, appended to GewichtsklassenList
    // and gets the group as its Altersgruppe. Returns the class.
    tGewichtsklasse* AddGewichtsklasse(std::unique_ptr<tGewichtsklasse> klasse);
    // Rebuilds ViewGewichtsklassenListByGewicht: the classes not deleted, by Sortvalue.
    void UpdateGewichtsklassenListByGewicht();
    // The bounds of the classes in the by-weight view, e.g. "-60,-66,-73,+73" (pool class skipped).
    QString Gewichtsliste(bool piMitKataUndAllKategorie) const;
    // Empties each class's participant list and releases the classes, last to first.
    void Cleanup();

    // Text key of the by-weight sort: the decimal key filled with leading zeros to 7 characters
    // (66000 → "0066000", -1 → "00000-1").
    static QString SortText(int sortvalue);

private:
    int fGeschlecht = 0;
    std::vector<std::unique_ptr<tGewichtsklasse>> m_klassen; // the classes this group keeps alive
};
