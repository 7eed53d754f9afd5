#pragma once

#include "model/RLObject.h"

#include <QString>

class Tdm1;

// One participant entry: one row of Teilnehmer (weight-class, Allkategorie or Kata entry of a person).
// Numbers that may be unset hold -1.
class tTeilnehmer : public tRLObject {
public:
    explicit tTeilnehmer(bool piNew = false, bool piChanged = false, bool piDeleted = false, int piDBPK = -1);

    // Resets the object: flags from the arguments, PK = piDBPK, link triple, StartNR and GewichtGramm -1,
    // everything else zero, false or empty. Subclasses extend it; CreateFromDB calls it again.
    virtual void Create(bool piNew, bool piChanged, bool piDeleted, int piDBPK);
    // Loads the entry piDBPK. A vanished entry shows warning 10003 and leaves PK = -1.
    virtual void CreateFromDB(Tdm1& dm, int piDBPK);
    // Writes the entry as its flags and the arguments say: delete, insert, update (in that order; a
    // delete writes nothing else). Throws DbError. The flags stay as they are.
    void SetToDB(Tdm1& dm, bool piInsert, bool piEdit, bool piDelete);

    QString REDAusgeschrieben() const { return fREDAusgeschrieben; }
    void setREDAusgeschrieben(const QString& text) { fREDAusgeschrieben = text; }
    QString REDKuerzel() const { return fREDKuerzel; }
    void setREDKuerzel(const QString& text) { fREDKuerzel = text; }

    // The weight in kilograms with one decimal and the regional separator, e.g. "66,4".
    QString GewichtInKg() const;

    int PK = -1;
    int AltersgruppePK = 0;
    int GewichtsklassePK = 0;
    QString Nachname;
    QString Vorname;
    QString Gewogen;
    int GewichtGramm = -1;
    int AllkategorieTNPK = -1;
    int KataTNPK = -1;
    int GKTNPK = -1;
    int VereinPK = 0;
    int GradPK = 0;
    int Geburtsjahr = 0;
    int StartNR = -1;
    int PlatzPK = 0;
    bool Meldegelderhoeht = false;
    bool Meldegeldbezahlt = false;
    QString Wettkampflizenz;
    QString Passnummer;
    QString Bemerkung;

protected:
    QString fREDAusgeschrieben;
    QString fREDKuerzel;

private:
    void insertRow(Tdm1& dm);
    void updateRow(Tdm1& dm);
};
