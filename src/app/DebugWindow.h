#pragma once

#include "app/DebugZeile.h"

#include <QDialog>

class QTextEdit;
class QPushButton;

// An always-on-top trace window that the scale dialogs write into. It lives hidden for the whole run;
// the user can bring it up from the application menu.
class TfrmDebug : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDebug(QWidget* parent = nullptr);
    ~TfrmDebug() override;

    void appendLine(const QString& line);
    QString text() const;

    // The window that DebugZeile writes to (the latest created); none before start-up created it.
    static TfrmDebug* instance();

public slots:
    void btnclearClick();

private:
    QTextEdit* rtfDebug = nullptr;
    QPushButton* btnclear = nullptr;
};
