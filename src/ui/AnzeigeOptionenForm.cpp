/*
 * Lets the user choose which age groups a participant list shows and whether weighed participants
 * appear. AnzeigeOptionenAusfuehren copies the caller's record into the dialog, fills the controls
 * with fuellen and runs the dialog modally. Only after OK does it read the controls back with
 * sammeln and copy the record to the caller. Each list row shows a Bezeichnung and keeps its
 * AltersgruppePK as item data. The chosen keys travel in the record as text through
 * AltersgruppenSchluessel and AltersgruppenText.
 */
#include "ui/AnzeigeOptionenForm.h"

#include "app/HelpViewer.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/ResultSet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// Section under which Uebersetze and FormUebersetzen look up this dialog's texts.
const QString kSection = QStringLiteral("AnzeigeOptionenForm");
}

// CustomizeWindowHint with WindowTitleHint as the only hint gives a title bar without the usual
// window buttons, so the dialog ends through OK, Abbrechen or Escape.
TAnzeigeOptionenForm::TAnzeigeOptionenForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("AnzeigeOptionenForm"));
    setWindowTitle(QStringLiteral("Anzeige Optionen"));
    const auto knopf = [this](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        return k;
    };
    lblAltersgruppen = new QLabel(QStringLiteral("&Altersgruppen:"), this);
    lblAltersgruppen->setObjectName(QStringLiteral("lblAltersgruppen"));
    clbAltersgruppen = new QListWidget(this);
    clbAltersgruppen->setObjectName(QStringLiteral("clbAltersgruppen"));
    // The buddy lets the label's mnemonic move focus to the list.
    lblAltersgruppen->setBuddy(clbAltersgruppen);
    btnAlleAuswaehlen = knopf("btnAlleAuswaehlen", QStringLiteral("Alle Auswähle&n"));
    btnKeineAuswaehlen = knopf("btnKeineAuswaehlen", QStringLiteral("&Keine auswählen"));
    chbGewogeneAnzeigen = new QCheckBox(QStringLiteral("gewogene &Teilnehmer anzeigen"), this);
    chbGewogeneAnzeigen->setObjectName(QStringLiteral("chbGewogeneAnzeigen"));
    btnOk = knopf("btnOk", QStringLiteral("OK"));
    btnOk->setDefault(true);
    btnCancel = knopf("btnCancel", QStringLiteral("Abbrechen"));

    auto* raster = new QGridLayout(this);
    raster->addWidget(lblAltersgruppen, 0, 0);
    // The list spans rows 1 to 3, and row 3 takes the spare height, so the two select buttons stay
    // at the top beside the list.
    raster->addWidget(clbAltersgruppen, 1, 0, 3, 1);
    raster->addWidget(btnAlleAuswaehlen, 1, 1);
    raster->addWidget(btnKeineAuswaehlen, 2, 1);
    raster->setRowStretch(3, 1);
    raster->addWidget(chbGewogeneAnzeigen, 4, 0, 1, 2);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(btnOk);
    unten->addWidget(btnCancel);
    raster->addLayout(unten, 5, 0, 1, 2);
    resize(420, 320);

    connect(btnOk, &QPushButton::clicked, this, &TAnzeigeOptionenForm::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAlleAuswaehlen, &QPushButton::clicked, this, &TAnzeigeOptionenForm::btnAlleAuswaehlenClick);
    connect(btnKeineAuswaehlen, &QPushButton::clicked, this, &TAnzeigeOptionenForm::btnKeineAuswaehlenClick);
    auto* hilfe = new QShortcut(QKeySequence::HelpContents, this);
    // F1 (HelpContents) opens the help topic kHilfeKontext while the dialog has focus.
    connect(hilfe, &QShortcut::activated, this, [] { HelpViewer::showTopic(kHilfeKontext); });
}

void TAnzeigeOptionenForm::fuellen(const ResultSet& altersgruppen) {
    chbGewogeneAnzeigen->setChecked(AnzeigeOptionen.bGewogeneAnzeigen);
    const QList<int> gewaehlt = AltersgruppenSchluessel(AnzeigeOptionen.sAltersgruppen);
    // Cleared first, so a second call does not add every group a second time.
    clbAltersgruppen->clear();
    for (int zeile = 0; zeile < altersgruppen.rowCount(); ++zeile) {
        const int pk = altersgruppen.value(zeile, QStringLiteral("AltersgruppePK")).toInt();
        auto* eintrag = new QListWidgetItem(
            altersgruppen.value(zeile, QStringLiteral("Bezeichnung")).toString(), clbAltersgruppen);
        eintrag->setData(Qt::UserRole, pk);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An empty key list checks every group. Example: stored keys 2 and 5 check only the rows
        // whose AltersgruppePK is 2 or 5, while an empty list checks all rows.
        eintrag->setCheckState(gewaehlt.isEmpty() || gewaehlt.contains(pk) ? Qt::Checked : Qt::Unchecked);
    }
}

void TAnzeigeOptionenForm::sammeln() {
    AnzeigeOptionen.bGewogeneAnzeigen = chbGewogeneAnzeigen->isChecked();
    QList<int> schluessel;
    for (int i = 0; i < clbAltersgruppen->count(); ++i)
        if (clbAltersgruppen->item(i)->checkState() == Qt::Checked)
            schluessel << clbAltersgruppen->item(i)->data(Qt::UserRole).toInt();
    // Keys are taken in list order. With every row checked, the record holds all keys, not an
    // empty list.
    AnzeigeOptionen.sAltersgruppen = AltersgruppenText(schluessel);
}

void TAnzeigeOptionenForm::btnOkClick() {
    // OK closes the dialog only when at least one group is checked; otherwise the warning appears
    // and the dialog stays open.
    for (int i = 0; i < clbAltersgruppen->count(); ++i)
        if (clbAltersgruppen->item(i)->checkState() == Qt::Checked) {
            accept();
            return;
        }
    ZeigeWarnung(Uebersetze(kSection, QStringLiteral("AltersgruppeWaehlen"),
                            QStringLiteral("Bitte wählen Sie mindestens eine Altersgruppe aus.")),
                 0);
}

void TAnzeigeOptionenForm::btnAlleAuswaehlenClick() {
    for (int i = 0; i < clbAltersgruppen->count(); ++i)
        clbAltersgruppen->item(i)->setCheckState(Qt::Checked);
}

void TAnzeigeOptionenForm::btnKeineAuswaehlenClick() {
    for (int i = 0; i < clbAltersgruppen->count(); ++i)
        clbAltersgruppen->item(i)->setCheckState(Qt::Unchecked);
}

bool AnzeigeOptionenAusfuehren(TAnzeigeOptionen& optionen, const ResultSet& altersgruppen, QWidget* parent) {
    TAnzeigeOptionenForm dialog(parent);
    dialog.AnzeigeOptionen = optionen;
    FormUebersetzen(&dialog, kSection);
    dialog.fuellen(altersgruppen);
    // On Abbrechen or Escape, sammeln never runs and the caller's record stays as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.sammeln();
    optionen = dialog.AnzeigeOptionen;
    return true;
}
