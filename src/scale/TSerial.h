#pragma once

#include "scale/MessageFramer.h"

#include <QByteArray>
#include <QObject>
#include <QQueue>
#include <QString>
#include <functional>

class QSerialPort;
class QTimer;

enum eParity { paNone, PaOdd, paEven, paMark, paSpace };
enum eDataBits { d7bit, d8bit };
enum eStopBits { st1bit, st2bit };
enum eFlowControl { fcNone, fcRTS_CTS, fcDTR_DSR, fcXON_XOF };
enum eOpModes { rxNormal, rxMessage };
enum eNotifyErr { neDialog, neEvent, neNone };
enum eModemInSignal { msCTS, msDSR, msRLSD };
enum eModemOutSignal { msRTS, msDTR };

// One serial port (COM1 to COM99) with its line settings, byte reads and writes, and a framing receive
// mode that hands every complete message to its handler.
//
// Everything runs on the thread that owns the object (the main thread): the port is watched by the
// event loop, so every handler runs there, and messages reach OnMessage one at a time: a message framed
// while a handler is still running (say it shows a window) waits until that handler has returned.
// A handler that throws is logged and reception goes on.
//
// Port failures are told as NotifyErrors says: the toolkit's standard error box, the OnError event, or
// not at all. The layer's texts are English and not translated.
class TSerial : public QObject {
    Q_OBJECT
public:
    explicit TSerial(QObject* parent = nullptr);
    ~TSerial() override;

    static const int kBaudrates[15];
    static constexpr int kPortNotActive = -1;
    static constexpr int kStringTooLong = -2;

    // Settings. A change of a line setting re-opens an open port; a closed port only stores it.
    int Port() const { return FPort; }
    void setPort(int port); // 1..99; other values are ignored
    int Baudrate() const { return FBaudrate; }
    void setBaudrate(int baudrate); // one of kBaudrates, else "Baudrate is not valid"
    eParity Parity() const { return FParity; }
    void setParity(eParity parity);
    eDataBits DataBits() const { return FDataBits; }
    void setDataBits(eDataBits dataBits);
    eStopBits StopBits() const { return FStopBits; }
    void setStopBits(eStopBits stopBits);
    quint16 RxQueueSize() const { return FRxQueueSize; }
    void setRxQueueSize(quint16 size); // always re-opens
    quint16 TxQueueSize() const { return FTxQueueSize; }
    void setTxQueueSize(quint16 size); // always re-opens
    eFlowControl FlowMode() const { return FFlowMode; }
    void setFlowMode(eFlowControl mode);
    bool CheckParity() const { return FCheckParity; }
    void setCheckParity(bool check);
    quint32 Timeout() const { return FTimeout; }
    void setTimeout(quint32 ms);

    eOpModes RxEventMode = rxNormal;
    char MessageStartChar() const { return m_framer.MessageStartChar; }
    void setMessageStartChar(char c) { m_framer.MessageStartChar = c; }
    char MessageEndChar() const { return m_framer.MessageEndChar; }
    void setMessageEndChar(char c) { m_framer.MessageEndChar = c; }
    quint16 MessageAppendCount() const { return m_framer.MessageAppendCount; }
    void setMessageAppendCount(quint16 n) { m_framer.MessageAppendCount = n; }
    eNotifyErr NotifyErrors = neDialog;
    bool WaitOnTxFull = true;
    bool WaitTxComplete = true;
    // Written into every error text; the scale link uses it to route messages.
    int Tag = 0;

    int RxWaiting() const;
    int TxWaiting() const;
    int ErrorCode() const { return FErrorCode; }
    eMsgState MessageState() const { return m_framer.state(); }
    // The device the port number stands for at the moment (see SerialDevice).
    QString DeviceName() const;

    bool Active() const;
    // True: closes an open port and opens it again (transfers purged, DTR and RTS dropped and raised);
    // false: closes it.
    void setActive(bool active);

    void WriteString(const QByteArray& s);
    int ReadChar(char& c);
    int ReadString(QByteArray& s);
    void SetSignal(eModemOutSignal signal, bool state);

    // Events; each may be left empty.
    std::function<void(TSerial&)> OnRxData;
    std::function<void(TSerial&)> OnTxEmpty;
    std::function<void(TSerial&, const QByteArray&)> OnMessage;
    std::function<void(TSerial&)> OnError;
    std::function<void(TSerial&)> OnBreak;
    std::function<void(TSerial&)> OnRing;
    std::function<void(TSerial&, eModemInSignal, bool)> OnSignalChange;

private:
    void ReOpenPort(bool open);
    void closePort();
    void applyLineSettings();
    void readyRead();
    void deliverMessages();
    void portError(int error);
    void pollSignals();
    template <typename F> void runHandler(const char* name, F&& call);
    // An operating-system failure: remembered, and told unless it is a transfer still pending.
    void osFailure(const QString& context);
    void layerFailure(int code, const QString& context);
    void notify(int code, const QString& context, const QString& text);

    QSerialPort* m_port = nullptr;
    QTimer* m_signalPoll = nullptr;
    MessageFramer m_framer;
    QQueue<QByteArray> m_pending; // framed, waiting for OnMessage
    bool m_delivering = false;
    bool m_open = false;

    int FPort = 1;
    int FBaudrate = 9600;
    eParity FParity = paNone;
    eDataBits FDataBits = d7bit;
    eStopBits FStopBits = st1bit;
    quint16 FRxQueueSize = 1024;
    quint16 FTxQueueSize = 1024;
    eFlowControl FFlowMode = fcNone;
    bool FCheckParity = true;
    quint32 FTimeout = 10000;
    int FErrorCode = 0;
    bool CTSSignalState = false;
    bool DSRSignalState = false;
    bool RLSDSignalState = false;
    bool RingSignalState = false;
};
