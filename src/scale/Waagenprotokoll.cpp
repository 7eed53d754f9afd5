/*
 * Covers five scale types: a settings row for each, cutting a framed message down to its body,
 * checking a registration reply, and reading a weight in tenths of a kilogram with its display
 * text. anwenden applies a type's line and framing settings to a port. KoerperFuerPruefung feeds
 * ReplyfromelWaageisValid, and KoerperFuerGewicht feeds ScaleReading. An unknown type reads type
 * 1's row and gets false or no reading.
 */
#include "scale/Waagenprotokoll.h"

#include <QLocale>
#include <cmath>

namespace Waagenprotokoll {

namespace {
constexpr char STX = 2;
constexpr char ETX = 3;
constexpr char LF = 10;
constexpr char CR = 13;

// Row n is type n. Rows 4 and 5 hold the same values, and type 2 is the only one at 1200 baud with
// even parity.
const WaagenTyp kTabelle[5] = {
    {9600, d8bit, st1bit, paNone, rxMessage, 2000, STX, ETX, true},  // 1
    {1200, d8bit, st1bit, paEven, rxMessage, 1200, STX, ETX, false}, // 2
    {9600, d8bit, st1bit, paNone, rxMessage, 1000, STX, ETX, true},  // 3
    {9600, d8bit, st1bit, paNone, rxMessage, 1000, LF, CR, false},   // 4
    {9600, d8bit, st1bit, paNone, rxMessage, 1000, LF, CR, false},   // 5
};

QString ohneFuehrendeSteuerzeichen(const QString& s) {
    qsizetype i = 0;
    // Drops characters with codes up to 32, that is controls and space, from the front only.
    // Trailing ones stay.
    while (i < s.size() && s.at(i).unicode() <= 32)
        ++i;
    return s.mid(i);
}

// The decimal value of a text of digits (an optional sign first); none for anything else, so a garbled
// field gives no reading instead of a made-up weight.
std::optional<int> zahl(const QString& text) {
    // At most nine characters are accepted, so toInt cannot overflow an int. Examples: "-12" gives
    // -12, while "+" and "7a" give nothing.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    qsizetype i = 0;
    if (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+'))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k) {
        if (text.at(k) < QLatin1Char('0') || text.at(k) > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toInt();
}

QString dezimaltrenner() {
    return QLocale().decimalPoint();
}

// Tenths of a kilogram as the display shows them: 725 as 72,5 and 720 as 72,0.
QString zehntelText(int gewicht) {
    const int betrag = std::abs(gewicht);
    // The sign is added separately because -5 / 10 is 0 in integer division. With a comma locale,
    // -5 becomes -0,5.
    QString text = (gewicht < 0 ? QStringLiteral("-") : QString()) + QString::number(betrag / 10);
    return text + dezimaltrenner() + QString::number(betrag % 10);
}

std::optional<Messwert> typ1(const QString& body) {
    // Example: in "   72.5 kg" the k is at index 8, so p is 9. The five characters from index 2
    // are " 72.5", giving 725 shown as 72.5. A missing kg makes p 0, which gives no reading.
    const int p = static_cast<int>(body.indexOf(QStringLiteral("kg"))) + 1;
    if (p < 7)
        return std::nullopt;
    const QString t = ohneFuehrendeSteuerzeichen(body.mid(p - 7, 5));
    if (t.size() < 3)
        return std::nullopt;
    const auto ganz = zahl(t.left(t.size() - 2));
    const auto zehntel = zahl(t.right(1));
    if (!ganz || !zehntel)
        return std::nullopt;
    return Messwert{*ganz * 10 + *zehntel, t};
}

std::optional<Messwert> typ2(const QString& body) {
    // p is the index just after the first A. Without an A it is 0, and the field is read from the
    // start. Example: "A00725" gives 725.
    const int p = static_cast<int>(body.indexOf(QLatin1Char('A'))) + 1;
    const auto gewicht = zahl(ohneFuehrendeSteuerzeichen(body.mid(p, 5)));
    if (!gewicht)
        return std::nullopt;
    return Messwert{*gewicht, zehntelText(*gewicht)};
}

std::optional<Messwert> typ3(const QString& body) {
    // The N must sit at index 9. Any minus in the six characters before the unit counts as zero. A
    // dot or a comma may separate the tenths, and the display text always uses a comma.
    if (body.indexOf(QLatin1Char('N')) != 9)
        return std::nullopt;
    const int q = static_cast<int>(body.indexOf(QStringLiteral("kg"))) + 1;
    if (q < 8)
        return std::nullopt;
    const QString t = ohneFuehrendeSteuerzeichen(body.mid(q - 8, 6));
    if (t.contains(QLatin1Char('-')))
        return Messwert{0, QStringLiteral("0,0")};
    qsizetype d = t.indexOf(QLatin1Char('.'));
    if (d < 0)
        d = t.indexOf(QLatin1Char(','));
    if (d < 0)
        return std::nullopt;
    const auto ganz = zahl(t.left(d));
    const auto zehntel = zahl(t.mid(d + 1, 1));
    if (!ganz || !zehntel)
        return std::nullopt;
    return Messwert{*ganz * 10 + *zehntel, t.left(d) + QLatin1Char(',') + t.mid(d + 1, 1)};
}

// Types 4 and 5 carry kilograms in four digits and hundredths in two; a message missing any of them
// gives no reading rather than a weight a hundred times too small.
std::optional<int> hundertstelFeld(const QString& body, int anfang) {
    // The character between the two parts is skipped. Example: "0072.50" read from index 0 gives
    // "007250", which is 7250 hundredths.
    const QString t = body.mid(anfang, 4) + body.mid(anfang + 5, 2);
    if (t.size() != 6)
        return std::nullopt;
    return zahl(t);
}

std::optional<Messwert> typ4(const QString& body) {
    const auto hundertstel = hundertstelFeld(body, 0);
    if (!hundertstel)
        return std::nullopt;
    // Integer division truncates, so 7259 hundredths give 725 tenths.
    const int gewicht = *hundertstel / 10;
    return Messwert{gewicht, zehntelText(gewicht)};
}

std::optional<Messwert> typ5(const QString& body) {
    const auto v = hundertstelFeld(body, 1);
    if (!v)
        return std::nullopt;
    // Halves go to the even neighbour (the default rounding mode); v / 10 with a half is exact in binary.
    const int gewicht = static_cast<int>(std::nearbyint(*v / 10.0));
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Example: 7255 hundredths give 726 tenths and show as 72,55 in a comma locale.
    return Messwert{gewicht, locale.toString(*v / 100.0, 'f', 2)};
}
} // namespace

const WaagenTyp& WaagenTypTabelle(int typ) {
    // An out-of-range type reads type 1's row, so the returned reference is always valid.
    return kTabelle[gueltigerTyp(typ) ? typ - 1 : 0];
}

bool gueltigerTyp(int typ) {
    return typ >= 1 && typ <= 5;
}

bool mitAnfrage(int typ) {
    return gueltigerTyp(typ) && WaagenTypTabelle(typ).mitAnfrage;
}

void anwenden(TSerial& port, int typ) {
    const WaagenTyp& t = WaagenTypTabelle(typ);
    port.setBaudrate(t.Baudrate);
    port.setDataBits(t.DataBits);
    port.setStopBits(t.StopBits);
    port.setParity(t.Parity);
    port.setMessageStartChar(t.MessageStartChar);
    port.setMessageEndChar(t.MessageEndChar);
    port.RxEventMode = t.RxEventMode;
}

QString Koerper(const QString& message, Schnitt schnitt) {
    // OhneRahmen drops the first and last character, and the other cut drops the first and last
    // three. A 10-character message gives 8 or 6 characters, and a message too short gives an
    // empty body.
    const qsizetype laenge = message.size() - (schnitt == Schnitt::OhneRahmen ? 2 : 4);
    return laenge > 0 ? message.mid(1, laenge) : QString();
}

QString KoerperFuerPruefung(const QString& message, int typ) {
    return Koerper(message, typ == 4 ? Schnitt::OhneRahmen : Schnitt::OhneRahmenUndZwei);
}

QString KoerperFuerGewicht(const QString& message, int typ) {
    // Types 4 and 5 frame the body with line feed and carriage return alone; the others end with two
    // characters before the end character.
    return Koerper(message, typ == 4 || typ == 5 ? Schnitt::OhneRahmen : Schnitt::OhneRahmenUndZwei);
}

bool ReplyfromelWaageisValid(const QString& body, int typ) {
    if (body.isEmpty())
        return false;
    switch (typ) {
    case 1:
    case 3:
        // The fifth and sixth characters, counted after any leading control characters, must be
        // W1.
        return ohneFuehrendeSteuerzeichen(body).mid(4, 2) == QStringLiteral("W1");
    case 2:
        return body.at(0) == QLatin1Char('A') || (body.size() > 1 && body.at(1) == QLatin1Char('A'));
    case 4:
        // Seven characters with a dot in fifth place, as in 0072.50.
        return body.size() == 7 && body.at(4) == QLatin1Char('.');
    case 5:
        return body.at(0) == QLatin1Char('S') || body.at(0) == QLatin1Char('U');
    default:
        return false;
    }
}

std::optional<Messwert> ScaleReading(const QString& body, int typ) {
    switch (typ) {
    case 1:
        return typ1(body);
    case 2:
        return typ2(body);
    case 3:
        return typ3(body);
    case 4:
        return typ4(body);
    case 5:
        return typ5(body);
    default:
        return std::nullopt;
    }
}

} // namespace Waagenprotokoll
