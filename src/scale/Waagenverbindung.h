#pragma once

#include "scale/Waagenprotokoll.h"

#include <QObject>
#include <functional>
#include <memory>

class TSerial;
class Waagenstatus;

// The station's one link to the system scale: the port object Serial1 and the dispatcher that hands each
// framed message to the dialog listening for it. The port's Tag is the routing code: 4 the registration
// dialog, 2 the weighing on the scale, 1 the exact weighing, 0 nobody. A dialog sets its code and its
// receiver when it starts listening and the code 0 when it ends.
class Waagenverbindung : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnmeldung = 4;
    static constexpr int kSystemwaage = 2;
    static constexpr int kExaktesGewicht = 1;
    static constexpr int kNiemand = 0;

    // The workstation's scale state says which type the messages are parsed by.
    explicit Waagenverbindung(Waagenstatus& status, QObject* parent = nullptr);
    ~Waagenverbindung() override;

    TSerial& Serial1() { return *m_serial; }
    Waagenstatus& status() { return m_status; }

    using Empfaenger = std::function<void(const QString& message)>;
    // The receiver of the messages routed with this code (empty: none).
    void setEmpfaenger(int routingCode, Empfaenger empfaenger);
    int routingCode() const;
    void setRoutingCode(int code);

    // OnMessage of Serial1: the debug line, then the receiver of the routing code, if any.
    void Serial1Message(const QByteArray& rxMessage);
    // OnRxData of Serial1 (never called while the receive mode frames messages).
    void Serial1RxData();
    // Sends the request "<F>" when the given type answers only when asked.
    void anfrageSenden(int typ);

    // The link of the running program (the system-scale window's); null before it exists.
    static Waagenverbindung* instanz();

private:
    Waagenstatus& m_status;
    std::unique_ptr<TSerial> m_serial;
    Empfaenger m_empfaenger[5];
};

// While it lives, readings of the registered scale (by its registered type) reach one consumer under a
// routing code; messages without a reading are left out. At its end the routing code is 0 again.
class Messwertempfang {
public:
    using Verbraucher = std::function<void(const Waagenprotokoll::Messwert&)>;
    Messwertempfang(Waagenverbindung& verbindung, int routingCode, Verbraucher verbraucher);
    ~Messwertempfang();
    Messwertempfang(const Messwertempfang&) = delete;
    Messwertempfang& operator=(const Messwertempfang&) = delete;

private:
    Waagenverbindung& m_verbindung;
    int m_code;
    bool bInProcess = false;
};
