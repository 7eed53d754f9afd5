/*
 * Shows key-tip labels over the ribbon after Alt is pressed and released on its own, and runs what
 * the typed letters select. An application-wide event filter watches the ribbon's window. The
 * first level labels the application menu and the tabs (zeigeTabs); choosing a tab moves to the
 * labels of its buttons (zeigeBefehle), and Escape steps back. m_ziele holds the targets and
 * labels of the current level, m_eingabe the letters typed so far, and m_ebene the level, where
 * Aus means no labels are shown.
 */
#include "ui/RibbonKeyTips.h"

#include "ui/RibbonBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

RibbonKeyTips::RibbonKeyTips(RibbonBar& bar) : m_bar(bar) {
    // Filtering at application level sees key events before whichever widget has focus gets them.
    qApp->installEventFilter(this);
}

RibbonKeyTips::~RibbonKeyTips() {
    qApp->removeEventFilter(this);
    // The labels are children of the window, not of this object, so they are deleted here
    // explicitly.
    entferneEtiketten();
}

QStringList RibbonKeyTips::sichtbareTips() const {
    QStringList tips;
    for (const Ziel& z : m_ziele)
        if (z.etikett && !z.etikett->isHidden())
            tips << z.tip;
    return tips;
}

void RibbonKeyTips::zeigeTabs() {
    QList<Ziel> ziele;
    // The menu target appears only when the menu has at least one entry.
    if (!m_bar.anwendungsmenue()->actions().isEmpty()) {
        Ziel menue;
        menue.tip = QStringLiteral("D");
        menue.steuerelement = m_bar.anwendungsmenueKnopf();
        menue.menue = true;
        ziele << menue;
    }
    // Tabs without a key tip get no target, so they cannot be chosen by keys.
    for (int tab : m_bar.tabs()) {
        RibbonBefehl* befehl = m_bar.befehl(tab);
        if (befehl == nullptr || befehl->keyTip().isEmpty())
            continue;
        Ziel z;
        z.tip = befehl->keyTip().toUpper();
        z.steuerelement = m_bar.knopf(tab);
        z.tabId = tab;
        ziele << z;
    }
    zeigeZiele(ziele, Tabs);
}

void RibbonKeyTips::zeigeBefehle(int tabId) {
    // The tab is switched to first so that its buttons are on screen where the labels are placed.
    m_bar.setAktiverTab(tabId);
    QList<Ziel> ziele;
    for (int id : m_bar.knoepfeVonTab(tabId)) {
        RibbonBefehl* befehl = m_bar.befehl(id);
        if (befehl->keyTip().isEmpty())
            continue;
        Ziel z;
        z.tip = befehl->keyTip().toUpper();
        z.steuerelement = m_bar.knopf(id);
        z.befehlId = id;
        ziele << z;
    }
    zeigeZiele(ziele, Befehle);
}

void RibbonKeyTips::verbergen() {
    entferneEtiketten();
    m_ebene = Aus;
}

void RibbonKeyTips::entferneEtiketten() {
    // QPointer is null for a label already deleted along with the window, and deleting null does
    // nothing.
    for (Ziel& z : m_ziele)
        delete z.etikett.data();
    m_ziele.clear();
    m_eingabe.clear();
}

void RibbonKeyTips::zeigeZiele(QList<Ziel> ziele, Ebene ebene) {
    entferneEtiketten();
    // Tips that occur more than once on this level get a running digit.
    QHash<QString, int> anzahl;
    for (const Ziel& z : ziele)
        ++anzahl[z.tip];
    QHash<QString, int> laufend;
    // Example: tips A, A and B become A1, A2 and B.
    for (Ziel& z : ziele)
        if (anzahl.value(z.tip) > 1)
            z.tip += QString::number(++laufend[z.tip]);

    QWidget* fenster = m_bar.window();
    for (Ziel& z : ziele) {
        // A target without a control gets no label, but it stays in m_ziele and can still be
        // chosen by typing.
        if (!z.steuerelement)
            continue;
        // As a child of the top-level window, the label floats above the ribbon and the content.
        // Being mouse-transparent, it lets clicks reach the controls beneath.
        auto* etikett = new QLabel(z.tip, fenster);
        etikett->setAttribute(Qt::WA_TransparentForMouseEvents);
        etikett->setStyleSheet(
            QStringLiteral("QLabel { background: #fdfde1; color: #222; border: 1px solid #8a8a7a; "
                           "padding: 0px 3px; font-weight: bold; }"));
        etikett->adjustSize();
        const QWidget* ziel = z.steuerelement;
        const QPoint unten = ziel->mapTo(fenster, QPoint(ziel->width() / 2, ziel->height()));
        // The label is centred on the control's bottom edge, with its own bottom 2 pixels below
        // that edge.
        etikett->move(unten.x() - etikett->width() / 2, unten.y() - etikett->height() + 2);
        // Labels of disabled buttons are drawn greyed. Tab and menu targets have befehlId 0 and
        // are always enabled.
        etikett->setEnabled(z.befehlId == 0 || m_bar.befehl(z.befehlId)->isEnabled());
        etikett->show();
        etikett->raise();
        z.etikett = etikett;
    }
    m_ziele = ziele;
    m_ebene = ebene;
}

void RibbonKeyTips::tasteEingeben(const QString& zeichen) {
    m_eingabe += zeichen.toUpper();
    QList<Ziel*> passend;
    for (Ziel& z : m_ziele) {
        // Example with A1, A2 and B: typing "A" hides B and waits, then "1" completes A1. A tip
        // equal to the input still waits while a longer tip starts with it.
        const bool passt = z.tip.startsWith(m_eingabe);
        if (z.etikett)
            z.etikett->setVisible(passt);
        if (passt)
            passend << &z;
    }
    if (passend.isEmpty()) {
        // A key without a tip: start the input again with all tips of this level.
        m_eingabe.clear();
        for (Ziel& z : m_ziele)
            if (z.etikett)
                z.etikett->setVisible(true);
        return;
    }
    if (passend.size() > 1 || passend.first()->tip != m_eingabe)
        return;

    // Copied because verbergen clears m_ziele, which the pointers in passend refer to.
    const Ziel ziel = *passend.first();
    if (ziel.tabId != 0) {
        zeigeBefehle(ziel.tabId);
        return;
    }
    verbergen();
    if (ziel.menue) {
        // Opening the menu runs a loop of its own: not inside this event filter.
        QTimer::singleShot(0, m_bar.anwendungsmenueKnopf(), &QToolButton::showMenu);
        return;
    }
    // Posted with the command as context, so it runs after the event filter has returned and is
    // dropped if the command is deleted first.
    if (RibbonBefehl* befehl = m_bar.befehl(ziel.befehlId))
        QTimer::singleShot(0, befehl, [befehl] { befehl->ausfuehren(); });
}

// While the application menu is open, the key tips of its entries run them.
bool RibbonKeyTips::menueTaste(const QString& zeichen) {
    for (RibbonBefehl* befehl : m_bar.befehle()) {
        if (befehl->art() != RibbonBefehl::Art::Anwendungsmenue || befehl->keyTip().isEmpty())
            continue;
        // The whole key tip is compared with the typed text, ignoring case. The first matching
        // entry in table order wins.
        if (befehl->keyTip().compare(zeichen, Qt::CaseInsensitive) != 0)
            continue;
        // The menu is hidden before the command is posted to run.
        m_bar.anwendungsmenue()->hide();
        QTimer::singleShot(0, befehl, [befehl] { befehl->ausfuehren(); });
        return true;
    }
    return false;
}

bool RibbonKeyTips::gehoertZumFenster(QObject* objekt) const {
    auto* widget = qobject_cast<QWidget*>(objekt);
    // Keys are not handled while a modal widget is active, so typing in a dialog over the window
    // is left alone.
    return widget != nullptr && widget->window() == m_bar.window() &&
           QApplication::activeModalWidget() == nullptr;
}

bool RibbonKeyTips::eventFilter(QObject* objekt, QEvent* ereignis) {
    const QEvent::Type typ = ereignis->type();
    if (typ == QEvent::KeyPress && objekt == m_bar.anwendungsmenue()) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        // The key is consumed only when an entry matched, so other keys such as arrows or Return
        // still reach the menu.
        if (taste->modifiers() == Qt::NoModifier && !taste->text().isEmpty())
            return menueTaste(taste->text());
        return false;
    }
    if (typ != QEvent::KeyPress && typ != QEvent::KeyRelease && typ != QEvent::ShortcutOverride &&
        typ != QEvent::MouseButtonPress && typ != QEvent::WindowDeactivate)
        return false;
    if (!gehoertZumFenster(objekt))
        return false;

    if (typ == QEvent::MouseButtonPress || typ == QEvent::WindowDeactivate) {
        // A click or leaving the window cancels a pending Alt and hides any labels.
        m_altAllein = false;
        if (m_ebene != Aus)
            verbergen();
        return false;
    }
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    const int key = taste->key();
    if (key == Qt::Key_Alt) {
        // Auto-repeat from a held Alt does not set the flag again.
        if (typ == QEvent::KeyPress && !taste->isAutoRepeat())
            m_altAllein = true;
        else if (typ == QEvent::KeyRelease && m_altAllein) {
            // The same event may pass here once per widget it propagates to; only the first counts.
            m_altAllein = false;
            if (m_ebene == Aus)
                zeigeTabs();
            else
                verbergen();
            return true;
        }
        return false;
    }
    // Any other key pressed while Alt is held clears the flag, so Alt+letter shortcuts never
    // toggle the labels. Releases of other keys leave the flag alone.
    if (typ != QEvent::KeyRelease)
        m_altAllein = false;
    if (m_ebene == Aus || typ == QEvent::KeyRelease)
        return false;

    if (typ == QEvent::ShortcutOverride) {
        // Keys typed for key tips are not shortcuts.
        ereignis->accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (m_ebene == Befehle)
            zeigeTabs();
        else
            verbergen();
        return true;
    }
    const QString text = taste->text();
    if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || text.isEmpty() ||
        !text.at(0).isLetterOrNumber()) {
        verbergen();
        return false;
    }
    tasteEingeben(text);
    return true;
}
