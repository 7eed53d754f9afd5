/*
 * Holds one set of date and time format strings, built from the system locale on first use. The
 * getters read its fields, while set and resetToSystem overwrite it in place. The separator is
 * derived from the short date pattern.
 */
#include "app/DateFormats.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
struct Formats {
    QString shortDate;
    QChar separator;
    QString shortTime;
    QString longTime;
};

Formats fromSystem() {
    const QLocale locale = QLocale::system();
    // Every run of y's is replaced, so "dd.MM.yy" becomes "dd.MM.yyyy".
    QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    // Desktop short formats carry four-digit years; Qt's locale data often has two.
    if (!shortDate.contains(QLatin1String("yyyy")))
        shortDate.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    // The separator is the first non-letter in the pattern: "dd.MM.yyyy" gives '.'. A pattern
    // without one keeps '/'.
    QChar separator = QLatin1Char('/');
    for (const QChar c : shortDate) {
        if (!c.isLetter()) {
            separator = c;
            break;
        }
    }
    return {shortDate, separator, locale.timeFormat(QLocale::ShortFormat),
            locale.timeFormat(QLocale::LongFormat)};
}

Formats& formats() {
    // Built once on the first call. set and resetToSystem assign through this same reference, so
    // every later getter sees the change.
    static Formats f = fromSystem();
    return f;
}
} // namespace

QString DateFormats::shortDateFormat() {
    return formats().shortDate;
}
QChar DateFormats::dateSeparator() {
    return formats().separator;
}
QString DateFormats::shortTimeFormat() {
    return formats().shortTime;
}
QString DateFormats::longTimeFormat() {
    return formats().longTime;
}

void DateFormats::set(const QString& shortDate, QChar separator, const QString& shortTime,
                      const QString& longTime) {
    formats() = {shortDate, separator, shortTime, longTime};
}

void DateFormats::resetToSystem() {
    formats() = fromSystem();
}
