/*
 * Sorts a database driver's error text into a DbFehlerArt by case-insensitive substring search and
 * maps each kind to a message number and a user text. DbError stores the kind at construction;
 * meldungsText, kurzText and meldungsNummer read it back through the static mappings, and
 * VerbindungGestoert decides which kinds mean the database cannot be used at the moment.
 */
#include "data/DbError.h"

#include "app/Messages.h"

#include <QStringList>

// Defines the category declared in the header under the name rlw6.data.
Q_LOGGING_CATEGORY(rlw6Data, "rlw6.data")

namespace {
// True as soon as any fragment occurs in the text, ignoring case.
bool enthaelt(const QString& text, std::initializer_list<const char*> teile) {
    for (const char* teil : teile)
        if (text.contains(QLatin1String(teil), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

// The first matching group wins, so the order of the checks decides overlapping texts. Example:
// "database is locked" matches no time-out fragment and gives Belegt, which is 9601; a text
// matching nothing gives Sonstiges.
DbFehlerArt DbFehlerArtErkennen(const QString& t) {
    // Time-outs first: FreeTDS reports a lost server as a time-out of the connection as well.
    if (enthaelt(t, {"timeout expired", "timed out", "[HYT00]", "[HYT01]", "time-out", "query timeout"}))
        return DbFehlerArt::Zeitueberschreitung;
    if (enthaelt(t, {"database is locked", "database table is locked", "database is busy",
                     "lock request time out", "deadlock victim", "[40001]"}))
        return DbFehlerArt::Belegt;
    if (enthaelt(t, {"readonly database", "read-only database", "database is read-only", "is read-only",
                     "because the database is read-only"}))
        return DbFehlerArt::Schreibgeschuetzt;
    if (enthaelt(t, {"database or disk is full", "disk is full", "could not allocate space",
                     "transaction log for database", "no space left"}))
        return DbFehlerArt::DatentraegerVoll;
    if (enthaelt(t, {"file is not a database", "file is encrypted or is not a database",
                     "database disk image is malformed"}))
        return DbFehlerArt::KeineDatenbank;
    if (enthaelt(t, {"unable to open database file", "disk i/o error", "no such file",
                     "Keine Verbindung zur Datenbank", "Datenbankdatei nicht gefunden",
                     "communication link failure", "connection not open", "[08S01]", "[08001]", "[08003]",
                     "[08004]", "[08007]", "write to the server failed", "read from the server failed",
                     "server connection failed", "connection failed", "unable to connect", "connection reset",
                     "broken pipe"}))
        return DbFehlerArt::VerbindungVerloren;
    return DbFehlerArt::Sonstiges;
}

// Read-only, full disk and Sonstiges are left out: there the database still answers, only this
// statement cannot succeed.
bool DbError::VerbindungGestoert(DbFehlerArt art) {
    return art == DbFehlerArt::Belegt || art == DbFehlerArt::KeineDatenbank ||
           art == DbFehlerArt::VerbindungVerloren || art == DbFehlerArt::Zeitueberschreitung;
}

// The numbers must match the ones used in Meldungstext; Sonstiges has no number and gives 0.
int DbError::Meldungsnummer(DbFehlerArt art) {
    switch (art) {
    case DbFehlerArt::Belegt:
        return 9601;
    case DbFehlerArt::Schreibgeschuetzt:
        return 9602;
    case DbFehlerArt::DatentraegerVoll:
        return 9603;
    case DbFehlerArt::KeineDatenbank:
        return 9604;
    case DbFehlerArt::VerbindungVerloren:
        return 9605;
    case DbFehlerArt::Zeitueberschreitung:
        return 9606;
    case DbFehlerArt::Sonstiges:
        break;
    }
    return 0;
}

// Each kind's text is fetched under the same number Meldungsnummer returns for it, with the German
// text given as the second argument; Sonstiges gives an empty string.
QString DbError::Meldungstext(DbFehlerArt art) {
    switch (art) {
    case DbFehlerArt::Belegt:
        return MsgText(9601,
                       QStringLiteral("Die Datenbank ist zur Zeit von einem anderen Arbeitsplatz belegt. "
                                      "Bitte versuchen Sie es gleich noch einmal."));
    case DbFehlerArt::Schreibgeschuetzt:
        return MsgText(9602,
                       QStringLiteral("Die Datenbank ist schreibgeschützt; es kann nichts gespeichert "
                                      "werden. Bitte prüfen Sie die Zugriffsrechte auf die Datenbank."));
    case DbFehlerArt::DatentraegerVoll:
        return MsgText(9603, QStringLiteral("Der Datenträger der Datenbank ist voll; es kann nichts "
                                            "gespeichert werden."));
    case DbFehlerArt::KeineDatenbank:
        return MsgText(9604, QStringLiteral("Die Datenbankdatei ist keine gültige Datenbank oder ist "
                                            "beschädigt."));
    case DbFehlerArt::VerbindungVerloren:
        return MsgText(9605, QStringLiteral("Die Verbindung zur Datenbank ist unterbrochen."));
    case DbFehlerArt::Zeitueberschreitung:
        return MsgText(9606, QStringLiteral("Die Datenbank hat nicht rechtzeitig geantwortet "
                                            "(Zeitüberschreitung)."));
    case DbFehlerArt::Sonstiges:
        break;
    }
    return QString();
}

// For Sonstiges only the driver's text is shown, since no kind text exists.
QString DbError::meldungsText() const {
    if (m_art == DbFehlerArt::Sonstiges)
        return message();
    // One line break: the message dialog's text field holds four lines.
    return Meldungstext(m_art) + QLatin1Char('\n') + message();
}

// The short form shows the kind's text without the driver's detail, or the driver's text for
// Sonstiges.
QString DbError::kurzText() const {
    return m_art == DbFehlerArt::Sonstiges ? message() : Meldungstext(m_art);
}
