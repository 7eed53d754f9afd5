#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QLabel;
class QWidget;
class Tdm1;
class TdmTurnier;
class Tdmtn;
class tSettings;
struct WiegelisteParameter;

// The weigh lists' commands on the main window: "Wiegeliste" (every entry) and "Nichtgewogene
// Teilnehmer" (the entries not weighed yet), each for one age group or all of them as the age-group
// selection answers. The main window stays disabled while a list is chosen and printed, and is enabled
// again on every way out, errors included.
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

// Runs the report and shows it in its preview (modal, over parent); an empty list is said first.
// settings may be null (no logo). Throws DbError when the report query fails.
void WiegelisteZeigen(Tdm1& dm, TdmTurnier& turnier, const tSettings* settings,
                      const WiegelisteParameter& parameter, QWidget* parent);

// How far the weigh-in is: weighed entries of all entries in the age groups the list shows (every age
// group when the source gives none). Shown in the main window's status line and read again whenever
// the participant list was reloaded, so it follows every weighing.
class Wiegefortschritt : public QObject {
    Q_OBJECT
public:
    using AltersgruppenQuelle = std::function<QList<int>()>;
    Wiegefortschritt(QWidget& hauptfenster, Tdm1& dm, Tdmtn& tdmtn, AltersgruppenQuelle altersgruppen);

    struct Stand {
        int gewogen = 0;
        int gesamt = 0;
    };
    // Counts in the database now. Throws DbError.
    static Stand Zaehlen(Tdm1& dm, const QList<int>& altersgruppen);
    static QString Text(const Stand& stand);

    void aktualisieren();
    QLabel* anzeige() const { return m_anzeige; }

private:
    Tdm1& m_dm;
    AltersgruppenQuelle m_altersgruppen;
    QLabel* m_anzeige = nullptr;
};

// Wires the weigh lists to the main window as start-up and the tests do: the commands with the real
// age-group selection and report, and the progress line. altersgruppen: the age groups the participant
// list shows (empty: all). The commands are owned by the window.
ListenBefehle& ListenBefehleVerdrahten(QWidget& hauptfenster, Tdm1& dm, TdmTurnier& turnier, Tdmtn& tdmtn,
                                       const tSettings* settings,
                                       Wiegefortschritt::AltersgruppenQuelle altersgruppen);
