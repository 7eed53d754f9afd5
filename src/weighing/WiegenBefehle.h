#pragma once

#include <QObject>
#include <memory>

class Koordination;
class QWidget;
class Tdmtn;
class TeilnehmerListeAnsicht;
class Waagenstatus;
class WiegenAblauf;

// The weighing feature's commands on the main window: "Wiegen" and "Wiegen zurücknehmen" both run the
// weigh/undo flow on the list's current row; the flow decides by the row which of the two it does.
// A database error is shown and the list reloaded, so the window shows what the database holds after
// the flow has released its lock; while the database cannot be used at all, nothing more is sent and
// the alive tick decides. A failure after the weighing was committed is shown as saved, then the failure.
class WiegenBefehle : public QObject {
    Q_OBJECT
public:
    // Claims actWiegen and actWiegenzuruecknehmen of the main window and lives as its child. The list
    // is the window's; the data modules and the scale state outlive the window.
    WiegenBefehle(QWidget& hauptfenster, TeilnehmerListeAnsicht& ansicht, Tdmtn& tn,
                  Koordination& koordination, const Waagenstatus& waage);
    ~WiegenBefehle() override;

    // The flow, for the parts other features plug in (the system-scale dialog).
    WiegenAblauf& ablauf() { return *m_ablauf; }
    // The command, on the current row.
    void Wiegen();

private:
    TeilnehmerListeAnsicht& m_ansicht;
    Tdmtn& m_tn;
    std::unique_ptr<WiegenAblauf> m_ablauf;
};

// Wires the weighing feature into the main window; start-up and the tests call it. The window is the
// list view as well (TeilnehmerListeAnsicht). Returns the commands, owned by the window.
WiegenBefehle& WiegenVerdrahten(QWidget& hauptfenster, TeilnehmerListeAnsicht& ansicht, Tdmtn& tn,
                                Koordination& koordination, const Waagenstatus& waage);
