/*
 * Builds and runs the weigh station's participant window: a search row, a table over
 * TeilnehmerListeModel fed by the participant module's result set, a button row and a context menu
 * wired to the window's actions, plus a ribbon built on the first show. The result set's cursor
 * row is the one current-row state. AktualisiereTabellenEintraege reloads it with SQL built from
 * the sort order and display options, and zeigeAktuelleZeile mirrors the cursor into the table
 * selection. zeileGewaehlt, the search box and the event filter feed the user's moves back into
 * the cursor. Each change of row or list ends in AktualisiereBedienelemente, which enables the
 * commands and picks the default button from the current participant's weighed mark, while m_laedt
 * mutes selection signals during a reload.
 */
#include "ui/TeilnehmerForm.h"

#include "app/HelpViewer.h"
#include "app/Texts.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/Waagenstatus.h"
#include "platform/WindowStorage.h"
#include "ui/AnzeigeOptionen.h"
#include "ui/RibbonBar.h"
#include "ui/RibbonBefehl.h"
#include "ui/TeilnehmerGitter.h"
#include "ui/TeilnehmerListeModel.h"
#include "ui/TeilnehmerListeSql.h"
#include "ui/TeilnehmerRibbon.h"
#include "ui/TeilnehmerSuche.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Translation section for the texts of this window.
const QString kFormSection = QStringLiteral("TeilnehmerForm");
} // namespace

TTeilnehmerFormZETHRAWERKRLW6::TTeilnehmerFormZETHRAWERKRLW6(Tdmtn& tdmtn, TdmTurnier& turnier,
                                                             Waagenstatus& waage, QWidget* parent)
    : QMainWindow(parent), m_tdmtn(tdmtn), m_turnier(turnier), m_waage(waage) {
    aufbauen();
}

TTeilnehmerFormZETHRAWERKRLW6::~TTeilnehmerFormZETHRAWERKRLW6() {
    // The filter must not see the events that the grid, the search box and the actions send while they
    // are being destroyed: by then they are no longer the objects the filter asks.
    ediSuchen->removeEventFilter(this);
    DBGTeilnehmer->removeEventFilter(this);
    m_gridViewport->removeEventFilter(this);
    for (QAction* a : findChildren<QAction*>())
        a->removeEventFilter(this);
    // The views and the model go before the participant module they read.
    delete m_ribbon;
    delete centralWidget();
    delete m_model;
}

void TTeilnehmerFormZETHRAWERKRLW6::aufbauen() {
    setObjectName(QStringLiteral("TeilnehmerFormZETHRAWERKRLW6"));
    setWindowTitle(QStringLiteral("Randolin 6 - Wiegemodul"));
    // The sort order starts from its reset state for the database dialect in use.
    m_sortierung.zuruecksetzen(m_tdmtn.dm().dialect());
    // Runs before the button row and context menu, which connect to the act* pointers.
    baueAktionen();

    m_ribbon = new RibbonBar(this);
    setMenuWidget(m_ribbon);
    connect(m_ribbon, &RibbonBar::befehlErzeugt, this, &TTeilnehmerFormZETHRAWERKRLW6::BefehlErzeugt);

    auto* zentral = new QWidget(this);
    auto* spalte = new QVBoxLayout(zentral);
    spalte->setContentsMargins(8, 6, 8, 8);
    spalte->setSpacing(6);

    auto* suchzeile = new QHBoxLayout;
    lblsuchen = new QLabel(zentral);
    lblsuchen->setObjectName(QStringLiteral("lblsuchen"));
    ediSuchen = new QLineEdit(zentral);
    ediSuchen->setObjectName(QStringLiteral("ediSuchen"));
    ediSuchen->setFixedWidth(200);
    // The buddy lets the label's mnemonic, chosen in AktualisiereSuchenLabel, move the focus into
    // the search box.
    lblsuchen->setBuddy(ediSuchen);
    btnAnsicht = new QPushButton(QStringLiteral("&Ansicht"), zentral);
    btnAnsicht->setObjectName(QStringLiteral("btnAnsicht"));
    btnAktualisieren = new QPushButton(QStringLiteral("A&ktualisieren"), zentral);
    btnAktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));
    suchzeile->addWidget(lblsuchen);
    suchzeile->addWidget(ediSuchen);
    suchzeile->addWidget(btnAnsicht);
    suchzeile->addStretch(1);
    suchzeile->addWidget(btnAktualisieren);
    spalte->addLayout(suchzeile);

    // Stretch factor 1 gives the list all spare height.
    spalte->addWidget(baueListe(), 1);
    auto* linie = new QFrame(zentral);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    spalte->addWidget(linie);
    spalte->addWidget(baueKnopfleiste());
    setCentralWidget(zentral);
    baueKontextmenue();

    connect(ediSuchen, &QLineEdit::textChanged, this, &TTeilnehmerFormZETHRAWERKRLW6::ediSuchenChange);
    ediSuchen->installEventFilter(this);
    connect(btnAnsicht, &QPushButton::clicked, this, [this] { sicher([this] { btnAnsichtClick(); }); });
    connect(btnAktualisieren, &QPushButton::clicked, actAktualisieren, &QAction::trigger);
    // Both a reload and a cursor move redraw the table selection.
    connect(&m_tdmtn, &Tdmtn::queTNGeladen, this, &TTeilnehmerFormZETHRAWERKRLW6::zeigeAktuelleZeile);
    connect(&m_tdmtn, &Tdmtn::aktuelleZeileGeaendert, this,
            &TTeilnehmerFormZETHRAWERKRLW6::zeigeAktuelleZeile);
    // A change of the scale state refreshes the weighing commands.
    connect(&m_waage, &Waagenstatus::geaendert, this, &TTeilnehmerFormZETHRAWERKRLW6::SetzeWaagenBefehle);
    auto* hilfe = new QShortcut(QKeySequence::HelpContents, this);
    connect(hilfe, &QShortcut::activated, this, [] { HelpViewer::showTopic(kHilfeKontext); });

    const double faktor = TeilnehmerSpaltenFaktor(fontMetrics().averageCharWidth());
    // The base size of 784 by 417 is scaled by the font's average character width;
    // formSpeicherLesen runs after it, so a stored placement wins.
    resize(qRound(784 * faktor), qRound(417 * faktor));
    formSpeicherLesen();
    FormCreate();
    // The controls start out as if the list had no rows yet.
    AktualisiereBedienelemente(false);
}

QWidget* TTeilnehmerFormZETHRAWERKRLW6::baueListe() {
    m_model = new TeilnehmerListeModel(m_tdmtn, this);
    DBGTeilnehmer = new QTableView(centralWidget());
    DBGTeilnehmer->setObjectName(QStringLiteral("DBGTeilnehmer"));
    // The custom title row is set before the model, so it is the header the column setup below
    // configures.
    DBGTeilnehmer->setHorizontalHeader(new TeilnehmerTitelzeile(DBGTeilnehmer));
    DBGTeilnehmer->setModel(m_model);
    DBGTeilnehmer->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGTeilnehmer->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGTeilnehmer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGTeilnehmer->setShowGrid(true);
    DBGTeilnehmer->setWordWrap(false);
    DBGTeilnehmer->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays as visible when the grid loses the focus.
    QPalette palette = DBGTeilnehmer->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    DBGTeilnehmer->setPalette(palette);

    QHeaderView* zeilen = DBGTeilnehmer->verticalHeader();
    zeilen->setVisible(false);
    // Rows have one fixed height and no row header.
    zeilen->setMinimumSectionSize(kTeilnehmerZeilenhoehe);
    zeilen->setSectionResizeMode(QHeaderView::Fixed);
    zeilen->setDefaultSectionSize(kTeilnehmerZeilenhoehe);

    QHeaderView* titel = DBGTeilnehmer->horizontalHeader();
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    titel->setFixedHeight(kTeilnehmerZeilenhoehe + 2);
    titel->setSectionsClickable(true);
    titel->setSortIndicatorShown(true);
    // Column -1 shows no sort mark until a title is clicked.
    titel->setSortIndicator(-1, Qt::AscendingOrder);
    titel->setSectionResizeMode(QHeaderView::Interactive);
    titel->setHighlightSections(false);
    titel->setStretchLastSection(false);
    const double faktor = TeilnehmerSpaltenFaktor(DBGTeilnehmer->fontMetrics().averageCharWidth());
    // One width per entry of kTeilnehmerSpalten, scaled like the window size.
    for (int s = 0; s < static_cast<int>(kTeilnehmerSpalten.size()); ++s)
        titel->resizeSection(s, qRound(kTeilnehmerSpalten.at(static_cast<size_t>(s)).breite * faktor));
    connect(titel, &QHeaderView::sectionClicked, this,
            [this](int spalte) { sicher([this, spalte] { DBGTeilnehmerTitleBtnClick(spalte); }); });

    // A row chosen in the table moves the module's cursor through zeileGewaehlt.
    connect(DBGTeilnehmer->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aktuell) { zeileGewaehlt(aktuell.row()); });
    connect(DBGTeilnehmer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punkt) { PopupMenu1->popup(m_gridViewport->mapToGlobal(punkt)); });
    // The weighed mark stays visible however long the class name is.
    DBGTeilnehmer->setItemDelegateForColumn(TeilnehmerListeModel::spalteVonFeld(QStringLiteral("Waage")),
                                            new WaageSpalteDelegate(DBGTeilnehmer));
    // The viewport gets the mouse events and the table the key events, so both are filtered.
    m_gridViewport = DBGTeilnehmer->viewport();
    DBGTeilnehmer->installEventFilter(this);
    m_gridViewport->installEventFilter(this);
    return DBGTeilnehmer;
}

QWidget* TTeilnehmerFormZETHRAWERKRLW6::baueKnopfleiste() {
    auto* leiste = new QWidget(centralWidget());
    auto* zeile = new QHBoxLayout(leiste);
    zeile->setContentsMargins(0, 0, 0, 0);
    // Each button forwards its click to an action, so the action's handler runs whichever way it
    // is triggered; autoDefault is off so only setzeStandardKnopf sets the default.
    const auto knopf = [leiste, zeile](const char* name, const char* text, QAction* aktion) {
        auto* k = new QPushButton(QString::fromUtf8(text), leiste);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        k->setMinimumWidth(110);
        QObject::connect(k, &QPushButton::clicked, aktion, &QAction::trigger);
        zeile->addWidget(k);
        return k;
    };
    btnWiegen = knopf("btnWiegen", "&Wiegen", actWiegen);
    btnNeu = knopf("btnNeu", "&Neu", actTeilnehmerNeu);
    btnBearbeiten = knopf("btnBearbeiten", "&Bearbeiten", actTeilnehmerBearbeiten);
    btnloeschen = knopf("btnloeschen", "&Löschen", actTeilnehmerLoeschen);
    zeile->addStretch(1);
    return leiste;
}

void TTeilnehmerFormZETHRAWERKRLW6::baueKontextmenue() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Menu entries are their own actions forwarding to the main ones, so their visibility can
    // change without hiding the main action.
    const auto eintrag = [this](const char* name, const char* text, QAction* aktion) {
        auto* a = new QAction(QString::fromUtf8(text), PopupMenu1);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, aktion, &QAction::trigger);
        PopupMenu1->addAction(a);
        return a;
    };
    mnuNeu = eintrag("mnuNeu", "&Neu", actTeilnehmerNeu);
    mnuBearbeiten = eintrag("mnuBearbeiten", "&Bearbeiten", actTeilnehmerBearbeiten);
    mnuloeschen = eintrag("mnuloeschen", "&Löschen", actTeilnehmerLoeschen);
    mnuWiegen = eintrag("mnuWiegen", "&Wiegen", actWiegen);
    mnuWiegenzuruecknehmen =
        eintrag("mnuWiegenzuruecknehmen", "Wiegen &zurücknehmen", actWiegenzuruecknehmen);
}

void TTeilnehmerFormZETHRAWERKRLW6::FormCreate() {
    FormUebersetzen(this, QStringLiteral("TeilnehmerFormZETHRAWERKRLW"));
}

void TTeilnehmerFormZETHRAWERKRLW6::FormShow() {
    DBGTeilnehmer->setToolTip(
        Uebersetze(kFormSection, QStringLiteral("dbgTeilnehmerhint"),
                   QStringLiteral("Klicken Sie mit der Maus auf die Spaltenüberschriften, "
                                  "um die Anzeige zu sortieren.")));
    // Each show starts with the default sort and no sort mark, then reloads the list and titles.
    m_sortierung.zuruecksetzen(m_tdmtn.dm().dialect());
    DBGTeilnehmer->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    AktualisiereAnsicht();
    // Without a tournament name there is no tournament to work on: shown, but no input.
    setEnabled(!m_turnier.Bezeichnung().isEmpty());
    SetzeRibbonTexte();
}

void TTeilnehmerFormZETHRAWERKRLW6::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A spontaneous show comes from the window system, for example a restore from minimized, and
    // leaves the list alone.
    if (event->spontaneous())
        return;
    sicher([this] { FormShow(); });
    if (!m_gezeigt) {
        // The ribbon creates its commands once the list is there.
        m_gezeigt = true;
        m_ribbon->aufbauen(TeilnehmerRibbonTabelle());
        // Staff start by typing a name.
        ediSuchen->setFocus(Qt::OtherFocusReason);
    }
}

void TTeilnehmerFormZETHRAWERKRLW6::closeEvent(QCloseEvent* event) {
    // The placement is stored on every close.
    formSpeicherSchreiben();
    QMainWindow::closeEvent(event);
}

void TTeilnehmerFormZETHRAWERKRLW6::formSpeicherLesen() {
    const auto speicher = WindowStorage::open(TeilnehmerFensterSchluessel());
    const QByteArray lage = speicher->value(QStringLiteral("Placement")).toByteArray();
    // With nothing stored the computed size stays.
    if (!lage.isEmpty())
        restoreGeometry(lage);
}

void TTeilnehmerFormZETHRAWERKRLW6::formSpeicherSchreiben() const {
    const auto speicher = WindowStorage::open(TeilnehmerFensterSchluessel());
    speicher->setValue(QStringLiteral("Placement"), saveGeometry());
}

void TTeilnehmerFormZETHRAWERKRLW6::keyPressEvent(QKeyEvent* event) {
    // Enter presses the window's default button, wherever the focus is.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_standardKnopf != nullptr &&
        m_standardKnopf->isEnabled() && m_standardKnopf->isVisible()) {
        m_standardKnopf->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

namespace {
// The user moved into the box (Tab, a click, the shortcut), as opposed to the window getting the focus
// back after a dialog or a switch of windows, which must leave the typed search and the row alone.
bool vomBenutzerBetreten(const QEvent* ereignis) {
    // Callers pass only FocusIn events, which the cast relies on.
    switch (static_cast<const QFocusEvent*>(ereignis)->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}
} // namespace

bool TTeilnehmerFormZETHRAWERKRLW6::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Compared with the pointers kept at creation: nothing is asked of an object the filter sees.
    if (aktionBeansprucht(objekt, ereignis)) {
        // Seen, not consumed: the action gets its event too.
    } else if (objekt == ediSuchen && ereignis->type() == QEvent::FocusIn) {
        // The user entering the box clears the old search text.
        if (vomBenutzerBetreten(ereignis))
            ediSuchenEnter();
    } else if (objekt == m_gridViewport && ereignis->type() == QEvent::MouseButtonDblClick) {
        // Consumed: a double-click edits the current participant, or starts a new one on an empty
        // list.
        DBGTeilnehmerDblClick();
        return true;
    } else if ((objekt == DBGTeilnehmer && ereignis->type() == QEvent::KeyRelease) ||
               (objekt == m_gridViewport && ereignis->type() == QEvent::MouseButtonRelease)) {
        // Key up and mouse up in the grid: the commands follow the row under the cursor.
        AktualisiereBedienelemente(false);
    }
    // Events not consumed above still reach their objects.
    return QMainWindow::eventFilter(objekt, ereignis);
}

// The list ---------------------------------------------------------------------------------------------

void TTeilnehmerFormZETHRAWERKRLW6::AktualisiereTabellenEintraege(int piTeilnehmerPK) {
    // -2 keeps the participant the cursor stands on; with the cursor on key 17, the reload lands
    // on 17 again.
    const int gesucht = piTeilnehmerPK == -2 ? m_tdmtn.aktuellerTeilnehmerPK() : piTeilnehmerPK;
    const QString sql = TeilnehmerListeSql(m_tdmtn.dm().dialect(), AnzeigeOptionenLesen(),
                                           m_sortierung.SortierAusdruck(), m_sortierung.absteigend());
    {
        // No repaint and no row-follows-cursor until the cursor stands where it belongs.
        DBGTeilnehmer->setUpdatesEnabled(false);
        m_laedt = true;
        // The guard also runs if the open throws, so m_laedt is reset and painting comes back on
        // either way.
        const auto fertig = qScopeGuard([this] {
            m_laedt = false;
            // The selection is drawn once, after m_laedt is false again.
            zeigeAktuelleZeile();
            DBGTeilnehmer->setUpdatesEnabled(true);
        });
        m_tdmtn.queTNOpen(sql);
        const ResultSet& liste = m_tdmtn.queTN();
        const int spalte = liste.columnIndex(QStringLiteral("TeilnehmerPK"));
        // From the last row backwards: a key that is not listed ends on the first row.
        int zeile = liste.rowCount() - 1;
        // Row 0 is never compared: with keys 5, 9, 12 and 9 wanted, the loop stops at row 1; with
        // 40 wanted it ends at row 0. An empty list gives -1, which qMax turns into 0.
        while (zeile > 0 && liste.rowValues(zeile).at(spalte).toInt() != gesucht)
            --zeile;
        m_tdmtn.setAktuelleZeile(qMax(zeile, 0));
    }
    const ResultSet& liste = m_tdmtn.queTN();
    AktualisiereBedienelemente(liste.rowCount() > 0);
}

void TTeilnehmerFormZETHRAWERKRLW6::zeigeAktuelleZeile() {
    // During a reload the guard calls this again at the end.
    if (m_laedt)
        return;
    const int zeile = m_tdmtn.queTN().row();
    // A cursor outside the model's rows leaves nothing selected.
    if (zeile < 0 || zeile >= m_model->rowCount()) {
        DBGTeilnehmer->selectionModel()->clear();
        return;
    }
    const QModelIndex aktuell = DBGTeilnehmer->currentIndex();
    // The current column is kept, so the row moves without jumping sideways.
    const QModelIndex ziel = m_model->index(zeile, aktuell.isValid() ? aktuell.column() : 0);
    // The selection is set only when it differs, so no needless currentRowChanged is sent.
    if (ziel != aktuell || !DBGTeilnehmer->selectionModel()->isRowSelected(zeile, QModelIndex()))
        DBGTeilnehmer->selectionModel()->setCurrentIndex(ziel, QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
    DBGTeilnehmer->scrollTo(ziel);
}

void TTeilnehmerFormZETHRAWERKRLW6::zeileGewaehlt(int zeile) {
    // A row equal to the cursor is ignored, which ends the round trip from zeigeAktuelleZeile.
    if (m_laedt || zeile < 0 || zeile == m_tdmtn.queTN().row())
        return;
    m_tdmtn.setAktuelleZeile(zeile);
    AktualisiereBedienelemente(false);
}

bool TTeilnehmerFormZETHRAWERKRLW6::ListeHatEintraege() const {
    return m_tdmtn.ListeHatEintraege();
}

bool TTeilnehmerFormZETHRAWERKRLW6::AktuellerTeilnehmerGewogen() const {
    const ResultSet& liste = m_tdmtn.queTN();
    // An empty list or a cursor past the end counts as not weighed.
    if (!ListeHatEintraege() || liste.eof())
        return false;
    return liste.asString(QStringLiteral("Gewogen")) == QLatin1String("x");
}

void TTeilnehmerFormZETHRAWERKRLW6::setzeStandardKnopf(QPushButton* knopf) {
    // Read by keyPressEvent for Enter; setDefault marks only the two buttons that can be default.
    m_standardKnopf = knopf;
    btnWiegen->setDefault(knopf == btnWiegen);
    btnAktualisieren->setDefault(knopf == btnAktualisieren);
}

void TTeilnehmerFormZETHRAWERKRLW6::AktualisiereBedienelemente(bool hatEintraege) {
    // Every feature command runs only when a feature claimed it, and then by the list: "Neu" needs no
    // current row and stays usable with an empty list, the others need rows.
    const bool zeilen = hatEintraege || ListeHatEintraege();
    setzeAktiv(actTeilnehmerNeu, true);
    for (QAction* a : {actTeilnehmerBearbeiten, actTeilnehmerLoeschen, actWiegen, actWiegenzuruecknehmen,
                       actWiegeliste, actUebersichtNichtgewogeneTeilnehmer})
        setzeAktiv(a, zeilen);
    setzeAktiv(actOnlineUpdate, true);
    // Buttons and menu entries copy the state each action got from setzeAktiv.
    btnNeu->setEnabled(actTeilnehmerNeu->isEnabled());
    mnuNeu->setEnabled(actTeilnehmerNeu->isEnabled());
    btnBearbeiten->setEnabled(actTeilnehmerBearbeiten->isEnabled());
    btnloeschen->setEnabled(actTeilnehmerLoeschen->isEnabled());
    btnWiegen->setEnabled(actWiegen->isEnabled());
    mnuBearbeiten->setEnabled(actTeilnehmerBearbeiten->isEnabled());
    mnuloeschen->setEnabled(actTeilnehmerLoeschen->isEnabled());
    mnuWiegen->setEnabled(actWiegen->isEnabled());
    mnuWiegenzuruecknehmen->setEnabled(actWiegenzuruecknehmen->isEnabled());
    // A weighed participant turns the weigh button into the undo text and makes Aktualisieren the
    // default; an unweighed one makes Wiegen the default.
    if (zeilen) {
        const bool gewogen = AktuellerTeilnehmerGewogen();
        folgeAktion(fcmdWiegen, !gewogen);
        folgeAktion(fcmdWiegenzuruecknehmen, gewogen);
        btnWiegen->setText(
            gewogen ? Uebersetze(kFormSection, QStringLiteral("btnWiegenzuruecknehmencap"),
                                 QStringLiteral("&Wiegen zurücknehmen"))
                    : Uebersetze(kFormSection, QStringLiteral("btnWiegencap"), QStringLiteral("&Wiegen")));
        setzeStandardKnopf(gewogen ? btnAktualisieren : btnWiegen);
        mnuWiegen->setVisible(!gewogen);
        mnuWiegenzuruecknehmen->setVisible(gewogen);
    } else {
        // Without rows both weigh entries are hidden and the weigh commands are off.
        mnuWiegen->setVisible(false);
        mnuWiegenzuruecknehmen->setVisible(false);
        folgeAktion(fcmdWiegen, false);
        folgeAktion(fcmdWiegenzuruecknehmen, false);
        setzeStandardKnopf(btnAktualisieren);
    }
    // The ribbon commands follow the list as well, not only when they are created. The two lists do not
    // follow the rows: they print from the database, not from the rows shown (all weighed and hidden
    // still prints a weigh list), and keep the state they were created with (a later claim counts).
    folgeAktion(FcmdTeilnehmerNeu, true);
    SetzeBefehlAktiv(FcmdTeilnehmerBearbeiten);
    SetzeBefehlAktiv(FcmdTeilnehmerLoeschen);
    SetzeListenBefehl(fcmdWiegeliste, m_wiegelisteStart);
    SetzeListenBefehl(fcmdUebersichtNichtgewogeneTeilnehmer, m_nichtgewogeneStart);
    folgeAktion(FcmdOnlineUpdate, true);
    SetzeWaagenBefehle();
}

QString TTeilnehmerFormZETHRAWERKRLW6::SpaltenTitel(const QString& feld) const {
    // The club column takes its title from TurnierVerbandEbeneName, the association column from
    // TurnierKuerzelEbeneName.
    if (feld == QLatin1String("Verein")) {
        const QString ebene = m_turnier.TurnierVerbandEbeneName();
        return Uebersetze(QStringLiteral("Standard"), ebene, ebene);
    }
    if (feld == QLatin1String("Verband")) {
        const QString ebene = m_turnier.TurnierKuerzelEbeneName();
        return Uebersetze(QStringLiteral("Standard"), ebene, ebene);
    }
    // Other fields look up "col" plus the field name, with the field name as default.
    return Uebersetze(kFormSection, QStringLiteral("col") + feld, feld);
}

void TTeilnehmerFormZETHRAWERKRLW6::AktualisiereAnsicht() {
    for (int s = 0; s < m_model->columnCount(); ++s)
        m_model->setHeaderData(s, Qt::Horizontal, SpaltenTitel(TeilnehmerListeModel::feldVonSpalte(s)));
    FormUebersetzen(this, kFormSection);
    // -2 keeps the current participant through the reload.
    AktualisiereTabellenEintraege(-2);
    AktualisiereSuchenLabel();
}

void TTeilnehmerFormZETHRAWERKRLW6::AktualisiereSuchenLabel() {
    QString text = Uebersetze(kFormSection, QStringLiteral("suchen"), QStringLiteral("%s suchen"));
    // Only a translation without its own & gets a shortcut letter; the letters after & on every
    // button of the window count as taken.
    if (!text.contains(QLatin1Char('&'))) {
        QString belegt;
        for (const QPushButton* knopf : findChildren<QPushButton*>()) {
            const qsizetype stelle = knopf->text().indexOf(QLatin1Char('&'));
            if (stelle >= 0 && stelle + 1 < knopf->text().size())
                belegt += knopf->text().at(stelle + 1).toLower();
        }
        text = MitTastenkuerzel(text, belegt);
    }
    QString titel = SpaltenTitel(m_sortierung.SortierSpalte());
    // The & in a column title is doubled so it shows as text and makes no mnemonic.
    titel.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const int stelle = text.indexOf(QLatin1String("%s"));
    // Only the first %s is replaced.
    if (stelle >= 0)
        text.replace(stelle, 2, titel);
    lblsuchen->setText(text + QLatin1Char(':'));
}

QString TTeilnehmerFormZETHRAWERKRLW6::MitTastenkuerzel(const QString& muster, const QString& belegt) {
    // Alt plus the first letter of the pattern (outside "%s") that no button of the window uses:
    // "%s suchen" becomes "%s &suchen", so Alt+S moves into the search box whatever the sort column.
    for (qsizetype i = 0; i < muster.size(); ++i) {
        // The placeholder is skipped as a whole, so the s of %s is never chosen.
        if (muster.mid(i, 2) == QLatin1String("%s")) {
            ++i;
            continue;
        }
        const QChar c = muster.at(i);
        // Only letters count, compared in lower case.
        if (c.isLetter() && !belegt.contains(c.toLower()))
            return muster.left(i) + QLatin1Char('&') + muster.mid(i);
    }
    // With every letter taken the pattern stays without a shortcut.
    return muster;
}

void TTeilnehmerFormZETHRAWERKRLW6::SuchfeldLeeren() {
    ediSuchen->clear();
}

void TTeilnehmerFormZETHRAWERKRLW6::DBGTeilnehmerTitleBtnClick(int spalte) {
    // The sort state takes the click first; the header mark and the reload then follow it.
    m_sortierung.titelKlick(spalte);
    DBGTeilnehmer->horizontalHeader()->setSortIndicator(
        m_sortierung.markierteSpalte(), m_sortierung.absteigend() ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The search text is cleared before the reload because the search runs on the sort column,
    // which may just have changed.
    SuchfeldLeeren();
    AktualisiereAnsicht();
}

void TTeilnehmerFormZETHRAWERKRLW6::DBGTeilnehmerDblClick() {
    if (ListeHatEintraege())
        actTeilnehmerBearbeiten->trigger();
    else
        actTeilnehmerNeu->trigger();
}

void TTeilnehmerFormZETHRAWERKRLW6::ediSuchenChange() {
    // No search during a reload or while the result set is not open.
    if (m_laedt || !m_tdmtn.queTNActive())
        return;
    // Searches the sort column in the current direction.
    const int zeile = TeilnehmerSuchen(m_tdmtn.queTN(), m_sortierung.SortierSpalte(), ediSuchen->text(),
                                       m_sortierung.absteigend());
    // With no match the cursor stays where it is.
    if (zeile >= 0)
        m_tdmtn.setAktuelleZeile(zeile);
    AktualisiereBedienelemente(false);
}

void TTeilnehmerFormZETHRAWERKRLW6::ediSuchenEnter() {
    ediSuchen->clear();
}

RibbonBefehl* TTeilnehmerFormZETHRAWERKRLW6::befehl(int id) const {
    return m_ribbon->befehl(id);
}
