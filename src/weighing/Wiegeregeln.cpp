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
    return status >= 2 && status <= 4;
}

QString StatusText(int status) {
    return Uebersetze(QStringLiteral("DefStatus"), QString::number(status), QStringLiteral("Status"));
}

QString MitWerten(const QString& text, const QStringList& werte) {
    QString ergebnis;
    qsizetype von = 0;
    for (const QString& wert : werte) {
        const qsizetype stelle = text.indexOf(QStringLiteral("%s"), von);
        if (stelle < 0)
            break;
        ergebnis += text.mid(von, stelle - von) + wert;
        von = stelle + 2;
    }
    return ergebnis + text.mid(von);
}

} // namespace Wiegeregeln
