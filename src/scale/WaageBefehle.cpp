#include "scale/WaageBefehle.h"

#include "app/FeatureCommands.h"
#include "scale/WaageanmeldenForm.h"

#include <QWidget>

WaageBefehle::WaageBefehle(QWidget& hauptfenster, Waagenverbindung& verbindung,
                           std::function<void()> nachAenderung)
    : QObject(&hauptfenster), m_hauptfenster(hauptfenster), m_verbindung(verbindung),
      m_nachAenderung(std::move(nachAenderung)) {
    FeatureCommands::claim(hauptfenster, QStringLiteral("actWaageanmelden"), [this] { Waageanmelden(); });
    FeatureCommands::claim(hauptfenster, QStringLiteral("actWaageabmelden"), [this] { Waageabmelden(); });
}

void WaageBefehle::Waageanmelden() {
    WaageAnmelden(m_verbindung, &m_hauptfenster);
    if (m_nachAenderung)
        m_nachAenderung();
}

void WaageBefehle::Waageabmelden() {
    WaageAbmelden();
    if (m_nachAenderung)
        m_nachAenderung();
}

WaageBefehle* WaageBefehleAnbinden(QWidget& hauptfenster, Waagenverbindung& verbindung,
                                   std::function<void()> nachAenderung) {
    return new WaageBefehle(hauptfenster, verbindung, std::move(nachAenderung));
}
