#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "support/TurnierZeilen.h"

class TestInstallation;

// Fixture rows for the domain-model tests with every column set, written as SQL for TestInstallation::exec
// (through the shared row builder, support/TurnierZeilen.h), and a way to read rows back with NULL kept
// apart from an empty text.
namespace ModelFixtures {

using TurnierZeilen::sqlWert;

// An age group with every column set (fees 10..15, gender "m", fight time 4:00, golden score 1 / 2:30).
QString altersgruppe(int pk, const QString& name, bool poolsystem = false);

// A weight class; bounds are kilograms and grams as the columns hold them (null variant = NULL).
struct Klasse {
    Klasse(int altersgruppe, int pk, const QString& name, const QVariant& kleiner = {},
           const QVariant& kleinerGramm = {}, const QVariant& groesser = {},
           const QVariant& groesserGramm = {}, int status = 0, bool forReference = true)
        : altersgruppe(altersgruppe), pk(pk), name(name), kleiner(kleiner), kleinerGramm(kleinerGramm),
          groesser(groesser), groesserGramm(groesserGramm), status(status), forReference(forReference) {}
    int altersgruppe = 1;
    int pk = 1;
    QString name;
    QVariant kleiner;
    QVariant kleinerGramm;
    QVariant groesser;
    QVariant groesserGramm;
    int status = 0;
    bool forReference = true;
    QString sql() const;
};

// A participant row; nullable columns are null variants when not set.
struct Zeile {
    int pk = 1;
    int altersgruppe = 1;
    int verein = 1;
    QString nachname = QStringLiteral("Muster");
    QString vorname = QStringLiteral("Max");
    int grad = 1;
    int gewichtsklasse = 1;
    QVariant gewogen = QString();
    QVariant geburtsjahr = 2005;
    QVariant startNR;
    QVariant platz = 0;
    QString redAusgeschrieben = QStringLiteral("JC Musterstadt");
    QString redKuerzel = QStringLiteral("NRW");
    int allkategorieTNPK = -1;
    int kataTNPK = -1;
    int gkTNPK = -1;
    bool meldegelderhoeht = false;
    QVariant gewichtGramm;
    bool meldegeldbezahlt = true;
    QString wettkampflizenz = QStringLiteral("L-1");
    QString passnummer = QStringLiteral("P-1");
    QString bemerkung = QStringLiteral("keine");
    QString sql() const;
};

QString verband(int pk, const QString& name, int ebene, int naechsteEbenePK,
                const QString& kuerzel = QString());

// All rows of a query as text, one line per row, columns separated by "|", NULL written as <NULL>.
QStringList zeilen(const TestInstallation& installation, const QString& sql);

} // namespace ModelFixtures
