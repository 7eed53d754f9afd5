#pragma once

#include <QObject>
#include <functional>

class QWidget;

// The weigh lists' commands on the main window: "Wiegeliste" (every entry) and "Nichtgewogene
// Teilnehmer" (the entries not weighed yet), each for one age group or all of them as the age-group
// selection answers. The main window stays disabled while a list is chosen and printed.
class ListenBefehle : public QObject {
    Q_OBJECT
public:
    // The age-group selection: help context in; confirmed, output 0 = one age group / 1 = all, the key.
    using AltersgruppenAuswahl = std::function<bool(int hilfeKontext, int& ausgabe, int& altersgruppePK)>;
    // The weigh-list report with its parameters.
    using WiegelisteDrucken = std::function<void(int minAG, int maxAG, int minGK, int maxGK, bool zeigeAlle)>;

    // Claims actWiegeliste and actUebersichtNichtgewogeneTeilnehmer and lives as the window's child.
    ListenBefehle(QWidget& hauptfenster, AltersgruppenAuswahl auswahl, WiegelisteDrucken drucken);

    // A list for one age group (key 0 or more) or as the selection answers (-1); one weight class (key
    // 0 or more) or all (-1).
    void DruckeListe(bool zeigeAlle, int altersgruppePK, int gewichtsklassePK);

private:
    QWidget& m_hauptfenster;
    AltersgruppenAuswahl m_auswahl;
    WiegelisteDrucken m_drucken;
};
