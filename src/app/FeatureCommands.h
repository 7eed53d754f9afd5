#pragma once

#include <QString>
#include <functional>

class QAction;
class QWidget;

// Features own their commands. The main window only creates its actions (each with its objectName)
// and decides by its list rules when one may run; a feature's commands object claims the actions it
// serves by name and runs them. An action nobody claimed stays disabled, so a command whose feature
// is missing is visibly unavailable instead of doing nothing.
namespace FeatureCommands {

// Claims the action `actionName` among the window's children: marks it as served and connects its
// triggered signal to `run`. An exception escaping `run` is shown as an error message through
// ZeigeAusnahme (app/Fehler.h), never carried into the event loop. Throws std::logic_error when the window
// has no such action.
QAction* claim(QWidget& mainWindow, const QString& actionName, std::function<void()> run);

// Whether a feature serves this action; the window enables only served actions.
bool isClaimed(const QAction* action);

} // namespace FeatureCommands
