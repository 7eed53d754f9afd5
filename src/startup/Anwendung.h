#pragma once

#include <QStringList>
#include <memory>

class Koordination;
class TdmLosen;
class Tdmtn;
class QWidget;
class SingleInstance;
class TIntroForm;
class TdmTurnier;
class Tdm1;
class TfrmDebug;
class Waagenstatus;
class tInstallation;
class tSettings;

// The program's life: the start-up sequence, the event loop and the exit path. It owns every
// process-wide object and releases them in reverse order.
class Anwendung {
public:
    explicit Anwendung(QStringList arguments);
    ~Anwendung();

    // Runs start-up, event loop and exit path; returns the process exit code.
    int run();

private:
    bool starten(); // steps up to the registration; false: go to the exit path
    bool aktualisierungPruefen();
    bool clientAnmelden();
    void fensterErzeugen();
    void beenden(); // exit path

    QStringList m_arguments;
    std::unique_ptr<SingleInstance> m_singleInstance;
    std::unique_ptr<TIntroForm> m_intro;
    std::unique_ptr<tInstallation> m_installation;
    std::unique_ptr<Tdm1> m_dm1;
    std::unique_ptr<tSettings> m_settings;
    std::unique_ptr<Koordination> m_koordination;
    std::unique_ptr<TdmTurnier> m_dmTurnier;
    std::unique_ptr<Tdmtn> m_dmtn;
    std::unique_ptr<Waagenstatus> m_waage;
    std::unique_ptr<QWidget> m_mainWindow;
    std::unique_ptr<TdmLosen> m_dmLosen;
    std::unique_ptr<TfrmDebug> m_debug;
};
