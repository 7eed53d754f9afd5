// The update check in the start-up (required version, due check) and the main window's command, run
// in-process through the real start-up against a local update service.
#include "app/AppState.h"
#include "app/DateFormats.h"
#include "app/FeatureCommands.h"
#include "app/IntroForm.h"
#include "platform/Clock.h"
#include "startup/Anwendung.h"
#include "support/ModalDriver.h"
#include "support/UpdateUmgebung.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
void turnier(const TestInstallation& installation, const QString& erforderlich) {
    installation.exec({
        "insert into Turnier (Bezeichnung, Ort, DatumVon, DatumBis, Sprachcode, VerbandEbenePK, "
        "KuerzelEbenePK, "
        "LosEbenePK, VerbandPK, AktVereinPK, AktTNPK) values ('Pokal', 'Ort', '2026-03-01 00:00:00', "
        "'2026-03-02 00:00:00', 'DE', 9, 7, 7, 10, 0, 0)",
        QStringLiteral("insert into Settings (ClientVersionErforderlich) values ('%1')").arg(erforderlich),
    });
}

// What the update dialog showed when the start-up opened it, and how the test left it.
struct UpdateDialogFahrer {
    bool gesehen = false;
    QString installiert;
    QString erforderlich;
    bool aktualisieren = false;  // wait for the newer version and press Update, else Close
    bool splashSichtbar = false; // the splash stays on top of everything: it must not hide the dialog

    void scharf() {
        whenModal([this](QDialog* dialog) {
            if (dialog->objectName() != QLatin1String("OnlineUpdateForm"))
                return;
            gesehen = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TIntroForm*>(w) && w->isVisible())
                    splashSichtbar = true;
            installiert = dialog->findChild<QLineEdit*>("edtInstallierteVersion")->text();
            erforderlich = dialog->findChild<QLineEdit*>("edtErforderlicheVersion")->text();
            if (aktualisieren)
                druecken(dialog, 400);
            else
                QTest::mouseClick(dialog->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        });
    }
    static void druecken(QDialog* dialog, int versuche) {
        auto* update = dialog->findChild<QPushButton*>("btnUpdate");
        if (update->isEnabled()) {
            QTest::mouseClick(update, Qt::LeftButton);
            return;
        }
        if (versuche > 0)
            QTimer::singleShot(50, dialog, [dialog, versuche] { druecken(dialog, versuche - 1); });
    }
};

// Acts on the main window once it is shown. The search ends with the test's context object, so a test
// whose program ended before any main window leaves no timer behind that would act in the next test.
void wennHauptfenster(QObject& testKontext, std::function<void(QMainWindow*)> aktion, int versuche = 400) {
    QTimer::singleShot(50, &testKontext, [&testKontext, aktion = std::move(aktion), versuche]() mutable {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) {
                aktion(main);
                return;
            }
        }
        if (versuche > 0)
            wennHauptfenster(testKontext, std::move(aktion), versuche - 1);
    });
}
} // namespace

class TestUpdateStartup : public QObject {
    Q_OBJECT
private slots:
    void init() {
        AppState::reset();
        DateFormats::set("dd.MM.yyyy", '.', "hh:mm", "hh:mm:ss");
    }
    void cleanup() { Clock::setFixed({}); }

    // Installed below required: the dialog shows both; closed without an update, the program ends
    // without registering and without a further message.
    void requiredVersionAboveInstalled_data() {
        QTest::addColumn<bool>("aktualisieren");
        QTest::newRow("closed") << false;
        QTest::newRow("installer started") << true;
    }
    void requiredVersionAboveInstalled() {
        QFETCH(bool, aktualisieren);
        UpdateUmgebung u;
        u.konfigurieren(u.service.host());
        u.service.setAktuelleVersion("99.0.1.0");
        turnier(u.installation, "99.0.0.0");
        UpdateDialogFahrer fahrer;
        fahrer.aktualisieren = aktualisieren;
        fahrer.scharf();
        bool hauptfenster = false;
        QObject testKontext;
        wennHauptfenster(testKontext, [&](QMainWindow* main) {
            hauptfenster = true;
            main->close();
        });
        Anwendung anwendung({});
        QCOMPARE(anwendung.run(), 0);
        QVERIFY(fahrer.gesehen);
        QVERIFY(!fahrer.splashSichtbar);
        QCOMPARE(fahrer.installiert, QStringLiteral("6.0.25.0"));
        QCOMPARE(fahrer.erforderlich, QStringLiteral("99.0.0.0"));
        QVERIFY(!hauptfenster);
        QVERIFY(AppState::abortFlag());
        QCOMPARE(u.messages.count(), 0);
        QCOMPARE(u.installation.scalar("select count(*) from Clients").toInt(), 0);
        QCOMPARE(u.geoeffnet.size(), aktualisieren ? 1 : 0);
        QCOMPARE(u.downloadDateien().size(), aktualisieren ? 1 : 0);
    }

    // A due check opens the dialog; afterwards the station starts normally and the next check is
    // scheduled from today.
    void dueCheckOpensTheDialogThenTheStationRuns() {
        Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
        UpdateUmgebung u;
        u.konfigurieren(u.service.host());
        u.zeitplanSchreiben(2, "D2026-03-09-00:00:00:0000");
        turnier(u.installation, "6.0.25.0");
        UpdateDialogFahrer fahrer;
        fahrer.scharf();
        bool hauptfenster = false;
        int clients = -1;
        QObject testKontext;
        wennHauptfenster(testKontext, [&](QMainWindow* main) {
            hauptfenster = true;
            clients = u.installation.scalar("select count(*) from Clients").toInt();
            main->close();
        });
        Anwendung anwendung({});
        QCOMPARE(anwendung.run(), 0);
        QVERIFY(fahrer.gesehen);
        QVERIFY(hauptfenster);
        QCOMPARE(clients, 1);
        QVERIFY(!AppState::abortFlag());
        QCOMPARE(u.konfiguration("NextUpdateCheck"), QStringLiteral("D2026-03-12-00:00:00:0000"));
        QCOMPARE(u.installation.scalar("select count(*) from Clients").toInt(), 0);
    }

    // The main window's command: the installer started from it ends the program through the normal
    // exit path.
    void commandOfTheMainWindow() {
        UpdateUmgebung u;
        u.konfigurieren(u.service.host());
        u.service.setAktuelleVersion("6.0.26.0");
        turnier(u.installation, "6.0.25.0");
        bool bedient = false;
        UpdateDialogFahrer fahrer;
        fahrer.aktualisieren = true;
        QObject testKontext;
        wennHauptfenster(testKontext, [&](QMainWindow* main) {
            auto* aktion = main->findChild<QAction*>("actOnlineUpdate");
            bedient = FeatureCommands::isClaimed(aktion);
            fahrer.scharf();
            aktion->trigger();
        });
        Anwendung anwendung({});
        QCOMPARE(anwendung.run(), 0);
        QVERIFY(bedient);
        QVERIFY(fahrer.gesehen);
        QCOMPARE(fahrer.erforderlich, QStringLiteral("6.0.25.0"));
        QCOMPARE(u.geoeffnet.size(), 1);
        QVERIFY(!AppState::abortFlag());
        QCOMPARE(u.installation.scalar("select count(*) from Clients").toInt(), 0);
        QCOMPARE(u.messages.count(), 0);
    }
};

QTEST_MAIN(TestUpdateStartup)
#include "tst_update_startup.moc"
