// The main window's commands: its actions and what they run.
#include "ui/TeilnehmerForm.h"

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
#include <QScopeGuard>

QAction* TTeilnehmerFormZETHRAWERKRLW6::aktion(const char* name,
                                               void (TTeilnehmerFormZETHRAWERKRLW6::*handler)()) {
    auto* a = new QAction(QString::fromLatin1(name), this);
    a->setObjectName(QString::fromLatin1(name));
    if (handler == nullptr)
        return a; // a feature claims it
    connect(a, &QAction::triggered, this,
            [this, handler] { sicher([this, handler] { (this->*handler)(); }); });
    return a;
}

void TTeilnehmerFormZETHRAWERKRLW6::sicher(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const DbError& e) {
        ZeigeFehler(0, e.message(), 0, false);
    } catch (const std::exception& e) {
        ZeigeFehler(0, QString::fromLocal8Bit(e.what()), 0, false);
    }
}

void TTeilnehmerFormZETHRAWERKRLW6::baueAktionen() {
    using F = TTeilnehmerFormZETHRAWERKRLW6;
    actAbout = aktion("actAbout", &F::actAboutExecute);
    actExit = aktion("actExit", &F::actExitExecute);
    actWiegeliste = aktion("actWiegeliste", &F::actWiegelisteExecute);
    actWaageanmelden = aktion("actWaageanmelden", nullptr);
    actWaageabmelden = aktion("actWaageabmelden", nullptr);
    actWiegen = aktion("actWiegen", &F::actWiegenExecute);
    actWiegenzuruecknehmen = aktion("actWiegenzuruecknehmen", &F::actWiegenzuruecknehmenExecute);
    actUebersichtNichtgewogeneTeilnehmer =
        aktion("actUebersichtNichtgewogeneTeilnehmer", &F::actUebersichtNichtgewogeneTeilnehmerExecute);
    actOnlineUpdate = aktion("actOnlineUpdate", &F::actOnlineUpdateExecute);
    actHelp = aktion("actHelp", &F::actHelpExecute);
    actTeilnehmerNeu = aktion("actTeilnehmerNeu", &F::actTeilnehmerNeuExecute);
    actTeilnehmerBearbeiten = aktion("actTeilnehmerBearbeiten", &F::actTeilnehmerBearbeitenExecute);
    actTeilnehmerLoeschen = aktion("actTeilnehmerLoeschen", &F::actTeilnehmerLoeschenExecute);
    actAktualisieren = aktion("actAktualisieren", &F::actAktualisierenExecute);
    actProgramm = aktion("actProgramm", &F::actProgrammExecute);
}

void TTeilnehmerFormZETHRAWERKRLW6::setListenHandler(AltersgruppenAuswahl auswahl,
                                                     WiegelisteDrucken drucken) {
    m_altersgruppenAuswahl = std::move(auswahl);
    m_wiegelisteDrucken = std::move(drucken);
}

bool TTeilnehmerFormZETHRAWERKRLW6::TeilnehmerGeloeschtPruefen(int teilnehmerPK) {
    if (m_tdmtn.dm().TeilnehmerExistiert(teilnehmerPK))
        return false;
    ZeigeWarnung(MsgText(10040, QStringLiteral("Der Teilnehmer wurde an einem anderen PC gelöscht.")), 0);
    AktualisiereTabellenEintraege(teilnehmerPK);
    return true;
}

void TTeilnehmerFormZETHRAWERKRLW6::NeuerTeilnehmer() {
    if (m_neu)
        m_neu();
}

void TTeilnehmerFormZETHRAWERKRLW6::BearbeiteTeilnehmer() {
    if (m_bearbeiten)
        m_bearbeiten();
}

void TTeilnehmerFormZETHRAWERKRLW6::LoescheTeilnehmer() {
    if (m_loeschen)
        m_loeschen();
}

void TTeilnehmerFormZETHRAWERKRLW6::DruckeListe(bool zeigeAlle, int altersgruppePK, int gewichtsklassePK) {
    setEnabled(false);
    // Enabled again however the selection or the report ends.
    const auto wieder = qScopeGuard([this] { setEnabled(true); });
    const int minGK = gewichtsklassePK >= 0 ? gewichtsklassePK : 0;
    const int maxGK = gewichtsklassePK >= 0 ? gewichtsklassePK : 99999;
    int ausgabe = 0;
    int altersgruppe = altersgruppePK;
    if (altersgruppePK < 0) {
        if (!m_altersgruppenAuswahl || !m_altersgruppenAuswahl(7030, ausgabe, altersgruppe))
            return;
    }
    if (!m_wiegelisteDrucken)
        return;
    if (ausgabe == 0)
        m_wiegelisteDrucken(altersgruppe, altersgruppe, minGK, maxGK, zeigeAlle);
    else
        m_wiegelisteDrucken(0, 99999, 0, 99999, zeigeAlle);
}

void TTeilnehmerFormZETHRAWERKRLW6::WaagenBefehleAktualisieren() {
    if (fcmdWaageanmelden)
        fcmdWaageanmelden->setEnabled(!WaageAngemeldet());
    if (fcmdWaageabmelden)
        fcmdWaageabmelden->setEnabled(WaageAngemeldet());
}

void TTeilnehmerFormZETHRAWERKRLW6::btnAnsichtClick() {
    TAnzeigeOptionen optionen = AnzeigeOptionenLesen();
    if (!AnzeigeOptionenAusfuehren(optionen, m_tdmtn.dm(), this))
        return;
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

void TTeilnehmerFormZETHRAWERKRLW6::actOnlineUpdateExecute() {
    if (m_onlineUpdate && m_onlineUpdate())
        close();
}

void TTeilnehmerFormZETHRAWERKRLW6::actProgrammExecute() {
    TSettingsForm einstellungen(m_tdmtn.dm(), m_prozessEinstellungen, this);
    einstellungen.execute();
    if (einstellungen.SpracheGeaendert()) {
        AktualisiereAnsicht();
        SetzeRibbonTexte();
    }
}

void TTeilnehmerFormZETHRAWERKRLW6::actTeilnehmerNeuExecute() {
    NeuerTeilnehmer();
}
void TTeilnehmerFormZETHRAWERKRLW6::actTeilnehmerBearbeitenExecute() {
    BearbeiteTeilnehmer();
}
void TTeilnehmerFormZETHRAWERKRLW6::actTeilnehmerLoeschenExecute() {
    LoescheTeilnehmer();
}
void TTeilnehmerFormZETHRAWERKRLW6::actWiegelisteExecute() {
    DruckeListe(true, -1, -1);
}
void TTeilnehmerFormZETHRAWERKRLW6::actUebersichtNichtgewogeneTeilnehmerExecute() {
    DruckeListe(false, -1, -1);
}

void TTeilnehmerFormZETHRAWERKRLW6::actWiegenExecute() {
    // Weigh or take back: the flow decides by the row, not by the command.
    if (ListeHatEintraege() && m_wiegen)
        m_wiegen();
}

void TTeilnehmerFormZETHRAWERKRLW6::actWiegenzuruecknehmenExecute() {
    actWiegenExecute();
}
