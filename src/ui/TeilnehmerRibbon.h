#pragma once

#include "ui/RibbonBar.h"

#include <vector>

// Command identifiers of the main window's ribbon. They are shared with the suite's other modules and
// must stay as they are.
namespace RibbonId {
constexpr int About = 73;
constexpr int Exit = 74;
constexpr int Help = 87;
constexpr int ErfassungTab = 107;
constexpr int TeilnehmerGroup = 146;
constexpr int TeilnehmerNeu = 147;
constexpr int TeilnehmerBearbeiten = 148;
constexpr int TeilnehmerLoeschen = 149;
constexpr int WiegenTab = 119;
constexpr int WiegenGroup = 141;
constexpr int Wiegen = 122;
constexpr int Wiegenzuruecknehmen = 123;
constexpr int WiegelistenGroup = 140;
constexpr int Wiegeliste = 112;
constexpr int NichtgewogeneTeilnehmer = 124;
constexpr int SystemwaageGroup = 139;
constexpr int Waageanmelden = 120;
constexpr int Waageabmelden = 121;
constexpr int GrundeinstellungenTab = 128;
constexpr int ProgrammGroup = 134;
constexpr int Programm = 132;
constexpr int OnlineUpdate = 133;
} // namespace RibbonId

// The main window's ribbon in the order the ribbon creates it: tabs Erfassung, Wiegen,
// Grundeinstellungen; the Wiegen tab with the groups Wiegen, Listen, Systemwaage.
const std::vector<RibbonEintrag>& TeilnehmerRibbonTabelle();
