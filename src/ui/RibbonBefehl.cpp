/*
 * Holds the state of one ribbon command. Each setter emits geaendert only when the value really
 * changes, and that signal is what makes RibbonBar refresh the control. ausfuehren forwards to the
 * linked QAction.
 */
#include "ui/RibbonBefehl.h"

#include <QAction>

RibbonBefehl::RibbonBefehl(int id, Art art, QObject* parent) : QObject(parent), m_id(id), m_art(art) {}

void RibbonBefehl::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    emit geaendert();
}

void RibbonBefehl::setKeyTip(const QString& keyTip) {
    if (keyTip == m_keyTip)
        return;
    m_keyTip = keyTip;
    emit geaendert();
}

void RibbonBefehl::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit geaendert();
}

bool RibbonBefehl::ausfuehren() {
    // QPointer becomes null once the action is deleted, so a command whose action is gone returns
    // false.
    if (!m_enabled || m_aktion == nullptr)
        return false;
    m_aktion->trigger();
    return true;
}

QString RibbonAnzeigetext(const QString& caption) {
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        // Examples: "&Datei" becomes "Datei", "A&&B" stays "A&&B", and a trailing single "&" is
        // dropped.
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                text += QStringLiteral("&&");
                ++i;
            }
            continue;
        }
        text += caption.at(i);
    }
    return text;
}
