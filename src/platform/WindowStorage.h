#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// Per-user storage of window placement and remembered choices under the root "RLW6MAIN", one group per
// window. It is an INI file in the user's configuration folder; tests point it at a temporary folder.
class WindowStorage {
public:
    // Settings positioned in the window's group ("RLW6MAIN/<window>").
    static std::unique_ptr<QSettings> open(const QString& windowKey);
    static void setFolder(const QString& folder);
    static QString filePath();
};
