#include "weighing/WiegenPoolsystemForm.h"

#include "app/DezimalEingabe.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/Tdm1.h"
#include "model/Altersgruppe.h"
#include "model/Teilnehmer.h"
#include "model/Waagenstatus.h"
#include "scale/TSerial.h"
#include "scale/Waagenverbindung.h"
#include "app/Dialogbausteine.h"
#include "weighing/Wiegeregeln.h"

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

TWiegenPoolsystemForm::TWiegenPoolsystemForm(Tdm1& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("WiegenPoolsystemForm"));
    setWindowTitle(QStringLiteral("Wiegen (Exaktes Gewicht)"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    erzeugeBedienelemente();
    setFixedSize(380, 240);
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
    jvspeGewicht->setDecimals(1);
    jvspeGewicht->setRange(0.0, 999.0);
    jvspeGewicht->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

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
    jvspeGewicht->setFocus();
}

bool TWiegenPoolsystemForm::LadeTeilnehmer(int teilnehmerPK) {
    Teilnehmer = std::make_unique<tTeilnehmer>();
    Teilnehmer->CreateFromDB(m_dm, teilnehmerPK);
    if (Teilnehmer->PK == -1)
        return false; // warning 10003 has been shown
    if (Wiegeregeln::IstGewogen(Teilnehmer->Gewogen)) {
        ZeigeWarnung(MsgText(10070, QStringLiteral("Der Teilnehmer wurde bereits gewogen.")));
        return false;
    }
    Altersgruppe = std::make_unique<tAltersgruppe>();
    Altersgruppe->CreateFromDB(m_dm, Teilnehmer->AltersgruppePK);
    edtName->setText(Teilnehmer->Vorname + QLatin1Char(' ') + Teilnehmer->Nachname);
    edtVerein->setText(Teilnehmer->REDAusgeschrieben());
    edtVerband->setText(Teilnehmer->REDKuerzel());
    edtAltersgruppe->setText(Altersgruppe->Bezeichnung);
    // No weight (-1) shows as 0,0: the field does not go below 0.
    jvspeGewicht->setValue(Teilnehmer->GewichtGramm / 1000.0);
    jvspeGewicht->selectAll();
    return true;
}

void TWiegenPoolsystemForm::WaageVorbereiten() {
    setWindowTitle(Uebersetze(QStringLiteral("WiegenPoolsystemForm"), QStringLiteral("SystemwaageCaption"),
                              QStringLiteral("Wiegen mit Systemwaage (Exaktes Gewicht)")));
    m_mitWaage = true;
    m_hilfeKontext = kHilfeKontextWaage;
    jvspeGewicht->hide();
    pnlGewicht->show();
    btnHelp->show();
    BtnOk->setEnabled(true);
}

void TWiegenPoolsystemForm::WaagenGewicht(int zehntelKg, const QString& anzeige) {
    iGewicht = zehntelKg * 100;
    if (Teilnehmer)
        Teilnehmer->Changed = true;
    pnlGewicht->setText(anzeige + QLatin1Char(' '));
    // Above 10 kg someone stands on the scale: Enter then stores the weight.
    if (iGewicht > 10000 && isVisible())
        BtnOk->setFocus();
}

int TWiegenPoolsystemForm::getippteGramm() const {
    jvspeGewicht->interpretText();
    return qRound(jvspeGewicht->value() * 1000.0);
}

bool TWiegenPoolsystemForm::GewichtGueltig() {
    const int gramm = m_mitWaage ? iGewicht : getippteGramm();
    if (gramm > 0)
        return true;
    ZeigeWarnung(MsgText(10071, QStringLiteral("Bitte geben Sie ein gültiges Gewicht an.")));
    if (!m_mitWaage)
        jvspeGewicht->setFocus();
    return false;
}

void TWiegenPoolsystemForm::GewichtSpeichern() {
    Teilnehmer->Gewogen = Wiegeregeln::kGewogen;
    Teilnehmer->GewichtGramm = m_mitWaage ? iGewicht : getippteGramm();
    // Setting the mark is a change of its own: a weight that was already stored is confirmed as well.
    Teilnehmer->Changed = true;
    Teilnehmer->SetToDB(m_dm, false, true, false);
}

void TWiegenPoolsystemForm::BtnOkClick() {
    try {
        if (!GewichtGueltig())
            return; // the dialog stays open
        GewichtSpeichern();
    } catch (const std::exception&) {
        // An exception must not cross the dialog's event loop: keep it for the caller and close.
        m_fehler = std::current_exception();
        reject();
        return;
    }
    done(1);
}

bool WiegenPoolsystemAusfuehren(Tdm1& dm, int teilnehmerPK, int port, QWidget* parent) {
    TWiegenPoolsystemForm dialog(dm, parent);
    FormUebersetzen(&dialog, QStringLiteral("WiegenPoolSystemForm"));
    // While the dialog lives, the scale's readings come here; at its end (an error included) nobody
    // receives them any more.
    std::unique_ptr<Messwertempfang> waage;
    if (port >= 0) {
        dialog.WaageVorbereiten();
        if (Waagenverbindung* verbindung = Waagenverbindung::instanz()) {
            waage = std::make_unique<Messwertempfang>(*verbindung, Waagenverbindung::kExaktesGewicht,
                                                      [&dialog](const Waagenprotokoll::Messwert& m) {
                                                          dialog.WaagenGewicht(m.Gewicht, m.Anzeige);
                                                      });
            verbindung->anfrageSenden(verbindung->status().typSuche());
            QObject::connect(&dialog, &TWiegenPoolsystemForm::WaageZuruecksetzen, verbindung,
                             [verbindung] { verbindung->Serial1().setActive(true); });
        }
    }
    if (!dialog.LadeTeilnehmer(teilnehmerPK))
        return false;
    const int ergebnis = dialog.exec();
    if (dialog.fehler())
        std::rethrow_exception(dialog.fehler());
    return ergebnis == 1;
}
