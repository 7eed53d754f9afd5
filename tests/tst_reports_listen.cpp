// The age-group selection, the list commands on the real main window with their preview, and the
// weigh-in progress in the status line.
#include "app/MessageDialog.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/Tdmtn.h"
#include "platform/WindowStorage.h"
#include "reports/AltersgruppenAuswahlForm.h"
#include "reports/ListenBefehle.h"
#include "reports/RptWiegelisteForm.h"
#include "reports/WiegelisteVorschau.h"
#include "support/ListenFixture.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/UiTurnier.h"
#include "ui/RibbonBefehl.h"
#include "ui/TeilnehmerForm.h"
#include "ui/TeilnehmerRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Finds a descendant by object name and returns null if there is none. Callers use the result
// unchecked, so the names here must match those the forms set.
template <typename T> T* kind(QObject* eltern, const char* name) {
    return eltern->findChild<T*>(QString::fromLatin1(name));
}

// Returns the drop-down's item texts in display order.
QStringList eintraege(const QComboBox* box) {
    QStringList texte;
    for (int i = 0; i < box->count(); ++i)
        texte << box->itemText(i);
    return texte;
}

// Writes a choice under the selection dialog's storage key, as if an earlier run had closed it.
// rgrAusgabe.ItemIndex is 0 for one age group and 1 for all, and Altersgruppe is a key.
// vorbereiten then restores these values.
void speichern(const QVariant& ausgabe, const QVariant& altersgruppe) {
    const auto speicher = WindowStorage::open(TAltersgruppenAuswahlForm::speicherSchluessel());
    speicher->setValue(QStringLiteral("rgrAusgabe.ItemIndex"), ausgabe);
    speicher->setValue(QStringLiteral("Altersgruppe"), altersgruppe);
}

// Returns the top-level entries of the preview's outline, one per printed group.
QStringList gliederung(TWiegelisteVorschau* vorschau) {
    QStringList texte;
    for (int i = 0; i < vorschau->gliederung()->topLevelItemCount(); ++i)
        texte << vorschau->gliederung()->topLevelItem(i)->text(0);
    return texte;
}

// The main window with the list commands wired as start-up wires them, its list loaded.
struct Hauptfenster {
    // Wires the list commands on the real main window. The lambda supplies the age groups the
    // window's list shows. With the default empty list the progress counts 12 participants; with
    // {12} it counts 7.
    explicit Hauptfenster(UiTurnier& t, QList<int> altersgruppen = {}) : fenster(t.fenster()) {
        ListenBefehleVerdrahten(*fenster, *t.dm, *t.turnier, *t.tn, nullptr,
                                [altersgruppen] { return altersgruppen; });
        fenster->show();
        if (!QTest::qWaitForWindowExposed(fenster.get()))
            qFatal("window not exposed");
    }
    QAction* aktion(const char* name) const { return kind<QAction>(fenster.get(), name); }
    // lblWiegefortschritt is the status-line label that shows the weigh-in progress.
    QString fortschritt() const { return kind<QLabel>(fenster.get(), "lblWiegefortschritt")->text(); }
    std::unique_ptr<TTeilnehmerFormZETHRAWERKRLW6> fenster;
};
} // namespace

class TstReportsListen : public QObject {
    Q_OBJECT

private slots:
    // With nothing stored, "all" is checked, ausgabe() is 1 and the drop-down is disabled. The
    // first radio button has no text, and the drop-down lists the fixture's three age groups.
    // Clicking either button switches the drop-down's enabled state and the value of ausgabe().
    void firstUseOffersAllAgeGroups() {
        UiTurnier t;
        TAltersgruppenAuswahlForm dialog;
        dialog.vorbereiten(t.dm->AltersgruppenListe());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Altersgruppen auswählen"));
        QCOMPARE(kind<QGroupBox>(&dialog, "rgrAusgabe")->title(), QStringLiteral("Ausgabe für"));
        auto* eine = kind<QRadioButton>(&dialog, "rgrAusgabeItem0");
        auto* alle = kind<QRadioButton>(&dialog, "rgrAusgabeItem1");
        auto* box = kind<QComboBox>(&dialog, "dbcboEineAltersgruppe");
        QCOMPARE(alle->text(), QStringLiteral("Alle Altersgruppen"));
        QVERIFY(eine->text().isEmpty());
        QVERIFY(alle->isChecked());
        QCOMPARE(dialog.ausgabe(), 1);
        QCOMPARE(eintraege(box), (QStringList{"U15 m", "U18 w", "Männer"}));
        QVERIFY(!box->isEnabled());
        eine->click();
        QVERIFY(box->isEnabled());
        QCOMPARE(dialog.ausgabe(), 0);
        alle->click();
        QVERIFY(!box->isEnabled());
    }

    // ausgabe is the stored radio index, gespeichert the stored age-group key, and gewaehlt the
    // text the drop-down must show. Key 3 is "U18 w" and key 1 is "U15 m".
    void theRememberedChoiceIsRestored_data() {
        QTest::addColumn<int>("ausgabe");
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<QString>("gewaehlt");
        QTest::newRow("one age group, U18 w") << 0 << 3 << "U18 w";
        QTest::newRow("all, first age group remembered") << 1 << 1 << "U15 m";
        // Deleted meanwhile: the walk through the rows ends on the last one.
        QTest::newRow("age group no longer exists") << 0 << 7 << "Männer";
    }
    void theRememberedChoiceIsRestored() {
        QFETCH(int, ausgabe);
        QFETCH(int, gespeichert);
        QFETCH(QString, gewaehlt);
        UiTurnier t;
        speichern(ausgabe, gespeichert);
        TAltersgruppenAuswahlForm dialog;
        dialog.vorbereiten(t.dm->AltersgruppenListe());
        QCOMPARE(dialog.ausgabe(), ausgabe);
        auto* box = kind<QComboBox>(&dialog, "dbcboEineAltersgruppe");
        QCOMPARE(box->currentText(), gewaehlt);
        // Whatever was restored, the drop-down is usable only when "one age group" is chosen.
        QCOMPARE(box->isEnabled(), ausgabe == 0);
    }

    // With AktAltersgruppe emptied the drop-down has no entries. OK under "one age group" then
    // raises exactly one mtWarning, keeps the dialog open and puts the focus on the drop-down. The
    // later OK under "all" is accepted without a second message, so the count stays 1.
    void okWithoutAnAgeGroupWarnsAndStays() {
        UiTurnier t;
        t.installation.exec({QStringLiteral("delete from AktAltersgruppe")});
        MessageRecorder meldungen;
        TAltersgruppenAuswahlForm dialog;
        dialog.vorbereiten(t.dm->AltersgruppenListe());
        dialog.show();
        kind<QRadioButton>(&dialog, "rgrAusgabeItem0")->click();
        kind<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(meldungen.last().type, int(mtWarning));
        QCOMPARE(meldungen.last().text, QStringLiteral("Bitte wählen Sie eine Altersgruppe aus."));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), kind<QComboBox>(&dialog, "dbcboEineAltersgruppe"));
        // "All" needs no age group.
        kind<QRadioButton>(&dialog, "rgrAusgabeItem1")->click();
        kind<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(meldungen.count(), 1);
    }

    // Index 1 of ["U15 m", "U18 w", "Männer"] is U18 w, which is key 3.
    // AltersgruppenAuswahlAusfuehren returns true on OK and passes back both choices, and the same
    // pair is stored for the next opening. The 7030 passed here is what hilfeKontext returns in
    // the list-command test.
    void theChoiceIsRememberedOnClosing() {
        UiTurnier t;
        whenModal([](QDialog* d) {
            kind<QRadioButton>(d, "rgrAusgabeItem0")->click();
            kind<QComboBox>(d, "dbcboEineAltersgruppe")->setCurrentIndex(1);
            kind<QPushButton>(d, "btnOK")->click();
        });
        int ausgabe = -1;
        int altersgruppe = -1;
        QVERIFY(AltersgruppenAuswahlAusfuehren(*t.dm, 7030, nullptr, ausgabe, altersgruppe));
        QCOMPARE(ausgabe, 0);
        QCOMPARE(altersgruppe, 3);
        const auto speicher = WindowStorage::open(TAltersgruppenAuswahlForm::speicherSchluessel());
        QCOMPARE(speicher->value(QStringLiteral("rgrAusgabe.ItemIndex")).toInt(), 0);
        QCOMPARE(speicher->value(QStringLiteral("Altersgruppe")).toInt(), 3);

        // Cancel keeps what was chosen in the window for the next time, and prints nothing.
        whenModal([](QDialog* d) {
            kind<QRadioButton>(d, "rgrAusgabeItem1")->click();
            kind<QPushButton>(d, "btnCancel")->click();
        });
        // Cancel returns false, yet the radio choice made before cancelling is still stored:
        // ItemIndex becomes 1.
        QVERIFY(!AltersgruppenAuswahlAusfuehren(*t.dm, 7030, nullptr, ausgabe, altersgruppe));
        QCOMPARE(WindowStorage::open(TAltersgruppenAuswahlForm::speicherSchluessel())
                     ->value(QStringLiteral("rgrAusgabe.ItemIndex"))
                     .toInt(),
                 1);
    }

    // In the first row, index 1 is U18 w, whose two weight classes are expected in the outline.
    // The second row uses all age groups and expects all six classes.
    void listCommandsShowThePreviewWithTheWindowDisabled_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<int>("ribbon");  // the ribbon's command, 0: the action itself (button, menu)
        QTest::addColumn<int>("auswahl"); // index in the drop-down, -1: all age groups
        QTest::addColumn<QStringList>("gruppen");
        QTest::newRow("weigh list, U18 w, from the ribbon")
            << "actWiegeliste" << int(RibbonId::Wiegeliste) << 1
            << QStringList{"U18 w -52 kg", "U18 w -57 kg"};
        QTest::newRow("not weighed, all") << "actUebersichtNichtgewogeneTeilnehmer" << 0 << -1
                                          << QStringList{"U15 m -50 kg", "U15 m -55 kg",  "U18 w -52 kg",
                                                         "U18 w -57 kg", "Männer -66 kg", "Männer -73 kg"};
    }
    // Each outline entry must start its own page, so the page count equals the number of groups.
    // The main window must be disabled while the preview is open and enabled again once it has
    // closed.
    void listCommandsShowThePreviewWithTheWindowDisabled() {
        QFETCH(QString, befehl);
        QFETCH(int, ribbon);
        QFETCH(int, auswahl);
        QFETCH(QStringList, gruppen);
        UiTurnier t;
        Hauptfenster h(t);
        QStringList gesehen;
        int seiten = 0;
        bool gesperrt = false;
        bool vorschauGezeigt = false;
        int hilfe = 0;
        // The preview's handler is registered inside the selection dialog's handler and before OK
        // is clicked, because OK is what opens the preview. Any other dialog is rejected so the
        // run cannot hang on it.
        whenModal([&](QDialog* d) {
            if (auto* auswahlDialog = qobject_cast<TAltersgruppenAuswahlForm*>(d))
                hilfe = auswahlDialog->hilfeKontext();
            if (auswahl < 0) {
                kind<QRadioButton>(d, "rgrAusgabeItem1")->click();
            } else {
                kind<QRadioButton>(d, "rgrAusgabeItem0")->click();
                kind<QComboBox>(d, "dbcboEineAltersgruppe")->setCurrentIndex(auswahl);
            }
            whenModal([&](QDialog* v) {
                auto* vorschau = qobject_cast<TWiegelisteVorschau*>(v);
                vorschauGezeigt = vorschau != nullptr;
                if (!vorschau) {
                    v->reject();
                    return;
                }
                gesperrt = !h.fenster->isEnabled();
                // updatePreview is called first so that pageCount counts the pages the preview has
                // actually laid out.
                vorschau->vorschau()->updatePreview();
                seiten = vorschau->vorschau()->pageCount();
                gesehen = gliederung(vorschau);
                vorschau->reject();
            });
            kind<QPushButton>(d, "btnOK")->click();
        });
        // A non-zero ribbon value runs the ribbon command, and 0 triggers the action found by its
        // object name.
        if (ribbon != 0)
            QVERIFY(h.fenster->befehl(ribbon)->ausfuehren());
        else
            h.aktion(qPrintable(befehl))->trigger();
        QCOMPARE(hilfe, 7030);
        QVERIFY(vorschauGezeigt);
        QVERIFY(gesperrt);
        QCOMPARE(gesehen, gruppen);
        QCOMPARE(seiten, gruppen.size());
        QVERIFY(h.fenster->isEnabled());
    }

    // Both ways out must re-enable the window: Cancel in the selection dialog, and a report query
    // that fails. Renaming AktGewichtsklasse makes the query fail, which must produce exactly one
    // mtError message. The rename is not undone, since each test builds its own UiTurnier.
    void theWindowIsEnabledAgainOnEveryWayOut() {
        UiTurnier t;
        Hauptfenster h(t);
        MessageRecorder meldungen;
        // Cancel in the selection.
        bool gesperrt = false;
        whenModal([&](QDialog* d) {
            gesperrt = !h.fenster->isEnabled();
            kind<QPushButton>(d, "btnCancel")->click();
        });
        h.aktion("actWiegeliste")->trigger();
        QVERIFY(gesperrt);
        QVERIFY(h.fenster->isEnabled());
        QCOMPARE(meldungen.count(), 0);

        // The report query fails: the error is shown, the window takes input again.
        t.installation.exec({QStringLiteral("alter table AktGewichtsklasse rename to Weg")});
        whenModal([](QDialog* d) { kind<QPushButton>(d, "btnOK")->click(); });
        h.aktion("actUebersichtNichtgewogeneTeilnehmer")->trigger();
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(meldungen.last().type, int(mtError));
        QVERIFY(h.fenster->isEnabled());
    }

    // With every participant marked "x", the not-weighed list has no rows. One message, "Keine
    // Teilnehmer.", is shown, and the preview still opens with a single page.
    void nobodyLeftToWeighSaysSoAndShowsAnEmptyList() {
        UiTurnier t;
        t.installation.exec({QStringLiteral("update Teilnehmer set gewogen = 'x'")});
        Hauptfenster h(t);
        MessageRecorder meldungen;
        int seiten = -1;
        whenModal([&](QDialog* d) {
            kind<QRadioButton>(d, "rgrAusgabeItem1")->click();
            whenModal([&](QDialog* v) {
                auto* vorschau = qobject_cast<TWiegelisteVorschau*>(v);
                if (!vorschau) {
                    v->reject();
                    return;
                }
                vorschau->vorschau()->updatePreview();
                seiten = vorschau->vorschau()->pageCount();
                vorschau->reject();
            });
            kind<QPushButton>(d, "btnOK")->click();
        });
        h.aktion("actUebersichtNichtgewogeneTeilnehmer")->trigger();
        QCOMPARE(meldungen.count(), 1);
        QCOMPARE(meldungen.last().text, QStringLiteral("Keine Teilnehmer."));
        QCOMPARE(seiten, 1);
    }

    // setDateiWahl replaces the file dialog with a function that receives the suggested path and
    // returns the chosen one. The suggestion for the full list ends in "Wiegeliste.pdf".
    void thePreviewExportsToPdf() {
        ListenTurnier t;
        TrptWiegelisteForm report(*t.dm, *t.turnier, t.settings.get());
        report.oeffnen(WiegelisteParameter::alleAltersgruppen(true));
        const QString datei = t.installation.filePath(QStringLiteral("aus der Vorschau.pdf"));
        QString vorgeschlagen;
        TWiegelisteVorschau::setDateiWahl([&](const QString& vorschlag) {
            vorgeschlagen = vorschlag;
            return datei;
        });
        TWiegelisteVorschau vorschau(report);
        kind<QAction>(&vorschau, "actPdf")->trigger();
        // The hook is cleared before any check, so a failing check cannot leave it active for
        // later tests.
        TWiegelisteVorschau::setDateiWahl({});
        QVERIFY(vorgeschlagen.endsWith(QStringLiteral("/Wiegeliste.pdf")));
        // The four pages match the four groups in the outline, one page each.
        QCOMPARE(PdfText::seiten(datei), 4);
        QCOMPARE(gliederung(&vorschau),
                 (QStringList{"U15 w -40 kg", "U18 m -60 kg", "U18 m -66 kg", "Männer -73 kg"}));
        // The outline leads to the group's first page.
        vorschau.vorschau()->updatePreview();
        // Entry 2 is "U18 m -66 kg", whose group starts on page 3. Clicking it moves the preview
        // to page 3 of 4. simplified() removes the label's extra spacing before the comparison.
        auto* eintrag = vorschau.gliederung()->topLevelItem(2);
        emit vorschau.gliederung()->itemClicked(eintrag, 0);
        QCOMPARE(vorschau.vorschau()->currentPage(), 3);
        QCOMPARE(kind<QLabel>(&vorschau, "lblSeite")->text().simplified(), QStringLiteral("3 / 4"));
    }

    // The progress is read from the database at each reload. 3 of 12 gives 25 %, and after one
    // more weighing 4 of 12 is 33.3, shown as 33 %.
    void theStatusLineShowsTheWeighInProgress() {
        UiTurnier t;
        Hauptfenster alle(t);
        QCOMPARE(alle.fortschritt(), QStringLiteral("Gewogen: 3 von 12 (25 %)"));
        // A weighing on this or another workstation shows at the next reload.
        t.installation.exec({QStringLiteral("update Teilnehmer set gewogen = 'x' where TeilnehmerPK = 2")});
        alle.fenster->AktualisiereTabellenEintraege(-2);
        QCOMPARE(alle.fortschritt(), QStringLiteral("Gewogen: 4 von 12 (33 %)"));

        // Only the age groups the list shows.
        Hauptfenster maenner(t, {12});
        // 3 of 7 is 42.86, shown as 42 %, so the percentage is cut off rather than rounded.
        QCOMPARE(maenner.fortschritt(), QStringLiteral("Gewogen: 3 von 7 (42 %)"));
    }
};

QTEST_MAIN(TstReportsListen)
#include "tst_reports_listen.moc"
