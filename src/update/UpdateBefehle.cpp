/*
 * Connects the main window's actOnlineUpdate action to the update dialog, and closes the window
 * when UpdatePruefen reports that an installer was started.
 */
#include "update/UpdateBefehle.h"

#include "app/FeatureCommands.h"
#include "update/OnlineUpdateForm.h"

#include <QWidget>

UpdateBefehle::UpdateBefehle(QWidget& hauptfenster, tInstallation& installation,
                             std::function<QString()> erforderlicheVersion)
    : QObject(&hauptfenster), m_hauptfenster(hauptfenster), m_installation(installation),
      m_erforderlicheVersion(std::move(erforderlicheVersion)) {
    // The commands object is the window's child, so the captured this lives as long as the window.
    FeatureCommands::claim(hauptfenster, QStringLiteral("actOnlineUpdate"), [this] { OnlineUpdate(); });
}

void UpdateBefehle::OnlineUpdate() {
    if (UpdatePruefen(m_installation, m_erforderlicheVersion(), &m_hauptfenster))
        m_hauptfenster.close();
}

UpdateBefehle& UpdateVerdrahten(QWidget& hauptfenster, tInstallation& installation,
                                std::function<QString()> erforderlicheVersion) {
    // The object is created with new but deleted by the window as its QObject parent.
    return *new UpdateBefehle(hauptfenster, installation, std::move(erforderlicheVersion));
}
