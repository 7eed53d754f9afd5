/*
 * Finds the row the search box moves to in the participant list. TeilnehmerSuchen maps the sort
 * column to a result column. It then decides, from the column's first non-NULL value, whether to
 * compare as numbers or as German text. Finally it scans the rows in the list's current order with
 * a Vergleich that holds the parsed text.
 */
#include "ui/TeilnehmerSuche.h"

#include "data/DeutscheSortierung.h"
#include "data/ResultSet.h"
#include "ui/TeilnehmerFormat.h"

#include <optional>

namespace {
bool istZahl(const QVariant& v) {
    // Only these types count as numbers; any other type compares as text.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

struct Vergleich {
    bool zahlen = false;
    // When set, raw values are turned into the displayed kilograms before they are compared with
    // the typed number.
    bool kg = false;
    double zahl = 0;
    QString text;

    // <0, 0, >0 for value against the typed text; nothing for NULL (no comparison holds for it).
    std::optional<int> operator()(const QVariant& wert) const {
        if (wert.isNull())
            return std::nullopt;
        if (zahlen) {
            const double w = kg ? KgAnzeigeWert(wert.toDouble()) : wert.toDouble();
            return w < zahl ? -1 : (w > zahl ? 1 : 0);
        }
        // As the list is ordered: German, umlauts with their base letters, case ignored.
        return DeutschVergleichen(wert.toString(), text);
    }
};
} // namespace

int TeilnehmerSuchen(const ResultSet& liste, const QString& sortierSpalte, const QString& text,
                     bool absteigend) {
    // Keeps what follows the last dot, so "T.GradPK" gives "GradPK". A name without a dot stays
    // whole, because lastIndexOf gives -1.
    const QString spalte = sortierSpalte.mid(sortierSpalte.lastIndexOf(QLatin1Char('.')) + 1);
    const int index = liste.columnIndex(spalte);
    const int anzahl = liste.rowCount();
    if (anzahl == 0 || index < 0)
        return -1;

    Vergleich vergleich;
    vergleich.text = text;
    // The first non-NULL value decides the mode for the whole column; a column of only NULLs
    // compares as text.
    for (int r = 0; r < anzahl; ++r) {
        const QVariant& v = liste.rowValues(r).at(index);
        if (!v.isNull()) {
            vergleich.zahlen = istZahl(v);
            break;
        }
    }
    if (vergleich.zahlen) {
        bool ok = false;
        // A decimal comma is accepted: "66,5" becomes 66.5.
        vergleich.zahl = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok)
            return -1;
        vergleich.kg = spalte.compare(QLatin1String("Kg"), Qt::CaseInsensitive) == 0;
    }

    for (int r = 0; r < anzahl; ++r) {
        const std::optional<int> c = vergleich(liste.rowValues(r).at(index));
        if (!c)
            continue;
        // Ascending over 10, 20, 30 with "15": row 0 gives -1 and row 1 gives 1, so row 1 is
        // returned.
        if (!absteigend && *c >= 0)
            return r;
        // Descending over 30, 20, 10 with "15": row 2 is the first value not greater than the
        // text, so row 1 is returned. A hit at row 0 stays at row 0.
        if (absteigend && *c <= 0)
            return r > 0 ? r - 1 : 0;
    }
    return anzahl - 1;
}
