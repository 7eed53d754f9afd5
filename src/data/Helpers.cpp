/*
 * Holds small free helpers for version numbers, padded numbers, a fixed-position date text, file
 * names from URLs, logo sizes, the short date format and level names. DatumAlsText and
 * TextAlsDatum share one text layout, so for four-digit years a value written by the first is read
 * back by the second; the other helpers stand alone.
 */
#include "data/Helpers.h"

#include "app/DateFormats.h"
#include "app/Meldung.h"
#include "platform/ShellOpen.h"

#include <QStringList>

std::uint64_t VersionAlsZahl(const QString& version) {
    std::uint64_t fields[4] = {0, 0, 0, 0};
    QString rest = version;
    for (std::uint64_t& field : fields) {
        // A decimal integer at the start: leading blanks and a sign are accepted.
        int pos = 0;
        while (pos < rest.size() && rest.at(pos) == QLatin1Char(' '))
            ++pos;
        const int start = pos;
        if (pos < rest.size() && (rest.at(pos) == QLatin1Char('-') || rest.at(pos) == QLatin1Char('+')))
            ++pos;
        while (pos < rest.size() && rest.at(pos).isDigit())
            ++pos;
        const long long number = rest.mid(start, pos - start).toLongLong();
        // Only the low 16 bits are kept, so -1 becomes 65535 and larger values wrap.
        field = static_cast<std::uint64_t>(number) & 0xFFFFu;
        if (pos >= rest.size())
            break;
        // Skips exactly one separator character after the digits, whatever it is.
        rest = rest.mid(pos + 1);
    }
    return (fields[0] << 48) + (fields[1] << 32) + (fields[2] << 16) + fields[3];
}

// Pads on the left only; a number already at or beyond the width comes back unchanged.
QString ZahlMitNullen(int value, int width) {
    QString text = QString::number(value);
    while (text.size() < width)
        text.prepend(QLatin1Char('0'));
    return text;
}

// Layout: 'D', year, then month, day, hour, minute and second at two digits each and milliseconds
// at four, so the fields land at the fixed positions TextAlsDatum reads.
QString DatumAlsText(const QDateTime& dateTime) {
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return QLatin1Char('D') + QString::number(d.year()) + QLatin1Char('-') + ZahlMitNullen(d.month(), 2) +
           QLatin1Char('-') + ZahlMitNullen(d.day(), 2) + QLatin1Char('-') + ZahlMitNullen(t.hour(), 2) +
           QLatin1Char(':') + ZahlMitNullen(t.minute(), 2) + QLatin1Char(':') + ZahlMitNullen(t.second(), 2) +
           QLatin1Char(':') + ZahlMitNullen(t.msec(), 4);
}

// The fixed zero point that TextAlsDatum returns for a text without the leading 'D' or with an
// impossible date or time.
QDateTime datumNull() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QDateTime TextAlsDatum(const QString& text) {
    // Fixed character positions, counted from 1 as in the stored format.
    const auto field = [&text](int from, int length) {
        bool ok = false;
        const int value = text.mid(from - 1, length).toInt(&ok);
        if (!ok)
            throw ConversionError(("'" + text + "' ist kein gültiges Datum").toStdString());
        return value;
    };
    // Positions 2, 7, 10, 13, 16, 19 and 22 are the starts of the fields DatumAlsText writes; a
    // field that does not parse as an integer throws ConversionError.
    const int year = field(2, 4), month = field(7, 2), day = field(10, 2);
    const int hour = field(13, 2), minute = field(16, 2), second = field(19, 2), msec = field(22, 4);
    if (!text.startsWith(QLatin1Char('D')))
        return datumNull();
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return datumNull();
    return QDateTime(date, time);
}

// Returns the text after the last slash, the whole text when there is none, and an empty string
// when it ends in a slash.
QString DateinameAusURL(const QString& url) {
    const qsizetype slash = url.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? url : url.mid(slash + 1);
}

// False only for the values 0 and 3.
bool MitQualifikation(int losverfahrenPK) {
    return losverfahrenPK != 0 && losverfahrenPK != 3;
}

// Shrinks the rectangle to fit 120 by 50 pixels, height first, then width. Example: right 239,
// bottom 99 gives right 239*50/99-1 = 119 and bottom 49, so the width step is not needed.
QRect LogoRechteck(const QRect& rectangle) {
    int right = rectangle.right();
    int bottom = rectangle.bottom();
    if (bottom > 49) {
        right = right * 50 / bottom - 1;
        bottom = 49;
    }
    if (right > 119) {
        bottom = bottom * 120 / right - 1;
        right = 119;
    }
    return QRect(QPoint(0, 0), QPoint(right, bottom));
}

bool HtmlOeffnen(const QString& address) {
    return ShellOpen::open(address);
}

// Returns true only when the user agreed and the German formats were set; a format that already
// reads dd.MM.yyyy with a dot separator returns false without asking.
bool DatumsformatPruefen() {
    const QString format = DateFormats::shortDateFormat();
    const QChar separator = DateFormats::dateSeparator();
    QString canonical = format;
    // Every separator is replaced by '/', so the check below matches dd.MM.yyyy only in
    // combination with the dot separator.
    canonical.replace(separator, QLatin1Char('/'));
    if (canonical == QLatin1String("dd/MM/yyyy") && separator == QLatin1Char('.'))
        return false;
    // Built-in German texts: neither the language file nor the log exists yet.
    const QString question = QStringLiteral("Auf diesem PC wurde als kurzes Datemformat ") + format +
                             QStringLiteral(" ermittelt. Soll für den Randolin das deutsche Format ") +
                             QStringLiteral("dd.MM.yyyy verwendet werden (empfohlen)? ");
    if (ZWMessageDlg(question, mtConfirmation, mbYes | mbNo, 0) != mrYes)
        return false;
    DateFormats::set(QStringLiteral("dd.MM.yyyy"), QLatin1Char('.'), QStringLiteral("hh:mm"),
                     QStringLiteral("hh:mm:ss"));
    return true;
}

// Level 1 gives an empty name, levels 2 to 9 give the names in list order, and any other level an
// empty string.
QString EbeneName(int level) {
    static const QStringList names{QString(),
                                   QStringLiteral("Verband"),
                                   QStringLiteral("Nation"),
                                   QStringLiteral("Region"),
                                   QStringLiteral("Gruppe"),
                                   QStringLiteral("Land"),
                                   QStringLiteral("Bezirk"),
                                   QStringLiteral("Kreis"),
                                   QStringLiteral("Verein")};
    return level >= 1 && level <= 9 ? names.at(level - 1) : QString();
}
