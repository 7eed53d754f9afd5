#pragma once

#include <QString>

// Where the program file lives. The configuration file and the default log file are named after it, so
// tests point it at a temporary folder instead of the real executable.
class AppPaths {
public:
    static QString programFilePath();
    static void setProgramFilePath(const QString& path);

    // The program file's path with its extension replaced by the given one (".cfg", "log.log").
    static QString withExtension(const QString& extension);
    static QString configFilePath() { return withExtension(QStringLiteral(".cfg")); }
    static QString programFolder();

    // Joins a folder and a file name the way stored paths expect ("folder" + "\" + name on Windows).
    static QString join(const QString& folder, const QString& name);
};
