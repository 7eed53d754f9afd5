// The main window's commands: its actions, the ones it serves itself, and when each may run.
#include "ui/TeilnehmerForm.h"

#include "app/FeatureCommands.h"
#include "app/HelpViewer.h"
#include "app/MessageDialog.h"
#include "app/Messages.h"
#include "data/DbError.h"
#include "data/Tdm1.h"
#include "model/Waagenstatus.h"
#include "reports/AboutForm.h"
#include "ui/AnzeigeOptionen.h"
#include "ui/AnzeigeOptionenForm.h"
#include "ui/RibbonBefehl.h"
#include "ui/SettingsForm.h"

#include <QAction>
#include <QDynamicPropertyChangeEvent>

// Builds the list once and returns the same one on every call. It holds the ten objectNames that
// baueAktionen gives through featureAktion, and only these count as claims in aktionBeansprucht.
const QStringList& TTeilnehmerFormZETHRAWERKRLW6::FeatureAktionen() {
    static const QStringList namen{
        QStringLiteral("actTeilnehmerNeu"),
        QStringLiteral("actTeilnehmerBearbeiten"),
        QStringLiteral("actTeilnehmerLoeschen"),
        QStringLiteral("actWiegen"),
        QStringLiteral("actWiegenzuruecknehmen"),
        QStringLiteral("actWiegeliste"),
        QStringLiteral("actUebersichtNichtgewogeneTeilnehmer"),
        QStringLiteral("actWaageanmelden"),
        QStringLiteral("actWaageabmelden"),
        QStringLiteral("actOnlineUpdate"),
    };
    return namen;
}

// The text and the objectName are both the given name. A trigger runs the member handler inside
// sicher, so a DbError or std::exception from it becomes an error message and does not leave the
// slot.
QAction* TTeilnehmerFormZETHRAWERKRLW6::aktion(const char* name,
                                               void (TTeilnehmerFormZETHRAWERKRLW6::*handler)()) {
    auto* a = new QAction(QString::fromLatin1(name), this);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this,
            [this, handler] { sicher([this, handler] { (this->*handler)(); }); });
    return a;
}

QAction* TTeilnehmerFormZETHRAWERKRLW6::featureAktion(const char* name) {
    auto* a = new QAction(QString::fromLatin1(name), this);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(false);
    // A feature may claim after the window was built or shown: the claim marks the action with a
    // property, and the commands follow it at once.
    a->installEventFilter(this);
    return a;
}

// Only a dynamic property change on a QAction whose objectName is in FeatureAktionen is a claim;
// any other event or object gives false.
bool TTeilnehmerFormZETHRAWERKRLW6::aktionBeansprucht(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::DynamicPropertyChange || qobject_cast<QAction*>(objekt) == nullptr ||
        !FeatureAktionen().contains(objekt->objectName()))
        return false;
    // On a claim, every control is recomputed at once (with hatEintraege false), so a claim made
    // after the window was shown also shows in the ribbon, the buttons and the menu.
    AktualisiereBedienelemente(false);
    return true;
}

// DbError is caught first so that its own message is shown. Any other std::exception shows what()
// decoded from the local 8-bit encoding. Other thrown types are not caught here.
void TTeilnehmerFormZETHRAWERKRLW6::sicher(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const DbError& e) {
        ZeigeFehler(0, e.message(), 0, false);
    } catch (const std::exception& e) {
        ZeigeFehler(0, QString::fromLocal8Bit(e.what()), 0, false);
    }
}

// Five actions the window serves itself and ten feature actions. This must run before the ribbon
// creates its commands, since BefehlErzeugt links these pointers and would otherwise link null.
void TTeilnehmerFormZETHRAWERKRLW6::baueAktionen() {
    using F = TTeilnehmerFormZETHRAWERKRLW6;
    actAbout = aktion("actAbout", &F::actAboutExecute);
    actExit = aktion("actExit", &F::actExitExecute);
    actWiegeliste = featureAktion("actWiegeliste");
    actWaageanmelden = featureAktion("actWaageanmelden");
    actWaageabmelden = featureAktion("actWaageabmelden");
    actWiegen = featureAktion("actWiegen");
    actWiegenzuruecknehmen = featureAktion("actWiegenzuruecknehmen");
    actUebersichtNichtgewogeneTeilnehmer = featureAktion("actUebersichtNichtgewogeneTeilnehmer");
    actOnlineUpdate = featureAktion("actOnlineUpdate");
    actHelp = aktion("actHelp", &F::actHelpExecute);
    actTeilnehmerNeu = featureAktion("actTeilnehmerNeu");
    actTeilnehmerBearbeiten = featureAktion("actTeilnehmerBearbeiten");
    actTeilnehmerLoeschen = featureAktion("actTeilnehmerLoeschen");
    actAktualisieren = aktion("actAktualisieren", &F::actAktualisierenExecute);
    actProgramm = aktion("actProgramm", &F::actProgrammExecute);
}

// An unclaimed action stays disabled whatever the rule says; a claimed one follows the rule.
void TTeilnehmerFormZETHRAWERKRLW6::setzeAktiv(QAction* aktion, bool regel) {
    aktion->setEnabled(FeatureCommands::isClaimed(aktion) && regel);
}

// A command not yet created (null) is skipped. A command with no linked action, or whose action is
// disabled, is disabled even when regel is true.
void TTeilnehmerFormZETHRAWERKRLW6::folgeAktion(RibbonBefehl* befehl, bool regel) {
    if (befehl != nullptr)
        befehl->setEnabled(befehl->aktion() != nullptr && befehl->aktion()->isEnabled() && regel);
}

// Returns false while the participant still exists. Otherwise it warns (message 10040) and reloads
// the list at that key, so the caller can stop.
bool TTeilnehmerFormZETHRAWERKRLW6::TeilnehmerGeloeschtPruefen(int teilnehmerPK) {
    if (m_tdmtn.dm().TeilnehmerExistiert(teilnehmerPK))
        return false;
    ZeigeWarnung(MsgText(10040, QStringLiteral("Der Teilnehmer wurde an einem anderen PC gelöscht.")), 0);
    AktualisiereTabellenEintraege(teilnehmerPK);
    return true;
}

// A cancelled options dialog changes nothing.
void TTeilnehmerFormZETHRAWERKRLW6::btnAnsichtClick() {
    TAnzeigeOptionen optionen = AnzeigeOptionenLesen();
    if (!AnzeigeOptionenAusfuehren(optionen, m_tdmtn.dm(), this))
        return;
    // The current key is read before the query is closed, so the reload can return to the same
    // participant under the new options.
    const int teilnehmer = m_tdmtn.aktuellerTeilnehmerPK();
    m_tdmtn.queTNClose();
    AnzeigeOptionenSchreiben(optionen);
    AktualisiereTabellenEintraege(teilnehmer);
}

void TTeilnehmerFormZETHRAWERKRLW6::actAboutExecute() {
    TAboutForm about(this);
    about.exec();
}

void TTeilnehmerFormZETHRAWERKRLW6::actAktualisierenExecute() {
    AktualisiereAnsicht();
}
void TTeilnehmerFormZETHRAWERKRLW6::actExitExecute() {
    close();
}
void TTeilnehmerFormZETHRAWERKRLW6::actHelpExecute() {
    HelpViewer::showTopic(0);
}

// Only a changed language reloads the list and the ribbon texts, because SetzeRibbonTexte looks
// each caption up in the translations again.
void TTeilnehmerFormZETHRAWERKRLW6::actProgrammExecute() {
    TSettingsForm einstellungen(m_tdmtn.dm(), m_prozessEinstellungen, this);
    einstellungen.execute();
    if (einstellungen.SpracheGeaendert()) {
        AktualisiereAnsicht();
        SetzeRibbonTexte();
    }
}
