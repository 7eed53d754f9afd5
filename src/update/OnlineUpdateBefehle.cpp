/*
 * Binds the main window's Online Update action to the update dialog, and closes the window when an
 * installer was started.
 */
#include "update/OnlineUpdateBefehle.h"

#include "app/FeatureCommands.h"
#include "update/OnlineUpdateForm.h"

#include <QWidget>

void onlineUpdateVerdrahten(QWidget& mainWindow, tInstallation& installation,
                            std::function<QString()> erforderlicheVersion) {
    // mainWindow and installation are captured by reference, so both must outlive the command. The
    // required version is fetched again at each trigger.
    FeatureCommands::claim(
        mainWindow, QStringLiteral("actOnlineUpdate"),
        [&mainWindow, &installation, erforderlicheVersion = std::move(erforderlicheVersion)] {
            if (UpdatePruefen(installation, erforderlicheVersion(), &mainWindow))
                mainWindow.close();
        });
}
