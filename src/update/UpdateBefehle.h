#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;
class tInstallation;

// The online update's command on the main window: "Online Update" opens the update dialog and, when a
// downloaded installer was started, closes the main window, which ends the program through its normal
// exit path.
class UpdateBefehle : public QObject {
    Q_OBJECT
public:
    // Claims actOnlineUpdate and lives as the window's child. The installation record outlives the
    // window; the required version is read when the command runs (the settings may have changed).
    UpdateBefehle(QWidget& hauptfenster, tInstallation& installation,
                  std::function<QString()> erforderlicheVersion);

    void OnlineUpdate();

private:
    QWidget& m_hauptfenster;
    tInstallation& m_installation;
    std::function<QString()> m_erforderlicheVersion;
};

// Wires the online update into the main window; start-up and the tests call it. Returns the commands,
// owned by the window.
UpdateBefehle& UpdateVerdrahten(QWidget& hauptfenster, tInstallation& installation,
                                std::function<QString()> erforderlicheVersion);
