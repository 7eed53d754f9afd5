#pragma once

#include <QString>
#include <QStringList>

// Rules of weighing shared by the flow and its dialogs.
namespace Wiegeregeln {

// The weighed mark: only "x" counts as weighed; empty, NULL and a blank mean not weighed.
inline const QString kGewogen = QStringLiteral("x");
// What taking a weighing back writes.
inline const QString kNichtGewogen = QStringLiteral(" ");

inline bool IstGewogen(const QString& kennzeichen) {
    return kennzeichen == kGewogen;
}

// Allkategorie and Kata entries sit in pseudo-classes of these names; they are never weighed on the scale
// and cannot change their class.
bool IstPseudoklasse(const QString& klassenname);

// The pool class of a pool-system age group, by the bounds the participant list shows in whole kilograms
// (NULL reads as 0).
bool IstPoolklasse(int gewichtGroesserKg, int gewichtKleinerKg);

// Status 2, 3 and 4 (drawn, fighting, finished) block choosing a class and taking a weighing back.
bool StatusGesperrt(int status);
// The status text of the language file ("DefStatus"), "Status" when missing.
QString StatusText(int status);

} // namespace Wiegeregeln
