#pragma once

#include <QDoubleSpinBox>

// The station's field for weights and other decimal numbers. Staff type "," or "." — or press the number
// pad's decimal key, whatever the keyboard layout sends for it — and always mean the decimal separator,
// never a thousands separator: "28.3" is 28,3 kg in a German locale too, not 283. The field shows the
// value with the regional decimal separator and without grouping.
class DezimalEingabe : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit DezimalEingabe(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void fixup(QString& text) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The typed text without prefix, suffix and blanks, with "." as the decimal separator.
    QString normalisiert(const QString& text) const;
};
