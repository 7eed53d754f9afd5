#pragma once

#include <QObject>
#include <functional>

class QWidget;
class Waagenstatus;

// The scale's commands on the main window: "Waage anmelden" runs the registration dialog and records
// what it found in the workstation's scale state; "Waage abmelden" deregisters after a confirmation.
// The ribbon follows the scale state.
class WaageBefehle : public QObject {
    Q_OBJECT
public:
    // Shows the registration dialog modally and returns its resiPort.
    using Anmeldedialog = std::function<int()>;

    // Claims actWaageanmelden and actWaageabmelden and lives as the window's child; the scale state
    // outlives the window.
    WaageBefehle(QWidget& hauptfenster, Waagenstatus& waage, Anmeldedialog anmeldedialog);

    void WaageAnmelden();
    void WaageAbmelden();

private:
    Waagenstatus& m_waage;
    Anmeldedialog m_anmeldedialog;
};
