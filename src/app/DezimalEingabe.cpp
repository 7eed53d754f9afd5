/*
 * Replaces the spin box's locale-bound parsing with one that treats ',' and '.' alike.
 * normalisiert strips prefix, suffix and blanks and turns ',' into '.'; validate, valueFromText
 * and fixup then read that form with the C locale. textFromValue writes back in the widget's
 * locale. keyPressEvent turns a typed separator into that locale's decimal point before the base
 * class sees it.
 */
#include "app/DezimalEingabe.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

DezimalEingabe::DezimalEingabe(QWidget* parent) : QDoubleSpinBox(parent) {}

QString DezimalEingabe::normalisiert(const QString& text) const {
    QString t = text;
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    t = t.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

QValidator::State DezimalEingabe::validate(QString& text, int&) const {
    const QString t = normalisiert(text);
    // A lone "-" or "." may still grow into a number, so typing may go on.
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("."))
        return QValidator::Intermediate;
    qsizetype i = 0;
    if (t.at(0) == QLatin1Char('-')) {
        // A minus sign is refused outright when the range has no negative values.
        if (minimum() >= 0)
            return QValidator::Invalid;
        i = 1;
    }
    int separatoren = 0;
    int nachkommastellen = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.')) {
            if (++separatoren > 1)
                return QValidator::Invalid;
        } else if (c.isDigit()) {
            // Digits after the separator are counted against decimals(). With 2 decimals, "28.34"
            // passes and "28.345" is Invalid.
            if (separatoren > 0 && ++nachkommastellen > decimals())
                return QValidator::Invalid;
        } else {
            return QValidator::Invalid;
        }
    }
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    // Text such as "-." passes the character check but is no number yet.
    if (!ok)
        return QValidator::Intermediate;
    // Above the maximum, more typing cannot help, so it is Invalid. Below the minimum, more digits
    // may still reach it (1 on the way to 10), so it is Intermediate.
    if (wert > maximum())
        return QValidator::Invalid;
    if (wert < minimum())
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

double DezimalEingabe::valueFromText(const QString& text) const {
    bool ok = false;
    const double wert = QLocale::c().toDouble(normalisiert(text), &ok);
    // Unparseable text gives the minimum; anything else is clamped into range.
    return ok ? qBound(minimum(), wert, maximum()) : minimum();
}

QString DezimalEingabe::textFromValue(double value) const {
    QLocale regional = locale();
    // Without grouping, the shown text never holds a group '.' or ',' that normalisiert would take
    // for the decimal point.
    regional.setNumberOptions(regional.numberOptions() | QLocale::OmitGroupSeparator);
    return regional.toString(value, 'f', decimals());
}

void DezimalEingabe::fixup(QString& text) const {
    // An unfinished entry ("66," or "") becomes the nearest valid value.
    text = textFromValue(valueFromText(text));
}

void DezimalEingabe::keyPressEvent(QKeyEvent* event) {
    const bool trenner = event->text() == QLatin1String(".") || event->text() == QLatin1String(",") ||
                         ((event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma) &&
                          event->modifiers().testFlag(Qt::KeypadModifier));
    if (!trenner) {
        QDoubleSpinBox::keyPressEvent(event);
        return;
    }
    // Whichever separator was typed, the field shows the regional one.
    const QString punkt = locale().decimalPoint();
    // The replacement carries the regional point as both text and key code. Its acceptance is
    // copied back onto the original event below.
    QKeyEvent regional(event->type(), punkt == QLatin1String(".") ? Qt::Key_Period : Qt::Key_Comma,
                       event->modifiers() & ~Qt::KeypadModifier, punkt, event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
    QDoubleSpinBox::keyPressEvent(&regional);
    event->setAccepted(regional.isAccepted());
}
