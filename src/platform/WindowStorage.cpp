/*
 * Opens per-window QSettings on an INI file, either in a folder set by a test or under the user's
 * generic configuration location. Each call creates a new QSettings that is already inside the
 * RLW6MAIN group and the window's group.
 */
#include "platform/WindowStorage.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString& folderOverride() {
    static QString folder;
    return folder;
}
} // namespace

void WindowStorage::setFolder(const QString& folder) {
    folderOverride() = folder;
}

QString WindowStorage::filePath() {
    QString folder = folderOverride();
    if (folder.isEmpty())
        folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/rlw6");
    // The folder is created on every lookup so that QSettings can write the file on first use.
    QDir().mkpath(folder);
    return folder + QStringLiteral("/RLW6MAIN.ini");
}

std::unique_ptr<QSettings> WindowStorage::open(const QString& windowKey) {
    auto settings = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
    settings->beginGroup(QStringLiteral("RLW6MAIN"));
    // With the two nested groups, keys are stored under "RLW6MAIN/<window>/".
    settings->beginGroup(windowKey);
    return settings;
}
