#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class Tdm1;

// A complete installation in a temporary folder: installation record, link file, language files,
// configuration file and an empty tournament database built by the project's schema. The process's
// paths (installation record, program file, window storage, language files) point into it.
class TestInstallation {
public:
    TestInstallation();
    ~TestInstallation();

    QString folder() const { return m_dir.path(); }
    QString databasePath() const;
    QString filePath(const QString& name) const;
    QString recordPath() const { return filePath(QStringLiteral("installation.ini")); }
    QString configPath() const;

    // Writes db.udl (plain text, or UTF-16LE with byte-order mark as Windows writes it).
    void writeLinkFile(const QString& provider, bool utf16 = false) const;
    // Writes a file with the given text (UTF-8).
    void writeFile(const QString& name, const QByteArray& content) const;

    // A main data module connected to the database (not through the link file).
    std::unique_ptr<Tdm1> connect() const;

    // Runs statements on the database with a connection of its own (fixture data, checks).
    void exec(const QStringList& statements) const;
    QVariant scalar(const QString& sql) const;
    // All rows of a query, the values of a row joined by '|', NULL written as nullText.
    QStringList rows(const QString& sql, const QString& nullText = QStringLiteral("NULL")) const;

private:
    QTemporaryDir m_dir;
};
