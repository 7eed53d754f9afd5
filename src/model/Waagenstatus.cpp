/*
 * Keeps the registration state of the system scale and emits geaendert only when a value really
 * changes. Port and both command permissions go through setze, which compares all three before
 * assigning, so repeating a call does not refresh the ribbon again. The type and the probed type
 * have their own setters with the same guard.
 */
#include "model/Waagenstatus.h"

Waagenstatus::Waagenstatus(QObject* parent) : QObject(parent) {}

void Waagenstatus::setze(int port, bool anmelden, bool abmelden) {
    if (port == m_port && anmelden == m_anmeldenMoeglich && abmelden == m_abmeldenMoeglich)
        return;
    m_port = port;
    m_anmeldenMoeglich = anmelden;
    m_abmeldenMoeglich = abmelden;
    emit geaendert();
}

void Waagenstatus::anmeldungBeendet(int resiPort) {
    // Registering again needs a deregistration first.
    setze(resiPort, false, true);
}

void Waagenstatus::abmelden() {
    setze(-1, true, false);
}

void Waagenstatus::setPort(int port) {
    // For example, setPort(3) allows only deregistering, setPort(0) only registering, and
    // setPort(-1) neither.
    setze(port, port == 0, port > 0);
}

void Waagenstatus::setTyp(int typ) {
    if (typ == m_typ)
        return;
    m_typ = typ;
    emit geaendert();
}

void Waagenstatus::setTypSuche(int typ) {
    if (typ == m_typSuche)
        return;
    m_typSuche = typ;
    emit geaendert();
}

void Waagenstatus::zuruecksetzen() {
    // The flag is computed before the reset so that resetting a state that is already fresh emits
    // nothing.
    const bool anders =
        m_typ != 1 || m_typSuche != 0 || m_port != 0 || !m_anmeldenMoeglich || m_abmeldenMoeglich;
    m_port = 0;
    m_typ = 1;
    m_typSuche = 0;
    m_anmeldenMoeglich = true;
    m_abmeldenMoeglich = false;
    if (anders)
        emit geaendert();
}
