/*
 * Maps a COM port number to a device name using the configuration file's [Systemwaage] section. An
 * entry for that one port comes first, then the configured pattern, then the platform's default
 * pattern.
 */
#include "platform/SerialDevice.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace {
const QString kSection = QStringLiteral("Systemwaage");
}

QString SerialDevice::defaultPattern() {
#ifdef Q_OS_WIN
    return QStringLiteral("COM%n");
#else
    return QStringLiteral("/dev/ttyUSB%z");
#endif
}

QString SerialDevice::deviceName(int comPort) {
    // The file is read at every open: a simulator started after the program is found without a restart.
    const IniFile config(AppPaths::configFilePath());
    const QString einzeln = config.readString(kSection, QStringLiteral("COM%1").arg(comPort), QString());
    // A value made only of spaces counts as absent, so the pattern applies.
    if (!einzeln.trimmed().isEmpty())
        return einzeln.trimmed();
    QString muster = config.readString(kSection, QStringLiteral("Geraetemuster"), QString()).trimmed();
    if (muster.isEmpty())
        muster = defaultPattern();
    // Both placeholders are always replaced, so with the default pattern COM3 becomes
    // "/dev/ttyUSB2", and on Windows "COM%n" gives "COM3".
    muster.replace(QStringLiteral("%n"), QString::number(comPort));
    muster.replace(QStringLiteral("%z"), QString::number(comPort - 1));
    return muster;
}
