// The reading of the update service's SOAP answers on arbitrary bytes, for both operations.
#include "update/RLService.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& operation : {QStringLiteral("RLCurrentVersion"), QStringLiteral("RLLink")}) {
        const RLService::Antwort a = RLService::antwortLesen(xml, operation);
        // A failed call always says why; a successful one carries no error.
        if (a.ok == !a.fehler.isEmpty())
            std::abort();
    }
    return 0;
}
