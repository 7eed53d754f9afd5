#pragma once

#include "ui/RibbonBefehl.h"

#include <QHash>
#include <QList>
#include <QStyle>
#include <QWidget>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;
class RibbonKeyTips;

// One row of a ribbon's command table: identifier, kind, the tab of a group or the group of a button
// (0 otherwise) and the picture of a button.
struct RibbonEintrag {
    int id;
    RibbonBefehl::Art art;
    int eltern;
    QStyle::StandardPixmap bild;
};

// The ribbon over the main window: a row of tabs with the application menu on the left and the help
// button on the right, and below it the groups of the chosen tab with their large buttons. It is built
// from a command table; each command object it creates is reported through befehlErzeugt, and the
// controls follow the object's caption, key tip and enabled state. Alt shows key tips (RibbonKeyTips).
class RibbonBar : public QWidget {
    Q_OBJECT
public:
    explicit RibbonBar(QWidget* parent = nullptr);
    ~RibbonBar() override;

    // Creates the command objects and their controls in the order of the table.
    void aufbauen(const std::vector<RibbonEintrag>& tabelle);

    RibbonBefehl* befehl(int id) const { return m_befehle.value(id); }
    QList<RibbonBefehl*> befehle() const { return m_reihenfolge; }
    // The control of a tab, button or the help button; nullptr for groups and menu entries.
    QAbstractButton* knopf(int id) const;
    QAction* menueEintrag(int id) const { return m_menueEintraege.value(id); }
    QLabel* gruppenTitel(int id) const;
    QToolButton* anwendungsmenueKnopf() const { return m_menueKnopf; }
    QMenu* anwendungsmenue() const { return m_menue; }

    // Tabs in order, as identifiers; the chosen one.
    QList<int> tabs() const { return m_tabs; }
    int aktiverTab() const { return m_aktiverTab; }
    void setAktiverTab(int tabId);
    // Buttons of a tab in order (for key tips).
    QList<int> knoepfeVonTab(int tabId) const;

    RibbonKeyTips& keyTips() { return *m_keyTips; }

signals:
    void befehlErzeugt(RibbonBefehl* befehl);

private:
    struct Gruppe {
        int tab = 0;
        QWidget* rahmen = nullptr;
        QHBoxLayout* knoepfe = nullptr;
        QLabel* titel = nullptr;
    };

    void erzeugeSteuerelement(RibbonBefehl* befehl, const RibbonEintrag& eintrag);
    void anzeigen(RibbonBefehl* befehl);

    QHBoxLayout* m_kopfzeile = nullptr;
    QStackedWidget* m_seiten = nullptr;
    QToolButton* m_menueKnopf = nullptr;
    QMenu* m_menue = nullptr;
    QToolButton* m_hilfeKnopf = nullptr;
    QButtonGroup* m_tabGruppe = nullptr;

    QHash<int, RibbonBefehl*> m_befehle;
    QList<RibbonBefehl*> m_reihenfolge;
    QList<int> m_tabs;
    QHash<int, QToolButton*> m_tabKnoepfe;
    QHash<int, QWidget*> m_tabSeiten;
    QHash<int, Gruppe> m_gruppen;
    QHash<int, QToolButton*> m_knoepfe;
    QHash<int, int> m_gruppeVonKnopf;
    QHash<int, QAction*> m_menueEintraege;
    int m_aktiverTab = 0;
    std::unique_ptr<RibbonKeyTips> m_keyTips;
};
