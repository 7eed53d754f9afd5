#pragma once

#include "model/Teilnehmer.h"

// One entry of a person as the editor sees it.
struct tGKEigenschaften {
    int GKPK = -1;       // class of the entry; -1 = the person has no such entry
    int GKPKVorher = -1; // class as loaded
    int PKVorher = -1;   // TeilnehmerPK as loaded; -1 or less = the entry did not exist
    int PlatzPK = 0;     // qualification place
    QString Gewogen;     // the entry's weighed mark
    int GKStatus = -1;   // status of the entry's class; -1 = not read

    void reset() { *this = tGKEigenschaften(); }
};

// A person with all entries: the inherited fields hold what the entries share (names, club, fees,
// weight, link triple), the three records what differs per entry.
class tTeilnehmerInBearbeitung : public tTeilnehmer {
public:
    explicit tTeilnehmerInBearbeitung(bool piNew = false, bool piChanged = false, bool piDeleted = false,
                                      int piDBPK = -1);

    tGKEigenschaften Gewicht;
    tGKEigenschaften Allkategorie;
    tGKEigenschaften Kata;

    void Create(bool piNew, bool piChanged, bool piDeleted, int piDBPK) override;
    // Loads the entry piDBPK and every entry linked to it, with the status of each entry's class.
    void CreateFromDB(Tdm1& dm, int piDBPK) override;
    // Saves all entries of the person (store or remove as the link triple says) in one transaction:
    // either every entry is written or, when a statement fails, none; the DbError reaches the caller.
    void SetToDB(Tdm1& dm);
    using tTeilnehmer::SetToDB;
    // The writes of SetToDB inside the caller's transaction. A removed entry goes with its scale
    // assignments; a failure throws (TeilnehmerLoeschFehler for a removal) and shows nothing, so no
    // message box opens while the transaction holds the database.
    void EintraegeSchreiben(Tdm1& dm);

private:
    void eintragSpeichern(Tdm1& dm, const tGKEigenschaften& eintrag);
    void eintragEntfernen(Tdm1& dm, const tGKEigenschaften& eintrag);
};
