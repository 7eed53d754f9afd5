/*
 * Turns fixed fixture values into single insert statements through the TurnierZeilen builders:
 * each function or sql() method only returns the SQL text and the caller runs it on a
 * TestInstallation. Beyond what the builders' complete forms set, the extra columns get fixed
 * values here. zeilen reads results back through TestInstallation::rows with an explicit NULL
 * marker.
 */
#include "support/ModelFixtures.h"

#include "support/TestInstallation.h"
#include "support/TurnierZeilen.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <stdexcept>

namespace ModelFixtures {

// All flags are switched on except poolsystem, which follows the argument; the six fee columns get
// the distinct values 10 to 15, so a result shows which fee column it came from.
QString altersgruppe(int pk, const QString& name, bool poolsystem) {
    return TurnierZeilen::Altersgruppe::vollstaendig(pk, name)
        .aufruecken(1)
        .alleTNinErgebnisliste(1)
        .allkategorie(1)
        .kata(1)
        .poolsystem(poolsystem ? 1 : 0)
        .spalte(QStringLiteral("Meldegeld"), 10)
        .spalte(QStringLiteral("MeldegeldKata"), 11)
        .spalte(QStringLiteral("MeldegeldAllkategorie"), 12)
        .spalte(QStringLiteral("Meldegelderhoeht"), 13)
        .spalte(QStringLiteral("MeldegeldKataerhoeht"), 14)
        .spalte(QStringLiteral("MeldegeldAllkategorieerho"), 15)
        .spalte(QStringLiteral("KampfzeitMinuten"), 4)
        .spalte(QStringLiteral("KampfzeitSekunden"), 0)
        .spalte(QStringLiteral("GoldenScoreTyp"), 1)
        .spalte(QStringLiteral("GoldenScoreMinuten"), 2)
        .spalte(QStringLiteral("GoldenScoreSekunden"), 30)
        .sql();
}

// Of the extra columns only Identifikation varies, with pk: pk 7 gets "ID-7". WettkampfsystemPK
// and MaxVorgepoolt are written as NULL through empty variants, and every class gets the same
// Datum.
QString Klasse::sql() const {
    TurnierZeilen::Gewichtsklasse k = TurnierZeilen::Gewichtsklasse::vollstaendig(
        altersgruppe, pk, name, kleiner, kleinerGramm, groesser, groesserGramm, forReference);
    return k.status(status)
        .spalte(QStringLiteral("Datum"), QStringLiteral("2024-05-18T09:30:00"))
        .spalte(QStringLiteral("Identifikation"), QStringLiteral("ID-%1").arg(pk))
        .spalte(QStringLiteral("KampfumPlatz3"), -1)
        .spalte(QStringLiteral("KampfumPlatz5"), 0)
        .spalte(QStringLiteral("MaxJGJ"), 3)
        .spalte(QStringLiteral("WettkampfsystemPK"), QVariant())
        .spalte(QStringLiteral("WettkampfsystemTypPK"), 2)
        .spalte(QStringLiteral("Weitermelden"), 1)
        .spalte(QStringLiteral("MaxVorgepoolt"), QVariant())
        .sql();
}

// Each struct field goes to the builder call for its column; statusAenderung is fixed at 7 for
// every row.
QString Zeile::sql() const {
    return TurnierZeilen::Teilnehmer(pk, nachname, vorname)
        .altersgruppe(altersgruppe)
        .verein(verein)
        .grad(grad)
        .gewichtsklasse(gewichtsklasse)
        .gewogen(gewogen)
        .geburtsjahr(geburtsjahr)
        .startNR(startNR)
        .platz(platz)
        .statusAenderung(7)
        .red(redAusgeschrieben, redKuerzel)
        .person(gkTNPK, allkategorieTNPK, kataTNPK)
        .meldegeld(meldegelderhoeht, meldegeldbezahlt)
        .gewichtGramm(gewichtGramm)
        .wettkampflizenz(wettkampflizenz)
        .passnummer(passnummer)
        .bemerkung(bemerkung)
        .sql();
}

// Without a kuerzel the first three letters of the name serve, so "Nordrhein" gets "Nor"; Nummer
// is "N" plus the key, so pk 12 gets "N12". Texts go through sqlWert, while the numbers are
// inserted as they are.
QString verband(int pk, const QString& name, int ebene, int naechsteEbenePK, const QString& kuerzel) {
    return QStringLiteral("insert into Verband (VerbandPK, Aktiv, Bezeichnung, Kuerzel, Nummer, EbenePK, "
                          "NaechsteEbenePK) values (%1, 1, %2, %3, %4, %5, %6)")
        .arg(pk)
        .arg(sqlWert(name), sqlWert(kuerzel.isEmpty() ? name.left(3) : kuerzel),
             sqlWert(QStringLiteral("N%1").arg(pk)))
        .arg(ebene)
        .arg(naechsteEbenePK);
}

// The marker is passed to TestInstallation::rows, which does the querying and the joining of the
// columns.
QStringList zeilen(const TestInstallation& installation, const QString& sql) {
    return installation.rows(sql, QStringLiteral("<NULL>"));
}

} // namespace ModelFixtures
