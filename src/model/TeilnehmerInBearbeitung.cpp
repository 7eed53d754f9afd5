/*
 * Loads and saves all entries of one person (weight class, Allkategorie, Kata) through a single
 * tTeilnehmer object whose inherited fields are shared by every entry. CreateFromDB loads one
 * entry, keeps the link triple as each record's loaded key, then reads every row with the same
 * triple to fill the matching record and the status of its class. Saving goes through the entries
 * in a fixed order, copying each record's class, place, weighed mark and flags into the inherited
 * fields before the inherited write. SetToDB wraps these writes in a transaction and restores the
 * object when any step throws.
 */
#include "model/TeilnehmerInBearbeitung.h"

#include "data/ResultSet.h"
#include "data/Tdm1.h"
#include "data/Transaction.h"
#include "model/TeilnehmerSpeicher.h"

namespace {
QString n(int value) {
    return QString::number(value);
}

// Copies one row into a record; the loaded class is kept a second time in GKPKVorher.
void eintragUebernehmen(tGKEigenschaften& eintrag, const ResultSet& r) {
    eintrag.GKPK = r.asInteger(QStringLiteral("GewichtsklassePK"));
    eintrag.GKPKVorher = eintrag.GKPK;
    eintrag.PlatzPK = r.asInteger(QStringLiteral("PlatzPK"));
    eintrag.Gewogen = r.asString(QStringLiteral("gewogen"));
}
} // namespace

tTeilnehmerInBearbeitung::tTeilnehmerInBearbeitung(bool piNew, bool piChanged, bool piDeleted, int piDBPK)
    : tTeilnehmer(piNew, piChanged, piDeleted, piDBPK) {}

void tTeilnehmerInBearbeitung::Create(bool piNew, bool piChanged, bool piDeleted, int piDBPK) {
    tTeilnehmer::Create(piNew, piChanged, piDeleted, piDBPK);
    Gewicht.reset();
    Allkategorie.reset();
    Kata.reset();
}

void tTeilnehmerInBearbeitung::CreateFromDB(Tdm1& dm, int piDBPK) {
    tTeilnehmer::CreateFromDB(dm, piDBPK);
    if (PK == -1)
        return; // vanished meanwhile; the warning has been shown
    // The loaded keys later decide per entry between insert, update and removal.
    Gewicht.PKVorher = GKTNPK;
    Allkategorie.PKVorher = AllkategorieTNPK;
    Kata.PKVorher = KataTNPK;

    // Every entry of the person carries the same link triple, so this returns all of them; an
    // unset key takes part as -1.
    const auto q =
        dm.DBNewQuery(QStringLiteral("Select TeilnehmerPK,GewichtsklassePK,PlatzPK,gewogen from Teilnehmer "
                                     "where AllkategorieTNPK =") +
                      n(AllkategorieTNPK) + QStringLiteral(" and KataTNPK =") + n(KataTNPK) +
                      QStringLiteral(" and GKTNPK =") + n(GKTNPK));
    for (q->first(); !q->eof(); q->next()) {
        const int pk = q->asInteger(QStringLiteral("TeilnehmerPK"));
        // Independent checks: each row is matched against all three keys of the triple.
        if (pk == AllkategorieTNPK)
            eintragUebernehmen(Allkategorie, *q);
        if (pk == KataTNPK)
            eintragUebernehmen(Kata, *q);
        if (pk == GKTNPK) {
            eintragUebernehmen(Gewicht, *q);
            // The inherited class follows the weight-class entry.
            GewichtsklassePK = Gewicht.GKPK;
        }
    }

    // The status is read only for records that got a class from a row; the others keep -1.
    if (Allkategorie.GKPK != -1)
        Allkategorie.GKStatus = dm.GewichtsklasseStatus(AltersgruppePK, Allkategorie.GKPK);
    if (Kata.GKPK != -1)
        Kata.GKStatus = dm.GewichtsklasseStatus(AltersgruppePK, Kata.GKPK);
    if (GewichtsklassePK != -1)
        Gewicht.GKStatus = dm.GewichtsklasseStatus(AltersgruppePK, Gewicht.GKPK);
}

void tTeilnehmerInBearbeitung::SetToDB(Tdm1& dm) {
    // The steps move PK, the class and the flags from entry to entry; after a failure the object is put
    // back as it was, so the caller can try again with the same data.
    const tTeilnehmerInBearbeitung vorher = *this;
    try {
        Transaction transaktion(dm);
        EintraegeSchreiben(dm);
        transaktion.commit();
    } catch (...) {
        *this = vorher;
        throw;
    }
}

void tTeilnehmerInBearbeitung::EintraegeSchreiben(Tdm1& dm) {
    // Fixed order: weight class, Allkategorie, Kata. A key below 1 means the person is not to have
    // that entry; removal only touches entries that existed when loaded.
    PK = GKTNPK;
    if (GKTNPK < 1) {
        eintragEntfernen(dm, Gewicht);
    } else {
        eintragSpeichern(dm, Gewicht);
    }
    if (AllkategorieTNPK < 1) {
        eintragEntfernen(dm, Allkategorie);
    } else {
        PK = AllkategorieTNPK;
        eintragSpeichern(dm, Allkategorie);
    }
    if (KataTNPK < 1) {
        eintragEntfernen(dm, Kata);
    } else {
        PK = KataTNPK;
        eintragSpeichern(dm, Kata);
    }
}

void tTeilnehmerInBearbeitung::eintragSpeichern(Tdm1& dm, const tGKEigenschaften& eintrag) {
    GewichtsklassePK = eintrag.GKPK;
    PlatzPK = eintrag.PlatzPK;
    Gewogen = eintrag.Gewogen;
    // An entry without a loaded key is inserted, otherwise updated; passing insert and edit both
    // true lets these flags choose.
    New = eintrag.PKVorher <= 0;
    Changed = eintrag.PKVorher > 0;
    Deleted = false;
    tTeilnehmer::SetToDB(dm, true, true, false);
}

void tTeilnehmerInBearbeitung::eintragEntfernen(Tdm1& dm, const tGKEigenschaften& eintrag) {
    if (eintrag.PKVorher <= 0)
        return; // never existed: nothing to remove
    // PK and Deleted stay at the removed entry's values until the next store sets them again.
    PK = eintrag.PKVorher;
    Deleted = true;
    TeilnehmerSpeicher::EintragLoeschen(dm, PK);
}
