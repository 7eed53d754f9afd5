#pragma once

#include <QString>
#include <stdexcept>

// An error the user reads at a command boundary whose detail belongs in the general log, not in the
// message: a database error's failed statement, for example.
class ProtokollierterFehler : public std::runtime_error {
public:
    ProtokollierterFehler(const QString& message, const QString& detail)
        : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail) {}
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }
    // The title of its general-log entry.
    virtual QString protokollTitel() const { return QStringLiteral("Fehler"); }
    // The numbered message the user reads instead of the raw text (0: the text alone, unnumbered).
    virtual int meldungsNummer() const { return 0; }
    virtual QString meldungsText() const { return m_message; }
    // The numbered text without the detail, for a message that says more around it.
    virtual QString kurzText() const { return meldungsText(); }

private:
    QString m_message;
    QString m_detail;
};

// Shows an exception caught at a command boundary as an error message: a ProtokollierterFehler as its
// numbered message (its text and detail go to the general log first), anything else as its text alone.
void ZeigeAusnahme(const std::exception& e);
// "Fehler <number>: <text>" without the detail (which goes to the log), for a message of the caller's
// own that tells more around it.
QString AusnahmeText(const std::exception& e);
