#include "app/DebugWindow.h"

#include "platform/Clock.h"

#include <QPushButton>
#include <QTextEdit>

namespace {
TfrmDebug* g_instance = nullptr;
}

TfrmDebug::TfrmDebug(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDebug"));
    setWindowTitle(QStringLiteral("Debug-Fenster"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(449, 453);

    rtfDebug = new QTextEdit(this);
    rtfDebug->setObjectName(QStringLiteral("rtfDebug"));
    rtfDebug->setGeometry(8, 8, 433, 393);
    rtfDebug->setReadOnly(true);
    rtfDebug->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnclear = new QPushButton(QStringLiteral("Clear"), this);
    btnclear->setObjectName(QStringLiteral("btnclear"));
    btnclear->setGeometry(8, 413, 100, 25);
    connect(btnclear, &QPushButton::clicked, this, &TfrmDebug::btnclearClick);

    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setGeometry(341, 413, 100, 25);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    g_instance = this;
}

TfrmDebug::~TfrmDebug() {
    if (g_instance == this)
        g_instance = nullptr;
}

TfrmDebug* TfrmDebug::instance() {
    return g_instance;
}

void TfrmDebug::appendLine(const QString& line) {
    rtfDebug->append(line);
}
QString TfrmDebug::text() const {
    return rtfDebug->toPlainText();
}
void TfrmDebug::btnclearClick() {
    rtfDebug->clear();
}

void DebugZeile(const QString& unitName, const QString& text) {
    if (g_instance == nullptr)
        return;
    g_instance->appendLine(Clock::now().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + unitName +
                           text);
}
