/*
 * Prepares tests of the online update: it starts the update service, sets the installed client
 * version on the installation record, and collects every shell-open request in geoeffnet,
 * answering each with oeffnenGelingt. The helpers write and read the OnlineUpdate section of the
 * configuration file.
 */
#include "support/UpdateUmgebung.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/ShellOpen.h"
#include "update/RLService.h"

#include <stdexcept>

UpdateUmgebung::UpdateUmgebung(const QString& installierteVersion) {
    if (!service.starten())
        throw std::runtime_error("update service cannot listen");
    record.Read();
    record.ClientVersion = installierteVersion;
    // The handler captures this, so the destructor replaces it with an empty handler before the
    // object goes.
    ShellOpen::setHandler([this](const QString& datei) {
        geoeffnet << datei;
        return oeffnenGelingt;
    });
}

UpdateUmgebung::~UpdateUmgebung() {
    ShellOpen::setHandler({});
    RLService::setZeitlimitMs(0);
}

void UpdateUmgebung::konfigurieren(const QString& serviceHost, const QString& infoHost) const {
    IniFile config(AppPaths::configFilePath());
    config.writeString(QStringLiteral("OnlineUpdate"), QStringLiteral("ServiceHost"), serviceHost);
    config.writeString(QStringLiteral("OnlineUpdate"), QStringLiteral("InfoHost"), infoHost);
    config.save();
}

void UpdateUmgebung::zeitplanSchreiben(int intervall, const QString& naechstePruefung) const {
    IniFile config(AppPaths::configFilePath());
    config.writeInteger(QStringLiteral("OnlineUpdate"), QStringLiteral("UpdateInterval"), intervall);
    config.writeString(QStringLiteral("OnlineUpdate"), QStringLiteral("NextUpdateCheck"), naechstePruefung);
    config.save();
}

// A missing key gives an empty QString.
QString UpdateUmgebung::konfiguration(const QString& key) const {
    return IniFile(AppPaths::configFilePath()).readString(QStringLiteral("OnlineUpdate"), key, QString());
}
