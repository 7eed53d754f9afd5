/*
 * Marks a named action of the main window with a dynamic property and connects its trigger to a
 * feature's function behind an exception guard. isClaimed reads the same property back.
 */
#include "app/FeatureCommands.h"

#include "app/Fehler.h"

#include <QAction>
#include <QVariant>
#include <QWidget>
#include <stdexcept>

namespace {
constexpr const char* kClaimedProperty = "rlw6FeatureCommand";
}

namespace FeatureCommands {

QAction* claim(QWidget& mainWindow, const QString& actionName, std::function<void()> run) {
    auto* action = mainWindow.findChild<QAction*>(actionName);
    if (!action)
        throw std::logic_error("no action named " + actionName.toStdString());
    action->setProperty(kClaimedProperty, true);
    // The action is the context object, so the connection ends when the action is destroyed.
    QObject::connect(action, &QAction::triggered, action, [run = std::move(run)] {
        try {
            run();
        } catch (const std::exception& e) {
            ZeigeAusnahme(e);
        }
    });
    return action;
}

bool isClaimed(const QAction* action) {
    // A null action counts as unclaimed.
    return action && action->property(kClaimedProperty).toBool();
}

} // namespace FeatureCommands
