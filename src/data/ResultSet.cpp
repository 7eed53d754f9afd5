/*
 * Builds an in-memory result either by draining a QSqlQuery or from prepared rows, then serves
 * typed reads from it. All values sit in one row-major vector, so row r and column c are at r ×
 * columnCount + c. rowValues, replaceRow and value all rely on that layout. Column lookup is
 * linear and case-insensitive, and value throws DbError for an unknown column or a row out of
 * range.
 */
#include "data/ResultSet.h"

#include "data/DbError.h"

#include <QSqlQuery>
#include <QSqlRecord>

ResultSet ResultSet::fromQuery(QSqlQuery& query) {
    ResultSet result;
    const QSqlRecord record = query.record();
    const int count = record.count();
    for (int i = 0; i < count; ++i)
        result.m_columns << record.fieldName(i);
    while (query.next()) {
        for (int i = 0; i < count; ++i)
            result.m_values.push_back(query.value(i));
        ++result.m_rowCount;
    }
    // The statement is finished only after the last row has been copied.
    query.finish();
    return result;
}

ResultSet ResultSet::fromRows(QStringList columns, QVector<QVector<QVariant>> rows) {
    ResultSet result;
    result.m_columns = std::move(columns);
    const qsizetype count = result.m_columns.size();
    result.m_values.reserve(count * rows.size());
    for (QVector<QVariant>& row : rows) {
        // Short rows are padded with null values and long ones cut to the column count, keeping
        // the flat layout. With 3 columns, a row of 2 gets a null third value.
        row.resize(count);
        for (QVariant& value : row)
            result.m_values.push_back(std::move(value));
    }
    result.m_rowCount = static_cast<int>(rows.size());
    return result;
}

void ResultSet::replaceRow(int row, Row values) {
    Q_ASSERT(row >= 0 && row < m_rowCount && values.size() == m_columns.size());
    // Row 2 with 4 columns starts at index 8.
    const qsizetype anfang = static_cast<qsizetype>(row) * m_columns.size();
    for (int i = 0; i < values.size(); ++i)
        m_values[anfang + i] = values.at(i);
}

int ResultSet::columnIndex(const QString& column) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ResultSet::value(int row, const QString& column) const {
    const int index = columnIndex(column);
    if (index < 0)
        throw DbError(QStringLiteral("Feld '%1' nicht gefunden").arg(column));
    if (row < 0 || row >= rowCount())
        throw DbError(QStringLiteral("Keine Datensätze vorhanden (Feld '%1')").arg(column));
    return m_values.at(static_cast<qsizetype>(row) * m_columns.size() + index);
}

QString ResultSet::asString(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

int ResultSet::asInteger(const QString& column) const {
    return asIntegerOr(column, 0);
}

int ResultSet::asIntegerOr(const QString& column, int nullValue) const {
    const QVariant v = value(column);
    if (v.isNull())
        return nullValue;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // A string is read as a number and truncated, so " 3.7 " gives 3. Unparsable text gives
        // nullValue, just like NULL.
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? static_cast<int>(d) : nullValue;
    }
    return v.toInt();
}

bool ResultSet::asBoolean(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // "true" in any case, or text that reads as a non-zero integer, counts as true. "1.5"
        // fails toInt and reads as false.
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (s.toInt() != 0);
    }
    return v.toInt() != 0;
}

double ResultSet::asFloat(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}
