#include "support/UiTurnier.h"

#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/Tdmtn.h"
#include "model/Waagenstatus.h"
#include "ui/TeilnehmerForm.h"

namespace {
QStringList teilnehmerZeilen() {
    const QString kopf = QStringLiteral(
        "insert into Teilnehmer (TeilnehmerPK, Nachname, Vorname, AltersgruppePK, GewichtsklassePK, gewogen, "
        "Geburtsjahr, GradPK, REDAusgeschrieben, REDKuerzel, GewichtGramm, PlatzPK, VereinPK, GKTNPK, "
        "AllkategorieTNPK, KataTNPK) values ");
    const char* werte[] = {
        "(1, 'Müller', 'Anna', 3, 1, 'x', 2009, 5, 'JC Bonn', 'BN', 51500, 1, 1, 1, -1, -1)",
        "(2, 'Mustermann', 'Max', 12, 1, '', 1990, 9, 'TSV Köln', 'K', NULL, 0, 2, 2, -1, -1)",
        "(3, 'Maier', 'Paul', 1, 2, NULL, 2011, 1, 'JC Aachen', 'AC', NULL, 0, 3, 3, -1, -1)",
        "(4, 'Münch', 'Lea', 3, 2, ' ', 2008, 5, 'JC Bonn', 'BN', NULL, 2, 1, 4, -1, -1)",
        "(5, 'Zander', 'Tim', 12, 3, 'x', 1985, 9, 'Budokan Essen', 'E', 80100, 0, 4, 5, -1, -1)",
        "(6, 'Mueller', 'Jan', 1, 1, '', 2010, 1, 'TSV Köln', 'K', NULL, 0, 2, 6, -1, -1)",
        "(7, 'Nagel', 'Eva', 3, 1, '', NULL, 5, 'JC Aachen', 'AC', NULL, 3, 3, 7, -1, -1)",
        "(8, 'Mayer', 'Ben', 12, 2, 'x', 1999, 9, 'Budokan Essen', 'E', 66500, 0, 4, 8, -1, -1)",
        "(9, 'Müller', 'Bernd', 12, 2, '', 1995, 1, 'TSV Köln', 'K', NULL, 0, 2, 9, -1, -1)",
        "(10, 'Ohne', 'Platz', 12, 1, '', 1990, 1, 'TSV Köln', 'K', NULL, NULL, 2, 10, -1, -1)",
        "(11, 'Ohne', 'Grad', 12, 1, '', 1990, 99, 'TSV Köln', 'K', NULL, 0, 2, 11, -1, -1)",
        "(12, 'O''Brien', 'Liam', 12, 1, '', 1993, 5, 'Budokan Essen', 'E', 100, 0, 4, 12, -1, -1)",
    };
    QStringList zeilen;
    for (const char* w : werte)
        zeilen << kopf + QString::fromUtf8(w);
    return zeilen;
}
} // namespace

UiTurnier::UiTurnier(const QString& bezeichnung, int verbandEbene, int kuerzelEbene) {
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
        QStringLiteral(
            "insert into AktAltersgruppe (AltersgruppePK, Bezeichnung, Toleranz, GewichtAnWaageAendern, "
            "LosverfahrenPK) values (1, 'U15 m', 100, 1, 0), (3, 'U18 w', 100, 1, 1), "
            "(12, 'Männer', 200, 0, 1)"),
        QStringLiteral(
            "insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, GewichtKleiner, "
            "GewichtGroesser, ForReference, Status) values "
            "(1, 1, '-50 kg', 50, 46, 1, 0), (1, 2, '-55 kg', 55, 50, 1, 0), "
            "(3, 1, '-52 kg', 52, 48, 1, 0), (3, 2, '-57 kg', 57, 52, 1, 1), "
            "(12, 1, '-66 kg', 66, 60, 1, 0), (12, 2, '-73 kg', 73, 66, 1, 0), "
            "(12, 3, '+73 kg', NULL, 73, 1, 0)"),
    };
    // One transaction: one write to the disk instead of one per row.
    installation.exec(QStringList{QStringLiteral("begin")} + sql + teilnehmerZeilen() +
                      QStringList{QStringLiteral("commit")});
    dm = installation.connect();
    turnier = std::make_unique<TdmTurnier>(*dm);
    tn = std::make_unique<Tdmtn>(*dm);
}

UiTurnier::~UiTurnier() {
    tn.reset();
    turnier.reset();
    dm.reset();
}

std::unique_ptr<TTeilnehmerFormZETHRAWERKRLW6> UiTurnier::fenster() {
    return std::make_unique<TTeilnehmerFormZETHRAWERKRLW6>(*tn, *turnier, waage);
}

void UiTurnier::alleTeilnehmerLoeschen() const {
    installation.exec({QStringLiteral("delete from Teilnehmer")});
}
