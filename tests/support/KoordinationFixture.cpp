/*
 * Sets up two workstations on one TestInstallation, each with its own connection and coordination.
 * The helper inserts write raw SQL straight into the tables, as other modules would, without going
 * through Koordination. The readers return rows as sorted texts, so comparisons do not depend on
 * row order.
 */
#include "support/KoordinationFixture.h"

#include "support/TurnierZeilen.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <stdexcept>

// The connection is built first because the coordination is constructed on *dm, which relies on dm
// being declared before k.
KoordinationArbeitsplatz::KoordinationArbeitsplatz(const TestInstallation& installation,
                                                   const WorkstationIdentity& identity)
    : dm(installation.connect()), k(std::make_unique<Koordination>(*dm, identity)) {}

// Both workstations connect to the installation, which must therefore be declared before a and b
// so it already exists.
KoordinationFixture::KoordinationFixture(const WorkstationIdentity& a_, const WorkstationIdentity& b_)
    : a(installation, a_), b(installation, b_) {}

void KoordinationFixture::turnier() const {
    installation.exec({QStringLiteral("insert into Turnier (Bezeichnung) values ('Pokal')")});
}

void KoordinationFixture::teilnehmer(int pk, int allkategorieTNPK, int gkTNPK, int kataTNPK) const {
    installation.exec({TurnierZeilen::Teilnehmer(pk, QStringLiteral("Muster"), QStringLiteral("Max"))
                           .person(gkTNPK, allkategorieTNPK, kataTNPK)
                           .sql()});
}

void KoordinationFixture::verein(int pk, const QString& name) const {
    // The name is quoted through Tdm1::Quoted, while the key is written as a plain number.
    installation.exec({QStringLiteral("insert into Verein (VereinPK, Bezeichnung) values (%1, %2)")
                           .arg(pk)
                           .arg(sql(name))});
}

void KoordinationFixture::teilnehmerSperrzeile(const WorkstationIdentity& who, int allkategorieTNPK,
                                               int gkTNPK, int kataTNPK) const {
    // The two texts are quoted and replaced in one arg() call. Columns not named here, such as
    // VereinPK, are left to the table's defaults.
    installation.exec(
        {QStringLiteral("insert into Locking (Computername, Produktcode, AllkategorieTNPK, GKTNPK, "
                        "KataTNPK) values (%1, %2, %3, %4, %5)")
             .arg(sql(who.computerName), sql(who.installationCode))
             .arg(allkategorieTNPK)
             .arg(gkTNPK)
             .arg(kataTNPK)});
}

void KoordinationFixture::vereinSperrzeile(const WorkstationIdentity& who, int vereinPK) const {
    installation.exec(
        {QStringLiteral("insert into Locking (Computername, Produktcode, VereinPK) values (%1, %2, %3)")
             .arg(sql(who.computerName), sql(who.installationCode))
             .arg(vereinPK)});
}

// The six fields come in the order alleSperrzeilen() shows them. Only the first two are quoted;
// the four keys go into the SQL as written, so "NULL" stays NULL. For example,
// "RLW6-A-0001|PC-A|NULL|12|NULL|NULL" locks GKTNPK 12. Any other field count throws.
void KoordinationFixture::sperrzeile(const QString& zeile) const {
    const QStringList parts = zeile.split(QLatin1Char('|'));
    if (parts.size() != 6)
        throw std::runtime_error(("lock row needs six fields: " + zeile).toStdString());
    installation.exec(
        {QStringLiteral("insert into Locking (Produktcode, Computername, AllkategorieTNPK, GKTNPK, "
                        "KataTNPK, VereinPK) values (%1, %2, %3, %4, %5, %6)")
             .arg(sql(parts[0]), sql(parts[1]), parts[2], parts[3], parts[4], parts[5])});
}

void KoordinationFixture::fortfuehrung(const QString& code, int status) const {
    installation.exec({QStringLiteral("insert into Fortfuehrung (Status, Produktcode) values (%1, %2)")
                           .arg(status)
                           .arg(sql(code))});
}

// collate binary compares the code byte for byte, so a code that differs only in case does not
// match.
QStringList KoordinationFixture::sperrzeilen(const QString& code) const {
    return zeilen(
        QStringLiteral("select Computername, AllkategorieTNPK, GKTNPK, KataTNPK, VereinPK from Locking "
                       "where Produktcode = %1 collate binary")
            .arg(sql(code)));
}

QStringList KoordinationFixture::alleSperrzeilen() const {
    return zeilen(QStringLiteral(
        "select Produktcode, Computername, AllkategorieTNPK, GKTNPK, KataTNPK, VereinPK from Locking"));
}

QStringList KoordinationFixture::clients() const {
    return zeilen(QStringLiteral("select Computername, Produktcode, Zeit from Clients"));
}

QStringList KoordinationFixture::fortfuehrungen() const {
    return zeilen(QStringLiteral("select Produktcode, Status from Fortfuehrung"));
}

// Sorting makes the result independent of the order the database returns rows in.
QStringList KoordinationFixture::zeilen(const QString& text) const {
    QStringList result = installation.rows(text);
    result.sort();
    return result;
}
