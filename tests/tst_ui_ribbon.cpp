// The ribbon: its command table, the window's handling of created commands, texts, and the keyboard.
#include "app/Texts.h"
#include "support/BefehlsZaehler.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/UiTurnier.h"
#include "ui/AnzeigeOptionen.h"
#include "ui/RibbonBar.h"
#include "ui/RibbonKeyTips.h"
#include "ui/TeilnehmerForm.h"
#include "ui/TeilnehmerRibbon.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using Fenster = TTeilnehmerFormZETHRAWERKRLW6;

class TstUiRibbon : public QObject {
    Q_OBJECT

    std::unique_ptr<UiTurnier> m_turnier;
    // Set by zeigen() and null until then; alt(), taste() and the key-tip tests all send their
    // keys to this window's grid.
    std::unique_ptr<Fenster> m_fenster;
    // Counts how often each feature action ran, looked up by the action's objectName as in
    // (*m_laeufe)("actWiegen"). A blocked command leaves its count at 0.
    std::unique_ptr<BefehlsZaehler> m_laeufe;

    // The window shown and active, with counted stand-ins for the features.
    Fenster& zeigen() {
        // Takes a new window from the tournament and replaces any window from an earlier call in
        // the same test.
        m_fenster = m_turnier->fenster();
        // Built after the window because it binds to that window's feature actions, so every shown
        // window starts with all counts at 0.
        m_laeufe = std::make_unique<BefehlsZaehler>(*m_fenster, Fenster::FeatureAktionen());
        m_fenster->show();
        m_fenster->activateWindow();
        // Key clicks go to the grid, and the key tips react only in the active window. A window
        // that never becomes active stops the whole run instead of failing later with misleading
        // results.
        if (!QTest::qWaitForWindowActive(m_fenster.get()))
            qFatal("window not active");
        return *m_fenster;
    }

    // A bare Alt press and release toggles the key tips: Aus becomes Tabs, and Tabs becomes Aus
    // again, as escapeGoesBackAndAltHides checks.
    void alt() { QTest::keyClick(m_fenster->grid(), Qt::Key_Alt); }
    void taste(char c) { QTest::keyClick(m_fenster->grid(), c); }

private slots:
    void init() { m_turnier = std::make_unique<UiTurnier>(); }
    // Drops the window, the counter and the tournament so no window or data from one test reaches
    // the next.
    void cleanup() {
        m_fenster.reset();
        m_laeufe.reset();
        m_turnier.reset();
    }

    // Builds a bare RibbonBar from the table with no window around it, so only the bar's own order
    // and structure are checked.
    void tableCreatesEveryCommandInOrder() {
        RibbonBar bar;
        QList<int> erzeugt;
        connect(&bar, &RibbonBar::befehlErzeugt, this, [&](RibbonBefehl* b) { erzeugt << b->id(); });
        bar.aufbauen(TeilnehmerRibbonTabelle());
        // The application-menu and help commands 73, 74 and 87 come first. Then each tab follows
        // with its groups and their commands: 22 ids in table order.
        QCOMPARE(erzeugt, (QList<int>{73,  74,  87,  107, 146, 147, 148, 149, 119, 141, 122,
                                      123, 140, 112, 124, 139, 120, 121, 128, 134, 132, 133}));
        QCOMPARE(bar.tabs(), (QList<int>{107, 119, 128}));
        // Only buttons are listed: the group ids 141, 140 and 139 that belong to tab 119 are
        // absent.
        QCOMPARE(bar.knoepfeVonTab(119), (QList<int>{122, 123, 112, 124, 120, 121}));
        // The first tab in the table, 107, is the active one after the build.
        QCOMPARE(bar.aktiverTab(), 107);
        // The two entries are About (73) and Exit (74), which the later tests reach through
        // menueEintrag.
        QCOMPARE(bar.anwendungsmenue()->actions().size(), 2);
        // A second build creates nothing twice.
        bar.aufbauen(TeilnehmerRibbonTabelle());
        // Still 22 after rebuilding from the same table, so the second aufbauen emits no
        // befehlErzeugt at all.
        QCOMPARE(erzeugt.size(), 22);
    }

    // One row per command id: the caption with & before its accelerator letter, the key tip, and
    // the objectName of the bound action. An empty action name means the command carries no
    // action, as for tabs and groups.
    void windowBindsAndNamesTheCommands_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("keyTip");
        QTest::addColumn<QString>("aktion");
        QTest::newRow("about") << 73 << "Über &Randolin 6"
                               << "M"
                               << "actAbout";
        QTest::newRow("exit") << 74 << "&Beenden"
                              << "B"
                              << "actExit";
        // Help gets neither a caption nor a key tip, only its action.
        QTest::newRow("help") << 87 << ""
                              << ""
                              << "actHelp";
        QTest::newRow("tab Erfassung") << 107 << "&Erfassung"
                                       << "E"
                                       << "";
        QTest::newRow("group Teilnehmer") << 146 << "&Teilnehmer"
                                          << "T"
                                          << "";
        QTest::newRow("new") << 147 << "&Neu"
                             << "N"
                             << "actTeilnehmerNeu";
        QTest::newRow("edit") << 148 << "&Bearbeiten"
                              << "B"
                              << "actTeilnehmerBearbeiten";
        QTest::newRow("delete") << 149 << "&Löschen"
                                << "L"
                                << "actTeilnehmerLoeschen";
        QTest::newRow("tab Wiegen") << 119 << "&Wiegen"
                                    << "W"
                                    << "";
        // The group shares caption and tip with its tab 119 and with button 122. The key tips
        // later tell the two W buttons apart by digits.
        QTest::newRow("group Wiegen") << 141 << "&Wiegen"
                                      << "W"
                                      << "";
        QTest::newRow("weigh") << 122 << "&Wiegen"
                               << "W"
                               << "actWiegen";
        QTest::newRow("take back") << 123 << "Wiegen &zurücknehmen"
                                   << "Z"
                                   << "actWiegenzuruecknehmen";
        QTest::newRow("group Listen") << 140 << "&Listen"
                                      << "L"
                                      << "";
        QTest::newRow("weigh list") << 112 << "&Wiegeliste"
                                    << "W"
                                    << "actWiegeliste";
        QTest::newRow("not weighed") << 124 << "&Nichtgewogene Teilnehmer"
                                     << "N"
                                     << "actUebersichtNichtgewogeneTeilnehmer";
        QTest::newRow("group Systemwaage") << 139 << "&Systemwaage"
                                           << "S"
                                           << "";
        QTest::newRow("register") << 120 << "Waage an&melden"
                                  << "M"
                                  << "actWaageanmelden";
        QTest::newRow("deregister") << 121 << "Waage a&bmelden"
                                    << "B"
                                    << "actWaageabmelden";
        // The only caption without &, though it still has the tip G.
        QTest::newRow("tab Grundeinstellungen") << 128 << "Grundeinstellungen"
                                                << "G"
                                                << "";
        QTest::newRow("group Programm") << 134 << "&Programm"
                                        << "P"
                                        << "";
        // Button 132 repeats the caption and tip of its group 134.
        QTest::newRow("settings") << 132 << "&Programm"
                                  << "P"
                                  << "actProgramm";
        QTest::newRow("online update") << 133 << "&Online Update"
                                       << "O"
                                       << "actOnlineUpdate";
    }
    void windowBindsAndNamesTheCommands() {
        QFETCH(int, id);
        QFETCH(QString, caption);
        QFETCH(QString, keyTip);
        QFETCH(QString, aktion);
        // Without a language file every text is the built-in default.
        LanguageFiles::setUserInterfaceFile(QString());
        Fenster& f = zeigen();
        // befehl finds a command only if the window accepted it in BefehlErzeugt;
        // unknownCommandIsIgnored shows null for an id outside the table.
        RibbonBefehl* b = f.befehl(id);
        QVERIFY(b != nullptr);
        QCOMPARE(b->caption(), caption);
        QCOMPARE(b->keyTip(), keyTip);
        // A command without an action compares as an empty name.
        QCOMPARE(b->aktion() ? b->aktion()->objectName() : QString(), aktion);
    }

    // Ribbon buttons show the captions with the & removed. The application menu keeps it, since a
    // QMenu entry uses & as its own accelerator.
    void tabsAndGroupsShowTheirTexts() {
        Fenster& f = zeigen();
        QStringList tabs;
        for (int id : f.ribbon()->tabs())
            tabs << f.ribbon()->knopf(id)->text();
        QCOMPARE(tabs, (QStringList{"Erfassung", "Wiegen", "Grundeinstellungen"}));
        QCOMPARE(f.ribbon()->gruppenTitel(RibbonId::WiegelistenGroup)->text(), QStringLiteral("Listen"));
        // A long caption is shown split over two lines.
        QCOMPARE(f.ribbon()->knopf(RibbonId::NichtgewogeneTeilnehmer)->text(),
                 QStringLiteral("Nichtgewogene\nTeilnehmer"));
        // The menu text appends a tab and the key tip M after the caption.
        QCOMPARE(f.ribbon()->menueEintrag(RibbonId::About)->text(), QStringLiteral("Über &Randolin 6\tM"));
    }

    void unknownCommandIsIgnored() {
        Fenster& f = zeigen();
        // Id 999 is not in the table, so the window must leave this command untouched and must not
        // register it.
        RibbonBefehl fremd(999, RibbonBefehl::Art::Knopf);
        f.BefehlErzeugt(&fremd);
        QCOMPARE(fremd.aktion(), nullptr);
        QCOMPARE(fremd.caption(), QString());
        QCOMPARE(f.befehl(999), nullptr);
    }

    void disabledCommandDoesNotRun() {
        // With no participants there is no row to edit, so the edit command starts disabled.
        m_turnier->alleTeilnehmerLoeschen();
        Fenster& f = zeigen();
        // ausfuehren reports false for a disabled command.
        QVERIFY(!f.befehl(RibbonId::TeilnehmerBearbeiten)->ausfuehren());
        // Clicking the disabled button must not reach the action either.
        f.ribbon()->knopf(RibbonId::TeilnehmerBearbeiten)->click();
        QCOMPARE((*m_laeufe)("actTeilnehmerBearbeiten"), 0);
        // The new command needs no row, so it still runs, exactly once.
        f.ribbon()->knopf(RibbonId::TeilnehmerNeu)->click();
        QCOMPARE((*m_laeufe)("actTeilnehmerNeu"), 1);
    }

    // Edit and delete follow the list's rows. The two lists print from the database, not from the rows
    // shown: they keep the state they were created with.
    void commandsFollowTheList() {
        m_turnier->alleTeilnehmerLoeschen();
        Fenster& f = zeigen();
        QVERIFY(!f.befehl(RibbonId::Wiegeliste)->isEnabled());
        QVERIFY(!f.ribbon()->knopf(RibbonId::Wiegeliste)->isEnabled());
        QVERIFY(!f.befehl(RibbonId::TeilnehmerBearbeiten)->isEnabled());
        // An empty gewogen marks the inserted row as not weighed, which is why weighing is offered
        // for it below.
        m_turnier->installation.exec(
            {QStringLiteral("insert into Teilnehmer (TeilnehmerPK, Nachname, Vorname, AltersgruppePK, "
                            "GewichtsklassePK, gewogen, "
                            "GradPK, PlatzPK) values (20, 'Neu', 'Nina', 3, 1, '', 5, 0)")});
        // Reloads the list with the inserted row's key 20.
        f.AktualisiereTabellenEintraege(20);
        QVERIFY(f.befehl(RibbonId::TeilnehmerBearbeiten)->isEnabled());
        QVERIFY(f.befehl(RibbonId::TeilnehmerLoeschen)->isEnabled());
        QVERIFY(f.befehl(RibbonId::Wiegen)->isEnabled());
        // Both lists stay disabled although the table now has a row: they keep the state they had
        // when the window opened with no participants.
        QVERIFY(!f.befehl(RibbonId::Wiegeliste)->isEnabled());
        QVERIFY(!f.befehl(RibbonId::NichtgewogeneTeilnehmer)->isEnabled());
    }

    // Everyone weighed and weighed participants hidden: the list is empty, the weigh lists still print.
    void weighListsStayWhenTheFilteredListIsEmpty() {
        Fenster& f = zeigen();
        QVERIFY(f.befehl(RibbonId::Wiegeliste)->isEnabled());
        // Marks every participant as weighed in the database.
        m_turnier->installation.exec({QStringLiteral("update Teilnehmer set gewogen = 'x'")});
        TAnzeigeOptionen optionen;
        optionen.bGewogeneAnzeigen = false;
        // The display options are stored outside the window, so they are restored at the end of
        // the test.
        AnzeigeOptionenSchreiben(optionen);
        // Reloads the list. With weighed participants hidden, it now shows no rows.
        f.AktualisiereTabellenEintraege(-2);
        QVERIFY(!f.ListeHatEintraege());
        // Both the command and its ribbon button must stay enabled.
        for (int id : {RibbonId::Wiegeliste, RibbonId::NichtgewogeneTeilnehmer}) {
            QVERIFY(f.befehl(id)->isEnabled());
            QVERIFY(f.ribbon()->knopf(id)->isEnabled());
        }
        // These commands act on a row of the list, so with no rows all four are disabled.
        for (int id : {RibbonId::TeilnehmerBearbeiten, RibbonId::TeilnehmerLoeschen, RibbonId::Wiegen,
                       RibbonId::Wiegenzuruecknehmen})
            QVERIFY(!f.befehl(id)->isEnabled());
        // Writes the default options back so later tests see every participant again.
        AnzeigeOptionenSchreiben(TAnzeigeOptionen());
    }

    // A & in a ribbon button's text would make an Alt mnemonic next to the key tips, so the shown
    // texts must contain none.
    void ribbonCaptionsTakeNoAccelerators() {
        Fenster& f = zeigen();
        for (int id : {RibbonId::Wiegen, RibbonId::TeilnehmerNeu, RibbonId::WiegenTab})
            QVERIFY(!f.ribbon()->knopf(id)->text().contains(QLatin1Char('&')));
    }

    // The buttons below the list keep their Alt accelerators. Alt together with a letter must run
    // them without turning on the key tips.
    void bottomButtonsKeepTheirAccelerators() {
        Fenster& f = zeigen();
        f.AktualisiereTabellenEintraege(9);
        // A button's accelerator clicks it after a short flash.
        QTest::keyClick(f.grid(), Qt::Key_W, Qt::AltModifier);
        // QTRY waits out the flash before the run is counted.
        QTRY_COMPARE((*m_laeufe)("actWiegen"), 1);
        QTest::keyClick(f.grid(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE((*m_laeufe)("actTeilnehmerNeu"), 1);
        // Alt combined with a letter leaves the key tips off.
        QCOMPARE(f.ribbon()->keyTips().ebene(), RibbonKeyTips::Aus);
    }

    void altShowsKeyTipsAndTheyRunCommands() {
        Fenster& f = zeigen();
        f.AktualisiereTabellenEintraege(9);
        RibbonKeyTips& tips = f.ribbon()->keyTips();
        alt();
        QCOMPARE(tips.ebene(), RibbonKeyTips::Tabs);
        // D opens the application menu (see applicationMenuByKeyTip) and comes before the three
        // tab tips E, W and G.
        QCOMPARE(tips.sichtbareTips(), (QStringList{"D", "E", "W", "G"}));
        // Chooses the Wiegen tab: the tips switch to its commands and the tab becomes active.
        taste('w');
        QCOMPARE(tips.ebene(), RibbonKeyTips::Befehle);
        QCOMPARE(f.ribbon()->aktiverTab(), RibbonId::WiegenTab);
        // Two commands with the tip W are told apart by a digit.
        QCOMPARE(tips.sichtbareTips(), (QStringList{"W1", "Z", "W2", "N", "M", "B"}));
        taste('w');
        // A typed W narrows the tips to those that start with it.
        QCOMPARE(tips.sichtbareTips(), (QStringList{"W1", "W2"}));
        // The digit completes W1, which runs Wiegen and ends key-tip mode.
        taste('1');
        QCOMPARE(tips.ebene(), RibbonKeyTips::Aus);
        QTRY_COMPARE((*m_laeufe)("actWiegen"), 1);
    }

    void escapeGoesBackAndAltHides() {
        Fenster& f = zeigen();
        RibbonKeyTips& tips = f.ribbon()->keyTips();
        alt();
        taste('g');
        // The Grundeinstellungen tab shows the tips of buttons 132 and 133; its group 134 adds no
        // tip.
        QCOMPARE(tips.sichtbareTips(), (QStringList{"P", "O"}));
        // Escape goes back one level, from commands to tabs.
        QTest::keyClick(f.grid(), Qt::Key_Escape);
        QCOMPARE(tips.ebene(), RibbonKeyTips::Tabs);
        alt();
        QCOMPARE(tips.ebene(), RibbonKeyTips::Aus);
        QVERIFY(tips.sichtbareTips().isEmpty());
        alt();
        // A mouse click in the grid also ends key-tip mode.
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        QCOMPARE(tips.ebene(), RibbonKeyTips::Aus);
    }

    void applicationMenuByKeyTip() {
        Fenster& f = zeigen();
        bool gezeigt = false;
        bool menueOffen = false;
        QMenu* menue = f.ribbon()->anwendungsmenue();
        // The menu runs a loop of its own: the key goes to it from a timer once it is open.
        QTimer taster;
        // Polls every 10 ms until the menu is visible. The timer is stopped first so the key is
        // sent only once.
        connect(&taster, &QTimer::timeout, this, [&] {
            if (!menue->isVisible())
                return;
            taster.stop();
            menueOffen = true;
            // Registered before the key press, because choosing About opens a modal dialog whose
            // own loop would block the test. The handler records whether the dialog was the
            // AboutForm and then accepts it.
            whenModal([&gezeigt](QDialog* d) {
                gezeigt = d->objectName() == QLatin1String("AboutForm");
                d->accept();
            });
            // M is the key tip of About (73) in the menu.
            QTest::keyClick(menue, Qt::Key_M);
        });
        taster.start(10);
        alt();
        taste('d');
        // QTRY lets the menu and dialog loops finish before checking.
        QTRY_VERIFY(gezeigt);
        QVERIFY(menueOffen);
        // The menu closes once one of its entries has been chosen.
        QVERIFY(!menue->isVisible());
    }

    void exitClosesTheWindow() {
        Fenster& f = zeigen();
        // Triggering the Exit entry (74) through its menu action hides the window.
        f.ribbon()->menueEintrag(RibbonId::Exit)->trigger();
        QVERIFY(!f.isVisible());
    }
};

QTEST_MAIN(TstUiRibbon)
#include "tst_ui_ribbon.moc"
