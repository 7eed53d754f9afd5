#include "scale/WaageBefehle.h"

#include "app/FeatureCommands.h"
#include "app/MessageDialog.h"
#include "app/Messages.h"
#include "model/Waagenstatus.h"
#include "scale/WaageanmeldenForm.h"

#include <QWidget>

WaageBefehle::WaageBefehle(QWidget& hauptfenster, Waagenstatus& waage, Anmeldedialog anmeldedialog)
    : QObject(&hauptfenster), m_waage(waage), m_anmeldedialog(std::move(anmeldedialog)) {
    FeatureCommands::claim(hauptfenster, QStringLiteral("actWaageanmelden"), [this] { WaageAnmelden(); });
    FeatureCommands::claim(hauptfenster, QStringLiteral("actWaageabmelden"), [this] { WaageAbmelden(); });
}

void WaageBefehle::WaageAnmelden() {
    // The state decides what may run next: deregistering after a scale was found, registering again
    // after a try that found none.
    m_waage.anmeldungBeendet(m_anmeldedialog());
}

void WaageBefehle::WaageAbmelden() {
    if (ZWMessageDlg(MsgText(13103, QStringLiteral("Wollen Sie die Systemwaage abmelden ?")), mtConfirmation,
                     mbOK | mbCancel, 0) != mrOk)
        return;
    m_waage.abmelden();
}

WaageBefehle& WaageVerdrahten(QWidget& hauptfenster, Waagenstatus& waage, Waagenverbindung& verbindung) {
    return *new WaageBefehle(hauptfenster, waage, [&verbindung, &hauptfenster] {
        return WaageAnmelden(verbindung, &hauptfenster);
    });
}
