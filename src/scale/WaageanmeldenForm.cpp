/*
 * Probes a COM port for a scale. btnAnmeldenClick closes the port, routes scale messages to this
 * dialog, sets the chosen port number and starts with type 5. For each type, typStarten stores the
 * searched type, applies its settings, arms the timer, opens the port and sends a request.
 * Serial1Message checks the first message of each window and, on a pass, records the port and type
 * and accepts. tmrWaageTimer closes a window that had no match and starts the next type, or warns
 * after type 1. done and the destructor both end routing.
 */
#include "scale/WaageanmeldenForm.h"

#include "app/DebugWindow.h"
#include "app/HelpViewer.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "model/Waagenstatus.h"
#include "scale/TSerial.h"
#include "scale/Waagenbild.h"
#include "scale/Waagenverbindung.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kQuelle = QStringLiteral("elwaagemain");

// The probe order: each type names the one probed after it; type 1 is the last.
int naechsterTyp(int typ) {
    // A run goes 5, 3, 4, 2, 1. Type 1 and any unknown value give 0, which tmrWaageTimer takes as
    // the end of the run.
    switch (typ) {
    case 5:
        return 3;
    case 3:
        return 4;
    case 4:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}
} // namespace

TWaageanmeldenForm::TWaageanmeldenForm(Waagenverbindung& verbindung, QWidget* parent)
    : QDialog(parent), m_verbindung(verbindung) {
    setObjectName(QStringLiteral("WaageanmeldenForm"));
    setWindowTitle(QStringLiteral("Systemwaage anmelden"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* bild = new Waagenbild(this);
    bild->setObjectName(QStringLiteral("imgWaage"));
    // The red bar lies across the picture: no scale registered.
    shpkeineWaage = new QFrame(bild);
    shpkeineWaage->setObjectName(QStringLiteral("shpkeineWaage"));
    shpkeineWaage->setStyleSheet(QStringLiteral("background-color: rgb(220, 0, 0);"));
    shpkeineWaage->setGeometry(4, 36, 88, 8);

    lblAnstellen = new QLabel(
        QStringLiteral("Wenn Sie eine Waage angeschlossen haben, stellen Sie diese jetzt an."), this);
    lblAnstellen->setObjectName(QStringLiteral("lblAnstellen"));
    lblAnstellen->setWordWrap(true);
    lblSchnittstelle = new QLabel(
        QStringLiteral("Geben Sie die serielle Schnittstelle an, an der die Waage angeschlossen ist."), this);
    lblSchnittstelle->setObjectName(QStringLiteral("lblSchnittstelle"));
    lblSchnittstelle->setWordWrap(true);
    speComport = new QSpinBox(this);
    speComport->setObjectName(QStringLiteral("speComport"));
    speComport->setRange(1, 99);
    speComport->setValue(1);
    speComport->setPrefix(QStringLiteral("COM "));

    btnAnmelden = new QPushButton(QStringLiteral("A&nmelden"), this);
    btnAnmelden->setObjectName(QStringLiteral("btnAnmelden"));
    btnAnmelden->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    connect(btnAnmelden, &QPushButton::clicked, this, &TWaageanmeldenForm::btnAnmeldenClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &TWaageanmeldenForm::btnAbbrechenClick);

    tmrWaage = new QTimer(this);
    tmrWaage->setObjectName(QStringLiteral("tmrWaage"));
    connect(tmrWaage, &QTimer::timeout, this, &TWaageanmeldenForm::tmrWaageTimer);

    auto* texte = new QVBoxLayout;
    texte->addWidget(lblAnstellen);
    texte->addWidget(lblSchnittstelle);
    texte->addWidget(speComport, 0, Qt::AlignLeft);
    auto* oben = new QHBoxLayout;
    oben->addWidget(bild, 0, Qt::AlignTop);
    oben->addLayout(texte, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btnAnmelden);
    knoepfe->addWidget(btnAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addStretch();
    layout->addLayout(knoepfe);
    setMinimumWidth(420);

    auto* hilfe = new QShortcut(QKeySequence::HelpContents, this);
    connect(hilfe, &QShortcut::activated, this, [] { HelpViewer::showTopic(kHilfeKontext); });
    // Messages routed to kAnmeldung reach Serial1Message. The destructor unregisters this receiver
    // so that no message reaches a destroyed dialog.
    m_verbindung.setEmpfaenger(Waagenverbindung::kAnmeldung,
                               [this](const QString& message) { Serial1Message(message); });
}

// Repeats done's cleanup in case the dialog is destroyed without it, and drops the receiver
// registered in the constructor.
TWaageanmeldenForm::~TWaageanmeldenForm() {
    tmrWaage->stop();
    cursorWiederherstellen();
    m_verbindung.setRoutingCode(Waagenverbindung::kNiemand);
    m_verbindung.setEmpfaenger(Waagenverbindung::kAnmeldung, nullptr);
}

bool TWaageanmeldenForm::probeLaeuft() const {
    return tmrWaage->isActive();
}

void TWaageanmeldenForm::showEvent(QShowEvent* event) {
    DebugZeile(kQuelle, QStringLiteral("FormShow"));
    // The red bar shows while the status holds no port above zero, that is, while no scale is
    // registered.
    shpkeineWaage->setVisible(m_verbindung.status().port() <= 0);
    QDialog::showEvent(event);
}

void TWaageanmeldenForm::bedienelementeFreigeben(bool frei) {
    btnAnmelden->setEnabled(frei);
    btnAbbrechen->setEnabled(frei);
    speComport->setEnabled(frei);
}

void TWaageanmeldenForm::cursorWiederherstellen() {
    // The flag keeps set and restore paired. Qt stacks override cursors, so an extra set or an
    // extra restore would leave the wrong cursor.
    if (m_cursorGesetzt) {
        QApplication::restoreOverrideCursor();
        m_cursorGesetzt = false;
    }
}

void TWaageanmeldenForm::typStarten(int typ) {
    // The order matters. The searched type is stored first because Serial1Message reads it. The
    // settings go on before setActive reopens the port, so the port opens with them. The timer
    // runs before the request is sent, so a reply passes the probeLaeuft check.
    m_verbindung.status().setTypSuche(typ);
    TSerial& serial = m_verbindung.Serial1();
    Waagenprotokoll::anwenden(serial, typ);
    tmrWaage->setInterval(Waagenprotokoll::WaagenTypTabelle(typ).Intervall);
    tmrWaage->start();
    serial.setActive(true);
    m_verbindung.anfrageSenden(typ);
}

void TWaageanmeldenForm::btnAnmeldenClick() {
    // The controls stay off for the whole run, so a second click cannot start a run inside one.
    // The port is closed first so that setPort only stores the number, and interpretText takes a
    // typed value the user has not yet confirmed.
    bInProcess = false;
    if (!m_cursorGesetzt) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorGesetzt = true;
    }
    bedienelementeFreigeben(false);
    TSerial& serial = m_verbindung.Serial1();
    serial.setActive(false);
    m_verbindung.setRoutingCode(Waagenverbindung::kAnmeldung);
    speComport->interpretText();
    serial.setPort(speComport->value());
    typStarten(5);
}

void TWaageanmeldenForm::Serial1Message(const QString& message) {
    DebugZeile(kQuelle, QStringLiteral("Serial1Message"));
    // Only a running probe window judges messages, and each window only its first one.
    if (bInProcess || !probeLaeuft())
        return;
    // bInProcess stays true after a failed check, so later messages in the same window are ignored
    // until tmrWaageTimer clears it for the next type.
    bInProcess = true;
    const int typ = m_verbindung.status().typSuche();
    // Example: a type-4 message of 9 characters gives a 7-character body, which passes when its
    // fifth character is a dot.
    const QString body = Waagenprotokoll::KoerperFuerPruefung(message, typ);
    DebugZeile(kQuelle, QStringLiteral("ReplyfromelWaageisValid ") + body);
    if (!Waagenprotokoll::ReplyfromelWaageisValid(body, typ))
        return;
    tmrWaage->stop();
    resiPort = m_verbindung.Serial1().Port();
    m_verbindung.status().setTyp(typ);
    shpkeineWaage->show();
    cursorWiederherstellen();
    bInProcess = false;
    bedienelementeFreigeben(true);
    done(QDialog::Accepted); // the port stays open with the registered type's settings
}

void TWaageanmeldenForm::tmrWaageTimer() {
    DebugZeile(kQuelle, QStringLiteral("Timer"));
    // The window ended without a valid reply. Stopping the timer makes probeLaeuft false, and the
    // port is closed before the next type's settings are applied.
    tmrWaage->stop();
    m_verbindung.Serial1().setActive(false);
    const int naechster = naechsterTyp(m_verbindung.status().typSuche());
    if (naechster == 0) {
        resiPort = -1;
        // The hourglass goes before the message, not after the user has read it.
        cursorWiederherstellen();
        bInProcess = false;
        bedienelementeFreigeben(true);
        ZeigeWarnung(MsgText(10014, QStringLiteral("Konnte Waage nicht identifizieren !")), kHilfeKontext);
        return;
    }
    typStarten(naechster);
    // bInProcess is cleared only after the next window is armed, so that window's first message is
    // judged.
    bInProcess = false;
}

void TWaageanmeldenForm::btnAbbrechenClick() {
    // QDialog::reject ends in the overridden done, which stops the timer and routes messages to
    // nobody.
    m_verbindung.Serial1().setActive(false);
    QDialog::reject();
}

void TWaageanmeldenForm::done(int result) {
    // However the dialog closes, nobody receives scale messages any more.
    tmrWaage->stop();
    cursorWiederherstellen();
    m_verbindung.setRoutingCode(Waagenverbindung::kNiemand);
    QDialog::done(result);
}

void TWaageanmeldenForm::reject() {
    // Escape while the scale is being probed is not a Cancel: the buttons are off until it ends.
    if (probeLaeuft())
        return;
    btnAbbrechenClick();
}

int WaageAnmelden(Waagenverbindung& verbindung, QWidget* parent) {
    // The dialog lives only for this call. resiPort is read before the dialog's destructor clears
    // routing and the receiver.
    TWaageanmeldenForm dialog(verbindung, parent);
    FormUebersetzen(&dialog, QStringLiteral("WaageanmeldenForm"));
    dialog.exec();
    return dialog.resiPort;
}
