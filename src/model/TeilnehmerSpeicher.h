#pragma once

#include "data/DbError.h"
#include "data/ResultSet.h"

class Tdm1;
class tTeilnehmerInBearbeitung;

// A Teilnehmer row (or its scale assignments) that could not be deleted. Carries the entry's key for
// message 10108, which the caller shows once the transaction is rolled back.
class TeilnehmerLoeschFehler : public DbError {
public:
    TeilnehmerLoeschFehler(int teilnehmerPK, const DbError& ursache)
        : DbError(ursache.message(), ursache.statement()), m_teilnehmerPK(teilnehmerPK) {}
    int teilnehmerPK() const { return m_teilnehmerPK; }

private:
    int m_teilnehmerPK;
};

// What the participant editor and the participant commands read and write, so that the windows hold no
// SQL: the editor's lookup lists, the person's entries with their class status, saving a person with
// new keys, and deleting a person with all entries.
namespace TeilnehmerSpeicher {

// Column lengths of the shared schema (SQL Server refuses longer texts; SQLite would take them).
constexpr int kNameLaenge = 40;
constexpr int kPassLaenge = 20; // the editor's limit, inside the column's 50
constexpr int kBemerkungLaenge = 255;

// The editor's lookup lists.
ResultSet queLTUAltersgruppe(Tdm1& dm);
ResultSet QueLTUVerein(Tdm1& dm);
// The classes of one age group offered in the editor (ForReference = 1).
ResultSet queLUGewicht(Tdm1& dm, int altersgruppePK);
ResultSet queQuali(Tdm1& dm);
// Every entry of the person with the status of its class.
ResultSet queAlleTeilnehmerfuer1EintragmitGKStatus(Tdm1& dm, int gkTNPK, int allkategorieTNPK, int kataTNPK);

// Deletes one entry row and its scale assignments inside the caller's transaction. Throws
// TeilnehmerLoeschFehler; shows nothing.
void EintragLoeschen(Tdm1& dm, int teilnehmerPK);

// Deletes every existing entry of the person (keys 0 or more, in the order weight class, Allkategorie,
// Kata) with their scale assignments in one transaction: all or nothing. Throws TeilnehmerLoeschFehler
// after the rollback.
void PersonLoeschen(Tdm1& dm, int gkTNPK, int allkategorieTNPK, int kataTNPK);

// Which entries the person is to have after the save.
struct Eintraege {
    bool gewicht = false;
    bool allkategorie = false;
    bool kata = false;
};

// Saves the person in one transaction: each wanted entry keeps its loaded key or gets the next free one
// (highest key + 1, then + 2), the tournament's AktTNPK follows the highest key given out, and all
// entries are written. The keys are taken while the transaction holds the tournament row, so two
// workstations saving at the same moment get different keys. A failure rolls back everything, leaves
// the object as it was and reaches the caller as DbError (TeilnehmerLoeschFehler for a removed entry).
void Speichern(Tdm1& dm, tTeilnehmerInBearbeitung& teilnehmer, const Eintraege& eintraege);

} // namespace TeilnehmerSpeicher
