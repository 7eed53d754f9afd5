#include "support/BefehlsZaehler.h"

#include "app/FeatureCommands.h"

#include <QAction>
#include <QWidget>

BefehlsZaehler::BefehlsZaehler(QWidget& hauptfenster, const QStringList& aktionen) {
    for (const QString& name : aktionen) {
        if (FeatureCommands::isClaimed(hauptfenster.findChild<QAction*>(name)))
            continue;
        // The count lives as long as the window's action may still run.
        FeatureCommands::claim(hauptfenster, name, [laeufe = m_laeufe, name] { ++(*laeufe)[name]; });
    }
}
