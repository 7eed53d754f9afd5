#pragma once

#include <QDateTime>
#include <QString>

// The installation record: where the link file and the language files are, the installed version, and
// the schedule of the automatic online-update check.
class tInstallation {
public:
    QString UDLPath;
    QString TranslationPath;
    QString InstallPath;
    QString ClientVersion = QStringLiteral("0.0.0.0");
    int UpdateInterval = -1;
    QDateTime NextUpdateCheck;

    // Reads the record, the version and [OnlineUpdate]; a missing or unreadable record shows 9996 / 9995
    // with the standard error box and requests termination, and reading goes on with empty paths.
    void Read();
    // Writes [OnlineUpdate] of the configuration file at once.
    bool Write() const;
    bool IstUpdateCheckScheduled() const;
    // False (with error 9998 shown) when db.udl is missing or has no Provider entry in [oledb].
    bool IstUDLDateiKorrekt() const;
    QString linkFilePath() const;

    static QDateTime farFutureCheck(); // 31 December 2199, 12:00
};
