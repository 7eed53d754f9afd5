#pragma once

#include <QString>
#include <functional>

class QFrame;
class QLineEdit;
class QWidget;

// Building blocks shared by the dialogs of the weighing, the scale and the participant editor.
namespace Dialogbausteine {

// A read-only field that shows a value: not focusable, with the button-face colour.
QLineEdit* Anzeigefeld(const QString& objectName, QWidget* parent);
// The separator line above the buttons.
QFrame* Trennlinie(const QString& objectName, QWidget* parent);
// F1 opens the help at the context the function gives at that moment.
void HilfeTaste(QWidget* dialog, std::function<int()> hilfeKontext);

} // namespace Dialogbausteine
