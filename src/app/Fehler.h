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

private:
    QString m_message;
    QString m_detail;
};

// Shows an exception caught at a command boundary as an error message (its text alone). A
// ProtokollierterFehler first writes its text and detail to the general log.
void ZeigeAusnahme(const std::exception& e);
