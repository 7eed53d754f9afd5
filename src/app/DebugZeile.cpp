/*
 * Keeps one process-wide receiver function and hands it each trace line prefixed with the current
 * time. With no receiver set, the line is not even built.
 */
#include "app/DebugZeile.h"

#include "platform/Clock.h"

namespace {
DebugEmpfaenger& empfaenger() {
    static DebugEmpfaenger e;
    return e;
}
} // namespace

void setDebugEmpfaenger(DebugEmpfaenger e) {
    empfaenger() = std::move(e);
}

void DebugZeile(const QString& unitName, const QString& text) {
    if (!empfaenger())
        return;
    empfaenger()(Clock::now().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + unitName + text);
}
