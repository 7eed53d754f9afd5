/*
 * Formats numbers with a process-wide locale that falls back to the system one. The chosen locale
 * is kept in a function-local static, so setLocale, resetLocale and the formatters share it.
 */
#include "model/Zahlenformat.h"

#include <optional>

namespace {
std::optional<QLocale>& gewaehlt() {
    static std::optional<QLocale> locale;
    return locale;
}

QLocale ohneGruppierung() {
    QLocale locale = Zahlenformat::locale();
    // Without this option, 1234 would be printed as "1.234" on a German locale.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

QLocale Zahlenformat::locale() {
    return gewaehlt().value_or(QLocale::system());
}

void Zahlenformat::setLocale(const QLocale& locale) {
    gewaehlt() = locale;
}

void Zahlenformat::resetLocale() {
    gewaehlt().reset();
}

QString Zahlenformat::KgKurz(int gramm) {
    // The floating-point division keeps the grams; integer division would turn 66500 into 66.
    return ohneGruppierung().toString(gramm / 1000.0, 'f', QLocale::FloatingPointShortest);
}

QString Zahlenformat::Fest(double wert, int nachkommastellen) {
    return ohneGruppierung().toString(wert, 'f', nachkommastellen);
}
