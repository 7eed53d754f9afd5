/*
 * Builds the club-test tournament and queries it back as text. One transaction fills the
 * tournament row with the three level keys given to the constructor, the level names, the
 * association tree, three clubs with their association rows, three participants and two lots. The
 * tournament and lot modules for the fixture's workstations `a` and `b` are then created on that
 * data. The three query helpers read tables through `installation`, each row as one string, so a
 * test can compare the state before and after a club save.
 */
#include "support/VereinTurnier.h"

#include "data/TdmTurnier.h"
#include "model/TdmLosen.h"
#include "support/TurnierZeilen.h"

namespace {
// An entry of a club with the club texts it was entered with; its own weight-class entry.
TurnierZeilen::Teilnehmer mitglied(int pk, const char* nachname, const char* vorname, int verein,
                                   const char* ausgeschrieben, const char* kuerzel) {
    // Participants 1 and 2 get "alt" as both club texts, which differs from club 5's name;
    // participant 3 gets texts that fit club 6.
    TurnierZeilen::Teilnehmer t(pk, QString::fromUtf8(nachname), QString::fromUtf8(vorname));
    // `person(pk)` uses the entry's own key as its person link, so the three entries count as
    // three separate people.
    t.verein(verein).red(QString::fromUtf8(ausgeschrieben), QString::fromUtf8(kuerzel)).person(pk);
    return t;
}
} // namespace

VereinTurnier::VereinTurnier(int losEbene, int verbandEbene, int kuerzelEbene) {
    // The statements run between begin and commit so the whole set lands together before any
    // module below reads it. The `arg` calls fill %1, %2 and %3 in the order of the columns, so
    // the defaults (9, 9, 7) store VerbandEbenePK 9, KuerzelEbenePK 7 and LosEbenePK 9.
    installation.exec({
        QStringLiteral("begin"),
        QStringLiteral("insert into Turnier (Bezeichnung, Ort, VerbandEbenePK, KuerzelEbenePK, LosEbenePK, "
                       "VerbandPK, AktVereinPK, Sprachcode) values ('Bezirkspokal', 'Hannover', %1, %2, %3, "
                       "20, 10, 'DE')")
            .arg(verbandEbene)
            .arg(kuerzelEbene)
            .arg(losEbene),
        QStringLiteral("insert into VerbandEbenePK values (2, 'Verband'), (3, 'Nation'), (4, 'Region'), "
                       "(5, 'Gruppe'), (6, 'Land'), (7, 'Bezirk'), (8, 'Kreis'), (9, 'Verein')"),
        QStringLiteral("insert into Verband (VerbandPK, Aktiv, Bezeichnung, Kuerzel, Nummer, EbenePK, "
                       "NaechsteEbenePK) values "
                       "(2, 1, 'Deutscher Judo-Bund', 'DJB', '1', 2, 0), "
                       "(20, 1, 'Niedersachsen', 'NJV', '20', 6, 2), (21, 1, 'Bayern', 'BJV', '21', 6, 2), "
                       "(25, 1, 'Sonderverband', 'SV', '25', 7, 2), "
                       "(30, 1, 'Bezirk Hannover', 'HAN', '30', 7, 20), "
                       "(31, 1, 'Bezirk Braunschweig', 'BS', '31', 7, 20), "
                       "(32, 1, 'Oberbayern', 'OB', '32', 7, 21), "
                       "(33, 1, 'Bezirk Lüneburg', 'LG', '33', 7, 20), "
                       "(40, 1, 'Kreis Hildesheim', 'HI', '40', 8, 30), "
                       "(41, 1, 'Kreis Hameln', 'HM', '41', 8, 30), "
                       "(42, 1, 'Kreis Augsburg', 'A', '42', 8, 32)"),
        QStringLiteral("insert into Verein (VereinPK, Bezeichnung, SortierBezeichnung, Ort, StatusAenderung) "
                       "values (5, 'JC Hildesheim', 'Hildesheim', 'Hildesheim', 0), "
                       "(6, 'TSV München', 'München', 'München', 0), (7, 'Ohne Verband', 'Ohne', '', 0)"),
        QStringLiteral("insert into VereinVerband (VereinPK, EbenePK, VerbandPK) values "
                       "(5, 8, 40), (5, 7, 30), (5, 6, 20), (5, 2, 2), (6, 7, 32), (6, 6, 21), (6, 2, 2)"),
        TurnierZeilen::Zeile::sql({mitglied(1, "Muster", "Max", 5, "alt", "alt"),
                                   mitglied(2, "Muster", "Eva", 5, "alt", "alt"),
                                   mitglied(3, "Huber", "Sepp", 6, "TSV München", "OB")}),
        QStringLiteral("insert into Lose (VerbandPK, LosNR) values (5, 1), (6, 2)"),
        QStringLiteral("commit"),
    });
    // The modules are created only after the commit, so their first reads already see every
    // inserted row; A and B each get their own pair on their own connection.
    turnierA = std::make_unique<TdmTurnier>(*a.dm);
    losenA = std::make_unique<TdmLosen>(*a.dm);
    turnierB = std::make_unique<TdmTurnier>(*b.dm);
    losenB = std::make_unique<TdmLosen>(*b.dm);
}

VereinTurnier::~VereinTurnier() = default;

// A higher EbenePK is a lower level, so the descending order lists club 5 as 8, 7, 6, 2, from the
// district down to the national body.
QStringList VereinTurnier::vereinVerband(int vereinPK) const {
    return installation.rows(
        QStringLiteral("select VereinPK, EbenePK, VerbandPK from VereinVerband where VereinPK = %1 "
                       "order by EbenePK desc")
            .arg(vereinPK));
}

QStringList VereinTurnier::teilnehmertexte(int vereinPK) const {
    return installation.rows(QStringLiteral("select TeilnehmerPK, REDAusgeschrieben, REDKuerzel from "
                                            "Teilnehmer where VereinPK = %1 order by TeilnehmerPK")
                                 .arg(vereinPK));
}

// Each query's rows are followed by "--" so that a row which moves from one table to another still
// shows up as a difference.
QStringList VereinTurnier::alles() const {
    QStringList a;
    for (const char* sql :
         {"select * from Verein order by VereinPK",
          "select * from VereinVerband order by VereinPK, EbenePK, VerbandPK",
          "select TeilnehmerPK, VereinPK, REDAusgeschrieben, REDKuerzel from Teilnehmer "
          "order by TeilnehmerPK",
          "select * from Lose order by VerbandPK, LosNR", "select AktVereinPK from Turnier"})
        a << installation.rows(QString::fromLatin1(sql)) << QStringLiteral("--");
    // The last query catches any change to the tournament's AktVereinPK counter as well.
    return a;
}
