#include "weighing/WiegenBefehle.h"

#include "app/FeatureCommands.h"
#include "app/Fehler.h"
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
        // The flow has released its lock (or left the release for the next good alive tick).
        const QString gespeichert = m_ablauf->gespeichertFuer();
        if (gespeichert.isEmpty())
            ZeigeAusnahme(e);
        else
            // The weighing is in the database; only what followed it failed.
            ZeigeWarnung(MitWerten(MsgText(10045, QStringLiteral("Die Änderung für %s wurde gespeichert; die "
                                                                 "Liste konnte danach nicht neu geladen "
                                                                 "werden.")),
                                   {gespeichert}) +
                         QLatin1Char('\n') + AusnahmeText(e));
        // While the database cannot be used another statement would only freeze the window again; the
        // alive tick decides whether the station can go on.
        if (!e.verbindungGestoert())
            m_ansicht.AktualisiereTabellenEintraege(-2);
    }
}

WiegenBefehle& WiegenVerdrahten(QWidget& hauptfenster, TeilnehmerListeAnsicht& ansicht, Tdmtn& tn,
                                Koordination& koordination, const Waagenstatus& waage) {
    return *new WiegenBefehle(hauptfenster, ansicht, tn, koordination, waage);
}
