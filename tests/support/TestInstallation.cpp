/*
 * Builds the throwaway installation that the tests run against, and gives them helpers to write
 * its files and to read and change its SQLite database. The constructor lays out the folder in a
 * fixed order (language files, schema, link file, installation record) and then points the
 * process's paths into it; the destructor clears the language settings again. Every direct
 * database access goes through ScratchConnection, which opens a named connection of its own for
 * one call and removes it afterwards, while connect hands out a separate data module on the same
 * file.
 */
#include "support/TestInstallation.h"

#include "SchemaScript.h"
#include "app/Texts.h"
#include "data/Tdm1.h"
#include "platform/AppPaths.h"
#include "platform/InstallationStore.h"
#include "platform/WindowStorage.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QUuid>
#include <stdexcept>

namespace {
// A short-lived connection of its own, so fixture writes never disturb the module under test.
class ScratchConnection {
public:
    // A fresh UUID as the connection name lets several of these exist beside the module's own
    // connection without replacing it; a failed open throws with the driver's message.
    explicit ScratchConnection(const QString& path) : m_name(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
    }
    ~ScratchConnection() {
        {
            // The handle lives in its own scope so that no copy is left when removeDatabase runs;
            // Qt warns that the connection is still in use if one remains.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};
} // namespace

TestInstallation::TestInstallation() {
    if (!m_dir.isValid())
        throw std::runtime_error("temporary folder");
    QDir(m_dir.path()).mkpath(QStringLiteral("lang"));
    QFile::copy(QStringLiteral(RLW6_RESOURCES_DIR "/german.ini"),
                filePath(QStringLiteral("lang/german.ini")));
    QFile::copy(QStringLiteral(RLW6_RESOURCES_DIR "/english.ini"),
                filePath(QStringLiteral("lang/english.ini")));
    {
        // The scratch connection is closed at the end of this block, before the link file, the
        // record and the paths are written.
        ScratchConnection connection(databasePath());
        QSqlDatabase db = connection.db();
        schema::applySqlite(db);
    }
    // The default link file points at the SQLite file in the same folder; a test can overwrite it
    // with another provider through writeLinkFile.
    writeLinkFile(QStringLiteral("SQLite;Data Source=turnier.sqlite"));
    InstallationStore::write(recordPath(), m_dir.path(), filePath(QStringLiteral("lang")), m_dir.path());
    qputenv("RLW6_INSTALLATION", recordPath().toUtf8());
    AppPaths::setProgramFilePath(filePath(QStringLiteral("wiegemodul")));
    WindowStorage::setFolder(filePath(QStringLiteral("user")));
    LanguageFiles::setTranslationPath(filePath(QStringLiteral("lang")));
    LanguageFiles::setUserInterfaceFile(QStringLiteral("german.ini"));
}

TestInstallation::~TestInstallation() {
    LanguageFiles::setUserInterfaceFile(QString());
    LanguageFiles::setTranslationPath(QString());
}

QString TestInstallation::databasePath() const {
    return filePath(QStringLiteral("turnier.sqlite"));
}
QString TestInstallation::filePath(const QString& name) const {
    return m_dir.filePath(name);
}
QString TestInstallation::configPath() const {
    return AppPaths::configFilePath();
}

// Example: provider "SQLite;Data Source=turnier.sqlite" gives three CRLF-ended lines: the section
// header, the comment line and "Provider=SQLite;Data Source=turnier.sqlite".
void TestInstallation::writeLinkFile(const QString& provider, bool utf16) const {
    const QString text =
        QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\nProvider=") +
        provider + QStringLiteral("\r\n");
    QByteArray bytes;
    if (utf16) {
        // The two bytes are the byte-order mark, written before the text encoded as UTF-16LE.
        bytes = QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    } else {
        bytes = text.toUtf8();
    }
    writeFile(QStringLiteral("db.udl"), bytes);
}

void TestInstallation::writeFile(const QString& name, const QByteArray& content) const {
    QFile file(filePath(name));
    // Truncate replaces any earlier content of the file; a failed open throws with the file's
    // name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + name).toStdString());
    file.write(content);
}

std::unique_ptr<Tdm1> TestInstallation::connect() const {
    // The module opens the SQLite file directly through the QSQLITE driver, so the link file is
    // not read here.
    auto dm = std::make_unique<Tdm1>();
    dm->openDatabase(QStringLiteral("QSQLITE"), databasePath());
    return dm;
}

void TestInstallation::exec(const QStringList& statements) const {
    ScratchConnection connection(databasePath());
    QSqlQuery query(connection.db());
    // One connection runs all statements, so a "begin" and "commit" among them wrap the rest in
    // one transaction; the first failing statement throws with its SQL and error text, and the
    // statements after it never run.
    for (const QString& sql : statements)
        if (!query.exec(sql))
            throw std::runtime_error((sql + ": " + query.lastError().text()).toStdString());
}

QVariant TestInstallation::scalar(const QString& sql) const {
    ScratchConnection connection(databasePath());
    QSqlQuery query(connection.db());
    if (!query.exec(sql))
        throw std::runtime_error((sql + ": " + query.lastError().text()).toStdString());
    // Only the first column of the first row is returned; a query with no rows gives an invalid
    // QVariant.
    return query.next() ? query.value(0) : QVariant();
}

QStringList TestInstallation::rows(const QString& sql, const QString& nullText) const {
    ScratchConnection connection(databasePath());
    QSqlQuery query(connection.db());
    if (!query.exec(sql))
        throw std::runtime_error((sql + ": " + query.lastError().text()).toStdString());
    QStringList result;
    while (query.next()) {
        QStringList values;
        // Example: a row 3, NULL, 'Anna' becomes "3|NULL|Anna" with the default nullText.
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.isNull(i) ? nullText : query.value(i).toString());
        result << values.join(QLatin1Char('|'));
    }
    return result;
}
