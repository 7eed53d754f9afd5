#include "SchemaScript.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

// The resource lives in a static library; without an explicit initialisation the linker may drop it.
static void initSchemaResource() {
    Q_INIT_RESOURCE(rlw6_schema);
}

namespace schema {

QStringList sqliteStatements() {
    initSchemaResource();
    QFile file(QStringLiteral(":/schema/sqlite.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("schema resource :/schema/sqlite.sql is missing");
    const QString text = QString::fromUtf8(file.readAll());

    // The script keeps comments on lines of their own and ends every statement with a semicolon
    // at the end of a line, so splitting needs no SQL parsing.
    QStringList statements;
    QStringList current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        if (trimmed.endsWith(QLatin1Char(';'))) {
            current << line.trimmed().chopped(1);
            statements << current.join(QLatin1Char('\n'));
            current.clear();
        } else {
            current << line;
        }
    }
    if (!current.isEmpty())
        statements << current.join(QLatin1Char('\n'));
    return statements;
}

void applySqlite(QSqlDatabase& db) {
    if (!db.isOpen())
        throw std::runtime_error("schema::applySqlite: the connection is not open");
    QSqlQuery query(db);
    for (const QString& statement : sqliteStatements()) {
        if (!query.exec(statement)) {
            throw std::runtime_error(QStringLiteral("schema::applySqlite failed: %1\nstatement: %2")
                                         .arg(query.lastError().text(), statement)
                                         .toStdString());
        }
    }
}

} // namespace schema
