/*
 * Defines the ribbon's contents as one table. Each entry holds a RibbonId identifier, its kind,
 * the identifier of its parent and a standard style icon. Parents come before their children: a
 * tab, then each of its groups followed by that group's buttons. The application-menu entries, the
 * help entry and the tabs have parent 0. Tabs and groups carry SP_CustomBase in place of a real
 * icon.
 */
#include "ui/TeilnehmerRibbon.h"

using Art = RibbonBefehl::Art;

const std::vector<RibbonEintrag>& TeilnehmerRibbonTabelle() {
    using namespace RibbonId;
    // A function-local static is built on the first call and returned by reference, so every
    // caller sees the same vector for the program's lifetime.
    static const std::vector<RibbonEintrag> tabelle{
        {About, Art::Anwendungsmenue, 0, QStyle::SP_MessageBoxInformation},
        {Exit, Art::Anwendungsmenue, 0, QStyle::SP_DialogCloseButton},
        {Help, Art::Hilfe, 0, QStyle::SP_TitleBarContextHelpButton},
        {ErfassungTab, Art::Tab, 0, QStyle::SP_CustomBase},
        {TeilnehmerGroup, Art::Gruppe, ErfassungTab, QStyle::SP_CustomBase},
        {TeilnehmerNeu, Art::Knopf, TeilnehmerGroup, QStyle::SP_FileIcon},
        {TeilnehmerBearbeiten, Art::Knopf, TeilnehmerGroup, QStyle::SP_FileDialogDetailedView},
        {TeilnehmerLoeschen, Art::Knopf, TeilnehmerGroup, QStyle::SP_TrashIcon},
        {WiegenTab, Art::Tab, 0, QStyle::SP_CustomBase},
        {WiegenGroup, Art::Gruppe, WiegenTab, QStyle::SP_CustomBase},
        {Wiegen, Art::Knopf, WiegenGroup, QStyle::SP_DialogApplyButton},
        {Wiegenzuruecknehmen, Art::Knopf, WiegenGroup, QStyle::SP_ArrowBack},
        {WiegelistenGroup, Art::Gruppe, WiegenTab, QStyle::SP_CustomBase},
        {Wiegeliste, Art::Knopf, WiegelistenGroup, QStyle::SP_FileDialogContentsView},
        {NichtgewogeneTeilnehmer, Art::Knopf, WiegelistenGroup, QStyle::SP_FileDialogListView},
        {SystemwaageGroup, Art::Gruppe, WiegenTab, QStyle::SP_CustomBase},
        {Waageanmelden, Art::Knopf, SystemwaageGroup, QStyle::SP_DialogYesButton},
        {Waageabmelden, Art::Knopf, SystemwaageGroup, QStyle::SP_DialogNoButton},
        {GrundeinstellungenTab, Art::Tab, 0, QStyle::SP_CustomBase},
        {ProgrammGroup, Art::Gruppe, GrundeinstellungenTab, QStyle::SP_CustomBase},
        {Programm, Art::Knopf, ProgrammGroup, QStyle::SP_ComputerIcon},
        {OnlineUpdate, Art::Knopf, ProgrammGroup, QStyle::SP_BrowserReload},
    };
    return tabelle;
}
