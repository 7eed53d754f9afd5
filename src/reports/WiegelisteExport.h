#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The weigh lists from the command line, for automation and for a second screen at the desk:
//
//   wiegemodul --weigh-list FILE.pdf [--not-weighed] [--age-group PK]
//
// writes the report as PDF without opening a window, without registering the workstation (no
// Clients row, no locks) and without the date-format question. Messages go to the error output.
namespace WiegelisteExport {

enum Ergebnis {
    Ok = 0,
    FalscheArgumente = 2, // unknown or incomplete arguments
    KeineDatenbank = 3,   // installation record, link file or database not usable
    UnbekannteAltersgruppe = 4,
    DateiNichtSchreibbar = 5,
    Datenbankfehler = 6, // the report query failed
};

// True when the arguments (without the program name) ask for the export.
bool angefordert(const QStringList& arguments);

struct Auftrag {
    QString datei;
    bool zeigeAlle = true;
    int altersgruppePK = -1; // -1: every age group
};
// Reads the export's arguments; false with the reason for anything it does not understand. Other
// switches of the program ("-log", "/loglevel:3", ...) are left alone.
bool lesen(const QStringList& arguments, Auftrag& auftrag, QString& fehler);

// Runs the export on the installation of this process; returns the exit code.
int ausfuehren(const QStringList& arguments, QTextStream& fehlerAusgabe);

} // namespace WiegelisteExport
