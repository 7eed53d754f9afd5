// The serial port component on real pseudo-terminals: open and re-open, framed messages on the main
// thread, reads, writes, error reports, a device that vanishes, and noise.
#include "app/Meldung.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/SerialDevice.h"
#include "scale/TSerial.h"
#include "support/MessageRecorder.h"
#include "support/SimulierteWaage.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {
// Drives TSerial against a SimulierteWaage on COM kCom and checks its defaults, the COM-to-device
// mapping read from the config file, message framing, queue limits, re-opening, error reports and
// recovery after the device disappears. Slots that need a device build their own simulator and
// port, and settings are applied before setActive(true) because the same settings changed later
// re-open the port and purge its input. init and cleanup give every slot a fresh
// EigeneProgrammdateien and MessageRecorder, so report counts start at zero. Empfang captures what
// OnMessage delivers.
constexpr int kCom = 7;

// Records each framed message together with the id of the thread that delivered it, so the order
// of arrival and the calling thread can both be checked afterwards.
struct Empfang {
    QList<QByteArray> nachrichten;
    QList<Qt::HANDLE> threads;
    void verbinden(TSerial& port) {
        // The lambda captures this, so the Empfang must outlive every message the port can still
        // deliver; each slot declares it after the port for that reason.
        port.OnMessage = [this](TSerial&, const QByteArray& m) {
            nachrichten << m;
            threads << QThread::currentThreadId();
        };
    }
};

// A pseudo-terminal carries eight bits only.
void oeffnen(TSerial& port) {
    // The default is d7bit, so leaving this out would open the port with seven data bits.
    port.setDataBits(d8bit);
    port.setPort(kCom);
    port.setActive(true);
}

// Switches the port to rxMessage with '\n' as start and '\r' as end character in place of the
// defaults 0x02 and 0x03; it does not open the port.
void scaleFraming(TSerial& port) {
    port.RxEventMode = rxMessage;
    port.setMessageStartChar('\n');
    port.setMessageEndChar('\r');
    port.setDataBits(d8bit);
}
} // namespace

class TestScaleSerial : public QObject {
    Q_OBJECT
private slots:
    // Runs before every slot, so each one sees a fresh recorder whose count starts at zero.
    void init() {
        m_dateien = std::make_unique<EigeneProgrammdateien>();
        m_recorder = std::make_unique<MessageRecorder>();
    }
    void cleanup() {
        // Released in the reverse order of creation.
        m_recorder.reset();
        m_dateien.reset();
    }

    // Each "eintraege" entry is split at ';' and written as key=value, so one row can set both the
    // pattern and a per-port mapping.
    void deviceNames_data() {
        QTest::addColumn<QString>("eintraege"); // key=value;key=value in [Systemwaage]
        QTest::addColumn<int>("com");
        QTest::addColumn<QString>("geraet");
        // Without entries the COM number is shifted down by one: COM 1 gives ttyUSB0 and COM 12
        // gives ttyUSB11.
        QTest::newRow("default: USB adapters from 0") << QString() << 1 << QStringLiteral("/dev/ttyUSB0");
        QTest::newRow("default, COM 12") << QString() << 12 << QStringLiteral("/dev/ttyUSB11");
        // In a pattern %n takes the COM number itself, unshifted: COM 3 gives /dev/ttyS3.
        QTest::newRow("pattern with the number")
            << QStringLiteral("Geraetemuster=/dev/ttyS%n") << 3 << QStringLiteral("/dev/ttyS3");
        // An explicit COM3 key overrides the pattern only for COM 3; COM 4 still falls back to the
        // pattern.
        QTest::newRow("one port mapped") << QStringLiteral("Geraetemuster=/dev/ttyS%n;COM3=/dev/pts/9") << 3
                                         << QStringLiteral("/dev/pts/9");
        QTest::newRow("another port keeps the pattern")
            << QStringLiteral("Geraetemuster=/dev/ttyS%n;COM3=/dev/pts/9") << 4
            << QStringLiteral("/dev/ttyS4");
    }
    void deviceNames() {
        QFETCH(QString, eintraege);
        QFETCH(int, com);
        QFETCH(QString, geraet);
        IniFile config(AppPaths::configFilePath());
        // Splits "Geraetemuster=/dev/ttyS%n" into the key "Geraetemuster" and the value
        // "/dev/ttyS%n"; section from index 1 keeps everything after the first '='.
        for (const QString& eintrag : eintraege.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            config.writeString(QStringLiteral("Systemwaage"), eintrag.section(QLatin1Char('='), 0, 0),
                               eintrag.section(QLatin1Char('='), 1));
        // The file is saved before deviceName runs, because deviceName reads the file at
        // AppPaths::configFilePath() rather than this IniFile object.
        QVERIFY(config.save());
        QCOMPARE(SerialDevice::deviceName(com), geraet);
    }

    void defaults() {
        TSerial port;
        QCOMPARE(port.Port(), 1);
        QCOMPARE(port.Baudrate(), 9600);
        QCOMPARE(port.Parity(), paNone);
        // Seven data bits by default, which is why oeffnen and scaleFraming set eight bits before
        // opening.
        QCOMPARE(port.DataBits(), d7bit);
        QCOMPARE(port.StopBits(), st1bit);
        QCOMPARE(port.RxQueueSize(), quint16(1024));
        QCOMPARE(port.TxQueueSize(), quint16(1024));
        QCOMPARE(port.FlowMode(), fcNone);
        QVERIFY(port.CheckParity());
        QCOMPARE(port.RxEventMode, rxNormal);
        QCOMPARE(port.MessageStartChar(), '\x02');
        QCOMPARE(port.MessageEndChar(), '\x03');
        QCOMPARE(port.MessageAppendCount(), quint16(0));
        QCOMPARE(port.NotifyErrors, neDialog);
        QCOMPARE(port.Timeout(), quint32(10000));
        QVERIFY(port.WaitOnTxFull && port.WaitTxComplete);
        // A newly constructed port is closed and holds no received bytes.
        QVERIFY(!port.Active());
        QCOMPARE(port.RxWaiting(), 0);
    }

    void framedMessagesReachTheHandlerOnTheMainThread() {
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        TSerial port;
        scaleFraming(port);
        Empfang empfang;
        empfang.verbinden(port);
        port.setPort(kCom);
        port.setActive(true);
        QVERIFY(port.Active());
        // "xx" before the first start character and "junk" between frames are dropped; the
        // trailing "\nS00" is an open frame that must be kept until its end character arrives.
        waage.sim().sendeRoh(QByteArray("xx\nS0066.10\rjunk\nS00"));
        QTRY_COMPARE(empfang.nachrichten.size(), 1);
        // The second frame is completed by the next bytes.
        waage.sim().sendeRoh(QByteArray("70.00\r"));
        QTRY_COMPARE(empfang.nachrichten.size(), 2);
        // The leading '\n' and trailing '\r' stay part of each delivered message.
        QCOMPARE(empfang.nachrichten.at(0), QByteArray("\nS0066.10\r"));
        QCOMPARE(empfang.nachrichten.at(1), QByteArray("\nS0070.00\r"));
        // Every call must come on the thread running the test, not on a reader thread.
        for (Qt::HANDLE t : empfang.threads)
            QCOMPARE(t, QThread::currentThreadId());
    }

    void aThrowingHandlerDoesNotStopReception() {
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        TSerial port;
        scaleFraming(port);
        int aufrufe = 0;
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtWarningMsg, "serial port handler OnMessage failed: handler fault");
        port.OnMessage = [&aufrufe](TSerial&, const QByteArray&) {
            ++aufrufe;
            // After the first exception the port must still deliver the next two frames, which the
            // count of 3 confirms.
            throw std::runtime_error("handler fault");
        };
        port.setPort(kCom);
        port.setActive(true);
        waage.sim().sendeJetzt();
        QTRY_COMPARE(aufrufe, 1);
        waage.sim().sendeJetzt();
        waage.sim().sendeJetzt();
        QTRY_COMPARE(aufrufe, 3);
    }

    void messagesWaitForAHandlerThatRunsAnEventLoop() {
        // A handler that shows a window lets the event loop run; the messages framed meanwhile come one
        // at a time after it, never inside it.
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        TSerial port;
        scaleFraming(port);
        // tiefe is the current nesting depth of the handler and tiefsteTiefe the deepest reached;
        // a message delivered inside qWait would raise it to 2.
        int tiefe = 0;
        int tiefsteTiefe = 0;
        QList<QByteArray> nachrichten;
        port.OnMessage = [&](TSerial&, const QByteArray& m) {
            ++tiefe;
            tiefsteTiefe = std::max(tiefsteTiefe, tiefe);
            nachrichten << m;
            if (nachrichten.size() == 1) {
                // These two frames arrive while the first call is still inside qWait, so they must
                // be held and delivered afterwards, in order.
                waage.sim().sendeRoh(QByteArray("\nS0001.00\r\nS0002.00\r"));
                QTest::qWait(200);
            }
            --tiefe;
        };
        port.setPort(kCom);
        port.setActive(true);
        waage.sim().sendeJetzt();
        QTRY_COMPARE(nachrichten.size(), 3);
        QCOMPARE(tiefsteTiefe, 1);
        QCOMPARE(nachrichten.at(2), QByteArray("\nS0002.00\r"));
    }

    void rxNormalLeavesReadingToTheHandler() {
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        TSerial port;
        port.setDataBits(d8bit);
        int meldungen = 0;
        // In rxNormal the port only notifies through OnRxData; the bytes stay queued until they
        // are read.
        port.OnRxData = [&meldungen](TSerial&) { ++meldungen; };
        port.setPort(kCom);
        port.setActive(true);
        waage.sim().sendeRoh(QByteArray(3000, 'a'));
        // All 3000 bytes are counted even though RxQueueSize is 1024.
        QTRY_COMPARE(port.RxWaiting(), 3000);
        QVERIFY(meldungen > 0);
        QByteArray gelesen;
        // One more than the receive queue holds, and no more.
        QCOMPARE(port.ReadString(gelesen), 1025);
        QCOMPARE(gelesen, QByteArray(1025, 'a'));
        char c = 0;
        QCOMPARE(port.ReadChar(c), 1);
        QCOMPARE(c, 'a');
        // 1025 bytes from ReadString plus one from ReadChar leave 3000 - 1026 = 1974 waiting.
        QCOMPARE(port.RxWaiting(), 3000 - 1026);
    }

    void rxMessageWithoutHandlerLeavesTheBytes() {
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        TSerial port;
        scaleFraming(port);
        port.setPort(kCom);
        port.setActive(true);
        waage.sim().sendeJetzt();
        // With no OnMessage handler the framed bytes stay queued; 10 is the length of one frame
        // such as "\nS0066.10\r", start and end characters included.
        QTRY_COMPARE(port.RxWaiting(), 10);
    }

    void writeStringReachesTheScale() {
        SimulierteWaage waage(3, kCom);
        TSerial port;
        oeffnen(port);
        // The simulator signals anfrageErhalten when it receives the request sent next.
        QSignalSpy anfragen(&waage.sim(), &ScaleSimulator::anfrageErhalten);
        port.WriteString(QByteArrayLiteral("<F>"));
        QTRY_COMPARE(anfragen.count(), 1);
    }

    void reopenPurgesPendingInput() {
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        TSerial port;
        oeffnen(port);
        waage.sim().sendeRoh(QByteArray(100, 'a'));
        QTRY_COMPARE(port.RxWaiting(), 100);
        port.setActive(true); // open again: a full close and open
        QVERIFY(port.Active());
        QCOMPARE(port.RxWaiting(), 0);
    }

    void settingsOnAnOpenPortReopenIt() {
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        TSerial port;
        oeffnen(port);
        waage.sim().sendeRoh(QByteArray(10, 'a'));
        QTRY_COMPARE(port.RxWaiting(), 10);
        // Changing the baud rate on an open port closes and re-opens it, purging the 10 waiting
        // bytes, and the count of 0 shows that this step raises no report.
        port.setBaudrate(1200);
        QCOMPARE(port.Baudrate(), 1200);
        QVERIFY(port.Active());
        QCOMPARE(port.RxWaiting(), 0); // re-opened, so purged
        QCOMPARE(m_recorder->count(), 0);
        // A pseudo-terminal refuses parity: that step is reported and the port goes on working.
        port.setParity(paEven);
        QVERIFY(port.Active());
        QCOMPARE(m_recorder->count(), 1);
        // The number after the colon follows port.Tag: 0 on this default port, 4 in
        // closedPortReports.
        QVERIFY(m_recorder->last().text.startsWith(QStringLiteral("SetupCDB: 0 ")));
        waage.sim().sendeRoh(QByteArray(10, 'a'));
        QTRY_COMPARE(port.RxWaiting(), 10);
    }

    void invalidBaudrate() {
        TSerial port;
        // 9601 is not in TSerial::kBaudrates, so the port keeps its default of 9600 and raises one
        // StandardBox report.
        port.setBaudrate(9601);
        QCOMPARE(port.Baudrate(), 9600);
        QCOMPARE(m_recorder->count(), 1);
        QCOMPARE(m_recorder->last().kind, MessageRecord::StandardBox);
        QCOMPARE(m_recorder->last().text, QStringLiteral("Baudrate is not valid"));
        // Every listed rate is accepted on the closed port without a further report, so the count
        // stays at 1.
        for (int rate : TSerial::kBaudrates) {
            port.setBaudrate(rate);
            QCOMPARE(port.Baudrate(), rate);
        }
        QCOMPARE(m_recorder->count(), 1);
    }

    void closedPortReports_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("text");
        QTest::newRow("write") << "write" << QStringLiteral("writestring4: 4 The port is not active");
        QTest::newRow("read char") << "readchar" << QStringLiteral("readchar2: 4 The port is not active");
        QTest::newRow("read string") << "readstring"
                                     << QStringLiteral("readstring: 4 The port is not active");
        QTest::newRow("signal") << "signal" << QStringLiteral("Setsignal: 4 The port is not active");
    }
    void closedPortReports() {
        QFETCH(QString, operation);
        QFETCH(QString, text);
        TSerial port;
        // Tag shows up after the colon in each expected text, as ": 4 ".
        port.Tag = 4;
        char c = 0;
        QByteArray s;
        // The port is never opened, so each operation fails with the not-active error; with the
        // default neDialog this becomes one StandardBox record.
        if (operation == QLatin1String("write"))
            port.WriteString("<F>");
        else if (operation == QLatin1String("readchar"))
            QCOMPARE(port.ReadChar(c), 0);
        else if (operation == QLatin1String("readstring"))
            QCOMPARE(port.ReadString(s), 0);
        else
            port.SetSignal(msDTR, true);
        QCOMPARE(m_recorder->count(), 1);
        QCOMPARE(m_recorder->last().kind, MessageRecord::StandardBox);
        QCOMPARE(m_recorder->last().text, text);

        // As an event: the code is kept and OnError called; with neNone nothing at all.
        int fehler = 0;
        port.OnError = [&fehler](TSerial&) { ++fehler; };
        port.NotifyErrors = neEvent;
        port.WriteString("<F>");
        QCOMPARE(fehler, 1);
        QCOMPARE(port.ErrorCode(), TSerial::kPortNotActive);
        port.NotifyErrors = neNone;
        port.WriteString("<F>");
        QCOMPARE(fehler, 1);
        // Neither the neEvent nor the neNone write added a record: with neEvent the code goes to
        // ErrorCode and OnError, with neNone it is dropped.
        QCOMPARE(m_recorder->count(), 1);
    }

    void tooLongForTheTransmitQueue() {
        SimulierteWaage waage(5, kCom);
        TSerial port;
        oeffnen(port);
        // 2000 bytes exceed the default TxQueueSize of 1024, so the write is refused with a report
        // instead of being split.
        port.WriteString(QByteArray(2000, 'x'));
        QCOMPARE(m_recorder->count(), 1);
        QVERIFY(m_recorder->last().text.endsWith(QStringLiteral("String too long for Tx buffer")));
    }

    void aPortWithoutDevice() {
        // COM 98 is mapped to nothing that exists.
        TSerial port;
        port.setPort(98);
        port.setActive(true);
        // The failed open leaves the port closed, raises one report from the ReOpenport5 step and
        // sets a positive ErrorCode.
        QVERIFY(!port.Active());
        QCOMPARE(m_recorder->count(), 1);
        QVERIFY2(m_recorder->last().text.startsWith(QStringLiteral("ReOpenport5: 0 ")),
                 qPrintable(m_recorder->last().text));
        QVERIFY(port.ErrorCode() > 0);
    }

    void aVanishingDeviceIsSurvivedAndFoundAgain() {
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        TSerial port;
        // neNone keeps the loss of the device from raising reports while the port notices it on
        // its own.
        port.NotifyErrors = neNone;
        scaleFraming(port);
        Empfang empfang;
        empfang.verbinden(port);
        port.setPort(kCom);
        port.setActive(true);
        waage.sim().sendeJetzt();
        QTRY_COMPARE(empfang.nachrichten.size(), 1);

        waage.sim().stop(); // the adapter is pulled out
        // The port closes itself once the device is gone; no call from the test closes it.
        QTRY_VERIFY(!port.Active());
        port.WriteString("<F>"); // nothing to write to: no hang, no report
        port.setActive(true);    // still gone
        QVERIFY(!port.Active());

        waage.neuStarten(); // plugged in again
        // The interval is set to 0 again after neuStarten, as it was before the first frame.
        waage.sim().setSendeIntervall(0);
        port.setActive(true);
        // The same port object opens again once the device exists, with its handler and framing
        // kept.
        QVERIFY(port.Active());
        waage.sim().sendeJetzt();
        QTRY_COMPARE(empfang.nachrichten.size(), 2);
    }

    void aMillionRandomBytes() {
        SimulierteWaage waage(5, kCom);
        waage.sim().setSendeIntervall(0);
        TSerial port;
        port.NotifyErrors = neNone;
        scaleFraming(port);
        Empfang empfang;
        empfang.verbinden(port);
        port.setPort(kCom);
        port.setActive(true);
        // The noise comes first and the frame from sendeJetzt last, so the final delivered message
        // must be that frame.
        waage.sim().sendeMuell(1000000);
        waage.sim().sendeJetzt();
        // Everything is read; the last frame is whole (noise before it may have started a frame, which
        // the frame's own start character begins anew).
        QTRY_VERIFY_WITH_TIMEOUT(waage.sim().ausstehend() == 0 && port.RxWaiting() == 0 &&
                                     !empfang.nachrichten.isEmpty() &&
                                     empfang.nachrichten.last() == QByteArray("\nS0072.50\r"),
                                 60000);
        // Noise may form frames of its own, but each one delivered must still start with '\n' and
        // end with '\r'.
        for (const QByteArray& m : std::as_const(empfang.nachrichten)) {
            QCOMPARE(m.front(), '\n');
            QCOMPARE(m.back(), '\r');
        }
        // A million bytes of noise must not close the port.
        QVERIFY(port.Active());
    }

private:
    std::unique_ptr<EigeneProgrammdateien> m_dateien;
    std::unique_ptr<MessageRecorder> m_recorder;
};

QTEST_MAIN(TestScaleSerial)
#include "tst_scale_serial.moc"
