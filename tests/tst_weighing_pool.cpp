// Exact weighing for the pool class: typed weights, the checks before and on OK, the scale display, and
// the dialog reached through the weigh flow.
#include "app/MessageDialog.h"
#include "model/Waagenstatus.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/WeighingFixture.h"
#include "weighing/WiegenPoolsystemForm.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace WeighingDialog;
using F = WeighingFixture;

namespace {
// Looks up the weight spin box by its object name. The callers use the result without a null
// check, so the dialog must have a QDoubleSpinBox named jvspeGewicht.
QDoubleSpinBox* gewichtsfeld(QDialog* d) {
    return d->findChild<QDoubleSpinBox*>(QStringLiteral("jvspeGewicht"));
}

// "<kp.>" and "<kp,>" stand for the number pad's decimal key as a US or a German layout sends it.
void tippe(QDialog* d, const QString& eingabe) {
    // The text is selected first so that typing replaces the value already shown ("0,0" or a
    // stored "51,2") instead of adding to it.
    QDoubleSpinBox* feld = gewichtsfeld(d);
    feld->selectAll();
    // Compiled once, because it is static. Each match is one number-pad token, and the text
    // between matches is typed as ordinary characters.
    static const QRegularExpression taste(QStringLiteral("(<kp[.,]>)"));
    qsizetype von = 0;
    for (auto it = taste.globalMatch(eingabe); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QTest::keyClicks(feld, eingabe.mid(von, m.capturedStart() - von));
        const bool punkt = m.captured(1) == QLatin1String("<kp.>");
        // The KeypadModifier makes the key come from the number pad, which may be handled
        // differently from the main keyboard's "." or ",".
        QTest::keyClick(feld, punkt ? Qt::Key_Period : Qt::Key_Comma, Qt::KeypadModifier);
        von = m.capturedEnd();
    }
    QTest::keyClicks(feld, eingabe.mid(von));
}

// OK; a dialog still open after it (the weight refused) is cancelled, so that the flow ends.
void okSonstAbbrechen(QDialog* d) {
    // A refused weight leaves the dialog open. Cancelling it lets the blocking flow call in the
    // test return.
    klicke(d, "BtnOk");
    if (d->isVisible())
        klicke(d, "btnCancel");
}

// Tries QLineEdit, then QLabel, then QPushButton under the same object name. A missing widget
// yields "<name fehlt>", so it shows up in the QCOMPARE output instead of crashing.
QString feld(QDialog* d, const QString& name) {
    if (auto* edit = d->findChild<QLineEdit*>(name))
        return edit->text();
    if (auto* label = d->findChild<QLabel*>(name))
        return label->text();
    if (auto* knopf = d->findChild<QPushButton*>(name))
        return knopf->text();
    return QStringLiteral("<%1 fehlt>").arg(name);
}
} // namespace

class TstWeighingPool : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void getipptesGewicht_data();
    void getipptesGewicht();
    void felder_data();
    void felder();
    void nichtWiegbar_data();
    void nichtWiegbar();
    void waage();
    void ueberDenAblauf();
    void nurMarkeUndGewicht_data();
    void nurMarkeUndGewicht();
    void waehrendDerSperreGewogen();

private:
    // Built in init and destroyed in cleanup, so each test function and each data row starts with
    // a new fixture.
    std::unique_ptr<WeighingFixture> f;
};

void TstWeighingPool::init() {
    // The desk's locale: "," is the decimal separator and "." the thousands separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    f = std::make_unique<WeighingFixture>();
}

void TstWeighingPool::cleanup() {
    // Restores the C locale before the fixture goes, so that German number formatting does not
    // carry over to anything run after this test.
    QLocale::setDefault(QLocale::c());
    f.reset();
}

// erwartet is the fixture's entry string after the flow. An empty meldung means the weight must be
// accepted without any message.
void TstWeighingPool::getipptesGewicht_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("erwartet");
    QTest::addColumn<QString>("meldung");

    // The class stays the pool class (1); only mark and weight change.
    QTest::newRow("66,4") << "66,4"
                          << "x|1|0|66400"
                          << "";
    // A decimal point is never a thousands separator, also in a German locale.
    QTest::newRow("28.3") << "28.3"
                          << "x|1|0|28300"
                          << "";
    // The same weight as "66,4" typed with a point: both must store 66400 grams (66.4 × 1000).
    QTest::newRow("66.4") << "66.4"
                          << "x|1|0|66400"
                          << "";
    QTest::newRow("number pad, US layout") << "66<kp.>4"
                                           << "x|1|0|66400"
                                           << "";
    QTest::newRow("number pad, German layout") << "28<kp,>3"
                                               << "x|1|0|28300"
                                               << "";
    // The smallest case listed: 0,1 kg is stored as 100 grams.
    QTest::newRow("0,1") << "0,1"
                         << "x|1|0|100"
                         << "";
    QTest::newRow("999") << "999"
                         << "x|1|0|999000"
                         << "";
    // Zero is refused. The dialog stays open after OK, one message is shown, and the mark and
    // weight stay empty and NULL.
    QTest::newRow("0") << "0"
                       << "|1|0|<NULL>"
                       << "Bitte geben Sie ein gültiges Gewicht an.";
}

void TstWeighingPool::getipptesGewicht() {
    QFETCH(QString, eingabe);
    QFETCH(QString, erwartet);
    QFETCH(QString, meldung);
    MessageRecorder meldungen;

    bool offenNachOk = false;
    // The handler is registered before the call that opens the dialog, because that call only
    // returns once the dialog has closed.
    whenModal([&](QDialog* d) {
        tippe(d, eingabe);
        klicke(d, "BtnOk");
        offenNachOk = d->isVisible();
        if (offenNachOk)
            klicke(d, "btnCancel");
    });
    // The -1 as second argument gives the typed weight field. waage passes 3 and gets the scale
    // display instead.
    const bool gespeichert = f->a->ablauf->PoolsystemWiegen(F::kPaulPool, -1);

    // The flow reports success exactly when no message was expected. A refused weight must also
    // leave the dialog open after OK.
    QCOMPARE(gespeichert, meldung.isEmpty());
    QCOMPARE(offenNachOk, !meldung.isEmpty());
    QCOMPARE(f->eintrag(F::kPaulPool), erwartet);
    QCOMPARE(meldungen.count(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty())
        QCOMPARE(meldungen.last().text, meldung);
}

void TstWeighingPool::felder_data() {
    QTest::addColumn<QString>("gespeichert"); // GewichtGramm as SQL
    QTest::addColumn<QString>("angezeigt");
    QTest::addColumn<QString>("nachOk");

    // A weight recorded before is shown and can be confirmed as it is: OK stores it with the mark even
    // though nothing was typed.
    QTest::newRow("gespeichertes Gewicht") << "51200"
                                           << "51,2"
                                           << "x|1|0|51200";
    // With a NULL weight the field shows "0,0". OK without typing is then refused, and
    // okSonstAbbrechen cancels, so the entry keeps an empty mark and a NULL weight.
    QTest::newRow("kein Gewicht") << "NULL"
                                  << "0,0"
                                  << "|1|0|<NULL>";
}

void TstWeighingPool::felder() {
    QFETCH(QString, gespeichert);
    QFETCH(QString, angezeigt);
    QFETCH(QString, nachOk);
    // The value is substituted as raw SQL, so the text "NULL" stores SQL NULL, not a string.
    f->exec(
        {QStringLiteral("update Teilnehmer set GewichtGramm = %1 where TeilnehmerPK = 10").arg(gespeichert)});
    MessageRecorder meldungen;

    QStringList texte;
    QString gewicht;
    bool fokusAufGewicht = false;
    bool waagenTeileVerborgen = false;
    QSize groesse;
    whenModal([&](QDialog* d) {
        for (const char* name :
             {"lblName", "edtName", "lblVErein", "edtVerein", "lblVerband", "edtVerband", "lblAltersgruppe",
              "edtAltersgruppe", "lblGewicht", "lblkg", "BtnOk", "btnCancel"})
            texte << feld(d, name);
        gewicht = gewichtsfeld(d)->text();
        fokusAufGewicht = d->focusWidget() == gewichtsfeld(d);
        // pnlGewicht and btnHelp belong to the scale display. With -1 both must be hidden.
        waagenTeileVerborgen = !d->findChild<QLabel*>("pnlGewicht")->isVisible() &&
                               !d->findChild<QPushButton*>("btnHelp")->isVisible();
        groesse = d->size();
        okSonstAbbrechen(d);
    });
    f->a->ablauf->PoolsystemWiegen(F::kPaulPool, -1);

    QCOMPARE(texte, (QStringList{"Name:", "Paul Pool", "Verein:", "JC Musterstadt", "Verband:", "NRW",
                                 "Altersgruppe:", "U15 m Pool", "&Gewicht:", "kg", "OK", "Abbrechen"}));
    QCOMPARE(gewicht, angezeigt);
    QVERIFY(fokusAufGewicht);
    QVERIFY(waagenTeileVerborgen);
    // The dialog size is checked as an exact pixel value.
    QCOMPARE(groesse, QSize(380, 240));
    QCOMPARE(f->eintrag(F::kPaulPool), nachOk);
}

void TstWeighingPool::nichtWiegbar_data() {
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("schon gewogen") << "update Teilnehmer set gewogen = 'x' where TeilnehmerPK = 10"
                                   << "Der Teilnehmer wurde bereits gewogen.";
    QTest::newRow("gelöscht") << "delete from Teilnehmer where TeilnehmerPK = 10"
                              << "Der Teilnehmer wurde bereits gelöscht.";
}

// Both cases must end before any dialog opens. DialogWaechter records no title, and only a single
// warning is shown.
void TstWeighingPool::nichtWiegbar() {
    QFETCH(QString, vorher);
    QFETCH(QString, meldung);
    f->exec({vorher});
    MessageRecorder meldungen;
    DialogWaechter waechter;

    QVERIFY(!f->a->ablauf->PoolsystemWiegen(F::kPaulPool, -1));

    QCOMPARE(waechter.gesehen, QStringList{});
    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().type, int(mtWarning));
    QCOMPARE(meldungen.last().text, meldung);
}

// A single dialog session drives the scale display: the Reset button, OK without a reading, two
// readings, and then OK.
void TstWeighingPool::waage() {
    MessageRecorder meldungen;
    QString titel;
    bool anzeigeStattFeld = false;
    QString reset;
    int hilfe = 0;
    QStringList anzeigen;
    QList<bool> fokusAufOk;
    int zuruecksetzen = 0;
    whenModal([&](QDialog* d) {
        auto* form = qobject_cast<TWiegenPoolsystemForm*>(d);
        titel = d->windowTitle();
        // With a scale the display label replaces the typed field: the label is visible and the
        // spin box is hidden.
        anzeigeStattFeld = d->findChild<QLabel*>("pnlGewicht")->isVisible() && !gewichtsfeld(d)->isVisible();
        reset = feld(d, "btnHelp");
        hilfe = form->hilfeKontext();
        // The spy is created before the click, so it counts the one WaageZuruecksetzen emitted by
        // the button labelled &Reset.
        QSignalSpy spy(form, &TWiegenPoolsystemForm::WaageZuruecksetzen);
        klicke(d, "btnHelp");
        zuruecksetzen = spy.count();
        klicke(d, "BtnOk"); // no reading yet
        // Focus is moved away from OK first, so the later check proves that a reading moved it
        // there.
        d->findChild<QPushButton*>("btnHelp")->setFocus();
        // 9,5 kg is the empty scale: the focus stays; 66,4 kg is someone on it: Enter stores.
        for (const auto& [zehntel, text] :
             {std::pair{95, QStringLiteral("9,5")}, {664, QStringLiteral("66,4")}}) {
            // Weights arrive in tenths of a kilogram together with their display text. 95 means
            // 9,5 kg and 664 means 66,4 kg, later stored as 66400 grams. The display appends a
            // space ("9,5 ").
            form->WaagenGewicht(zehntel, text);
            anzeigen << feld(d, "pnlGewicht");
            // The window may not be active under a parallel test run; its focus widget tells all the same.
            fokusAufOk << (d->focusWidget() == d->findChild<QPushButton*>("BtnOk"));
        }
        okSonstAbbrechen(d);
    });

    QVERIFY(f->a->ablauf->PoolsystemWiegen(F::kPaulPool, 3));

    QCOMPARE(titel, QStringLiteral("Wiegen mit Systemwaage (Exaktes Gewicht)"));
    QVERIFY(anzeigeStattFeld);
    QCOMPARE(reset, QStringLiteral("&Reset"));
    QCOMPARE(hilfe, TWiegenPoolsystemForm::kHilfeKontextWaage);
    QCOMPARE(zuruecksetzen, 1);
    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().text, QStringLiteral("Bitte geben Sie ein gültiges Gewicht an."));
    QCOMPARE(anzeigen, (QStringList{"9,5 ", "66,4 "}));
    QCOMPARE(fokusAufOk, (QList<bool>{false, true}));
    QCOMPARE(f->eintrag(F::kPaulPool), QStringLiteral("x|1|0|66400"));
}

// Runs the whole command for the selected entry rather than calling PoolsystemWiegen directly.
void TstWeighingPool::ueberDenAblauf() {
    MessageRecorder meldungen;
    f->a->auswaehlen(F::kPaulPool);
    QStringList sperren;
    whenModal([&](QDialog* d) {
        sperren = f->sperrzeilen();
        tippe(d, "66,4");
        okSonstAbbrechen(d);
    });

    f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(meldungen.count(), 0);
    QCOMPARE(sperren, QStringList{"PC-A|-1|10|-1"});
    QCOMPARE(f->eintrag(F::kPaulPool), QStringLiteral("x|1|0|66400"));
    // After saving, only the weighed entry is reloaded. The list shows its new mark, and the last
    // control state recorded is enabled.
    QCOMPARE(f->a->liste->neuGeladen, QList<int>{F::kPaulPool});
    QCOMPARE(f->a->aktuellesKennzeichen(), QStringLiteral("x"));
    QCOMPARE(f->a->liste->bedienelemente.last(), true);
    QCOMPARE(f->sperrzeilen(), QStringList{});
}

void TstWeighingPool::nurMarkeUndGewicht_data() {
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QString>("imDialog"); // another workstation's change while the dialog is open
    QTest::addColumn<QString>("texte");    // Wettkampflizenz|Bemerkung|Passnummer afterwards

    // Other programs of the suite tell "never entered" (NULL) from "entered empty" (''): a weighing keeps
    // the difference.
    QTest::newRow("NULL-Texte") << ""
                                << ""
                                << "<NULL>|<NULL>|<NULL>";
    QTest::newRow("Texte") << "update Teilnehmer set Wettkampflizenz = 'WL-7', Bemerkung = 'Attest', "
                              "Passnummer = '' where TeilnehmerPK = 10"
                           << ""
                           << "WL-7|Attest|";
    // What another workstation wrote into the row meanwhile is not overwritten by values read earlier.
    QTest::newRow("an anderem PC geändert")
        << ""
        << "update Teilnehmer set Bemerkung = 'nachgereicht', StartNR = 12, REDKuerzel = 'WES', "
           "Meldegeldbezahlt = 0 where TeilnehmerPK = 10"
        << "<NULL>|nachgereicht|<NULL>";
}

// Checks that a weighing writes only its mark and weight, comparing every other column before and
// after.
void TstWeighingPool::nurMarkeUndGewicht() {
    QFETCH(QString, vorher);
    QFETCH(QString, imDialog);
    QFETCH(QString, texte);
    if (!vorher.isEmpty())
        f->exec({vorher});
    // Every column but the two a weighing owns.
    const QString andereSpalten = QStringLiteral(
        "select TeilnehmerPK, AltersgruppePK, VereinPK, Nachname, Vorname, GradPK, GewichtsklassePK, "
        "Geburtsjahr, StartNR, PlatzPK, StatusAenderung, REDAusgeschrieben, REDKuerzel, AllkategorieTNPK, "
        "KataTNPK, GKTNPK, Meldegelderhoeht, Meldegeldbezahlt, Wettkampflizenz, Passnummer, Bemerkung "
        "from Teilnehmer where TeilnehmerPK = 10");
    MessageRecorder meldungen;
    f->a->auswaehlen(F::kPaulPool);
    QStringList stand;
    whenModal([&](QDialog* d) {
        // The change is made inside the dialog, after the flow has read the row, so a write of
        // stale values would overwrite it.
        if (!imDialog.isEmpty())
            f->exec({imDialog});
        // The snapshot is taken after that change, so it already includes the other station's
        // values. NULLs are rendered as "<NULL>".
        stand = f->installation.rows(andereSpalten, QStringLiteral("<NULL>"));
        tippe(d, "66,4");
        okSonstAbbrechen(d);
    });

    f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(meldungen.count(), 0);
    QCOMPARE(f->eintrag(F::kPaulPool), QStringLiteral("x|1|0|66400"));
    QCOMPARE(f->installation.rows(andereSpalten, QStringLiteral("<NULL>")), stand);
    QCOMPARE(f->installation.rows(QStringLiteral("select Wettkampflizenz, Bemerkung, Passnummer from "
                                                 "Teilnehmer where TeilnehmerPK = 10"),
                                  QStringLiteral("<NULL>")),
             QStringList{texte});
}

// The other station's update runs through the check hook during the flow, before any dialog would
// open.
void TstWeighingPool::waehrendDerSperreGewogen() {
    MessageRecorder meldungen;
    f->a->auswaehlen(F::kPaulPool);
    // Another workstation marks the entry weighed after the list was re-read.
    f->a->k->setVorPruefung([this] {
        f->exec({QStringLiteral(
            "update Teilnehmer set gewogen = 'x', GewichtGramm = 70000 where TeilnehmerPK = 10")});
    });
    DialogWaechter waechter;

    f->a->ablauf->WiegenAusfuehren();

    QCOMPARE(waechter.gesehen, QStringList{});
    QCOMPARE(meldungen.count(), 1);
    // The flow looks again under the lock and stops before the dialog would find it weighed (10070).
    QCOMPARE(meldungen.last().text, QStringLiteral("Paul Pool wurde an einem anderen PC gewogen."));
    // The row keeps the other station's mark and 70000 grams. The list is still reloaded and the
    // lock released, even though nothing was saved here.
    QCOMPARE(f->eintrag(F::kPaulPool), QStringLiteral("x|1|0|70000"));
    QCOMPARE(f->a->liste->neuGeladen, QList<int>{F::kPaulPool});
    QCOMPARE(f->sperrzeilen(), QStringList{});
}

// Generates main, which creates the application object and runs every private slot of
// TstWeighingPool as a test.
QTEST_MAIN(TstWeighingPool)
#include "tst_weighing_pool.moc"
