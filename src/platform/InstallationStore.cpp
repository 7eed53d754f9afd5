/*
 * Reads and writes the installation record, an INI file whose section carries the registry key's
 * name. recordFilePath picks the file, read turns it into a status and three paths, and write
 * merges the paths into a file through IniFile while keeping the file's other content.
 */
#include "platform/InstallationStore.h"

#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Software\\RLW6JENWW");
}

QString InstallationStore::recordFilePath() {
    // A relative value is resolved against the current working directory, so the result is always
    // an absolute path.
    const QString fromEnvironment = qEnvironmentVariable("RLW6_INSTALLATION");
    if (!fromEnvironment.isEmpty())
        return QFileInfo(fromEnvironment).absoluteFilePath();
    return QStringLiteral("/etc/rlw6/installation.ini");
}

InstallationStore::Values InstallationStore::read() {
    Values values;
    const QString path = recordFilePath();
    // A missing file is reported as KeyMissing, the default status of Values.
    if (!QFileInfo::exists(path))
        return values;
    // The trial open tells a file that exists but cannot be read (KeyUnreadable) apart from a
    // missing one; IniFile alone would treat both as empty.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        values.status = Status::KeyUnreadable;
        return values;
    }
    probe.close();
    const IniFile ini(path);
    // A file without the section also counts as KeyMissing. Keys that are absent from a present
    // section read as empty strings with status Ok.
    if (!ini.hasSection(kSection))
        return values;
    values.status = Status::Ok;
    values.udlPath = ini.readString(kSection, QStringLiteral("UDL-PATH"), QString());
    values.translationPath = ini.readString(kSection, QStringLiteral("TRANSLATION-PATH"), QString());
    values.installPath = ini.readString(kSection, QStringLiteral("INSTALL-PATH"), QString());
    return values;
}

bool InstallationStore::write(const QString& filePath, const QString& udlPath, const QString& translationPath,
                              const QString& installPath) {
    IniFile ini;
    // The result of load is not needed: a missing file starts empty and save creates it.
    ini.load(filePath);
    ini.writeString(kSection, QStringLiteral("UDL-PATH"), udlPath);
    ini.writeString(kSection, QStringLiteral("TRANSLATION-PATH"), translationPath);
    ini.writeString(kSection, QStringLiteral("INSTALL-PATH"), installPath);
    return ini.save();
}
