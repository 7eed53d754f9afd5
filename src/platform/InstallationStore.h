#pragma once

#include <QString>

// Stand-in for the installer's machine-wide registry key "Software\RLW6JENWW". Outside Windows the key
// is a section of an INI file. The environment variable RLW6_INSTALLATION names that file (the demo and
// the tests use it, and two files on one PC are two workstations); without it a fixed system path is used.
class InstallationStore {
public:
    enum class Status { Ok, KeyMissing, KeyUnreadable };

    struct Values {
        Status status = Status::KeyMissing;
        QString udlPath;
        QString translationPath;
        QString installPath;
    };

    static QString keyPath() { return QStringLiteral("Software\\RLW6JENWW"); }
    // The file that stands for the key: RLW6_INSTALLATION, else /etc/rlw6/installation.ini.
    static QString recordFilePath();
    static Values read();
    // Writes a record file (used by the demo set-up and by tests).
    static bool write(const QString& filePath, const QString& udlPath, const QString& translationPath,
                      const QString& installPath);
};
