/*
 * Draws the program's small icons into pixmaps with QPainter: two 24×16 flags and a 16×16 colour
 * swatch. The swatch has a grey outline and can be split diagonally into two colours.
 */
#include "ui/Bildchen.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
constexpr int kBreite = 24;
constexpr int kHoehe = 16;
} // namespace

QIcon FlaggeDeutsch() {
    QPixmap bild(kBreite, kHoehe);
    QPainter p(&bild);
    const QColor streifen[] = {QColor(0, 0, 0), QColor(221, 0, 0), QColor(255, 206, 0)};
    // Each stripe starts at row i*16/3 (0, 5, 10) and is 16/3+1 = 6 rows high. Together they cover
    // rows 0 to 15 with no gap left by the integer division.
    for (int i = 0; i < 3; ++i)
        p.fillRect(0, i * kHoehe / 3, kBreite, kHoehe / 3 + 1, streifen[i]);
    return QIcon(bild);
}

QIcon FlaggeEnglisch() {
    QPixmap bild(kBreite, kHoehe);
    bild.fill(QColor(1, 33, 105));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(0, 0, kBreite, kHoehe);
    p.drawLine(0, kHoehe, kBreite, 0);
    p.setPen(QPen(QColor(200, 16, 46), 1.5));
    p.drawLine(0, 0, kBreite, kHoehe);
    p.drawLine(0, kHoehe, kBreite, 0);
    // White bands are painted over the diagonals, then narrower red bands inside them: white spans
    // x 9 to 14 and red x 10 to 13 around the middle.
    p.fillRect(kBreite / 2 - 3, 0, 6, kHoehe, Qt::white);
    p.fillRect(0, kHoehe / 2 - 3, kBreite, 6, Qt::white);
    p.fillRect(kBreite / 2 - 2, 0, 4, kHoehe, QColor(200, 16, 46));
    p.fillRect(0, kHoehe / 2 - 2, kBreite, 4, QColor(200, 16, 46));
    return QIcon(bild);
}

QIcon Farbfeld(const QColor& farbe, const QColor& zweiteFarbe) {
    QPixmap bild(kHoehe, kHoehe);
    bild.fill(farbe);
    QPainter p(&bild);
    if (zweiteFarbe.isValid()) {
        QPainterPath dreieck;
        // The path covers the lower-right half, below the line from the top-right to the
        // bottom-left corner.
        dreieck.moveTo(kHoehe, 0);
        dreieck.lineTo(kHoehe, kHoehe);
        dreieck.lineTo(0, kHoehe);
        dreieck.closeSubpath();
        p.fillPath(dreieck, zweiteFarbe);
    }
    p.setPen(QColor(90, 90, 90));
    // A rectangle of kHoehe-1 keeps the one-pixel outline inside the 16-pixel square.
    p.drawRect(0, 0, kHoehe - 1, kHoehe - 1);
    return QIcon(bild);
}
