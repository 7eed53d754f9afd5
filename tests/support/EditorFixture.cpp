/*
 * Builds the editor tests' tournament on top of the weighing fixture, then gives each workstation
 * a tournament module that sees those rows. editor() opens the participant editor on workstation A
 * with an environment the fixture keeps alive. teilnehmerZeilen() and aktTNPK() read the shared
 * database back so a test can check what the editor wrote. The Editor helpers find a control by
 * its object name, fail the test when it is missing, and then set it as staff would.
 */
#include "support/EditorFixture.h"

#include "model/TeilnehmerInBearbeitung.h"
#include "support/TurnierZeilen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

EditorFixture::EditorFixture() {
    using namespace TurnierZeilen;
    // The sort-name update comes after club 4 is inserted, so every club, including the new one,
    // gets a sort name to order by. Class 1 of age group 4 has NULL as its lower bound: it is the
    // lowest class of that group.
    exec({
        QStringLiteral("insert into Verband (VerbandPK, Aktiv, Bezeichnung, Kuerzel, Nummer, EbenePK, "
                       "NaechsteEbenePK) values (1, 1, 'Deutschland', 'DJB', 'N1', 2, 1)"),
        QStringLiteral(
            "insert into VereinVerband (VereinPK, EbenePK, VerbandPK) values (1, 2, 1), (2, 2, 1), "
            "(4, 2, 1)"),
        QStringLiteral("insert into Verein (VereinPK, Bezeichnung) values (4, 'SV Ohneverband')"),
        QStringLiteral("update Verein set SortierBezeichnung = Bezeichnung"),
        Zeile::sql({Gewichtsklasse::vollstaendig(1, 4, QStringLiteral("-73"), 73, 0, 66, 0),
                    Gewichtsklasse::vollstaendig(1, 5, QStringLiteral("-81"), 81, 0, 73, 0),
                    Gewichtsklasse::vollstaendig(4, 1, QStringLiteral("-66"), 66, 0, QVariant(), 0),
                    Gewichtsklasse::vollstaendig(4, 2, QStringLiteral("-100"), 100, 0, 66, 0)}),
        Altersgruppe::vollstaendig(4, QStringLiteral("U18 m B")).jahrgaenge(2003, 2000).sql(),
        QStringLiteral("insert into DefGrad (GradPK, Bezeichnung) values (2, '7. Kyu')"),
        Teilnehmer::gemeldet(kAnnaBerg, QStringLiteral("Berg"), QStringLiteral("Anna"))
            .platz(1)
            .red(QStringLiteral("JC Musterstadt"), QStringLiteral("Wes"))
            .meldegeld(0, 0)
            .sql(),
    });
    turnier = std::make_unique<TdmTurnier>(*a->dm); // with the grades added here
    // Workstation B gets its own module on its own connection, also built only after the inserts
    // are done.
    turnierB = std::make_unique<TdmTurnier>(*b->dm);
}

EditorFixture::~EditorFixture() = default;

// Bundles A's connection, tournament module, coordination and last-choice memory with an empty
// club editor.
TNBearbeitenUmgebung EditorFixture::umgebungA() {
    return {*a->dm, *turnier, *a->k, zuletztA, {}};
}

TNBearbeitenUmgebung EditorFixture::umgebungB() {
    return {*b->dm, *turnierB, *b->k, zuletztB, {}};
}

// The environment is kept in m_umgebung before the form is built because the form is given a
// reference to it.
std::unique_ptr<TTNBearbeitenForm> EditorFixture::editor(int teilnehmerPK, VereinEditor vereinEditor) {
    m_umgebung = std::make_unique<TNBearbeitenUmgebung>(umgebungA());
    m_umgebung->vereinEditor = std::move(vereinEditor);
    // The first flag is true only for a new participant (-1); an existing entry is then loaded
    // through A's connection.
    auto teilnehmer = std::make_unique<tTeilnehmerInBearbeitung>(teilnehmerPK == -1, false, false, -1);
    if (teilnehmerPK != -1)
        teilnehmer->CreateFromDB(*a->dm, teilnehmerPK);
    auto form = std::make_unique<TTNBearbeitenForm>(*m_umgebung, std::move(teilnehmer));
    // The form is shown so that tests can click its buttons and read its focus.
    form->show();
    return form;
}

// Ordering by key keeps the list stable between runs, so tests can compare it line by line.
QStringList EditorFixture::teilnehmerZeilen() const {
    return installation.rows(
        QStringLiteral(
            "select TeilnehmerPK, AltersgruppePK, GewichtsklassePK, VereinPK, Nachname, Vorname, gewogen, "
            "PlatzPK, GKTNPK, AllkategorieTNPK, KataTNPK from Teilnehmer order by TeilnehmerPK"),
        QStringLiteral("<NULL>"));
}

// toInt() gives 0 when the value is NULL or there is no tournament row.
int EditorFixture::aktTNPK() const {
    return installation.scalar(QStringLiteral("select AktTNPK from Turnier")).toInt();
}

namespace Editor {

// QVERIFY2 returns from the helper on failure, and its message names the missing field.
void text(QWidget* form, const QString& feld, const QString& text) {
    auto* edit = form->findChild<QLineEdit*>(feld);
    QVERIFY2(edit, qPrintable(feld));
    edit->setText(text);
}

// findText matches the entry exactly and returns -1 when it is absent. The failure message then
// names both the list and the entry, for example "cbVerein: JC Rhein".
void waehle(QWidget* form, const QString& liste, const QString& eintrag) {
    auto* combo = form->findChild<QComboBox*>(liste);
    QVERIFY2(combo, qPrintable(liste));
    const int index = combo->findText(eintrag);
    QVERIFY2(index >= 0, qPrintable(liste + QStringLiteral(": ") + eintrag));
    combo->setCurrentIndex(index);
}

void haken(QWidget* form, const QString& box, bool an) {
    auto* check = form->findChild<QCheckBox*>(box);
    QVERIFY2(check, qPrintable(box));
    check->setChecked(an);
}

// A real mouse click, so the button's click handler runs just as it would for staff.
void ok(QWidget* form) {
    auto* knopf = form->findChild<QPushButton*>(QStringLiteral("btnOK"));
    QVERIFY(knopf);
    QTest::mouseClick(knopf, Qt::LeftButton);
}

// Returns an empty string when no widget in the form has focus.
QString fokus(QWidget* form) {
    QWidget* f = form->focusWidget();
    return f ? f->objectName() : QString();
}

} // namespace Editor
