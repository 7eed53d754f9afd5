/*
 * Builds the fixed-size trace dialog and registers it as the single receiver of DebugZeile lines.
 * The most recently constructed window takes over both the instance pointer and the receiver. Its
 * destructor releases them only if it still holds them.
 */
#include "app/DebugWindow.h"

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
    // Close only hides the window, so the collected lines survive until it is destroyed.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    g_instance = this;
    // The receiver captures this, which is why the destructor must clear it before the text edit
    // is gone.
    setDebugEmpfaenger([this](const QString& zeile) { appendLine(zeile); });
}

TfrmDebug::~TfrmDebug() {
    // An older window destroyed after a newer one was created must not unregister the newer one.
    if (g_instance == this) {
        g_instance = nullptr;
        setDebugEmpfaenger({});
    }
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
