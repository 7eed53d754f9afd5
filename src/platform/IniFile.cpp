/*
 * Reads and writes INI files kept in memory as ordered sections of ordered entries. load reads the
 * bytes, decode picks the encoding, and parse rebuilds the whole section list, so each load
 * replaces any earlier content. Reads search that list without regard to case, writes change or
 * append entries in it, and save rewrites the file from it in the same order.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

IniFile::IniFile(const QString& path) {
    load(path);
}

// A UTF-16 little-endian byte order mark selects UTF-16. Otherwise a UTF-8 mark is dropped and the
// text is tried as UTF-8, falling back to Latin-1 when the decoder reports any error, so a file
// that stores "ä" as a single byte still loads.
QString IniFile::decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(body);
}

bool IniFile::load(const QString& path) {
    QFile file(path);
    // A missing or unreadable file leaves an empty object bound to the path, so later writes
    // followed by save create the file there.
    if (!file.open(QIODevice::ReadOnly)) {
        m_path = path;
        m_sections.clear();
        m_exists = false;
        return false;
    }
    parse(path, file.readAll());
    return true;
}

void IniFile::parse(const QString& path, const QByteArray& content) {
    m_path = path;
    m_sections.clear();
    m_exists = true;
    const QString text = decode(content);
    Section* current = nullptr;
    // Lines are split on '\n' and a trailing '\r' is removed, so both CRLF and LF files read the
    // same.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        // A repeated header in any letter case continues the section found first, so keys under a
        // later "[a]" join those of "[A]".
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            auto it = std::find_if(m_sections.begin(), m_sections.end(), [&](const Section& s) {
                return s.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it == m_sections.end()) {
                m_sections.push_back({name, {}});
                // The pointer is taken after push_back because a reallocation would invalidate one
                // taken earlier.
                current = &m_sections.back();
            } else {
                current = &*it;
            }
            continue;
        }
        // The split uses the untrimmed line and then trims both parts; lines without '=' and lines
        // before any section header are ignored.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || current == nullptr)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        auto it = std::find_if(current->entries.begin(), current->entries.end(),
                               [&](const Entry& e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; });
        // Like the Windows profile functions, the first occurrence of a key wins.
        if (it == current->entries.end())
            current->entries.push_back({key, value});
    }
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    for (const Section& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Entry* IniFile::findEntry(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    if (s == nullptr)
        return nullptr;
    for (const Entry& e : s->entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Entry* e = findEntry(section, key);
    return e ? e->value : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const Entry* e = findEntry(section, key);
    if (e == nullptr)
        return defaultValue;
    bool ok = false;
    // A value that is not a whole number, such as "12a" or an empty string, yields the default
    // rather than 0.
    const int value = e->value.toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    return findEntry(section, key) != nullptr;
}

bool IniFile::hasSection(const QString& section) const {
    return findSection(section) != nullptr;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    auto sit = std::find_if(m_sections.begin(), m_sections.end(), [&](const Section& s) {
        return s.name.compare(section, Qt::CaseInsensitive) == 0;
    });
    // A section that is missing is appended at the end, so save writes it after those read from
    // the file.
    if (sit == m_sections.end()) {
        m_sections.push_back({section, {}});
        sit = m_sections.end() - 1;
    }
    for (Entry& e : sit->entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    sit->entries.push_back({key, value});
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

bool IniFile::save() const {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const Section& s : m_sections) {
        text += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const Entry& e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + QStringLiteral("\r\n");
        // Every line ends in CRLF and each section is followed by a blank line; no byte order mark
        // is written, and decode reads such a file back as UTF-8.
        text += QStringLiteral("\r\n");
    }
    file.write(text.toUtf8());
    return file.commit();
}
