#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

// A query result read completely into memory (the static cursor the program expects): rows, a current
// row, and column lookup without regard to case. Reading it all and finishing the statement at once
// never leaves a read lock open on a shared database file.
class ResultSet {
public:
    ResultSet() = default;
    static ResultSet fromQuery(QSqlQuery& query);
    static ResultSet fromRows(QStringList columns, QVector<QVector<QVariant>> rows);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QStringList& columns() const { return m_columns; }
    int columnIndex(const QString& column) const; // -1 when missing
    bool hasColumn(const QString& column) const { return columnIndex(column) >= 0; }

    // Cursor.
    bool eof() const { return m_row >= rowCount(); }
    void first() { m_row = 0; }
    void next() { ++m_row; }
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }

    // Values of the current row (or of a given row); an unknown column throws DbError.
    QVariant value(const QString& column) const { return value(m_row, column); }
    QVariant value(int row, const QString& column) const;
    bool isNull(const QString& column) const { return value(column).isNull(); }
    QString asString(const QString& column) const; // NULL reads as empty
    int asInteger(const QString& column) const;    // NULL reads as 0
    int asIntegerOr(const QString& column, int nullValue) const;
    bool asBoolean(const QString& column) const; // NULL reads as false
    double asFloat(const QString& column) const; // NULL reads as 0

    const QVector<QVariant>& rowValues(int row) const { return m_rows.at(row); }

private:
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    int m_row = 0;
};
