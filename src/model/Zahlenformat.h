#pragma once

#include <QLocale>
#include <QString>

// Decimal texts of the program follow the workstation's regional settings (66,5 on a German PC). The
// locale is kept in one place so tests can choose it instead of depending on the machine's.
class Zahlenformat {
public:
    // The regional settings in use: QLocale::system() unless set otherwise.
    static QLocale locale();
    static void setLocale(const QLocale& locale);
    static void resetLocale();

    // Grams as kilograms in the shortest decimal form: 66000 → "66", 66500 → "66,5".
    static QString KgKurz(int gramm);
    // A number with a fixed count of decimals, no group separators: (66.4, 1) → "66,4".
    static QString Fest(double wert, int nachkommastellen);
};
