#pragma once

#include <QString>
#include <QStringList>
#include <deque>

// The general log: a diagnostic text file, off unless the program was started with the switch "log".
// Every entry rewrites the whole file from the kept entries; only the newest ~20480 characters are kept.
class GeneralLog {
public:
    enum Severity { Error = 0, Warning = 1, Information = 2 };

    static constexpr int kSizeLimit = 20480;

    bool active() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    Severity threshold() const { return m_threshold; }
    void setThreshold(Severity s) { m_threshold = s; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }

    // Configures the log from the command line ("log", "loglevel", "logfile"). Returns the text of the
    // note "Logging to ..." when logging was switched on, so the caller can show it.
    QString initializeFromArguments(const QStringList& arguments);

    // Adds an entry; without a severity it counts as an error and is therefore kept at every level.
    // When the file cannot be written, the user is told once and the log switches itself off.
    void add(const QString& title, const QString& description, Severity severity = Error);

    static QString formatLine(const QString& timeText, Severity severity, const QString& title,
                              const QString& description);
    static QString severityName(Severity severity);

    // The log that message dialogs and statements write to; none before the main data module exists.
    static GeneralLog* current();
    static void setCurrent(GeneralLog* log);

private:
    void trimToLimit();
    bool rewriteFile() const;

    bool m_active = false;
    Severity m_threshold = Information;
    QString m_fileName;
    std::deque<QString> m_lines;
};
