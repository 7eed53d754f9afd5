#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>
#include <cstdint>
#include <stdexcept>

// Small shared routines: versions, the date-time text of the configuration file, formatting.

// A field of a date-time text that is not a number.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "6.0.17.0" as one number (four 16-bit fields, major first) so versions compare as numbers.
std::uint64_t VersionAlsZahl(const QString& version);

// "D2018-01-23-00:00:00:0000" and back. TextAlsDatum throws ConversionError when a field is no number;
// a text without the leading "D" or with an impossible date gives date 0 (the earliest date-time).
QString DatumAlsText(const QDateTime& dateTime);
QDateTime TextAlsDatum(const QString& text);
QDateTime datumNull();

QString ZahlMitNullen(int value, int width);
QString DateinameAusURL(const QString& url);
// True when the age group's draw uses qualification places (draw method neither 0 nor 3).
bool MitQualifikation(int losverfahrenPK);
// Fits a logo rectangle (right = width - 1, bottom = height - 1) into 120 x 50 pixels.
QRect LogoRechteck(const QRect& rectangle);
bool HtmlOeffnen(const QString& address);
// Asks whether the German date format is to be used when the PC's short format is another one; true
// when the format was changed (date fields already shown then take it over: start-up does that).
bool DatumsformatPruefen();
// The built-in level names 1..9 (1 has none).
QString EbeneName(int level);
