#pragma once

#include <QString>
#include <functional>

// The trace lines of the scale link and its dialogs. The core writes them without knowing where they go:
// the debug window (app/DebugWindow.h) receives them while it exists, so the scale protocol builds and
// runs without Qt Widgets.

// Receives each finished line; empty: the lines are dropped.
using DebugEmpfaenger = std::function<void(const QString& zeile)>;
void setDebugEmpfaenger(DebugEmpfaenger empfaenger);

// Hands "<time> <unit><text>" to the receiver, if there is one.
void DebugZeile(const QString& unitName, const QString& text);
