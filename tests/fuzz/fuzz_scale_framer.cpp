// The serial port's framing machine on arbitrary line bytes, every completed message cut and read as the
// station reads it. The first byte chooses the scale type, the second the characters appended after
// the end character; the rest is the line.
#include "scale/MessageFramer.h"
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
    if (size < 2)
        return 0;
    const int typ = data[0] % 6; // 0: no known type
    const WaagenTyp& t = WaagenTypTabelle(typ);
    MessageFramer f;
    f.MessageStartChar = t.MessageStartChar;
    f.MessageEndChar = t.MessageEndChar;
    f.MessageAppendCount = data[1] % 4;
    for (size_t i = 2; i < size; ++i) {
        if (!f.feed(static_cast<char>(data[i]))) {
            if (f.message().size() > MessageFramer::kMaxFrame + 1)
                std::abort(); // a frame past its bound
            continue;
        }
        const QByteArray& m = f.message();
        // A completed message begins with the start character and holds the end character right before
        // the appended ones.
        if (m.size() < 2 + f.MessageAppendCount || m.front() != t.MessageStartChar ||
            m.at(m.size() - 1 - f.MessageAppendCount) != t.MessageEndChar || f.state() != msDone)
            std::abort();
        const QString message = QString::fromLatin1(m);
        ReplyfromelWaageisValid(KoerperFuerPruefung(message, typ), typ);
        if (const auto w = ScaleReading(KoerperFuerGewicht(message, typ), typ); w && w->Anzeige.isEmpty())
            std::abort(); // a weight the display could not show
    }
    return 0;
}
