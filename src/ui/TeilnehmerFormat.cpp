/*
 * Formats a weight held in tenths of the shown unit as text with a fixed comma before its last
 * digit, and gives the number the reader sees.
 */
#include "ui/TeilnehmerFormat.h"

#include <cmath>

QString KgText(const QVariant& kg) {
    if (kg.isNull() || !kg.isValid())
        return QString();
    const long long zehntel = std::llround(kg.toDouble());
    const long long betrag = zehntel < 0 ? -zehntel : zehntel;
    return (zehntel < 0 ? QStringLiteral("-") : QString()) + QString::number(betrag / 10) + QLatin1Char(',') +
           QString::number(betrag % 10);
}

double KgAnzeigeWert(double kg) {
    return static_cast<double>(std::llround(kg)) / 10.0;
}
