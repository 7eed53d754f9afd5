/*
 * Finds switches in the argument list by a case-insensitive name scan and reads their values. A
 * value is either written after ":" or taken from the next argument when that one is no switch.
 * Both has and value go through indexOf, which returns the index of the first matching switch.
 */
#include "app/CommandLine.h"

namespace {
// "/name" is a switch as on Windows, but "/wiege.log" or "/tmp/x.log" is a Unix path given as a value:
// a switch name holds letters and digits only.
bool isSwitch(const QString& argument) {
    // Anything beginning with '-' counts as a switch, so a following "-5" is never read as a
    // value.
    if (argument.startsWith(QLatin1Char('-')))
        return true;
    if (!argument.startsWith(QLatin1Char('/')))
        return false;
    // The name runs from after the '/' to the first ':'. "/logfile:/tmp/x.log" yields "logfile"
    // and is a switch; "/tmp/x.log" yields "tmp/x.log", whose '/' makes it a value. Letters,
    // digits and '_' are accepted.
    const QString name = argument.section(QLatin1Char(':'), 0, 0).mid(1);
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    return true;
}
} // namespace

CommandLine::CommandLine(QStringList arguments) : m_arguments(std::move(arguments)) {}

int CommandLine::indexOf(const QString& name, QString* inlineValue) const {
    for (int i = 0; i < m_arguments.size(); ++i) {
        const QString& argument = m_arguments.at(i);
        if (!isSwitch(argument))
            continue;
        const QString body = argument.mid(1);
        const qsizetype colon = body.indexOf(QLatin1Char(':'));
        const QString switchName = colon < 0 ? body : body.left(colon);
        if (switchName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (inlineValue != nullptr)
            *inlineValue = colon < 0 ? QString() : body.mid(colon + 1);
        // The first match wins; a repeated switch further on is never seen.
        return i;
    }
    return -1;
}

bool CommandLine::has(const QString& name) const {
    return indexOf(name, nullptr) >= 0;
}

QString CommandLine::value(const QString& name) const {
    QString inlineValue;
    const int i = indexOf(name, &inlineValue);
    if (i < 0)
        return QString();
    // An empty inline value ("/log:") falls back to the next argument, as if there were no colon.
    if (!inlineValue.isEmpty())
        return inlineValue;
    if (i + 1 < m_arguments.size() && !isSwitch(m_arguments.at(i + 1)))
        return m_arguments.at(i + 1);
    return QString();
}
