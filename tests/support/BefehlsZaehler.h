#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// Stands in for the features a test of the main window does not wire: claims each of the given
// actions that no feature claimed yet and counts how often it ran, so the window's own rules (rows,
// weighed state, scale state) decide what is enabled.
class BefehlsZaehler {
public:
    BefehlsZaehler(QWidget& hauptfenster, const QStringList& aktionen);

    // How often the action ran.
    int operator()(const QString& aktion) const { return m_laeufe->value(aktion); }

private:
    std::shared_ptr<QHash<QString, int>> m_laeufe = std::make_shared<QHash<QString, int>>();
};
