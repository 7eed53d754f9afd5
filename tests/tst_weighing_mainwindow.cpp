// "Wiegen" on the real main window with the weighing feature wired as start-up wires it: weigh an entry
// in and take it back again, with the window's list, buttons and search box following, and a failing
// write shown with the list reloaded.
#include "app/GeneralLog.h"
#include "app/MessageDialog.h"
#include "model/AnzeigeOptionen.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/TurnierZeilen.h"
#include "support/WeighingFixture.h"
#include "ui/RibbonBefehl.h"
#include "ui/TeilnehmerForm.h"
#include "ui/TeilnehmerListeModel.h"
#include "ui/TeilnehmerRibbon.h"
#include "weighing/WiegenBefehle.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace WeighingDialog;
using F = WeighingFixture;

namespace {
using Fenster = TTeilnehmerFormZETHRAWERKRLW6;

void waehleZeile(Fenster& fenster, int teilnehmerPK) {
    const ResultSet& liste = fenster.tdmtn().queTN();
    for (int zeile = 0; zeile < liste.rowCount(); ++zeile)
        if (liste.value(zeile, QStringLiteral("TeilnehmerPK")).toInt() == teilnehmerPK)
            fenster.grid()->setCurrentIndex(fenster.listeModel()->index(zeile, 2));
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), teilnehmerPK);
}
// Types the weight into the exact-weight dialog and confirms it.
void exaktesGewichtEingeben(QDialog* d, const QString& kg) {
    auto* feld = d->findChild<QDoubleSpinBox*>(QStringLiteral("jvspeGewicht"));
    feld->selectAll();
    QTest::keyClicks(feld, kg);
    klicke(d, QStringLiteral("BtnOk"));
    if (d->isVisible())
        d->reject();
}
} // namespace

// Workstation A's main window, shown, with the weighing feature wired into it.
struct FensterMitAblauf {
    explicit FensterMitAblauf(WeighingFixture& f) : fenster(*f.a->tn, *f.turnier, f.a->waage) {
        WiegenVerdrahten(fenster, fenster, *f.a->tn, *f.a->k, f.a->waage);
        fenster.show();
    }
    Fenster fenster;
};

class TstWeighingMainWindow : public QObject {
    Q_OBJECT
private slots:
    void wiegenUndZuruecknehmen();
    void zweiterArbeitsplatz_data();
    void zweiterArbeitsplatz();
    void poolklasseGetippt();
    void schreibenScheitert();
    void suchfeldBleibtNachDemDialog_data();
    void suchfeldBleibtNachDemDialog();
    void leereListeNachDemWiegen();
    void nurAllkategorieEintrag();
    void nichtMehrGelistet();
};

void TstWeighingMainWindow::wiegenUndZuruecknehmen() {
    WeighingFixture f;
    MessageRecorder meldungen;
    FensterMitAblauf mit(f);
    Fenster& fenster = mit.fenster;
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    auto* btnWiegen = fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen"));
    QVERIFY(btnWiegen != nullptr);

    // Weigh Max Muster's Allkategorie entry; the search box held text before.
    fenster.suchfeld()->setText(QStringLiteral("Mu"));
    waehleZeile(fenster, F::kMaxAllkategorie);
    QCOMPARE(btnWiegen->text(), QStringLiteral("&Wiegen"));
    whenModal([](QDialog* d) {
        waehle(d, QStringLiteral("cbbQualifikation"), QStringLiteral("1. Platz"));
        klicke(d, QStringLiteral("btnOK"));
        if (d->isVisible())
            d->reject();
    });
    QTest::mouseClick(btnWiegen, Qt::LeftButton);

    QCOMPARE(meldungen.count(), 0);
    QCOMPARE(f.eintrag(F::kMaxAllkategorie), QStringLiteral("x|90|1|<NULL>"));
    QCOMPARE(f.eintrag(F::kMaxGewicht), QStringLiteral("|2|0|<NULL>"));
    QCOMPARE(fenster.suchfeld()->text(), QString());
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), F::kMaxGewicht);
    QCOMPARE(f.sperrzeilen(), QStringList{});

    // Back on the weighed entry the same button takes the weighing back.
    waehleZeile(fenster, F::kMaxAllkategorie);
    QCOMPARE(btnWiegen->text(), QStringLiteral("&Wiegen zurücknehmen"));
    QTest::mouseClick(btnWiegen, Qt::LeftButton);

    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().text,
             QStringLiteral("Wollen Sie das Gewogen-Kennzeichen von Max Muster zurücksetzen?"));
    QCOMPARE(f.eintrag(F::kMaxAllkategorie), QStringLiteral(" |90|1|<NULL>"));
    waehleZeile(fenster, F::kMaxAllkategorie);
    QCOMPARE(btnWiegen->text(), QStringLiteral("&Wiegen"));
    QCOMPARE(f.sperrzeilen(), QStringList{});
}

// What the other workstation does between the list being shown and "Wiegen" being pressed on this one.
void TstWeighingMainWindow::zweiterArbeitsplatz_data() {
    QTest::addColumn<QString>("anderer");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("eintrag");    // the weight-class entry afterwards
    QTest::addColumn<bool>("gewogenDanach"); // the row's state that the commands then follow
    QTest::newRow("wiegt inzwischen") << "wiegt"
                                      << "Max Muster wurde an einem anderen PC gewogen."
                                      << "x|2|2|66400" << true;
    QTest::newRow("nimmt inzwischen zurück")
        << "nimmt zurück"
        << "Das Gewogen-Kennzeichen für Max Muster wurde an einem anderen PC zurückgenommen."
        << " |2|2|<NULL>" << false;
    QTest::newRow("wiegt, bevor die Sperre steht") << "wiegt vor der Sperre"
                                                   << "Max Muster wurde an einem anderen PC gewogen."
                                                   << "x|2|2|66400" << true;
    QTest::newRow("hält die Person")
        << "sperrt"
        << "Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Teilnehmer Max Muster wird an dem PC PC-B "
           "gesperrt."
        << "|2|0|<NULL>" << false;
    QTest::newRow("Klasse im Status 2") << "Status 2"
                                        << "Das Gewogen-Kennzeichen von Max Muster kann nicht "
                                           "zurückgesetzt werden, da sich die Gewichtsklasse im Status"
                                        << "x|2|2|66400" << true;
}

void TstWeighingMainWindow::zweiterArbeitsplatz() {
    QFETCH(QString, anderer);
    QFETCH(QString, meldung);
    QFETCH(QString, eintrag);
    QFETCH(bool, gewogenDanach);
    WeighingFixture f;
    if (anderer == "nimmt zurück" || anderer == "Status 2")
        f.gewogen(F::kMaxGewicht);
    MessageRecorder meldungen;
    FensterMitAblauf mit(f);
    Fenster& fenster = mit.fenster;
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    waehleZeile(fenster, F::kMaxGewicht);

    if (anderer == "wiegt")
        f.gewogen(F::kMaxGewicht);
    else if (anderer == "nimmt zurück")
        f.exec({"update Teilnehmer set gewogen = ' ', GewichtGramm = NULL where TeilnehmerPK = 1"});
    else if (anderer == "wiegt vor der Sperre")
        // Weighed and released between this workstation's comparison of the mark and its lock.
        f.a->k->setVorPruefung([&f] { f.gewogen(F::kMaxGewicht); });
    else if (anderer == "sperrt")
        QVERIFY(f.b->k->TeilnehmerSperren(F::kMaxGewicht, F::kMaxAllkategorie, F::kMaxKata, "Max Muster"));
    else
        f.klassenStatus(1, 2, 2);

    DialogWaechter waechter;
    QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen")), Qt::LeftButton);

    QCOMPARE(waechter.gesehen, QStringList{});
    QCOMPARE(meldungen.count(), 1);
    QVERIFY2(meldungen.last().text.startsWith(meldung), qPrintable(meldungen.last().text));
    QCOMPARE(f.eintrag(F::kMaxGewicht), eintrag);
    // Only the other workstation's lock may remain.
    for (const QString& zeile : f.sperrzeilen())
        QVERIFY2(zeile.startsWith(QStringLiteral("PC-B|")), qPrintable(zeile));
    // The button and the ribbon offer what the row now calls for, not what it showed before.
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), F::kMaxGewicht);
    QCOMPARE(fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen"))->text(),
             gewogenDanach ? QStringLiteral("&Wiegen zurücknehmen") : QStringLiteral("&Wiegen"));
    QCOMPARE(fenster.befehl(RibbonId::Wiegen)->isEnabled(), !gewogenDanach);
    QCOMPARE(fenster.befehl(RibbonId::Wiegenzuruecknehmen)->isEnabled(), gewogenDanach);
}

void TstWeighingMainWindow::poolklasseGetippt() {
    WeighingFixture f;
    MessageRecorder meldungen;
    FensterMitAblauf mit(f);
    Fenster& fenster = mit.fenster;
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    waehleZeile(fenster, F::kPaulPool);
    whenModal([](QDialog* d) { exaktesGewichtEingeben(d, QStringLiteral("66,4")); });
    QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen")), Qt::LeftButton);

    QCOMPARE(meldungen.count(), 0);
    QCOMPARE(f.eintrag(F::kPaulPool), QStringLiteral("x|1|0|66400"));
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), F::kPaulPool);
    QCOMPARE(f.sperrzeilen(), QStringList{});
}

// The database refuses the write while the dialog is open and another workstation weighs someone else:
// the error is shown, the failed statement is in the general log, nothing of this weighing is written,
// the lock is released and the list is read again, so it shows the other workstation's weighing.
void TstWeighingMainWindow::schreibenScheitert() {
    WeighingFixture f;
    MessageRecorder meldungen;
    FensterMitAblauf mit(f);
    Fenster& fenster = mit.fenster;
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    waehleZeile(fenster, F::kMaxGewicht);
    GeneralLog& log = *GeneralLog::current();
    log.setFileName(f.installation.filePath(QStringLiteral("allgemein.log")));
    log.setActive(true);
    f.exec(
        {QStringLiteral("create trigger schreibschutz before update on Teilnehmer when old.TeilnehmerPK = 1 "
                        "begin select raise(abort, 'schreibgeschuetzt'); end")});
    whenModal([&f](QDialog* d) {
        f.gewogen(F::kHansHalter);
        waehle(d, QStringLiteral("cbbQualifikation"), QStringLiteral("1. Platz"));
        klicke(d, QStringLiteral("btnOK"));
        if (d->isVisible())
            d->reject();
    });
    QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen")), Qt::LeftButton);

    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().type, int(mtError));
    QVERIFY2(meldungen.last().text.contains(QStringLiteral("schreibgeschuetzt")),
             qPrintable(meldungen.last().text));
    QFile protokoll(log.fileName());
    QVERIFY(protokoll.open(QIODevice::ReadOnly));
    const QString zeilen = QString::fromLocal8Bit(protokoll.readAll());
    static const QRegularExpression eintrag(QStringLiteral(
        R"(\]Error>DbError>schreibgeschuetzt.* SQL: update Teilnehmer set .* where TeilnehmerPK = 1)"));
    QVERIFY2(zeilen.contains(eintrag), qPrintable(zeilen));
    QCOMPARE(f.eintrag(F::kMaxGewicht), QStringLiteral("|2|0|<NULL>"));
    QCOMPARE(f.sperrzeilen(), QStringList{});
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), F::kMaxGewicht);
    const ResultSet& liste = fenster.tdmtn().queTN();
    bool hansGewogen = false;
    for (int zeile = 0; zeile < liste.rowCount(); ++zeile)
        if (liste.value(zeile, QStringLiteral("TeilnehmerPK")).toInt() == F::kHansHalter)
            hansGewogen = liste.value(zeile, QStringLiteral("gewogen")).toString() == QStringLiteral("x");
    QVERIFY(hansGewogen);
}

// The typed name and the person's row stay when the window gets the focus back after the dialog, so
// the next Enter does not weigh someone else.
void TstWeighingMainWindow::suchfeldBleibtNachDemDialog_data() {
    QTest::addColumn<QString>("suche");
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("eintrag");
    QTest::newRow("Escape im Wiegedialog") << "Halter" << F::kHansHalter << "|2|1|<NULL>";
    QTest::newRow("exaktes Gewicht gespeichert") << "Pool" << F::kPaulPool << "x|1|0|66400";
}

void TstWeighingMainWindow::suchfeldBleibtNachDemDialog() {
    QFETCH(QString, suche);
    QFETCH(int, person);
    QFETCH(QString, eintrag);
    WeighingFixture f;
    MessageRecorder meldungen;
    FensterMitAblauf mit(f);
    Fenster& fenster = mit.fenster;
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    fenster.suchfeld()->setText(suche);
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), person);
    whenModal([](QDialog* d) {
        if (d->findChild<QDoubleSpinBox*>(QStringLiteral("jvspeGewicht")) != nullptr)
            exaktesGewichtEingeben(d, QStringLiteral("66,4"));
        else
            QTest::keyClick(d, Qt::Key_Escape);
        if (d->isVisible())
            d->reject();
    });
    QTest::keyClick(fenster.suchfeld(), Qt::Key_Return);
    QCOMPARE(f.eintrag(person), eintrag);
    // The window is active again: the focus comes back into the search box.
    QFocusEvent zurueck(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(fenster.suchfeld(), &zurueck);
    QCOMPARE(fenster.suchfeld()->text(), suche);
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), person);
    QCOMPARE(meldungen.count(), 0);
}

// Weighed entries hidden, the last unweighed one weighed: no command is offered over the empty grid.
void TstWeighingMainWindow::leereListeNachDemWiegen() {
    WeighingFixture f;
    f.exec({QStringLiteral("update Teilnehmer set gewogen = 'x' where TeilnehmerPK <> 10")});
    TAnzeigeOptionen optionen;
    optionen.bGewogeneAnzeigen = false;
    AnzeigeOptionenSchreiben(optionen);
    MessageRecorder meldungen;
    FensterMitAblauf mit(f);
    Fenster& fenster = mit.fenster;
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), F::kPaulPool);
    whenModal([](QDialog* d) { exaktesGewichtEingeben(d, QStringLiteral("40,2")); });
    QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen")), Qt::LeftButton);

    QCOMPARE(f.eintrag(F::kPaulPool), QStringLiteral("x|1|0|40200"));
    QVERIFY(!fenster.ListeHatEintraege());
    for (const char* name : {"btnWiegen", "btnBearbeiten", "btnloeschen"})
        QVERIFY2(!fenster.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(!fenster.befehl(RibbonId::Wiegen)->isEnabled());
    QVERIFY(!fenster.befehl(RibbonId::Wiegenzuruecknehmen)->isEnabled());
    QVERIFY(!fenster.befehl(RibbonId::TeilnehmerBearbeiten)->isEnabled());
    QCOMPARE(meldungen.count(), 0);
}

// A person with an Allkategorie entry only: after weighing, the cursor is on that entry.
void TstWeighingMainWindow::nurAllkategorieEintrag() {
    WeighingFixture f;
    f.exec({TurnierZeilen::Teilnehmer::gemeldet(30, QStringLiteral("Offen"), QStringLiteral("Olga"))
                .gewichtsklasse(90)
                .person(-1, 30)
                .sql()});
    MessageRecorder meldungen;
    FensterMitAblauf mit(f);
    Fenster& fenster = mit.fenster;
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    waehleZeile(fenster, 30);
    QVERIFY(fenster.tdmtn().queTN().row() > 0); // not the first row, which a lost cursor lands on
    whenModal([](QDialog* d) {
        waehle(d, QStringLiteral("cbbQualifikation"), QStringLiteral("1. Platz"));
        klicke(d, QStringLiteral("btnOK"));
        if (d->isVisible())
            d->reject();
    });
    QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen")), Qt::LeftButton);

    QVERIFY(f.eintrag(30).startsWith(QStringLiteral("x|90|")));
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), 30);
    QCOMPARE(fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen"))->text(),
             QStringLiteral("&Wiegen zurücknehmen"));
    QCOMPARE(meldungen.count(), 0);
}

// Another workstation moved the entry into an age group this list does not show, its mark unchanged:
// pressing "Wiegen" tells why nothing is weighed.
void TstWeighingMainWindow::nichtMehrGelistet() {
    WeighingFixture f;
    TAnzeigeOptionen optionen;
    optionen.sAltersgruppen = QStringLiteral("1");
    AnzeigeOptionenSchreiben(optionen);
    MessageRecorder meldungen;
    FensterMitAblauf mit(f);
    Fenster& fenster = mit.fenster;
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    waehleZeile(fenster, F::kHansHalter);
    f.exec({QStringLiteral("update Teilnehmer set AltersgruppePK = 3, GewichtsklassePK = 2 where "
                           "TeilnehmerPK = 20")});

    DialogWaechter waechter;
    QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen")), Qt::LeftButton);

    QCOMPARE(waechter.gesehen, QStringList{});
    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().type, int(mtWarning));
    QCOMPARE(meldungen.last().text,
             QStringLiteral("Hans Halter wurde an einem anderen PC geändert und wird in der Liste nicht "
                            "mehr angezeigt. Die Liste wurde neu geladen."));
    QCOMPARE(f.eintrag(F::kHansHalter), QStringLiteral("|2|1|<NULL>"));
    const ResultSet& liste = fenster.tdmtn().queTN();
    for (int zeile = 0; zeile < liste.rowCount(); ++zeile)
        QVERIFY(liste.value(zeile, QStringLiteral("TeilnehmerPK")).toInt() != F::kHansHalter);
    QCOMPARE(f.sperrzeilen(), QStringList{});
    const bool gewogen = fenster.AktuellerTeilnehmerGewogen();
    QCOMPARE(fenster.befehl(RibbonId::Wiegen)->isEnabled(), !gewogen);
}

QTEST_MAIN(TstWeighingMainWindow)
#include "tst_weighing_mainwindow.moc"
