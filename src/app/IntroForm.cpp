/*
 * Builds the frameless splash window that stays on top: a painted picture with three right-aligned
 * labels for the module name, the version and the current start-up step. setAction and
 * showCentered repaint and process pending non-input events themselves, so the window updates
 * while start-up code holds the thread. The module label gets its text each time the window is
 * shown.
 */
#include "app/IntroForm.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {
// All three labels share this style: bold 13-pixel Arial on one 366×20 line, 16 pixels from the
// left, with a transparent background so the black window shows through.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QColor& color, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(16, top, 366, 20);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}
} // namespace

TIntroForm::TIntroForm(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
    setObjectName(QStringLiteral("IntroForm"));
    setFixedSize(398, 400);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    lblMOdul = makeLabel(this, "lblMOdul", QString(), Qt::white, 300);
    lblVersion = makeLabel(this, "lblVersion", QString(), Qt::white, 322);
    lblAction = makeLabel(this, "lblAction", QStringLiteral("Lade Applikation..."), QColor(0, 200, 0), 360);
}

void TIntroForm::setVersion(const QString& version) {
    lblVersion->setText(QStringLiteral("Version: ") + version);
}

void TIntroForm::setAction(const QString& action) {
    lblAction->setText(action);
    repaint();
    // ExcludeUserInputEvents lets paint and layout events through while clicks and keys wait in
    // the queue, so input cannot break into start-up.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TIntroForm::showCentered() {
    // Centers on the screen's available area, which leaves out task bars; with no primary screen
    // the window keeps its position.
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TIntroForm::showEvent(QShowEvent* event) {
    lblMOdul->setText(QStringLiteral("Wiege-Modul"));
    QWidget::showEvent(event);
}

void TIntroForm::paintEvent(QPaintEvent*) {
    // The splash picture: a judo mat in the tournament colours with the product name.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from top to bottom, dark blue into black, over the full height; the red
    // frame and both texts sit in the 318-pixel-wide area starting at x 40.
    QLinearGradient mat(0, 0, 0, height());
    mat.setColorAt(0, QColor(20, 40, 90));
    mat.setColorAt(1, Qt::black);
    painter.fillRect(rect(), mat);
    painter.setPen(QPen(QColor(200, 30, 30), 6));
    painter.drawRect(QRect(40, 40, 318, 220));
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(40);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(40, 90, 318, 60), Qt::AlignCenter, QStringLiteral("Randolin 6"));
    QFont sub(QStringLiteral("Arial"));
    sub.setPixelSize(16);
    painter.setFont(sub);
    painter.drawText(QRect(40, 160, 318, 40), Qt::AlignCenter, QStringLiteral("Judo-Turnierverwaltung"));
}
