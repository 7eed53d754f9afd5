#pragma once

#include "model/Waagenstatus.h"
#include "support/TestInstallation.h"

#include <QString>
#include <memory>

class Tdm1;
class TdmTurnier;
class Tdmtn;
class TTeilnehmerFormZETHRAWERKRLW6;

// A small tournament for the main window's tests: three age groups (keys 1, 3, 12) with their weight
// classes, grades, places, and eleven entries whose names, marks and weights cover sorting and search.
// Entries 10 (no place) and 11 (unknown grade) never appear in the list.
//
//  PK  Name               AG  class    gewogen  year  grade  club            code  grams
//   1  Müller, Anna        3  -52 kg   x        2009  5      JC Bonn         BN    51500
//   2  Mustermann, Max    12  -66 kg   ''       1990  9      TSV Köln        K
//   3  Maier, Paul         1  -55 kg   NULL     2011  1      JC Aachen       AC
//   4  Münch, Lea          3  -57 kg   ' '      2008  5      JC Bonn         BN
//   5  Zander, Tim        12  +73 kg   x        1985  9      Budokan Essen   E     80100
//   6  Mueller, Jan        1  -50 kg   ''       2010  1      TSV Köln        K
//   7  Nagel, Eva          3  -52 kg   ''       NULL  5      JC Aachen       AC
//   8  Mayer, Ben         12  -73 kg   x        1999  9      Budokan Essen   E     66500
//   9  Müller, Bernd      12  -73 kg   ''       1995  1      TSV Köln        K
//  12  O'Brien, Liam      12  -66 kg   ''       1993  5      Budokan Essen   E     100
class UiTurnier {
public:
    // verbandEbene / kuerzelEbene: the tournament's list and abbreviation levels.
    explicit UiTurnier(const QString& bezeichnung = QStringLiteral("Bezirksmeisterschaft"),
                       int verbandEbene = 9, int kuerzelEbene = 7);
    ~UiTurnier();

    TestInstallation installation;
    std::unique_ptr<Tdm1> dm;
    std::unique_ptr<TdmTurnier> turnier;
    std::unique_ptr<Tdmtn> tn;
    Waagenstatus waage; // no scale registered

    // A main window on these modules (not shown).
    std::unique_ptr<TTeilnehmerFormZETHRAWERKRLW6> fenster();
    void alleTeilnehmerLoeschen() const;
};
