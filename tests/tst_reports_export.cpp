// The weigh lists from the command line. The test program starts itself as the station with the
// export's arguments, so the real start-up path runs in a process of its own.
#include "app/AppState.h"
#include "reports/RptWiegelisteForm.h"
#include "reports/WiegelisteExport.h"
#include "startup/Anwendung.h"
#include "support/ListenFixture.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// Registering WiegelisteParameter as a metatype lets it serve as a QTest data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(WiegelisteParameter)

namespace {
// Holds the outcome of one child run. exitCode stays -1 when the run timed out and is -2 when the
// process crashed. fehler holds the child's standard error, or "<timeout>".
struct Lauf {
    int exitCode = -1;
    QString fehler;
};

// Starts this same test executable with the given arguments. main sees the export switch and runs
// the station instead of the tests.
Lauf exportieren(const QStringList& argumente) {
    QProcess prozess;
    prozess.start(QCoreApplication::applicationFilePath(), argumente);
    Lauf lauf;
    // The wait is capped at 120000 ms. On timeout the child is killed and waited for again, so it
    // has ended before the QProcess goes out of scope.
    if (!prozess.waitForFinished(120000)) {
        prozess.kill();
        prozess.waitForFinished();
        lauf.fehler = QStringLiteral("<timeout>");
        return lauf;
    }
    // After a crash the exit code is not meaningful, so -2 marks that case apart from both the
    // timeout value and any code the export returns.
    lauf.exitCode = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -2;
    lauf.fehler = QString::fromUtf8(prozess.readAllStandardError());
    return lauf;
}

// The text of a list without the print time, which differs between two runs.
QString ohneDruckzeit(QString text) {
    // Removes "Stand: " together with the run of digits, dots, colons and blanks after it. Two
    // lists printed at different moments then compare equal.
    return text.remove(QRegularExpression(QStringLiteral("Stand: [0-9.: ]+")));
}
} // namespace

class TstReportsExport : public QObject {
    Q_OBJECT

private slots:
    // The columns are the switches passed to the child, the parameters for rendering the same list
    // in this process, and the expected page count. The third row shows that "--age-group=7" is
    // read like the separated form.
    void exportWritesTheSameListWithoutRegisteringTheWorkstation_data() {
        QTest::addColumn<QStringList>("schalter");
        QTest::addColumn<WiegelisteParameter>("parameter");
        QTest::addColumn<int>("seiten");
        QTest::newRow("weigh list, one age group")
            << QStringList{"--age-group", "2"} << WiegelisteParameter::eineAltersgruppe(2, true) << 2;
        QTest::newRow("not weighed, all age groups")
            << QStringList{"--not-weighed"} << WiegelisteParameter::alleAltersgruppen(false) << 3;
        QTest::newRow("inline values") << QStringList{"--age-group=7", "--not-weighed"}
                                       << WiegelisteParameter::eineAltersgruppe(7, false) << 1;
    }
    // The export runs in a child process, and the same list is then rendered here with
    // TrptWiegelisteForm so the two texts can be compared. The final checks on Clients and Locking
    // show that the export station neither registered itself nor left a lock.
    void exportWritesTheSameListWithoutRegisteringTheWorkstation() {
        QFETCH(QStringList, schalter);
        QFETCH(WiegelisteParameter, parameter);
        QFETCH(int, seiten);
        ListenTurnier t;
        const QString datei = t.installation.filePath(QStringLiteral("export.pdf"));
        const Lauf lauf = exportieren(QStringList{"--weigh-list", datei} + schalter);
        // On failure the child's standard error is printed, so the export's own message appears in
        // the test log.
        QVERIFY2(lauf.exitCode == WiegelisteExport::Ok, qPrintable(lauf.fehler));
        QCOMPARE(PdfText::seiten(datei), seiten);

        // The comparison list is written to a second file in the same folder, so the exported file
        // stays untouched for the text comparison.
        TrptWiegelisteForm report(*t.dm, *t.turnier, t.settings.get());
        report.oeffnen(parameter);
        const QString vergleich = t.installation.filePath(QStringLiteral("vergleich.pdf"));
        QVERIFY(report.pdfSchreiben(vergleich));
        QCOMPARE(ohneDruckzeit(PdfText::alles(datei)), ohneDruckzeit(PdfText::alles(vergleich)));
        QCOMPARE(t.installation.scalar(QStringLiteral("select count(*) from Clients")).toInt(), 0);
        QCOMPARE(t.installation.scalar(QStringLiteral("select count(*) from Locking")).toInt(), 0);
    }

    // In these rows "@" stands for the installation folder, which is only known at run time.
    // "!ohne-db" is a marker, not an argument: the test removes it and deletes db.udl instead, so
    // the child starts without a database.
    void badArgumentsAndFailuresGiveTheirMessageAndExitCode_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("no file") << QStringList{"--weigh-list"} << int(WiegelisteExport::FalscheArgumente)
                                 << "Nach --weigh-list fehlt der Name der PDF-Datei.";
        QTest::newRow("unknown switch")
            << QStringList{"--weigh-list", "@/a.pdf", "--all"} << int(WiegelisteExport::FalscheArgumente)
            << "Unbekanntes Argument: --all";
        QTest::newRow("age group not a key") << QStringList{"--weigh-list", "@/a.pdf", "--age-group", "U18"}
                                             << int(WiegelisteExport::FalscheArgumente)
                                             << "Nach --age-group fehlt der Schlüssel einer Altersgruppe";
        QTest::newRow("age group not in the tournament")
            << QStringList{"--weigh-list", "@/a.pdf", "--age-group", "99"}
            << int(WiegelisteExport::UnbekannteAltersgruppe)
            << "Die Altersgruppe 99 kann in der Datenbank nicht gefunden werden.";
        QTest::newRow("folder missing")
            << QStringList{"--weigh-list", "@/fehlt/a.pdf"} << int(WiegelisteExport::DateiNichtSchreibbar)
            << "Die Datei @/fehlt/a.pdf kann nicht geschrieben werden";
        QTest::newRow("no database") << QStringList{"--weigh-list", "@/a.pdf", "!ohne-db"}
                                     << int(WiegelisteExport::KeineDatenbank) << "Fehler 9998";
    }
    void badArgumentsAndFailuresGiveTheirMessageAndExitCode() {
        QFETCH(QStringList, argumente);
        QFETCH(int, exitCode);
        QFETCH(QString, meldung);
        ListenTurnier t;
        // removeAll returns how many copies it took out, so a count above zero means the row asked
        // for the database to be missing. The marker itself never reaches the child.
        if (argumente.removeAll(QStringLiteral("!ohne-db")) > 0)
            QVERIFY(QFile::remove(t.installation.filePath(QStringLiteral("db.udl"))));
        for (QString& a : argumente)
            a.replace(QLatin1Char('@'), t.installation.folder());
        meldung.replace(QLatin1Char('@'), t.installation.folder());
        const Lauf lauf = exportieren(argumente);
        // The check uses contains rather than equality, because standard error may hold more than
        // the one message.
        QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.fehler));
        QCOMPARE(lauf.exitCode, exitCode);
        // No failure case may leave a.pdf behind, not even the ones whose file name was valid.
        QVERIFY(!QFile::exists(t.installation.filePath(QStringLiteral("a.pdf"))));
        // Even an aborted export must not leave a Clients row.
        QCOMPARE(t.installation.scalar(QStringLiteral("select count(*) from Clients")).toInt(), 0);
    }

    // The parsing is checked in this process. The station's own arguments "-log" and "/loglevel:3"
    // are passed over rather than reported as unknown. Without --age-group the key is -1, and
    // without --not-weighed zeigeAlle is true.
    void argumentsOfTheStationAreLeftAlone() {
        WiegelisteExport::Auftrag auftrag;
        QString fehler;
        QVERIFY(
            WiegelisteExport::lesen({"-log", "--weigh-list", "/tmp/x.pdf", "/loglevel:3"}, auftrag, fehler));
        QCOMPARE(auftrag.datei, QStringLiteral("/tmp/x.pdf"));
        QVERIFY(auftrag.zeigeAlle);
        QCOMPARE(auftrag.altersgruppePK, -1);
        // angefordert matches only a whole argument equal to the switch, not a path that happens
        // to contain it.
        QVERIFY(!WiegelisteExport::angefordert({"-log", "/tmp/--weigh-list.pdf"}));
    }
};

int main(int argc, char* argv[]) {
    // The QApplication is created first in either mode, because the station and the tests both
    // need it.
    QApplication application(argc, argv);
    const QStringList argumente = QApplication::arguments().mid(1);
    // Skips the program name and decides the mode from the arguments. When the export is
    // requested, the process becomes the station, and that exit code is the one exportieren sees.
    if (WiegelisteExport::angefordert(argumente))
        return Anwendung(argumente).run();
    TstReportsExport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reports_export.moc"
