/*
 * Updates the sort state, either to the name order or from a click on a column title.
 */
#include "ui/TeilnehmerSortierung.h"

#include "data/SqlDialect.h"
#include "ui/TeilnehmerSpalten.h"

void TeilnehmerSortierung::zuruecksetzen(const SqlDialect& dialect) {
    m_sortierSpalte = QStringLiteral("Name");
    // Built through the dialect's concat so the expression follows the database's syntax. The
    // leading blank separates it from "order by".
    m_sortierAusdruck =
        QStringLiteral(" ") +
        dialect.concat({QStringLiteral("Nachname"), QStringLiteral("' '"), QStringLiteral("Vorname")});
    m_markierteSpalte = -1;
    m_absteigend = false;
}

void TeilnehmerSortierung::titelKlick(int spalte) {
    // Clicks outside the nine columns, such as -1, leave the state unchanged.
    if (spalte < 0 || spalte >= static_cast<int>(kTeilnehmerSpalten.size()))
        return;
    if (spalte == m_markierteSpalte) {
        m_absteigend = !m_absteigend;
    } else {
        m_markierteSpalte = spalte;
        m_absteigend = false;
    }
    // Example: a click on Grad (column 5) sets both values to T.GradPK.
    const TeilnehmerSpalte& s = kTeilnehmerSpalten.at(static_cast<size_t>(spalte));
    m_sortierSpalte = QString::fromLatin1(s.sortierSpalte);
    m_sortierAusdruck = QString::fromLatin1(s.sortierAusdruck);
}
