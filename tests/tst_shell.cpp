// The application shell: general log, command line, text lookup and the message dialog.
#include "app/CommandLine.h"
#include "app/DezimalEingabe.h"
#include "app/GeneralLog.h"
#include "app/IntroForm.h"
#include "app/Meldung.h"
#include "app/MessageDialog.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "support/MessageRecorder.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

// Each private slot runs as one test case under QTest. A slot whose name ends in _data fills the
// rows that the slot of the same name without the suffix fetches with QFETCH and then runs once
// per row.
class TestShell : public QObject {
    Q_OBJECT

private:
    // Reads the whole file and decodes it with the local 8-bit codec. The open result is not
    // checked: a missing file gives an empty string, so any contains() check on it comes out
    // false.
    static QString readFile(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(f.readAll());
    }

private slots:
    // The expected line shows the format: the time in brackets, then the level name, then
    // "category>text", then CR LF. A ">" inside the category is doubled ("a>b" becomes "a>>b"),
    // while a ">" in the text stays as it is.
    void logLineFormat() {
        QCOMPARE(GeneralLog::formatLine(QStringLiteral("01.02.2026 10:00:00"), GeneralLog::Warning,
                                        QStringLiteral("a>b"), QStringLiteral("text > more")),
                 QStringLiteral("[01.02.2026 10:00:00]Warning>a>>b>text > more\r\n"));
    }

    // Switches are taken with "-" or "/" and in any case, and a value may follow either as the
    // next argument or after ":". A level name the code does not know keeps every entry, just as
    // no level does.
    void logThreshold_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("informationKept");
        QTest::addColumn<bool>("warningKept");
        QTest::addColumn<bool>("errorKept");
        QTest::newRow("no level") << QStringList{"-log"} << true << true << true;
        QTest::newRow("warning") << QStringList{"-log", "-loglevel", "WARNING"} << false << true << true;
        QTest::newRow("error, slash and colon")
            << QStringList{"/log", "/loglevel:error"} << false << false << true;
        QTest::newRow("unknown level") << QStringList{"-LOG", "-loglevel", "verbose"} << true << true << true;
    }
    // Each row logs one entry at each level and checks which of them reached the file. The third
    // add() passes no level, and the expected "Error>" line shows that an entry without a level
    // counts as Error.
    void logThreshold() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, informationKept);
        QFETCH(bool, warningKept);
        QFETCH(bool, errorKept);
        QTemporaryDir dir;
        const QString file = dir.filePath("x.log");
        GeneralLog log;
        // With -log present, initializeFromArguments returns a non-empty note. The -logfile pair
        // is appended so that the file lands in the temporary folder.
        QVERIFY(!log.initializeFromArguments(arguments + QStringList{"-logfile", file}).isEmpty());
        log.add("DBExecute", "SLQ:  select 1", GeneralLog::Information);
        log.add("Warning", "careful", GeneralLog::Warning);
        log.add("ConnectToDatabase", "Before Connect");
        const QString text = readFile(file);
        QCOMPARE(text.contains("Information>DBExecute>SLQ:  select 1"), informationKept);
        QCOMPARE(text.contains("Warning>Warning>careful"), warningKept);
        QCOMPARE(text.contains("Error>ConnectToDatabase>Before Connect"), errorKept);
    }

    // Without -log, a level and a file name alone leave logging off: the returned note is empty
    // and no file is ever created, even after add().
    void logOffWritesNothing() {
        QTemporaryDir dir;
        const QString file = dir.filePath("x.log");
        GeneralLog log;
        QVERIFY(log.initializeFromArguments({"-loglevel", "ERROR", "-logfile", file}).isEmpty());
        log.add("ConnectToDatabase", "Before Connect");
        QVERIFY(!QFile::exists(file));
    }

    void logNoteAndDefaultFileName() {
        // The default log name is the program file's name with "log.log" appended, in the
        // installation folder. The returned note names that file and the level.
        TestInstallation installation; // program file is <folder>/wiegemodul
        GeneralLog log;
        const QString note = log.initializeFromArguments({"-log", "-loglevel", "Warning"});
        QCOMPARE(log.fileName(), installation.filePath("wiegemodullog.log"));
        QCOMPARE(note, "Logging to " + installation.filePath("wiegemodullog.log") + " on Level Warning");
    }

    // A log file that cannot be written is reported once; the station goes on without a log.
    void unwritableLogIsReportedOnceAndSwitchedOff_data() {
        QTest::addColumn<bool>("defaultFile");
        QTest::newRow("-logfile in a folder that does not exist") << false;
        QTest::newRow("default file that cannot be opened") << true;
    }
    // The first row points -logfile into a folder that does not exist. The second blocks the
    // default file name with a directory of the same name.
    void unwritableLogIsReportedOnceAndSwitchedOff() {
        QFETCH(bool, defaultFile);
        TestInstallation installation;
        QTemporaryDir dir;
        QStringList arguments{"-log"};
        if (defaultFile) // a folder in the way fails the open for every user, root included
            QVERIFY(QDir(installation.folder()).mkdir("wiegemodullog.log"));
        else
            arguments << "-logfile" << dir.filePath("fehlt/x.log");
        GeneralLog log;
        log.initializeFromArguments(arguments);
        // The recorder is created after initialization, so it counts only what the two add() calls
        // report. Two failed writes give one message because the log switches itself off after the
        // first failure.
        MessageRecorder messages;
        log.add("ConnectToDatabase", "Before Connect");
        log.add("ConnectToDatabase", "After Connect");
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages()[0].kind, MessageRecord::StandardBox);
        QVERIFY(messages.messages()[0].text.contains(log.fileName()));
        QVERIFY(!log.active());
    }

    // Writes 1000 entries one after another. The file is trimmed from the front: the newest entry
    // survives, the oldest does not, and the size stays between kSizeLimit and kSizeLimit plus one
    // line.
    void logKeepsOnlyNewestEntries() {
        QTemporaryDir dir;
        GeneralLog log;
        log.initializeFromArguments({"-log", "-logfile", dir.filePath("x.log")});
        for (int i = 0; i < 1000; ++i)
            log.add("DBExecute", QStringLiteral("SLQ:  statement %1").arg(i, 4, 10, QLatin1Char('0')),
                    GeneralLog::Information);
        const QString text = readFile(dir.filePath("x.log"));
        QVERIFY(text.contains("statement 0999"));
        QVERIFY(!text.contains("statement 0000"));
        const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
        // The +2 adds back the "\r\n" that split() removed from the first line.
        const int lineLength = static_cast<int>(lines.first().size()) + 2;
        QVERIFY(text.size() >= GeneralLog::kSizeLimit);
        QVERIFY(text.size() < GeneralLog::kSizeLimit + lineLength);
    }

    // Rows for the command-line parser. A following argument that starts with "-" is a switch, so
    // "-logfile -log" gives an empty value and still finds log. The paths "/wiege.log" and
    // "/tmp/x.log" after -logfile are taken as values, while a lone "/log" still counts as the
    // switch. -logfile does not satisfy has("log").
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("hasLog");
        QTest::addColumn<QString>("logfile");
        QTest::newRow("value as next parameter")
            << QStringList{"-log", "-logfile", "a.log"} << true << "a.log";
        QTest::newRow("value after colon") << QStringList{"/logfile:b.log"} << false << "b.log";
        QTest::newRow("next is a switch") << QStringList{"-logfile", "-log"} << true << "";
        QTest::newRow("logfile is not log") << QStringList{"-logfile", "c.log"} << false << "c.log";
        QTest::newRow("path in the root is a value")
            << QStringList{"-log", "-logfile", "/wiege.log"} << true << "/wiege.log";
        QTest::newRow("path in a folder is a value")
            << QStringList{"-logfile", "/tmp/x.log", "/log"} << true << "/tmp/x.log";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, hasLog);
        QFETCH(QString, logfile);
        // The lowercase "log" and uppercase "LOGFILE" queries show that names match regardless of
        // case.
        const CommandLine commandLine(arguments);
        QCOMPARE(commandLine.has("log"), hasLog);
        QCOMPARE(commandLine.value("LOGFILE"), logfile);
    }

    // A missing file, a missing key and an empty value all fall back to the default. The section
    // name matches regardless of case, and a comma inside the value is kept rather than splitting
    // it.
    void lookups_data() {
        QTest::addColumn<QString>("fileContent"); // empty: no file at all
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << QString() << "Vorgabe";
        QTest::newRow("missing key") << "[Msg]\nother=x\n"
                                     << "Vorgabe";
        QTest::newRow("empty value") << "[Msg]\n9997=\n"
                                     << "Vorgabe";
        QTest::newRow("value, section in other case") << "[msg]\n9997=Übersetzt, mit Komma\n"
                                                      << "Übersetzt, mit Komma";
    }
    void lookups() {
        QFETCH(QString, fileContent);
        QFETCH(QString, expected);
        TestInstallation installation;
        // The file name is relative. The test writes the file under lang/ in the installation
        // folder, where the lookup finds it.
        LanguageFiles::setUserInterfaceFile("test.ini");
        if (!fileContent.isEmpty())
            installation.writeFile("lang/test.ini", fileContent.toUtf8());
        // Arguments are section, key and the default returned when no value is found.
        QCOMPARE(Uebersetze("Msg", "9997", "Vorgabe"), expected);
    }

    // The parsed copy of a language file is reused between lookups; every kind of change to the file
    // must still be seen at the next lookup, also one that leaves its size and modification time alone.
    void editedFileSeenAtNextLookup_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("settled"); // the file's stamps lie well in the past before the change
        QTest::addColumn<QString>("expected");
        QTest::newRow("longer value") << "write [Msg]\n9997=Neuer Text\n" << false << "Neuer Text";
        QTest::newRow("unchanged") << "none" << false << "Erste";
        // Within one tick of the file system's clock: same size, same stamp.
        QTest::newRow("same size") << "write [Msg]\n9997=Neues\n" << false << "Neues";
        QTest::newRow("same size, stamp put back") << "write [Msg]\n9997=Neues\n|stamp" << false << "Neues";
        QTest::newRow("replaced by rename") << "rename [Msg]\n9997=Neues\n|stamp" << false << "Neues";
        // Files whose stamps are seconds old, as installed language files are: the copy is trusted
        // while the stamps hold, so the stamps must show these changes.
        QTest::newRow("old file, same size, stamp put back")
            << "write [Msg]\n9997=Neues\n|stamp" << true << "Neues";
        QTest::newRow("old file, replaced by rename") << "rename [Msg]\n9997=Neues\n|stamp" << true << "Neues";
        QTest::newRow("old file, removed") << "remove" << true << "Vorgabe";
    }
    // Two lookups fill and then reuse the parsed copy, then the file is changed as the row says,
    // and the next two lookups must show the change.
    void editedFileSeenAtNextLookup() {
        QFETCH(QString, change);
        QFETCH(bool, settled);
        QFETCH(QString, expected);
        TestInstallation installation;
        LanguageFiles::setUserInterfaceFile("test.ini");
        const QString path = installation.filePath("lang/test.ini");
        installation.writeFile("lang/test.ini", "[Msg]\n9997=Erste\n");
        QFile file(path);
        // Moving the modification time an hour back makes the file look like an installed one
        // whose stamps are old.
        if (settled) {
            const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
            file.close();
            // The entry's change time cannot be set back: wait until it is older than the coarsest tick.
            QTest::qSleep(2100);
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The stamp is kept so that a "|stamp" row can put the modification time back to this
        // value after changing the file.
        const QDateTime stamp = file.fileTime(QFileDevice::FileModificationTime);
        file.close();
        // The first call parses the file. The second is served from the parsed copy, so the change
        // below is tested against a reused copy.
        QCOMPARE(Uebersetze("Msg", "9997", "Vorgabe"), QStringLiteral("Erste"));
        QCOMPARE(Uebersetze("Msg", "9997", "Vorgabe"), QStringLiteral("Erste"));

        // The row string has the form "<what> <content>|stamp". For "write [Msg]\n9997=Neuer
        // Text\n" the content is everything after the first space, spaces included, up to any "|".
        // With "none" and "remove" no branch writes anything.
        const QString what = change.section(' ', 0, 0);
        const QByteArray content = change.section(' ', 1).section('|', 0, 0).toUtf8();
        if (what == "write") {
            installation.writeFile("lang/test.ini", content);
        } else if (what == "rename") {
            installation.writeFile("lang/new.ini", content);
            // rename() replaces the file in one step, so the path now names a new file entry.
            // "Neues" has as many characters as "Erste", so the file size does not change either.
            QVERIFY(::rename(QFile::encodeName(installation.filePath("lang/new.ini")).constData(),
                             QFile::encodeName(path).constData()) == 0);
        } else if (what == "remove") {
            QVERIFY(QFile::remove(path));
        }
        if (change.endsWith("|stamp")) {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
            file.close();
        }
        // The second call checks that the copy refreshed by the first is then reused with the new
        // content.
        QCOMPARE(Uebersetze("Msg", "9997", "Vorgabe"), expected);
        QCOMPARE(Uebersetze("Msg", "9997", "Vorgabe"), expected);
        // Clears the file name so that later tests do not look up a test.ini that no longer
        // exists.
        LanguageFiles::setUserInterfaceFile(QString());
    }

    // With no user interface file set, every lookup returns its default.
    void lookupBeforeSettingsGivesDefault() {
        LanguageFiles::setUserInterfaceFile(QString());
        QCOMPARE(Uebersetze("Standard", "mbOK", "OK-Vorgabe"), QStringLiteral("OK-Vorgabe"));
    }

    // The tournament language comes from a callback that is read at lookup time. UebersetzeTurnier
    // follows it while Uebersetze stays with the user interface language. An unknown code returns
    // the default and reports error 9999 once through the message display.
    void tournamentLanguage() {
        TestInstallation installation;
        MessageRecorder messages;
        LanguageFiles::setTournamentLanguageSource([] { return QStringLiteral("EN"); });
        QCOMPARE(UebersetzeTurnier("Reports", "Kopfzeile", "x"), QStringLiteral("%s in %s on %s"));
        QCOMPARE(Uebersetze("Reports", "Kopfzeile", "x"), QStringLiteral("%s in %s am %s"));
        QCOMPARE(messages.count(), 0);
        LanguageFiles::setTournamentLanguageSource([] { return QStringLiteral("FR"); });
        QCOMPARE(UebersetzeTurnier("Reports", "Kopfzeile", "Vorgabe"), QStringLiteral("Vorgabe"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Fehler 9999: tTurnier.SprachDatei: Ungültiger Sprachecode:: FR"));
        // Resetting the callback keeps later tests from using the tournament language.
        LanguageFiles::setTournamentLanguageSource({});
    }

    // Caption sets the window title. "<objectName>cap" sets a widget's text and, without a "hint"
    // key, its tooltip too. "<objectName>hint" sets only the tooltip, and a widget with no keys
    // keeps an empty tooltip.
    void formUebersetzenUsesCaptionAsHint() {
        TestInstallation installation;
        LanguageFiles::setUserInterfaceFile("test.ini");
        installation.writeFile("lang/test.ini", "[TestForm]\nCaption=Titel\nbtnOKcap=&Übernehmen\n"
                                                "lblNamecap=Name:\nbtnHilfehint=Zeigt die Hilfe\n");
        QWidget window;
        auto* ok = new QPushButton("OK", &window);
        ok->setObjectName("btnOK");
        auto* help = new QPushButton("Hilfe", &window);
        help->setObjectName("btnHilfe");
        auto* label = new QLabel("x", &window);
        label->setObjectName("lblName");
        auto* check = new QCheckBox("Logo", &window);
        check->setObjectName("chbLogo");
        FormUebersetzen(&window, "TestForm");
        QCOMPARE(check->toolTip(), QString());
        QCOMPARE(window.windowTitle(), QStringLiteral("Titel"));
        QCOMPARE(ok->text(), QStringLiteral("&Übernehmen"));
        QCOMPARE(ok->toolTip(), QStringLiteral("&Übernehmen"));
        QCOMPARE(help->toolTip(), QStringLiteral("Zeigt die Hilfe"));
        QCOMPARE(label->text(), QStringLiteral("Name:"));
    }

    // Buttons are 120 wide and placed at a 128-pixel step from the right. Button i starts at width
    // - (4-i)*128 - 8, so the last one starts at width - 136 and ends 16 pixels before the right
    // edge. None is the default button.
    void dialogLayoutWithFourButtons() {
        TMessageDialogForm dialog("Frage", mtConfirmation, mbYes | mbNo | mbOK | mbCancel, 0);
        QCOMPARE(dialog.width(), TMessageDialogForm::kBaseWidth + 128);
        const auto& buttons = dialog.buttons();
        QCOMPARE(buttons.size(), 4);
        const QStringList captions{buttons[0]->text(), buttons[1]->text(), buttons[2]->text(),
                                   buttons[3]->text()};
        QCOMPARE(captions, (QStringList{"Ja", "Nein", "OK", "Abbrechen"}));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(buttons[i]->geometry(), QRect(dialog.width() - (4 - i) * 128 - 8, 87, 120, 24));
            QVERIFY(!buttons[i]->isDefault());
        }
        QCOMPARE(buttons[3]->geometry().right() + 1, dialog.width() - 16);
        // The title and the visible icon follow mtConfirmation; the icon of the other type stays
        // hidden.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Bestätigen"));
        QVERIFY(dialog.findChild<QLabel*>("imgConfirmation")->isVisibleTo(&dialog));
        QVERIFY(!dialog.findChild<QLabel*>("imgWarning")->isVisibleTo(&dialog));
    }

    // Up to four lines keep the standard size; the long driver text below the error makes the
    // window grow.
    void dialogGrowsForLongMessages_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("standardSize");
        QTest::newRow("one line") << QStringLiteral("Frage") << true;
        QTest::newRow("four lines") << QStringLiteral("eins\nzwei\ndrei\nvier") << true;
        QTest::newRow("driver text below") << QStringLiteral(
            "Fehler 9601: Die Datenbank ist gerade von einem anderen Arbeitsplatz belegt. Bitte versuchen "
            "Sie es gleich noch einmal.\ndatabase is locked Unable to fetch row\nupdate Teilnehmer set "
            "gewogen = 'x' where TeilnehmerPK = 17\nund eine weitere Zeile\nund noch eine") << false;
    }

    // A message longer than the standard four lines makes the window taller; nothing is cut off and the
    // buttons stay below the text.
    void dialogGrowsForLongMessages() {
        QFETCH(QString, text);
        QFETCH(bool, standardSize);
        TMessageDialogForm dialog(text, mtError, mbOK, 0);
        const QLabel* label = dialog.messageLabel();
        // heightForWidth gives the height the wrapped text needs at the label's width, so nothing
        // is cut off.
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        QCOMPARE(dialog.height() == TMessageDialogForm::kHeight, standardSize);
        QCOMPARE(label->height() == TMessageDialogForm::kLabelHeight, standardSize);
        const QPushButton* ok = dialog.buttons().constFirst();
        // The OK button must start below the widget that holds the label, not just below the label
        // itself.
        QVERIFY(ok->geometry().top() > label->parentWidget()->geometry().bottom());
        // In both sizes the buttons end 14 pixels above the bottom of the window.
        QCOMPARE(ok->geometry().bottom() + 1, dialog.height() - 14);
    }

    // Escape returns mrCancel only where Cancel or Close is offered, and the Close button itself
    // also returns mrCancel.
    void dialogResults_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("pressIndex"); // -1: Escape
        QTest::addColumn<int>("expected");
        QTest::newRow("Yes") << int(mbYes | mbNo) << 0 << int(mrYes);
        QTest::newRow("No") << int(mbYes | mbNo) << 1 << int(mrNo);
        QTest::newRow("OK") << int(mbOK | mbCancel) << 0 << int(mrOk);
        QTest::newRow("Cancel") << int(mbOK | mbCancel) << 1 << int(mrCancel);
        QTest::newRow("Escape with Cancel") << int(mbOK | mbCancel) << -1 << int(mrCancel);
        QTest::newRow("Close") << int(mbClose) << 0 << int(mrCancel);
        QTest::newRow("Escape with Close") << int(mbClose) << -1 << int(mrCancel);
    }

    // Without a Cancel button Escape does nothing: the question stays open until a button answers it.
    void escapeWithoutCancelKeepsQuestionOpen_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("expected"); // the result of the button pressed after Escape
        QTest::newRow("Yes/No") << int(mbYes | mbNo) << int(mrNo);
        QTest::newRow("OK only") << int(mbOK) << int(mrOk);
    }
    void escapeWithoutCancelKeepsQuestionOpen() {
        QFETCH(int, buttons);
        QFETCH(int, expected);
        TMessageDialogForm dialog("Text", mtConfirmation, buttons, 0);
        bool offenNachEscape = false;
        // The single-shot timer fires once exec() is running its event loop. Escape is pressed
        // first and visibility is recorded, then the last button is clicked to end exec(). For
        // Yes/No that button is No, giving mrNo.
        QTimer::singleShot(0, &dialog, [&] {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            offenNachEscape = dialog.isVisible();
            dialog.buttons().last()->click();
        });
        QCOMPARE(dialog.exec(), expected);
        QVERIFY(offenNachEscape);
    }
    void dialogResults() {
        QFETCH(int, buttons);
        QFETCH(int, pressIndex);
        QFETCH(int, expected);
        TMessageDialogForm dialog("Text", mtWarning, buttons, 0);
        // The press happens inside the running exec() loop; a negative index stands for the Escape
        // key instead of a button.
        QTimer::singleShot(0, &dialog, [&] {
            if (pressIndex < 0)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.buttons().at(pressIndex)->click();
        });
        QCOMPARE(dialog.exec(), expected);
    }

    // While the splash stays on top, every message of the start-up opens above it, not hidden under it.
    void messagesDuringStartUpStayAboveTheSplash_data() {
        QTest::addColumn<int>("art"); // 0 program dialog, 1 standard error box, 2 plain note
        QTest::newRow("error 9997 in the program's dialog") << 0;
        QTest::newRow("standard error box") << 1;
        QTest::newRow("plain note") << 2;
    }
    void messagesDuringStartUpStayAboveTheSplash() {
        QFETCH(int, art);
        // Start-up installs the program's windows as the message display.
        setMeldungsAnzeige(&FensterMeldungen());
        const auto ohneFenster = qScopeGuard([] { setMeldungsAnzeige(nullptr); });
        TIntroForm splash;
        splash.showCentered();
        bool gesehen = false;
        bool obenAuf = false;
        bool ueberDemSplash = false;
        // The timer fires inside the message's own modal loop. If nothing modal is open, the flags
        // stay false and the checks below fail. Otherwise it records the stay-on-top flag and the
        // parent, then clicks the first visible button to close the message.
        QTimer::singleShot(0, &splash, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            gesehen = true;
            obenAuf = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            ueberDemSplash = modal->parentWidget() == &splash;
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->isVisible()) {
                    button->click();
                    break;
                }
        });
        // art picks the kind of message, as the row's column comment lists.
        if (art == 0)
            ZeigeFehler(9997, "Fehler bei Verbindung zur Datenbank: x.", 0, false);
        else if (art == 1)
            ZeigeFehlerStandard(9998, "kaputt", 0, false);
        else
            PlainMessageBox("Logging to x");
        QVERIFY(gesehen);
        QVERIFY(obenAuf);
        QVERIFY(ueberDemSplash);
    }

    // Weight fields take "," and "." and the number pad's key as decimal separator in every locale and
    // show the regional separator, never grouping.
    void dezimalEingabe_data() {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("eingabe"); // "#" is the number pad's decimal key
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("angezeigt");
        QTest::newRow("de, comma") << "de_DE"
                                   << "66,4" << 66.4 << "66,4";
        QTest::newRow("de, point") << "de_DE"
                                   << "28.3" << 28.3 << "28,3";
        QTest::newRow("de, number pad") << "de_DE"
                                        << "28#3" << 28.3 << "28,3";
        QTest::newRow("de, no grouping") << "de_DE"
                                         << "1234,5" << 1234.5 << "1234,5";
        QTest::newRow("en, comma") << "en_US"
                                   << "66,4" << 66.4 << "66.4";
        QTest::newRow("en, point") << "en_US"
                                   << "28.3" << 28.3 << "28.3";
        QTest::newRow("en, number pad") << "en_US"
                                        << "0#1" << 0.1 << "0.1";
        QTest::newRow("en, no grouping") << "en_US"
                                         << "1234.5" << 1234.5 << "1234.5";
        QTest::newRow("second separator refused") << "de_DE"
                                                  << "1.2.3" << 1.2 << "1,2";
        QTest::newRow("second decimal refused") << "de_DE"
                                                << "1,25" << 1.2 << "1,2";
    }
    void dezimalEingabe() {
        QFETCH(QString, sprache);
        QFETCH(QString, eingabe);
        QFETCH(double, wert);
        QFETCH(QString, angezeigt);
        DezimalEingabe feld;
        feld.setLocale(QLocale(sprache));
        // One decimal is what makes the typed "1,25" end as 1,2.
        feld.setDecimals(1);
        feld.setRange(0.0, 9999.0);
        // Selecting everything first makes the typed text replace the field's initial content.
        feld.selectAll();
        for (const QChar c : eingabe) {
            if (c == QLatin1Char('#'))
                QTest::keyClick(&feld, Qt::Key_Period, Qt::KeypadModifier);
            else
                QTest::keyClicks(&feld, QString(c));
        }
        // The value is checked before and after interpretText(), so it must already be parsed
        // while typing and must not change on commit.
        QCOMPARE(feld.value(), wert);
        feld.interpretText();
        QCOMPARE(feld.value(), wert);
        QCOMPARE(feld.text(), angezeigt);
    }

    // With no default button, Return closes nothing, so finished() is never emitted.
    void enterPressesNoButton() {
        TMessageDialogForm dialog("Text", mtWarning, mbOK | mbCancel, 0);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(finished.count(), 0);
    }

    void messagesWriteLogAndTexts() {
        QTemporaryDir dir;
        GeneralLog log;
        log.initializeFromArguments({"-log", "-logfile", dir.filePath("x.log")});
        // Routes message logging to this local log; it is reset to nullptr before the log goes out
        // of scope.
        GeneralLog::setCurrent(&log);
        MessageRecorder messages;
        ZeigeFehler(9997, "kaputt", 0, false);
        ZeigeWarnung("Achtung");
        // The recorder answers the next question with Cancel, so FrageBestaetigung returns false.
        messages.answerNext(mrCancel);
        QVERIFY(!FrageBestaetigung("Wirklich?"));
        ZWMessageDlg("eigen", 7, mbOK, 0); // invalid type: error 9999 first, then the dialog
        GeneralLog::setCurrent(nullptr);
        // Five messages: the error, the warning, the question, error 9999 for the invalid type 7,
        // and then the dialog itself.
        QCOMPARE(messages.count(), 5);
        QCOMPARE(messages.messages()[0].text, QStringLiteral("Fehler 9997: kaputt"));
        QCOMPARE(messages.messages()[0].type, int(mtError));
        QCOMPARE(messages.messages()[2].buttons, int(mbOK | mbCancel));
        QCOMPARE(messages.messages()[3].text, QStringLiteral("Fehler 9999: ZWMessageDlg: Falscher pDlgType"));
        const QString text = readFile(dir.filePath("x.log"));
        // In the log an error is written as Error>Error, a warning as Warning>Warning, and a
        // confirmation as Information>Confirmation.
        QVERIFY(text.contains("]Error>Error>Fehler 9997: kaputt\r\n"));
        QVERIFY(text.contains("]Warning>Warning>Achtung\r\n"));
        QVERIFY(text.contains("]Information>Confirmation>Wirklich?\r\n"));
    }
};

// QTEST_MAIN creates the application object and runs every slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
