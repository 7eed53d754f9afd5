/*
 * Presents the participant list held by Tdmtn as a flat, read-only table of the columns in
 * kTeilnehmerSpalten. The constructor connects three Tdmtn signals. queTNWirdGeladen begins a
 * model reset. queTNGeladen reads the column positions again through listeGeladen and then ends
 * the reset. aktuelleZeileNeuGelesen repaints one row. data() reads each cell straight from queTN
 * through the cached position in m_ergebnisSpalte, so listeGeladen must run after every reload
 * before a view asks for data. Titles start as the field names and can be replaced through
 * setHeaderData.
 */
#include "ui/TeilnehmerListeModel.h"

#include "model/Tdmtn.h"
#include "ui/TeilnehmerFormat.h"

namespace {
constexpr int kAnzahl = static_cast<int>(kTeilnehmerSpalten.size());
// Looked up by name once, at static initialisation. If the table lacked the field this would be
// -1, and no column would get the right alignment or the kg formatting.
const int kKgSpalte = TeilnehmerListeModel::spalteVonFeld(QStringLiteral("Kg"));
const int kJahrgangSpalte = TeilnehmerListeModel::spalteVonFeld(QStringLiteral("Jahrgang"));
} // namespace

TeilnehmerListeModel::TeilnehmerListeModel(Tdmtn& tdmtn, QObject* parent)
    : QAbstractTableModel(parent), m_tdmtn(tdmtn) {
    // Titles start as the result field names, for example "Kg" for column 1.
    for (int s = 0; s < kAnzahl; ++s)
        m_titel.at(s) = feldVonSpalte(s);
    // -1 marks a column with no result position; listeGeladen replaces it.
    m_ergebnisSpalte.fill(-1);
    // The reset brackets the reload: it begins before the list is replaced and ends only after the
    // positions are read from the new list, so no view paints with stale positions.
    connect(&m_tdmtn, &Tdmtn::queTNWirdGeladen, this, [this] { beginResetModel(); });
    connect(&m_tdmtn, &Tdmtn::queTNGeladen, this, [this] {
        listeGeladen();
        endResetModel();
    });
    // A re-read row repaints all columns of that one row, without a reset.
    connect(&m_tdmtn, &Tdmtn::aktuelleZeileNeuGelesen, this,
            [this](int zeile) { emit dataChanged(index(zeile, 0), index(zeile, kAnzahl - 1)); });
    // Without this first lookup every cell would stay empty until the next reload, because all
    // positions would still be -1.
    listeGeladen();
}

// Linear, case-insensitive search: "kg" and "KG" both give 1, and an unknown name gives -1.
int TeilnehmerListeModel::spalteVonFeld(const QString& feld) {
    for (int s = 0; s < kAnzahl; ++s)
        if (feld.compare(QLatin1String(kTeilnehmerSpalten.at(s).feld), Qt::CaseInsensitive) == 0)
            return s;
    return -1;
}

QString TeilnehmerListeModel::feldVonSpalte(int spalte) {
    // Negative columns and columns from 9 up give an empty string.
    if (spalte < 0 || spalte >= kAnzahl)
        return QString();
    return QString::fromLatin1(kTeilnehmerSpalten.at(spalte).feld);
}

void TeilnehmerListeModel::listeGeladen() {
    // Column positions are looked up once per reload, not once per painted cell.
    for (int s = 0; s < kAnzahl; ++s)
        m_ergebnisSpalte.at(s) = m_tdmtn.queTN().columnIndex(feldVonSpalte(s));
}

int TeilnehmerListeModel::rowCount(const QModelIndex& parent) const {
    // No rows while queTN is not active, so views see an empty table.
    if (parent.isValid() || !m_tdmtn.queTNActive())
        return 0;
    return m_tdmtn.queTN().rowCount();
}

int TeilnehmerListeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kAnzahl;
}

QVariant TeilnehmerListeModel::data(const QModelIndex& index, int role) const {
    // Rows at or past the list's current count are rejected, which keeps a stale index from
    // reading past the rows.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kAnzahl)
        return QVariant();
    const int s = index.column();
    if (role == Qt::TextAlignmentRole) {
        // Only Kg and Jahrgang are right-aligned; every column is centred vertically.
        const bool rechts = s == kKgSpalte || s == kJahrgangSpalte;
        return QVariant::fromValue(Qt::Alignment(rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    // Every role other than display and alignment yields nothing, so the model supplies no
    // tooltips, fonts or colours.
    if (role != Qt::DisplayRole)
        return QVariant();
    const int spalte = m_ergebnisSpalte.at(s);
    if (spalte < 0)
        return QVariant();
    const QVariant& wert = m_tdmtn.queTN().rowValues(index.row()).at(spalte);
    // A NULL value shows as an empty string, not as an absent value.
    if (wert.isNull())
        return QString();
    // Kg values go through KgText; all other values use QVariant's string conversion.
    if (s == kKgSpalte)
        return KgText(wert);
    return wert.toString();
}

QVariant TeilnehmerListeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kAnzahl)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_titel.at(section);
    return QVariant();
}

bool TeilnehmerListeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                         int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= kAnzahl ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // Setting the same title again reports success without emitting headerDataChanged.
    if (m_titel.at(section) == value.toString())
        return true;
    m_titel.at(section) = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags TeilnehmerListeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
