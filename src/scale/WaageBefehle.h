#pragma once

#include <QObject>
#include <functional>

class QWidget;
class Waagenverbindung;

// The scale commands of the main window: "Waage anmelden" and "Waage abmelden". It claims the window's
// actions actWaageanmelden and actWaageabmelden; after each command the window is told to bring its
// commands up to date with the registration.
class WaageBefehle : public QObject {
    Q_OBJECT
public:
    WaageBefehle(QWidget& hauptfenster, Waagenverbindung& verbindung, std::function<void()> nachAenderung);

    void Waageanmelden();
    void Waageabmelden();

private:
    QWidget& m_hauptfenster;
    Waagenverbindung& m_verbindung;
    std::function<void()> m_nachAenderung;
};

// The one wiring of the scale commands, for start-up and tests alike; the window owns the object.
WaageBefehle* WaageBefehleAnbinden(QWidget& hauptfenster, Waagenverbindung& verbindung,
                                   std::function<void()> nachAenderung);
