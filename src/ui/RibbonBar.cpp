/*
 * Builds the ribbon's widgets from a command table and keeps them in step with the command
 * objects. aufbauen creates one RibbonBefehl per new identifier and hands it to
 * erzeugeSteuerelement for its control. It also ties the command's geaendert signal to anzeigen,
 * which copies caption, key tip and enabled state onto that control. The id-keyed hashes are the
 * shared state: a tab owns a page in the stacked widget, a group sits on its tab's page and a
 * button sits in its group. A table must therefore list each parent before its children.
 */
#include "ui/RibbonBar.h"

#include "ui/RibbonKeyTips.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kKnopfBild = 32;
constexpr int kKnopfHoehe = 70;

// Large buttons show their caption on two lines, split at the blank nearest the middle.
QString zweiZeilen(const QString& text) {
    // Captions of up to 10 characters stay on one line. Example: "Teilnehmer anzeigen" has 19
    // characters and its only blank at index 10, so it becomes "Teilnehmer" over "anzeigen".
    if (text.size() <= 10)
        return text;
    // The strict comparison keeps the earlier of two blanks that lie equally far from index
    // size/2. A caption with no blank is returned unchanged.
    int beste = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char(' ') &&
            (beste < 0 || qAbs(i - text.size() / 2) < qAbs(beste - text.size() / 2)))
            beste = i;
    if (beste < 0)
        return text;
    return text.left(beste) + QLatin1Char('\n') + text.mid(beste + 1);
}

QIcon menueBild() {
    QPixmap bild(20, 20);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Three white bars, each 14 by 2.5 pixels, at y = 4, 9 and 14 on a transparent 20-pixel
    // square.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(3, 4 + i * 5, 14, 2.5), 1, 1);
    return QIcon(bild);
}

const char* kStil = R"(
RibbonBar { background: #f3f4f6; }
QWidget[ribbon="kopf"] { background: #f3f4f6; }
QStackedWidget[ribbon="seiten"] { background: #fbfbfc; border-top: 1px solid #c9ced6; border-bottom: 1px solid #c9ced6; }
QToolButton[ribbon="tab"] { border: 1px solid transparent; padding: 3px 12px; color: #1f2d3d; }
QToolButton[ribbon="tab"]:checked { background: #fbfbfc; border: 1px solid #c9ced6; border-bottom-color: #fbfbfc; }
QToolButton[ribbon="menue"] { background: #2b579a; color: white; border: none; padding: 3px 12px; }
QToolButton[ribbon="menue"]::menu-indicator { image: none; }
QToolButton[ribbon="knopf"] { border: 1px solid transparent; border-radius: 2px; padding: 2px 4px; }
QToolButton[ribbon="knopf"]:hover { background: #dfe9f5; border-color: #a8c5e6; }
QToolButton[ribbon="knopf"]:disabled { color: #9aa0a6; }
QLabel[ribbon="gruppe"] { color: #5f6670; }
QFrame[ribbon="trenner"] { color: #d6d9de; }
)";
} // namespace

// The ribbon's controls carry no object names: the window's translation by object name leaves them alone,
// their texts come from the command objects.
RibbonBar::RibbonBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    // Every rule selects on the dynamic "ribbon" property, so each part's look follows the value
    // set on it below. The sheet is set on the bar and also reaches all of its child widgets.
    setStyleSheet(QString::fromLatin1(kStil));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* kopf = new QWidget(this);
    kopf->setProperty("ribbon", QStringLiteral("kopf"));
    kopf->setAttribute(Qt::WA_StyledBackground);
    m_kopfzeile = new QHBoxLayout(kopf);
    m_kopfzeile->setContentsMargins(0, 0, 4, 0);
    m_kopfzeile->setSpacing(2);
    layout->addWidget(kopf);

    m_menue = new QMenu(this);
    m_menueKnopf = new QToolButton(kopf);
    m_menueKnopf->setProperty("ribbon", QStringLiteral("menue"));
    m_menueKnopf->setIcon(menueBild());
    m_menueKnopf->setMenu(m_menue);
    m_menueKnopf->setPopupMode(QToolButton::InstantPopup);
    // The menu button and the help button stay hidden until the table brings an application-menu
    // entry or a help command.
    m_menueKnopf->setVisible(false);
    m_kopfzeile->addWidget(m_menueKnopf);
    // The stretch separates the left side (the menu button, then the tabs inserted before the
    // stretch) from the help button at the right end.
    m_kopfzeile->addStretch(1);

    m_hilfeKnopf = new QToolButton(kopf);
    m_hilfeKnopf->setAutoRaise(true);
    m_hilfeKnopf->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
    m_hilfeKnopf->setVisible(false);
    m_kopfzeile->addWidget(m_hilfeKnopf);

    m_tabGruppe = new QButtonGroup(this);
    m_tabGruppe->setExclusive(true);

    m_seiten = new QStackedWidget(this);
    m_seiten->setProperty("ribbon", QStringLiteral("seiten"));
    // The height is fixed at 70 + 28 = 98 pixels, so switching tabs never changes the height of
    // the bar.
    m_seiten->setFixedHeight(kKnopfHoehe + 28);
    layout->addWidget(m_seiten);

    // Created last, once every control it reads exists. Its constructor installs an
    // application-wide event filter.
    m_keyTips = std::make_unique<RibbonKeyTips>(*this);
}

RibbonBar::~RibbonBar() = default;

void RibbonBar::aufbauen(const std::vector<RibbonEintrag>& tabelle) {
    for (const RibbonEintrag& eintrag : tabelle) {
        // Identifiers already present are skipped, so a second call with an overlapping table adds
        // only the new rows.
        if (m_befehle.contains(eintrag.id))
            continue;
        auto* befehl = new RibbonBefehl(eintrag.id, eintrag.art, this);
        m_befehle.insert(eintrag.id, befehl);
        m_reihenfolge << befehl;
        // The control is made before the first anzeigen so that call finds it. Until a caption is
        // set, the control shows empty text.
        erzeugeSteuerelement(befehl, eintrag);
        connect(befehl, &RibbonBefehl::geaendert, this, [this, befehl] { anzeigen(befehl); });
        anzeigen(befehl);
        // Emitted once the control exists, so receivers can look it up with knopf or menueEintrag.
        // Any caption or key tip they set comes back through geaendert.
        emit befehlErzeugt(befehl);
    }
}

void RibbonBar::erzeugeSteuerelement(RibbonBefehl* befehl, const RibbonEintrag& eintrag) {
    const int id = eintrag.id;
    switch (eintrag.art) {
    case RibbonBefehl::Art::Tab: {
        // Tab buttons go into the header row widget that also holds the menu button.
        auto* knopf = new QToolButton(m_menueKnopf->parentWidget());
        knopf->setProperty("ribbon", QStringLiteral("tab"));
        knopf->setCheckable(true);
        // Example for the insert below: with the menu button at index 0, the first tab goes to
        // index 1 and the second to index 2. Tabs always land ahead of the stretch and the help
        // button.
        m_tabGruppe->addButton(knopf);
        // Tabs sit after the application menu and the tabs before them.
        m_kopfzeile->insertWidget(1 + static_cast<int>(m_tabs.size()), knopf);
        auto* seite = new QWidget(m_seiten);
        auto* zeile = new QHBoxLayout(seite);
        zeile->setContentsMargins(4, 2, 4, 2);
        zeile->setSpacing(0);
        zeile->addStretch(1);
        m_seiten->addWidget(seite);
        m_tabs << id;
        m_tabKnoepfe.insert(id, knopf);
        m_tabSeiten.insert(id, seite);
        connect(knopf, &QToolButton::clicked, this, [this, id] { setAktiverTab(id); });
        // 0 means no tab has been chosen yet, so the first tab created becomes the shown page.
        if (m_aktiverTab == 0)
            setAktiverTab(id);
        break;
    }
    case RibbonBefehl::Art::Gruppe: {
        QWidget* seite = m_tabSeiten.value(eintrag.eltern);
        // A group whose tab did not come earlier in the table gets no control, though its command
        // object exists.
        if (seite == nullptr)
            break;
        auto* zeile = static_cast<QHBoxLayout*>(seite->layout());
        Gruppe gruppe;
        gruppe.tab = eintrag.eltern;
        gruppe.rahmen = new QWidget(seite);
        auto* spalte = new QVBoxLayout(gruppe.rahmen);
        spalte->setContentsMargins(4, 0, 4, 0);
        spalte->setSpacing(0);
        gruppe.knoepfe = new QHBoxLayout;
        gruppe.knoepfe->setSpacing(2);
        spalte->addLayout(gruppe.knoepfe, 1);
        gruppe.titel = new QLabel(gruppe.rahmen);
        gruppe.titel->setProperty("ribbon", QStringLiteral("gruppe"));
        gruppe.titel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        spalte->addWidget(gruppe.titel);
        auto* trenner = new QFrame(seite);
        trenner->setProperty("ribbon", QStringLiteral("trenner"));
        trenner->setFrameShape(QFrame::VLine);
        // Groups before the closing stretch, each followed by its separator line.
        const int vorStretch = zeile->count() - 1;
        zeile->insertWidget(vorStretch, gruppe.rahmen);
        zeile->insertWidget(vorStretch + 1, trenner);
        m_gruppen.insert(id, gruppe);
        break;
    }
    case RibbonBefehl::Art::Knopf: {
        const auto gruppe = m_gruppen.constFind(eintrag.eltern);
        // As with groups, a button whose group has no control gets no control itself.
        if (gruppe == m_gruppen.constEnd())
            break;
        auto* knopf = new QToolButton(gruppe->rahmen);
        knopf->setProperty("ribbon", QStringLiteral("knopf"));
        knopf->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        knopf->setIconSize(QSize(kKnopfBild, kKnopfBild));
        knopf->setIcon(style()->standardIcon(eintrag.bild));
        knopf->setMinimumWidth(60);
        knopf->setFixedHeight(kKnopfHoehe);
        // NoFocus leaves keyboard focus where it was when a button is clicked.
        knopf->setFocusPolicy(Qt::NoFocus);
        gruppe->knoepfe->addWidget(knopf);
        m_knoepfe.insert(id, knopf);
        // Recorded so knoepfeVonTab can reach the button's tab through its group.
        m_gruppeVonKnopf.insert(id, eintrag.eltern);
        // Clicks go through ausfuehren, which does nothing while the command is disabled or has no
        // linked action.
        connect(knopf, &QToolButton::clicked, befehl, &RibbonBefehl::ausfuehren);
        break;
    }
    case RibbonBefehl::Art::Anwendungsmenue: {
        auto* eintragAktion = new QAction(m_menue);
        m_menue->addAction(eintragAktion);
        m_menueEintraege.insert(id, eintragAktion);
        // The menu button becomes visible as soon as the first entry arrives.
        m_menueKnopf->setVisible(true);
        connect(eintragAktion, &QAction::triggered, befehl, &RibbonBefehl::ausfuehren);
        break;
    }
    case RibbonBefehl::Art::Hilfe:
        m_hilfeKnopf->setVisible(true);
        // The help command uses the single help button, and knopf(id) finds it under the command's
        // identifier.
        m_knoepfe.insert(id, m_hilfeKnopf);
        connect(m_hilfeKnopf, &QToolButton::clicked, befehl, &RibbonBefehl::ausfuehren);
        break;
    }
}

void RibbonBar::anzeigen(RibbonBefehl* befehl) {
    const int id = befehl->id();
    const QString text = RibbonAnzeigetext(befehl->caption());
    switch (befehl->art()) {
    case RibbonBefehl::Art::Tab:
        if (auto* knopf = m_tabKnoepfe.value(id)) {
            knopf->setText(text);
            knopf->setToolTip(text);
            knopf->setEnabled(befehl->isEnabled());
        }
        break;
    case RibbonBefehl::Art::Gruppe:
        // Group titles take the plain display text, without a line break.
        if (m_gruppen.contains(id))
            m_gruppen.value(id).titel->setText(text);
        break;
    case RibbonBefehl::Art::Knopf:
        if (auto* knopf = m_knoepfe.value(id)) {
            // The button text is split onto two lines, while the tooltip keeps the single-line
            // text.
            knopf->setText(zweiZeilen(text));
            knopf->setToolTip(text);
            knopf->setEnabled(befehl->isEnabled());
        }
        break;
    case RibbonBefehl::Art::Anwendungsmenue:
        // Example: caption "&Speichern" with key tip "S" becomes "&Speichern\tS". QMenu shows the
        // part after the tab in its shortcut column.
        if (auto* aktion = m_menueEintraege.value(id)) {
            // The menu keeps its mnemonics; the key tip stands at the right of the entry.
            aktion->setText(befehl->keyTip().isEmpty()
                                ? befehl->caption()
                                : befehl->caption() + QLatin1Char('\t') + befehl->keyTip());
            aktion->setEnabled(befehl->isEnabled());
        }
        break;
    case RibbonBefehl::Art::Hilfe:
        // The help button shows only its icon, so only the enabled state is copied.
        m_hilfeKnopf->setEnabled(befehl->isEnabled());
        break;
    }
}

QAbstractButton* RibbonBar::knopf(int id) const {
    // Tab buttons are looked up first, then buttons and the help button.
    if (auto* tab = m_tabKnoepfe.value(id))
        return tab;
    return m_knoepfe.value(id);
}

QLabel* RibbonBar::gruppenTitel(int id) const {
    const auto gruppe = m_gruppen.constFind(id);
    return gruppe == m_gruppen.constEnd() ? nullptr : gruppe->titel;
}

void RibbonBar::setAktiverTab(int tabId) {
    QWidget* seite = m_tabSeiten.value(tabId);
    // An unknown identifier is ignored and the active tab stays as it was.
    if (seite == nullptr)
        return;
    m_aktiverTab = tabId;
    m_seiten->setCurrentWidget(seite);
    // Checking this tab's button makes the exclusive button group uncheck the previous tab.
    m_tabKnoepfe.value(tabId)->setChecked(true);
}

QList<int> RibbonBar::knoepfeVonTab(int tabId) const {
    QList<int> ids;
    // The loop walks m_reihenfolge, so identifiers come in table order. It keeps the buttons whose
    // group records this tab.
    for (RibbonBefehl* befehl : m_reihenfolge)
        if (befehl->art() == RibbonBefehl::Art::Knopf &&
            m_gruppen.value(m_gruppeVonKnopf.value(befehl->id())).tab == tabId)
            ids << befehl->id();
    return ids;
}
