/*
 * Keeps the help file's path, relative to the program folder, in a function-local static and opens
 * it through the platform's shell. showTopic prefers the named file and otherwise falls back to a
 * page beside it with the extension html.
 */
#include "app/HelpViewer.h"

#include "platform/AppPaths.h"
#include "platform/ShellOpen.h"

#include <QFileInfo>

namespace {
QString& helpFileName() {
    static QString name;
    return name;
}
} // namespace

void HelpViewer::setHelpFile(const QString& relativePath) {
    helpFileName() = relativePath;
}
QString HelpViewer::helpFile() {
    return helpFileName();
}

bool HelpViewer::showTopic(int helpContext) {
    if (helpFileName().isEmpty())
        return false;
    QString relative = helpFileName();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString chm = AppPaths::join(AppPaths::programFolder(), relative);
    // Swaps only the suffix and keeps the dot: "…/help/rlw6.chm" loses "chm" and gains "html".
    const QString html = chm.left(chm.size() - QFileInfo(chm).suffix().size()) + QStringLiteral("html");
    const QString target = QFileInfo::exists(chm) ? chm : html;
    if (!QFileInfo::exists(target))
        return false;
    const QString anchor = helpContext > 0 ? QStringLiteral("#") + QString::number(helpContext) : QString();
    // The context number reaches only the html page, as an anchor such as "#42" on a file URL; the
    // named file itself is opened without a topic.
    return ShellOpen::open(QFileInfo::exists(chm) ? target : QStringLiteral("file://") + target + anchor);
}
