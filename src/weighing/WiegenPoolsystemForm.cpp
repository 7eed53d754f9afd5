/*
 * The exact-weight dialog and the function that runs it. WiegenPoolsystemAusfuehren builds the
 * dialog and, for a port of 0 or more, switches it to scale mode and subscribes a receiver that
 * passes each scale reading to WaagenGewicht, which keeps it in iGewicht. OK accepts only a weight
 * above 0 grams: the last reading in scale mode, otherwise the typed kilograms converted to grams.
 * The function returns that value after result 1, and none otherwise.
 */
#include "weighing/WiegenPoolsystemForm.h"

#include "app/DezimalEingabe.h"
#include "app/Dialogbausteine.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "model/Waagenstatus.h"
#include "scale/TSerial.h"
#include "scale/Waagenverbindung.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* beschriftung(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* knopf(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

TWiegenPoolsystemForm::TWiegenPoolsystemForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WiegenPoolsystemForm"));
    setWindowTitle(QStringLiteral("Wiegen (Exaktes Gewicht)"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    erzeugeBedienelemente();
    setFixedSize(380, 240);
    // The help context is read when the key is pressed, so WaageVorbereiten's switch to
    // kHilfeKontextWaage takes effect.
    Dialogbausteine::HilfeTaste(this, [this] { return m_hilfeKontext; });
}

TWiegenPoolsystemForm::~TWiegenPoolsystemForm() = default;

void TWiegenPoolsystemForm::erzeugeBedienelemente() {
    using Dialogbausteine::Anzeigefeld;
    edtName = Anzeigefeld(QStringLiteral("edtName"), this);
    edtVerein = Anzeigefeld(QStringLiteral("edtVerein"), this);
    edtVerband = Anzeigefeld(QStringLiteral("edtVerband"), this);
    edtAltersgruppe = Anzeigefeld(QStringLiteral("edtAltersgruppe"), this);

    // Kilograms with "," or "." (or the number pad's key) as decimal separator, shown regionally.
    jvspeGewicht = new DezimalEingabe(this);
    jvspeGewicht->setObjectName(QStringLiteral("jvspeGewicht"));
    // One decimal and 0 to 999 kg; a value below 0 is clamped to 0.
    jvspeGewicht->setDecimals(1);
    jvspeGewicht->setRange(0.0, 999.0);
    jvspeGewicht->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The scale display stays hidden until WaageVorbereiten swaps it in for the input field.
    pnlGewicht = beschriftung(QStringLiteral("pnlGewicht"), QString(), this);
    pnlGewicht->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fett = pnlGewicht->font();
    fett.setBold(true);
    pnlGewicht->setFont(fett);
    pnlGewicht->setFrameShape(QFrame::Panel);
    pnlGewicht->setFrameShadow(QFrame::Sunken);
    pnlGewicht->hide();

    auto* lblGewicht = beschriftung(QStringLiteral("lblGewicht"), QStringLiteral("&Gewicht:"), this);
    lblGewicht->setBuddy(jvspeGewicht);

    auto* felder = new QGridLayout;
    const std::pair<QLabel*, QWidget*> zeilen[] = {
        {beschriftung(QStringLiteral("lblName"), QStringLiteral("Name:"), this), edtName},
        {beschriftung(QStringLiteral("lblVErein"), QStringLiteral("Verein:"), this), edtVerein},
        {beschriftung(QStringLiteral("lblVerband"), QStringLiteral("Verband:"), this), edtVerband},
        {beschriftung(QStringLiteral("lblAltersgruppe"), QStringLiteral("Altersgruppe:"), this),
         edtAltersgruppe}};
    int zeile = 0;
    for (const auto& [label, feld] : zeilen) {
        felder->addWidget(label, zeile, 0);
        // The text fields span columns 1 and 2; in the weight row column 2 holds "kg".
        felder->addWidget(feld, zeile, 1, 1, 2);
        ++zeile;
    }
    felder->addWidget(lblGewicht, zeile, 0);
    // The scale display lies exactly over the input field; only one of them is shown.
    felder->addWidget(jvspeGewicht, zeile, 1);
    felder->addWidget(pnlGewicht, zeile, 1);
    felder->addWidget(beschriftung(QStringLiteral("lblkg"), QStringLiteral("kg"), this), zeile, 2);

    BtnOk = knopf(QStringLiteral("BtnOk"), QStringLiteral("OK"), this);
    btnCancel = knopf(QStringLiteral("btnCancel"), QStringLiteral("Abbrechen"), this);
    // "&Reset" is hidden until scale mode. Its click is forwarded as the WaageZuruecksetzen
    // signal.
    btnHelp = knopf(QStringLiteral("btnHelp"), QStringLiteral("&Reset"), this);
    btnHelp->hide();
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &TWiegenPoolsystemForm::BtnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TWiegenPoolsystemForm::reject);
    connect(btnHelp, &QPushButton::clicked, this, &TWiegenPoolsystemForm::WaageZuruecksetzen);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnHelp);
    knoepfe->addStretch();
    knoepfe->addWidget(BtnOk);
    knoepfe->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addStretch();
    layout->addWidget(Dialogbausteine::Trennlinie(QStringLiteral("bvlTrennlinie"), this));
    layout->addLayout(knoepfe);
    // The dialog opens with the cursor in the weight field for typing.
    jvspeGewicht->setFocus();
}

void TWiegenPoolsystemForm::Anzeigen(const ExaktesGewichtAnzeige& anzeige) {
    edtName->setText(anzeige.name);
    edtVerein->setText(anzeige.verein);
    edtVerband->setText(anzeige.verband);
    edtAltersgruppe->setText(anzeige.altersgruppe);
    // No weight (-1) shows as 0,0: the field does not go below 0.
    jvspeGewicht->setValue(anzeige.gewichtGramm / 1000.0);
    // Selected, so the first key typed replaces the earlier weight.
    jvspeGewicht->selectAll();
}

void TWiegenPoolsystemForm::WaageVorbereiten() {
    setWindowTitle(Uebersetze(QStringLiteral("WiegenPoolsystemForm"), QStringLiteral("SystemwaageCaption"),
                              QStringLiteral("Wiegen mit Systemwaage (Exaktes Gewicht)")));
    // From now on Gewicht returns the scale's reading instead of the typed value.
    m_mitWaage = true;
    m_hilfeKontext = kHilfeKontextWaage;
    jvspeGewicht->hide();
    pnlGewicht->show();
    btnHelp->show();
    BtnOk->setEnabled(true);
}

void TWiegenPoolsystemForm::WaagenGewicht(int zehntelKg, const QString& anzeige) {
    // Tenths of a kilogram to grams: a reading of 725 gives 72500 g.
    iGewicht = zehntelKg * 100;
    pnlGewicht->setText(anzeige + QLatin1Char(' '));
    // Above 10 kg someone stands on the scale: Enter then stores the weight.
    if (iGewicht > 10000 && isVisible())
        BtnOk->setFocus();
}

int TWiegenPoolsystemForm::getippteGramm() const {
    // Commits text that was typed but not yet parsed, so OK sees the latest input.
    jvspeGewicht->interpretText();
    // Kilograms to whole grams: 72.4 gives 72400.
    return qRound(jvspeGewicht->value() * 1000.0);
}

int TWiegenPoolsystemForm::Gewicht() const {
    return m_mitWaage ? iGewicht : getippteGramm();
}

bool TWiegenPoolsystemForm::GewichtGueltig() {
    // 0 covers an empty field, a typed 0,0 and scale mode with no reading yet, since iGewicht
    // starts at 0.
    if (Gewicht() > 0)
        return true;
    ZeigeWarnung(MsgText(10071, QStringLiteral("Bitte geben Sie ein gültiges Gewicht an.")));
    // In scale mode the input field is hidden, so the focus is not moved.
    if (!m_mitWaage)
        jvspeGewicht->setFocus();
    return false;
}

void TWiegenPoolsystemForm::BtnOkClick() {
    if (GewichtGueltig())
        done(1);
    // else the dialog stays open
}

std::optional<int> WiegenPoolsystemAusfuehren(const ExaktesGewichtAnzeige& anzeige, int port,
                                              QWidget* parent) {
    // Declared before the receiver that captures it by reference, so the receiver is destroyed
    // first and no reading reaches a destroyed dialog.
    TWiegenPoolsystemForm dialog(parent);
    FormUebersetzen(&dialog, QStringLiteral("WiegenPoolSystemForm"));
    // While the dialog lives, the scale's readings come here; at its end nobody receives them any more.
    std::unique_ptr<Messwertempfang> waage;
    // The dialog is in scale mode even when no scale connection exists; then no reading arrives,
    // iGewicht stays 0 and OK keeps warning.
    if (port >= 0) {
        dialog.WaageVorbereiten();
        if (Waagenverbindung* verbindung = Waagenverbindung::instanz()) {
            waage = std::make_unique<Messwertempfang>(*verbindung, Waagenverbindung::kExaktesGewicht,
                                                      [&dialog](const Waagenprotokoll::Messwert& m) {
                                                          dialog.WaagenGewicht(m.Gewicht, m.Anzeige);
                                                      });
            verbindung->anfrageSenden(verbindung->status().typSuche());
            // With the connection as context object, this link is removed when either side is
            // destroyed; "&Reset" sets the port of Serial1 active.
            QObject::connect(&dialog, &TWiegenPoolsystemForm::WaageZuruecksetzen, verbindung,
                             [verbindung] { verbindung->Serial1().setActive(true); });
        }
    }
    // Filled after WaageVorbereiten, which changes only the title, the field shown and the
    // buttons.
    dialog.Anzeigen(anzeige);
    // Cancel and Escape give QDialog's 0 here, since this form does not override reject.
    if (dialog.exec() != 1)
        return std::nullopt;
    return dialog.Gewicht();
}
