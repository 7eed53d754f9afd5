#pragma once

#include "app/Fehler.h"

#include <QLoggingCategory>
#include <QString>

// Diagnostics of the data layer: every failed statement with its text and the driver's message.
Q_DECLARE_LOGGING_CATEGORY(rlw6Data)

// What kind of failure the engine reported, as far as the user and the program act on it.
enum class DbFehlerArt {
    Sonstiges,           // a statement the engine refused for its own reasons (syntax, constraint, ...)
    Belegt,              // another connection holds the database or the rows longer than we wait
    Schreibgeschuetzt,   // the database or its file may not be written
    DatentraegerVoll,    // no space left for the database or its log
    KeineDatenbank,      // the file is no database or is damaged
    VerbindungVerloren,  // the file or the server is gone
    Zeitueberschreitung, // the statement did not finish in time
};

// Sorts the driver's text (SQLite, SQL Server through ODBC / FreeTDS, our own texts) into a kind.
DbFehlerArt DbFehlerArtErkennen(const QString& treibertext);

// A database error raised to the caller: the driver's text and the statement that failed. Shown at a
// command boundary through ZeigeAusnahme as a numbered message with the driver's text as detail; the
// text and the statement go to the general log.
class DbError : public ProtokollierterFehler {
public:
    DbError(const QString& message, const QString& statement = QString())
        : ProtokollierterFehler(message, statement), m_art(DbFehlerArtErkennen(message)) {}
    QString statement() const { return detail(); }
    QString protokollTitel() const override { return QStringLiteral("DbError"); }

    DbFehlerArt art() const { return m_art; }
    // The database cannot be used at the moment: a further statement would wait as long or fail the
    // same way, so a flow stops talking to it and leaves the verdict to the alive supervision.
    bool verbindungGestoert() const { return VerbindungGestoert(m_art); }
    static bool VerbindungGestoert(DbFehlerArt art);

    // The message number of the kind (0 for Sonstiges, which shows the driver's text alone).
    static int Meldungsnummer(DbFehlerArt art);
    // The kind's text from the language file, in the user-interface language.
    static QString Meldungstext(DbFehlerArt art);
    int meldungsNummer() const override { return Meldungsnummer(m_art); }
    // The numbered text with the driver's text below it as detail.
    QString meldungsText() const override;
    QString kurzText() const override;

private:
    DbFehlerArt m_art;
};
