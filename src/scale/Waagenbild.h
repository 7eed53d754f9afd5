#pragma once

#include <QWidget>

// A drawn platform scale: the picture of the scale dialogs.
class Waagenbild : public QWidget {
public:
    explicit Waagenbild(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {96, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
