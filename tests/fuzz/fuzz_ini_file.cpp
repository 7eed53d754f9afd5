// The INI reader on arbitrary file contents (any encoding the decoder tries), then every section and key
// found read back, as the configuration, language and installation files are read.
#include "platform/IniFile.h"

#include <cstdint>
#include <cstdlib>

namespace {
// The name with the case of its ASCII letters swapped.
QString flipAscii(QString name) {
    for (QChar& c : name) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return name;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini;
    ini.parse(QString(), bytes);
    // Every section and key the text names is found again by the name it is written with, and in the
    // other case for plain letters (a full upper-casing maps "ß" to "SS", which no INI reader folds).
    const QString text = IniFile::decode(bytes);
    QString section;
    bool inSection = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')) &&
            trimmed.size() >= 2) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            inSection = true;
            if (!ini.hasSection(section) || !ini.hasSection(flipAscii(section)))
                std::abort(); // a section the file names is not found
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || !inSection)
            continue;
        const QString key = line.left(eq).trimmed();
        if (!ini.hasKey(flipAscii(section), key) || !ini.hasKey(section, flipAscii(key)))
            std::abort(); // a key the file holds is not found
        ini.readInteger(section, key, -1);
    }
    // Writing a key and reading it back gives the value written, whatever the file held.
    ini.writeString(QStringLiteral("Fuzz"), QStringLiteral("Wert"), QStringLiteral("a,b;\"c\""));
    if (ini.readString(QStringLiteral("FUZZ"), QStringLiteral("wert"), QString()) !=
        QStringLiteral("a,b;\"c\""))
        std::abort();
    return 0;
}
