// The manual weighing dialog on the fixture tournament: what it offers, what it allows to change, and the
// checks of OK in their order.
#include "app/MessageDialog.h"
#include "app/Texts.h"
#include "data/DbError.h"
#include "support/MessageRecorder.h"
#include "support/WeighingFixture.h"
#include "weighing/WiegenForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace WeighingDialog;
using F = WeighingFixture;

namespace {
// Expected text of the one message shown on OK when the weight-class list is empty; both Sepp
// Sonder rows of leereListen expect it, whatever was shown when the dialog opened.
const QString kKeineGewichtsklasse =
    "Es steht keine Gewichtsklasse zur Auswahl. Der Teilnehmer kann so nicht "
    "gewogen werden; brechen Sie bitte ab und prüfen Sie die Gewichtsklassen der "
    "Altersgruppe.";
// Expected text on OK when the qualification list is empty, as in the leereListen row that deletes
// every DefPlatz row.
const QString kKeineQualifikation =
    "Es steht keine Qualifikation zur Auswahl. Der Teilnehmer kann so nicht "
    "gewogen werden; brechen Sie bitte ab und prüfen Sie die Qualifikationen.";

// Looks the child up by object name as QLabel, then QLineEdit, QPushButton and QComboBox, and the
// first type found wins; a combo box gives its current text. With no match it returns a marker
// such as "<btnX fehlt>", so the QCOMPARE fails and names the missing widget.
QString text(QWidget* dialog, const QString& name) {
    if (auto* label = dialog->findChild<QLabel*>(name))
        return label->text();
    if (auto* feld = dialog->findChild<QLineEdit*>(name))
        return feld->text();
    if (auto* knopf = dialog->findChild<QPushButton*>(name))
        return knopf->text();
    if (auto* liste = dialog->findChild<QComboBox*>(name))
        return liste->currentText();
    return QStringLiteral("<%1 fehlt>").arg(name);
}

// Matches a child of any widget type by name and returns its enabled state; the name must belong
// to a child of the dialog, since the lookup result is used directly.
bool aktiv(QWidget* dialog, const QString& name) {
    return dialog->findChild<QWidget*>(name)->isEnabled();
}
} // namespace

// The Qt Test runner calls init before and cleanup after each test function and each of its data
// rows, so every row starts on a fresh fixture database.
class TstWeighingForm : public QObject {
    Q_OBJECT
private slots:
    // A new fixture per row keeps the exec updates of one row, such as a changed Losverfahren,
    // from reaching the next row.
    void init() { f = std::make_unique<WeighingFixture>(); }
    void cleanup();

    void beschriftungen_data();
    void beschriftungen();
    void anzeigefelder();
    void klassenliste_data();
    void klassenliste();
    void qualifikation_data();
    void qualifikation();
    void platzVergeben_data();
    void platzVergeben();
    void klassenStatus_data();
    void klassenStatus();
    void leereListen_data();
    void leereListen();
    void abbrechen_data();
    void abbrechen();
    void datenbankfehlerSchliesstDenDialog();

private:
    // The dialog for the entry as the flow prepares it, shown and active.
    std::unique_ptr<TWiegenForm> oeffnen(int eintrag);
    // Owned through unique_ptr so that cleanup can destroy the fixture before the next init builds
    // another one.
    std::unique_ptr<WeighingFixture> f;
};

// The German file is restored because beschriftungen switches to english.ini, and every other test
// compares German texts.
void TstWeighingForm::cleanup() {
    f.reset();
    LanguageFiles::setUserInterfaceFile(QStringLiteral("german.ini"));
}

// Selects the entry on workstation a and builds the dialog on its participant data. The
// Allkategorie and Kata entries get InitControls(false), and every other entry gets true. The test
// then waits for activation, because the focusWidget checks after a refused OK need an active
// window; if activation fails, it only warns.
std::unique_ptr<TWiegenForm> TstWeighingForm::oeffnen(int eintrag) {
    f->a->auswaehlen(eintrag);
    auto dialog = std::make_unique<TWiegenForm>(*f->a->tn);
    const bool pseudo = eintrag == F::kMaxAllkategorie || eintrag == F::kMaxKata;
    dialog->InitControls(!pseudo);
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("dialog not active");
    return dialog;
}

void TstWeighingForm::beschriftungen_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QStringList>("texte"); // Caption, lblVErein, lblVerband, lblGewicht, btnAbbruch
    QTest::addColumn<QStringList>("pseudoklassen");

    // The club and association labels name the tournament's levels (9 "Verein", 6 "Land").
    QTest::newRow("deutsch") << "german.ini"
                             << QStringList{"Teilnehmer wiegen",
                                            "Verein:", "Land:", "&Gewichtsklasse:", "Abbruch"}
                             << QStringList{"Allkategorie", "Kata"};
    QTest::newRow("englisch") << "english.ini"
                              << QStringList{"Weigh participant",
                                             "Club:", "State:", "&Weight class:", "Cancel"}
                              << QStringList{"Open category", "Kata"};
}

// The language file is set before the dialog is built, and the Allkategorie entry is opened so the
// class list holds the pseudo classes in that language.
void TstWeighingForm::beschriftungen() {
    QFETCH(QString, sprache);
    QFETCH(QStringList, texte);
    QFETCH(QStringList, pseudoklassen);
    LanguageFiles::setUserInterfaceFile(sprache);

    auto dialog = oeffnen(F::kMaxAllkategorie);

    // The five texts are compared as one list, so a failure prints all of them side by side.
    QCOMPARE(
        (QStringList{dialog->windowTitle(), text(dialog.get(), "lblVErein"), text(dialog.get(), "lblVerband"),
                     text(dialog.get(), "lblGewicht"), text(dialog.get(), "btnAbbruch")}),
        texte);
    QCOMPARE(eintraege(dialog.get(), "cbbGewicht"), pseudoklassen);
}

// Opens the ordinary weight entry and checks the dialog's fixed size and the four display fields,
// which are read-only and take no focus. OK is the default button, so Enter confirms the dialog.
// The qualification list offers "ohne Qualifikation" first, then the three places.
void TstWeighingForm::anzeigefelder() {
    auto dialog = oeffnen(F::kMaxGewicht);

    QCOMPARE(dialog->size(), QSize(380, 269));
    QCOMPARE(text(dialog.get(), "dbeName"), QStringLiteral("Muster, Max"));
    QCOMPARE(text(dialog.get(), "dbeVerein"), QStringLiteral("JC Musterstadt"));
    QCOMPARE(text(dialog.get(), "dbeVerband"), QStringLiteral("NRW"));
    QCOMPARE(text(dialog.get(), "dbeAltersgruppe"), QStringLiteral("U18 m"));
    QCOMPARE(text(dialog.get(), "lblAltergruppe"), QStringLiteral("Altersgruppe:"));
    QCOMPARE(text(dialog.get(), "lblQualifikation"), QStringLiteral("&Qualifikation:"));
    for (const char* name : {"dbeName", "dbeVerein", "dbeVerband", "dbeAltersgruppe"}) {
        auto* feld = dialog->findChild<QLineEdit*>(name);
        QVERIFY(feld->isReadOnly());
        QCOMPARE(feld->focusPolicy(), Qt::NoFocus);
    }
    QVERIFY(dialog->findChild<QPushButton*>("btnOK")->isDefault());
    QCOMPARE(eintraege(dialog.get(), "cbbQualifikation"),
             (QStringList{"ohne Qualifikation", "1. Platz", "2. Platz", "3. Platz"}));
}

// gewichtAnWaageAendern only decides whether the class box is enabled for a real class. The pseudo
// rows set it to 1 and still expect a disabled box handing back 90 or 91.
void TstWeighingForm::klassenliste_data() {
    QTest::addColumn<int>("eintrag");
    QTest::addColumn<int>("gewichtAnWaageAendern");
    QTest::addColumn<QStringList>("angebot");
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<bool>("aenderbar");
    QTest::addColumn<int>("ergebnis"); // class handed back on OK

    const QStringList klassen{"-60", "-66", "+66"};
    const QStringList pseudo{"Allkategorie", "Kata"};
    QTest::newRow("änderbar") << F::kMaxGewicht << 1 << klassen << "-66" << true << 2;
    QTest::newRow("fest") << F::kMaxGewicht << 0 << klassen << "-66" << false << 2;
    QTest::newRow("Allkategorie") << F::kMaxAllkategorie << 1 << pseudo << "Allkategorie" << false << 90;
    QTest::newRow("Kata") << F::kMaxKata << 1 << pseudo << "Kata" << false << 91;
    // The box offers and shows only "-90", yet OK is expected to hand back class 2.
    QTest::newRow("eigene Klasse nicht angeboten")
        << F::kSeppSonder << 1 << QStringList{"-90"} << "-90" << true << 2;
}

// The update has no where clause, so it sets the flag for every age group. The recorder exists
// before the dialog opens, so messages from loading are counted too. "3. Platz" is chosen so the
// qualification check passes in every row, and result 1 means accepted.
void TstWeighingForm::klassenliste() {
    QFETCH(int, eintrag);
    QFETCH(int, gewichtAnWaageAendern);
    QFETCH(QStringList, angebot);
    QFETCH(QString, gewaehlt);
    QFETCH(bool, aenderbar);
    QFETCH(int, ergebnis);
    f->exec(
        {QStringLiteral("update AktAltersgruppe set GewichtAnWaageAendern = %1").arg(gewichtAnWaageAendern)});
    MessageRecorder meldungen;

    auto dialog = oeffnen(eintrag);
    QCOMPARE(eintraege(dialog.get(), "cbbGewicht"), angebot);
    QCOMPARE(text(dialog.get(), "cbbGewicht"), gewaehlt);
    QCOMPARE(aktiv(dialog.get(), "cbbGewicht"), aenderbar);
    // The drop-down shows exactly as many rows as there are classes, so it needs no scrolling: 3
    // for "-60", "-66" and "+66".
    QCOMPARE(dialog->findChild<QComboBox*>("cbbGewicht")->maxVisibleItems(), angebot.size());

    QVERIFY(waehle(dialog.get(), "cbbQualifikation", "3. Platz"));
    klicke(dialog.get(), "btnOK");

    QCOMPARE(meldungen.count(), 0);
    QCOMPARE(dialog->result(), 1);
    QCOMPARE(dialog->resiGewichtPK, ergebnis);
    QCOMPARE(dialog->resiPlatzPK, 3);
}

// With Losverfahren 0 and 3, the qualification box is disabled and OK passes. With 1 and 2, it is
// enabled, and "ohne Qualifikation" is refused. For example, "Verfahren 1, ohne Platz" starts from
// place 0, shows the message, keeps the dialog open and leaves resiPlatzPK at -1.
void TstWeighingForm::qualifikation_data() {
    QTest::addColumn<int>("losverfahren");
    QTest::addColumn<int>("platzVorher"); // the entry's place
    QTest::addColumn<QString>("platz");   // chosen, empty: as shown
    QTest::addColumn<bool>("aktiv");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("ergebnis"); // place handed back, -1: dialog stays open

    QTest::newRow("Verfahren 0") << 0 << 0 << "" << false << "" << 0;
    QTest::newRow("Verfahren 3") << 3 << 0 << "" << false << "" << 0;
    // Without qualification the place is not checked: the entry's place goes back as it is.
    QTest::newRow("Verfahren 0, vergebener Platz") << 0 << 1 << "" << false << "" << 1;
    QTest::newRow("Verfahren 1, ohne Platz")
        << 1 << 0 << "" << true << "Wählen bitte die Qualifikation aus!" << -1;
    QTest::newRow("Verfahren 2, Platz 3") << 2 << 0 << "3. Platz" << true << "" << 3;
    // The entry already holds place 3, which is preselected, so OK accepts without a choice.
    QTest::newRow("Verfahren 1, Platz des Eintrags") << 1 << 3 << "" << true << "" << 3;
}

void TstWeighingForm::qualifikation() {
    QFETCH(int, losverfahren);
    QFETCH(int, platzVorher);
    QFETCH(QString, platz);
    QFETCH(bool, aktiv);
    QFETCH(QString, meldung);
    QFETCH(int, ergebnis);
    // Losverfahren is set for every age group, while PlatzPK is changed only for participant row
    // 1.
    f->exec({QStringLiteral("update AktAltersgruppe set LosverfahrenPK = %1").arg(losverfahren),
             QStringLiteral("update Teilnehmer set PlatzPK = %1 where TeilnehmerPK = 1").arg(platzVorher)});
    MessageRecorder meldungen;

    auto dialog = oeffnen(F::kMaxGewicht);
    // The global helper is named with :: because the fetched bool aktiv hides it inside this
    // function.
    QCOMPARE(::aktiv(dialog.get(), "cbbQualifikation"), aktiv);
    if (!platz.isEmpty())
        QVERIFY(waehle(dialog.get(), "cbbQualifikation", platz));
    klicke(dialog.get(), "btnOK");

    QCOMPARE(meldungen.count(), meldung.isEmpty() ? 0 : 1);
    // A refused OK leaves the dialog open and puts the focus on the qualification box, so the user
    // can correct the choice at once.
    if (!meldung.isEmpty()) {
        QCOMPARE(meldungen.last().text, meldung);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->focusWidget() == dialog->findChild<QComboBox*>("cbbQualifikation"));
        QCOMPARE(dialog->resiPlatzPK, -1);
        return;
    }
    QCOMPARE(dialog->result(), 1);
    QCOMPARE(dialog->resiPlatzPK, ergebnis);
}

void TstWeighingForm::platzVergeben_data() {
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<QString>("platz");
    QTest::addColumn<QString>("meldung");

    // Hans Halter (club 2, Westfalen like club 1) holds place 1 in "-66", Rolf Rhein (Rheinland) place 2.
    QTest::newRow("gleicher Verband")
        << "-66"
        << "1. Platz"
        << "Die Qualifikation \"1. Platz\" wurde in dieser Gewichtsklasse für den "
           "Verband Westfalen schon Hans Halter zugeordnet. Korrigieren Sie bitte "
           "Ihre Auswahl..";
    // The same place in the same class is allowed for a participant of another association.
    QTest::newRow("anderer Verband") << "-66"
                                     << "2. Platz"
                                     << "";
    QTest::newRow("andere Klasse") << "+66"
                                   << "1. Platz"
                                   << "";
}

// The class is chosen before the place, because the conflict check depends on both. A conflict is
// a warning, the dialog stays open, and the focus goes to the qualification box.
void TstWeighingForm::platzVergeben() {
    QFETCH(QString, klasse);
    QFETCH(QString, platz);
    QFETCH(QString, meldung);
    MessageRecorder meldungen;

    auto dialog = oeffnen(F::kMaxGewicht);
    QVERIFY(waehle(dialog.get(), "cbbGewicht", klasse));
    QVERIFY(waehle(dialog.get(), "cbbQualifikation", platz));
    klicke(dialog.get(), "btnOK");

    if (meldung.isEmpty()) {
        QCOMPARE(meldungen.count(), 0);
        QCOMPARE(dialog->result(), 1);
        return;
    }
    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().type, int(mtWarning));
    QCOMPARE(meldungen.last().text, meldung);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->focusWidget() == dialog->findChild<QComboBox*>("cbbQualifikation"));
}

void TstWeighingForm::klassenStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("meldung");

    // Builds the expected refusal for a blocked class from the status name that the message
    // quotes.
    const auto gesperrt = [](const QString& status) {
        return "Muster, Max kann nicht in die Klasse eingewogen werden, da sich die Gewichtsklasse im Status "
               "\"" +
               status + "\" befindet.";
    };
    // An empty message means the class check passes, so the next check, the missing qualification,
    // produces the message instead.
    QTest::newRow("Status 1") << 1 << "";
    QTest::newRow("Status 2") << 2 << gesperrt("Gelost");
    QTest::newRow("Status 3") << 3 << gesperrt("Kämpfe laufen");
    QTest::newRow("Status 4") << 4 << gesperrt("Abgeschlossen");
}

// The fixture sets the class status before the dialog opens; then "+66" is chosen and no
// qualification is picked.
void TstWeighingForm::klassenStatus() {
    QFETCH(int, status);
    QFETCH(QString, meldung);
    f->klassenStatus(1, 3, status);
    MessageRecorder meldungen;

    auto dialog = oeffnen(F::kMaxGewicht);
    QVERIFY(waehle(dialog.get(), "cbbGewicht", "+66"));
    // The class check comes first: a missing place is not reported for a blocked class.
    klicke(dialog.get(), "btnOK");

    // For status 1, only the last message is checked, and it must be the qualification message.
    if (meldung.isEmpty()) {
        QCOMPARE(meldungen.last().text, QStringLiteral("Wählen bitte die Qualifikation aus!"));
        return;
    }
    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().text, meldung);
    QVERIFY(dialog->isVisible());
    // A blocked class moves the focus to the weight-class box, unlike a place conflict.
    QVERIFY(dialog->focusWidget() == dialog->findChild<QComboBox*>("cbbGewicht"));
}

// Each row names an entry, one statement and the messages expected when the dialog opens. The
// deleted age group row expects one message at opening; the other rows expect none.
void TstWeighingForm::leereListen_data() {
    QTest::addColumn<int>("eintrag");
    QTest::addColumn<QString>("nachDemLaden"); // changes after the list was read
    QTest::addColumn<QStringList>("beimOeffnen");
    QTest::addColumn<QString>("beiOk");

    QTest::newRow("keine Klasse der Altersgruppe")
        << F::kSeppSonder << "update AktGewichtsklasse set ForReference = 0 where AltersgruppePK = 3"
        << QStringList{} << kKeineGewichtsklasse;
    QTest::newRow("Altersgruppe fehlt")
        << F::kSeppSonder << "delete from AktAltersgruppe where AltersgruppePK = 3"
        << QStringList{"Fehler 7363: "} << kKeineGewichtsklasse;
    QTest::newRow("keine Qualifikation")
        << F::kMaxGewicht << "delete from DefPlatz" << QStringList{} << kKeineQualifikation;
}

// The dialog is built here rather than through oeffnen, because the statement must run between
// selecting the entry and building the dialog. Opening messages are cleared afterwards, so OK is
// judged by its single message; the dialog stays open, and both results stay -1.
void TstWeighingForm::leereListen() {
    QFETCH(int, eintrag);
    QFETCH(QString, nachDemLaden);
    QFETCH(QStringList, beimOeffnen);
    QFETCH(QString, beiOk);
    MessageRecorder meldungen;
    f->a->auswaehlen(eintrag);
    f->exec({nachDemLaden});

    TWiegenForm dialog(*f->a->tn);
    dialog.InitControls(true);
    dialog.show();
    QStringList gezeigt;
    for (const MessageRecord& m : meldungen.messages())
        gezeigt << m.text;
    QCOMPARE(gezeigt, beimOeffnen);
    meldungen.clear();

    klicke(&dialog, "btnOK");

    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().text, beiOk);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.resiGewichtPK, -1);
    QCOMPARE(dialog.resiPlatzPK, -1);
}

void TstWeighingForm::abbrechen_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Abbruch") << false;
    QTest::newRow("Escape") << true;
}

// The cancel button and Escape both close the dialog with kAbbruch and hand back no weight class.
void TstWeighingForm::abbrechen() {
    QFETCH(bool, escape);
    auto dialog = oeffnen(F::kMaxGewicht);
    if (escape)
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        klicke(dialog.get(), "btnAbbruch");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), TWiegenForm::kAbbruch);
    QCOMPARE(dialog->resiGewichtPK, -1);
}

// VereinVerband is dropped only after the dialog has loaded, so opening succeeds and the
// statements run on OK fail. The dialog closes without result 1 and keeps the exception, which
// fehler() returns and which rethrows as DbError.
void TstWeighingForm::datenbankfehlerSchliesstDenDialog() {
    MessageRecorder meldungen;
    auto dialog = oeffnen(F::kMaxGewicht);
    f->exec({QStringLiteral("drop table VereinVerband")});
    QVERIFY(waehle(dialog.get(), "cbbQualifikation", "1. Platz"));

    klicke(dialog.get(), "btnOK");

    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->result() != 1);
    QVERIFY(dialog->fehler());
    QVERIFY_THROWS_EXCEPTION(DbError, std::rethrow_exception(dialog->fehler()));
}

// QTEST_MAIN creates the application object and runs the private slots in declaration order, each
// data row separately.
QTEST_MAIN(TstWeighingForm)
#include "tst_weighing_form.moc"
