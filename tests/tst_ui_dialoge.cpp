// The display options, information and settings windows.
#include "app/MessageDialog.h"
#include "app/Texts.h"
#include "data/Settings.h"
#include "data/Tdm1.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "reports/AboutForm.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/UiTurnier.h"
#include "ui/AnzeigeOptionenForm.h"
#include "ui/SettingsForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

namespace {
// Returns the texts of the checked entries in clbAltersgruppen, in list order; the dialog must
// contain that list widget.
QStringList angehakt(QDialog* d) {
    QStringList namen;
    auto* liste = d->findChild<QListWidget*>(QStringLiteral("clbAltersgruppen"));
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            namen << liste->item(i)->text();
    return namen;
}

// Finds the push button by object name and clicks it, so its connected slots run synchronously
// inside the modal handler.
void klicke(QDialog* d, const char* name) {
    d->findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

// Overwrites the config file with the given text. A failed QVERIFY here returns only from this
// helper, not from the calling test.
void configSchreiben(const QString& text) {
    QFile datei(AppPaths::configFilePath());
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(text.toUtf8());
}
} // namespace

class TstUiDialoge : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the stored key text, the weighed flag and the age-group names expected to be
    // checked. An empty text and the non-comma text "12;3" both check every group, while "12,3"
    // checks two.
    void displayOptionsShowTheStoredChoice_data() {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<bool>("gewogene");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("first start: all") << "" << true << QStringList{"U15 m", "U18 w", "Männer"};
        QTest::newRow("12,3") << "12,3" << false << QStringList{"U18 w", "Männer"};
        QTest::newRow("invalid text: all") << "12;3" << true << QStringList{"U15 m", "U18 w", "Männer"};
    }
    void displayOptionsShowTheStoredChoice() {
        QFETCH(QString, gespeichert);
        QFETCH(bool, gewogene);
        QFETCH(QStringList, erwartet);
        UiTurnier t;
        TAnzeigeOptionen optionen{gespeichert, gewogene};
        QStringList gesehen;
        // Starts as the opposite of the expected value, so the comparison fails if the handler
        // never ran.
        bool box = !gewogene;
        QString titel;
        whenModal([&](QDialog* d) {
            gesehen = angehakt(d);
            box = d->findChild<QCheckBox*>(QStringLiteral("chbGewogeneAnzeigen"))->isChecked();
            titel = d->windowTitle();
            klicke(d, "btnCancel");
        });
        // Cancel makes the call return false and leaves the stored text exactly as it was.
        QVERIFY(!AnzeigeOptionenAusfuehren(optionen, t.dm->AltersgruppenListe()));
        QCOMPARE(gesehen, erwartet);
        QCOMPARE(box, gewogene);
        QCOMPARE(titel, QStringLiteral("Anzeige Optionen"));
        QCOMPARE(optionen.sAltersgruppen, gespeichert);
    }

    void displayOptionsConfirm_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("gewogeneAnhaken");
        QTest::addColumn<QString>("altersgruppen");
        // Select-all stores the keys of all three groups as comma-separated text. An empty button
        // name clicks nothing, so the starting key 3 stays.
        QTest::newRow("select all stores every key") << "btnAlleAuswaehlen" << true << "1,3,12";
        QTest::newRow("weighed off") << "" << false << "3";
    }
    void displayOptionsConfirm() {
        QFETCH(QString, knopf);
        QFETCH(bool, gewogeneAnhaken);
        QFETCH(QString, altersgruppen);
        UiTurnier t;
        // The starting choice is key 3 with weighed shown.
        TAnzeigeOptionen optionen{QStringLiteral("3"), true};
        whenModal([&](QDialog* d) {
            if (!knopf.isEmpty())
                klicke(d, knopf.toLatin1().constData());
            d->findChild<QCheckBox*>(QStringLiteral("chbGewogeneAnzeigen"))->setChecked(gewogeneAnhaken);
            klicke(d, "btnOk");
        });
        QVERIFY(AnzeigeOptionenAusfuehren(optionen, t.dm->AltersgruppenListe()));
        QCOMPARE(optionen.sAltersgruppen, altersgruppen);
        QCOMPARE(optionen.bGewogeneAnzeigen, gewogeneAnhaken);
    }

    // OK with no group checked must keep the dialog open and show one warning. Only the following
    // Cancel closes it, so the call returns false.
    void displayOptionsRefuseNothingChecked() {
        UiTurnier t;
        MessageRecorder meldungen;
        TAnzeigeOptionen optionen;
        bool offenNachOk = false;
        whenModal([&](QDialog* d) {
            klicke(d, "btnKeineAuswaehlen");
            klicke(d, "btnOk");
            // True only if OK neither accepted nor hid the dialog.
            offenNachOk = d->isVisible() && d->result() != QDialog::Accepted;
            klicke(d, "btnCancel");
        });
        QVERIFY(!AnzeigeOptionenAusfuehren(optionen, t.dm->AltersgruppenListe()));
        QVERIFY(offenNachOk);
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(meldungen.last().type, int(mtWarning));
        QCOMPARE(meldungen.last().text, QStringLiteral("Bitte wählen Sie mindestens eine Altersgruppe aus."));
    }

    // The module label follows the language file; with no file chosen, the German text appears.
    void aboutShowsModuleAndVersion_data() {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("modul");
        QTest::newRow("German") << "german.ini"
                                << "Wiegemodul";
        QTest::newRow("English") << "english.ini"
                                 << "Weigh-in module";
        QTest::newRow("no language file") << ""
                                          << "Wiegemodul";
    }
    void aboutShowsModuleAndVersion() {
        QFETCH(QString, sprache);
        QFETCH(QString, modul);
        TestInstallation installation;
        // The language file is set before the form is built, so its labels already use it.
        LanguageFiles::setUserInterfaceFile(sprache);
        // The version text passed in is shown unchanged in lblVersion.
        TAboutForm about(nullptr, QStringLiteral("6.0.25.0"));
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("Information"));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblModul"))->text(), modul);
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("6.0.25.0"));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("ProductName"))->text(),
                 QStringLiteral("Randolin 6"));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblEdition"))->text(),
                 QStringLiteral("Judo Edition"));
        QVERIFY(about.findChild<QLabel*>(QStringLiteral("ProgramIconJudo"))->isVisible());
        QVERIFY(!about.findChild<QLabel*>(QStringLiteral("ProgramIconKarate"))->isVisible());
        QVERIFY(about.findChild<QPushButton*>(QStringLiteral("btnOK"))->isDefault());
    }

    // Only the interface-language combo box may be enabled; the other five cbb boxes are disabled.
    // The remaining values are read from the config written just before.
    void settingsShowOnlyTheLanguageEditable() {
        UiTurnier t;
        configSchreiben(QStringLiteral("[Settings]\nSprachCode=DE\nRegelversion=0\nAnzahlShido=4\n"));
        TSettingsForm form(*t.dm, nullptr);
        QStringList gesperrt;
        QStringList frei;
        QString regel;
        int shido = 0;
        int farbe = -1;
        bool wiegeliste = false;
        int seite = -1;
        whenModal([&](QDialog* d) {
            // Sorts every cbb-named widget into enabled or disabled. The buttons, check boxes,
            // spin box and label are added to frei only when enabled, so any of them being enabled
            // breaks the single-entry comparison.
            for (QWidget* w : d->findChildren<QWidget*>())
                if (!w->objectName().isEmpty() && w->objectName().startsWith(QLatin1String("cbb")))
                    (w->isEnabled() ? frei : gesperrt) << w->objectName();
            for (const char* name : {"btnOeffnen", "btnLoeschen"})
                if (d->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled())
                    frei << QString::fromLatin1(name);
            for (QCheckBox* box : d->findChildren<QCheckBox*>())
                if (box->isEnabled())
                    frei << box->objectName();
            if (d->findChild<QSpinBox*>(QStringLiteral("speAnzahlShido"))->isEnabled())
                frei << QStringLiteral("speAnzahlShido");
            if (d->findChild<QLabel*>(QStringLiteral("lblErsterTNColorScreen"))->isEnabled())
                frei << QStringLiteral("lblErsterTNColorScreen");
            // These values are read while the dialog is open, since its children are gone once
            // execute() returns.
            regel = d->findChild<QComboBox*>(QStringLiteral("cbbRegelversion"))->currentText();
            shido = d->findChild<QSpinBox*>(QStringLiteral("speAnzahlShido"))->value();
            farbe = d->findChild<QComboBox*>(QStringLiteral("cbbZweiterTNColorScreen"))->currentIndex();
            wiegeliste = d->findChild<QCheckBox*>(QStringLiteral("chbWiegeliste"))->isChecked();
            seite = d->findChild<QTabWidget*>()->currentIndex();
            klicke(d, "btnOK");
        });
        form.execute();
        QCOMPARE(frei, QStringList{"cbbOberflaechensprache"});
        QCOMPARE(gesperrt.size(), 5);
        // Regelversion 0 from the config is shown as this rule text, and AnzahlShido 4 as the spin
        // value 4.
        QCOMPARE(regel, QStringLiteral("IJF 2017 (Kein Yuko, 2 Wazaari<>Ippon)"));
        QCOMPARE(shido, 4);
        QCOMPARE(farbe, 2);
        QVERIFY(wiegeliste);
        QCOMPARE(seite, 0);
        QVERIFY(!form.SpracheGeaendert());
        // After OK, the config still holds the values written before the form opened.
        const IniFile config(AppPaths::configFilePath());
        QCOMPARE(config.readInteger("Settings", "Regelversion", -1), 0);
        QCOMPARE(config.readInteger("Settings", "AnzahlShido", -1), 4);
    }

    void settingsLanguage_data() {
        QTest::addColumn<QString>("vorher");
        // The columns are: the code in the config before, the combo index to choose (-2 leaves
        // it), OK or Cancel, the code expected to be stored, and whether a change is reported.
        QTest::addColumn<int>("wahl"); // -2: leave as it is
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("German to English") << "DE" << 1 << true << "EN" << true;
        QTest::newRow("Cancel stores nothing") << "DE" << 1 << false << "DE" << false;
        QTest::newRow("English to German") << "EN" << 0 << true << "DE" << true;
        // The unknown code NL shows no selection (index -1), and with nothing chosen it is stored
        // unchanged.
        QTest::newRow("NL selects nothing and stays") << "NL" << -2 << true << "NL" << false;
    }
    void settingsLanguage() {
        QFETCH(QString, vorher);
        QFETCH(int, wahl);
        QFETCH(bool, ok);
        QFETCH(QString, gespeichert);
        QFETCH(bool, geaendert);
        UiTurnier t;
        MessageRecorder meldungen; // the unknown code NL reports error 9999 once
        configSchreiben(QStringLiteral("[Settings]\nSprachCode=%1\n").arg(vorher));
        // Settings are loaded into a process-level object that is passed to the form, so the test
        // can check that the form updates it.
        tSettings prozess;
        prozess.Read1(*t.dm);
        TSettingsForm form(*t.dm, &prozess);
        // -5 lies outside any index the combo box can report, so a handler that never ran fails
        // the check.
        int gezeigt = -5;
        whenModal([&](QDialog* d) {
            auto* sprache = d->findChild<QComboBox*>(QStringLiteral("cbbOberflaechensprache"));
            gezeigt = sprache->currentIndex();
            if (wahl != -2)
                sprache->setCurrentIndex(wahl);
            klicke(d, ok ? "btnOK" : "btnCancel");
        });
        form.execute();
        // DE shows index 0, EN index 1, and any other code no selection.
        QCOMPARE(gezeigt, vorher == "DE" ? 0 : (vorher == "EN" ? 1 : -1));
        QCOMPARE(IniFile(AppPaths::configFilePath()).readString("Settings", "SprachCode", QString()),
                 gespeichert);
        QCOMPARE(form.SpracheGeaendert(), geaendert);
        // The program goes on with the settings as stored.
        QCOMPARE(prozess.SprachCode, gespeichert);
        // The active interface file also follows the stored code, so the running program switches
        // language at once.
        QCOMPARE(LanguageFiles::userInterfaceFile(), LanguageFiles::fileForLanguageCode(gespeichert));
    }

    void settingsLogoFitsIntoPreview() {
        UiTurnier t;
        // A 240×100 image is twice the 120×50 target the preview must produce.
        QImage logo(240, 100, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QByteArray bytes;
        QBuffer puffer(&bytes);
        puffer.open(QIODevice::WriteOnly);
        // The image is saved as BMP bytes into an in-memory buffer and written through a prepared
        // query, so the binary data is bound rather than embedded in the SQL.
        logo.save(&puffer, "BMP");
        QSqlQuery q(t.dm->database());
        q.prepare(QStringLiteral("update Settings set Logo = :logo"));
        q.bindValue(QStringLiteral(":logo"), bytes);
        QVERIFY(q.exec());
        TSettingsForm form(*t.dm, nullptr);
        QRect ziel;
        whenModal([&](QDialog* d) {
            ziel = d->findChild<LogoVorschau*>()->zielRechteck();
            klicke(d, "btnCancel");
        });
        form.execute();
        // Halving both sides, 240×100 becomes 120×50 at the origin, keeping the width-to-height
        // ratio of 2.4.
        QCOMPARE(ziel, QRect(0, 0, 120, 50));
    }
};

QTEST_MAIN(TstUiDialoge)
#include "tst_ui_dialoge.moc"
