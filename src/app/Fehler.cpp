/*
 * Turns exceptions caught at command boundaries into user messages. Both entry points first pass
 * the exception through protokollieren, which logs a ProtokollierterFehler's message and detail
 * when a general log is current. They then show its numbered message or build its short text. Any
 * other std::exception uses what() alone.
 */
#include "app/Fehler.h"

#include "app/GeneralLog.h"
#include "app/Messages.h"

namespace {
// Writes a ProtokollierterFehler's text and detail to the general log; null for other exceptions.
const ProtokollierterFehler* protokollieren(const std::exception& e) {
    const auto* protokolliert = dynamic_cast<const ProtokollierterFehler*>(&e);
    if (protokolliert == nullptr)
        return nullptr;
    if (GeneralLog* log = GeneralLog::current()) {
        QString beschreibung = protokolliert->message();
        if (!protokolliert->detail().isEmpty())
            beschreibung += QStringLiteral(" SQL: ") + protokolliert->detail();
        try {
            log->add(protokolliert->protokollTitel(), beschreibung, GeneralLog::Error);
        } catch (const std::exception&) {
            // A log that cannot be written must not hide the message.
        }
    }
    return protokolliert;
}
} // namespace

void ZeigeAusnahme(const std::exception& e) {
    const ProtokollierterFehler* protokolliert = protokollieren(e);
    if (protokolliert == nullptr) {
        ZeigeFehler(0, QString::fromStdString(e.what()), 0, false);
        return;
    }
    ZeigeFehler(protokolliert->meldungsNummer(), protokolliert->meldungsText(), 0, false);
}

QString AusnahmeText(const std::exception& e) {
    const ProtokollierterFehler* protokolliert = protokollieren(e);
    if (protokolliert == nullptr)
        return QString::fromStdString(e.what());
    const int nummer = protokolliert->meldungsNummer();
    // Number 17 with short text "x" gives "Fehler 17: x"; number 0 gives "x" alone.
    return nummer > 0 ? QStringLiteral("Fehler %1: %2").arg(nummer).arg(protokolliert->kurzText())
                      : protokolliert->kurzText();
}
