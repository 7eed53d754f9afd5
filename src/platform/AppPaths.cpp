/*
 * Resolves paths relative to the program file. A test may replace that file through a
 * function-local static; while the override is empty, the running executable is used, and
 * withExtension, configFilePath and programFolder all follow the same choice.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& overridePath() {
    static QString path;
    return path;
}
} // namespace

QString AppPaths::programFilePath() {
    if (!overridePath().isEmpty())
        return overridePath();
    return QCoreApplication::applicationFilePath();
}

void AppPaths::setProgramFilePath(const QString& path) {
    overridePath() = path;
}

QString AppPaths::withExtension(const QString& extension) {
    const QFileInfo info(programFilePath());
    // Only the last suffix and its dot are cut, so "/opt/rlw6/rlw6.bin" gives "/opt/rlw6/rlw6"
    // plus the extension; a file without a suffix just gets the extension appended.
    const QString base = info.suffix().isEmpty()
                             ? info.filePath()
                             : info.filePath().left(info.filePath().size() - info.suffix().size() - 1);
    return base + extension;
}

QString AppPaths::programFolder() {
    return QFileInfo(programFilePath()).absolutePath();
}

QString AppPaths::join(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    // cleanPath collapses doubled separators and "..", so "a/" and "x" give "a/x".
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}
