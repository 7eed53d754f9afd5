/*
 * Reads and writes one club row of table Verein through tVerein, and keeps the owning club list
 * tVereinliste. GetFromDB fills the fields from a select by key and reports whether the row
 * exists; SaveToDB binds every field as a named parameter and inserts or updates depending on New,
 * clearing New and Changed once the statement has run. The key is not generated here: for an
 * insert VereinPK must already hold the new club's key.
 */
#include "model/Verein.h"

#include "data/ResultSet.h"
#include "data/Tdm1.h"

#include <QStringList>
#include <QVariantMap>

namespace {
// Joins statement parts with newlines.
QString lines(std::initializer_list<QString> parts) {
    return QStringList(parts).join(QLatin1Char('\n'));
}

// Texts are written as texts: an empty field gives '' rather than NULL.
QVariant text(const QString& value) {
    // Only a null string is replaced; a default QString is null and would otherwise be bound as
    // NULL instead of an empty text.
    return value.isNull() ? QVariant(QString(QLatin1String(""))) : value;
}
} // namespace

bool tVerein::GetFromDB(Tdm1& dm, int piVereinPK) {
    // When no row matches, false is returned and the fields keep their previous values.
    const ResultSet r = dm.DBSelect(QStringLiteral(" Select V.*  from Verein V  where VereinPK = ") +
                                    QString::number(piVereinPK));
    if (r.isEmpty())
        return false;
    VereinPK = r.asInteger(QStringLiteral("VereinPK"));
    Bezeichnung = r.asString(QStringLiteral("Bezeichnung"));
    SortierBezeichnung = r.asString(QStringLiteral("SortierBezeichnung"));
    Vereinsnummer = r.asString(QStringLiteral("Vereinsnummer"));
    Nachname = r.asString(QStringLiteral("Nachname"));
    Vorname = r.asString(QStringLiteral("Vorname"));
    Strasse = r.asString(QStringLiteral("Strasse"));
    PLZ = r.asString(QStringLiteral("PLZ"));
    Ort = r.asString(QStringLiteral("Ort"));
    // The columns Telp and Teld fill Telefonp and Telefond.
    Telefonp = r.asString(QStringLiteral("Telp"));
    Telefond = r.asString(QStringLiteral("Teld"));
    Handy = r.asString(QStringLiteral("Handy"));
    Email = r.asString(QStringLiteral("email"));
    Fax = r.asString(QStringLiteral("fax"));
    return true;
}

void tVerein::SaveToDB(Tdm1& dm) {
    // StatusAenderung is written as 0 on every save, insert and update alike.
    const QVariantMap params = {{QStringLiteral("VereinPK"), VereinPK},
                                {QStringLiteral("Sortierbezeichnung"), text(SortierBezeichnung)},
                                {QStringLiteral("Bezeichnung"), text(Bezeichnung)},
                                {QStringLiteral("Nachname"), text(Nachname)},
                                {QStringLiteral("Vorname"), text(Vorname)},
                                {QStringLiteral("Strasse"), text(Strasse)},
                                {QStringLiteral("Ort"), text(Ort)},
                                {QStringLiteral("PLZ"), text(PLZ)},
                                {QStringLiteral("Telp"), text(Telefonp)},
                                {QStringLiteral("Teld"), text(Telefond)},
                                {QStringLiteral("Handy"), text(Handy)},
                                {QStringLiteral("email"), text(Email)},
                                {QStringLiteral("fax"), text(Fax)},
                                {QStringLiteral("Vereinsnummer"), text(Vereinsnummer)},
                                {QStringLiteral("StatusAenderung"), 0}};
    QString sql;
    // New alone chooses the statement; an update for a key that no row has changes nothing.
    if (New) {
        sql = lines({QStringLiteral("Insert into Verein (VereinPK, Sortierbezeichnung, Bezeichnung, "),
                     QStringLiteral("Nachname, Vorname, Strasse, Ort, PLZ, Telp, Teld, Handy, email, "),
                     QStringLiteral("fax, Vereinsnummer, StatusAenderung ) values ("),
                     QStringLiteral(":VereinPK, :Sortierbezeichnung, :Bezeichnung, :Nachname, "),
                     QStringLiteral(":Vorname, :Strasse, :Ort, :PLZ, :Telp, :Teld, :Handy, :email, "),
                     QStringLiteral(":fax, :Vereinsnummer, :StatusAenderung )")});
    } else {
        sql =
            lines({QStringLiteral("Update Verein"),
                   QStringLiteral(" Set Sortierbezeichnung = :Sortierbezeichnung, "),
                   QStringLiteral(" Bezeichnung = :Bezeichnung, "), QStringLiteral(" Nachname = :Nachname, "),
                   QStringLiteral(" Vorname = :Vorname, "), QStringLiteral(" Strasse = :Strasse, "),
                   QStringLiteral(" Ort = :Ort, "), QStringLiteral(" PLZ = :PLZ, "),
                   QStringLiteral(" Telp = :Telp, "), QStringLiteral(" Teld = :Teld, "),
                   QStringLiteral(" Handy = :Handy, "), QStringLiteral(" email = :email, "),
                   QStringLiteral(" fax = :fax, "), QStringLiteral(" Vereinsnummer = :Vereinsnummer, "),
                   QStringLiteral(" StatusAenderung = :StatusAenderung "),
                   QStringLiteral(" where VereinPK = :VereinPK")});
    }
    dm.DBExecute(sql, false, params);
    // The flags are cleared only after the statement returns; when DBExecute throws they stay as
    // they were.
    New = false;
    Changed = false;
}

// The list takes ownership; the returned pointer stays valid while the list holds the item.
tVerein* tVereinliste::Add(std::unique_ptr<tVerein> verein) {
    m_items.push_back(std::move(verein));
    return m_items.back().get();
}
