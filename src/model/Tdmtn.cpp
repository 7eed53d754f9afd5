#include "model/Tdmtn.h"

#include "data/Tdm1.h"

namespace {
Tdmtn* g_instance = nullptr;

QString lines(std::initializer_list<QString> parts) {
    QStringList list(parts);
    return list.join(QLatin1Char('\n'));
}
} // namespace

Tdmtn::Tdmtn(Tdm1& dm, QObject* parent) : QObject(parent), m_dm(dm) { g_instance = this; }

Tdmtn::~Tdmtn() {
    if (g_instance == this)
        g_instance = nullptr;
}

Tdmtn* Tdmtn::instance() { return g_instance; }

void Tdmtn::queTNOpen(const QString& sql) {
    m_queTNSql = sql;
    m_queTN = *m_dm.DBNewQuery(sql);
    m_queTN.first();
    m_queTNActive = true;
    emit queTNGeladen();
}

void Tdmtn::queTNRequery() {
    const int row = m_queTN.row();
    m_queTN = *m_dm.DBNewQuery(m_queTNSql);
    m_queTN.setRow(row < m_queTN.rowCount() ? row : 0);
    m_queTNActive = true;
    emit queTNGeladen();
}

void Tdmtn::queTNClose() {
    m_queTN = ResultSet();
    m_queTNActive = false;
}

int Tdmtn::aktuellerTeilnehmerPK() const {
    if (!ListeHatEintraege() || m_queTN.eof())
        return 0;
    return m_queTN.asInteger(QStringLiteral("TeilnehmerPK"));
}

ResultSet Tdmtn::queAltersgruppe() {
    return *m_dm.DBNewQuery(lines({QStringLiteral("select Bezeichnung, Geschlecht,"),
                                   QStringLiteral("MinJahrgang, MaxJahrgang, AltersgruppePK, LosverfahrenPK,"),
                                   QStringLiteral("GewichtAnWaageAendern"), QStringLiteral("from  AKTAltersgruppe"),
                                   QStringLiteral("order by MinJahrgang desc,Geschlecht")}));
}

ResultSet Tdmtn::queWiegen1(int altersgruppePK, bool forReference) {
    return *m_dm.DBNewQuery(
        lines({QStringLiteral("select GK.Bezeichnung as Gewicht, GewichtsklassePK, GK.AltersgruppePK"),
               QStringLiteral(", Gewichtgroesser,GewichtKleiner, Status as GKStatus"),
               QStringLiteral("from  AKTGewichtsklasse as GK"), QStringLiteral("where GK.AltersgruppePK = :AltersgruppePK"),
               QStringLiteral("and Forreference = :Forreference"),
               QStringLiteral("order by AltersgruppePK, Gewichtgroesser,GewichtKleiner, GewichtsklassePK")}),
        {{QStringLiteral("AltersgruppePK"), altersgruppePK}, {QStringLiteral("Forreference"), forReference ? 1 : 0}});
}

ResultSet Tdmtn::queQuali() {
    return *m_dm.DBNewQuery(lines({QStringLiteral("select DP.Bezeichnung as Platz, PlatzPK, Kuerzel"),
                                   QStringLiteral("from  DefPlatz DP"), QStringLiteral("order by PlatzPK")}));
}

void Tdmtn::TeilnehmerZeileAendern(int teilnehmerPK, const QVariantMap& columns) {
    QStringList assignments;
    QVariantMap params;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        assignments << it.key() + QStringLiteral(" = :") + it.key();
        params.insert(it.key(), it.value());
    }
    m_dm.DBExecute(QStringLiteral("update Teilnehmer set ") + assignments.join(QStringLiteral(", ")) +
                       QStringLiteral(" where TeilnehmerPK = ") + QString::number(teilnehmerPK),
                   false, params);
}
