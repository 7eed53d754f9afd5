/*
 * Loads the installation record from the installation store, the program version, and the
 * online-update schedule from the [OnlineUpdate] section of the configuration file; Write saves
 * that section back. Read must run first, because the scheduling check and the link-file methods
 * use the fields it sets. A missing or unreadable store shows an error, but reading goes on, so
 * the paths may then be empty.
 */
#include "data/Installation.h"

#include "app/Messages.h"
#include "data/Helpers.h"
#include "data/LinkFile.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/InstallationStore.h"
#include "platform/ProgramVersion.h"

namespace {
const QString kUpdateSection = QStringLiteral("OnlineUpdate");
}

QDateTime tInstallation::farFutureCheck() {
    return QDateTime(QDate(2199, 12, 31), QTime(12, 0));
}

void tInstallation::Read() {
    const InstallationStore::Values values = InstallationStore::read();
    const QString key = InstallationStore::keyPath();
    if (values.status == InstallationStore::Status::KeyMissing) {
        ZeigeFehlerStandard(
            9996,
            QStringLiteral("Der Registryschlüssel %1 existiert nicht. Bitte installieren Sie den "
                           "Randolin neu.")
                .arg(key),
            0, true);
    } else if (values.status == InstallationStore::Status::KeyUnreadable) {
        ZeigeFehlerStandard(
            9995,
            QStringLiteral("Der Registryschlüssel %1 kann nicht geöffnet werden. Bitte installieren "
                           "Sie den Randolin neu.")
                .arg(key),
            0, true);
    }
    UDLPath = values.udlPath;
    TranslationPath = values.translationPath;
    InstallPath = values.installPath;
    ClientVersion = programVersion();

    const IniFile config(AppPaths::configFilePath());
    UpdateInterval = config.readInteger(kUpdateSection, QStringLiteral("UpdateInterval"), -1);
    // A missing entry reads as an empty text, which has no leading "D", so it gives date 0 rather
    // than throwing; the check is then due at once whenever UpdateInterval >= 0.
    const QString next = config.readString(kUpdateSection, QStringLiteral("NextUpdateCheck"), QString());
    try {
        NextUpdateCheck = TextAlsDatum(next);
    } catch (const ConversionError&) {
        // Only a field that is not a number lands here; the fallback is the same 31 December 2199,
        // 12:00 that farFutureCheck gives.
        NextUpdateCheck = TextAlsDatum(QStringLiteral("D2199-12-31-12:00:00:00"));
    }
}

bool tInstallation::Write() const {
    IniFile config(AppPaths::configFilePath());
    config.writeInteger(kUpdateSection, QStringLiteral("UpdateInterval"), UpdateInterval);
    config.writeString(kUpdateSection, QStringLiteral("NextUpdateCheck"), DatumAlsText(NextUpdateCheck));
    // The writes above only take effect through save, whose result is returned.
    return config.save();
}

bool tInstallation::IstUpdateCheckScheduled() const {
    // The default of -1 turns the check off. Only the dates are compared, so a check set for 12:00
    // is due from midnight of that day.
    return UpdateInterval >= 0 && Clock::today() >= NextUpdateCheck.date();
}

QString tInstallation::linkFilePath() const {
    return AppPaths::join(UDLPath, QStringLiteral("db.udl"));
}

bool tInstallation::IstUDLDateiKorrekt() const {
    // Any provider text other than "Fehler" counts as a correct link file.
    if (DatabaseLink::readProvider(linkFilePath()) != QLatin1String("Fehler"))
        return true;
    ZeigeFehler(
        9998,
        MsgText(9998, QStringLiteral("Die Datenbankverknüpfungsdatei ist fehlerhaft oder wurde entfernt. "
                                     "Bitte installieren Sie den Randolin neu.")),
        0, false);
    return false;
}
