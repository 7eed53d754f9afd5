// The participant editor on a small tournament: validation in its order with the focus on the field,
// the rules of the lists, the new keys and the all-or-nothing save.
#include "data/Koordination.h"
#include "data/Tdm1.h"
#include "model/Verein.h"
#include "support/EditorFixture.h"
#include "support/MessageRecorder.h"
#include "support/TurnierZeilen.h"
#include "ui/TNBearbeitenForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using F = EditorFixture;
using namespace Editor;

namespace {
// A new participant that passes every check: Nora Neu, JC Musterstadt, U18 m, "-73", place 1.
void gueltigeEingabe(QWidget* form) {
    text(form, QStringLiteral("ediNachname"), QStringLiteral("Neu"));
    text(form, QStringLiteral("ediVorname"), QStringLiteral("Nora"));
    waehle(form, QStringLiteral("dbcbbVerein"), QStringLiteral("JC Musterstadt"));
    waehle(form, QStringLiteral("dbcbbAltersgruppe"), QStringLiteral("U18 m"));
    waehle(form, QStringLiteral("dbcbbGewicht"), QStringLiteral("-73"));
    // Without a place the save stops with the keinPlatz message of validierung.
    waehle(form, QStringLiteral("cbbQualiGewicht"), QStringLiteral("1. Platz"));
}

// Returns null when no combo box has that objectName, and the callers dereference the result
// directly.
QComboBox* liste(QWidget* form, const QString& name) {
    return form->findChild<QComboBox*>(name);
}

// Records whether a message came while the database connection was inside a transaction.
struct TransaktionsZeuge {
    // Answers every message with mrOk so that no dialog blocks. It keeps each message's text and
    // counts the messages shown while dm is inside a transaction.
    explicit TransaktionsZeuge(Tdm1& dm) {
        setMessageResponder([this, &dm](const MessageRecord& record) {
            texte << record.text;
            if (dm.inTransaction())
                ++inTransaktion;
            return int(mrOk);
        });
    }
    // Clears the responder so the lambda, which refers to this witness, is not called after the
    // witness is gone.
    ~TransaktionsZeuge() { setMessageResponder({}); }
    QStringList texte;
    // fehlerBeimSpeichern expects 0 here: the error message must come only after the failed save
    // was rolled back.
    int inTransaktion = 0;
};
} // namespace

// Each slot builds its own EditorFixture, so database changes made by one test never reach
// another.
class TstUiTeilnehmerEditor : public QObject {
    Q_OBJECT
private slots:
    void validierung_data();
    void validierung();
    void neuerTeilnehmerSchluessel();
    void annaBergSelbst();
    void losEbeneNeun();
    void ohneQualifikation_data();
    void ohneQualifikation();
    void korrekturNachUnten_data();
    void korrekturNachUnten();
    void altersgruppenwechsel_data();
    void altersgruppenwechsel();
    void eingeschraenkt();
    void fehlerBeimSpeichern_data();
    void fehlerBeimSpeichern();
    void textlaengen();
    void zuletztGewaehlt();
    void vereinKnoepfe();
};

// Each row breaks one rule of an otherwise valid new participant. fall chooses the change, meldung
// is text the single message must contain, and fokus is the objectName of the widget that must
// have focus afterwards.
void TstUiTeilnehmerEditor::validierung_data() {
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("fokus");
    QTest::newRow("no family name") << "nachname"
                                    << "Bitte geben Sie das Feld Nachname ein."
                                    << "ediNachname";
    QTest::newRow("no club") << "keinVerein"
                             << "Bitte wählen Sie einen Verein aus."
                             << "dbcbbVerein";
    QTest::newRow("club outside") << "ausserhalb"
                                  << "Der Verein gehört nicht zum Veranstaltungsbereich."
                                  << "dbcbbVerein";
    // SV Ohneverband fails the draw-level check. losEbeneNeun shows that the same club passes once
    // LosEbenePK and KuerzelEbenePK are 9.
    QTest::newRow("no draw level") << "losebene"
                                   << "nach der gelost werden soll"
                                   << "dbcbbVerein";
    // The club stays JC Musterstadt; validierung changes the tournament's KuerzelEbenePK to 7
    // instead.
    QTest::newRow("no list level") << "kuerzelebene"
                                   << "in in den Listen ausgegeben"
                                   << "dbcbbVerein";
    QTest::newRow("no age group") << "keineAltersgruppe"
                                  << "Bitte wählen Sie eine Altersgruppe aus."
                                  << "dbcbbAltersgruppe";
    // The four empty-weight rows differ only in what age group 1 offers. The message therefore
    // names both events, only one of them, or only the weight class.
    QTest::newRow("nothing, both offered")
        << "nichtsBeides"
        << "Gewichtsklasse oder die Teilnahme an Allkategorie und/oder Kata"
        << "dbcbbGewicht";
    QTest::newRow("nothing, only Kata") << "nurKata"
                                        << "und/oder die Teilnahme an Kata aus."
                                        << "dbcbbGewicht";
    QTest::newRow("nothing, only Allkategorie") << "nurAllkategorie"
                                                << "und/oder die Teilnahme an Allkategorie aus."
                                                << "dbcbbGewicht";
    QTest::newRow("nothing, neither") << "keines"
                                      << "Bitte wählen Sie eine Gewichtsklasse aus."
                                      << "dbcbbGewicht";
    // The fixture already holds an Anna Berg in JC Musterstadt and U18 m, so the same name is
    // refused, with the focus on the family name.
    QTest::newRow("Anna Berg twice")
        << "annaBerg"
        << "Für den Verein JC Musterstadt ist bereits ein Teilnehmer mit dem Namen "
           "Anna Berg in dieser Altersgruppe erfasst."
        << "ediNachname";
    QTest::newRow("no place") << "keinPlatz"
                              << "Geben Sie bitte die Qualifikation für die Gewichtsklasse an !"
                              << "cbbQualiGewicht";
    // In class -66 the first place is already held by Hans Halter of Westfalen.
    QTest::newRow("place taken")
        << "platzVergeben"
        << "Die Qualifikation \"1. Platz\" wurde in dieser Gewichtsklasse für den Verband "
           "Westfalen schon Hans Halter zugeordnet."
        << "cbbQualiGewicht";
    // Ticking Allkategorie without choosing its place fails on the Allkategorie list.
    QTest::newRow("Allkategorie without place") << "allkategoriePlatz"
                                                << "Qualifikation für die Allkategorie an"
                                                << "cbbQualiAllkategorie";
    // The three status rows put the chosen event into a running state, and the focus goes to that
    // event's widget.
    QTest::newRow("class under way") << "klasseLaeuft"
                                     << "Die Gewichtsklasse -73 befindet sich bereits im Status Gelost"
                                     << "dbcbbGewicht";
    QTest::newRow("Allkategorie under way")
        << "allkategorieLaeuft"
        << "Die Allkategorie dieser Altersgruppe befindet sich bereits im Status Kämpfe laufen"
        << "chbAllkategorie";
    QTest::newRow("Kata under way")
        << "kataLaeuft"
        << "Die Kata dieser Altersgruppe befindet sich bereits im Status Abgeschlossen"
        << "chbKata";
}

// Database changes are made before the editor opens, since it reads its lists then; the form
// changes follow the valid input. After OK exactly one message appears, the dialog stays open with
// result 0 and the entered text, and no row is written.
void TstUiTeilnehmerEditor::validierung() {
    QFETCH(QString, fall);
    QFETCH(QString, meldung);
    QFETCH(QString, fokus);
    F f;
    // A snapshot of all participant rows, compared at the end to prove nothing was written.
    const QStringList vorher = f.teilnehmerZeilen();
    if (fall == QLatin1String("kuerzelebene"))
        f.exec({QStringLiteral("update Turnier set KuerzelEbenePK = 7")});
    if (fall == QLatin1String("nurKata"))
        f.exec({QStringLiteral("update AktAltersgruppe set Allkategorie = 0 where AltersgruppePK = 1")});
    if (fall == QLatin1String("nurAllkategorie"))
        f.exec({QStringLiteral("update AktAltersgruppe set Kata = 0 where AltersgruppePK = 1")});
    if (fall == QLatin1String("keines"))
        f.exec({QStringLiteral(
            "update AktAltersgruppe set Kata = 0, Allkategorie = 0 where AltersgruppePK = 1")});
    // The expected message names the class -73 chosen by gueltigeEingabe and the status Gelost.
    if (fall == QLatin1String("klasseLaeuft"))
        f.klassenStatus(1, 4, 2);
    // Together with the trigger in fehlerBeimSpeichern, the expected messages show 90 as the
    // Allkategorie class and 91 as the Kata class of age group 1.
    if (fall == QLatin1String("allkategorieLaeuft"))
        f.klassenStatus(1, 90, 3);
    if (fall == QLatin1String("kataLaeuft"))
        f.klassenStatus(1, 91, 4);
    MessageRecorder messages;
    // -1 opens the editor for a new participant, titled Teilnehmer erfassen (see zuletztGewaehlt).
    auto form = f.editor(-1);
    gueltigeEingabe(form.get());
    if (fall == QLatin1String("nachname"))
        text(form.get(), QStringLiteral("ediNachname"), QString());
    if (fall == QLatin1String("keinVerein"))
        liste(form.get(), QStringLiteral("dbcbbVerein"))->setCurrentIndex(-1);
    if (fall == QLatin1String("ausserhalb"))
        waehle(form.get(), QStringLiteral("dbcbbVerein"), QStringLiteral("JC Rhein"));
    if (fall == QLatin1String("losebene"))
        waehle(form.get(), QStringLiteral("dbcbbVerein"), QStringLiteral("SV Ohneverband"));
    if (fall == QLatin1String("keineAltersgruppe"))
        liste(form.get(), QStringLiteral("dbcbbAltersgruppe"))->setCurrentIndex(-1);
    // Index 0 of the weight list is its no-class entry, shown as keine or as an empty text (see
    // altersgruppenwechsel).
    if (fall.startsWith(QLatin1String("nichts")) || fall.startsWith(QLatin1String("nur")) ||
        fall == QLatin1String("keines"))
        liste(form.get(), QStringLiteral("dbcbbGewicht"))->setCurrentIndex(0);
    // Uses the same name as the fixture's Anna Berg, in the same club and age group.
    if (fall == QLatin1String("annaBerg")) {
        text(form.get(), QStringLiteral("ediNachname"), QStringLiteral("Berg"));
        text(form.get(), QStringLiteral("ediVorname"), QStringLiteral("Anna"));
    }
    if (fall == QLatin1String("keinPlatz"))
        waehle(form.get(), QStringLiteral("cbbQualiGewicht"), QStringLiteral("ohne Qualifikation"));
    // Keeps the valid input's 1. Platz, which in -66 is already taken.
    if (fall == QLatin1String("platzVergeben"))
        waehle(form.get(), QStringLiteral("dbcbbGewicht"), QStringLiteral("-66"));
    if (fall == QLatin1String("allkategoriePlatz"))
        haken(form.get(), QStringLiteral("chbAllkategorie"), true);
    // A place for Allkategorie is given here so that the failing check is the event's status, not
    // the missing place.
    if (fall == QLatin1String("allkategorieLaeuft")) {
        haken(form.get(), QStringLiteral("chbAllkategorie"), true);
        waehle(form.get(), QStringLiteral("cbbQualiAllkategorie"), QStringLiteral("2. Platz"));
    }
    if (fall == QLatin1String("kataLaeuft")) {
        haken(form.get(), QStringLiteral("chbKata"), true);
        waehle(form.get(), QStringLiteral("cbbQualiKata"), QStringLiteral("2. Platz"));
    }
    // Read before OK so the test can show that a failed check does not clear the input.
    const QString nachname = form->findChild<QLineEdit*>(QStringLiteral("ediNachname"))->text();

    ok(form.get());
    // Only the first failing check reports, so each row yields exactly one message.
    QCOMPARE(messages.count(), 1);
    QVERIFY2(messages.last().text.contains(meldung), qPrintable(messages.last().text));
    QCOMPARE(Editor::fokus(form.get()), fokus);
    QVERIFY(form->isVisible());
    // Result 0 means neither accepted nor rejected: the dialog stays open for correction.
    QCOMPARE(form->result(), 0);
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("ediNachname"))->text(), nachname);
    QCOMPARE(f.teilnehmerZeilen(), vorher);
}

// The inserted row's key 120 is the highest, so the new participant's two rows get the next keys,
// 121 and 122.
void TstUiTeilnehmerEditor::neuerTeilnehmerSchluessel() {
    F f;
    f.exec({QStringLiteral(
        "insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, VereinPK, Nachname, GKTNPK, "
        "AllkategorieTNPK, KataTNPK, GewichtsklassePK) values (120, 3, 2, 'Hoch', 120, -1, -1, 2)")});
    MessageRecorder messages;
    auto form = f.editor(-1);
    gueltigeEingabe(form.get());
    text(form.get(), QStringLiteral("ediVorname"), QString()); // an empty first name is accepted
    haken(form.get(), QStringLiteral("chbKata"), true);
    waehle(form.get(), QStringLiteral("cbbQualiKata"), QStringLiteral("3. Platz"));
    waehle(form.get(), QStringLiteral("cbbJahrgang"), QStringLiteral("2005"));
    waehle(form.get(), QStringLiteral("cbbGraduierung"), QStringLiteral("7. Kyu"));
    ok(form.get());
    QCOMPARE(messages.count(), 0);
    QCOMPARE(form->result(), int(QDialog::Accepted));
    // Both rows end in the same keys 121, -1 and 122. The second row is the Kata entry, class 91,
    // with the 3. Platz chosen above.
    QCOMPARE(f.teilnehmerZeilen().filter(QRegularExpression(QStringLiteral("^12[12]\\|"))),
             (QStringList{QStringLiteral("121|1|4|1|Neu|||1|121|-1|122"),
                          QStringLiteral("122|1|91|1|Neu|||3|121|-1|122")}));
    // The last key used, 122, becomes aktTNPK and also the key of the form's participant.
    QCOMPARE(f.aktTNPK(), 122);
    QCOMPARE(form->teilnehmer().PK, 122);
    // distinct returns a single row, so the year, grade, full club name and short form were
    // written the same to both entries.
    QCOMPARE(f.installation.rows(
                 QStringLiteral("select distinct Geburtsjahr, GradPK, REDAusgeschrieben, REDKuerzel "
                                "from Teilnehmer where TeilnehmerPK > 120")),
             QStringList{QStringLiteral("2005|2|JC Musterstadt|Wes")});
}

// Editing Anna Berg herself must not trip the duplicate-name check that stops a new Anna Berg in
// validierung.
void TstUiTeilnehmerEditor::annaBergSelbst() {
    F f;
    MessageRecorder messages;
    auto form = f.editor(F::kAnnaBerg);
    // imode 1 goes with the edit title checked below.
    QCOMPARE(form->imode, 1);
    QCOMPARE(form->windowTitle(), QStringLiteral("Teilnehmer bearbeiten"));
    text(form.get(), QStringLiteral("ediWettkampflizenz"), QStringLiteral("L-77"));
    ok(form.get());
    QCOMPARE(messages.count(), 0);
    QCOMPARE(form->result(), int(QDialog::Accepted));
    // The change is read back from row 30.
    QCOMPARE(f.installation
                 .scalar(QStringLiteral("select Wettkampflizenz from Teilnehmer where TeilnehmerPK = 30"))
                 .toString(),
             QStringLiteral("L-77"));
    QCOMPARE(f.aktTNPK(), 23); // no new key
}

void TstUiTeilnehmerEditor::losEbeneNeun() {
    F f;
    // With both levels at 9, SV Ohneverband passes the check that makes it fail in validierung.
    f.exec({QStringLiteral("update Turnier set LosEbenePK = 9, KuerzelEbenePK = 9")});
    MessageRecorder messages;
    auto form = f.editor(-1);
    gueltigeEingabe(form.get());
    waehle(form.get(), QStringLiteral("dbcbbVerein"), QStringLiteral("SV Ohneverband"));
    ok(form.get());
    QCOMPARE(messages.count(), 0);
    QCOMPARE(form->result(), int(QDialog::Accepted));
}

void TstUiTeilnehmerEditor::ohneQualifikation_data() {
    QTest::addColumn<int>("losverfahren");
    QTest::newRow("draw method 0") << 0;
    QTest::newRow("draw method 3") << 3;
}

// With draw method 0 or 3 for age group 1, the qualification lists are disabled and places are not
// checked. Hans Halter's taken place at -66 and an Allkategorie without a place are both accepted.
void TstUiTeilnehmerEditor::ohneQualifikation() {
    QFETCH(int, losverfahren);
    F f;
    f.exec({QStringLiteral("update AktAltersgruppe set LosverfahrenPK = %1 where AltersgruppePK = 1")
                .arg(losverfahren)});
    MessageRecorder messages;
    auto form = f.editor(-1);
    gueltigeEingabe(form.get());
    waehle(form.get(), QStringLiteral("dbcbbGewicht"), QStringLiteral("-66"));         // Hans Halter's class
    waehle(form.get(), QStringLiteral("cbbQualiGewicht"), QStringLiteral("1. Platz")); // and his place
    haken(form.get(), QStringLiteral("chbAllkategorie"), true);
    for (const char* name : {"cbbQualiGewicht", "cbbQualiAllkategorie", "cbbQualiKata"})
        QVERIFY(!liste(form.get(), QString::fromLatin1(name))->isEnabled());
    ok(form.get());
    QCOMPARE(messages.count(), 0);
    QCOMPARE(form->result(), int(QDialog::Accepted));
}

// von is the class key of Sam Schwer's row 40, nach is the class name chosen, and antwort is the
// answer to the confirmation, or -1 when none may be asked.
void TstUiTeilnehmerEditor::korrekturNachUnten_data() {
    QTest::addColumn<int>("von");
    QTest::addColumn<QString>("nach");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("gespeichert"); // gewogen|class of key 40, empty: not saved
    // Moving a weighed participant from class 5 down to -73 asks for confirmation. OK saves and
    // clears gewogen, giving "|4".
    QTest::newRow("5 to 4, OK") << 5 << "-73" << int(mrOk) << "|4";
    // Cancel leaves the dialog unsaved, so row 40 still reads "x|5".
    QTest::newRow("5 to 4, Cancel") << 5 << "-73" << int(mrCancel) << "";
    // Moving up to -81 asks nothing and keeps the weighed mark.
    QTest::newRow("4 to 5") << 4 << "-81" << -1 << "x|5";
}

void TstUiTeilnehmerEditor::korrekturNachUnten() {
    QFETCH(int, von);
    QFETCH(QString, nach);
    QFETCH(int, antwort);
    QFETCH(QString, gespeichert);
    F f;
    // Builds row 40 with the TurnierZeilen builder, marked as weighed with x.
    f.exec({TurnierZeilen::Teilnehmer(40, QStringLiteral("Schwer"), QStringLiteral("Sam"))
                .altersgruppe(1)
                .verein(1)
                .grad(1)
                .gewichtsklasse(von)
                .gewogen(QStringLiteral("x"))
                .platz(3)
                .person(40)
                .sql()});
    MessageRecorder messages;
    // Queues the answer for the one confirmation that is expected.
    if (antwort >= 0)
        messages.answerNext(antwort);
    auto form = f.editor(40);
    waehle(form.get(), QStringLiteral("dbcbbGewicht"), nach);
    ok(form.get());
    if (antwort >= 0) {
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith(
            QStringLiteral("Der Teilnehmer wurde bereits gewogen, Sie haben")));
        QCOMPARE(messages.last().type, int(mtConfirmation));
    } else {
        QCOMPARE(messages.count(), 0);
    }
    // The dialog is accepted exactly when the row was saved.
    QCOMPARE(form->result() == QDialog::Accepted, !gespeichert.isEmpty());
    const QString jetzt =
        f.installation
            .rows(QStringLiteral("select gewogen, GewichtsklassePK from Teilnehmer where TeilnehmerPK = 40"))
            .value(0);
    // A row that was not saved must still read gewogen x and its original class.
    QCOMPARE(jetzt, gespeichert.isEmpty() ? QStringLiteral("x|%1").arg(von) : gespeichert);
}

// klasse is chosen in U18 m first, and then the age group changes. danach is the weight text
// afterwards, and jahrgangDanach is the expected year text.
void TstUiTeilnehmerEditor::altersgruppenwechsel_data() {
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<QString>("altersgruppe");
    QTest::addColumn<QString>("danach");
    QTest::addColumn<QString>("jahrgangDanach");
    // U18 m B has a class named -66, so the choice is kept.
    QTest::newRow("same name kept") << "-66"
                                    << "U18 m B"
                                    << "-66"
                                    << "";
    // U18 m B has no -73, so the weight is cleared.
    QTest::newRow("no such name") << "-73"
                                  << "U18 m B"
                                  << ""
                                  << "";
    // Sonder lacks -66 and offers Kata, so the weight list falls back to its keine entry.
    QTest::newRow("group offering Kata, name missing") << "-66"
                                                       << "Sonder"
                                                       << "keine"
                                                       << "";
}

void TstUiTeilnehmerEditor::altersgruppenwechsel() {
    QFETCH(QString, klasse);
    QFETCH(QString, altersgruppe);
    QFETCH(QString, danach);
    QFETCH(QString, jahrgangDanach);
    F f;
    MessageRecorder messages;
    auto form = f.editor(-1);
    gueltigeEingabe(form.get());
    waehle(form.get(), QStringLiteral("dbcbbGewicht"), klasse);
    waehle(form.get(), QStringLiteral("cbbJahrgang"), QStringLiteral("2005"));
    // Changing the age group reloads the form's weight and year lists.
    waehle(form.get(), QStringLiteral("dbcbbAltersgruppe"), altersgruppe);
    QCOMPARE(liste(form.get(), QStringLiteral("dbcbbGewicht"))->currentText(), danach);
    // The year 2005 is outside 2000..2003 (U18 m B) and the Sonder group's 2004..2006 has it.
    const QString jahr = liste(form.get(), QStringLiteral("cbbJahrgang"))->currentText();
    // jahrgangDanach is empty in every row, so for U18 m B the year 2005 is cleared.
    QCOMPARE(jahr, altersgruppe == QLatin1String("Sonder") ? QStringLiteral("2005") : jahrgangDanach);
    // U18 m B offers neither Allkategorie nor Kata: both boxes off, no text for "no class".
    if (altersgruppe == QLatin1String("U18 m B")) {
        QVERIFY(!form->findChild<QCheckBox*>(QStringLiteral("chbAllkategorie"))->isEnabled());
        QVERIFY(!form->findChild<QCheckBox*>(QStringLiteral("chbKata"))->isEnabled());
        QCOMPARE(liste(form.get(), QStringLiteral("dbcbbGewicht"))->itemText(0), QString());
        // The year list of U18 m B holds 2000 as its second entry.
        QCOMPARE(liste(form.get(), QStringLiteral("cbbJahrgang"))->itemText(1), QStringLiteral("2000"));
    } else {
        QCOMPARE(liste(form.get(), QStringLiteral("dbcbbGewicht"))->itemText(0), QStringLiteral("keine"));
    }
    QCOMPARE(messages.count(), 0);
}

// With Max Muster's weight class under way, the editor opens with one information message and
// disables the age group, the weight class and its place.
void TstUiTeilnehmerEditor::eingeschraenkt() {
    F f;
    f.klassenStatus(1, 2, 3); // Max Muster's weight class: fights under way
    MessageRecorder messages;
    auto form = f.editor(F::kMaxKata);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().type, int(mtInformation));
    QCOMPARE(messages.last().text,
             QStringLiteral(
                 "Gewichtsklasse ist im Status Kämpfe laufen.\nÄnderungen sind nur eingeschränkt möglich."));
    QVERIFY(!liste(form.get(), QStringLiteral("dbcbbAltersgruppe"))->isEnabled());
    QVERIFY(!liste(form.get(), QStringLiteral("dbcbbGewicht"))->isEnabled());
    QVERIFY(!liste(form.get(), QStringLiteral("cbbQualiGewicht"))->isEnabled());
    // Kata stays editable, and both event boxes show the entries he already has.
    QVERIFY(form->findChild<QCheckBox*>(QStringLiteral("chbKata"))->isEnabled());
    QVERIFY(form->findChild<QCheckBox*>(QStringLiteral("chbKata"))->isChecked());
    QVERIFY(form->findChild<QCheckBox*>(QStringLiteral("chbAllkategorie"))->isChecked());
    QCOMPARE(liste(form.get(), QStringLiteral("dbcbbGewicht"))->currentText(), QStringLiteral("-66"));
}

// ausloeser is an SQLite trigger that aborts one write of the save with raise(abort). meldung is
// text the single message must contain.
void TstUiTeilnehmerEditor::fehlerBeimSpeichern_data() {
    QTest::addColumn<QString>("ausloeser");
    QTest::addColumn<QString>("meldung");
    // The Kata row is the last statement of the save: everything before it must be undone.
    QTest::newRow("insert of the Kata entry fails")
        << "create trigger kaputt before insert on Teilnehmer when new.GewichtsklassePK = 91 begin "
           "select raise(abort, 'Platte voll'); end"
        << "Platte voll";
    // Dropping the Allkategorie entry fails after the weight-class entry was updated.
    QTest::newRow("removal of the Allkategorie entry fails")
        << "create trigger kaputt before delete on Teilnehmer when old.TeilnehmerPK = 2 begin "
           "select raise(abort, 'gesperrt'); end"
        << "Der Teilnehmer mit den Schlüssel 2 konnte nicht gelöscht werden";
}

// Clears the Kata links of rows 1 and 2, removes row 3, gives row 2 a SystemZuordnung entry in
// class 90, and installs the trigger. Then Max's row is changed so the save reaches the write that
// fails.
void TstUiTeilnehmerEditor::fehlerBeimSpeichern() {
    QFETCH(QString, ausloeser);
    QFETCH(QString, meldung);
    F f;
    f.exec({QStringLiteral("update Teilnehmer set KataTNPK = -1 where TeilnehmerPK in (1, 2)"),
            QStringLiteral("delete from Teilnehmer where TeilnehmerPK = 3"),
            QStringLiteral(
                "insert into SystemZuordnung (AltersgruppePK, GewichtsklassePK, TeilnehmerPK, StartNR) "
                "values (1, 90, 2, 7)"),
            ausloeser});
    const QStringList vorher = f.teilnehmerZeilen();
    auto form = f.editor(F::kMaxGewicht);
    // Installed after the editor opens, so only messages from the save are counted.
    TransaktionsZeuge zeuge(*f.a->dm);
    waehle(form.get(), QStringLiteral("dbcbbGewicht"), QStringLiteral("-73"));
    waehle(form.get(), QStringLiteral("cbbQualiGewicht"), QStringLiteral("2. Platz"));
    text(form.get(), QStringLiteral("ediVorname"), QStringLiteral("Maximilian"));
    // In the Kata case both events are ticked, so the save must insert a Kata row. In the other
    // case both are unticked, so the save must delete the Allkategorie row 2.
    const bool kataFehler = meldung == QLatin1String("Platte voll");
    haken(form.get(), QStringLiteral("chbKata"), kataFehler);
    haken(form.get(), QStringLiteral("chbAllkategorie"), kataFehler);
    if (kataFehler) {
        waehle(form.get(), QStringLiteral("cbbQualiKata"), QStringLiteral("1. Platz"));
        waehle(form.get(), QStringLiteral("cbbQualiAllkategorie"), QStringLiteral("1. Platz"));
    }
    ok(form.get());
    // One message shown after the rollback, and no row, link, key or input changed.
    QCOMPARE(zeuge.texte.size(), 1);
    QVERIFY2(zeuge.texte.first().contains(meldung), qPrintable(zeuge.texte.first()));
    QCOMPARE(zeuge.inTransaktion, 0);
    QVERIFY(!f.a->dm->inTransaction());
    QCOMPARE(f.teilnehmerZeilen(), vorher);
    // The SystemZuordnung entry of row 2 survives the failed save.
    QCOMPARE(f.installation.scalar(QStringLiteral("select count(*) from SystemZuordnung")).toInt(), 1);
    // aktTNPK stays at 23, so no key was spent on the failed save.
    QCOMPARE(f.aktTNPK(), 23);
    QCOMPARE(form->result(), 0);
    // The form keeps the entered first name for a second attempt.
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("ediVorname"))->text(), QStringLiteral("Maximilian"));

    // Once the cause is gone, the same input saves.
    f.exec({QStringLiteral("drop trigger kaputt")});
    // Same form and same input; this time row 1 receives the new first name.
    ok(form.get());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(f.installation.scalar(QStringLiteral("select Vorname from Teilnehmer where TeilnehmerPK = 1"))
                 .toString(),
             QStringLiteral("Maximilian"));
}

void TstUiTeilnehmerEditor::textlaengen() {
    F f;
    const QString langerName = QStringLiteral("Verein mit einem sehr langen Namen, der nicht passt");
    // 51 characters, of which the database gets the first 50.
    QCOMPARE(langerName.size(), 51);
    f.exec(
        {QStringLiteral("update Verein set Bezeichnung = '%1' where VereinPK = 1").arg(langerName.left(50))});
    MessageRecorder messages;
    auto form = f.editor(-1);
    for (const auto& [feld, laenge] : {std::pair{"ediNachname", 40}, std::pair{"ediVorname", 40},
                                       std::pair{"ediPassnummer", 20}, std::pair{"ediWettkampflizenz", 20}})
        QCOMPARE(form->findChild<QLineEdit*>(QString::fromLatin1(feld))->maxLength(), laenge);
    gueltigeEingabe(form.get());
    auto* bemerkung = form->findChild<QPlainTextEdit*>(QStringLiteral("memBemerkung"));
    bemerkung->setPlainText(QString(300, QLatin1Char('b')));
    // The remark widget keeps 255 of the 300 characters set.
    QCOMPARE(bemerkung->toPlainText().size(), 255);
    ok(form.get());
    QCOMPARE(messages.count(), 0);
    // The saved full club name holds 40 of its 50 characters, and the remark holds 255.
    QCOMPARE(f.installation.rows(
                 QStringLiteral("select length(REDAusgeschrieben), length(Bemerkung) from Teilnehmer "
                                "where Nachname = 'Neu'")),
             QStringList{QStringLiteral("40|255")});
}

// After a save, a new editor starts with the age group and club of the participant saved last. The
// weight class is empty, the year is unknown, and the focus is on the family name.
void TstUiTeilnehmerEditor::zuletztGewaehlt() {
    F f;
    MessageRecorder messages;
    {
        auto form = f.editor(-1);
        gueltigeEingabe(form.get());
        waehle(form.get(), QStringLiteral("dbcbbVerein"), QStringLiteral("TV Nachbarort"));
        waehle(form.get(), QStringLiteral("cbbQualiGewicht"), QStringLiteral("2. Platz"));
        ok(form.get());
        QCOMPARE(form->result(), int(QDialog::Accepted));
    }
    auto form = f.editor(-1);
    // The inner scope has already destroyed the first form, so this is a new one.
    QCOMPARE(form->windowTitle(), QStringLiteral("Teilnehmer erfassen"));
    QCOMPARE(liste(form.get(), QStringLiteral("dbcbbAltersgruppe"))->currentText(), QStringLiteral("U18 m"));
    QCOMPARE(liste(form.get(), QStringLiteral("dbcbbVerein"))->currentText(),
             QStringLiteral("TV Nachbarort"));
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("dbediVereinVoll"))->text(),
             QStringLiteral("TV Nachbarort"));
    // Index 0 is the no-class entry.
    QCOMPARE(liste(form.get(), QStringLiteral("dbcbbGewicht"))->currentIndex(), 0);
    QCOMPARE(liste(form.get(), QStringLiteral("cbbJahrgang"))->currentText(), QStringLiteral("[unbekannt]"));
    QCOMPARE(Editor::fokus(form.get()), QStringLiteral("ediNachname"));
    QCOMPARE(messages.count(), 0);
}

// The injected club-editor callbacks record the Locking table while they run. A new club is locked
// under -999 and an existing one under its key, each held by PC-A, and no lock remains afterwards.
void TstUiTeilnehmerEditor::vereinKnoepfe() {
    F f;
    MessageRecorder messages;
    const auto sperrzeilen = [&f] {
        return f.installation.rows(
            QStringLiteral("select Computername, GKTNPK, VereinPK from Locking order by 3"));
    };
    QStringList waehrendNeu;
    QStringList waehrendBearbeiten;
    VereinEditor vereinEditor;
    // Runs in place of the new-club dialog; returning true reports a saved club.
    vereinEditor.neu = [&](tVerein& verein, QWidget*) {
        waehrendNeu = sperrzeilen();
        verein.New = true;
        // The new club's key is one past the highest club key.
        verein.VereinPK = f.a->dm->MaxVereinPK() + 1;
        verein.Bezeichnung = QStringLiteral("JC Neustadt");
        verein.SortierBezeichnung = QStringLiteral("Neustadt / JC");
        verein.SaveToDB(*f.a->dm);
        return true;
    };
    vereinEditor.bearbeiten = [&](tVerein& verein, QWidget*) {
        waehrendBearbeiten = sperrzeilen();
        verein.Bezeichnung = QStringLiteral("TV Nachbarort 1888");
        verein.SaveToDB(*f.a->dm);
        return true;
    };
    auto form = f.editor(-1, vereinEditor);
    auto* btnBearbeiten = form->findChild<QPushButton*>(QStringLiteral("btnBearbeiten"));
    QVERIFY(form->findChild<QPushButton*>(QStringLiteral("btnNeu"))->isEnabled());
    QVERIFY(!btnBearbeiten->isEnabled()); // no club chosen yet

    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnNeu")), Qt::LeftButton);
    // While the new club is edited, the lock row carries -999 as the club key and NULL for GKTNPK.
    QCOMPARE(waehrendNeu, QStringList{QStringLiteral("PC-A|NULL|-999")});
    // The combo box shows the sort name, while the line edit shows the full name.
    QCOMPARE(liste(form.get(), QStringLiteral("dbcbbVerein"))->currentText(),
             QStringLiteral("Neustadt / JC"));
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("dbediVereinVoll"))->text(),
             QStringLiteral("JC Neustadt"));
    // The focus returns to the family name after the club dialog closes.
    QCOMPARE(Editor::fokus(form.get()), QStringLiteral("ediNachname"));

    waehle(form.get(), QStringLiteral("dbcbbVerein"), QStringLiteral("TV Nachbarort"));
    QVERIFY(btnBearbeiten->isEnabled());
    QTest::mouseClick(btnBearbeiten, Qt::LeftButton);
    // Editing club 2 locks it under its own key.
    QCOMPARE(waehrendBearbeiten, QStringList{QStringLiteral("PC-A|NULL|2")});
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("dbediVereinVoll"))->text(),
             QStringLiteral("TV Nachbarort 1888"));

    // Another workstation holds the club: the club editor does not open.
    QVERIFY(f.b->k->VereinSperren(2, QStringLiteral("TV Nachbarort 1888")));
    waehrendBearbeiten.clear();
    QTest::mouseClick(btnBearbeiten, Qt::LeftButton);
    QCOMPARE(waehrendBearbeiten, QStringList());
    QVERIFY(messages.last().text.contains(
        QStringLiteral("Der Verein TV Nachbarort 1888 wird an dem PC PC-B gesperrt")));
    // Once that lock is released the Locking table is empty, so the editor's own locks were gone
    // after each callback.
    f.b->k->VereinFreigeben(2);
    QCOMPARE(sperrzeilen(), QStringList());
}

QTEST_MAIN(TstUiTeilnehmerEditor)
#include "tst_ui_teilnehmereditor.moc"
