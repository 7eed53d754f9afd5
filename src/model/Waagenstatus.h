#pragma once

// The registration state of the system scale, process-wide and never stored: every program start
// begins without a registered scale. The main window's scale commands, the weigh flow and the scale
// dialogs all read and write these three values.
//
// iWaagenPort: 0 never registered, -1 after a failed registration or a deregistration, above 0 the COM
// port of the registered scale. iWaagenTyp: the registered scale type (1 at start). iWaagenTypSuche:
// the type being probed (0 at start).
extern int iWaagenPort;
extern int iWaagenTyp;
extern int iWaagenTypSuche;

// A scale counts as registered exactly while the port is above 0.
bool WaageAngemeldet();
// Back to the state of a program start (tests).
void WaagenstatusZuruecksetzen();
