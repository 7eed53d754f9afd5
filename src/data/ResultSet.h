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
    // The values of one row, in column order (a view into the result: valid while it is unchanged).
    class Row {
    public:
        Row(const QVariant* values, int count) : m_values(values), m_count(count) {}
        const QVariant& at(int column) const {
            Q_ASSERT(column >= 0 && column < m_count);
            return m_values[column];
        }
        const QVariant& operator[](int column) const { return at(column); }
        int size() const { return m_count; }

    private:
        const QVariant* m_values;
        int m_count;
    };

    ResultSet() = default;
    static ResultSet fromQuery(QSqlQuery& query);
    static ResultSet fromRows(QStringList columns, QVector<QVector<QVariant>> rows);

    int rowCount() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }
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

    Row rowValues(int row) const {
        Q_ASSERT(row >= 0 && row < m_rowCount);
        return Row(m_values.constData() + static_cast<qsizetype>(row) * m_columns.size(),
                   static_cast<int>(m_columns.size()));
    }
    // Puts new values into one row (as many as there are columns), e.g. the row read again on its own.
    void replaceRow(int row, Row values);

private:
    QStringList m_columns;
    // All values row after row in one block: one allocation for the whole result instead of one per
    // row, and rows next to each other in memory for the grid and the searches that walk them.
    QVector<QVariant> m_values;
    int m_rowCount = 0;
    int m_row = 0;
};
