#pragma once

#include <QString>
#include <QStringList>

// Command-line switches: they begin with "-" or "/", names are compared without regard to case, and a
// value follows the name after ":" or is the next parameter when that is no switch itself.
class CommandLine {
public:
    explicit CommandLine(QStringList arguments); // arguments without the program name

    bool has(const QString& name) const;
    QString value(const QString& name) const; // empty when absent or without value

private:
    int indexOf(const QString& name, QString* inlineValue) const;
    QStringList m_arguments;
};
