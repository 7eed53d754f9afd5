/*
 * Derives the workstation's network name and installation code. The process-wide identity lives in
 * a function-local static; on first use it is built for an empty record path and stays that way
 * until setCurrent replaces it.
 */
#include "platform/WorkstationIdentity.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSysInfo>

namespace {
WorkstationIdentity& currentIdentity() {
    static WorkstationIdentity identity = WorkstationIdentity::forInstallationRecord(QString());
    return identity;
}
} // namespace

QString WorkstationIdentity::localComputerName() {
    QString name = qEnvironmentVariable("RLW6_COMPUTERNAME");
    if (name.isEmpty())
        name = QSysInfo::machineHostName();
    // NetBIOS names are upper case and at most 15 characters; the host name is cut at its first dot.
    name = name.section(QLatin1Char('.'), 0, 0).toUpper().left(15);
    return name.isEmpty() ? QStringLiteral("PC") : name;
}

WorkstationIdentity WorkstationIdentity::forInstallationRecord(const QString& recordFilePath) {
    WorkstationIdentity identity;
    identity.computerName = localComputerName();
    const QString path = recordFilePath.isEmpty() ? QString() : QFileInfo(recordFilePath).absoluteFilePath();
    // The machine id, host name and absolute record path are hashed together, so the same record
    // on the same host yields the same code on each start.
    const QByteArray seed =
        (QSysInfo::machineUniqueId() + '|' + QSysInfo::machineHostName().toUtf8() + '|' + path.toUtf8());
    const QByteArray hash = QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().toUpper();
    // A SHA-1 hex digest has 40 characters, so the code is "RLW6-" followed by 40 upper-case hex
    // digits, 45 characters in all.
    identity.installationCode = QStringLiteral("RLW6-") + QString::fromLatin1(hash.left(40));
    return identity;
}

const WorkstationIdentity& WorkstationIdentity::current() {
    return currentIdentity();
}

void WorkstationIdentity::setCurrent(const WorkstationIdentity& identity) {
    currentIdentity() = identity;
}
