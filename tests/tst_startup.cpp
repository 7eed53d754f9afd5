// The start-up sequence and the exit path, run in-process against a real installation folder.
#include "app/AppState.h"
#include "app/DateFormats.h"
#include "app/MessageDialog.h"
#include "platform/WorkstationIdentity.h"
#include "startup/Anwendung.h"
#include "startup/SingleInstance.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// Seeds one Turnier row and one Settings row whose ClientVersionErforderlich is the given text.
// Each start-up test calls this on a fresh installation before the program runs, and the
// settings-failure case deletes that Settings row again afterwards.
void insertTournament(const TestInstallation& installation, const QString& requiredVersion) {
    installation.exec({
        "insert into Turnier (Bezeichnung, Ort, DatumVon, DatumBis, Sprachcode, VerbandEbenePK, "
        "KuerzelEbenePK, "
        "LosEbenePK, VerbandPK, AktVereinPK, AktTNPK) values ('Pokal', 'Ort', '2026-03-01 00:00:00', "
        "'2026-03-02 00:00:00', 'DE', 9, 7, 7, 10, 0, 0)",
        QStringLiteral("insert into Settings (ClientVersionErforderlich) values ('%1')").arg(requiredVersion),
    });
}

// Reads the whole file as raw bytes, so a test can compare the database file before and after a
// run byte for byte.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Closes the main window as soon as the event loop shows it; records whether it was seen.
struct MainWindowCloser {
    // Becomes true once a visible QMainWindow is found; tests that expect the program to end
    // before its main window check that it stays false.
    bool seen = false;
    // The window title, captured while the window is still open, because it is gone after close().
    QString title;
    // Optional hook that runs while the main window is still showing, so a test can query the
    // database in the running state; if it is left empty, nothing runs.
    std::function<void()> beforeClose;
    // The search ends with the closer: a test whose program ended before any main window leaves no
    // timer behind that would write into the next test's stack.
    QObject context;
    // Polls every 50 ms. Each shot scans the top-level widgets and, if no main window is visible
    // yet, re-arms itself. It is armed before run() so that the shots fire inside the event loop
    // that run() drives.
    void arm() {
        // The shot is bound to context, so destroying the closer cancels a pending shot instead of
        // letting it touch a dead object.
        QTimer::singleShot(50, &context, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) {
                    seen = true;
                    title = main->windowTitle();
                    // The hook runs before close(), so anything the exit path removes is still
                    // present when the hook looks.
                    if (beforeClose)
                        beforeClose();
                    // Closing the main window is how these tests end a run, so the exit path
                    // executes.
                    main->close();
                    // Only the first visible main window is handled; returning here stops the
                    // polling.
                    return;
                }
            }
            // No visible main window yet, so try again in another 50 ms.
            arm();
        });
    }
};
} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function; resetting the shared application state keeps an abort flag
    // or other value set in one test out of the next.
    void init() {
        AppState::reset();
        // A German PC: the date-format question stays away (it has a test of its own).
        DateFormats::set("dd.MM.yyyy", '.', "hh:mm", "hh:mm:ss");
    }

    void runsAndEndsCleanly() {
        TestInstallation installation;
        insertTournament(installation, "6.0.25.0");
        MessageRecorder messages;
        MainWindowCloser closer;
        closer.arm();
        Anwendung anwendung({});
        // run() returns only after the closer has closed the main window; the exit code must be 0.
        QCOMPARE(anwendung.run(), 0);
        QVERIFY(closer.seen);
        QVERIFY(closer.title.contains("Wiegemodul"));
        QVERIFY(!AppState::abortFlag());
        QCOMPARE(messages.count(), 0);
        // Nothing of this workstation is left in the coordination tables.
        QCOMPARE(installation.scalar("select count(*) from Clients").toInt(), 0);
        QCOMPARE(installation.scalar("select count(*) from Locking").toInt(), 0);
    }

    // Leaves rows behind as a crashed earlier run of this same installation would (computer name
    // ALT, our installation code), next to rows of another installation ('fremd'). Start-up must
    // clear only its own rows.
    void staleRowsOfACrashAreRemoved() {
        TestInstallation installation;
        insertTournament(installation, "6.0.0.0");
        // The code comes from the installation record, so the seeded rows carry exactly the code
        // the program will compute for itself.
        const QString code =
            WorkstationIdentity::forInstallationRecord(installation.recordPath()).installationCode;
        installation.exec({
            QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values ('ALT', '%1', 7)")
                .arg(code),
            QStringLiteral(
                "insert into Locking (Computername, Produktcode, AllkategorieTNPK, GKTNPK, KataTNPK) "
                "values ('ALT', '%1', -1, 5, -1)")
                .arg(code),
            "insert into Locking (Computername, Produktcode, VereinPK) values ('ANDERER', 'fremd', 3)",
            QStringLiteral("insert into Fortfuehrung (Status, Produktcode) values (13, '%1'), (14, 'fremd')")
                .arg(code),
        });
        MessageRecorder messages;
        MainWindowCloser closer;
        // -1 means the hook never ran; if either value is still -1 afterwards, the main window
        // never appeared.
        int clientsWhileRunning = -1;
        int ourLocksWhileRunning = -1;
        // Counted while the main window is open. One Clients row under a name other than ALT shows
        // a fresh registration, and zero own Locking rows shows the stale locks went at start-up,
        // not at exit.
        closer.beforeClose = [&] {
            clientsWhileRunning =
                installation
                    .scalar(
                        QStringLiteral(
                            "select count(*) from Clients where Produktcode = '%1' and Computername <> 'ALT'")
                            .arg(code))
                    .toInt();
            ourLocksWhileRunning =
                installation
                    .scalar(QStringLiteral("select count(*) from Locking where Produktcode = '%1'").arg(code))
                    .toInt();
        };
        closer.arm();
        Anwendung anwendung({});
        anwendung.run();
        QCOMPARE(messages.count(), 0);
        QCOMPARE(clientsWhileRunning, 1); // the old row went, a new one came
        QCOMPARE(ourLocksWhileRunning, 0);
        QCOMPARE(installation.scalar("select count(*) from Clients").toInt(), 0);
        // The one Locking row left is the one of ANDERER/fremd, which neither start-up nor exit
        // touches.
        QCOMPARE(installation.scalar("select count(*) from Locking").toInt(), 1);
        // Our Fortfuehrung row, seeded with Status 13, ends with Status 1, while the foreign row
        // keeps its 14.
        QCOMPARE(installation.scalar("select Status from Fortfuehrung where Produktcode <> 'fremd'").toInt(),
                 1);
        QCOMPARE(installation.scalar("select Status from Fortfuehrung where Produktcode = 'fremd'").toInt(),
                 14);
    }

    // A Clients row with the computer name --BLOCK-- makes registration refuse. The program ends
    // before its main window with exactly one message, and the blocking row itself stays, so the
    // count is still 1.
    void blockedRegistrationEndsWithoutRow() {
        TestInstallation installation;
        insertTournament(installation, "6.0.0.0");
        installation.exec(
            {"insert into Clients (Computername, Produktcode, Zeit) values ('--BLOCK--', 'haupt', 1)"});
        MessageRecorder messages;
        MainWindowCloser closer;
        closer.arm();
        Anwendung anwendung({});
        anwendung.run();
        QVERIFY(!closer.seen);
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith("Eine Anmeldung ist zur Zeit nicht möglich."));
        QCOMPARE(installation.scalar("select count(*) from Clients").toInt(), 1);
    }

    // Each row names one fault injected before start and the message prefixes expected, in order.
    // An empty prefix matches any text, so the settings row only fixes the count at one.
    void failuresEndWithoutTouchingTheDatabase_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("expectedMessages");
        // A missing record yields two messages: 9996 first, then 9998.
        QTest::newRow("installation record missing")
            << "record" << QStringList{"Fehler 9996: ", "Fehler 9998: "};
        QTest::newRow("link file broken") << "link" << QStringList{"Fehler 9998: "};
        QTest::newRow("database refuses") << "database" << QStringList{"Fehler 9997: "};
        QTest::newRow("settings row missing") << "settings" << QStringList{""};
    }
    void failuresEndWithoutTouchingTheDatabase() {
        QFETCH(QString, fault);
        QFETCH(QStringList, expectedMessages);
        TestInstallation installation;
        insertTournament(installation, "6.0.0.0");
        // The faults are: delete the installation record; overwrite db.udl with only a section
        // header; point the link file at another SQLite data source; or delete the Settings row.
        if (fault == "record")
            QFile::remove(installation.recordPath());
        else if (fault == "link")
            installation.writeFile("db.udl", "[oledb]\r\n");
        else if (fault == "database")
            installation.writeLinkFile("SQLite;Data Source=nirgends/turnier.sqlite");
        else if (fault == "settings")
            installation.exec({"delete from Settings"});
        // The snapshot is taken after the fault is injected, so the comparison covers only what
        // the program itself writes.
        const QByteArray before = fileBytes(installation.databasePath());
        MessageRecorder messages;
        MainWindowCloser closer;
        closer.arm();
        Anwendung anwendung({});
        QCOMPARE(anwendung.run(), 0);
        QVERIFY(!closer.seen);
        QCOMPARE(messages.count(), expectedMessages.size());
        // QVERIFY2 prints the actual message text when a prefix does not match.
        for (int i = 0; i < expectedMessages.size(); ++i)
            QVERIFY2(messages.messages().at(i).text.startsWith(expectedMessages.at(i)),
                     qPrintable(messages.messages().at(i).text));
        // Once connected, the upgrade of the database may have run; the workstation left nothing.
        if (fault != "settings")
            QCOMPARE(fileBytes(installation.databasePath()), before);
        QCOMPARE(installation.scalar("select count(*) from Clients").toInt(), 0);
    }

    // Every start-up error is seen: 9998 while the splash is up opens above it, and a fatal 9996 before
    // does not swallow the messages after it.
    void startUpErrorsAreSeen_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("link file broken") << "link" << QStringList{"Fehler 9998: "};
        QTest::newRow("installation record missing")
            << "record" << QStringList{"Fehler 9996: ", "Fehler 9998: "};
    }
    void startUpErrorsAreSeen() {
        QFETCH(QString, fault);
        QFETCH(QStringList, expected);
        TestInstallation installation;
        insertTournament(installation, "6.0.0.0");
        if (fault == "record")
            QFile::remove(installation.recordPath());
        else
            installation.writeFile("db.udl", "[oledb]\r\n");
        // For each modal dialog this records its text, whether it carries WindowStaysOnTopHint,
        // and whether its parent widget is the one named IntroForm.
        struct Gesehen {
            QString text;
            bool obenAuf = false;
            bool ueberDemStartbild = false;
        };
        QList<Gesehen> gesehen;
        // Re-registers itself inside the handler, before the dialog is dismissed, so a dialog that
        // follows is observed as well.
        std::function<void()> beobachten = [&] {
            whenModal([&](QDialog* d) {
                Gesehen g;
                const auto* label = d->findChild<QLabel*>("lblMessage");
                // Dialogs without a label named lblMessage have their text read from a "text"
                // property instead.
                g.text = label != nullptr ? label->text() : d->property("text").toString();
                g.obenAuf = d->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                const QWidget* eltern = d->parentWidget();
                g.ueberDemStartbild = eltern != nullptr && eltern->objectName() == "IntroForm";
                gesehen << g;
                beobachten();
                // Clicks the first visible push button to dismiss the dialog; which button it is
                // does not matter for what is recorded.
                for (QPushButton* knopf : d->findChildren<QPushButton*>())
                    if (knopf->isVisible()) {
                        knopf->click();
                        break;
                    }
            });
        };
        beobachten();
        Anwendung anwendung({});
        QCOMPARE(anwendung.run(), 0);
        QCOMPARE(gesehen.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(gesehen.at(i).text.startsWith(expected.at(i)), qPrintable(gesehen.at(i).text));
        // The last one comes while the splash is up.
        QVERIFY(gesehen.last().obenAuf);
        QVERIFY(gesehen.last().ueberDemStartbild);
    }

    // A log file that cannot be written is reported once; the station starts and ends normally.
    void unwritableLogDoesNotStopTheStation() {
        TestInstallation installation;
        insertTournament(installation, "6.0.25.0");
        MessageRecorder messages;
        MainWindowCloser closer;
        closer.arm();
        Anwendung anwendung({"-log", "-logfile", installation.filePath("fehlt/wiege.log")});
        QCOMPARE(anwendung.run(), 0);
        QVERIFY(closer.seen);
        // The expected order is the notice beginning "Logging to " first, then one standard box
        // naming the unwritable path. The main window still appears and the run ends with 0.
        QCOMPARE(messages.count(), 2);
        QVERIFY(messages.messages().at(0).text.startsWith("Logging to "));
        QCOMPARE(messages.messages().at(1).kind, MessageRecord::StandardBox);
        QVERIFY(messages.messages().at(1).text.contains("fehlt/wiege.log"));
        QCOMPARE(installation.scalar("select count(*) from Clients").toInt(), 0);
    }

    // With a SingleInstance already listening under this installation's code, run() returns 0 at
    // once. The listener's callback fires once, and no message or Clients row is left.
    void secondStartOfSameInstallationEndsAtOnce() {
        TestInstallation installation;
        insertTournament(installation, "6.0.0.0");
        const WorkstationIdentity identity =
            WorkstationIdentity::forInstallationRecord(installation.recordPath());
        SingleInstance running(identity.installationCode);
        int raised = 0;
        QVERIFY(running.listen([&] { ++raised; }));
        MessageRecorder messages;
        Anwendung anwendung({});
        QCOMPARE(anwendung.run(), 0);
        // QTRY_COMPARE keeps processing events until the count reaches 1 or times out, since the
        // notification can arrive after run() has returned.
        QTRY_COMPARE(raised, 1);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(installation.scalar("select count(*) from Clients").toInt(), 0);
    }

    // Two installation folders must yield different codes, and reading the same record twice must
    // yield the same code.
    void twoInstallationsAreTwoWorkstations() {
        TestInstallation first;
        TestInstallation second;
        const WorkstationIdentity a = WorkstationIdentity::forInstallationRecord(first.recordPath());
        const WorkstationIdentity b = WorkstationIdentity::forInstallationRecord(second.recordPath());
        QVERIFY(a.installationCode != b.installationCode);
        QCOMPARE(WorkstationIdentity::forInstallationRecord(first.recordPath()).installationCode,
                 a.installationCode);
        // Size limits the identity must respect: at most 50 characters for the code and at most 15
        // for the computer name.
        QVERIFY(a.installationCode.size() <= 50);
        QVERIFY(a.computerName.size() <= 15);
        SingleInstance running(a.installationCode);
        QVERIFY(running.listen([] {}));
        SingleInstance other(b.installationCode);
        // While only the first code is listening, a notify under the second code finds no running
        // instance, so instances of different installations do not see each other.
        QVERIFY(!other.notifyRunningInstance());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
