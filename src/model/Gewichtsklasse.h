#pragma once

#include "model/RLObject.h"
#include "model/Teilnehmerliste.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class ResultSet;
class Tdm1;
class tAltersgruppe;

// One weight class of an age group (a row of AktGewichtsklasse, or one of the pseudo-classes
// "Allkategorie" and "Kata"). Bounds are held in grams, -1 meaning "no bound".
class tGewichtsklasse : public tRLObject {
public:
    tGewichtsklasse() = default; // Create: flags false, PK -1, no competition system

    tAltersgruppe* Altersgruppe = nullptr; // owning age group, not owned here
    tTeilnehmerliste TeilnehmerList;
    tTeilnehmerliste ViewTeilnehmerListByGewicht;
    int PK = -1;
    int AltersgruppePK = 0;
    QString Bezeichnung;
    int Gewichtkleiner = 0;  // upper bound in grams, -1 = none
    int GewichtGroesser = 0; // lower bound in grams, -1 = none
    int Status = 0;
    int WettkampfsystemPK = -1;
    int WettkampfsystemTypPK = 0;
    int DBKampfumPlatz3 = 0;
    int DBKampfUmPlatz5 = 0;
    QDateTime DBDatum;
    int DBWeitermelden = 0;
    int DBMaxJGJ = 0;
    QString DBIdentifikation;
    bool DBForReference = false;
    int DBMaxVorgepoolt = 0;

    // Loads the class (piPK, piAltergsgruppePK). False, and the object unchanged, when there is no row.
    bool GetFromDB(Tdm1& dm, int piPK, int piAltergsgruppePK);
    // Copies the current row of a query on AktGewichtsklasse.
    void AssignRecord(const ResultSet& piQuery);
    // Sort key of the by-weight order: the upper bound for classes without a positive lower bound,
    // otherwise 999999 (they come last).
    int Sortvalue() const;
    void Cleanup() { TeilnehmerList.Clear(); }

    // The pool class of a pool-system age group is known only by its bounds: lower bound exactly 0 and
    // upper bound 999 kg or more (both in grams).
    bool IstPoolklasse() const { return IstPoolklasse(Gewichtkleiner, GewichtGroesser); }
    static bool IstPoolklasse(int gewichtKleinerGramm, int gewichtGroesserGramm);

    // A bound as grams from its kilogram and gram columns: K*1000+G; NULL kilograms give -1 (grams
    // ignored), NULL grams count as 0.
    static int GrenzeInGramm(const QVariant& kilogramm, const QVariant& gramm);
};
