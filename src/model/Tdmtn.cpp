/*
 * Holds the participant list as a client-side ResultSet with a cursor, together with the SQL and
 * display options it came from, and registers itself as the process-wide instance. Every
 * replacement of the list runs through ersetzeListe, which brackets it with queTNWirdGeladen and
 * queTNGeladen even when the query throws. ListeLaden and queTNRequery put the cursor back by
 * TeilnehmerPK after reloading, while aktuelleZeileNeuLesen patches one row in place. The
 * remaining methods run the weighing dialogs' queries and column updates of one participant row.
 */
#include "model/Tdmtn.h"

#include "data/Tdm1.h"
#include "model/TeilnehmerListeSql.h"

namespace {
Tdmtn* g_instance = nullptr;

} // namespace

Tdmtn::Tdmtn(Tdm1& dm, QObject* parent) : QObject(parent), m_dm(dm) {
    g_instance = this;
}

Tdmtn::~Tdmtn() {
    if (g_instance == this)
        g_instance = nullptr;
}

Tdmtn* Tdmtn::instance() {
    return g_instance;
}

template <typename Fn> void Tdmtn::ersetzeListe(Fn&& fn) {
    emit queTNWirdGeladen();
    try {
        fn();
    } catch (...) {
        emit queTNGeladen();
        throw;
    }
    emit queTNGeladen();
}

void Tdmtn::queTNOpen(const QString& sql) {
    // Options are cleared first; only ListeLaden sets them again after this call, so a bare
    // queTNOpen turns aktuelleZeileNeuLesen off.
    m_optionen.reset();
    ersetzeListe([&] {
        // The query runs before any member changes, so a failing text leaves the previous list,
        // SQL and active flag as they were.
        ResultSet neu = *m_dm.DBNewQuery(sql);
        m_queTNSql = sql;
        m_queTN = std::move(neu);
        m_queTN.first();
        m_queTNActive = true;
    });
}

void Tdmtn::ListeLaden(const TAnzeigeOptionen& optionen, const QString& sortierAusdruck, bool absteigend,
                       int teilnehmerPK) {
    // -2 is resolved before the reload, while the old cursor still stands on that entry.
    const int gesucht = teilnehmerPK == -2 ? aktuellerTeilnehmerPK() : teilnehmerPK;
    queTNOpen(TeilnehmerListeSql(m_dm.dialect(), optionen, sortierAusdruck, absteigend));
    m_optionen = optionen;
    const int spalte = m_queTN.columnIndex(QStringLiteral("TeilnehmerPK"));
    int zeile = m_queTN.rowCount() - 1;
    // Row 0 is never compared, so a missing key ends there; with 5 rows and the key on row 2, rows
    // 4 and 3 are passed and the cursor lands on 2. An empty list gives -1, raised to 0.
    while (zeile > 0 && m_queTN.rowValues(zeile).at(spalte).toInt() != gesucht)
        --zeile;
    setAktuelleZeile(qMax(zeile, 0));
}

bool Tdmtn::aktuelleZeileNeuLesen() {
    if (!m_optionen || !ListeHatEintraege() || m_queTN.eof())
        return false;
    const ResultSet neu =
        m_dm.DBSelect(TeilnehmerListeZeileSql(m_dm.dialect(), *m_optionen, aktuellerTeilnehmerPK()));
    // A row count other than one means the entry no longer passes the filters or is gone; other
    // columns mean the row no longer fits the list.
    if (neu.rowCount() != 1 || neu.columns() != m_queTN.columns())
        return false;
    // Only the current row's values change; the cursor and the other rows stay.
    m_queTN.replaceRow(m_queTN.row(), neu.rowValues(0));
    emit aktuelleZeileNeuGelesen(m_queTN.row());
    return true;
}

std::optional<QString> Tdmtn::GewogenKennzeichen(int teilnehmerPK) {
    const ResultSet zeile =
        m_dm.DBSelect(QStringLiteral("select gewogen from Teilnehmer where TeilnehmerPK = ") +
                      QString::number(teilnehmerPK));
    if (zeile.isEmpty())
        return std::nullopt;
    return zeile.asString(QStringLiteral("gewogen"));
}

void Tdmtn::queTNRequery() {
    // Position and key are taken before the list is replaced, since both are read from the old
    // list.
    const int row = m_queTN.row();
    const int pk = aktuellerTeilnehmerPK();
    ersetzeListe([&] {
        m_queTN = *m_dm.DBNewQuery(m_queTNSql);
        m_queTNActive = true;
        // Fallback: the same position if the new list still has it, else the first row.
        int ziel = row < m_queTN.rowCount() ? row : 0;
        const int spalte = m_queTN.columnIndex(QStringLiteral("TeilnehmerPK"));
        // Key 0 (closed or empty list) or a missing key column skips the search and keeps the
        // fallback.
        if (pk != 0 && spalte >= 0) {
            for (int r = 0; r < m_queTN.rowCount(); ++r)
                if (m_queTN.rowValues(r).at(spalte).toInt() == pk) {
                    ziel = r;
                    break;
                }
        }
        m_queTN.setRow(ziel);
    });
}

void Tdmtn::queTNClose() {
    ersetzeListe([&] {
        // An empty ResultSet with the inactive flag makes ListeHatEintraege false and
        // aktuellerTeilnehmerPK 0.
        m_queTN = ResultSet();
        m_queTNActive = false;
    });
}

void Tdmtn::setAktuelleZeile(int row) {
    m_queTN.setRow(row);
    emit aktuelleZeileGeaendert(row);
}

int Tdmtn::aktuellerTeilnehmerPK() const {
    // A cursor past the end (eof) also gives 0.
    if (!ListeHatEintraege() || m_queTN.eof())
        return 0;
    return m_queTN.asInteger(QStringLiteral("TeilnehmerPK"));
}

ResultSet Tdmtn::queAltersgruppe() {
    return *m_dm.DBNewQuery(
        Tdm1::SqlZeilen({QStringLiteral("select Bezeichnung, Geschlecht,"),
                         QStringLiteral("MinJahrgang, MaxJahrgang, AltersgruppePK, LosverfahrenPK,"),
                         QStringLiteral("GewichtAnWaageAendern"), QStringLiteral("from  AKTAltersgruppe"),
                         QStringLiteral("order by MinJahrgang desc,Geschlecht")}));
}

ResultSet Tdmtn::queWiegen1(int altersgruppePK, bool forReference) {
    return *m_dm.DBNewQuery(
        Tdm1::SqlZeilen(
            {QStringLiteral("select GK.Bezeichnung as Gewicht, GewichtsklassePK, GK.AltersgruppePK"),
             QStringLiteral(", Gewichtgroesser,GewichtKleiner, Status as GKStatus"),
             QStringLiteral("from  AKTGewichtsklasse as GK"),
             QStringLiteral("where GK.AltersgruppePK = :AltersgruppePK"),
             QStringLiteral("and Forreference = :Forreference"),
             QStringLiteral("order by AltersgruppePK, Gewichtgroesser,GewichtKleiner, GewichtsklassePK")}),
        {{QStringLiteral("AltersgruppePK"), altersgruppePK},
         {QStringLiteral("Forreference"), forReference ? 1 : 0}});
}

ResultSet Tdmtn::queQuali() {
    return *m_dm.DBNewQuery(
        Tdm1::SqlZeilen({QStringLiteral("select DP.Bezeichnung as Platz, PlatzPK, Kuerzel"),
                         QStringLiteral("from  DefPlatz DP"), QStringLiteral("order by PlatzPK")}));
}

void Tdmtn::TeilnehmerZeileAendern(int teilnehmerPK, const QVariantMap& columns) {
    QStringList assignments;
    QVariantMap params;
    // Each column gets a placeholder of its own name and its value as parameter; the map iterates
    // in key order.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        assignments << it.key() + QStringLiteral(" = :") + it.key();
        params.insert(it.key(), it.value());
    }
    m_dm.DBExecute(QStringLiteral("update Teilnehmer set ") + assignments.join(QStringLiteral(", ")) +
                       QStringLiteral(" where TeilnehmerPK = ") + QString::number(teilnehmerPK),
                   false, params);
}
