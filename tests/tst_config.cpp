// Installation record, configuration file, settings and the shared small helpers.
#include "app/DateFormats.h"
#include "app/Meldung.h"
#include "app/Texts.h"
#include "data/DbError.h"
#include "data/Helpers.h"
#include "data/Installation.h"
#include "data/LinkFile.h"
#include "data/Settings.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "support/MessageRecorder.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestConfig : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so a fixed time set by one test does not carry into the
    // next.
    void cleanup() { Clock::setFixed(QDateTime()); }

    // Without a window to show it (no display installed, no responder) a message of the core goes to
    // standard error and gets the answer that changes nothing.
    void messageWithoutDisplay_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("result");
        // The expected answers: Cancel where it is offered, No where it is offered, and Ok when OK
        // is the only button.
        QTest::newRow("OK, Cancel") << int(mbOK | mbCancel) << int(mrCancel);
        QTest::newRow("Yes, No") << int(mbYes | mbNo) << int(mrNo);
        QTest::newRow("OK") << int(mbOK) << int(mrOk);
    }
    void messageWithoutDisplay() {
        QFETCH(int, buttons);
        QFETCH(int, result);
        // A responder left installed by another test would answer the message, and the warning
        // would not appear.
        QVERIFY(!hasMessageResponder());
        // The test fails if this exact warning is not emitted, and the warning itself is kept out
        // of the log.
        QTest::ignoreMessage(QtWarningMsg, "message without a window: Wirklich?");
        QCOMPARE(ZWMessageDlg(QStringLiteral("Wirklich?"), mtConfirmation, buttons, 0), result);
    }

    void installationRecordFaults_data() {
        QTest::addColumn<QByteArray>("record"); // "missing": no file; "unreadable": a folder in its place
        QTest::addColumn<int>("error");
        // A missing file and a missing key give error 9996; a file that cannot be read gives 9995.
        QTest::newRow("file missing") << QByteArray("missing") << 9996;
        QTest::newRow("key missing") << QByteArray("[Other]\nUDL-PATH=x\n") << 9996;
        QTest::newRow("unreadable") << QByteArray("unreadable") << 9995;
    }
    void installationRecordFaults() {
        QFETCH(QByteArray, record);
        QFETCH(int, error);
        TestInstallation installation;
        // The record that TestInstallation wrote is removed first, so each row starts from
        // nothing.
        QFile::remove(installation.recordPath());
        if (record == "unreadable") {
            // Root reads every file, but nobody reads a folder as a file.
            QVERIFY(QDir().mkdir(installation.recordPath()));
        } else if (record != "missing") {
            installation.writeFile("installation.ini", record);
        }
        MessageRecorder messages;
        tInstallation record1;
        record1.Read();
        // A faulty record produces exactly one message from Read.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().kind, MessageRecord::StandardBox);
        QVERIFY(messages.last().text.startsWith(
            QStringLiteral("Fehler %1: Der Registryschlüssel Software\\RLW6JENWW ").arg(error)));
        // The path stays empty after a failed read.
        QVERIFY(record1.UDLPath.isEmpty());
        // The start then ends at the link-file check.
        QVERIFY(!record1.IstUDLDateiKorrekt());
        // The link check adds its own 9998 message as the next message.
        QVERIFY(messages.last().text.startsWith("Fehler 9998: "));
    }

    void installationRecordPathsAndVersion() {
        TestInstallation installation;
        MessageRecorder messages;
        tInstallation record;
        record.Read();
        QCOMPARE(messages.count(), 0);
        QCOMPARE(record.UDLPath, installation.folder());
        QCOMPARE(record.TranslationPath, installation.filePath("lang"));
        // The client version has four dot-separated fields and is at least 6.0.25.0.
        QCOMPARE(record.ClientVersion.split('.').size(), 4);
        QVERIFY(VersionAlsZahl(record.ClientVersion) >= VersionAlsZahl("6.0.25.0"));
    }

    void updateSchedule_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("due");
        QTest::newRow("no section") << "" << false;
        // The clock is fixed at 2026-12-12 09:30. With interval 0, a check dated today is due.
        QTest::newRow("interval 0, today")
            << "[OnlineUpdate]\nUpdateInterval=0\nNextUpdateCheck=D2026-12-12-00:00:00:0000\n"
            << true;
        // With interval 0, a check dated tomorrow is not due yet.
        QTest::newRow("interval 0, tomorrow")
            << "[OnlineUpdate]\nUpdateInterval=0\nNextUpdateCheck=D2026-12-13-00:00:00:0000\n"
            << false;
        // Interval -1 is never due, even when the date is long past.
        QTest::newRow("interval -1, past")
            << "[OnlineUpdate]\nUpdateInterval=-1\nNextUpdateCheck=D2020-01-01-00:00:00:0000\n"
            << false;
        // A date that starts with a letter other than D counts as due.
        QTest::newRow("other letter")
            << "[OnlineUpdate]\nUpdateInterval=3\nNextUpdateCheck=X2030-01-01-00:00:00:0000\n"
            << true;
        // Month 13 also counts as due.
        QTest::newRow("month 13")
            << "[OnlineUpdate]\nUpdateInterval=3\nNextUpdateCheck=D2030-13-01-00:00:00:0000\n"
            << true;
        // A value that does not look like a date at all is not due.
        QTest::newRow("unreadable") << "[OnlineUpdate]\nUpdateInterval=3\nNextUpdateCheck=morgen\n" << false;
        // A missing date is not due either.
        QTest::newRow("empty") << "[OnlineUpdate]\nUpdateInterval=3\n" << false;
    }
    void updateSchedule() {
        QFETCH(QString, config);
        QFETCH(bool, due);
        TestInstallation installation;
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        installation.writeFile("wiegemodul.cfg", config.toUtf8());
        tInstallation record;
        record.Read();
        QCOMPARE(record.IstUpdateCheckScheduled(), due);
    }

    void scheduleWriteReadsBack() {
        TestInstallation installation;
        tInstallation record;
        record.Read();
        // With no date in the configuration, Read leaves the far-future value.
        QCOMPARE(record.NextUpdateCheck, tInstallation::farFutureCheck());
        record.UpdateInterval = 7;
        // The 7 ms have to survive the write and the read, which the text format's four
        // millisecond digits allow.
        record.NextUpdateCheck = QDateTime(QDate(2027, 1, 5), QTime(13, 4, 5, 7));
        QVERIFY(record.Write());
        tInstallation again;
        again.Read();
        QCOMPARE(again.UpdateInterval, 7);
        QCOMPARE(again.NextUpdateCheck, record.NextUpdateCheck);
    }

    void dateText_data() {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("text");
        // The format is "D", then date and time separated by '-' and ':', then four millisecond
        // digits: 5 ms is written as 0005.
        QTest::newRow("midnight") << QDateTime(QDate(2018, 1, 23), QTime(0, 0))
                                  << "D2018-01-23-00:00:00:0000";
        QTest::newRow("5 ms") << QDateTime(QDate(2026, 12, 1), QTime(9, 8, 7, 5))
                              << "D2026-12-01-09:08:07:0005";
        QTest::newRow("250 ms") << QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59, 250))
                                << "D2026-06-30-23:59:59:0250";
    }
    void dateText() {
        QFETCH(QDateTime, value);
        QFETCH(QString, text);
        QCOMPARE(DatumAlsText(value), text);
        // Each row is checked in both directions, text from value and value from text.
        QCOMPARE(TextAlsDatum(text), value);
    }

    void dateTextInvalid_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("throws");
        // Only an empty text and non-numeric fields throw ConversionError.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("letters in a field") << "D2018-xx-23-00:00:00:0000" << true;
        // Other malformed texts give `datumNull()`, except the two-digit milliseconds row, which
        // parses.
        QTest::newRow("no D") << "X2018-01-23-00:00:00:0000" << false;
        QTest::newRow("hour 25") << "D2018-01-23-25:00:00:0000" << false;
        QTest::newRow("two-digit ms") << "D2199-12-31-12:00:00:00" << false;
    }
    void dateTextInvalid() {
        QFETCH(QString, text);
        QFETCH(bool, throws);
        if (throws) {
            QVERIFY_THROWS_EXCEPTION(ConversionError, TextAlsDatum(text));
            return;
        }
        const QDateTime value = TextAlsDatum(text);
        // Only the two-digit milliseconds text ends in ":00"; the other texts end in "0000".
        if (text.endsWith(":00"))
            QCOMPARE(value, QDateTime(QDate(2199, 12, 31), QTime(12, 0)));
        else
            QCOMPARE(value, datumNull());
    }

    void versions_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<quint64>("number");
        QTest::newRow("four fields") << "6.0.17.0" << (quint64(6) << 48 | quint64(17) << 16);
        QTest::newRow("two fields") << "6.1" << (quint64(6) << 48 | quint64(1) << 32);
        QTest::newRow("one field") << "6" << (quint64(6) << 48);
        QTest::newRow("empty") << "" << quint64(0);
        // Fields after the fourth are ignored.
        QTest::newRow("fifth ignored")
            << "1.2.3.4.5" << (quint64(1) << 48 | quint64(2) << 32 | quint64(3) << 16 | 4);
        // Blanks around a field do not change its value.
        QTest::newRow("blanks") << " 6. 0.25.0" << (quint64(6) << 48 | quint64(25) << 16);
    }
    void versions() {
        QFETCH(QString, version);
        QFETCH(quint64, number);
        QCOMPARE(quint64(VersionAlsZahl(version)), number);
    }

    void versionOrder() {
        QVERIFY(VersionAlsZahl("6.0.25.0") > VersionAlsZahl("6.0.17.0"));
        // The comparison is numeric: 9 < 17, although "9" sorts after "17" as text.
        QVERIFY(VersionAlsZahl("6.0.9.0") < VersionAlsZahl("6.0.17.0"));
        // Missing fields count as zero, so "6" equals 6.0.0.0.
        QCOMPARE(VersionAlsZahl("6.0.0.0"), VersionAlsZahl("6"));
    }

    void smallHelpers() {
        // The number is padded with zeros up to the width.
        QCOMPARE(ZahlMitNullen(7, 3), QStringLiteral("007"));
        // A longer number is kept whole, not cut to the width.
        QCOMPARE(ZahlMitNullen(1234, 3), QStringLiteral("1234"));
        // Only the part after the last '/' is returned; a plain name comes back unchanged.
        QCOMPARE(DateinameAusURL("http://x.de/download/setup.exe"), QStringLiteral("setup.exe"));
        QCOMPARE(DateinameAusURL("setup.exe"), QStringLiteral("setup.exe"));
        // MitQualifikation is false for keys 0 and 3 and true for keys 1, 2 and 4.
        for (int key : {0, 3})
            QVERIFY(!MitQualifikation(key));
        for (int key : {1, 2, 4})
            QVERIFY(MitQualifikation(key));
        // A 400 × 100 rectangle becomes 120 × 29 (points 0..119, 0..28).
        QCOMPARE(LogoRechteck(QRect(QPoint(0, 0), QPoint(399, 99))), QRect(QPoint(0, 0), QPoint(119, 28)));
        // A 100 × 40 rectangle is returned unchanged.
        QCOMPARE(LogoRechteck(QRect(QPoint(0, 0), QPoint(99, 39))), QRect(QPoint(0, 0), QPoint(99, 39)));
        QCOMPARE(EbeneName(9), QStringLiteral("Verein"));
        // Level 9 has the name "Verein"; level 1 gives an empty string.
        QCOMPARE(EbeneName(1), QString());
    }

    void dateFormatQuestion() {
        MessageRecorder messages;
        DateFormats::set("dd.MM.yyyy", '.', "hh:mm", "hh:mm:ss");
        DatumsformatPruefen();
        // A German date format does not lead to a question.
        QCOMPARE(messages.count(), 0);
        DateFormats::set("M/d/yyyy", '/', "h:mm AP", "h:mm:ss AP");
        // The recorded answer No keeps the system format, as the next two checks show.
        messages.answerNext(mrNo);
        DatumsformatPruefen();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().buttons, int(mbYes | mbNo));
        QCOMPARE(messages.last().text,
                 QStringLiteral("Auf diesem PC wurde als kurzes Datemformat M/d/yyyy ermittelt. Soll "
                                "für den Randolin das deutsche Format dd.MM.yyyy verwendet werden "
                                "(empfohlen)? "));
        QCOMPARE(DateFormats::shortDateFormat(), QStringLiteral("M/d/yyyy"));
        DatumsformatPruefen(); // Yes
        QCOMPARE(DateFormats::shortDateFormat(), QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(DateFormats::dateSeparator(), QChar('.'));
        // Later tests see the system formats again, not the ones set here.
        DateFormats::resetToSystem();
    }

    void linkFiles_data() {
        QTest::addColumn<bool>("utf16");
        QTest::newRow("plain") << false;
        QTest::newRow("UTF-16 with byte-order mark") << true;
    }
    void linkFiles() {
        QFETCH(bool, utf16);
        TestInstallation installation;
        // The catalog in the file is "andere", yet the expected ODBC string names rlw6.
        installation.writeLinkFile(
            "SQLOLEDB.1;Password=ge;heim;Persist Security Info=True;User ID=sa;Initial "
            "Catalog=andere;Data Source=PC7\\SQLEXPRESS",
            utf16);
        tInstallation record;
        record.Read();
        // The recorder is created after Read, so it counts only what the link check reports.
        MessageRecorder messages;
        QVERIFY(record.IstUDLDateiKorrekt());
        const DatabaseLink link =
            DatabaseLink::fromProvider(DatabaseLink::readProvider(record.linkFilePath()), record.UDLPath);
        QCOMPARE(link.driver, QStringLiteral("QODBC"));
        // The server and the user name from the file appear in braces in the ODBC string.
        QVERIFY(link.databaseName.contains("SERVER={PC7\\SQLEXPRESS};"));
        QVERIFY(link.databaseName.contains("DATABASE=rlw6;"));
        QVERIFY(link.databaseName.contains("UID={sa}"));
        QCOMPARE(messages.count(), 0);
    }

    void integratedSecurityAndSqlite() {
        const DatabaseLink sspi = DatabaseLink::fromProvider(
            "SQLNCLI11.1;Integrated Security=SSPI;Initial Catalog=rlw6;Data Source=HALLE", "/x");
        // Without Windows and without an account in the configuration, the link says what to set up.
        QVERIFY(sspi.error.contains("db.udl"));
        // In this case no database name is built, only the error.
        QVERIFY(sspi.databaseName.isEmpty());
        const DatabaseLink file = DatabaseLink::fromProvider("SQLite;Data Source=t.sqlite", "/inst");
        QCOMPARE(file.driver, QStringLiteral("QSQLITE"));
        // A relative SQLite file is resolved against the folder given as the second argument.
        QCOMPARE(file.databaseName, QStringLiteral("/inst/t.sqlite"));
        // A Jet provider gives an error.
        QVERIFY(
            !DatabaseLink::fromProvider("Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb", "/").error.isEmpty());
    }

    void faultyLinkFile_data() {
        // A single space stands for an empty file, because an empty array already means the file
        // is removed.
        QTest::addColumn<QByteArray>("content"); // empty: file removed
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty file") << QByteArray(" ");
        QTest::newRow("no provider") << QByteArray("[oledb]\r\nData Source=x\r\n");
    }
    void faultyLinkFile() {
        QFETCH(QByteArray, content);
        TestInstallation installation;
        if (content.isEmpty())
            QFile::remove(installation.filePath("db.udl"));
        else
            installation.writeFile("db.udl", content);
        tInstallation record;
        record.Read();
        MessageRecorder messages;
        QVERIFY(!record.IstUDLDateiKorrekt());
        // Each of the three cases produces the same single 9998 message.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text,
                 QStringLiteral(
                     "Fehler 9998: Die Datenbankverknüpfungsdatei ist fehlerhaft oder wurde entfernt. Bitte "
                     "installieren Sie den Randolin neu."));
    }

    void settingsFromConfigFile() {
        TestInstallation installation;
        tSettings settings;
        // The default before reading is 2; the configuration file then sets it to 0.
        QCOMPARE(settings.Regelversion, 2);
        settings.ReadFromConfig();
        QCOMPARE(settings.SprachCode, QStringLiteral("DE"));
        QCOMPARE(settings.Regelversion, 0);
        QCOMPARE(settings.AnzahlShido, 3);
        settings.SprachCode = "EN";
        settings.Regelversion = 3;
        // After the write, a fresh object must read back the values that were changed.
        QVERIFY(settings.Write());
        tSettings again;
        again.ReadFromConfig();
        QCOMPARE(again.SprachCode, QStringLiteral("EN"));
        QCOMPARE(again.Regelversion, 3);
        // Language code EN maps to the file english.ini.
        QCOMPARE(again.SprachDatei(), QStringLiteral("english.ini"));
    }

    void settingsDatabaseRow() {
        TestInstallation installation;
        installation.exec(
            {"insert into Settings (ClientVersionErforderlich, ErsterTNColorScreen, ErsterTNColorPrintout, "
             "ZweiterTNColorScreen, ZweiterTNColorPrintout, UseLogoInWiegeliste, UseLogoInQuittung) "
             "values ('', 5, 6, 7, 8, 1, 0)"});
        // Connecting happens after the insert, so Read1 sees the Settings row.
        auto dm = installation.connect();
        tSettings settings;
        settings.Read1(*dm);
        // An empty required version is read as 6.0.0.0.
        QCOMPARE(settings.ClientVersionErforderlich, QStringLiteral("6.0.0.0"));
        QCOMPARE(settings.ErsterTNColorScreen, 5);
        QCOMPARE(settings.ZweiterTNColorPrintout, 8);
        QVERIFY(settings.DBUseLogoInWiegeliste);
        QVERIFY(!settings.DBUseLogoInQuittung);
        // The row has no logo, so the image stays null.
        QVERIFY(settings.BmpLogo.isNull());
    }

    void settingsRowMissingRaises() {
        TestInstallation installation;
        auto dm = installation.connect();
        tSettings settings;
        // Without a Settings row, Read1 throws DbError instead of leaving the defaults in place.
        QVERIFY_THROWS_EXCEPTION(DbError, settings.Read1(*dm));
    }

    void unknownLanguageReportedOnce() {
        TestInstallation installation;
        MessageRecorder messages;
        tSettings settings;
        settings.SprachCode = "NL";
        // NL has a report-builder name but no language file.
        QCOMPARE(settings.ReportBuilderSprachCode(), QStringLiteral("Dutch (Netherlands)"));
        QCOMPARE(settings.SprachDatei(), QString());
        QCOMPARE(settings.SprachDatei(), QString());
        // Two calls to SprachDatei produce only one error message.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Fehler 9999: TSettings.SprachDatei: Ungültiger Sprachecode:: NL"));
        settings.applyUserInterfaceLanguage();
        // With no language file loaded, Uebersetze returns the default given as its third
        // argument.
        QCOMPARE(Uebersetze("Standard", "mbCancel", "Vorgabe"), QStringLiteral("Vorgabe"));
        settings.SprachCode = "FR";
        // FR gives an empty report-builder name, and the error is reported under
        // ReportBuilderSprachCode.
        QCOMPARE(settings.ReportBuilderSprachCode(), QString());
        QVERIFY(
            messages.last().text.startsWith("Fehler 9999: TSettings.ReportBuilderSprachCode.SprachDatei: "));
    }

    void reportHeader_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("expected");
        // If von equals bis, the header reads "am" and one full date.
        QTest::newRow("one day") << "Wiegeliste"
                                 << "Pokal"
                                 << "Köln"
                                 << "2018-03-12"
                                 << "2018-03-12"
                                 << "Wiegeliste Pokal in Köln am 12.03.2018";
        // If the days differ, it reads day.month, a dash, then the end date with its year.
        QTest::newRow("two days") << "Wiegeliste"
                                  << "Pokal"
                                  << "Köln"
                                  << "2018-03-12"
                                  << "2018-03-13"
                                  << "Wiegeliste Pokal in Köln am 12.03-13.03.2018";
        // "%s" typed into a name or place is text; it never takes the next value's slot.
        QTest::newRow("%s in the name") << "Wiegeliste"
                                        << "Pokal %s 100%"
                                        << "Köln"
                                        << "2018-03-12"
                                        << "2018-03-12"
                                        << "Wiegeliste Pokal %s 100% in Köln am 12.03.2018";
        QTest::newRow("%s in the place and title") << "Liste %s"
                                                   << "Pokal"
                                                   << "Halle %s"
                                                   << "2018-03-12"
                                                   << "2018-03-12"
                                                   << "Liste %s Pokal in Halle %s am 12.03.2018";
    }
    void reportHeader() {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QString, ort);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, expected);
        TestInstallation installation;
        // All four values are filled by one multi-argument `arg`, which replaces %1 to %4 in a
        // single pass. A '%' inside a name or place therefore stays text and is not substituted
        // again.
        installation.exec(
            {QStringLiteral("insert into Turnier (Bezeichnung, Ort, DatumVon, DatumBis, Sprachcode, "
                            "VerbandEbenePK, KuerzelEbenePK, LosEbenePK, AktVereinPK) values ('%3', "
                            "'%4', '%1 00:00:00', '%2 00:00:00', 'DE', 9, 7, 7, 4)")
                 .arg(von, bis, name, ort)});
        auto dm = installation.connect();
        TdmTurnier turnier(*dm);
        QCOMPARE(turnier.ReportKopfzeile(title), expected);
        // KuerzelEbenePK 7 names the level "Bezirk".
        QCOMPARE(turnier.TurnierKuerzelEbeneName(), QStringLiteral("Bezirk"));
        turnier.VereinPKZaehlerErhoehen();
        // The counter stored as 4 reads back as 5 after one increment.
        QCOMPARE(installation.scalar("select AktVereinPK from Turnier").toInt(), 5);
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestConfig)
#include "tst_config.moc"
