#include "startup/Anwendung.h"

#include "app/AppState.h"
#include "app/DateFormats.h"
#include "app/DebugWindow.h"
#include "app/HelpViewer.h"
#include "app/IntroForm.h"
#include "app/MessageDialog.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/DbError.h"
#include "data/Helpers.h"
#include "data/Installation.h"
#include "data/Koordination.h"
#include "data/Settings.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/AnzeigeOptionen.h"
#include "model/TdmLosen.h"
#include "model/Tdmtn.h"
#include "model/Waagenstatus.h"
#include "platform/InstallationStore.h"
#include "platform/WorkstationIdentity.h"
#include "reports/ListenBefehle.h"
#include "reports/WiegelisteExport.h"
#include "scale/WaageBefehle.h"
#include "scale/elWiegenKlassenForm.h"
#include "startup/SingleInstance.h"
#include "ui/TeilnehmerBefehle.h"
#include "ui/TeilnehmerForm.h"
#include "update/OnlineUpdateForm.h"
#include "update/UpdateBefehle.h"
#include "weighing/SystemwaagenAnbindung.h"
#include "weighing/WiegenAblauf.h"
#include "weighing/WiegenBefehle.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QTextStream>
#include <QWindow>
#include <cstdio>

namespace {
const QString kTitle = QStringLiteral("Randolin 6 Wiegemodul");

void zeigeDatenbankfehler(const DbError& e) {
    ZeigeAusnahme(e);
}

// For timing the start-up from outside (bench/): with RLW6_ENDE_NACH_ANZEIGE set, the program waits
// until the main window is on the screen and painted, writes "angezeigt" to stdout and ends as on close.
bool endeNachAnzeige(QWidget& fenster) {
    if (qEnvironmentVariableIsEmpty("RLW6_ENDE_NACH_ANZEIGE"))
        return false;
    while (!AppState::terminationRequested() && fenster.isVisible() &&
           (fenster.windowHandle() == nullptr || !fenster.windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The paint the exposure asked for.
    QApplication::processEvents();
    std::fputs("angezeigt\n", stdout);
    std::fflush(stdout);
    return true;
}
} // namespace

Anwendung::Anwendung(QStringList arguments) : m_arguments(std::move(arguments)) {}

Anwendung::~Anwendung() {
    // Windows before the data modules they read from, the connection last.
    m_debug.reset();
    m_systemwaageDialog.reset();
    m_systemwaage.reset();
    m_dmLosen.reset();
    m_mainWindow.reset();
    m_dmtn.reset();
    m_waage.reset();
    m_dmTurnier.reset();
    Koordination::setInstance(nullptr);
    m_koordination.reset();
    m_settings.reset();
    m_dm1.reset();
    m_intro.reset();
    setMeldungsAnzeige(nullptr);
}

int Anwendung::run() {
    // Messages of the core reach the user through the program's dialog from here on.
    setMeldungsAnzeige(&FensterMeldungen());
    // The list export runs beside a running station: no instance test, no registration, no window.
    if (WiegelisteExport::angefordert(m_arguments)) {
        QTextStream fehlerAusgabe(stderr);
        return WiegelisteExport::ausfuehren(m_arguments, fehlerAusgabe);
    }
    // One station per installation record: the identity follows the record, so does the instance test.
    WorkstationIdentity::setCurrent(
        WorkstationIdentity::forInstallationRecord(InstallationStore::recordFilePath()));
    m_singleInstance = std::make_unique<SingleInstance>(WorkstationIdentity::current().installationCode);
    if (m_singleInstance->notifyRunningInstance())
        return 0;

    // No application display name: the platform would append it to every window's own caption.
    QApplication::setApplicationName(kTitle);
    m_intro = std::make_unique<TIntroForm>();

    if (starten() && !AppState::terminationRequested()) {
        QApplication::processEvents();
        // A window closed while those pending messages ran has already ended the program.
        if (m_mainWindow->isVisible() && !AppState::terminationRequested() && !endeNachAnzeige(*m_mainWindow))
            QApplication::exec();
    }
    beenden();
    return 0;
}

bool Anwendung::starten() {
    m_installation = std::make_unique<tInstallation>();
    m_installation->Read();
    m_intro->setVersion(m_installation->ClientVersion);
    LanguageFiles::setTranslationPath(m_installation->TranslationPath);

    if (DatumsformatPruefen())
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* edit = qobject_cast<QDateTimeEdit*>(widget))
                edit->setDisplayFormat(DateFormats::shortDateFormat());

    m_intro->showCentered();
    m_intro->setAction(QStringLiteral("Verbindung zur Datenbank..."));

    m_dm1 = std::make_unique<Tdm1>();
    m_dm1->InitializeLogging(m_arguments);

    m_settings = std::make_unique<tSettings>();
    m_settings->ReadFromConfig();
    m_settings->applyUserInterfaceLanguage();

    if (!m_dm1->ConnectToDatabase(*m_installation)) {
        AppState::setAbortFlag(true);
        return false;
    }
    try {
        m_settings->Read1(*m_dm1);
    } catch (const DbError& e) {
        zeigeDatenbankfehler(e);
        AppState::setAbortFlag(true);
        return false;
    }
    if (!aktualisierungPruefen()) {
        AppState::setAbortFlag(true);
        return false;
    }

    m_intro->setAction(QStringLiteral("Anmeldung des Clients..."));
    try {
        if (!clientAnmelden())
            return false;
        fensterErzeugen();
        m_intro->hide();
        // Locks left by an earlier run that ended without clean-up.
        m_koordination->AlleSperrenFreigeben();
    } catch (const DbError& e) {
        zeigeDatenbankfehler(e);
        return false;
    }
    HelpViewer::setHelpFile(QStringLiteral("help\\rlw6.chm"));
    return true;
}

// The required-version rule with the online update. Returns false when the program must not go on.
bool Anwendung::aktualisierungPruefen() {
    const auto required = VersionAlsZahl(m_settings->ClientVersionErforderlich);
    if (VersionAlsZahl(m_installation->ClientVersion) < required ||
        m_installation->IstUpdateCheckScheduled()) {
        // The dialog shows the installed, the required and the available version; when it started a
        // downloaded installer, the installer replaces the program. The splash stays on top of every
        // window, so it steps aside while the dialog is open.
        m_intro->hide();
        if (UpdatePruefen(*m_installation, m_settings->ClientVersionErforderlich))
            return false;
        m_intro->showCentered();
    }
    // Still too old: the dialog has just said so, no further message.
    return VersionAlsZahl(m_installation->ClientVersion) >= required;
}

bool Anwendung::clientAnmelden() {
    m_koordination = std::make_unique<Koordination>(*m_dm1, WorkstationIdentity::current());
    Koordination::setInstance(m_koordination.get());
    // A registration this workstation left behind after a crash.
    m_koordination->ClientAbmelden();
    if (m_koordination->AnmeldungGesperrt())
        return false;
    m_koordination->ClientAnmelden();
    m_dm1->setAliveUpdate([k = m_koordination.get()] { return k->ClientAlive(); });
    m_dm1->tmrAlive().start();
    return true;
}

void Anwendung::fensterErzeugen() {
    m_dmTurnier = std::make_unique<TdmTurnier>(*m_dm1);
    m_dmtn = std::make_unique<Tdmtn>(*m_dm1);
    m_waage = std::make_unique<Waagenstatus>();
    auto* mainWindow = new TTeilnehmerFormZETHRAWERKRLW6(*m_dmtn, *m_dmTurnier, *m_waage);
    m_mainWindow.reset(mainWindow);
    mainWindow->setProzessEinstellungen(m_settings.get());
    m_dmLosen = std::make_unique<TdmLosen>(*m_dm1);
    // The system-scale window, reused for every weighing; it carries the link to the scale.
    m_systemwaage = std::make_unique<TelWiegenKlassenForm>(*m_waage, mainWindow);
    m_debug = std::make_unique<TfrmDebug>();

    // Each built feature claims its commands; the window keeps the others disabled.
    WiegenBefehle& wiegen = WiegenVerdrahten(*mainWindow, *mainWindow, *m_dmtn, *m_koordination, *m_waage);
    m_systemwaageDialog = std::make_unique<SystemwaagenAnbindung>(*m_systemwaage);
    wiegen.ablauf().setSystemwaagenDialog(m_systemwaageDialog.get());
    WaageVerdrahten(*mainWindow, *m_waage, m_systemwaage->verbindung());
    ListenBefehleVerdrahten(*mainWindow, *m_dm1, *m_dmTurnier, *m_dmtn, m_settings.get(),
                            [] { return AltersgruppenSchluessel(AnzeigeOptionenLesen().sAltersgruppen); });
    UpdateVerdrahten(*mainWindow, *m_installation,
                     [settings = m_settings.get()] { return settings->ClientVersionErforderlich; });

    TeilnehmerBefehleVerdrahten(*mainWindow, *mainWindow, *m_dmtn, *m_dmTurnier, *m_koordination);

    m_singleInstance->listen([mainWindow] {
        mainWindow->showNormal();
        mainWindow->raise();
        mainWindow->activateWindow();
    });
    mainWindow->show();
}

void Anwendung::beenden() {
    if (!AppState::abortFlag() && m_dm1 && m_koordination) {
        m_dm1->tmrAlive().stop();
        try {
            m_koordination->AlleSperrenFreigeben();
            m_koordination->ClientAbmelden();
        } catch (const std::exception&) {
            // The database or the log is gone; nothing more can be released.
        }
    }
    m_intro.reset();
}
