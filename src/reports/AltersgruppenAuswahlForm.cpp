/*
 * Dialog that asks whether a weigh list covers one age group or all of them. vorbereiten fills the
 * drop-down from a result set and restores the remembered choice, the dialog then runs modally,
 * and ausgabe and altersgruppePK read the answer afterwards. done saves the choice and the window
 * position whenever the dialog closes, accepted or not, so the next use starts where the last one
 * ended. AltersgruppenAuswahlAusfuehren runs these steps in the order they need: fill, run, then
 * read.
 */
#include "reports/AltersgruppenAuswahlForm.h"

#include "app/HelpViewer.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/Tdm1.h"
#include "platform/WindowStorage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Settings section name, also used as the translation section for the form's texts.
const QString kSection = QStringLiteral("AltersgruppenAuswahlForm");
// Key names of the remembered values inside the storage opened under speicherSchluessel().
const QString kAusgabe = QStringLiteral("rgrAusgabe.ItemIndex");
const QString kAltersgruppe = QStringLiteral("Altersgruppe");
const QString kPosition = QStringLiteral("Position");
} // namespace

// The flags are customised with only the title hint, so the title bar offers no close or system
// buttons and the dialog ends through OK, Abbrechen or Escape.
TAltersgruppenAuswahlForm::TAltersgruppenAuswahlForm(int hilfeKontext, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_hilfeKontext(hilfeKontext) {
    setObjectName(QStringLiteral("AltersgruppenAuswahlForm"));
    setWindowTitle(QStringLiteral("Altersgruppen auswählen"));
    rgrAusgabe = new QGroupBox(QStringLiteral("Ausgabe für"), this);
    rgrAusgabe->setObjectName(QStringLiteral("rgrAusgabe"));
    // Item 0 has no caption of its own: the drop-down beside it says which age group it means.
    rbtEineAltersgruppe = new QRadioButton(rgrAusgabe);
    rbtEineAltersgruppe->setObjectName(QStringLiteral("rgrAusgabeItem0"));
    rbtAlleAltersgruppen = new QRadioButton(QStringLiteral("Alle Altersgruppen"), rgrAusgabe);
    rbtAlleAltersgruppen->setObjectName(QStringLiteral("rgrAusgabeItem1"));
    dbcboEineAltersgruppe = new QComboBox(rgrAusgabe);
    dbcboEineAltersgruppe->setObjectName(QStringLiteral("dbcboEineAltersgruppe"));
    dbcboEineAltersgruppe->setMinimumWidth(220);
    auto* raster = new QGridLayout(rgrAusgabe);
    raster->addWidget(rbtEineAltersgruppe, 0, 0);
    raster->addWidget(dbcboEineAltersgruppe, 0, 1);
    raster->addWidget(rbtAlleAltersgruppen, 1, 0, 1, 2);
    raster->setColumnStretch(1, 1);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(btnOK);
    unten->addWidget(btnCancel);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(rgrAusgabe);
    spalte->addLayout(unten);
    setMinimumWidth(380);

    connect(btnOK, &QPushButton::clicked, this, &TAltersgruppenAuswahlForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the first radio button's toggle is watched, because in a two-button group it fires on
    // every change of either choice.
    connect(rbtEineAltersgruppe, &QRadioButton::toggled, this, &TAltersgruppenAuswahlForm::rgrAusgabeClick);

    FormUebersetzen(this, kSection);
    // Item 1's caption is translated separately, under the item-list key of the radio group.
    rbtAlleAltersgruppen->setText(
        Uebersetze(kSection, QStringLiteral("rgrAusgabe.Items[1]"), QStringLiteral("Alle Altersgruppen")));
}

void TAltersgruppenAuswahlForm::vorbereiten(const ResultSet& altersgruppen) {
    dbcboEineAltersgruppe->clear();
    for (int z = 0; z < altersgruppen.rowCount(); ++z)
        dbcboEineAltersgruppe->addItem(altersgruppen.value(z, QStringLiteral("Bezeichnung")).toString(),
                                       altersgruppen.value(z, QStringLiteral("AltersgruppePK")));

    // When nothing is stored, the output defaults to 1, all age groups.
    const auto speicher = WindowStorage::open(speicherSchluessel());
    const int ausgabe = speicher->value(kAusgabe, 1).toInt();
    (ausgabe == 0 ? rbtEineAltersgruppe : rbtAlleAltersgruppen)->setChecked(true);
    // Called directly because checking "all" on a fresh dialog toggles nothing on the first
    // button, and the drop-down would otherwise stay enabled.
    rgrAusgabeClick();
    // The walk stops on the remembered age group; when it no longer exists, on the last one.
    const int gespeichert = speicher->value(kAltersgruppe, -1).toInt();
    // With keys 3, 5 and 8 and 5 remembered, the walk stops at row 1. With 9 remembered, or the
    // default -1, it ends at row 2, the last.
    int zeile = 0;
    while (zeile < dbcboEineAltersgruppe->count() - 1 &&
           dbcboEineAltersgruppe->itemData(zeile).toInt() != gespeichert)
        ++zeile;
    // An empty list selects nothing, so altersgruppePK() then returns -1.
    dbcboEineAltersgruppe->setCurrentIndex(dbcboEineAltersgruppe->count() > 0 ? zeile : -1);
    if (speicher->contains(kPosition))
        move(speicher->value(kPosition).toPoint());
}

int TAltersgruppenAuswahlForm::ausgabe() const {
    return rbtEineAltersgruppe->isChecked() ? 0 : 1;
}

int TAltersgruppenAuswahlForm::altersgruppePK() const {
    const int index = dbcboEineAltersgruppe->currentIndex();
    return index < 0 ? -1 : dbcboEineAltersgruppe->itemData(index).toInt();
}

void TAltersgruppenAuswahlForm::rgrAusgabeClick() {
    dbcboEineAltersgruppe->setEnabled(rbtEineAltersgruppe->isChecked());
}

void TAltersgruppenAuswahlForm::btnOKClick() {
    // This happens when there are no age groups: the dialog stays open instead of accepting
    // without a key.
    if (ausgabe() == 0 && altersgruppePK() < 0) {
        ZeigeWarnung(MsgText(10028, QStringLiteral("Bitte wählen Sie eine Altersgruppe aus.")), 0);
        dbcboEineAltersgruppe->setFocus();
        return;
    }
    accept();
}

void TAltersgruppenAuswahlForm::speichern() const {
    const auto speicher = WindowStorage::open(speicherSchluessel());
    speicher->setValue(kAusgabe, ausgabe());
    // The drop-down's age group is remembered even when "all" was chosen, as the next use shows it.
    if (altersgruppePK() >= 0)
        speicher->setValue(kAltersgruppe, altersgruppePK());
    speicher->setValue(kPosition, pos());
}

// Every close passes here, whether through OK, Abbrechen or Escape, so the choice and position are
// saved even when the selection was cancelled.
void TAltersgruppenAuswahlForm::done(int result) {
    speichern();
    QDialog::done(result);
}

void TAltersgruppenAuswahlForm::keyPressEvent(QKeyEvent* event) {
    // F1 opens the help topic given at construction. Other keys keep the dialog's own handling,
    // such as Escape rejecting.
    if (event->key() == Qt::Key_F1) {
        HelpViewer::showTopic(m_hilfeKontext);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AltersgruppenAuswahlAusfuehren(Tdm1& dm, int hilfeKontext, QWidget* parent, int& ausgabe,
                                    int& altersgruppePK) {
    // The dialog lives on the stack, so each call reads the age groups anew. The output parameters
    // are written only on acceptance.
    TAltersgruppenAuswahlForm dialog(hilfeKontext, parent);
    dialog.vorbereiten(dm.AltersgruppenListe());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ausgabe = dialog.ausgabe();
    altersgruppePK = dialog.altersgruppePK();
    return true;
}
