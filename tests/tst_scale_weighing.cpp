// Weighing on the system scale: the weigh flow with the system-scale window on a simulated scale on a
// real pseudo-terminal. Each reading picks the class it falls into, the empty scale and a weight no
// offered class takes keep OK off, and OK writes the class.
#include "model/Waagenstatus.h"
#include "scale/TSerial.h"
#include "scale/Waagenverbindung.h"
#include "scale/elWiegenKlassenForm.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/SimulierteWaage.h"
#include "support/WeighingFixture.h"
#include "weighing/SystemwaagenAnbindung.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using F = WeighingFixture;

namespace {
// Runs the weigh flow of ablauf with TelWiegenKlassenForm as the system-scale window, fed by a
// SimulierteWaage on COM 4 that is registered as type 5 by init. Each slot selects a person,
// registers a callback with whenModal and calls WiegenAusfuehren, which blocks while the callback
// drives the modal window through its named child widgets. The callback gathers failures in a
// string list rather than using QVERIFY, because a QTest macro would only return from the lambda
// and leave the window open; the list is checked after WiegenAusfuehren returns. Afterwards the
// slot compares the entry stored for the person and the routing code of the connection.
constexpr int kCom = 4;

QString text(QDialog* d, const QString& name) {
    // Reads a QLabel of that name and otherwise falls back to a QLineEdit of that name.
    if (auto* label = d->findChild<QLabel*>(name))
        return label->text();
    return d->findChild<QLineEdit*>(name)->text();
}

QPushButton* knopf(QDialog* d, const QString& name) {
    return d->findChild<QPushButton*>(name);
}

// Puts kg on the scale and waits until the window shows that reading; true when it shows the class.
bool zeigt(ScaleSimulator& sim, QDialog* d, double kg, const QString& klasse) {
    // Weights go in hundredths: 66.1 kg becomes 6610.
    sim.setGewichtHundertstel(qRound(kg * 100));
    // Formatted with the default locale that init sets to German, so 66.1 is expected as "66,10
    // kg".
    const QString anzeige = QLocale().toString(kg, 'f', 2) + QStringLiteral(" kg");
    // Waits up to 5 s for the weight panel, then checks the class panel once; when the panel
    // already shows that weight, the wait ends at once.
    return QTest::qWaitFor([&] { return text(d, QStringLiteral("pnlGewicht")) == anzeige; }, 5000) &&
           text(d, QStringLiteral("pnlKlasse")) == klasse;
}
} // namespace

class TestScaleWeighing : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The expected display strings use a decimal comma, which depends on this locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_f = std::make_unique<WeighingFixture>();
        m_waage = std::make_unique<SimulierteWaage>(5, kCom);
        // The simulator sends a reading every 50 ms.
        m_waage->sim().setSendeIntervall(50);
        m_form = std::make_unique<TelWiegenKlassenForm>(m_f->a->waage);
        // SystemwaagenAnbindung is built from the form and handed to ablauf, which calls it to
        // show the system-scale window.
        m_anbindung = std::make_unique<SystemwaagenAnbindung>(*m_form);
        m_f->a->ablauf->setSystemwaagenDialog(m_anbindung.get());
        // Registered as the registration dialog leaves it: type 5 on COM 4, the port set up for it.
        registriert(5);
        // The port is configured for type 5 and COM 4 but not opened here; the weigh flow opens it
        // itself, as the Active check in readingsPickTheClass shows.
        Waagenprotokoll::anwenden(m_form->Serial1(), 5);
        m_form->Serial1().setPort(kCom);
    }
    void cleanup() {
        // Released in reverse order of construction, because SystemwaagenAnbindung was built from
        // the form and the form from the fixture's waage.
        m_anbindung.reset();
        m_form.reset();
        m_waage.reset();
        m_f.reset();
    }

    void readingsPickTheClass() {
        MessageRecorder meldungen;
        ScaleSimulator& sim = m_waage->sim();
        // The first reading, 62 kg, is on the scale before the window opens.
        sim.setGewichtHundertstel(6200);
        m_f->a->auswaehlen(F::kMaxGewicht);
        QStringList fehler;
        whenModal([&](QDialog* d) {
            // What the weigher sees before the first reading.
            if (text(d, QStringLiteral("ediVornameName")) != QStringLiteral("Max Muster") ||
                text(d, QStringLiteral("ediGemeldet")) != QStringLiteral("Gemeldet: -66") ||
                text(d, QStringLiteral("ediToleranz")) != QStringLiteral("300 g"))
                fehler << QStringLiteral("fields: ") + text(d, QStringLiteral("ediGemeldet"));
            if (!zeigt(sim, d, 62.0, QStringLiteral("-66")))
                fehler << QStringLiteral("62,0: ") + text(d, QStringLiteral("pnlKlasse"));
            if (text(d, QStringLiteral("pnlGewicht")) != QStringLiteral("62,00 kg") ||
                !knopf(d, QStringLiteral("btnOk"))->isEnabled())
                fehler << QStringLiteral("62,0 shown as ") + text(d, QStringLiteral("pnlGewicht"));
            // 66.0 kg still gives "-66", so the upper limit of that class is included in it.
            if (!zeigt(sim, d, 66.0, QStringLiteral("-66")))
                fehler << QStringLiteral("66,0: ") + text(d, QStringLiteral("pnlKlasse"));
            if (!zeigt(sim, d, 66.1, QStringLiteral("+66")))
                fehler << QStringLiteral("66,1: ") + text(d, QStringLiteral("pnlKlasse"));
            if (d->focusWidget() != knopf(d, QStringLiteral("btnOk")))
                fehler << QStringLiteral("OK without the focus after a class was found");
            // 10.0 kg counts as the empty scale: the class shows "0 kg" and OK is disabled.
            if (!zeigt(sim, d, 10.0, QStringLiteral("0 kg")) ||
                knopf(d, QStringLiteral("btnOk"))->isEnabled())
                fehler << QStringLiteral("10,0");
            // Enter must not cancel the weighing: the focus goes to the default button, not to Cancel.
            if (d->focusWidget() != knopf(d, QStringLiteral("btnreset")))
                fehler << QStringLiteral("focus after OK went off: ") + d->focusWidget()->objectName();
            // 10.1 kg is just above the empty scale and gives the "-60" class with OK enabled.
            if (!zeigt(sim, d, 10.1, QStringLiteral("-60")) ||
                !knopf(d, QStringLiteral("btnOk"))->isEnabled())
                fehler << QStringLiteral("10,1");
            if (!zeigt(sim, d, 66.1, QStringLiteral("+66")))
                fehler << QStringLiteral("66,1 again");
            // The entry is written with the last class shown, "+66".
            QTest::mouseClick(knopf(d, QStringLiteral("btnOk")), Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        m_f->a->ablauf->WiegenAusfuehren();
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("; "))));
        QCOMPARE(meldungen.count(), 0);
        // OK sets the leading "x"; slots that reject the window leave that field empty.
        QCOMPARE(m_f->eintrag(F::kMaxGewicht), QStringLiteral("x|3|0|<NULL>"));
        // Closed: nobody receives readings any more; the port stays open.
        QCOMPARE(m_form->verbindung().routingCode(), 0);
        QVERIFY(m_form->Serial1().Active());
        QCOMPARE(m_f->sperrzeilen(), QStringList{});
    }

    void onlyTheEnteredClass() {
        MessageRecorder meldungen;
        // With GewichtAnWaageAendern at 0 for age group 1 only the entered class can be chosen, so
        // 70.0 kg shows "xxxxxx" and OK stays off.
        m_f->exec({QStringLiteral(
            "update AktAltersgruppe set GewichtAnWaageAendern = 0 where AltersgruppePK = 1")});
        ScaleSimulator& sim = m_waage->sim();
        m_f->a->auswaehlen(F::kHansHalter);
        QStringList fehler;
        whenModal([&](QDialog* d) {
            if (!zeigt(sim, d, 70.0, QStringLiteral("xxxxxx")) ||
                knopf(d, QStringLiteral("btnOk"))->isEnabled())
                fehler << QStringLiteral("70,0: ") + text(d, QStringLiteral("pnlKlasse"));
            if (!zeigt(sim, d, 62.0, QStringLiteral("-66")))
                fehler << QStringLiteral("62,0");
            d->reject();
        });
        m_f->a->ablauf->WiegenAusfuehren();
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("; "))));
        QCOMPARE(m_f->eintrag(F::kHansHalter), QStringLiteral("|2|1|<NULL>"));
    }

    void aSecondWeighingStartsBlankAndTheButtonFreezesTheDisplay() {
        MessageRecorder meldungen;
        ScaleSimulator& sim = m_waage->sim();
        m_f->a->auswaehlen(F::kHansHalter);
        whenModal([&](QDialog* d) {
            // The first weighing leaves a reading of 62,0 kg behind, which the second window must
            // not show.
            zeigt(sim, d, 62.0, QStringLiteral("-66"));
            d->reject();
        });
        m_f->a->ablauf->WiegenAusfuehren();

        // The scale says nothing for now: the window starts from its blank state.
        sim.setSendeIntervall(0);
        sim.setGewichtHundertstel(7000);
        m_f->a->auswaehlen(F::kRolfRhein);
        QStringList fehler;
        whenModal([&](QDialog* d) {
            QTest::qWait(200);
            // The blank state is "0,0 kg" with one decimal, not the two decimals of a reading.
            if (text(d, QStringLiteral("pnlGewicht")) != QStringLiteral("0,0 kg") ||
                text(d, QStringLiteral("pnlKlasse")) != QStringLiteral("-   0 kg") ||
                knopf(d, QStringLiteral("btnOk"))->isEnabled())
                fehler << QStringLiteral("not blank: ") + text(d, QStringLiteral("pnlGewicht"));
            sim.setSendeIntervall(50);
            if (!zeigt(sim, d, 66.1, QStringLiteral("+66")))
                fehler << QStringLiteral("66,1");
            // Held down on OK: the display stays as it is although the scale reads 62,0 now.
            QPushButton* ok = knopf(d, QStringLiteral("btnOk"));
            QTest::mousePress(ok, Qt::LeftButton);
            // The scale now sends 62,0 kg; 400 ms are eight send intervals of 50 ms in which the
            // display must not change.
            sim.setGewichtHundertstel(6200);
            QTest::qWait(400);
            if (text(d, QStringLiteral("pnlKlasse")) != QStringLiteral("+66"))
                fehler << QStringLiteral("changed while held: ") + text(d, QStringLiteral("pnlKlasse"));
            // Releasing completes the click, so OK takes the held "+66" class and the entry is
            // written.
            QTest::mouseRelease(ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        m_f->a->ablauf->WiegenAusfuehren();
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("; "))));
        QCOMPARE(m_f->eintrag(F::kRolfRhein), QStringLiteral("x|3|2|<NULL>"));
    }

    void resetAndGarbage() {
        // Noise and frames of another type on the line: no reading, the display keeps the last one; after
        // the adapter was pulled and plugged in again "Reset" brings the readings back.
        MessageRecorder meldungen;
        ScaleSimulator& sim = m_waage->sim();
        m_f->a->auswaehlen(F::kMaxGewicht);
        QStringList fehler;
        whenModal([&](QDialog* d) {
            if (!zeigt(sim, d, 62.0, QStringLiteral("-66")))
                fehler << QStringLiteral("62,0");
            sim.setSendeIntervall(0);
            // 20000 bytes of noise, a type-4 frame, a frame with '?' in its digits and a short
            // frame are all sent; none of them may become a reading.
            sim.sendeMuell(20000);
            sim.sendeRoh(ScaleSimulator::nachricht(4, 7000)); // a type-4 frame
            sim.sendeRoh(QByteArray("\nS00?0.00\r\nS007\r"));
            QTest::qWait(300);
            if (text(d, QStringLiteral("pnlGewicht")) != QStringLiteral("62,00 kg"))
                fehler << QStringLiteral("garbage read as ") + text(d, QStringLiteral("pnlGewicht"));
            // Stops the simulator and starts it again after 200 ms while the window stays open.
            m_waage->sim().stop();
            QTest::qWait(200);
            m_waage->neuStarten();
            m_waage->sim().setSendeIntervall(50);
            // Reset restores reception after the restart; without it the 66.1 reading would not
            // reach the panel.
            QTest::mouseClick(knopf(d, QStringLiteral("btnreset")), Qt::LeftButton);
            if (!zeigt(m_waage->sim(), d, 66.1, QStringLiteral("+66")))
                fehler << QStringLiteral("after reset: ") + text(d, QStringLiteral("pnlKlasse"));
            d->reject();
        });
        m_f->a->ablauf->WiegenAusfuehren();
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("; "))));
        // The window was rejected, so the entry has no leading "x".
        QCOMPARE(m_f->eintrag(F::kMaxGewicht), QStringLiteral("|2|0|<NULL>"));
    }

    void exactWeightFromTheScale_data() {
        QTest::addColumn<int>("typ");
        QTest::newRow("type 5, sends by itself") << 5;
        QTest::newRow("type 3, asked once") << 3;
    }
    void exactWeightFromTheScale() {
        // A pool-class entry: the exact weight is the scale's reading in grams; a message without a
        // reading leaves the weight as it was.
        QFETCH(int, typ);
        MessageRecorder meldungen;
        // Replaces the simulator made by init with one of the type under test on the same COM
        // port.
        m_waage = std::make_unique<SimulierteWaage>(typ, kCom);
        ScaleSimulator& sim = m_waage->sim();
        // 6640 hundredths are 66.40 kg, which are stored as 66400 g.
        sim.setGewichtHundertstel(6640);
        registriert(typ);
        Waagenprotokoll::anwenden(m_form->Serial1(), typ);
        // Unlike the other slots the port is opened here before the flow starts.
        m_form->Serial1().setActive(true); // as the registration leaves it
        m_f->a->auswaehlen(F::kPaulPool);
        QStringList fehler;
        whenModal([&](QDialog* d) {
            auto* panel = d->findChild<QLabel*>(QStringLiteral("pnlGewicht"));
            if (!QTest::qWaitFor([&] { return panel->text().startsWith(QStringLiteral("66")); }, 5000))
                fehler << QStringLiteral("no reading: ") + panel->text();
            const QString gezeigt = panel->text();
            sim.setSendeIntervall(0);
            // Neither of these two messages carries a reading, so the panel must keep what it
            // showed.
            sim.sendeRoh(QByteArray("\nS00?0.00\r"));
            sim.sendeRoh(QByteArray("\x02 0001W1 N   99.9 kg\r\n\x03"));
            QTest::qWait(200);
            if (panel->text() != gezeigt)
                fehler << QStringLiteral("changed by a message without reading: ") + panel->text();
            // A type-3 scale is asked exactly once, a type-5 scale sends by itself and is never
            // asked.
            if (sim.anfragen() != (typ == 3 ? 1 : 0))
                fehler << QStringLiteral("requests: %1").arg(sim.anfragen());
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnOk")), Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        m_f->a->ablauf->WiegenAusfuehren();
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("; "))));
        QCOMPARE(meldungen.count(), 0);
        QCOMPARE(m_f->eintrag(F::kPaulPool).section(QLatin1Char('|'), 0, 0), QStringLiteral("x"));
        // The fourth field holds the exact weight in grams: 6640 hundredths times 10 gives 66400.
        QCOMPARE(m_f->eintrag(F::kPaulPool).section(QLatin1Char('|'), 3), QStringLiteral("66400"));
        // After the window closes the connection routes readings to no receiver.
        QCOMPARE(m_form->verbindung().routingCode(), 0);
    }

private:
    // Sets the scale state as a finished registration leaves it: the searched and found type, then
    // the end of registration on kCom.
    void registriert(int typ) {
        Waagenstatus& waage = m_f->a->waage;
        waage.setTypSuche(typ);
        waage.setTyp(typ);
        waage.anmeldungBeendet(kCom);
    }

    std::unique_ptr<WeighingFixture> m_f;
    std::unique_ptr<SimulierteWaage> m_waage;
    std::unique_ptr<TelWiegenKlassenForm> m_form;
    std::unique_ptr<SystemwaagenAnbindung> m_anbindung;
};

QTEST_MAIN(TestScaleWeighing)
#include "tst_scale_weighing.moc"
