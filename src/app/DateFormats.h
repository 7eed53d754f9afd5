#pragma once

#include <QString>

// The process-wide date and time formats (Qt format strings). They start from the system's regional
// settings; the date-format question at start-up may switch this process to the German format.
class DateFormats {
public:
    static QString shortDateFormat(); // e.g. "dd.MM.yyyy"
    static QChar dateSeparator();
    static QString shortTimeFormat();
    static QString longTimeFormat();
    static void set(const QString& shortDate, QChar separator, const QString& shortTime,
                    const QString& longTime);
    static void resetToSystem();
};
