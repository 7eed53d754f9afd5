/*
 * Supplies the current time, or the fixed time held in a function-local static while a test has
 * set a valid one.
 */
#include "platform/Clock.h"

namespace {
QDateTime& fixedNow() {
    static QDateTime value;
    return value;
}
} // namespace

QDateTime Clock::now() {
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& now) {
    fixedNow() = now;
}
