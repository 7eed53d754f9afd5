/*
 * Paints a scale scaled to the widget's size: a grey platform, a column, and a dark display head
 * that shows 0.0 in green.
 */
#include "scale/Waagenbild.h"

#include <QPainter>

Waagenbild::Waagenbild(QWidget* parent) : QWidget(parent) {
    setMinimumSize(sizeHint());
}

void Waagenbild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const qreal h = height();
    p.setPen(QPen(QColor(60, 60, 60), 2));
    // Platform, column and display head.
    p.setBrush(QColor(170, 170, 175));
    p.drawRoundedRect(QRectF(w * 0.1, h * 0.78, w * 0.8, h * 0.14), 3, 3);
    p.setBrush(QColor(120, 120, 125));
    p.drawRect(QRectF(w * 0.46, h * 0.3, w * 0.08, h * 0.48));
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(w * 0.3, h * 0.08, w * 0.4, h * 0.24), 3, 3);
    p.setPen(QColor(90, 230, 90));
    QFont f = font();
    // The digit height follows the widget's height but never drops below 8 pixels. At the 80-pixel
    // size hint it is 11.
    f.setPixelSize(qMax(8, int(h * 0.14)));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(w * 0.3, h * 0.08, w * 0.4, h * 0.24), Qt::AlignCenter, QStringLiteral("0.0"));
}
