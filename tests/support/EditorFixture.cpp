#include "support/EditorFixture.h"

#include "model/TeilnehmerInBearbeitung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

EditorFixture::EditorFixture() {
    exec({
        QStringLiteral("insert into Verband (VerbandPK, Aktiv, Bezeichnung, Kuerzel, Nummer, EbenePK, "
                       "NaechsteEbenePK) values (1, 1, 'Deutschland', 'DJB', 'N1', 2, 1)"),
        QStringLiteral(
            "insert into VereinVerband (VereinPK, EbenePK, VerbandPK) values (1, 2, 1), (2, 2, 1), "
            "(4, 2, 1)"),
        QStringLiteral("insert into Verein (VereinPK, Bezeichnung) values (4, 'SV Ohneverband')"),
        QStringLiteral("update Verein set SortierBezeichnung = Bezeichnung"),
        QStringLiteral(
            "insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, "
            "GewichtKleiner, GewichtKleinerGramm, GewichtGroesser, GewichtGroesserGramm, ForReference, "
            "Status) values (1, 4, '-73', 73, 0, 66, 0, 1, 0), (1, 5, '-81', 81, 0, 73, 0, 1, 0), "
            "(4, 1, '-66', 66, 0, NULL, 0, 1, 0), (4, 2, '-100', 100, 0, 66, 0, 1, 0)"),
        QStringLiteral(
            "insert into AktAltersgruppe (AltersgruppePK, Bezeichnung, MinJahrgang, MaxJahrgang, "
            "Geschlecht, LosverfahrenPK, Aufruecken, GewichtAnWaageAendern, Toleranz, "
            "AlleTNinErgebnisliste, Allkategorie, Kata, Poolsystem) values (4, 'U18 m B', 2003, 2000, "
            "'m', 1, 0, 1, 300, 0, 0, 0, 0)"),
        QStringLiteral("insert into DefGrad (GradPK, Bezeichnung) values (2, '7. Kyu')"),
        QStringLiteral(
            "insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, VereinPK, Nachname, Vorname, GradPK, "
            "GewichtsklassePK, gewogen, Geburtsjahr, PlatzPK, REDAusgeschrieben, REDKuerzel, "
            "AllkategorieTNPK, KataTNPK, GKTNPK, Meldegelderhoeht, GewichtGramm, Meldegeldbezahlt) "
            "values (30, 1, 1, 'Berg', 'Anna', 1, 1, '', 2005, 1, 'JC Musterstadt', 'Wes', -1, -1, "
            "30, 0, NULL, 0)"),
    });
    turnier = std::make_unique<TdmTurnier>(*a->dm); // with the grades added here
    turnierB = std::make_unique<TdmTurnier>(*b->dm);
}

EditorFixture::~EditorFixture() = default;

TNBearbeitenUmgebung EditorFixture::umgebungA() {
    return {*a->dm, *turnier, *a->k, zuletztA, {}};
}

TNBearbeitenUmgebung EditorFixture::umgebungB() {
    return {*b->dm, *turnierB, *b->k, zuletztB, {}};
}

std::unique_ptr<TTNBearbeitenForm> EditorFixture::editor(int teilnehmerPK, VereinEditor vereinEditor) {
    m_umgebung = std::make_unique<TNBearbeitenUmgebung>(umgebungA());
    m_umgebung->vereinEditor = std::move(vereinEditor);
    auto teilnehmer = std::make_unique<tTeilnehmerInBearbeitung>(teilnehmerPK == -1, false, false, -1);
    if (teilnehmerPK != -1)
        teilnehmer->CreateFromDB(*a->dm, teilnehmerPK);
    auto form = std::make_unique<TTNBearbeitenForm>(*m_umgebung, std::move(teilnehmer));
    form->show();
    return form;
}

QStringList EditorFixture::teilnehmerZeilen() const {
    return installation.rows(
        QStringLiteral(
            "select TeilnehmerPK, AltersgruppePK, GewichtsklassePK, VereinPK, Nachname, Vorname, gewogen, "
            "PlatzPK, GKTNPK, AllkategorieTNPK, KataTNPK from Teilnehmer order by TeilnehmerPK"),
        QStringLiteral("<NULL>"));
}

int EditorFixture::aktTNPK() const {
    return installation.scalar(QStringLiteral("select AktTNPK from Turnier")).toInt();
}

namespace Editor {

void text(QWidget* form, const QString& feld, const QString& text) {
    auto* edit = form->findChild<QLineEdit*>(feld);
    QVERIFY2(edit, qPrintable(feld));
    edit->setText(text);
}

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

void ok(QWidget* form) {
    auto* knopf = form->findChild<QPushButton*>(QStringLiteral("btnOK"));
    QVERIFY(knopf);
    QTest::mouseClick(knopf, Qt::LeftButton);
}

QString fokus(QWidget* form) {
    QWidget* f = form->focusWidget();
    return f ? f->objectName() : QString();
}

} // namespace Editor
