/*
 * Wraps one prepared insert with a positional "?" per column, so each add() only binds values and
 * executes. execSql runs statements without parameters. Both turn any driver failure into a
 * std::runtime_error that carries the table or statement and the driver's error text, so callers
 * never check return values.
 */
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

// One prepared insert into one table, reused for every row; an invalid QVariant writes NULL.
class SqlInserter {
public:
    SqlInserter(QSqlDatabase& db, const QString& table, const QStringList& columns)
        : m_query(db), m_table(table), m_columns(columns.size()) {
        // One mark per column: columns a, b, c on table T give "insert into T (a, b, c) values (?,
        // ?, ?)".
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql =
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        if (!m_query.prepare(sql))
            fail();
    }

    void add(const QVariantList& values) {
        // A row with too many or too few values is refused before anything is bound or executed.
        if (values.size() != m_columns)
            throw std::runtime_error("demo-db: wrong number of values for table " + m_table.toStdString());
        for (qsizetype i = 0; i < values.size(); ++i)
            m_query.bindValue(static_cast<int>(i), values.at(i));
        if (!m_query.exec())
            fail();
        // Counts only rows whose exec succeeded, because a failing row throws first.
        ++m_rows;
    }

    int rows() const { return m_rows; }

private:
    [[noreturn]] void fail() const {
        throw std::runtime_error(QStringLiteral("demo-db: insert into %1 failed: %2")
                                     .arg(m_table, m_query.lastError().text())
                                     .toStdString());
    }

    QSqlQuery m_query;
    QString m_table;
    qsizetype m_columns;
    int m_rows = 0;
};

// Runs one statement that needs no parameters.
inline void execSql(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw std::runtime_error(
            QStringLiteral("demo-db: %1 failed: %2").arg(sql, query.lastError().text()).toStdString());
}
