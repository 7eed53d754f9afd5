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

// The main window's list commands "Wiegeliste" and "Nichtgewogene Teilnehmer": the age-group
// selection, then the report in its preview. The window takes no input while a list runs and is
// enabled again on every way out, errors included.
class ListenBefehle : public QObject {
    Q_OBJECT
public:
    static constexpr int kAuswahlHilfeKontext = 7030;

    // settings: the process's settings (logo); may be null.
    ListenBefehle(QWidget& hauptfenster, Tdm1& dm, TdmTurnier& turnier, const tSettings* settings);

    // Prints one of the two lists. An age-group key of 0 or more prints that age group without asking;
    // -1 asks. A weight-class key of 0 or more limits the list to that class.
    void DruckeListe(bool zeigeAlle, int altersgruppePK = -1, int gewichtsklassePK = -1);

private:
    QWidget& m_hauptfenster;
    Tdm1& m_dm;
    TdmTurnier& m_turnier;
    const tSettings* m_settings;
};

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

// Connects the list commands and the progress line to the main window (start-up and tests).
// altersgruppen: the age groups the participant list shows (empty: all).
void ListenBefehleVerdrahten(QWidget& hauptfenster, Tdm1& dm, TdmTurnier& turnier, Tdmtn& tdmtn,
                             const tSettings* settings, Wiegefortschritt::AltersgruppenQuelle altersgruppen);
