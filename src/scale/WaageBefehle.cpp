/*
 * Connects the main window's two scale commands to the workstation's scale state. Registering
 * passes the dialog's result on to that state, and deregistering asks the user first.
 */
#include "scale/WaageBefehle.h"

#include "app/FeatureCommands.h"
#include "app/MessageDialog.h"
#include "app/Messages.h"
#include "model/Waagenstatus.h"

#include <QWidget>

WaageBefehle::WaageBefehle(QWidget& hauptfenster, Waagenstatus& waage, Anmeldedialog anmeldedialog)
    : QObject(&hauptfenster), m_waage(waage), m_anmeldedialog(std::move(anmeldedialog)) {
    FeatureCommands::claim(hauptfenster, QStringLiteral("actWaageanmelden"), [this] { WaageAnmelden(); });
    FeatureCommands::claim(hauptfenster, QStringLiteral("actWaageabmelden"), [this] { WaageAbmelden(); });
}

void WaageBefehle::WaageAnmelden() {
    // Whatever the dialog found: registering again needs a deregistration first.
    m_waage.anmeldungBeendet(m_anmeldedialog());
}

void WaageBefehle::WaageAbmelden() {
    // Only mrOk reaches abmelden. Cancel or closing the confirmation leaves the scale registered.
    if (ZWMessageDlg(MsgText(13103, QStringLiteral("Wollen Sie die Systemwaage abmelden ?")), mtConfirmation,
                     mbOK | mbCancel, 0) != mrOk)
        return;
    m_waage.abmelden();
}
