// Registering the system scale against simulated scales on real pseudo-terminals: the probe order and
// its windows, the result, the failure after the last window and a retry, unregistering, and the
// routing of messages to whoever listens.
#include "app/DebugWindow.h"
#include "model/Waagenstatus.h"
#include "scale/TSerial.h"
#include "scale/WaageBefehle.h"
#include "scale/WaageanmeldenForm.h"
#include "scale/Waagenverbindung.h"
#include "support/MessageRecorder.h"
#include "support/SimulierteWaage.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFrame>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {
constexpr int kCom = 5;

struct Anmeldung {
    explicit Anmeldung(Waagenverbindung& v) : dialog(v) { dialog.show(); }
    void starten(int com) {
        dialog.findChild<QSpinBox*>(QStringLiteral("speComport"))->setValue(com);
        uhr.start();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnAnmelden")), Qt::LeftButton);
    }
    bool knoepfeFrei() const {
        return dialog.findChild<QPushButton*>(QStringLiteral("btnAnmelden"))->isEnabled() &&
               dialog.findChild<QPushButton*>(QStringLiteral("btnAbbrechen"))->isEnabled() &&
               dialog.findChild<QSpinBox*>(QStringLiteral("speComport"))->isEnabled();
    }
    TWaageanmeldenForm dialog;
    QElapsedTimer uhr;
};
} // namespace

class TestScaleRegistration : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_waage.zuruecksetzen();
        m_dateien = std::make_unique<EigeneProgrammdateien>();
        m_recorder = std::make_unique<MessageRecorder>();
    }
    void cleanup() {
        m_recorder.reset();
        m_dateien.reset();
    }

    void registers_data() {
        QTest::addColumn<int>("simTyp");
        QTest::addColumn<int>("verzoegerung");
        QTest::addColumn<int>("erwarteterTyp");
        QTest::addColumn<int>("fruehestens");
        QTest::addColumn<int>("spaetestens");
        // Type 5 in the first window; types 4 and 2 in theirs; a prompt "<F>" answer in the window of
        // type 3; an answer after 1.5 s only in the last, longer window of type 1.
        QTest::newRow("type 5") << 5 << 0 << 5 << 0 << 1000;
        QTest::newRow("type 3, prompt") << 3 << 50 << 3 << 1000 << 2000;
        QTest::newRow("type 4") << 4 << 0 << 4 << 2000 << 3000;
        QTest::newRow("type 2") << 2 << 0 << 2 << 3000 << 4200;
        QTest::newRow("type 1, answer after 1.5 s") << 1 << 1500 << 1 << 4200 << 6200;
    }
    void registers() {
        QFETCH(int, simTyp);
        QFETCH(int, verzoegerung);
        QFETCH(int, erwarteterTyp);
        QFETCH(int, fruehestens);
        QFETCH(int, spaetestens);
        SimulierteWaage waage(simTyp, kCom);
        waage.sim().setAntwortVerzoegerung(verzoegerung);
        Waagenverbindung verbindung(m_waage);
        Anmeldung a(verbindung);
        QCOMPARE(a.dialog.findChild<QFrame*>(QStringLiteral("shpkeineWaage"))->isVisible(), true);
        a.starten(kCom);
        QVERIFY(!a.knoepfeFrei());
        QTRY_VERIFY_WITH_TIMEOUT(!a.dialog.isVisible(), 10000);
        const qint64 dauer = a.uhr.elapsed();
        QCOMPARE(a.dialog.resiPort, kCom);
        QCOMPARE(m_waage.typ(), erwarteterTyp);
        QCOMPARE(m_waage.typSuche(), erwarteterTyp);
        // Timers may fire a little early (coarse timers allow 5 %) and late under load.
        QVERIFY2(dauer >= fruehestens * 95 / 100 - 50 && dauer < spaetestens + 500,
                 qPrintable(QString::number(dauer)));
        QVERIFY(a.knoepfeFrei());
        QCOMPARE(m_recorder->count(), 0);
        // The port stays open with the type's settings; nobody receives its messages any more.
        QVERIFY(verbindung.Serial1().Active());
        QCOMPARE(verbindung.Serial1().Port(), kCom);
        QCOMPARE(verbindung.routingCode(), 0);
        QCOMPARE(verbindung.Serial1().Baudrate(), simTyp == 2 ? 1200 : 9600);
    }

    void nothingConnectedThenRetry() {
        Waagenverbindung verbindung(m_waage);
        Anmeldung a(verbindung);
        a.starten(kCom); // COM 5 is not mapped to anything yet
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->count() == 1, 12000);
        const qint64 dauer = a.uhr.elapsed();
        QVERIFY2(dauer >= 5900 && dauer < 9000, qPrintable(QString::number(dauer)));
        QCOMPARE(m_recorder->last().text, QStringLiteral("Konnte Waage nicht identifizieren !"));
        QCOMPARE(m_recorder->last().type, int(mtWarning));
        QCOMPARE(m_recorder->last().helpContext, 1410);
        QCOMPARE(a.dialog.resiPort, -1);
        QVERIFY(a.dialog.isVisible());
        QVERIFY(a.knoepfeFrei());
        QVERIFY(!verbindung.Serial1().Active());
        QCOMPARE(m_waage.typSuche(), 1);

        // The scale is switched on: the same dialog registers it.
        SimulierteWaage waage(5, kCom);
        a.starten(kCom);
        QTRY_VERIFY_WITH_TIMEOUT(!a.dialog.isVisible(), 10000);
        QCOMPARE(a.dialog.resiPort, kCom);
        QCOMPARE(m_waage.typ(), 5);
    }

    void aWrongFirstMessageSpoilsOnlyItsWindow() {
        // Garbage frames in the type-5 window: its first message decides, the later good ones are not
        // judged; the scale is found when its type's window comes round... which for type 5 is never
        // again, so a type-5 scale that starts with noise is not registered in this run.
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        Waagenverbindung verbindung(m_waage);
        Anmeldung a(verbindung);
        a.starten(kCom);
        waage.sim().sendeRoh(QByteArray("\nX0072.50\r"));
        QTest::qWait(100);
        waage.sim().sendeJetzt();
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->count() == 1, 12000);
        QCOMPARE(a.dialog.resiPort, -1);
    }

    void cancelBeforeAnyRun() {
        Waagenverbindung verbindung(m_waage);
        TWaageanmeldenForm dialog(verbindung);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnAbbrechen")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.resiPort, 0);
        QVERIFY(!verbindung.Serial1().Active());
    }

    void escapeDuringAProbeIsNoCancel() {
        SimulierteWaage waage(1, kCom);
        waage.sim().setAntwortVerzoegerung(1500);
        Waagenverbindung verbindung(m_waage);
        Anmeldung a(verbindung);
        a.starten(kCom);
        QTest::keyClick(&a.dialog, Qt::Key_Escape);
        QVERIFY(a.dialog.isVisible());
        QVERIFY(a.dialog.probeLaeuft());
        QTRY_VERIFY_WITH_TIMEOUT(!a.dialog.isVisible(), 10000);
        QCOMPARE(m_waage.typ(), 1);
    }

    void commandsOfTheMainWindow() {
        // The commands claim the window's two scale actions and keep the scale state, which the window's
        // commands follow.
        QWidget fenster;
        auto* anmelden = new QAction(&fenster);
        anmelden->setObjectName(QStringLiteral("actWaageanmelden"));
        auto* abmelden = new QAction(&fenster);
        abmelden->setObjectName(QStringLiteral("actWaageabmelden"));
        Waagenverbindung verbindung(m_waage);
        WaageVerdrahten(fenster, m_waage, verbindung);

        // Registration that finds nothing, then Cancel: the state says "failed" and registering again
        // is possible.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<TWaageanmeldenForm*>(QApplication::activeModalWidget());
            if (d == nullptr)
                return;
            d->findChild<QSpinBox*>(QStringLiteral("speComport"))->setValue(kCom);
            d->btnAnmeldenClick();
        });
        QTimer abbrechen;
        connect(&abbrechen, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<TWaageanmeldenForm*>(QApplication::activeModalWidget());
            if (d != nullptr && m_recorder->count() == 1 && !d->probeLaeuft())
                d->btnAbbrechenClick();
        });
        abbrechen.start(50);
        anmelden->trigger();
        abbrechen.stop();
        QCOMPARE(m_waage.port(), -1);
        QVERIFY(m_waage.anmeldenMoeglich());
        QVERIFY(!m_waage.abmeldenMoeglich());

        SimulierteWaage waage(5, kCom);
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<TWaageanmeldenForm*>(QApplication::activeModalWidget());
            d->findChild<QSpinBox*>(QStringLiteral("speComport"))->setValue(kCom);
            d->btnAnmeldenClick();
        });
        anmelden->trigger();
        QCOMPARE(m_waage.port(), kCom);
        QCOMPARE(m_waage.typ(), 5);
        QVERIFY(!m_waage.anmeldenMoeglich());
        QVERIFY(m_waage.abmeldenMoeglich());

        m_recorder->clear();
        m_recorder->answerNext(mrCancel);
        abmelden->trigger();
        QCOMPARE(m_recorder->last().text, QStringLiteral("Wollen Sie die Systemwaage abmelden ?"));
        QCOMPARE(m_recorder->last().type, int(mtConfirmation));
        QCOMPARE(m_waage.port(), kCom);
        abmelden->trigger();
        QCOMPARE(m_waage.port(), -1);
        QCOMPARE(m_waage.typ(), 5);
        // Unregistering leaves the port as it is.
        QVERIFY(verbindung.Serial1().Active());
        QVERIFY(m_waage.anmeldenMoeglich());
    }

    void routing() {
        // Messages reach the receiver of the routing code only; with code 0 they stop after the debug line.
        TfrmDebug debug;
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        Waagenverbindung verbindung(m_waage);
        QStringList an2, an1;
        verbindung.setEmpfaenger(Waagenverbindung::kSystemwaage, [&an2](const QString& m) { an2 << m; });
        verbindung.setEmpfaenger(Waagenverbindung::kExaktesGewicht, [&an1](const QString& m) { an1 << m; });
        TSerial& s = verbindung.Serial1();
        Waagenprotokoll::anwenden(s, 5);
        s.setPort(kCom);
        s.setActive(true);

        verbindung.setRoutingCode(Waagenverbindung::kSystemwaage);
        waage.sim().sendeJetzt();
        QTRY_COMPARE(an2.size(), 1);
        verbindung.setRoutingCode(Waagenverbindung::kNiemand);
        waage.sim().sendeJetzt();
        QTRY_VERIFY(debug.text().count(QStringLiteral("Serial1Message ")) == 2);
        verbindung.setRoutingCode(Waagenverbindung::kExaktesGewicht);
        waage.sim().sendeJetzt();
        QTRY_COMPARE(an1.size(), 1);
        QCOMPARE(an2.size(), 1);
        QCOMPARE(an1.first(), QStringLiteral("\nS0072.50\r"));
        QVERIFY(debug.text().contains(QStringLiteral("elwaagemainSerial1Message \nS0072.50\r")) ||
                debug.text().contains(QStringLiteral("elwaagemainSerial1Message ")));
    }

private:
    Waagenstatus m_waage;
    std::unique_ptr<EigeneProgrammdateien> m_dateien;
    std::unique_ptr<MessageRecorder> m_recorder;
};

QTEST_MAIN(TestScaleRegistration)
#include "tst_scale_registration.moc"
