/*
 * Fixed classification rules: the two pseudo-class names, the 0 to 999 kg pool class, locked
 * statuses and translated status texts.
 */
#include "weighing/Wiegeregeln.h"

#include "app/Texts.h"

namespace Wiegeregeln {

bool IstPseudoklasse(const QString& klassenname) {
    return klassenname == QStringLiteral("Allkategorie") || klassenname == QStringLiteral("Kata");
}

bool IstPoolklasse(int gewichtGroesserKg, int gewichtKleinerKg) {
    return gewichtGroesserKg == 0 && gewichtKleinerKg == 999;
}

bool StatusGesperrt(int status) {
    // Inclusive, so statuses 2, 3 and 4 lock the class.
    return status >= 2 && status <= 4;
}

QString StatusText(int status) {
    return Uebersetze(QStringLiteral("DefStatus"), QString::number(status), QStringLiteral("Status"));
}

} // namespace Wiegeregeln
