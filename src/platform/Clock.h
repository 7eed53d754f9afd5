#pragma once

#include <QDate>
#include <QDateTime>

// "Now" and "today" for the whole program; tests fix them.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void setFixed(const QDateTime& now); // an invalid value returns to the real clock
};
