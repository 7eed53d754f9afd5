#pragma once

#include "support/KoordinationFixture.h"

#include <QStringList>
#include <memory>

class TdmLosen;
class TdmTurnier;

// A tournament for the club tests, on two workstations A and B of one database file. Association tree
// (key: name, level, parent):
//
//    2 Deutscher Judo-Bund (2)
//   25 Sonderverband (7, parent 2)          20 Niedersachsen (6, parent 2: the tournament's association)
//   21 Bayern (6, parent 2)                 30 Bezirk Hannover (7, 20)   31 Bezirk Braunschweig (7, 20)
//   33 Bezirk Lüneburg (7, 20)              32 Oberbayern (7, 21)
//   40 Kreis Hildesheim (8, 30)             41 Kreis Hameln (8, 30)      42 Kreis Augsburg (8, 32)
//
// Clubs: 5 "JC Hildesheim" under 40 (rows 8, 7, 6, 2; participants 1, 2), 6 "TSV München" under 32
// (rows 7, 6, 2; participant 3), 7 "Ohne Verband" without rows. Lots: club 5 has 1, club 6 has 2.
class VereinTurnier : public KoordinationFixture {
public:
    VereinTurnier(int losEbene = 9, int verbandEbene = 9, int kuerzelEbene = 7);
    ~VereinTurnier();

    std::unique_ptr<TdmTurnier> turnierA;
    std::unique_ptr<TdmLosen> losenA;
    std::unique_ptr<TdmTurnier> turnierB;
    std::unique_ptr<TdmLosen> losenB;

    // "VereinPK|EbenePK|VerbandPK" of one club, lowest level first.
    QStringList vereinVerband(int vereinPK) const;
    // "TeilnehmerPK|REDAusgeschrieben|REDKuerzel" of a club's participants.
    QStringList teilnehmertexte(int vereinPK) const;
    // Everything the club save may touch, as text: compare before and after.
    QStringList alles() const;
};
