#pragma once

#include <QObject>

// The registration state of the system scale of this workstation, never stored: every program start
// begins without a registered scale. Start-up owns one; the main window's ribbon follows it, the weigh
// flow reads it and the scale commands and dialogs change it. Every change is signalled.
//
// port: 0 never registered, -1 after a failed registration or a deregistration, above 0 the COM port
// of the registered scale. typ: the registered scale type (1 at start). typSuche: the type being probed
// (0 at start).
class Waagenstatus : public QObject {
    Q_OBJECT
public:
    explicit Waagenstatus(QObject* parent = nullptr);

    int port() const { return m_port; }
    int typ() const { return m_typ; }
    int typSuche() const { return m_typSuche; }
    // A scale counts as registered exactly while the port is above 0.
    bool angemeldet() const { return m_port > 0; }

    // Whether "Waage anmelden" and "Waage abmelden" may run. A fresh state allows registering while
    // nothing was ever registered and deregistering while a scale is registered; once the registration
    // dialog has closed, only deregistering, whatever it found; after a deregistration, only registering.
    bool anmeldenMoeglich() const { return m_anmeldenMoeglich; }
    bool abmeldenMoeglich() const { return m_abmeldenMoeglich; }

    // The registration dialog closed with its result (the port, -1 when no scale was identified, 0 when
    // it was cancelled before any probe).
    void anmeldungBeendet(int resiPort);
    // "Waage abmelden" confirmed: the port becomes -1, the type stays.
    void abmelden();

    // The port as it is now, with the commands following the fresh-state rule (tests, start-up).
    void setPort(int port);
    // Set by the registration while it probes and when a type answered.
    void setTyp(int typ);
    void setTypSuche(int typ);
    // Back to the state of a program start.
    void zuruecksetzen();

signals:
    void geaendert();

private:
    void setze(int port, bool anmelden, bool abmelden);

    int m_port = 0;
    int m_typ = 1;
    int m_typSuche = 0;
    bool m_anmeldenMoeglich = true;
    bool m_abmeldenMoeglich = false;
};
