#include "support/ListenFixture.h"

#include "data/Settings.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"

#include <QProcess>
#include <QRegularExpression>

ListenTurnier::ListenTurnier(const QString& sprachcode, const QString& datumVon, const QString& datumBis) {
    installation.exec({
        QStringLiteral("begin"),
        QStringLiteral(
            "insert into Turnier (Bezeichnung, Ort, DatumVon, DatumBis, VerbandEbenePK, KuerzelEbenePK, "
            "LosEbenePK, VerbandPK, AktVereinPK, AktTNPK, Sprachcode) values ('Landesmeisterschaft', "
            "'Köln', '%1 00:00:00', '%2 00:00:00', 9, 6, 6, 1, 10, 10, '%3')")
            .arg(datumVon, datumBis, sprachcode),
        QStringLiteral(
            "insert into Settings (ClientVersionErforderlich, ErsterTNColorScreen, ErsterTNColorPrintout, "
            "ZweiterTNColorScreen, ZweiterTNColorPrintout, UseLogoInWiegeliste) values ('', 0, 0, 2, 2, 0)"),
        QStringLiteral(
            "insert into AktAltersgruppe (AltersgruppePK, Bezeichnung, MinJahrgang, MaxJahrgang) values "
            "(2, 'U18 m', 2007, 2009), (5, 'Männer', 1900, 2006), (7, 'U15 w', 2010, 2012)"),
        QStringLiteral(
            "insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, Status) values "
            "(2, 1, '-60 kg', 0), (2, 2, '-66 kg', 0), (5, 1, '-73 kg', 0), (7, 1, '-40 kg', 0)"),
        QStringLiteral(
            "insert into Teilnehmer (TeilnehmerPK, Nachname, Vorname, AltersgruppePK, GewichtsklassePK, "
            "gewogen, Geburtsjahr, REDAusgeschrieben, REDKuerzel) values "
            "(1, 'Adler', 'Tom', 2, 1, 'x', 2008, 'JC Bonn', 'NRW'), "
            "(2, 'Berg', 'Ole', 2, 1, NULL, 2007, 'TSV Kiel', 'SH'), "
            "(3, 'Cramer', 'Jan', 2, 1, '', 2009, 'JC Bonn', 'NRW'), "
            "(4, 'Dorn', 'Max', 2, 2, 'x', 2008, 'Budokan Essen', 'NRW'), "
            "(5, 'Ernst', 'Paul', 5, 1, ' ', 1990, 'TSV Kiel', 'SH'), "
            "(6, 'Fuchs', 'Lena', 7, 1, NULL, 2011, 'JC Bonn', 'NRW')"),
        QStringLiteral("commit"),
    });
    dm = installation.connect();
    turnier = std::make_unique<TdmTurnier>(*dm);
    settings = std::make_unique<tSettings>();
    settings->Read1(*dm);
}

ListenTurnier::~ListenTurnier() {
    turnier.reset();
    dm.reset();
}

void ListenTurnier::vieleTeilnehmer(int altersgruppe, int gewichtsklasse, int anzahl, int abPK) const {
    QStringList zeilen;
    for (int i = 0; i < anzahl; ++i)
        zeilen << QStringLiteral("(%1, 'Name%2', 'Vorname', %3, %4, '', 2008, 'JC Bonn', 'NRW')")
                      .arg(abPK + i)
                      .arg(i + 1, 3, 10, QLatin1Char('0'))
                      .arg(altersgruppe)
                      .arg(gewichtsklasse);
    installation.exec(
        {QStringLiteral("insert into Teilnehmer (TeilnehmerPK, Nachname, Vorname, AltersgruppePK, "
                        "GewichtsklassePK, gewogen, Geburtsjahr, REDAusgeschrieben, REDKuerzel) values ") +
         zeilen.join(QStringLiteral(", "))});
}

namespace PdfText {
namespace {
QString ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(prozess.readAllStandardOutput());
}
} // namespace

int seiten(const QString& pdf) {
    const auto treffer = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                             .match(ausfuehren(QStringLiteral("pdfinfo"), {pdf}));
    return treffer.hasMatch() ? treffer.captured(1).toInt() : -1;
}

QString seite(const QString& pdf, int nummer) {
    return ausfuehren(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(nummer),
                       QStringLiteral("-l"), QString::number(nummer), pdf, QStringLiteral("-")});
}

QString alles(const QString& pdf) {
    return ausfuehren(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}
} // namespace PdfText
