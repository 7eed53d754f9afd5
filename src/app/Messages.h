#pragma once

#include <QString>
#include <QStringList>

// "Fehler <number>: <text>" with the program's dialog, one OK button; terminate ends the application
// once control returns to the event loop. A number <= 0 shows the text alone.
void ZeigeFehler(int number, const QString& text, int helpContext, bool terminate);
// The same with the toolkit's standard error box.
void ZeigeFehlerStandard(int number, const QString& text, int helpContext, bool terminate);
void ZeigeWarnung(const QString& text, int helpContext = 0);
void ZeigeInformation(const QString& text, int helpContext = 0);
// A confirmation with OK and Cancel; true when OK was pressed.
bool FrageBestaetigung(const QString& text, int helpContext = 0);
// Fills the %s of a message text with the values in order; a value that itself contains "%s" stays as it is.
QString MitWerten(const QString& text, const QStringList& werte);
// Looks up the text of a numbered message in section "Msg".
QString MsgText(int number, const QString& germanDefault);
