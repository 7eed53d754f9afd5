#include "scale/TSerial.h"

#include "app/Meldung.h"
#include "platform/SerialDevice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSerialPort>
#include <QTimer>
#include <exception>

const int TSerial::kBaudrates[15] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                     19200, 38400, 56000, 57600, 115200, 128000, 256000};

namespace {
QSerialPort::Parity qtParity(eParity p) {
    switch (p) {
    case PaOdd:
        return QSerialPort::OddParity;
    case paEven:
        return QSerialPort::EvenParity;
    case paMark:
        return QSerialPort::MarkParity;
    case paSpace:
        return QSerialPort::SpaceParity;
    case paNone:
        break;
    }
    return QSerialPort::NoParity;
}

QString layerText(int code) {
    if (code == TSerial::kPortNotActive)
        return QStringLiteral("The port is not active");
    if (code == TSerial::kStringTooLong)
        return QStringLiteral("String too long for Tx buffer");
    return QString();
}
} // namespace

TSerial::TSerial(QObject* parent)
    : QObject(parent), m_port(new QSerialPort(this)), m_signalPoll(new QTimer(this)) {
    connect(m_port, &QSerialPort::readyRead, this, &TSerial::readyRead);
    connect(m_port, &QSerialPort::bytesWritten, this, [this] {
        if (m_port->bytesToWrite() == 0 && OnTxEmpty)
            runHandler("OnTxEmpty", [this] { OnTxEmpty(*this); });
    });
    connect(m_port, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { portError(static_cast<int>(e)); });
    // The modem input lines have no change notification here; they are looked at while someone listens.
    m_signalPoll->setInterval(100);
    connect(m_signalPoll, &QTimer::timeout, this, &TSerial::pollSignals);
}

TSerial::~TSerial() {
    // No handler may run for a port that is going away.
    OnMessage = nullptr;
    OnRxData = nullptr;
    OnTxEmpty = nullptr;
    OnError = nullptr;
    ReOpenPort(false);
}

bool TSerial::Active() const {
    return m_open;
}

QString TSerial::DeviceName() const {
    return SerialDevice::deviceName(FPort);
}

void TSerial::setActive(bool active) {
    if (active)
        ReOpenPort(true);
    else if (m_open)
        ReOpenPort(false);
}

void TSerial::setPort(int port) {
    if (port < 1 || port > 99 || port == FPort)
        return;
    FPort = port;
    if (m_open)
        ReOpenPort(true);
}

void TSerial::setBaudrate(int baudrate) {
    if (std::find(std::begin(kBaudrates), std::end(kBaudrates), baudrate) == std::end(kBaudrates)) {
        StandardErrorBox(QStringLiteral("Baudrate is not valid"), 0);
        return;
    }
    if (baudrate == FBaudrate)
        return;
    FBaudrate = baudrate;
    if (m_open)
        ReOpenPort(true);
}

// The setters that re-open an open port when the value changes.
#define TSERIAL_REOPENING_SETTER(Name, Type, Field)                                                          \
    void TSerial::set##Name(Type value) {                                                                    \
        if (value == Field)                                                                                  \
            return;                                                                                          \
        Field = value;                                                                                       \
        if (m_open)                                                                                          \
            ReOpenPort(true);                                                                                \
    }
TSERIAL_REOPENING_SETTER(Parity, eParity, FParity)
TSERIAL_REOPENING_SETTER(DataBits, eDataBits, FDataBits)
TSERIAL_REOPENING_SETTER(StopBits, eStopBits, FStopBits)
TSERIAL_REOPENING_SETTER(FlowMode, eFlowControl, FFlowMode)
TSERIAL_REOPENING_SETTER(CheckParity, bool, FCheckParity)
TSERIAL_REOPENING_SETTER(Timeout, quint32, FTimeout)
#undef TSERIAL_REOPENING_SETTER

void TSerial::setRxQueueSize(quint16 size) {
    FRxQueueSize = size;
    if (m_open)
        ReOpenPort(true);
}

void TSerial::setTxQueueSize(quint16 size) {
    FTxQueueSize = size;
    if (m_open)
        ReOpenPort(true);
}

int TSerial::RxWaiting() const {
    return m_open ? static_cast<int>(m_port->bytesAvailable()) : 0;
}

int TSerial::TxWaiting() const {
    return m_open ? static_cast<int>(m_port->bytesToWrite()) : 0;
}

void TSerial::closePort() {
    m_signalPoll->stop();
    if (!m_port->isOpen()) {
        m_open = false;
        return;
    }
    if (!m_port->clear(QSerialPort::AllDirections))
        osFailure(QStringLiteral("ReOpenPort"));
    // Dropping the lines tells the scale that nobody listens; a device without modem lines (a
    // pseudo-terminal) simply has none to drop.
    if (FFlowMode != fcRTS_CTS)
        m_port->setRequestToSend(false);
    if (FFlowMode != fcDTR_DSR)
        m_port->setDataTerminalReady(false);
    m_open = false;
    m_port->close();
    m_port->clearError();
}

void TSerial::ReOpenPort(bool open) {
    closePort();
    if (!open)
        return;
    m_port->setPortName(DeviceName());
    if (!m_port->open(QIODevice::ReadWrite)) {
        osFailure(QStringLiteral("ReOpenport5"));
        m_port->clearError();
        return;
    }
    m_open = true;
    applyLineSettings();
    if (FFlowMode != fcDTR_DSR)
        m_port->setDataTerminalReady(true);
    if (FFlowMode != fcRTS_CTS)
        m_port->setRequestToSend(true);
    m_port->clearError(); // modem lines a device lacks are no failure
    if (OnSignalChange || OnRing)
        m_signalPoll->start();
    // Bytes that came while nobody read them are the scale's old news; what is in the port's own buffer
    // after the open is taken in as usual.
    if (m_port->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &TSerial::readyRead, Qt::QueuedConnection);
}

void TSerial::applyLineSettings() {
    bool ok = m_port->setBaudRate(FBaudrate);
    ok = m_port->setDataBits(FDataBits == d8bit ? QSerialPort::Data8 : QSerialPort::Data7) && ok;
    ok = m_port->setParity(qtParity(FParity)) && ok;
    ok = m_port->setStopBits(FStopBits == st2bit ? QSerialPort::TwoStop : QSerialPort::OneStop) && ok;
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    if (FFlowMode == fcRTS_CTS)
        flow = QSerialPort::HardwareControl;
    else if (FFlowMode == fcXON_XOF)
        flow = QSerialPort::SoftwareControl;
    // DTR/DSR handshake is not offered by the port layer underneath: the line is left alone instead.
    ok = m_port->setFlowControl(flow) && ok;
    if (!ok)
        osFailure(QStringLiteral("SetupCDB"));
}

void TSerial::WriteString(const QByteArray& s) {
    if (!m_open) {
        layerFailure(kPortNotActive, QStringLiteral("writestring4"));
        return;
    }
    if (WaitOnTxFull) {
        if (s.size() > FTxQueueSize) {
            // It would wait for room that can never come.
            layerFailure(kStringTooLong, QStringLiteral("writeString3"));
            return;
        }
        while (m_open && FTxQueueSize - m_port->bytesToWrite() < s.size()) {
            QCoreApplication::processEvents();
            m_port->waitForBytesWritten(10);
        }
        if (!m_open)
            return;
    }
    if (m_port->write(s) != s.size()) {
        osFailure(QStringLiteral("writeString3"));
        return;
    }
    m_port->flush();
    if (WaitTxComplete && m_port->bytesToWrite() > 0 && !m_port->waitForBytesWritten(int(FTimeout))) {
        if (m_port->error() != QSerialPort::TimeoutError)
            osFailure(QStringLiteral("writeString3"));
        m_port->clearError();
    }
}

int TSerial::ReadChar(char& c) {
    if (!m_open) {
        layerFailure(kPortNotActive, QStringLiteral("readchar2"));
        return 0;
    }
    if (m_port->bytesAvailable() == 0)
        return 0;
    return m_port->getChar(&c) ? 1 : 0;
}

int TSerial::ReadString(QByteArray& s) {
    s.clear();
    if (!m_open) {
        layerFailure(kPortNotActive, QStringLiteral("readstring"));
        return 0;
    }
    char c = 0;
    while (s.size() < FRxQueueSize + 1 && ReadChar(c) == 1)
        s.append(c);
    return static_cast<int>(s.size());
}

void TSerial::SetSignal(eModemOutSignal signal, bool state) {
    if (!m_open) {
        layerFailure(kPortNotActive, QStringLiteral("Setsignal"));
        return;
    }
    const bool ok = signal == msRTS ? m_port->setRequestToSend(state) : m_port->setDataTerminalReady(state);
    if (!ok)
        osFailure(QStringLiteral("Setsignal"));
    m_port->clearError();
}

template <typename F> void TSerial::runHandler(const char* name, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        qWarning() << "serial port handler" << name << "failed:" << e.what();
    } catch (...) {
        qWarning() << "serial port handler" << name << "failed";
    }
}

void TSerial::readyRead() {
    if (!m_open)
        return;
    if (RxEventMode == rxNormal) {
        if (OnRxData)
            runHandler("OnRxData", [this] { OnRxData(*this); });
        return;
    }
    if (!OnMessage || m_delivering)
        return; // the bytes stay in the queue for whoever reads them
    // The port does not announce data again while its announcement is being handled: what came in
    // while the handlers ran is taken here.
    while (m_open && OnMessage && m_port->bytesAvailable() > 0) {
        const QByteArray bytes = m_port->readAll();
        for (const char c : bytes) {
            if (m_framer.feed(c))
                m_pending.enqueue(m_framer.message());
        }
        deliverMessages();
    }
}

void TSerial::deliverMessages() {
    // A handler that runs an event loop of its own lets the port be read meanwhile; what it frames then
    // waits here until the handler has returned.
    if (m_delivering)
        return;
    m_delivering = true;
    while (!m_pending.isEmpty()) {
        const QByteArray message = m_pending.dequeue();
        if (OnMessage)
            runHandler("OnMessage", [this, &message] { OnMessage(*this, message); });
    }
    m_delivering = false;
}

void TSerial::portError(int error) {
    const auto e = static_cast<QSerialPort::SerialPortError>(error);
    // A device that is gone reports itself as a lost resource or, once hung up, as a read that ends.
    if ((e != QSerialPort::ResourceError && e != QSerialPort::ReadError) || !m_open)
        return;
    // The device went away (an adapter pulled out): the port is closed, the program goes on, and the
    // next open finds the device again once it is back.
    osFailure(QStringLiteral("ProcesserrorProc"));
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_port->isOpen() && (m_port->error() == QSerialPort::ResourceError ||
                                     m_port->error() == QSerialPort::ReadError)) {
                m_open = false;
                m_signalPoll->stop();
                m_port->close();
                m_port->clearError();
            }
        },
        Qt::QueuedConnection);
}

void TSerial::pollSignals() {
    if (!m_open)
        return;
    const QSerialPort::PinoutSignals s = m_port->pinoutSignals();
    m_port->clearError();
    const auto check = [this, s](QSerialPort::PinoutSignal pin, bool& last, eModemInSignal which) {
        const bool now = s.testFlag(pin);
        if (now == last)
            return;
        last = now;
        if (OnSignalChange)
            runHandler("OnSignalChange", [this, which, now] { OnSignalChange(*this, which, now); });
    };
    check(QSerialPort::ClearToSendSignal, CTSSignalState, msCTS);
    check(QSerialPort::DataSetReadySignal, DSRSignalState, msDSR);
    check(QSerialPort::DataCarrierDetectSignal, RLSDSignalState, msRLSD);
    const bool ring = s.testFlag(QSerialPort::RingIndicatorSignal);
    if (ring && !RingSignalState && OnRing)
        runHandler("OnRing", [this] { OnRing(*this); });
    RingSignalState = ring;
}

void TSerial::osFailure(const QString& context) {
    const QSerialPort::SerialPortError e = m_port->error();
    if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError)
        return; // a transfer still pending is no failure
    FErrorCode = static_cast<int>(e);
    notify(FErrorCode, context, m_port->errorString());
}

void TSerial::layerFailure(int code, const QString& context) {
    if (NotifyErrors == neEvent)
        FErrorCode = code;
    notify(code, context, layerText(code));
}

void TSerial::notify(int /*code*/, const QString& context, const QString& text) {
    switch (NotifyErrors) {
    case neDialog:
        StandardErrorBox(context + QStringLiteral(": ") + QString::number(Tag) + QLatin1Char(' ') + text, 0);
        break;
    case neEvent:
        if (OnError)
            runHandler("OnError", [this] { OnError(*this); });
        break;
    case neNone:
        break;
    }
}
