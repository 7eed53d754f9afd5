#include "reports/ListenBefehle.h"

#include "app/FeatureCommands.h"

#include <QScopeGuard>
#include <QWidget>

namespace {
constexpr int kHilfeAuswahl = 7030;
}

ListenBefehle::ListenBefehle(QWidget& hauptfenster, AltersgruppenAuswahl auswahl, WiegelisteDrucken drucken)
    : QObject(&hauptfenster), m_hauptfenster(hauptfenster), m_auswahl(std::move(auswahl)),
      m_drucken(std::move(drucken)) {
    FeatureCommands::claim(hauptfenster, QStringLiteral("actWiegeliste"),
                           [this] { DruckeListe(true, -1, -1); });
    FeatureCommands::claim(hauptfenster, QStringLiteral("actUebersichtNichtgewogeneTeilnehmer"),
                           [this] { DruckeListe(false, -1, -1); });
}

void ListenBefehle::DruckeListe(bool zeigeAlle, int altersgruppePK, int gewichtsklassePK) {
    m_hauptfenster.setEnabled(false);
    // Enabled again however the selection or the report ends.
    const auto wieder = qScopeGuard([this] { m_hauptfenster.setEnabled(true); });
    const int minGK = gewichtsklassePK >= 0 ? gewichtsklassePK : 0;
    const int maxGK = gewichtsklassePK >= 0 ? gewichtsklassePK : 99999;
    int ausgabe = 0;
    int altersgruppe = altersgruppePK;
    if (altersgruppePK < 0 && !m_auswahl(kHilfeAuswahl, ausgabe, altersgruppe))
        return;
    if (ausgabe == 0)
        m_drucken(altersgruppe, altersgruppe, minGK, maxGK, zeigeAlle);
    else
        m_drucken(0, 99999, 0, 99999, zeigeAlle);
}
