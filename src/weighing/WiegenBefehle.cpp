#include "weighing/WiegenBefehle.h"

#include "app/FeatureCommands.h"
#include "app/Messages.h"
#include "data/DbError.h"
#include "model/Tdmtn.h"
#include "weighing/WiegenAblauf.h"

#include <QWidget>

WiegenBefehle::WiegenBefehle(QWidget& hauptfenster, TeilnehmerListeAnsicht& ansicht, Tdmtn& tn,
                             Koordination& koordination, const Waagenstatus& waage)
    : QObject(&hauptfenster), m_ansicht(ansicht), m_tn(tn),
      m_ablauf(std::make_unique<WiegenAblauf>(tn, ansicht, koordination, waage, &hauptfenster)) {
    FeatureCommands::claim(hauptfenster, QStringLiteral("actWiegen"), [this] { Wiegen(); });
    FeatureCommands::claim(hauptfenster, QStringLiteral("actWiegenzuruecknehmen"), [this] { Wiegen(); });
}

WiegenBefehle::~WiegenBefehle() = default;

void WiegenBefehle::Wiegen() {
    if (!m_tn.ListeHatEintraege())
        return;
    try {
        m_ablauf->WiegenAusfuehren();
    } catch (const DbError& e) {
        // The flow has released its lock; the list shows what the database holds now.
        ZeigeFehler(0, e.message(), 0, false);
        m_ansicht.AktualisiereTabellenEintraege(-2);
    }
}

WiegenBefehle& WiegenVerdrahten(QWidget& hauptfenster, TeilnehmerListeAnsicht& ansicht, Tdmtn& tn,
                                Koordination& koordination, const Waagenstatus& waage) {
    return *new WiegenBefehle(hauptfenster, ansicht, tn, koordination, waage);
}
