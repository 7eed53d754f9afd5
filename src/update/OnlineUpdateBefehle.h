#pragma once

#include <QString>
#include <functional>

class QWidget;
class tInstallation;

// The main window's "Online Update" command: opens the update dialog and, when a downloaded installer was
// started, closes the main window, which ends the program through its normal exit path. Start-up and the
// tests wire it the same way.
void onlineUpdateVerdrahten(QWidget& mainWindow, tInstallation& installation,
                            std::function<QString()> erforderlicheVersion);
