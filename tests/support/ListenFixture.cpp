/*
 * Builds a list tournament from the given language code and dates, all inside one transaction. It
 * has settings, three age groups, four classes of status 0 and six entries whose weighed marks
 * cover "x", NULL, an empty text and a blank. It then opens a connection, a tournament module and
 * the settings on the finished data. PdfText runs the external pdfinfo and pdftotext programs to
 * read page counts and page text from generated PDFs.
 */
#include "support/ListenFixture.h"

#include "data/Settings.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "support/TurnierZeilen.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
// An entry of the list tournament: names, class, weighed mark, year and club texts only.
TurnierZeilen::Teilnehmer eintrag(int pk, const char* nachname, const char* vorname, int altersgruppe,
                                  int gewichtsklasse, const QVariant& gewogen, int geburtsjahr,
                                  const char* verein, const char* kuerzel) {
    // The const char* texts are read as UTF-8, so names with umlauts come through intact.
    TurnierZeilen::Teilnehmer t(pk, QString::fromUtf8(nachname), QString::fromUtf8(vorname));
    t.altersgruppe(altersgruppe)
        .gewichtsklasse(gewichtsklasse)
        .gewogen(gewogen)
        .geburtsjahr(geburtsjahr)
        .red(QString::fromUtf8(verein), QString::fromUtf8(kuerzel));
    return t;
}
} // namespace

ListenTurnier::ListenTurnier(const QString& sprachcode, const QString& datumVon, const QString& datumBis) {
    using namespace TurnierZeilen;
    // begin and commit wrap the inserts in one transaction. Only "x" counts as weighed, so Adler
    // and Dorn are weighed, while Berg (NULL), Cramer (""), Ernst (" ") and Fuchs (NULL) are not.
    // Each date text gets a midnight time appended, and the language code is inserted inside
    // quotes.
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
        Zeile::sql({Altersgruppe(2, QStringLiteral("U18 m")).jahrgaenge(2007, 2009),
                    Altersgruppe(5, QStringLiteral("Männer")).jahrgaenge(1900, 2006),
                    Altersgruppe(7, QStringLiteral("U15 w")).jahrgaenge(2010, 2012)}),
        Zeile::sql({Gewichtsklasse(2, 1, QStringLiteral("-60 kg")).status(0),
                    Gewichtsklasse(2, 2, QStringLiteral("-66 kg")).status(0),
                    Gewichtsklasse(5, 1, QStringLiteral("-73 kg")).status(0),
                    Gewichtsklasse(7, 1, QStringLiteral("-40 kg")).status(0)}),
        Zeile::sql({eintrag(1, "Adler", "Tom", 2, 1, QStringLiteral("x"), 2008, "JC Bonn", "NRW"),
                    eintrag(2, "Berg", "Ole", 2, 1, QVariant(), 2007, "TSV Kiel", "SH"),
                    eintrag(3, "Cramer", "Jan", 2, 1, QStringLiteral(""), 2009, "JC Bonn", "NRW"),
                    eintrag(4, "Dorn", "Max", 2, 2, QStringLiteral("x"), 2008, "Budokan Essen", "NRW"),
                    eintrag(5, "Ernst", "Paul", 5, 1, QStringLiteral(" "), 1990, "TSV Kiel", "SH"),
                    eintrag(6, "Fuchs", "Lena", 7, 1, QVariant(), 2011, "JC Bonn", "NRW")}),
        QStringLiteral("commit"),
    });
    // The connection is opened only after the commit, so the module and settings read the complete
    // tournament.
    dm = installation.connect();
    turnier = std::make_unique<TdmTurnier>(*dm);
    settings = std::make_unique<tSettings>();
    settings->Read1(*dm);
}

// The module is reset before the connection it was built on, whatever order the members are
// declared in.
ListenTurnier::~ListenTurnier() {
    turnier.reset();
    dm.reset();
}

// Adds entries with keys abPK to abPK+anzahl-1, named Name001, Name002 and so on. The zero padding
// to three digits keeps alphabetical order equal to numeric order up to 999. Every entry has the
// empty weighed mark, so none counts as weighed, and all are written in a single insert.
void ListenTurnier::vieleTeilnehmer(int altersgruppe, int gewichtsklasse, int anzahl, int abPK) const {
    QList<TurnierZeilen::Zeile> zeilen;
    for (int i = 0; i < anzahl; ++i)
        zeilen << eintrag(abPK + i, qPrintable(QStringLiteral("Name%1").arg(i + 1, 3, 10, QLatin1Char('0'))),
                          "Vorname", altersgruppe, gewichtsklasse, QStringLiteral(""), 2008, "JC Bonn",
                          "NRW");
    installation.exec({TurnierZeilen::Zeile::sql(zeilen)});
}

namespace PdfText {
namespace {
// Returns an empty string when the program does not finish within 60 seconds, which includes a
// program that fails to start. Otherwise returns its standard output decoded as UTF-8; its error
// output is not read.
QString ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(prozess.readAllStandardOutput());
}
} // namespace

// Returns -1 when no "Pages:" line is found, for example when pdfinfo did not run.
int seiten(const QString& pdf) {
    const auto treffer = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                             .match(ausfuehren(QStringLiteral("pdfinfo"), {pdf}));
    return treffer.hasMatch() ? treffer.captured(1).toInt() : -1;
}

// Passing the same number to -f and -l extracts exactly one page. "-" sends the text to standard
// output, and -layout keeps the columns in place.
QString seite(const QString& pdf, int nummer) {
    return ausfuehren(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(nummer),
                       QStringLiteral("-l"), QString::number(nummer), pdf, QStringLiteral("-")});
}

// The whole document in one text, with pages as pdftotext separates them.
QString alles(const QString& pdf) {
    return ausfuehren(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}
} // namespace PdfText
