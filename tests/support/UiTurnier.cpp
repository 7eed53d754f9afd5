/*
 * Fills a TestInstallation with a small tournament for the window tests and opens the modules on
 * it. teilnehmerZeilen turns a table of entries into one insert per participant; the constructor
 * adds the tournament, settings, grades, places, age groups and weight classes, writes all of it
 * in one transaction, and only then connects and builds turnier and tn. fenster builds the
 * participant window on those members, and alleTeilnehmerLoeschen empties the participant table
 * through a scratch connection of the installation.
 */
#include "support/UiTurnier.h"

#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/Tdmtn.h"
#include "model/Waagenstatus.h"
#include "support/TurnierZeilen.h"
#include "ui/TeilnehmerForm.h"

namespace {
// One participant as the fixture table lists it; the QVariant fields may hold a null variant,
// which sqlWert writes as NULL.
struct Eintrag {
    int pk;
    const char* nachname;
    const char* vorname;
    int altersgruppe;
    int gewichtsklasse;
    QVariant gewogen;
    QVariant geburtsjahr;
    int grad;
    const char* verein;
    const char* kuerzel;
    QVariant gewichtGramm;
    QVariant platz;
    int vereinPK;
};

QStringList teilnehmerZeilen() {
    // The four gewogen marks of the table: a null variant (NULL), 'x', an empty text and a single
    // blank, each stored as a distinct value.
    const QVariant null;
    const QVariant x = QStringLiteral("x");
    const QVariant leer = QStringLiteral("");
    const QVariant blank = QStringLiteral(" ");
    // Entry 7 has a null year, entry 10 a null place, and entry 11 grade 99, which DefGrad below
    // never defines (it has 1, 5 and 9); entry 12's apostrophe passes through the quoting in
    // sqlWert.
    const Eintrag eintraege[] = {
        {1, "Müller", "Anna", 3, 1, x, 2009, 5, "JC Bonn", "BN", 51500, 1, 1},
        {2, "Mustermann", "Max", 12, 1, leer, 1990, 9, "TSV Köln", "K", null, 0, 2},
        {3, "Maier", "Paul", 1, 2, null, 2011, 1, "JC Aachen", "AC", null, 0, 3},
        {4, "Münch", "Lea", 3, 2, blank, 2008, 5, "JC Bonn", "BN", null, 2, 1},
        {5, "Zander", "Tim", 12, 3, x, 1985, 9, "Budokan Essen", "E", 80100, 0, 4},
        {6, "Mueller", "Jan", 1, 1, leer, 2010, 1, "TSV Köln", "K", null, 0, 2},
        {7, "Nagel", "Eva", 3, 1, leer, null, 5, "JC Aachen", "AC", null, 3, 3},
        {8, "Mayer", "Ben", 12, 2, x, 1999, 9, "Budokan Essen", "E", 66500, 0, 4},
        {9, "Müller", "Bernd", 12, 2, leer, 1995, 1, "TSV Köln", "K", null, 0, 2},
        {10, "Ohne", "Platz", 12, 1, leer, 1990, 1, "TSV Köln", "K", null, null, 2},
        {11, "Ohne", "Grad", 12, 1, leer, 1990, 99, "TSV Köln", "K", null, 0, 2},
        {12, "O'Brien", "Liam", 12, 1, leer, 1993, 5, "Budokan Essen", "E", 100, 0, 4},
    };
    QStringList zeilen;
    // Each entry becomes its own insert; person(e.pk) gives GKTNPK the entry's own key and -1 for
    // Allkategorie and Kata, and fromUtf8 keeps the umlauts of the source literals.
    for (const Eintrag& e : eintraege)
        zeilen << TurnierZeilen::Teilnehmer(e.pk, QString::fromUtf8(e.nachname), QString::fromUtf8(e.vorname))
                      .altersgruppe(e.altersgruppe)
                      .gewichtsklasse(e.gewichtsklasse)
                      .gewogen(e.gewogen)
                      .geburtsjahr(e.geburtsjahr)
                      .grad(e.grad)
                      .red(QString::fromUtf8(e.verein), QString::fromUtf8(e.kuerzel))
                      .gewichtGramm(e.gewichtGramm)
                      .platz(e.platz)
                      .verein(e.vereinPK)
                      .person(e.pk)
                      .sql();
    return zeilen;
}
} // namespace

UiTurnier::UiTurnier(const QString& bezeichnung, int verbandEbene, int kuerzelEbene) {
    using namespace TurnierZeilen;
    // Each class gets only kilogram bounds, ForReference 1 and status 0 unless given; klasse(12,
    // 3, "+73 kg", QVariant(), 73) writes GewichtKleiner NULL and GewichtGroesser 73.
    const auto klasse = [](int altersgruppe, int pk, const char* name, const QVariant& kleiner,
                           const QVariant& groesser, int status = 0) {
        Gewichtsklasse k(altersgruppe, pk, QString::fromUtf8(name));
        k.grenzen(kleiner, groesser).forReference(true).status(status);
        return k;
    };
    // Quotes in the tournament's name are doubled, so "Bezirk's" is stored as 'Bezirk''s'. Each
    // age group sets toleranz, gewichtAnWaageAendern and losverfahren in the same order, and each
    // class goes through klasse, because Zeile::sql throws when the rows of one statement set
    // different columns.
    QStringList sql{
        QStringLiteral(
            "insert into Turnier (Bezeichnung, Ort, DatumVon, DatumBis, VerbandEbenePK, KuerzelEbenePK, "
            "LosEbenePK, VerbandPK, AktVereinPK, AktTNPK, Sprachcode) values ('%1', 'Bonn', "
            "'2024-03-16 00:00:00', '2024-03-16 00:00:00', %2, %3, 7, 10, 10, 12, 'DE')")
            .arg(QString(bezeichnung).replace(QLatin1Char('\''), QStringLiteral("''")))
            .arg(verbandEbene)
            .arg(kuerzelEbene),
        QStringLiteral(
            "insert into Settings (ClientVersionErforderlich, ErsterTNColorScreen, ErsterTNColorPrintout, "
            "ZweiterTNColorScreen, ZweiterTNColorPrintout, UseLogoInWiegeliste) values ('', 0, 0, 2, 2, 1)"),
        QStringLiteral(
            "insert into DefGrad (GradPK, Bezeichnung) values (1, '8. Kyu'), (5, '4. Kyu'), (9, '1. Dan')"),
        QStringLiteral(
            "insert into DefPlatz (PlatzPK, Bezeichnung, Kuerzel) values (0, '', ''), (1, '1. Platz', '1.'), "
            "(2, '2. Platz', '2.'), (3, '3. Platz', '3.')"),
        Zeile::sql(
            {Altersgruppe(1, QStringLiteral("U15 m")).toleranz(100).gewichtAnWaageAendern(1).losverfahren(0),
             Altersgruppe(3, QStringLiteral("U18 w")).toleranz(100).gewichtAnWaageAendern(1).losverfahren(1),
             Altersgruppe(12, QStringLiteral("Männer"))
                 .toleranz(200)
                 .gewichtAnWaageAendern(0)
                 .losverfahren(1)}),
        Zeile::sql({klasse(1, 1, "-50 kg", 50, 46), klasse(1, 2, "-55 kg", 55, 50),
                    klasse(3, 1, "-52 kg", 52, 48), klasse(3, 2, "-57 kg", 57, 52, 1),
                    klasse(12, 1, "-66 kg", 66, 60), klasse(12, 2, "-73 kg", 73, 66),
                    klasse(12, 3, "+73 kg", QVariant(), 73)}),
    };
    // One transaction: one write to the disk instead of one per row.
    installation.exec(QStringList{QStringLiteral("begin")} + sql + teilnehmerZeilen() +
                      QStringList{QStringLiteral("commit")});
    // Connecting after the commit means the module opens a database that already holds every row
    // written above.
    dm = installation.connect();
    turnier = std::make_unique<TdmTurnier>(*dm);
    tn = std::make_unique<Tdmtn>(*dm);
}

UiTurnier::~UiTurnier() {
    // Released in reverse order of building, turnier and tn before the object they were built
    // from, and all of them before the installation member and its temporary folder go.
    tn.reset();
    turnier.reset();
    dm.reset();
}

std::unique_ptr<TTeilnehmerFormZETHRAWERKRLW6> UiTurnier::fenster() {
    // Each call builds a new window from *tn, *turnier and waage and hands its ownership to the
    // caller.
    return std::make_unique<TTeilnehmerFormZETHRAWERKRLW6>(*tn, *turnier, waage);
}

void UiTurnier::alleTeilnehmerLoeschen() const {
    // Deletes every Teilnehmer row through a scratch connection of the installation; the other
    // tournament tables keep their rows.
    installation.exec({QStringLiteral("delete from Teilnehmer")});
}
