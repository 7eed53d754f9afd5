#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A Windows-style INI file: sections and keys are matched without regard to case, values are taken
// verbatim (commas, quotes and percent signs are plain text). QSettings is not used on purpose: it
// turns values with commas into lists and escapes special characters.
//
// Files are read as UTF-8, or as Windows-1252/Latin-1 when they are not valid UTF-8, so language and
// configuration files written on Windows read the same here.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QString& path); // loads the file; a missing file is an empty one

    bool load(const QString& path);
    // Takes the entries from content already read from the file at path (which then counts as existing).
    void parse(const QString& path, const QByteArray& content);
    bool exists() const { return m_exists; }
    QString path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool hasKey(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    // Writes the file (UTF-8); returns false when it cannot be written.
    bool save() const;

    static QString decode(const QByteArray& bytes);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    const Section* findSection(const QString& name) const;
    const Entry* findEntry(const QString& section, const QString& key) const;

    QString m_path;
    bool m_exists = false;
    std::vector<Section> m_sections;
};
