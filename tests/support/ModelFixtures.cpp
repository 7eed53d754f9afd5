#include "support/ModelFixtures.h"

#include "support/TestInstallation.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <stdexcept>

namespace ModelFixtures {

QString sqlWert(const QVariant& wert) {
    if (wert.isNull())
        return QStringLiteral("NULL");
    if (wert.typeId() == QMetaType::QString) {
        QString text = wert.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return wert.toString();
}

QString altersgruppe(int pk, const QString& name, bool poolsystem) {
    return QStringLiteral(
               "insert into AktAltersgruppe (AltersgruppePK, Bezeichnung, MinJahrgang, MaxJahrgang, "
               "Geschlecht, LosverfahrenPK, Aufruecken, GewichtAnWaageAendern, Toleranz, "
               "AlleTNinErgebnisliste, Allkategorie, Kata, Poolsystem, Meldegeld, MeldegeldKata, "
               "MeldegeldAllkategorie, Meldegelderhoeht, MeldegeldKataerhoeht, MeldegeldAllkategorieerho, "
               "KampfzeitMinuten, KampfzeitSekunden, GoldenScoreTyp, GoldenScoreMinuten, "
               "GoldenScoreSekunden) values (%1, %2, 2004, 2006, 'm', 1, 1, 1, 300, 1, 1, 1, %3, "
               "10, 11, 12, 13, 14, 15, 4, 0, 1, 2, 30)")
        .arg(pk)
        .arg(sqlWert(name))
        .arg(poolsystem ? 1 : 0);
}

QString Klasse::sql() const {
    return QStringLiteral(
               "insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, "
               "GewichtKleiner, GewichtKleinerGramm, GewichtGroesser, GewichtGroesserGramm, ForReference, "
               "Status, Datum, Identifikation, KampfumPlatz3, KampfumPlatz5, MaxJGJ, WettkampfsystemPK, "
               "WettkampfsystemTypPK, Weitermelden, MaxVorgepoolt) values (%1, %2, %3, %4, %5, %6, %7, "
               "%8, %9, '2024-05-18T09:30:00', 'ID-%2', -1, 0, 3, NULL, 2, 1, NULL)")
        .arg(altersgruppe)
        .arg(pk)
        .arg(sqlWert(name), sqlWert(kleiner), sqlWert(kleinerGramm), sqlWert(groesser),
             sqlWert(groesserGramm))
        .arg(forReference ? 1 : 0)
        .arg(status);
}

QString Zeile::sql() const {
    const QStringList werte = {QString::number(pk),
                               QString::number(altersgruppe),
                               QString::number(verein),
                               sqlWert(nachname),
                               sqlWert(vorname),
                               QString::number(grad),
                               QString::number(gewichtsklasse),
                               sqlWert(gewogen),
                               sqlWert(geburtsjahr),
                               sqlWert(startNR),
                               sqlWert(platz),
                               QStringLiteral("7"),
                               sqlWert(redAusgeschrieben),
                               sqlWert(redKuerzel),
                               QString::number(allkategorieTNPK),
                               QString::number(kataTNPK),
                               QString::number(gkTNPK),
                               sqlWert(meldegelderhoeht),
                               sqlWert(gewichtGramm),
                               sqlWert(meldegeldbezahlt),
                               sqlWert(wettkampflizenz),
                               sqlWert(passnummer),
                               sqlWert(bemerkung)};
    return QStringLiteral("insert into Teilnehmer values (") + werte.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString verband(int pk, const QString& name, int ebene, int naechsteEbenePK, const QString& kuerzel) {
    return QStringLiteral("insert into Verband (VerbandPK, Aktiv, Bezeichnung, Kuerzel, Nummer, EbenePK, "
                          "NaechsteEbenePK) values (%1, 1, %2, %3, %4, %5, %6)")
        .arg(pk)
        .arg(sqlWert(name), sqlWert(kuerzel.isEmpty() ? name.left(3) : kuerzel),
             sqlWert(QStringLiteral("N%1").arg(pk)))
        .arg(ebene)
        .arg(naechsteEbenePK);
}

QStringList zeilen(const TestInstallation& installation, const QString& sql) {
    return installation.rows(sql, QStringLiteral("<NULL>"));
}

} // namespace ModelFixtures
