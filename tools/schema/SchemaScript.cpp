/*
 * Loads the SQLite schema script from a Qt resource, cuts it into single statements and runs them
 * on an open connection. alsAlteVersion then drops columns, deletes definition rows and re-inserts
 * older rows, so that a freshly built database looks like one an earlier version left. Both
 * runners stop at the first failing statement and throw with the driver's text and that statement.
 * Statements already run stay applied.
 */
#include "SchemaScript.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

// The resource lives in a static library; without an explicit initialisation the linker may drop it.
static void initSchemaResource() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this helper sits outside
    // namespace schema.
    Q_INIT_RESOURCE(rlw6_schema);
}

namespace schema {

QStringList sqliteStatements() {
    // Runs on every call, always before the resource path is opened.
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
        // Only whole blank lines and whole "--" lines are dropped. A "--" after code on the same
        // line stays in the statement.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        // A line ending in ";" closes the statement without its semicolon. The lines "create table
        // T (" and "a int);" become "create table T (\na int)".
        if (trimmed.endsWith(QLatin1Char(';'))) {
            current << line.trimmed().chopped(1);
            statements << current.join(QLatin1Char('\n'));
            current.clear();
        } else {
            // Lines inside a statement keep their indentation; only the closing line is trimmed.
            current << line;
        }
    }
    // A last statement without a semicolon is still kept and run.
    if (!current.isEmpty())
        statements << current.join(QLatin1Char('\n'));
    return statements;
}

void applySqlite(QSqlDatabase& db) {
    if (!db.isOpen())
        throw std::runtime_error("schema::applySqlite: the connection is not open");
    // One query object is reused for every statement in turn.
    QSqlQuery query(db);
    for (const QString& statement : sqliteStatements()) {
        if (!query.exec(statement)) {
            throw std::runtime_error(QStringLiteral("schema::applySqlite failed: %1\nstatement: %2")
                                         .arg(query.lastError().text(), statement)
                                         .toStdString());
        }
    }
}

void alsAlteVersion(QSqlDatabase& db, const QString& version) {
    QStringList statements;
    if (version == QLatin1String("6.0.0.0"))
        statements << QStringLiteral("alter table Fortfuehrung drop column Produktcode");
    else if (version != QLatin1String("6.0.17.0"))
        throw std::runtime_error("schema::alsAlteVersion: unknown version " + version.toStdString());
    // Rows in the dependent definition tables are deleted before the rows of DefWettkampfsystem
    // and DefWettkampfsystemTyp they point to.
    statements << QStringLiteral("alter table Fortfuehrung drop column StichkampfNichtWeitertragen")
               << QStringLiteral("alter table DefFortfuehrung drop column StichkampfNichtWeitertragen")
               << QStringLiteral("delete from DefStartliste where WettkampfsystemPK in (38,39,40)")
               << QStringLiteral("delete from DefFortfuehrung where WettkampfsystemPK in (38,39,40)")
               << QStringLiteral("delete from DefErgebnis where WettkampfsystemPK in (38,39,40)")
               << QStringLiteral("delete from DefWettkampfsystem where WettkampfsystemPK in (38,39,40)")
               << QStringLiteral("delete from DefWettkampfsystemTyp where TypPK = 9")
               << QStringLiteral("delete from DefVerband where VerbandPK between 158 and 162")
               // System 31: fights 28 and 37 before their destinations were corrected.
               << QStringLiteral(
                      "insert into DefFortfuehrung (WettkampfsystemPK, KampfNR, Groesse, SiegerKampfNR, "
                      "SiegerFarbe, Pool, VerliererKampfNR, VerliererFarbe, BereichPK) values "
                      "(31, 28, 32, 41, 0, 0, 42, 0, 3), (31, 37, 32, 42, 1, 0, 41, 1, 3)")
               // System 33, pool 1: the tie-break fights 45 to 49 and their places.
               << QStringLiteral(
                      "insert into DefFortfuehrung (WettkampfsystemPK, KampfNR, Groesse, SiegerKampfNR, "
                      "SiegerFarbe, Pool, VerliererKampfNR, VerliererFarbe, BereichPK) values "
                      "(33, 45, 64, 46, 0, 1, 47, 0, 95), (33, 46, 64, 47, 0, 1, NULL, NULL, 95), "
                      "(33, 47, 64, NULL, NULL, 1, NULL, NULL, 95), (33, 48, 64, 50, 0, 1, 51, 0, 95), "
                      "(33, 49, 64, 50, 1, 1, 51, 1, 95)")
               << QStringLiteral(
                      "insert into DefErgebnis (WettkampfsystemPK, PlatzPK, KampfumPlatz3, KampfumPlatz5, "
                      "PlatzNR, KampfNR, PlatzTyp, Pool, StichkampfBereichPK, AusPool) values "
                      "(33, 1, 0, 0, 1, 47, 1, 1, 95, 1), (33, 2, -1, 0, 2, 47, 2, 1, 95, 1), "
                      "(33, 3, 0, 0, 3, 47, 2, 1, 95, 1), (33, 5, 0, 0, 5, 45, 2, 1, 95, 1)")
               << QStringLiteral("update Settings set ClientVersionErforderlich = '%1'").arg(version)
               << QStringLiteral("insert into Settings (ClientVersionErforderlich) select '%1' "
                                 "where not exists (select 1 from Settings)")
                      .arg(version);
    // At this point version is one of the two known texts, so placing it directly into the
    // Settings statements cannot break their quoting. Of the update and the insert, exactly one
    // takes effect: the update on an existing row, or the insert on an empty table.
    QSqlQuery query(db);
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            throw std::runtime_error(QStringLiteral("schema::alsAlteVersion failed: %1\nstatement: %2")
                                         .arg(query.lastError().text(), statement)
                                         .toStdString());
        }
    }
}

} // namespace schema
