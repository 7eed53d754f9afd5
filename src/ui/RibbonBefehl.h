#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;

// One command object of the ribbon, known by its numeric identifier: a tab, a group, a button, an
// entry of the application menu or the help button. It carries caption, key tip and enabled state;
// executing a button runs the action it is linked to.
class RibbonBefehl : public QObject {
    Q_OBJECT
public:
    enum class Art { Tab, Gruppe, Knopf, Anwendungsmenue, Hilfe };

    RibbonBefehl(int id, Art art, QObject* parent = nullptr);

    int id() const { return m_id; }
    Art art() const { return m_art; }

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString keyTip() const { return m_keyTip; }
    void setKeyTip(const QString& keyTip);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void verknuepfen(QAction* aktion) { m_aktion = aktion; }
    QAction* aktion() const { return m_aktion; }
    // Runs the linked action when the command is enabled; true when it ran.
    bool ausfuehren();

signals:
    void geaendert();

private:
    int m_id;
    Art m_art;
    QString m_caption;
    QString m_keyTip;
    bool m_enabled = true;
    QPointer<QAction> m_aktion;
};

// A caption as a ribbon shows it: the ribbon has key tips instead of mnemonics, so a single "&" goes
// ("&&" stays a literal ampersand). Ribbon captions therefore never take Alt+letter from the buttons
// of the window.
QString RibbonAnzeigetext(const QString& caption);
