// The weigh lists as PDF: groups and pages, the weighed marks, the heading, texts in the tournament's
// language, the logo's size, and a file that cannot be written.
#include "data/DbError.h"
#include "data/Settings.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "reports/RptWiegelisteForm.h"
#include "support/ListenFixture.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Writes the list to a PDF in the installation folder and returns its path.
QString pdf(ListenTurnier& t, const WiegelisteParameter& parameter,
            const QString& name = QStringLiteral("liste.pdf")) {
    // A failed write only logs the error and still returns the path. The calling test then fails
    // on the file's content instead.
    TrptWiegelisteForm report(*t.dm, *t.turnier, t.settings.get());
    report.oeffnen(parameter);
    const QString datei = t.installation.filePath(name);
    QString fehler;
    if (!report.pdfSchreiben(datei, &fehler))
        qWarning() << "PDF not written:" << fehler;
    return datei;
}

// The names of the detail rows on a page (the lines that start with a "Name, Vorname").
QStringList namen(const QString& seitenText) {
    // Only lines that begin, after optional blanks, with word characters, a comma and a space, and
    // more word characters are captured. "Adler, Tom  JC Bonn  2008" yields "Adler, Tom". The
    // MultilineOption flag makes ^ match at each line. The UseUnicodePropertiesOption flag lets \w
    // cover umlauts. Digits count as word characters too, so "Name080, Vorname" matches. The
    // expression is static, so it is compiled once.
    QStringList gefunden;
    static const QRegularExpression zeile(QStringLiteral("^\\s*(\\w+, \\w+)"),
                                          QRegularExpression::MultilineOption |
                                              QRegularExpression::UseUnicodePropertiesOption);
    auto it = zeile.globalMatch(seitenText);
    while (it.hasNext())
        gefunden << it.next().captured(1);
    return gefunden;
}
} // namespace

class TstReportsWiegeliste : public QObject {
    Q_OBJECT

private slots:
    // Age group 2 has two weight classes, printed on pages 1 and 2. Each page carries the heading
    // with the tournament name, a line holding only the title, its own class title and its own
    // participant count.
    void oneAgeGroupPrintsEachClassOnItsOwnPage() {
        ListenTurnier t;
        const QString datei = pdf(t, WiegelisteParameter::eineAltersgruppe(2, true));
        QCOMPARE(PdfText::seiten(datei), 2);
        const QString erste = PdfText::seite(datei, 1);
        const QString zweite = PdfText::seite(datei, 2);
        for (const QString& seite : {erste, zweite}) {
            QVERIFY2(seite.contains(QStringLiteral("Wiegeliste Landesmeisterschaft")), qPrintable(seite));
            QVERIFY(seite.contains(
                QRegularExpression(QStringLiteral("^Wiegeliste\\s*$"), QRegularExpression::MultilineOption)));
        }
        QVERIFY2(erste.contains(QStringLiteral("U18 m -60 kg")), qPrintable(erste));
        QVERIFY(erste.contains(QStringLiteral("3 Teilnehmer")));
        QCOMPARE(namen(erste), (QStringList{"Adler, Tom", "Berg, Ole", "Cramer, Jan"}));
        QVERIFY2(zweite.contains(QStringLiteral("U18 m -66 kg")), qPrintable(zweite));
        QVERIFY(zweite.contains(QStringLiteral("1 Teilnehmer")));
        QCOMPARE(namen(zweite), QStringList{"Dorn, Max"});
        // Columns: the tournament's club and state levels, year of birth, the weighed mark.
        QVERIFY(
            erste.contains(QRegularExpression(QStringLiteral("Name\\s+Verein\\s+JG\\s+gewogen\\s+Land"))));
        // The full list prints "x" after the year of birth of a weighed participant, followed by
        // the state level.
        QVERIFY(
            erste.contains(QRegularExpression(QStringLiteral("Adler, Tom\\s+JC Bonn\\s+2008\\s+x\\s+NRW"))));
        QVERIFY(erste.contains(QStringLiteral("Seite: 1")));
        QVERIFY(zweite.contains(QStringLiteral("Seite: 2")));
        // "Stand: " precedes the print time, which the export test strips before comparing.
        QVERIFY(erste.contains(QStringLiteral("Stand: ")));
    }

    // gruppen() holds each group with the page it starts on. Across all age groups the order runs
    // U15, then U18, then Männer, and here every class fits on one page.
    void allAgeGroupsRunYoungestFirst() {
        ListenTurnier t;
        TrptWiegelisteForm report(*t.dm, *t.turnier, t.settings.get());
        report.oeffnen(WiegelisteParameter::alleAltersgruppen(true));
        QStringList gruppen;
        for (int g = 0; g < report.report().gruppen().size(); ++g)
            gruppen << report.gruppenTitel(g) + QLatin1Char('@') +
                           QString::number(report.report().gruppen().at(g).ersteSeite);
        QCOMPARE(gruppen,
                 (QStringList{"U15 w -40 kg@1", "U18 m -60 kg@2", "U18 m -66 kg@3", "Männer -73 kg@4"}));
    }

    void weighedMarksDecideWhoIsListed_data() {
        QTest::addColumn<bool>("zeigeAlle");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<QString>("titel");
        // NULL (never weighed), empty and a blank are all "not weighed"; only "x" is weighed.
        QTest::newRow("weigh list: everyone, with x")
            << true << QStringList{"Fuchs, Lena", "Adler, Tom", "Berg, Ole",
                                   "Cramer, Jan", "Dorn, Max",  "Ernst, Paul"}
            << "Wiegeliste";
        QTest::newRow("not weighed: no x, NULL included")
            << false << QStringList{"Fuchs, Lena", "Berg, Ole", "Cramer, Jan", "Ernst, Paul"}
            << "Nicht gewogene Teilnehmer";
    }
    // Names are gathered page by page, so the expected list also fixes the group order. The
    // heading starts with the list's title. The "x" column appears only on the full list. The -66
    // kg class, whose only entry is weighed, vanishes from the not-weighed list.
    void weighedMarksDecideWhoIsListed() {
        QFETCH(bool, zeigeAlle);
        QFETCH(QStringList, erwartet);
        QFETCH(QString, titel);
        ListenTurnier t;
        const QString datei = pdf(t, WiegelisteParameter::alleAltersgruppen(zeigeAlle));
        QStringList gelistet;
        for (int s = 1; s <= PdfText::seiten(datei); ++s)
            gelistet << namen(PdfText::seite(datei, s));
        QCOMPARE(gelistet, erwartet);
        const QString text = PdfText::alles(datei);
        QVERIFY(text.contains(titel + QStringLiteral(" Landesmeisterschaft in Köln")));
        const bool mitX =
            text.contains(QRegularExpression(QStringLiteral("Adler, Tom\\s+JC Bonn\\s+2008\\s+x\\s")));
        QCOMPARE(mitX, zeigeAlle);
        // The class whose only entry is weighed has no page on the list of those not weighed.
        QCOMPARE(text.contains(QStringLiteral("U18 m -66 kg")), zeigeAlle);
    }

    void aLongClassRepeatsThePageHeadingButNotTheGroupHeader() {
        ListenTurnier t;
        // Adds 80 participants to age group 5; with the existing entry that makes the 81 rows
        // counted below.
        t.vieleTeilnehmer(5, 1, 80, 100);
        const QString datei = pdf(t, WiegelisteParameter::eineAltersgruppe(5, true));
        const int seiten = PdfText::seiten(datei);
        QCOMPARE(seiten, 3); // 81 rows: 35 under the group header, 40 on a full page, 6 on the last
        QStringList alle;
        for (int s = 1; s <= seiten; ++s) {
            const QString text = PdfText::seite(datei, s);
            QVERIFY2(
                text.contains(QStringLiteral("Wiegeliste Landesmeisterschaft in Köln am 01.02-02.02.2018")),
                qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Seite: %1").arg(s)));
            // The group header, with its count, class title and column titles, appears only on the
            // class's first page. The page heading and page number appear on every page.
            QCOMPARE(text.contains(QStringLiteral("81 Teilnehmer")), s == 1);
            QCOMPARE(text.contains(QStringLiteral("Männer -73 kg")), s == 1);
            QCOMPARE(text.contains(QRegularExpression(QStringLiteral("Name\\s+Verein\\s+JG"))), s == 1);
            alle << namen(text);
        }
        QCOMPARE(alle.size(), 81);
        QCOMPARE(alle.first(), QStringLiteral("Ernst, Paul"));
        // The rows continue across pages in order, from the existing participant to the last added
        // one.
        QCOMPARE(alle.last(), QStringLiteral("Name080, Vorname"));
    }

    // A single day prints one full date. Otherwise the start prints day and month only and the end
    // prints the full date, so over the new year only the end's year appears.
    void headingDates_data() {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("datum");
        QTest::newRow("two days") << "2018-02-01"
                                  << "2018-02-02"
                                  << "01.02-02.02.2018";
        QTest::newRow("one day") << "2018-02-01"
                                 << "2018-02-01"
                                 << "01.02.2018";
        QTest::newRow("over new year") << "2017-12-30"
                                       << "2018-01-02"
                                       << "30.12-02.01.2018";
    }
    void headingDates() {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, datum);
        // The fixture takes the tournament's language and its first and last day.
        ListenTurnier t(QStringLiteral("DE"), von, bis);
        TrptWiegelisteForm report(*t.dm, *t.turnier, t.settings.get());
        report.oeffnen(WiegelisteParameter::eineAltersgruppe(7, false));
        const QString kopf =
            QStringLiteral("Nicht gewogene Teilnehmer Landesmeisterschaft in Köln am ") + datum;
        // Kopfzeile gives the same text that heads the PDF's first page.
        QCOMPARE(report.Kopfzeile(), kopf);
        const QString datei = t.installation.filePath(QStringLiteral("kopf.pdf"));
        QVERIFY(report.pdfSchreiben(datei));
        QVERIFY(PdfText::seite(datei, 1).contains(kopf));
        // The suggested export file is named after the list's title.
        QVERIFY(report.StandardExportDatei().endsWith(QStringLiteral("/Nicht gewogene Teilnehmer.pdf")));
    }

    // The tournament row is changed through the installation's own connection after the fixture
    // has loaded it. The heading shows the new name and place, so oeffnen takes them from the
    // database as it is at that moment.
    void theHeadingShowsTheTournamentAsItIsNow() {
        ListenTurnier t;
        // Renamed by the main module while this station runs.
        t.installation.exec(
            {QStringLiteral("update Turnier set Bezeichnung = 'Landesfinale', Ort = 'Bonn'")});
        TrptWiegelisteForm report(*t.dm, *t.turnier, t.settings.get());
        report.oeffnen(WiegelisteParameter::eineAltersgruppe(7, true));
        QCOMPARE(report.Kopfzeile(), QStringLiteral("Wiegeliste Landesfinale in Bonn am 01.02-02.02.2018"));
    }

    // With "EN" the list's fixed texts are English, while the tournament name and place appear as
    // stored. The count uses the singular for one participant and the plural otherwise.
    void theTournamentsLanguageGivesTheTexts() {
        // The user interface stays German; the list speaks the tournament's language.
        ListenTurnier t(QStringLiteral("EN"));
        const QString datei = pdf(t, WiegelisteParameter::eineAltersgruppe(2, false));
        const QString text = PdfText::seite(datei, 1);
        QVERIFY2(text.contains(QStringLiteral("Participants not weighed Landesmeisterschaft in Köln on "
                                              "01.02-02.02.2018")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("2 participants")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Name\\s+Club\\s+YoB\\s+weighed\\s+State"))));
        QVERIFY(text.contains(QStringLiteral("Page: 1")));
        QVERIFY(text.contains(QStringLiteral("As of: ")));
        QVERIFY(TrptWiegelisteForm::TeilnehmerzahlText(1) == QStringLiteral("1 participant"));
    }

    // With every participant weighed, the not-weighed list is still one page, carrying "Keine
    // Teilnehmer." and a page number but no rows.
    void nobodyLeftGivesOneBlankPage() {
        ListenTurnier t;
        t.installation.exec({QStringLiteral("update Teilnehmer set gewogen = 'x'")});
        const QString datei = pdf(t, WiegelisteParameter::alleAltersgruppen(false));
        QCOMPARE(PdfText::seiten(datei), 1);
        const QString text = PdfText::seite(datei, 1);
        QVERIFY(text.contains(QStringLiteral("Keine Teilnehmer.")));
        QVERIFY(text.contains(QStringLiteral("Seite: 1")));
        QVERIFY(namen(text).isEmpty());
    }

    void logoSize_data() {
        QTest::addColumn<QSize>("pixel");
        QTest::addColumn<QSizeF>("mm");
        // Fitted into 120 x 50 pixels with the aspect kept, then 254 pixels to 100 mm, plus one.
        // 100 x 40: edges 99 / 39 stay.
        QTest::newRow("small stays") << QSize(100, 40) << QSizeF(38 + 1, 15 + 1);
        // 100 x 200: bottom 199 -> 49, right 99 * 50 div 199 - 1 = 23.
        QTest::newRow("too high") << QSize(100, 200) << QSizeF(9 + 1, 19 + 1);
        // 600 x 100: right 599 -> 301 with bottom 49, then right 119 and bottom 49 * 120 div 301 - 1 = 18.
        QTest::newRow("too high, then too wide") << QSize(600, 100) << QSizeF(46 + 1, 7 + 1);
    }
    void logoSize() {
        QFETCH(QSize, pixel);
        QFETCH(QSizeF, mm);
        // LogoGroesseMm is computed from the pixel size alone, without a report or database.
        QCOMPARE(TrptWiegelisteForm::LogoGroesseMm(pixel), mm);
    }

    // pdfimages -list prints each embedded image with its width and height. The 240 × 100 logo
    // must appear exactly when DBUseLogoInWiegeliste is set. The same file name is reused, so the
    // second run overwrites the first.
    void theLogoIsPrintedWhenTheSettingsAskForIt() {
        ListenTurnier t;
        QImage logo(240, 100, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        t.settings->BmpLogo = logo;
        for (bool mitLogo : {false, true}) {
            t.settings->DBUseLogoInWiegeliste = mitLogo;
            const QString datei =
                pdf(t, WiegelisteParameter::eineAltersgruppe(7, true), QStringLiteral("logo.pdf"));
            QProcess bilder;
            bilder.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), datei});
            QVERIFY(bilder.waitForFinished());
            const QString liste = QString::fromUtf8(bilder.readAllStandardOutput());
            QCOMPARE(liste.contains(QRegularExpression(QStringLiteral("\\s240\\s+100\\s"))), mitLogo);
        }
    }

    // Two kinds of target cannot be written: a path inside a missing folder, and a path that is
    // already a folder.
    void aFileThatCannotBeWrittenIsReported_data() {
        QTest::addColumn<QString>("ziel");
        QTest::newRow("folder missing") << "fehlt/liste.pdf";
        QTest::newRow("a folder of that name") << "ordner";
    }
    void aFileThatCannotBeWrittenIsReported() {
        QFETCH(QString, ziel);
        ListenTurnier t;
        QVERIFY(QDir().mkpath(t.installation.filePath(QStringLiteral("ordner"))));
        TrptWiegelisteForm report(*t.dm, *t.turnier, t.settings.get());
        report.oeffnen(WiegelisteParameter::alleAltersgruppen(true));
        QString fehler;
        // pdfSchreiben returns false and fills in the error text instead of throwing.
        QVERIFY(!report.pdfSchreiben(t.installation.filePath(ziel), &fehler));
        QVERIFY(!fehler.isEmpty());
        // The existing folder must still be a folder after the failed write.
        QVERIFY(QFileInfo(t.installation.filePath(QStringLiteral("ordner"))).isDir());
    }

    // The printer is set to Letter, yet the printed PDF is A4, so drucken sets the page size
    // itself. pdfinfo prints the page size with "(A4)". The printed text must match the text that
    // pdfSchreiben writes.
    void printingPaintsTheSamePages() {
        // The printer path (full page, A4) through a printer that writes PDF, as "Print to file" does.
        ListenTurnier t;
        TrptWiegelisteForm report(*t.dm, *t.turnier, t.settings.get());
        report.oeffnen(WiegelisteParameter::alleAltersgruppen(true));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        const QString gedruckt = t.installation.filePath(QStringLiteral("gedruckt.pdf"));
        printer.setOutputFileName(gedruckt);
        report.drucken(printer);
        const QString exportiert = t.installation.filePath(QStringLiteral("exportiert.pdf"));
        QVERIFY(report.pdfSchreiben(exportiert));
        QCOMPARE(PdfText::seiten(gedruckt), 4);
        QCOMPARE(PdfText::alles(gedruckt), PdfText::alles(exportiert));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {gedruckt});
        QVERIFY(info.waitForFinished());
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(A4)")));
    }

    // Dropping AktGewichtsklasse makes oeffnen throw DbError; the list commands turn this into the
    // error message seen in the main-window test.
    void aMissingTableIsADatabaseError() {
        ListenTurnier t;
        t.installation.exec({QStringLiteral("drop table AktGewichtsklasse")});
        TrptWiegelisteForm report(*t.dm, *t.turnier, t.settings.get());
        QVERIFY_THROWS_EXCEPTION(DbError, report.oeffnen(WiegelisteParameter::alleAltersgruppen(true)));
    }
};

QTEST_MAIN(TstReportsWiegeliste)
#include "tst_reports_wiegeliste.moc"
