/*
 * Opens a file or address with the desktop. A test can install a handler, kept in a function-local
 * static, which then receives every request in place of the desktop.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
ShellOpen::Handler& handler() {
    static ShellOpen::Handler h;
    return h;
}
} // namespace

bool ShellOpen::open(const QString& addressOrFile) {
    if (handler())
        return handler()(addressOrFile);
    // An existing path becomes a file URL, so names containing spaces or '#' are not read as web
    // addresses. Anything else goes through fromUserInput, which adds a scheme to a bare host
    // name.
    const QUrl url = QFileInfo::exists(addressOrFile) ? QUrl::fromLocalFile(addressOrFile)
                                                      : QUrl::fromUserInput(addressOrFile);
    return QDesktopServices::openUrl(url);
}

void ShellOpen::setHandler(Handler h) {
    handler() = std::move(h);
}
