#pragma once

#include <QVariant>

// The weight column Kg holds hundreds of grams. It shows with the pattern "##0','0": rounded to a whole
// number (halves away from zero) with a comma before its last digit, whatever the locale: 66500 g
// (665) shows as 66,5, 100 g as 0,1, 0 g as 0,0. NULL shows nothing.
QString KgText(const QVariant& kg);
// The number the user reads in the cell (66,5 for 665), for comparing typed text.
double KgAnzeigeWert(double kg);
