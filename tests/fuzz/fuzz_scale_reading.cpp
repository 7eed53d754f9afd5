// The registration check and the weight reading of every scale type on arbitrary bodies. The first byte
// chooses the type; the rest is the body as the port delivers it (Latin-1).
#include "scale/Waagenprotokoll.h"

#include <QLocale>
#include <cstdint>
#include <cstdlib>

using namespace Waagenprotokoll;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const int typ = data[0] % 7; // 0 and 6: no known type
    const QString body = QString::fromLatin1(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    ReplyfromelWaageisValid(body, typ);
    const auto w = ScaleReading(body, typ);
    if (w) {
        // No scale shows more than a few hundred kilograms; a reading far beyond that is a misread.
        if (!gueltigerTyp(typ) || w->Anzeige.isEmpty() || w->Gewicht > 10000000 || w->Gewicht < -10000000)
            std::abort();
    }
    // The cuts of a whole message must not read past its ends either.
    ReplyfromelWaageisValid(KoerperFuerPruefung(body, typ), typ);
    ScaleReading(KoerperFuerGewicht(body, typ), typ);
    return 0;
}
