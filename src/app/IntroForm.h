#pragma once

#include <QWidget>

class QLabel;

// The splash window shown while the station starts: a picture with the module name, the version and
// the current start-up step.
class TIntroForm : public QWidget {
    Q_OBJECT
public:
    explicit TIntroForm(QWidget* parent = nullptr);

    void setVersion(const QString& version);
    // Shows the step and repaints at once: the event loop is not running yet during start-up.
    void setAction(const QString& action);
    void showCentered();

    QLabel* lblMOdul = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblAction = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
