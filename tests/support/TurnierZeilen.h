#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Rows of a tournament's participant, age-group and weight-class tables for the test fixtures, written
// as SQL for TestInstallation::exec. A row writes the columns it was given and no other, so a fixture
// says exactly what its rows hold (a column left out stays NULL, as the other modules may leave it);
// the named setters spell the columns, and the full rows (gemeldet, vollstaendig) give every column
// the weigh-in reads a usual value to override.
namespace TurnierZeilen {

// A value as SQL text: NULL for a null variant, a number as is, a flag as 0/1, a text quoted.
QString sqlWert(const QVariant& wert);

// One row of a table, its columns in the order they were set (setting a column again replaces it).
class Zeile {
public:
    // "insert into <table> (<columns>) values (<values>)".
    QString sql() const;
    // Several rows of one table in one statement; they must set the same columns.
    static QString sql(const QList<Zeile>& zeilen);

protected:
    explicit Zeile(const QString& tabelle) : m_tabelle(tabelle) {}
    void setze(const QString& spalte, const QVariant& wert);

private:
    QString werte() const;
    QString m_tabelle;
    QStringList m_spalten;
    QVariantList m_werte;
};

// Builds a row type: each setter returns the row, so a row is written in one expression.
template <typename Self> class ZeileVon : public Zeile {
public:
    Self& spalte(const QString& name, const QVariant& wert) {
        setze(name, wert);
        return static_cast<Self&>(*this);
    }

protected:
    using Zeile::Zeile;
};

// A participant entry (table Teilnehmer).
class Teilnehmer : public ZeileVon<Teilnehmer> {
public:
    Teilnehmer(int pk, const QString& nachname, const QString& vorname);
    // An entry as the tournament software enters it: every column the weigh-in reads, with age group 1,
    // club 1 "JC Musterstadt" / "NRW", class 1, grade 1, year 2005, place 0, not weighed (''), no weight,
    // fee raised 0 and paid 1, and the entry its own weight-class entry (GKTNPK = pk, no Allkategorie or
    // Kata entry).
    static Teilnehmer gemeldet(int pk, const QString& nachname, const QString& vorname);

    Teilnehmer& altersgruppe(int pk) { return spalte(QStringLiteral("AltersgruppePK"), pk); }
    Teilnehmer& verein(int pk) { return spalte(QStringLiteral("VereinPK"), pk); }
    Teilnehmer& grad(int pk) { return spalte(QStringLiteral("GradPK"), pk); }
    Teilnehmer& gewichtsklasse(int pk) { return spalte(QStringLiteral("GewichtsklassePK"), pk); }
    Teilnehmer& gewogen(const QVariant& kennzeichen) {
        return spalte(QStringLiteral("gewogen"), kennzeichen);
    }
    Teilnehmer& geburtsjahr(const QVariant& jahr) { return spalte(QStringLiteral("Geburtsjahr"), jahr); }
    Teilnehmer& startNR(const QVariant& nummer) { return spalte(QStringLiteral("StartNR"), nummer); }
    Teilnehmer& platz(const QVariant& pk) { return spalte(QStringLiteral("PlatzPK"), pk); }
    Teilnehmer& statusAenderung(const QVariant& wert) {
        return spalte(QStringLiteral("StatusAenderung"), wert);
    }
    // REDAusgeschrieben and REDKuerzel: the club and association texts the entry shows.
    Teilnehmer& red(const QString& ausgeschrieben, const QString& kuerzel);
    // GKTNPK, AllkategorieTNPK, KataTNPK: the person's entries (-1 for none).
    Teilnehmer& person(int gk, int allkategorie = -1, int kata = -1);
    Teilnehmer& meldegeld(const QVariant& erhoeht, const QVariant& bezahlt);
    Teilnehmer& gewichtGramm(const QVariant& gramm) { return spalte(QStringLiteral("GewichtGramm"), gramm); }
    Teilnehmer& wettkampflizenz(const QVariant& text) {
        return spalte(QStringLiteral("Wettkampflizenz"), text);
    }
    Teilnehmer& passnummer(const QVariant& text) { return spalte(QStringLiteral("Passnummer"), text); }
    Teilnehmer& bemerkung(const QVariant& text) { return spalte(QStringLiteral("Bemerkung"), text); }
};

// An age group (table AktAltersgruppe).
class Altersgruppe : public ZeileVon<Altersgruppe> {
public:
    Altersgruppe(int pk, const QString& bezeichnung);
    // Every column the weigh-in reads: years 2004 to 2006, male, draw method 1, no moving up, classes may
    // change at the scale, tolerance 300 g, neither all entries in the result list nor Allkategorie, Kata
    // or pool system.
    static Altersgruppe vollstaendig(int pk, const QString& bezeichnung);

    Altersgruppe& jahrgaenge(int min, int max);
    Altersgruppe& geschlecht(const QString& code) { return spalte(QStringLiteral("Geschlecht"), code); }
    Altersgruppe& losverfahren(int pk) { return spalte(QStringLiteral("LosverfahrenPK"), pk); }
    Altersgruppe& aufruecken(int wert) { return spalte(QStringLiteral("Aufruecken"), wert); }
    Altersgruppe& gewichtAnWaageAendern(int wert) {
        return spalte(QStringLiteral("GewichtAnWaageAendern"), wert);
    }
    Altersgruppe& toleranz(int gramm) { return spalte(QStringLiteral("Toleranz"), gramm); }
    Altersgruppe& alleTNinErgebnisliste(int wert) {
        return spalte(QStringLiteral("AlleTNinErgebnisliste"), wert);
    }
    Altersgruppe& allkategorie(int wert) { return spalte(QStringLiteral("Allkategorie"), wert); }
    Altersgruppe& kata(int wert) { return spalte(QStringLiteral("Kata"), wert); }
    Altersgruppe& poolsystem(int wert) { return spalte(QStringLiteral("Poolsystem"), wert); }
};

// A weight class (table AktGewichtsklasse).
class Gewichtsklasse : public ZeileVon<Gewichtsklasse> {
public:
    Gewichtsklasse(int altersgruppe, int pk, const QString& bezeichnung);
    // With its bounds in kilograms and grams (null variant = NULL), for reference (or not), status 0.
    static Gewichtsklasse vollstaendig(int altersgruppe, int pk, const QString& bezeichnung,
                                       const QVariant& kleiner, const QVariant& kleinerGramm,
                                       const QVariant& groesser, const QVariant& groesserGramm,
                                       bool forReference = true);

    // GewichtKleiner and GewichtGroesser in whole kilograms (null variant = NULL).
    Gewichtsklasse& grenzen(const QVariant& kleiner, const QVariant& groesser);
    Gewichtsklasse& forReference(bool ja) { return spalte(QStringLiteral("ForReference"), ja ? 1 : 0); }
    Gewichtsklasse& status(int wert) { return spalte(QStringLiteral("Status"), wert); }
};

} // namespace TurnierZeilen
