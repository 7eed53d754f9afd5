/*
 * Configures the owned serial port to deliver whole framed messages and turns each one into a call
 * on the receiver stored under the port's Tag. The constructor wires both port callbacks into this
 * object and makes it the instance that instanz() returns. Serial1Message dispatches only for
 * codes 4, 2 and 1; other codes end after the debug line. Messwertempfang stores a receiver under
 * its code that parses the body by the registered scale type and passes only valid readings on. It
 * then sets that code on the port, and its destructor sets the code to 0 and removes the receiver.
 */
#include "scale/Waagenverbindung.h"

#include "app/DebugZeile.h"
#include "model/Waagenstatus.h"
#include "scale/TSerial.h"

namespace {
const QString kQuelle = QStringLiteral("elwaagemain");
Waagenverbindung* g_instanz = nullptr;

// Clears the referenced flag when the scope ends, so the reentry guard is released on every way
// out of the receiver, including an exception from the consumer.
struct Zuruecksetzen {
    bool& flag;
    ~Zuruecksetzen() { flag = false; }
};
} // namespace

Waagenverbindung::Waagenverbindung(Waagenstatus& status, QObject* parent)
    : QObject(parent), m_status(status), m_serial(std::make_unique<TSerial>()) {
    TSerial& s = *m_serial;
    s.Tag = kAnmeldung;
    s.RxEventMode = rxMessage;
    // Port failures on the scale link are never shown: the dialogs simply see no readings.
    s.NotifyErrors = neNone;
    s.WaitOnTxFull = true;
    s.OnMessage = [this](TSerial&, const QByteArray& message) { Serial1Message(message); };
    s.OnRxData = [this](TSerial&) { Serial1RxData(); };
    // The link constructed last is the instance; the destructor clears it only while it still
    // points to this object.
    g_instanz = this;
}

Waagenverbindung::~Waagenverbindung() {
    if (g_instanz == this)
        g_instanz = nullptr;
    // The message handler goes first, so closing the port cannot route a message into this object
    // while it is being destroyed.
    m_serial->OnMessage = nullptr;
    m_serial->setActive(false);
}

Waagenverbindung* Waagenverbindung::instanz() {
    return g_instanz;
}

void Waagenverbindung::setEmpfaenger(int routingCode, Empfaenger empfaenger) {
    // Codes outside 1..4 are ignored, which also keeps the index inside the five entries. Code 3
    // can be stored, but Serial1Message never dispatches it.
    if (routingCode > 0 && routingCode < 5)
        m_empfaenger[routingCode] = std::move(empfaenger);
}

int Waagenverbindung::routingCode() const {
    return m_serial->Tag;
}

void Waagenverbindung::setRoutingCode(int code) {
    m_serial->Tag = code;
}

void Waagenverbindung::Serial1Message(const QByteArray& rxMessage) {
    const QString message = QString::fromLatin1(rxMessage);
    DebugZeile(kQuelle, QStringLiteral("Serial1Message ") + message);
    const int code = m_serial->Tag;
    if (code != kAnmeldung && code != kSystemwaage && code != kExaktesGewicht)
        return;
    // A copy: the receiver may end its dialog and so replace itself while it runs.
    const Empfaenger empfaenger = m_empfaenger[code];
    if (empfaenger)
        empfaenger(message);
}

void Waagenverbindung::Serial1RxData() {
    QByteArray daten;
    // The data is read only for the debug line and goes nowhere else.
    m_serial->ReadString(daten);
    DebugZeile(kQuelle, QStringLiteral("rxdata") + QString::fromLatin1(daten));
}

void Waagenverbindung::anfrageSenden(int typ) {
    if (!Waagenprotokoll::mitAnfrage(typ))
        return;
    m_serial->WriteString(Waagenprotokoll::kAnfrage);
    DebugZeile(kQuelle, QStringLiteral("Send<F>"));
}

Messwertempfang::Messwertempfang(Waagenverbindung& verbindung, int routingCode, Verbraucher verbraucher)
    : m_verbindung(verbindung), m_code(routingCode) {
    m_verbindung.setEmpfaenger(m_code, [this, verbraucher = std::move(verbraucher)](const QString& message) {
        // A message that arrives while the consumer is still running is dropped, not nested.
        if (bInProcess)
            return;
        bInProcess = true;
        const Zuruecksetzen ende{bInProcess};
        const int typ = m_verbindung.status().typ();
        const auto messwert =
            Waagenprotokoll::ScaleReading(Waagenprotokoll::KoerperFuerGewicht(message, typ), typ);
        if (messwert)
            verbraucher(*messwert);
    });
    // The code is set after the receiver is in place, so no message is routed here before there is
    // something to take it.
    m_verbindung.setRoutingCode(m_code);
}

Messwertempfang::~Messwertempfang() {
    // This resets to 0 even if another holder has set its own code in the meantime.
    m_verbindung.setRoutingCode(Waagenverbindung::kNiemand);
    m_verbindung.setEmpfaenger(m_code, nullptr);
}
