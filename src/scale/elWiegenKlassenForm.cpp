/*
 * Weighs one participant. The dialog owns its own scale link and stores Serial1Messagea as that
 * link's receiver for code 2 once. A weighing runs initwiegen first, which fills the fields,
 * clears the results and routes code 2 here, and then the dialog is shown, which opens the port
 * again. Each reading updates the weight, the class and the OK button, and OK stores the class's
 * PK before closing. done clears the flags and routes to nobody. The caller reads the outcome from
 * resiGewichtPK, i_Gewicht and i_KlasseNR. bInProcess blocks both a nested reading and readings
 * while OK is held down.
 */
#include "scale/elWiegenKlassenForm.h"

#include "app/Dialogbausteine.h"
#include "app/HelpViewer.h"
#include "app/Texts.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"
#include "model/Waagenstatus.h"
#include "scale/TSerial.h"
#include "scale/Waagenbild.h"
#include "scale/Waagenprotokoll.h"
#include "scale/Waagenverbindung.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
const QString kGewichtLeer = QStringLiteral("0,0 kg");
const QString kKlasseLeer = QStringLiteral("-   0 kg");
constexpr int kLeereWaage = 100; // tenths of a kilogram: 10 kg or less is an empty scale

QLabel* beschriftung(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The large, bold, right-aligned, sunken display used for the weight and the class.
QLabel* grossanzeige(const QString& name, const QString& text, QWidget* parent) {
    auto* panel = beschriftung(name, text, parent);
    QFont f = panel->font();
    f.setBold(true);
    f.setPixelSize(34);
    panel->setFont(f);
    panel->setMinimumHeight(53);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

// Clears bInProcess when Serial1Messagea returns by any path, so one ignored or failed message
// never blocks later ones.
struct Freigabe {
    bool& flag;
    ~Freigabe() { flag = false; }
};
} // namespace

TelWiegenKlassenForm::TelWiegenKlassenForm(Waagenstatus& waage, QWidget* parent)
    : QDialog(parent), m_waage(waage), m_verbindung(std::make_unique<Waagenverbindung>(waage)) {
    setObjectName(QStringLiteral("elWiegenKlassenForm"));
    setWindowTitle(QStringLiteral("Wiegen mit Systemwaage"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    ediVornameName = Dialogbausteine::Anzeigefeld(QStringLiteral("ediVornameName"), this);
    ediVerein = Dialogbausteine::Anzeigefeld(QStringLiteral("ediVerein"), this);
    ediGemeldet = Dialogbausteine::Anzeigefeld(QStringLiteral("ediGemeldet"), this);
    ediGewichtsklassen = Dialogbausteine::Anzeigefeld(QStringLiteral("ediGewichtsklassen"), this);
    ediToleranz = Dialogbausteine::Anzeigefeld(QStringLiteral("ediToleranz"), this);
    pnlGewicht = grossanzeige(QStringLiteral("pnlGewicht"), kGewichtLeer, this);
    pnlKlasse = grossanzeige(QStringLiteral("pnlKlasse"), kKlasseLeer, this);

    auto* felder = new QGridLayout;
    const std::pair<QLabel*, QWidget*> zeilen[] = {
        {beschriftung(QStringLiteral("lblName"), QStringLiteral("Vorname und Name:"), this), ediVornameName},
        {beschriftung(QStringLiteral("lblVerein"), QStringLiteral("Verein:"), this), ediVerein},
        {beschriftung(QStringLiteral("lblgGemeldet"), QStringLiteral("Gemeldet in Gewichtsklasse:"), this),
         ediGemeldet},
        {beschriftung(QStringLiteral("lblGewichtsklassen"), QStringLiteral("Zugelassene Gewichtsklassen:"),
                      this),
         ediGewichtsklassen},
        {beschriftung(QStringLiteral("lblToleranz"), QStringLiteral("Zugelassene Toleranz:"), this),
         ediToleranz},
        {beschriftung(QStringLiteral("lblGewicht"), QStringLiteral("Tatsächliches Gewicht:"), this),
         pnlGewicht},
        {beschriftung(QStringLiteral("Label1"), QStringLiteral("Tatsächliche Gewichtsklasse:"), this),
         pnlKlasse}};
    // Each pair becomes one grid row, with the label in column 0 and the field in column 1, in the
    // order listed.
    int zeile = 0;
    for (const auto& [label, feld] : zeilen) {
        felder->addWidget(label, zeile, 0);
        felder->addWidget(feld, zeile, 1);
        ++zeile;
    }
    felder->setColumnMinimumWidth(1, 300);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnAbbruch = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    btnreset = new QPushButton(QStringLiteral("&Reset"), this);
    btnreset->setObjectName(QStringLiteral("btnreset"));
    // Enter resets the scale unless another button has the focus (OK takes it with a valid reading).
    btnreset->setDefault(true);
    // The filter sees the press and the release of OK and holds the reading steady between them.
    btnOk->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, &TelWiegenKlassenForm::btnOkClick);
    connect(btnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnreset, &QPushButton::clicked, this, &TelWiegenKlassenForm::btnresetClick);

    auto* bild = new Waagenbild(this);
    bild->setObjectName(QStringLiteral("imgWaage"));
    auto* oben = new QHBoxLayout;
    oben->addWidget(bild, 0, Qt::AlignTop);
    oben->addLayout(felder, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnreset);
    knoepfe->addStretch();
    knoepfe->addWidget(btnOk);
    knoepfe->addWidget(btnAbbruch);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addLayout(knoepfe);

    // The receiver stays in place for the dialog's whole life. Messages reach it only while the
    // routing code is 2, which runs from initwiegen to done.
    m_verbindung->setEmpfaenger(Waagenverbindung::kSystemwaage,
                                [this](const QString& message) { Serial1Messagea(message); });
    auto* hilfe = new QShortcut(QKeySequence::HelpContents, this);
    connect(hilfe, &QShortcut::activated, this, [] { HelpViewer::showTopic(kHilfeKontext); });
    FormUebersetzen(this, kSektion);
}

TelWiegenKlassenForm::~TelWiegenKlassenForm() {
    // Runs before the member link is destroyed, so nothing dispatched during that destruction
    // calls into this half-destroyed dialog.
    m_verbindung->setEmpfaenger(Waagenverbindung::kSystemwaage, nullptr);
}

TSerial& TelWiegenKlassenForm::Serial1() {
    return m_verbindung->Serial1();
}

void TelWiegenKlassenForm::initwiegen(const QString& psname, const QString& psVerein,
                                      const QString& psgemeldet, int piOffset,
                                      tAltersgruppe* pioAltersgruppe) {
    // Clears a guard left set when the previous weighing ended while OK was held down.
    bInProcess = false;
    m_verbindung->setRoutingCode(Waagenverbindung::kSystemwaage);
    iOFfset = piOffset;
    Altersgruppe = pioAltersgruppe;
    iAnzahlKLassen = Altersgruppe ? Altersgruppe->GewichtsklassenList.Count() : 0;
    ediVornameName->setText(psname);
    ediVerein->setText(psVerein);
    ediGemeldet->setText(Uebersetze(kSektion, QStringLiteral("pnlGemeldetcap"), QStringLiteral("Gemeldet")) +
                         QStringLiteral(": ") + psgemeldet);
    ediGewichtsklassen->setText(Altersgruppe ? Altersgruppe->Gewichtsliste(false) : QString());
    ediToleranz->setText(QString::number(iOFfset) + QStringLiteral(" g"));
    btnOk->setEnabled(false);
    // Results go back to "no class, no weight", so a cancelled weighing leaves resiGewichtPK at
    // -1.
    i_KlasseNR = -1;
    i_Gewicht = 0;
    resiGewichtPK = -1;
    pnlGewicht->setText(kGewichtLeer);
    pnlKlasse->setText(kKlasseLeer);
}

void TelWiegenKlassenForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Readings that arrive before the dialog is on screen are parsed but never shown.
    bBeimWiegen = true;
    // A fresh start of the line for every weighing (the scale may have been switched off meanwhile).
    Serial1().setActive(true);
}

// Every way of closing ends here, whether OK, Cancel or Escape, so routing always stops and both
// flags are cleared.
void TelWiegenKlassenForm::done(int result) {
    bBeimWiegen = false;
    bInProcess = false;
    m_verbindung->setRoutingCode(Waagenverbindung::kNiemand);
    QDialog::done(result);
}

bool TelWiegenKlassenForm::eventFilter(QObject* watched, QEvent* event) {
    // While the button is held, readings are dropped: the class shown when it is let go is the one taken.
    if (watched == btnOk) {
        if (event->type() == QEvent::MouseButtonPress)
            bInProcess = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            bInProcess = false;
    }
    return QDialog::eventFilter(watched, event);
}

// OK off: if it had the focus, the focus goes to the default button, never on to Cancel, so that Enter
// does not throw the weighing away.
void TelWiegenKlassenForm::okSperren() {
    if (focusWidget() == btnOk)
        btnreset->setFocus();
    btnOk->setEnabled(false);
}

void TelWiegenKlassenForm::Serial1Messagea(const QString& rxMessage) {
    if (bInProcess)
        return;
    bInProcess = true;
    const Freigabe ende{bInProcess};
    const int typ = m_waage.typ();
    const QString body = Waagenprotokoll::KoerperFuerGewicht(rxMessage, typ);
    // An early return still releases the guard through Freigabe.
    if (!bBeimWiegen)
        return;
    const auto messwert = Waagenprotokoll::ScaleReading(body, typ);
    if (!messwert)
        return; // the display keeps the previous reading
    i_Gewicht = messwert->Gewicht;
    pnlGewicht->setText(messwert->Anzeige + QStringLiteral(" kg"));
    // 95 (9,5 kg) counts as an empty scale and 101 does not. The display then shows "0 kg" and OK
    // stays disabled.
    if (i_Gewicht <= kLeereWaage) {
        pnlKlasse->setText(QStringLiteral("0 kg"));
        okSperren();
        return;
    }
    // OK is enabled and takes the focus on each reading above the limit, so Enter accepts the
    // reading. The class search below may disable it again.
    btnOk->setEnabled(true);
    btnOk->setFocus();
    // Tenths of a kilogram to grams, which is the unit of the class limits. For example, 735
    // becomes 73500. A class with Gewichtkleiner 75000 matches because 73500 <= 75000, while one
    // with only GewichtGroesser 100000 matches only above 100000 g. The first class that matches
    // wins.
    const int gramm = i_Gewicht * 100;
    if (Altersgruppe != nullptr) {
        const auto& klassen = Altersgruppe->ViewGewichtsklassenListByGewicht;
        for (int i = 0; i < klassen.Count(); ++i) {
            const tGewichtsklasse* k = klassen[i];
            if ((k->Gewichtkleiner > 0 && gramm <= k->Gewichtkleiner) ||
                (k->GewichtGroesser > 0 && gramm > k->GewichtGroesser)) {
                pnlKlasse->setText(k->Bezeichnung);
                i_KlasseNR = i;
                return;
            }
        }
    }
    // This is reached when no class matches or there is no age group. No class is selected and the
    // reading cannot be taken.
    i_KlasseNR = -1;
    pnlKlasse->setText(QStringLiteral("xxxxxx"));
    okSperren();
}

void TelWiegenKlassenForm::btnOkClick() {
    resiGewichtPK = -1;
    // The bounds check guards against a class index the list no longer holds. In that case
    // resiGewichtPK stays -1, yet the dialog still closes as accepted.
    if (i_KlasseNR >= 0 && Altersgruppe != nullptr &&
        i_KlasseNR < Altersgruppe->ViewGewichtsklassenListByGewicht.Count())
        resiGewichtPK = Altersgruppe->ViewGewichtsklassenListByGewicht[i_KlasseNR]->PK;
    done(QDialog::Accepted);
}

void TelWiegenKlassenForm::btnresetClick() {
    // Opens the line again, the same step that showEvent performs at the start of each weighing.
    Serial1().setActive(true);
}
