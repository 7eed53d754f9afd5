/*
 * Keeps the general log. initializeFromArguments takes level, file name and on/off from the
 * command line. add formats an entry, appends it to an in-memory list capped by size and rewrites
 * the whole file from that list. setCurrent makes one instance reachable for code without a
 * reference. If writing fails, logging is switched off and the user is told once.
 */
#include "app/GeneralLog.h"

#include "app/CommandLine.h"
#include "app/MessageDialog.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"

#include <QFile>

namespace {
GeneralLog* g_current = nullptr;
}

GeneralLog* GeneralLog::current() {
    return g_current;
}
void GeneralLog::setCurrent(GeneralLog* log) {
    g_current = log;
}

QString GeneralLog::severityName(Severity severity) {
    switch (severity) {
    case Error:
        return QStringLiteral("Error");
    case Warning:
        return QStringLiteral("Warning");
    case Information:
        break;
    }
    return QStringLiteral("Information");
}

QString GeneralLog::formatLine(const QString& timeText, Severity severity, const QString& title,
                               const QString& description) {
    QString escapedTitle = title;
    // Fields are separated by '>', so a '>' in the title is doubled: a title "a>b" is written as
    // "a>>b".
    escapedTitle.replace(QLatin1Char('>'), QStringLiteral(">>"));
    return QLatin1Char('[') + timeText + QLatin1Char(']') + severityName(severity) + QLatin1Char('>') +
           escapedTitle + QLatin1Char('>') + description + QStringLiteral("\r\n");
}

QString GeneralLog::initializeFromArguments(const QStringList& arguments) {
    const CommandLine commandLine(arguments);
    const QString level = commandLine.value(QStringLiteral("loglevel"));
    const QString upper = level.toUpper();
    // A missing or unrecognised level logs everything up to Information.
    if (upper == QLatin1String("ERROR"))
        m_threshold = Error;
    else if (upper == QLatin1String("WARNING"))
        m_threshold = Warning;
    else
        m_threshold = Information;

    // "/logfile" given without a value leaves the file name empty, and the first write then fails.
    m_fileName = commandLine.has(QStringLiteral("logfile"))
                     ? commandLine.value(QStringLiteral("logfile"))
                     : AppPaths::withExtension(QStringLiteral("log.log"));
    m_active = commandLine.has(QStringLiteral("log"));
    if (!m_active)
        return QString();
    // level is returned as typed, so it is empty when the switch is missing.
    return QStringLiteral("Logging to ") + m_fileName + QStringLiteral(" on Level ") + level;
}

void GeneralLog::add(const QString& title, const QString& description, Severity severity) {
    if (!m_active || severity > m_threshold)
        return;
    const QString time = Clock::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    m_lines.push_back(formatLine(time, severity, title, description));
    trimToLimit();
    // The file is rewritten in full on each entry, so it always mirrors the trimmed list.
    if (rewriteFile())
        return;
    // A log that cannot be written (a read-only program folder, a bad path) must not stop the station:
    // the user hears of it once and the work goes on without the log. Switched off first, so the
    // message box writes no entry of its own.
    m_active = false;
    StandardErrorBox(QStringLiteral("Log file cannot be written: ") + m_fileName +
                         QStringLiteral("\nThe program goes on without the log."),
                     0);
}

void GeneralLog::trimToLimit() {
    qsizetype sum = 0;
    // Walks from the newest line backwards, summing sizes in characters. The line at which the sum
    // reaches kSizeLimit is the oldest one kept. If the three newest lines reach the limit, every
    // older line is erased and those three remain.
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        sum += it->size();
        if (sum >= kSizeLimit) {
            // Everything older than this line goes.
            m_lines.erase(m_lines.begin(), it.base() - 1);
            return;
        }
    }
}

bool GeneralLog::rewriteFile() const {
    QFile file(m_fileName);
    // Truncating and writing the whole list replaces the old content. A failed open, write or
    // flush returns false, and add then switches logging off.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString& line : m_lines)
        if (file.write(line.toLocal8Bit()) < 0)
            return false;
    return file.flush();
}
