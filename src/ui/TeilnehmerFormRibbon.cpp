// The main window's side of the ribbon: what it does with each created command, and the texts.
#include "ui/TeilnehmerForm.h"

#include "app/FeatureCommands.h"
#include "app/Texts.h"
#include "model/Waagenstatus.h"
#include "ui/RibbonBefehl.h"
#include "ui/TeilnehmerRibbon.h"

// Called once for each command the ribbon creates. knopf stores it and links its action; tabs and
// groups are only stored, for their texts. Each linked command then gets its state from its own
// rule.
void TTeilnehmerFormZETHRAWERKRLW6::BefehlErzeugt(RibbonBefehl* befehl) {
    using namespace RibbonId;
    // The QPointer clears itself if the command is destroyed, so later calls see null and skip it.
    const auto knopf = [befehl](QPointer<RibbonBefehl>& referenz, QAction* aktion) {
        referenz = befehl;
        befehl->verknuepfen(aktion);
    };
    switch (befehl->id()) {
    case About:
        knopf(fcmdAbout, actAbout);
        break;
    case Exit:
        knopf(fcmdExit, actExit);
        break;
    case Help:
        knopf(FcmdHelp, actHelp);
        break;
    case ErfassungTab:
        fcmdErfassungTab = befehl;
        break;
    case WiegenTab:
        fcmdWiegenTab = befehl;
        break;
    case GrundeinstellungenTab:
        fcmdGrundeinstellungenTab = befehl;
        break;
    case TeilnehmerGroup:
        fcmdTeilnehmerGroup = befehl;
        break;
    case WiegenGroup:
        fcmdWiegenGroup = befehl;
        break;
    case WiegelistenGroup:
        fcmdWiegelistenGroup = befehl;
        break;
    case SystemwaageGroup:
        fcmdSystemwaageGroup = befehl;
        break;
    case ProgrammGroup:
        fcmdProgrammGroup = befehl;
        break;
    case TeilnehmerNeu:
        // A new participant needs no current row: enabled with an empty list too.
        knopf(FcmdTeilnehmerNeu, actTeilnehmerNeu);
        folgeAktion(befehl, true);
        break;
    case TeilnehmerBearbeiten:
        knopf(FcmdTeilnehmerBearbeiten, actTeilnehmerBearbeiten);
        SetzeBefehlAktiv(befehl);
        break;
    case TeilnehmerLoeschen:
        knopf(FcmdTeilnehmerLoeschen, actTeilnehmerLoeschen);
        SetzeBefehlAktiv(befehl);
        break;
    case Wiegeliste:
        knopf(fcmdWiegeliste, actWiegeliste);
        // Records whether the list had rows at this moment, before the state is set.
        m_wiegelisteStart = ListeHatEintraege();
        SetzeBefehlAktiv(befehl);
        break;
    case NichtgewogeneTeilnehmer:
        knopf(fcmdUebersichtNichtgewogeneTeilnehmer, actUebersichtNichtgewogeneTeilnehmer);
        m_nichtgewogeneStart = ListeHatEintraege();
        SetzeBefehlAktiv(befehl);
        break;
    case Waageanmelden:
        knopf(fcmdWaageanmelden, actWaageanmelden);
        // Both scale commands are recomputed whichever one was created; the other may still be
        // null, and folgeAktion skips it.
        SetzeWaagenBefehle();
        break;
    case Waageabmelden:
        knopf(fcmdWaageabmelden, actWaageabmelden);
        SetzeWaagenBefehle();
        break;
    case Wiegen:
        knopf(fcmdWiegen, actWiegen);
        // With rows and a current participant not yet weighed, Wiegen follows its action and
        // Wiegenzuruecknehmen stays off. With a weighed one, the two swap, so at most one of them
        // is on.
        folgeAktion(befehl, ListeHatEintraege() && !AktuellerTeilnehmerGewogen());
        break;
    case Wiegenzuruecknehmen:
        knopf(fcmdWiegenzuruecknehmen, actWiegenzuruecknehmen);
        folgeAktion(befehl, ListeHatEintraege() && AktuellerTeilnehmerGewogen());
        break;
    case Programm:
        knopf(FcmdProgramm, actProgramm);
        break;
    case OnlineUpdate:
        knopf(FcmdOnlineUpdate, actOnlineUpdate);
        folgeAktion(befehl, true);
        break;
    default:
        // The shared command table holds commands of other modules.
        return;
    }
    // All texts are applied again each time, so a command created later still gets its caption and
    // key tip; rows whose command is still null are skipped.
    SetzeRibbonTexte();
}

// Unlike folgeAktion, this checks only the claim and whether the list has rows now; it does not
// read the action's enabled state.
void TTeilnehmerFormZETHRAWERKRLW6::SetzeBefehlAktiv(RibbonBefehl* befehl) {
    if (befehl != nullptr)
        befehl->setEnabled(FeatureCommands::isClaimed(befehl->aktion()) && ListeHatEintraege());
}

// The same rule, but with a stored row state instead of the current one.
void TTeilnehmerFormZETHRAWERKRLW6::SetzeListenBefehl(RibbonBefehl* befehl, bool startZustand) {
    if (befehl != nullptr)
        befehl->setEnabled(FeatureCommands::isClaimed(befehl->aktion()) && startZustand);
}

// The actions are set first because folgeAktion reads their enabled state. Reversing the order
// would leave the commands one change behind.
void TTeilnehmerFormZETHRAWERKRLW6::SetzeWaagenBefehle() {
    setzeAktiv(actWaageanmelden, m_waage.anmeldenMoeglich());
    setzeAktiv(actWaageabmelden, m_waage.abmeldenMoeglich());
    folgeAktion(fcmdWaageanmelden, true);
    folgeAktion(fcmdWaageabmelden, true);
}

// The keys are "cmd" + name + "cap" and "cmd" + name + "key" in one section. For name "Wiegen"
// they are "cmdWiegencap" and "cmdWiegenkey". The given caption and key tip are passed along as
// the third argument.
void TTeilnehmerFormZETHRAWERKRLW6::SetzeBefehlText(RibbonBefehl* befehl, const QString& name,
                                                    const QString& caption, const QString& keyTip) {
    if (befehl == nullptr)
        return;
    const QString section = QStringLiteral("MainFormZETHRAWERKRLW");
    befehl->setCaption(Uebersetze(section, QStringLiteral("cmd") + name + QStringLiteral("cap"), caption));
    befehl->setKeyTip(Uebersetze(section, QStringLiteral("cmd") + name + QStringLiteral("key"), keyTip));
}

void TTeilnehmerFormZETHRAWERKRLW6::SetzeRibbonTexte() {
    // A command not yet created converts to nullptr here, and SetzeBefehlText ignores it.
    const struct {
        RibbonBefehl* befehl;
        const char* name;
        const char* caption;
        const char* keyTip;
    } zeilen[] = {
        {fcmdAbout, "About", "Über &Randolin 6", "M"},
        {fcmdExit, "Exit", "&Beenden", "B"},
        {fcmdErfassungTab, "Erfassung", "&Erfassung", "E"},
        {fcmdTeilnehmerGroup, "TeilnehmerGroup", "&Teilnehmer", "T"},
        {FcmdTeilnehmerNeu, "TeilnehmerNeu", "&Neu", "N"},
        {FcmdTeilnehmerBearbeiten, "TeilnehmerBearbeiten", "&Bearbeiten", "B"},
        {FcmdTeilnehmerLoeschen, "TeilnehmerLoeschen", "&Löschen", "L"},
        {fcmdWiegenTab, "WiegenTab", "&Wiegen", "W"},
        {fcmdWiegenGroup, "WiegenGroup", "&Wiegen", "W"},
        {fcmdWiegen, "Wiegen", "&Wiegen", "W"},
        {fcmdWiegenzuruecknehmen, "Wiegenzuruecknehmen", "Wiegen &zurücknehmen", "Z"},
        {fcmdWiegelistenGroup, "Wiegelisten", "&Listen", "L"},
        {fcmdWiegeliste, "Wiegeliste", "&Wiegeliste", "W"},
        {fcmdUebersichtNichtgewogeneTeilnehmer, "NichtgewogeneTeilnehmer", "&Nichtgewogene Teilnehmer", "N"},
        {fcmdSystemwaageGroup, "Systemwaage", "&Systemwaage", "S"},
        {fcmdWaageanmelden, "Waageanmelden", "Waage an&melden", "M"},
        {fcmdWaageabmelden, "Waageabmelden", "Waage a&bmelden", "B"},
        {fcmdGrundeinstellungenTab, "Grundeinstellungen", "Grundeinstellungen", "G"},
        {fcmdProgrammGroup, "ProgrammGroup", "&Programm", "P"},
        {FcmdProgramm, "Programm", "&Programm", "P"},
        {FcmdOnlineUpdate, "OnlineUpdate", "&Online Update", "O"},
    };
    // Captions are read as UTF-8 because of their umlauts; names and key tips are read as Latin-1.
    for (const auto& z : zeilen)
        SetzeBefehlText(z.befehl, QString::fromLatin1(z.name), QString::fromUtf8(z.caption),
                        QString::fromLatin1(z.keyTip));
}
