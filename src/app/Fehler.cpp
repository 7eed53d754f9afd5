#include "app/Fehler.h"

#include "app/GeneralLog.h"
#include "app/Messages.h"

void ZeigeAusnahme(const std::exception& e) {
    const auto* protokolliert = dynamic_cast<const ProtokollierterFehler*>(&e);
    if (protokolliert == nullptr) {
        ZeigeFehler(0, QString::fromStdString(e.what()), 0, false);
        return;
    }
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
    ZeigeFehler(0, protokolliert->message(), 0, false);
}
