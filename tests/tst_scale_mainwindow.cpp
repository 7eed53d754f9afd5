// The staff's path on the real main window: "Waage anmelden" finds the simulated scale on its COM port,
// "Wiegen" weighs the selected participant on it, "Waage abmelden" and a failed try leave registering
// possible.
#include "model/Waagenstatus.h"
#include "scale/WaageBefehle.h"
#include "scale/Waagenverbindung.h"
#include "scale/elWiegenKlassenForm.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/SimulierteWaage.h"
#include "support/WeighingFixture.h"
#include "ui/RibbonBefehl.h"
#include "ui/TeilnehmerForm.h"
#include "ui/TeilnehmerListeModel.h"
#include "ui/TeilnehmerRibbon.h"
#include "weighing/SystemwaagenAnbindung.h"
#include "weighing/WiegenAblauf.h"
#include "weighing/WiegenBefehle.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

using F = WeighingFixture;
using Fenster = TTeilnehmerFormZETHRAWERKRLW6;

namespace {
// COM port number shared by the simulated scale and the registration dialog's spin box: the probe
// only finds the simulator when both use the same value.
constexpr int kCom = 2;

// Scans the window's participant result set for the row whose TeilnehmerPK equals the key and
// makes that row current in the grid at column 2. If no row matches, the selection stays as it
// was; if several match, the last one wins.
void waehleZeile(Fenster& fenster, int teilnehmerPK) {
    const ResultSet& liste = fenster.tdmtn().queTN();
    for (int zeile = 0; zeile < liste.rowCount(); ++zeile)
        if (liste.value(zeile, QStringLiteral("TeilnehmerPK")).toInt() == teilnehmerPK)
            fenster.grid()->setCurrentIndex(fenster.listeModel()->index(zeile, 2));
}

// Workstation A's main window with the weigh flow and the scale wired as start-up wires them.
struct Station {
    // The members are built in declaration order: the status reference first, then the window that
    // uses it, then the scale form that gets the window, then the binding that wraps the form.
    // Reordering the fields would hand an unconstructed object to the next one.
    explicit Station(WeighingFixture& f)
        : waage(f.a->waage), fenster(*f.a->tn, *f.turnier, waage), systemwaage(waage, &fenster),
          anbindung(systemwaage) {
        // The weigh flow opens its system-scale dialog through anbindung, so "Wiegen" reads the
        // scale registered by the ribbon command.
        WiegenVerdrahten(fenster, fenster, *f.a->tn, *f.a->k, waage)
            .ablauf()
            .setSystemwaagenDialog(&anbindung);
        // The registration commands are wired to the connection owned by the scale form, the same
        // connection the weigh dialog reads from.
        WaageVerdrahten(fenster, waage, systemwaage.verbindung());
        fenster.show();
    }
    Waagenstatus& waage;
    Fenster fenster;
    TelWiegenKlassenForm systemwaage;
    SystemwaagenAnbindung anbindung;
};

// Queues a handler for the next modal dialog that puts the COM number in the spin box and clicks
// Anmelden. It must be queued before the command runs, because the dialog blocks until it is
// closed.
void anmeldenAuf(int com) {
    whenModal([com](QDialog* d) {
        d->findChild<QSpinBox*>(QStringLiteral("speComport"))->setValue(com);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnAnmelden")), Qt::LeftButton);
    });
}
} // namespace

class TestScaleMainWindow : public QObject {
    Q_OBJECT
private slots:
    // A German default locale before every test makes the app's formatting independent of the
    // machine's locale.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void registerAndWeigh() {
        WeighingFixture f;
        MessageRecorder meldungen;
        // A type-5 scale on COM 2: 6610 hundredths is 66.10 kg, sent every 100 ms.
        SimulierteWaage waage(5, kCom);
        waage.sim().setGewichtHundertstel(6610);
        waage.sim().setSendeIntervall(100);
        Station station(f);
        Fenster& fenster = station.fenster;
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        anmeldenAuf(kCom);
        // This runs modally; the handler queued by anmeldenAuf fills in and starts the dialog.
        fenster.befehl(RibbonId::Waageanmelden)->ausfuehren();
        // A successful probe stores the port and the detected type, and the two commands swap
        // their enabled state.
        QCOMPARE(station.waage.port(), kCom);
        QCOMPARE(station.waage.typ(), 5);
        QVERIFY(!fenster.befehl(RibbonId::Waageanmelden)->isEnabled());
        QVERIFY(fenster.befehl(RibbonId::Waageabmelden)->isEnabled());

        waehleZeile(fenster, F::kMaxGewicht);
        QString klasse;
        // Waits up to 5 s for the class panel to show "+66" for the 66.10 kg reading, then presses
        // OK. If the dialog is still open it is rejected, so the modal loop always ends.
        whenModal([&klasse](QDialog* d) {
            auto* panel = d->findChild<QLabel*>(QStringLiteral("pnlKlasse"));
            if (QTest::qWaitFor([panel] { return panel->text() == QStringLiteral("+66"); }, 5000))
                klasse = panel->text();
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen")), Qt::LeftButton);
        QCOMPARE(klasse, QStringLiteral("+66"));
        // Compares against the fixture's text form of the participant's stored weighing entry.
        QCOMPARE(f.eintrag(F::kMaxGewicht), QStringLiteral("x|3|0|<NULL>"));
        // A clean weighing raises no message box and leaves no lock rows behind.
        QCOMPARE(meldungen.count(), 0);
        QCOMPARE(f.sperrzeilen(), QStringList{});

        // Unregistering asks for confirmation; the answer is queued before the command shows it.
        meldungen.answerNext(mrOk);
        fenster.befehl(RibbonId::Waageabmelden)->ausfuehren();
        QCOMPARE(station.waage.port(), -1);
        QVERIFY(fenster.befehl(RibbonId::Waageanmelden)->isEnabled());
        QVERIFY(!fenster.befehl(RibbonId::Waageabmelden)->isEnabled());
    }

    // No simulator exists yet, so every probe window on COM 2 stays silent.
    void aFailedTryLeavesRegisteringPossible() {
        WeighingFixture f;
        MessageRecorder meldungen;
        Station station(f);
        Fenster& fenster = station.fenster;
        // Nothing on COM 2: after the last probe window the warning, then Cancel.
        whenModal([&meldungen](QDialog* d) {
            d->findChild<QSpinBox*>(QStringLiteral("speComport"))->setValue(kCom);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnAnmelden")), Qt::LeftButton);
            // The 12 s wait exceeds the 6.2 s of all probe windows. Cancel is only clicked once
            // the single warning has been recorded.
            if (QTest::qWaitFor([&meldungen] { return meldungen.count() == 1; }, 12000))
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnAbbrechen")), Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        fenster.befehl(RibbonId::Waageanmelden)->ausfuehren();
        // Exactly one warning, no port stored, and registering is still enabled while
        // unregistering is not.
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(station.waage.port(), -1);
        QVERIFY(fenster.befehl(RibbonId::Waageanmelden)->isEnabled());
        QVERIFY(!fenster.befehl(RibbonId::Waageabmelden)->isEnabled());

        // The scale is switched on; the second try registers it.
        SimulierteWaage waage(5, kCom);
        anmeldenAuf(kCom);
        fenster.befehl(RibbonId::Waageanmelden)->ausfuehren();
        QCOMPARE(station.waage.port(), kCom);
    }
};

QTEST_MAIN(TestScaleMainWindow)
#include "tst_scale_mainwindow.moc"
