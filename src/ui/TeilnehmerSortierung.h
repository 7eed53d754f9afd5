#pragma once

#include <QString>

class SqlDialect;

// How the participant list is sorted: the result column the search box searches (SortierSpalte), the
// expression after " order by " (SortierAusdruck) and the grid's sort marker (column and direction).
// It lives as long as the window; the state survives reloads and language changes.
class TeilnehmerSortierung {
public:
    // The state at showing: by name (family name, blank, first name), no column marked.
    void zuruecksetzen(const SqlDialect& dialect);

    // A click on a column title: a column that is not the sorted one becomes sorted ascending, a
    // second click on the sorted column flips the direction. Then sort column and expression follow
    // the column table.
    void titelKlick(int spalte);

    const QString& SortierSpalte() const { return m_sortierSpalte; }
    const QString& SortierAusdruck() const { return m_sortierAusdruck; }
    // Grid column with the marker, -1 for none.
    int markierteSpalte() const { return m_markierteSpalte; }
    // The marker points down.
    bool absteigend() const { return m_absteigend; }

private:
    QString m_sortierSpalte = QStringLiteral("Name");
    QString m_sortierAusdruck = QStringLiteral(" Nachname+' '+Vorname");
    int m_markierteSpalte = -1;
    bool m_absteigend = false;
};
