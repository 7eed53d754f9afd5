#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Drives a modal dialog from a test: once the dialog is the active modal widget, the action runs on it
// (find controls with findChild by objectName, click, then accept/reject). Polls until it appears.
inline void whenModal(std::function<void(QDialog*)> action, int attemptsLeft = 200) {
    QTimer::singleShot(10, [action = std::move(action), attemptsLeft]() mutable {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            action(dialog);
            return;
        }
        if (attemptsLeft > 0)
            whenModal(std::move(action), attemptsLeft - 1);
    });
}
