// The main window on a small tournament: titles, sorting, search, reloads, command states, display
// options, deleted participants and the language switch.
#include "app/FeatureCommands.h"
#include "app/MessageDialog.h"
#include "app/Texts.h"
#include "data/DbError.h"
#include "data/DeutscheSortierung.h"
#include "data/ResultSet.h"
#include "data/TdmTurnier.h"
#include "model/Waagenstatus.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/WindowStorage.h"
#include "reports/ListenBefehle.h"
#include "scale/WaageBefehle.h"
#include "support/BefehlsZaehler.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/UiTurnier.h"
#include "model/AnzeigeOptionen.h"
#include "ui/RibbonBar.h"
#include "ui/TeilnehmerForm.h"
#include "ui/TeilnehmerGitter.h"
#include "ui/TeilnehmerListeModel.h"
#include "ui/TeilnehmerRibbon.h"
#include "ui/TeilnehmerSpalten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {
using Fenster = TTeilnehmerFormZETHRAWERKRLW6;

// Collects the participants' primary keys in the order of the query's rows. The other helpers
// treat a key's index in this list as its row in the grid.
QList<int> reihenfolge(const Fenster& f) {
    QList<int> pks;
    // The query behind the grid is read directly, not the model, so the order checked is the one
    // the data module holds.
    const ResultSet& r = f.tdmtn().queTN();
    for (int i = 0; i < r.rowCount(); ++i)
        pks << r.value(i, QStringLiteral("TeilnehmerPK")).toInt();
    return pks;
}

// The key the data module holds as current. Tests compare it with the grid's current row to show
// that both move together.
int aktuell(const Fenster& f) {
    return f.tdmtn().aktuellerTeilnehmerPK();
}

void waehle(Fenster& f, int pk) {
    // QVERIFY fails the test and returns from this helper if the key is not listed, so no row is
    // selected for an unlisted key.
    const int zeile = reihenfolge(f).indexOf(pk);
    QVERIFY(zeile >= 0);
    // Column 2 is the Name column. Setting the grid's current index must be enough to move the
    // data module's current participant, and the next line checks that.
    f.grid()->setCurrentIndex(f.listeModel()->index(zeile, 2));
    QCOMPARE(aktuell(f), pk);
}

void titelKlicken(Fenster& f, int spalte) {
    QHeaderView* titel = f.grid()->horizontalHeader();
    // Clicks 5 pixels into the section at half the header's height. A click on a title sorts by
    // that column, and a second click on the same title reverses it.
    QTest::mouseClick(titel->viewport(), Qt::LeftButton, {},
                      QPoint(titel->sectionViewportPosition(spalte) + 5, titel->height() / 2));
}

// Types text key by key, also letters outside ASCII.
void tippen(QWidget* w, const QString& text) {
    // Each character is sent as its own press and release with Key_unknown and the character as
    // event text, so the line edit inserts it and reacts keystroke by keystroke, as with real
    // typing.
    for (const QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &los);
    }
}

template <typename T> T* teil(const Fenster& f, const char* name) {
    // Looks the control up by its object name among all descendants of the window.
    T* t = f.findChild<T*>(QString::fromLatin1(name));
    if (t == nullptr)
        qFatal("missing control %s", name);
    return t;
}

// The value a column sorts by, as the list orders it: NULL first, numbers as numbers, texts as the shared
// database's German collation compares them.
QVariantList sortierWert(const ResultSet& r, int zeile, int spalte) {
    // Reads the named column of the given row as a QVariant, keeping NULL as a null variant so
    // vergleiche can put it first.
    const auto v = [&](const char* c) { return r.value(zeile, QString::fromLatin1(c)); };
    switch (spalte) {
    // The Waage column compares the lower weight bound, then the upper one, then the class key,
    // and finally family and first name to break ties.
    case 0:
        return {v("GewichtGroesser"), v("Gewichtkleiner"), v("GewichtsklassePK"), v("Nachname"),
                v("Vorname")};
    case 1:
        return {v("Kg")};
    case 2:
        return {v("Nachname"), v("Vorname")};
    case 3:
        return {v("Altersgruppe")};
    case 4:
        return {v("Jahrgang")};
    case 5:
        return {v("GradPK")};
    case 6:
        return {v("Verein")};
    case 7:
        return {v("Verband")};
    // Column 8 (Qu) and any higher number fall here.
    default:
        return {v("Qualifikation")};
    }
}

// Compares two key lists element by element and returns -1, 0 or 1 for the first pair that
// differs. For example, {NULL, "A"} against {5, "B"} gives -1 at the first element, because NULL
// comes first. Both lists come from sortierWert for the same column, so they have the same length.
int vergleiche(const QVariantList& a, const QVariantList& b) {
    for (int i = 0; i < a.size(); ++i) {
        const QVariant& x = a.at(i);
        const QVariant& y = b.at(i);
        if (x.isNull() != y.isNull())
            return x.isNull() ? -1 : 1;
        // Two NULLs are equal at this position, so the next key decides.
        if (x.isNull())
            continue;
        int c = 0;
        // Only the first value's type picks the comparison. The second value is converted the same
        // way, which works because both come from the same column.
        if (x.typeId() == QMetaType::QString)
            c = DeutschVergleichen(x.toString(), y.toString());
        else
            c = x.toDouble() < y.toDouble() ? -1 : (x.toDouble() > y.toDouble() ? 1 : 0);
        if (c != 0)
            return c;
    }
    return 0;
}
} // namespace

// Each test slot starts with a fresh tournament from init and builds its window through zeigen.
// cleanup drops everything, so no window, counter or data carries over into the next test.
class TstUiHauptfenster : public QObject {
    Q_OBJECT

    std::unique_ptr<UiTurnier> m_turnier;
    // The window under test. A new one is built each time zeigen runs.
    std::unique_ptr<Fenster> m_fenster;
    // Counts how often each feature action ran. It is built by zeigen after any real wiring, and
    // it is empty when a test builds the window directly.
    std::unique_ptr<BefehlsZaehler> m_laeufe;

    // The window shown, with the features `verdrahten` wires and counted stand-ins for the others.
    Fenster& zeigen(const std::function<void(Fenster&)>& verdrahten = {}) {
        // Replacing the pointer destroys any earlier window before the new one is used.
        m_fenster = m_turnier->fenster();
        if (verdrahten)
            verdrahten(*m_fenster);
        // Built after verdrahten, so the features a test wires are already attached to the window
        // when the counter takes the feature actions.
        m_laeufe = std::make_unique<BefehlsZaehler>(*m_fenster, Fenster::FeatureAktionen());
        m_fenster->show();
        // The window must really be on screen before clicks and focus events are sent to it, so a
        // failure here stops the run.
        if (!QTest::qWaitForWindowExposed(m_fenster.get()))
            qFatal("window not exposed");
        return *m_fenster;
    }

    // Runs of the weigh flow: both weigh commands run it.
    int gewogen() const { return (*m_laeufe)("actWiegen") + (*m_laeufe)("actWiegenzuruecknehmen"); }

private slots:
    // Every test gets a new tournament with its ten participants, so changes to the database or
    // settings do not leak between tests.
    void init() { m_turnier = std::make_unique<UiTurnier>(); }
    void cleanup() {
        // The window is reset first, then the counter, then the tournament, so the tournament
        // outlives the window built from it.
        m_fenster.reset();
        m_laeufe.reset();
        m_turnier.reset();
    }

    // Each row pairs two level numbers given to the tournament with the titles that columns 6 and
    // 7 must then carry.
    void columnTitlesNameTheLevels_data() {
        QTest::addColumn<int>("verbandEbene");
        QTest::addColumn<int>("kuerzelEbene");
        QTest::addColumn<QString>("verein");
        QTest::addColumn<QString>("verband");
        QTest::newRow("club and district") << 9 << 7 << "Verein"
                                           << "Bezirk";
        QTest::newRow("state and federation") << 6 << 2 << "Land"
                                              << "Verband";
        QTest::newRow("county and region") << 8 << 4 << "Kreis"
                                           << "Region";
    }
    void columnTitlesNameTheLevels() {
        QFETCH(int, verbandEbene);
        QFETCH(int, kuerzelEbene);
        QFETCH(QString, verein);
        QFETCH(QString, verband);
        m_turnier.reset(); // an installation resets the language when it goes
        // This builds a named tournament with the row's two levels in place of the default one
        // from init.
        m_turnier = std::make_unique<UiTurnier>(QStringLiteral("Turnier"), verbandEbene, kuerzelEbene);
        Fenster& f = zeigen();
        QStringList titel;
        // The list has nine columns, from Waage to Qu.
        for (int s = 0; s < 9; ++s)
            titel << f.listeModel()->headerData(s, Qt::Horizontal).toString();
        QCOMPARE(titel,
                 (QStringList{"Waage", "Kg", "Name", "Altersgruppe", "JG", "Grad", verein, verband, "Qu"}));
        // Base widths per column. The window scales them by a factor taken from the grid font's
        // average character width. For example, with a factor of 1.25, the Name column must be
        // qRound(184 × 1.25) = 230 pixels wide.
        const int breiten[] = {74, 49, 184, 79, 47, 56, 144, 68, 31};
        const double faktor = TeilnehmerSpaltenFaktor(f.grid()->fontMetrics().averageCharWidth());
        for (int s = 0; s < 9; ++s)
            QCOMPARE(f.grid()->columnWidth(s), qRound(breiten[s] * faktor));
        // The search label names the sort column. The ampersand marks its Alt shortcut letter, and
        // the default sort is by name.
        QCOMPARE(teil<QLabel>(f, "lblsuchen")->text(), QStringLiteral("Name &suchen:"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Randolin 6 - Wiegemodul"));
        // Rows have a fixed default height of 17 pixels.
        QCOMPARE(f.grid()->verticalHeader()->defaultSectionSize(), 17);
    }

    void sortingByEveryColumn_data() {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<bool>("absteigend");
        QTest::addColumn<QString>("label");
        // Each column title becomes the word the search label expects. Column 5 expects "T.GradPK"
        // rather than its header "Grad", and column 7 expects "Bezirk", the level title of the
        // default tournament.
        const char* titel[] = {"Waage",  "Kg",     "Name", "Altersgruppe", "JG", "T.GradPK",
                               "Verein", "Bezirk", "Qu"};
        for (int s = 0; s < 9; ++s) {
            // The label is expected to read the column's word followed by " &suchen:".
            const QString label = QString::fromLatin1(titel[s]) + " &suchen:";
            QTest::addRow("%s ascending", titel[s]) << s << false << label;
            QTest::addRow("%s descending", titel[s]) << s << true << label;
        }
    }
    void sortingByEveryColumn() {
        QFETCH(int, spalte);
        QFETCH(bool, absteigend);
        QFETCH(QString, label);
        Fenster& f = zeigen();
        // The first click sorts ascending, and a second click on the same title turns it to
        // descending.
        titelKlicken(f, spalte);
        if (absteigend)
            titelKlicken(f, spalte);
        // The sort state is checked in three places that must agree: the window's own sort object,
        // the header's sort indicator and the search label.
        QCOMPARE(f.sortierung().markierteSpalte(), spalte);
        QCOMPARE(f.sortierung().absteigend(), absteigend);
        QCOMPARE(f.grid()->horizontalHeader()->sortIndicatorSection(), spalte);
        QCOMPARE(f.grid()->horizontalHeader()->sortIndicatorOrder(),
                 absteigend ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(teil<QLabel>(f, "lblsuchen")->text(), label);

        const ResultSet& r = f.tdmtn().queTN();
        // The default tournament lists ten participants.
        QCOMPARE(r.rowCount(), 10);
        bool verschieden = false;
        for (int i = 0; i + 1 < r.rowCount(); ++i) {
            const int c = vergleiche(sortierWert(r, i, spalte), sortierWert(r, i + 1, spalte));
            // Equal neighbours are allowed (c == 0); only a pair in the wrong direction fails.
            QVERIFY2(absteigend ? c >= 0 : c <= 0,
                     qPrintable(QStringLiteral("rows %1 and %2").arg(i).arg(i + 1)));
            // The check would pass trivially if every row had the same value, so at least one
            // adjacent pair must actually differ.
            verschieden = verschieden || c != 0;
        }
        QVERIFY(verschieden);
    }

    void nameDescendingOrdersFamilyThenFirstName() {
        Fenster& f = zeigen();
        titelKlicken(f, 2);
        // Umlauts with their base letters: Müller and Münch before Mustermann.
        QCOMPARE(reihenfolge(f), (QList<int>{3, 8, 6, 1, 9, 4, 2, 7, 12, 5}));
        titelKlicken(f, 2);
        QCOMPARE(reihenfolge(f), (QList<int>{5, 12, 7, 2, 4, 9, 1, 6, 8, 3}));
        // The descending order comes from the query itself: each name key is sorted descending
        // under the database collation.
        QVERIFY(f.tdmtn().queTNSql().endsWith(QStringLiteral(
            " order by  (Nachname) collate RLW6_DEUTSCH desc, (Vorname) collate RLW6_DEUTSCH desc")));
        // A third click goes back to ascending.
        titelKlicken(f, 2);
        QCOMPARE(reihenfolge(f), (QList<int>{3, 8, 6, 1, 9, 4, 2, 7, 12, 5}));
    }

    void sortingKeepsTheCurrentParticipant() {
        Fenster& f = zeigen();
        waehle(f, 8);
        // This sorts by the JG column (4). The current participant stays 8, and the grid's current
        // row follows it to its new position.
        titelKlicken(f, 4);
        QCOMPARE(aktuell(f), 8);
        QCOMPARE(f.grid()->currentIndex().row(), reihenfolge(f).indexOf(8));
    }

    void searchPositionsWithoutHiding_data() {
        QTest::addColumn<bool>("absteigend");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pk");
        // "Mueller" is where the names beginning with Mu/Mü begin and end.
        QTest::newRow("Mü ascending") << false << "Mü" << 6;
        QTest::newRow("Mü descending") << true << "Mü" << 6;
        QTest::newRow("Münc") << false << "Münc" << 4;
        // A quote in the search text is matched like any other character and finds key 12.
        QTest::newRow("quote") << false << "O'Br" << 12;
        // Text behind every name selects the last row in ascending order, key 5.
        QTest::newRow("behind all") << false << "Zzz" << 5;
    }
    void searchPositionsWithoutHiding() {
        QFETCH(bool, absteigend);
        QFETCH(QString, text);
        QFETCH(int, pk);
        Fenster& f = zeigen();
        titelKlicken(f, 2);
        if (absteigend)
            titelKlicken(f, 2);
        // Typed key by key, so the search reacts to each keystroke as it would for a user.
        tippen(f.suchfeld(), text);
        QCOMPARE(aktuell(f), pk);
        QCOMPARE(f.grid()->currentIndex().row(), reihenfolge(f).indexOf(pk));
        // Searching only moves the current row. The model and the query both still hold all ten
        // rows.
        QCOMPARE(f.listeModel()->rowCount(), 10);
        QCOMPARE(f.tdmtn().queTN().rowCount(), 10);
    }

    // Moving into the box (Tab, click, shortcut) empties it; the window getting the focus back after a
    // dialog or a switch of windows leaves the typed name and the row alone, so Enter weighs that person.
    void enteringTheSearchBoxEmptiesIt_data() {
        // The focus reason is stored as int and cast back when the event is built.
        QTest::addColumn<int>("grund");
        QTest::addColumn<bool>("leert");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("click") << int(Qt::MouseFocusReason) << true;
        QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << true;
        QTest::newRow("window active again") << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow("menu closed") << int(Qt::PopupFocusReason) << false;
        QTest::newRow("program") << int(Qt::OtherFocusReason) << false;
    }
    void enteringTheSearchBoxEmptiesIt() {
        QFETCH(int, grund);
        QFETCH(bool, leert);
        Fenster& f = zeigen();
        titelKlicken(f, 2);
        // Setting the text directly also searches: with ascending name order, "Na" lands on key 7.
        f.suchfeld()->setText(QStringLiteral("Na"));
        QCOMPARE(aktuell(f), 7);
        // A FocusIn event with the chosen reason is sent straight to the box, so each reason is
        // tested on its own without really moving the focus.
        QFocusEvent hinein(QEvent::FocusIn, static_cast<Qt::FocusReason>(grund));
        QApplication::sendEvent(f.suchfeld(), &hinein);
        QCOMPARE(f.suchfeld()->text(), leert ? QString() : QStringLiteral("Na"));
        // Once the box is emptied, the search falls back to the first row in ascending name order,
        // key 3.
        QCOMPARE(aktuell(f), leert ? 3 : 7);
    }

    // At start staff type a name at once; Alt plus the label's letter moves into the box.
    void startsInTheSearchBox() {
        Fenster& f = zeigen();
        // The search box has the keyboard focus as soon as the window is shown.
        QCOMPARE(f.focusWidget(), f.suchfeld());
        auto* label = teil<QLabel>(f, "lblsuchen");
        QCOMPARE(label->text(), QStringLiteral("Name &suchen:"));
        // The label's buddy is the search box, so the label's Alt shortcut moves the focus into
        // it.
        QCOMPARE(label->buddy(), f.suchfeld());
        // No button of the window has the same letter.
        for (QPushButton* knopf : f.findChildren<QPushButton*>())
            QVERIFY2(!knopf->text().contains(QStringLiteral("&s"), Qt::CaseInsensitive),
                     qPrintable(knopf->text()));
        // The shortcut goes before the first letter that is not in the given set. In "Search %s"
        // with "wned", S is free, giving "&Search %s". The %s placeholder is never chosen. In "%s
        // suchen" with "s", the s of "suchen" is taken, so the shortcut moves to u.
        QCOMPARE(Fenster::MitTastenkuerzel(QStringLiteral("Search %s"), "wned"),
                 QStringLiteral("&Search %s"));
        QCOMPARE(Fenster::MitTastenkuerzel(QStringLiteral("%s suchen"), "wnblak"),
                 QStringLiteral("%s &suchen"));
        QCOMPARE(Fenster::MitTastenkuerzel(QStringLiteral("%s suchen"), "s"), QStringLiteral("%s s&uchen"));
    }

    // The weighed mark stays visible in the Waage column however long the class name is.
    void weighedMarkAlwaysVisible_data() {
        // Each row gives a weight class name and whether the Waage cell must shorten it to keep
        // the mark.
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<bool>("gekuerzt");
        QTest::newRow("short class") << "-52 kg" << false;
        QTest::newRow("Allkategorie") << "Allkategorie" << true;
        // as long as the column (nvarchar(20)) allows
        QTest::newRow("long name") << "Allkategorie Frauen+" << true;
    }
    void weighedMarkAlwaysVisible() {
        QFETCH(QString, klasse);
        QFETCH(bool, gekuerzt);
        // Renames the weight class for age group 3 and class 1, which Müller (key 1) belongs to.
        m_turnier->installation.exec({QStringLiteral("update AktGewichtsklasse set Bezeichnung = '%1' where "
                                                     "AltersgruppePK = 3 and GewichtsklassePK = 1")
                                          .arg(klasse)});
        Fenster& f = zeigen();
        const QModelIndex zelle = f.listeModel()->index(reihenfolge(f).indexOf(1), 0); // Müller, weighed
        // The model's text for a weighed participant is the class name followed by " x".
        QCOMPARE(zelle.data().toString(), klasse + " x");
        auto* delegate = qobject_cast<WaageSpalteDelegate*>(f.grid()->itemDelegateForColumn(0));
        QVERIFY(delegate != nullptr);
        // A column just wide enough for the class name: the mark does not fit behind it.
        f.grid()->setColumnWidth(0,
                                 f.grid()->fontMetrics().horizontalAdvance(QStringLiteral("Allkategorie")));
        // Builds the style option the view would use to paint this cell, so the delegate computes
        // the same text it would draw.
        QStyleOptionViewItem option;
        option.initFrom(f.grid()->viewport());
        option.widget = f.grid();
        option.rect = f.grid()->visualRect(zelle);
        const QString text = delegate->angezeigterText(option, zelle);
        // Even when shortened, the shown text keeps the mark at its end. It differs from the model
        // text only when shortening was needed, and it fits the cell.
        QVERIFY2(text.endsWith(QStringLiteral(" x")), qPrintable(text));
        QCOMPARE(text != zelle.data().toString(), gekuerzt);
        QVERIFY(option.fontMetrics.horizontalAdvance(text) <= option.rect.width());
    }

    void reloadPositions_data() {
        // Each row gives the participant selected before, the key passed to the reload and the key
        // expected afterwards. -1 means the first row.
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("gesucht");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("listed key") << 3 << 8 << 8;
        // Key 10 is not among the listed keys, so the reload falls back to the first row, as it
        // does for the unknown key 999.
        QTest::newRow("key not listed") << 8 << 10 << -1;
        QTest::newRow("unknown key") << 8 << 999 << -1;
        // Passing -2 keeps the participant that was current before the reload.
        QTest::newRow("current row") << 9 << -2 << 9;
    }
    void reloadPositions() {
        QFETCH(int, vorher);
        QFETCH(int, gesucht);
        QFETCH(int, erwartet);
        Fenster& f = zeigen();
        waehle(f, vorher);
        f.AktualisiereTabellenEintraege(gesucht);
        const int erster = reihenfolge(f).first();
        QCOMPARE(aktuell(f), erwartet < 0 ? erster : erwartet);
        QCOMPARE(f.grid()->currentIndex().row(), reihenfolge(f).indexOf(aktuell(f)));
        // The reload must leave the grid's updates switched on again.
        QVERIFY(f.grid()->updatesEnabled());
    }

    void commandStates_data() {
        // A key of 0 means all participants are deleted before the window is built.
        QTest::addColumn<int>("pk"); // 0: empty list
        QTest::addColumn<bool>("zeilen");
        QTest::addColumn<bool>("gewogen");
        QTest::newRow("empty list") << 0 << false << false;
        QTest::newRow("weighed row") << 5 << true << true;
        QTest::newRow("unweighed row") << 9 << true << false;
        // Key 3 has no weighed mark (NULL) and counts as not weighed.
        QTest::newRow("NULL mark") << 3 << true << false;
    }
    void commandStates() {
        QFETCH(int, pk);
        QFETCH(bool, zeilen);
        QFETCH(bool, gewogen);
        if (pk == 0)
            m_turnier->alleTeilnehmerLoeschen();
        Fenster& f = zeigen();
        if (pk != 0)
            waehle(f, pk);
        // "Neu" needs no row.
        QVERIFY(teil<QPushButton>(f, "btnNeu")->isEnabled());
        QVERIFY(teil<QAction>(f, "mnuNeu")->isEnabled());
        QVERIFY(f.befehl(RibbonId::TeilnehmerNeu)->isEnabled());
        // Edit, delete and weigh buttons, their menu entries and the ribbon's list commands follow
        // only whether the list has rows.
        for (const char* name : {"btnBearbeiten", "btnloeschen", "btnWiegen"})
            QCOMPARE(teil<QPushButton>(f, name)->isEnabled(), zeilen);
        for (const char* name : {"mnuBearbeiten", "mnuloeschen"})
            QCOMPARE(teil<QAction>(f, name)->isEnabled(), zeilen);
        for (int id : {RibbonId::TeilnehmerBearbeiten, RibbonId::TeilnehmerLoeschen, RibbonId::Wiegeliste,
                       RibbonId::NichtgewogeneTeilnehmer})
            QCOMPARE(f.befehl(id)->isEnabled(), zeilen);
        // The weigh and unweigh menu entries are shown one at a time, depending on whether the
        // current participant is weighed. An empty list shows neither.
        QCOMPARE(teil<QAction>(f, "mnuWiegen")->isVisible(), zeilen && !gewogen);
        QCOMPARE(teil<QAction>(f, "mnuWiegenzuruecknehmen")->isVisible(), zeilen && gewogen);
        QCOMPARE(f.befehl(RibbonId::Wiegen)->isEnabled(), zeilen && !gewogen);
        QCOMPARE(f.befehl(RibbonId::Wiegenzuruecknehmen)->isEnabled(), zeilen && gewogen);
        auto* wiegen = teil<QPushButton>(f, "btnWiegen");
        // The button's text is only checked when there is a row, because an empty list leaves it
        // disabled either way.
        if (zeilen)
            QCOMPARE(wiegen->text(),
                     gewogen ? QStringLiteral("&Wiegen zurücknehmen") : QStringLiteral("&Wiegen"));
        // The weigh button is the default only when the current row is unweighed. In every other
        // case the refresh button takes over, so Enter never weighs a weighed participant.
        QCOMPARE(f.standardKnopf(), zeilen && !gewogen ? wiegen : teil<QPushButton>(f, "btnAktualisieren"));
        QCOMPARE(wiegen->isDefault(), zeilen && !gewogen);
    }

    // A command whose feature is not wired stays disabled on the ribbon, the buttons and the menu; a
    // feature claiming it later, with the window already shown, makes it follow the list at once.
    void unclaimedCommandsAreDisabled() {
        // Built directly, not through zeigen, so no counter takes the feature actions and they
        // stay unclaimed.
        m_fenster = m_turnier->fenster();
        Fenster& f = *m_fenster;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Key 9 is not weighed, so only missing features can explain any disabled command below.
        waehle(f, 9); // not weighed
        // Every feature action the window lists must be disabled while no feature has claimed it.
        for (const QString& name : Fenster::FeatureAktionen())
            QVERIFY2(!f.findChild<QAction*>(name)->isEnabled(), qPrintable(name));
        for (int id : {RibbonId::TeilnehmerNeu, RibbonId::TeilnehmerBearbeiten, RibbonId::TeilnehmerLoeschen,
                       RibbonId::Wiegen, RibbonId::Wiegenzuruecknehmen, RibbonId::Wiegeliste,
                       RibbonId::NichtgewogeneTeilnehmer, RibbonId::Waageanmelden, RibbonId::Waageabmelden,
                       RibbonId::OnlineUpdate}) {
            QVERIFY2(!f.befehl(id)->isEnabled(), qPrintable(QString::number(id)));
            // Running a disabled ribbon command does nothing and reports false.
            QVERIFY(!f.befehl(id)->ausfuehren());
        }
        for (const char* name : {"btnNeu", "btnBearbeiten", "btnloeschen", "btnWiegen"})
            QVERIFY2(!teil<QPushButton>(f, name)->isEnabled(), name);
        for (const char* name : {"mnuNeu", "mnuBearbeiten", "mnuloeschen", "mnuWiegen"})
            QVERIFY2(!teil<QAction>(f, name)->isEnabled(), name);
        // The window's own commands are there.
        for (int id : {RibbonId::Programm, RibbonId::About, RibbonId::Exit})
            QVERIFY(f.befehl(id)->isEnabled());
        QVERIFY(teil<QPushButton>(f, "btnAktualisieren")->isEnabled());

        int neu = 0;
        int gewogen = 0;
        // Claims made after the window is shown enable the matching button and ribbon command at
        // once.
        FeatureCommands::claim(f, QStringLiteral("actTeilnehmerNeu"), [&neu] { ++neu; });
        FeatureCommands::claim(f, QStringLiteral("actWiegen"), [&gewogen] { ++gewogen; });
        QVERIFY(teil<QPushButton>(f, "btnNeu")->isEnabled());
        QVERIFY(f.befehl(RibbonId::TeilnehmerNeu)->isEnabled());
        QVERIFY(teil<QPushButton>(f, "btnWiegen")->isEnabled());
        QVERIFY(f.befehl(RibbonId::Wiegen)->isEnabled());
        // Unweighing stays disabled: it is unclaimed, and row 9 is not weighed anyway.
        QVERIFY(!f.befehl(RibbonId::Wiegenzuruecknehmen)->isEnabled());
        QVERIFY(!teil<QPushButton>(f, "btnBearbeiten")->isEnabled());
        // Each click runs the claimed handler exactly once.
        teil<QPushButton>(f, "btnNeu")->click();
        teil<QPushButton>(f, "btnWiegen")->click();
        QCOMPARE(neu, 1);
        QCOMPARE(gewogen, 1);
        // The claimed weigh command still follows the row.
        waehle(f, 5); // weighed
        // Once claimed, the weigh command still follows the row and is disabled on weighed key 5.
        QVERIFY(!f.befehl(RibbonId::Wiegen)->isEnabled());
    }

    void rowChangesFollowKeysAndMouse() {
        Fenster& f = zeigen();
        // Ascending name order: key 5 is last, key 12 is just above it, and key 8 is weighed.
        titelKlicken(f, 2);
        f.grid()->setFocus();
        // Ctrl+End moves to the last row, and the current participant and the command states
        // follow it.
        QTest::keyClick(f.grid(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(aktuell(f), 5);
        QVERIFY(f.befehl(RibbonId::Wiegenzuruecknehmen)->isEnabled());
        QTest::keyClick(f.grid(), Qt::Key_Up);
        QCOMPARE(aktuell(f), 12);
        QVERIFY(f.befehl(RibbonId::Wiegen)->isEnabled());
        const QRect zeile = f.grid()->visualRect(f.listeModel()->index(reihenfolge(f).indexOf(8), 2));
        // A mouse click on a cell moves the current participant the same way the keys do.
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, zeile.center());
        QCOMPARE(aktuell(f), 8);
        QVERIFY(!f.befehl(RibbonId::Wiegen)->isEnabled());
    }

    void enterPressesTheDefaultButton() {
        Fenster& f = zeigen();
        waehle(f, 9);
        // Return on the grid presses the default button. On unweighed key 9 that is the weigh
        // button, so the weigh flow runs once.
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QCOMPARE(gewogen(), 1);
        waehle(f, 1);
        // On weighed key 1 the default is the refresh button, so the weigh count stays at 1.
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QCOMPARE(gewogen(), 1);
        QCOMPARE(aktuell(f), 1); // the refresh keeps the row
        // Enter in the search box also goes to the default button. Key 1 is still current and
        // weighed, so again nothing is weighed.
        QTest::keyClick(f.suchfeld(), Qt::Key_Enter);
        QCOMPARE(gewogen(), 1);
    }

    void doubleClickEditsOrCreates_data() {
        QTest::addColumn<bool>("leer");
        QTest::newRow("rows") << false;
        QTest::newRow("empty") << true;
    }
    void doubleClickEditsOrCreates() {
        QFETCH(bool, leer);
        if (leer)
            m_turnier->alleTeilnehmerLoeschen();
        Fenster& f = zeigen();
        // The point (20, 5) lies in the first row when there are rows. A double click there edits
        // that participant, while one on an empty list creates a new participant.
        QTest::mouseDClick(f.grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE((*m_laeufe)("actTeilnehmerNeu"), leer ? 1 : 0);
        QCOMPARE((*m_laeufe)("actTeilnehmerBearbeiten"), leer ? 0 : 1);
    }

    void displayOptionsFilterTheList_data() {
        // Each row gives the stored options (show weighed, age groups) and the keys the list must
        // then show, in ascending order.
        QTest::addColumn<bool>("gewogene");
        QTest::addColumn<QString>("altersgruppen");
        QTest::addColumn<QList<int>>("gelistet");
        // With weighed participants hidden, keys 1, 5 and 8 drop out. Key 3, with a NULL mark,
        // stays.
        QTest::newRow("weighed hidden, NULL mark listed") << false << "" << QList<int>{2, 3, 4, 6, 7, 9, 12};
        QTest::newRow("age groups 12,3") << true << "12,3" << QList<int>{1, 2, 4, 5, 7, 8, 9, 12};
        // A stored age-group text that is not a plain list of numbers leaves the list unfiltered,
        // so all ten participants appear.
        QTest::newRow("stored garbage lists all")
            << true << "3) or (1=1" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
    }
    void displayOptionsFilterTheList() {
        QFETCH(bool, gewogene);
        QFETCH(QString, altersgruppen);
        QFETCH(QList<int>, gelistet);
        {
            // The inner scope closes this storage handle before the window is built and reads the
            // same section.
            auto speicher = WindowStorage::open(QStringLiteral("frmTeilnehmer"));
            speicher->setValue(QStringLiteral("GewogeneAnzeigen"), gewogene);
            speicher->setValue(QStringLiteral("Altersgruppen"), altersgruppen);
        }
        Fenster& f = zeigen();
        QList<int> pks = reihenfolge(f);
        // Sorted, because only which participants are listed matters here, not their display
        // order.
        std::sort(pks.begin(), pks.end());
        QCOMPARE(pks, gelistet);
    }

    void viewButtonStoresOptionsAndKeepsTheRow() {
        Fenster& f = zeigen();
        waehle(f, 2);
        // Handles the next modal dialog: it unchecks "show weighed" and confirms with OK.
        whenModal([](QDialog* d) {
            d->findChild<QCheckBox*>(QStringLiteral("chbGewogeneAnzeigen"))->setChecked(false);
            d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        teil<QPushButton>(f, "btnAnsicht")->click();
        // The options are read back from storage, so the dialog must have saved them. The age
        // groups stay at "1,3,12".
        const TAnzeigeOptionen gespeichert = AnzeigeOptionenLesen();
        QCOMPARE(gespeichert.bGewogeneAnzeigen, false);
        QCOMPARE(gespeichert.sAltersgruppen, QStringLiteral("1,3,12"));
        QVERIFY(!reihenfolge(f).contains(1));
        QVERIFY(reihenfolge(f).contains(3)); // a NULL mark is not weighed
        // Key 2 is not weighed, so it stays listed and remains current after the reload.
        QCOMPARE(aktuell(f), 2);
    }

    void deletedElsewhereWarnsAndReloads() {
        MessageRecorder meldungen;
        Fenster& f = zeigen();
        waehle(f, 9);
        // While the participant still exists, the check returns false and shows nothing.
        QVERIFY(!f.TeilnehmerGeloeschtPruefen(9));
        QCOMPARE(meldungen.count(), 0);
        m_turnier->installation.exec({QStringLiteral("delete from Teilnehmer where TeilnehmerPK = 9")});
        // After the row is deleted in the database, the check returns true, warns once and reloads
        // the list. The current participant then moves to the first row.
        QVERIFY(f.TeilnehmerGeloeschtPruefen(9));
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(meldungen.last().type, int(mtWarning));
        QCOMPARE(meldungen.last().text, QStringLiteral("Der Teilnehmer wurde an einem anderen PC gelöscht."));
        QVERIFY(!reihenfolge(f).contains(9));
        QCOMPARE(aktuell(f), reihenfolge(f).first());
    }

    void withoutTournamentNameNoInput() {
        m_turnier.reset();
        // An empty tournament name gives a window that is shown and loaded but accepts no input.
        m_turnier = std::make_unique<UiTurnier>(QString());
        Fenster& f = zeigen();
        QVERIFY(f.isVisible());
        QVERIFY(!f.isEnabled());
        // The list still holds all ten participants even though the window is disabled.
        QCOMPARE(f.tdmtn().queTN().rowCount(), 10);
    }

    void languageSwitchRetitlesWindowAndRibbon() {
        Fenster& f = zeigen();
        whenModal([](QDialog* d) {
            // The settings dialog opened by the Programm command gets the second language entry
            // and is confirmed.
            d->findChild<QComboBox*>(QStringLiteral("cbbOberflaechensprache"))->setCurrentIndex(1);
            d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        f.befehl(RibbonId::Programm)->ausfuehren();
        // The chosen language is stored as code "EN" in the Settings section of the configuration
        // file.
        QCOMPARE(IniFile(AppPaths::configFilePath()).readString("Settings", "SprachCode", QString()),
                 QStringLiteral("EN"));
        // The shown window is retitled in place: window title, ribbon tabs, captions, key tips,
        // column headers, labels and menu texts all switch.
        QCOMPARE(f.windowTitle(), QStringLiteral("Randolin 6 - Weigh-in module"));
        QCOMPARE(f.ribbon()->knopf(RibbonId::WiegenTab)->text(), QStringLiteral("Weigh-in"));
        QCOMPARE(f.ribbon()->knopf(RibbonId::GrundeinstellungenTab)->text(), QStringLiteral("Settings"));
        QCOMPARE(f.befehl(RibbonId::Wiegeliste)->caption(), QStringLiteral("Weigh &list"));
        QCOMPARE(f.befehl(RibbonId::Wiegeliste)->keyTip(), QStringLiteral("L"));
        QCOMPARE(f.listeModel()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Year"));
        QCOMPARE(f.listeModel()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Club"));
        QCOMPARE(teil<QLabel>(f, "lblsuchen")->text(), QStringLiteral("&Search Name:"));
        QCOMPARE(teil<QPushButton>(f, "btnAnsicht")->text(), QStringLiteral("&View"));
        QCOMPARE(teil<QAction>(f, "mnuWiegen")->text(), QStringLiteral("&Weigh"));
    }

    void scaleRegistration_data() {
        // The port that the lambda passed to WaageBefehle returns. 3 registers, -1 reports that no
        // scale was found, and 0 means the user cancelled.
        QTest::addColumn<int>("resiPort");
        QTest::newRow("registered on COM3") << 3;
        QTest::newRow("no scale found") << -1;
        QTest::newRow("cancelled") << 0;
    }
    void scaleRegistration() {
        QFETCH(int, resiPort);
        MessageRecorder meldungen;
        // The scale commands are wired before the counter is built, so the Waage commands run for
        // real.
        Fenster& f = zeigen([this, resiPort](Fenster& w) {
            new WaageBefehle(w, m_turnier->waage, [resiPort] { return resiPort; });
        });
        QVERIFY(f.befehl(RibbonId::Waageanmelden)->isEnabled());
        QVERIFY(!f.befehl(RibbonId::Waageabmelden)->isEnabled());
        f.befehl(RibbonId::Waageanmelden)->ausfuehren();
        // The returned value becomes the scale's port unchanged, even -1 or 0.
        QCOMPARE(m_turnier->waage.port(), resiPort);
        // A try that found no scale, or was cancelled, leaves registering possible: there is nothing to
        // deregister.
        QCOMPARE(f.befehl(RibbonId::Waageanmelden)->isEnabled(), resiPort <= 0);
        QCOMPARE(f.befehl(RibbonId::Waageabmelden)->isEnabled(), resiPort > 0);
        if (resiPort <= 0)
            return;

        // The first question is answered with Cancel, so the port stays as it was.
        meldungen.answerNext(mrCancel);
        f.befehl(RibbonId::Waageabmelden)->ausfuehren();
        QCOMPARE(m_turnier->waage.port(), resiPort);
        QCOMPARE(meldungen.last().text, QStringLiteral("Wollen Sie die Systemwaage abmelden ?"));
        // The question offers OK and Cancel.
        QCOMPARE(meldungen.last().buttons, int(mbOK | mbCancel));
        // This question gets no answer from answerNext. It goes through, and the port becomes -1.
        f.befehl(RibbonId::Waageabmelden)->ausfuehren();
        QCOMPARE(m_turnier->waage.port(), -1);
        QVERIFY(f.befehl(RibbonId::Waageanmelden)->isEnabled());
        QVERIFY(!f.befehl(RibbonId::Waageabmelden)->isEnabled());
    }

    // The ribbon follows the scale state whoever changes it (the scale link registers through it too).
    void scaleCommandsFollowTheScaleState() {
        Fenster& f = zeigen();
        Waagenstatus& waage = m_turnier->waage;
        // Counts the scale state's change signal to see which calls report a change.
        QSignalSpy geaendert(&waage, &Waagenstatus::geaendert);
        waage.setPort(4);
        QCOMPARE(geaendert.count(), 1);
        QVERIFY(waage.angemeldet());
        QVERIFY(!f.befehl(RibbonId::Waageanmelden)->isEnabled());
        QVERIFY(f.befehl(RibbonId::Waageabmelden)->isEnabled());
        // Deregistering sets the port to -1 and enables registering again.
        waage.abmelden();
        QCOMPARE(waage.port(), -1);
        QVERIFY(f.befehl(RibbonId::Waageanmelden)->isEnabled());
        QVERIFY(!f.befehl(RibbonId::Waageabmelden)->isEnabled());
        waage.setTyp(5);
        waage.zuruecksetzen();
        // setPort, abmelden, setTyp and zuruecksetzen each signalled once. The reset restores type
        // 1 and leaves port 0, since setting 0 afterwards signals nothing.
        QCOMPARE(geaendert.count(), 4);
        QCOMPARE(waage.typ(), 1);
        QVERIFY(f.befehl(RibbonId::Waageanmelden)->isEnabled());
        // Setting what is already there tells nobody.
        waage.setPort(0);
        QCOMPARE(geaendert.count(), 4);
    }

    void listsAskForAgeGroupsAndEnableAgain_data() {
        QTest::addColumn<int>("befehl");
        QTest::addColumn<bool>("bestaetigt");
        QTest::addColumn<int>("ausgabe");
        // The last column holds min and max age group, min and max weight class, and the flag for
        // all participants, as the print callback receives them.
        QTest::addColumn<QList<int>>("parameter"); // empty: no report
        QTest::newRow("weigh list, one age group")
            << RibbonId::Wiegeliste << true << 0 << QList<int>{12, 12, 0, 99999, 1};
        QTest::newRow("not weighed, all age groups")
            << RibbonId::NichtgewogeneTeilnehmer << true << 1 << QList<int>{0, 99999, 0, 99999, 0};
        QTest::newRow("cancelled") << RibbonId::Wiegeliste << false << 0 << QList<int>{};
    }
    void listsAskForAgeGroupsAndEnableAgain() {
        QFETCH(int, befehl);
        QFETCH(bool, bestaetigt);
        QFETCH(int, ausgabe);
        QFETCH(QList<int>, parameter);
        int kontext = 0;
        bool gesperrt = false;
        QList<int> gedruckt;
        Fenster& f = zeigen([&](Fenster& w) {
            new ListenBefehle(
                w,
                [&](int hilfe, int& a, int& ag) {
                    // Records the help context and whether the window was disabled while the
                    // dialog asked.
                    kontext = hilfe;
                    gesperrt = !w.isEnabled();
                    // Returns the row's output choice and always age group 12, and confirms only
                    // if the row says so.
                    a = ausgabe;
                    ag = 12;
                    return bestaetigt;
                },
                [&](int minAG, int maxAG, int minGK, int maxGK, bool alle) {
                    // Records the parameters so the test can compare them with the expected list.
                    // A cancelled dialog leaves the list empty.
                    gedruckt = {minAG, maxAG, minGK, maxGK, alle ? 1 : 0};
                });
        });
        f.befehl(befehl)->ausfuehren();
        // Both list commands ask with the same help context.
        QCOMPARE(kontext, 7030);
        QVERIFY(gesperrt);
        QCOMPARE(gedruckt, parameter);
        // The window is enabled again after the list is done, and also after a cancel.
        QVERIFY(f.isEnabled());
    }

    void failingReportIsShownAndWindowEnabled() {
        MessageRecorder meldungen;
        Fenster& f = zeigen([](Fenster& w) {
            new ListenBefehle(
                w,
                [](int, int& a, int&) {
                    a = 1;
                    return true;
                },
                [](int, int, int, int, bool) -> void { throw DbError(QStringLiteral("Bericht kaputt")); });
        });
        f.befehl(RibbonId::Wiegeliste)->ausfuehren();
        QVERIFY(f.isEnabled());
        QVERIFY(meldungen.contains(QStringLiteral("Bericht kaputt")));
    }

    void weighCommandsNeedRows() {
        Fenster& f = zeigen();
        waehle(f, 1);
        // Unweighing weighed key 1 runs the weigh flow once.
        f.befehl(RibbonId::Wiegenzuruecknehmen)->ausfuehren();
        QCOMPARE(gewogen(), 1);
        m_turnier->alleTeilnehmerLoeschen();
        // After all participants are deleted, the reload leaves the list empty.
        f.AktualisiereTabellenEintraege(-2);
        // Triggering the weigh action directly on an empty list does not run the flow, so the
        // count stays at 1.
        teil<QAction>(f, "actWiegen")->trigger();
        QCOMPARE(gewogen(), 1);
    }

    void formStorageKeepsPlacement() {
        Fenster& f = zeigen();
        f.resize(900, 500);
        // Closing the window saves its placement under the window's storage section.
        f.close();
        auto speicher = WindowStorage::open(QStringLiteral("frmTeilnehmer"));
        QVERIFY(!speicher->value(QStringLiteral("Placement")).toByteArray().isEmpty());
        // A new window built from the same tournament restores the saved size.
        auto wieder = m_turnier->fenster();
        QCOMPARE(wieder->size(), QSize(900, 500));
    }
};

// Builds the application and runs every private slot, with init and cleanup around each test. The
// moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstUiHauptfenster)
#include "tst_ui_hauptfenster.moc"
