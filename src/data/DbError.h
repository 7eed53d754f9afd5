#pragma once

#include "app/Fehler.h"

#include <QLoggingCategory>
#include <QString>

// Diagnostics of the data layer: every failed statement with its text and the driver's message.
Q_DECLARE_LOGGING_CATEGORY(rlw6Data)

// A database error raised to the caller: the driver's text and the statement that failed. Shown at a
// command boundary through ZeigeAusnahme, which writes the statement to the general log.
class DbError : public ProtokollierterFehler {
public:
    DbError(const QString& message, const QString& statement = QString())
        : ProtokollierterFehler(message, statement) {}
    QString statement() const { return detail(); }
    QString protokollTitel() const override { return QStringLiteral("DbError"); }
};
