#pragma once

#include "UpdateService.h"
#include "data/Installation.h"
#include "support/MessageRecorder.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QStringList>

// An installation, a local update service and the desktop's "open" replaced by a recorder: what the
// update dialogs need to be driven against real HTTP without starting anything.
class UpdateUmgebung {
public:
    explicit UpdateUmgebung(const QString& installierteVersion = QStringLiteral("6.0.9.0"));
    ~UpdateUmgebung();

    // Writes ServiceHost and InfoHost of [OnlineUpdate] into the configuration file.
    void konfigurieren(const QString& serviceHost, const QString& infoHost = {}) const;
    void zeitplanSchreiben(int intervall, const QString& naechstePruefung) const;
    QString konfiguration(const QString& key) const;

    QString downloadOrdner() const { return installation.filePath(QStringLiteral("Download")); }
    QStringList downloadDateien() const {
        return QDir(downloadOrdner()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    TestInstallation installation;
    UpdateService service;
    tInstallation record;
    MessageRecorder messages;
    QStringList geoeffnet; // what the program asked the desktop to open
    bool oeffnenGelingt = true;
};
