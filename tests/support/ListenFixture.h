#pragma once

#include "support/TestInstallation.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class Tdm1;
class TdmTurnier;
class tSettings;

// A tournament for the weigh lists: three age groups, sorted on the lists by their youngest birth year
// (U15 w, U18 m, Männer), and six entries whose weighed marks cover "x", NULL, empty and a blank.
//
//  PK  Name          AG            class    gewogen
//   1  Adler, Tom     2 U18 m      -60 kg   x
//   2  Berg, Ole      2 U18 m      -60 kg   NULL
//   3  Cramer, Jan    2 U18 m      -60 kg   ''
//   4  Dorn, Max      2 U18 m      -66 kg   x
//   5  Ernst, Paul    5 Männer     -73 kg   ' '
//   6  Fuchs, Lena    7 U15 w      -40 kg   NULL
//
// The tournament "Landesmeisterschaft" in Köln lists clubs (level 9) and abbreviates by state (6).
class ListenTurnier {
public:
    explicit ListenTurnier(const QString& sprachcode = QStringLiteral("DE"),
                           const QString& datumVon = QStringLiteral("2018-02-01"),
                           const QString& datumBis = QStringLiteral("2018-02-02"));
    ~ListenTurnier();

    TestInstallation installation;
    std::unique_ptr<Tdm1> dm;
    std::unique_ptr<TdmTurnier> turnier;
    std::unique_ptr<tSettings> settings;

    // `anzahl` more entries in one class, keys from `abPK`, names "Name001, Vorname" ..., not weighed.
    void vieleTeilnehmer(int altersgruppe, int gewichtsklasse, int anzahl, int abPK) const;
};

// Text and pages of a PDF file, read with the poppler tools.
namespace PdfText {
int seiten(const QString& pdf);
// The text of one page (1-based), its layout kept; empty when the file cannot be read.
QString seite(const QString& pdf, int nummer);
QString alles(const QString& pdf);
} // namespace PdfText
