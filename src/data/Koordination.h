#pragma once

#include "platform/WorkstationIdentity.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Tdm1;

// This workstation's side of the coordination protocol shared by every module of the suite: its row in
// Clients with the alive counter, and record locks in Locking that keep two workstations from editing
// the same participant or club.
//
// The rows and statements are the ones the other modules read and write, so their texts must not drift.
// Every statement runs in a short transaction of its own; database errors reach the caller, except in
// ClientAlive, which reports them as false.
class Koordination {
public:
    Koordination(Tdm1& dm, WorkstationIdentity identity);

    const WorkstationIdentity& identity() const { return m_identity; }

    // Registration --------------------------------------------------------------------------------------
    // True (after warning 10111) when another workstation has blocked registrations.
    bool AnmeldungGesperrt();
    bool ClientAnmelden();
    // Advances this workstation's alive counter; false on any database error, except that a database
    // busy with other workstations is borne for kBelegtGeduldMs before it counts as unusable.
    bool ClientAlive();
    static constexpr qint64 kBelegtGeduldMs = 10000;
    bool ClientAbmelden();

    // Locks ---------------------------------------------------------------------------------------------
    // A locking operation returns true when the action may go on; the caller then calls the matching
    // release on every way out (see data/Sperren.h). On false the refusal has been shown, and no row
    // that this call wrote is left behind.
    bool TeilnehmerSperren(int gkTNPK, int allkategorieTNPK, int kataTNPK, const QString& name);
    void TeilnehmerFreigeben(int gkTNPK, int allkategorieTNPK, int kataTNPK);
    bool TeilnehmerErfassungSperren();
    void TeilnehmerErfassungFreigeben();
    bool VereinSperren(int vereinPK, const QString& name);
    void VereinFreigeben(int vereinPK);
    bool VereinErfassungSperren();
    void VereinErfassungFreigeben();
    // Every lock of this workstation, and its continuation rows in work (13, 14) back to status 1.
    void AlleSperrenFreigeben();

    // Releases whose statement could not run because the database was unusable at that moment: they
    // run after the next alive update that succeeds, so a lock never outlives a short outage.
    int nachzuholendeFreigaben() const { return int(m_nachzuholen.size()); }

    // Workstations that are gone ---------------------------------------------------------------------
    // A workstation whose alive counter has not advanced for this long, while this one's ticks kept
    // succeeding, counts as gone: a refusal because of its lock offers to release its locks and its
    // registration. Live workstations advance every second, so a minute leaves no doubt.
    static constexpr int kStillstandSekundenStandard = 60;
    void setStillstandSekunden(int sekunden) { m_stillstandMs = qint64(sekunden) * 1000; }
    // Seconds that the workstation's counter has stood still as this one saw it, or -1 when it is not
    // known to be standing (not observed long enough, advancing, or not registered).
    int StillstandSekunden(const QString& installationCode) const;

    // Test seam: runs inside a locking operation between its insert and its check, the moment at which
    // another workstation's insert of the same instant becomes visible.
    void setVorPruefung(std::function<void()> hook) { m_vorPruefung = std::move(hook); }

    // The coordination of this process (set at start-up); tests create their own.
    static Koordination* instance();
    static void setInstance(Koordination* koordination);

private:
    struct Sperrversuch {
        QString einfuegen;        // the insert, guarded by "not exists" on any holder
        QString andereHalter;     // rows of other workstations that make the action refuse
        int meldung = 0;          // message number of the refusal
        QString meldungText;      // its German text
        QStringList meldungVorPc; // texts for the %s before the holder's computer name
    };

    bool sperren(const Sperrversuch& versuch, bool stehendeFreigabeAnbieten = true);
    // A release: run now, or kept for the next good alive update when the database is unusable.
    void freigabe(const QString& statement);
    void nachgeholteFreigabenAusfuehren();
    // Reads every workstation's counter and notes since when each has stood still.
    void lebenszeichenBeobachten();
    // After the question: releases the locks, continuation rows and registration of a workstation
    // whose counter still stands at the value observed. False when it has come back meanwhile.
    bool stehendeStationFreigeben(const QString& installationCode, const QString& computername);
    // "Begin Transaction; " + statement + "; Commit Transaction" through DBExecute.
    void gekapselt(const QString& statement, bool log = true);
    QString code() const;    // quoted installation code
    QString rechner() const; // quoted computer name

    Tdm1& m_dm;
    WorkstationIdentity m_identity;
    std::function<void()> m_vorPruefung;
    QStringList m_nachzuholen;

    struct Beobachtung {
        qint64 zeit = 0;             // the counter as last read
        qint64 unveraendertSeit = 0; // ms on m_uhr since the counter has had this value
    };
    QHash<QString, Beobachtung> m_beobachtet; // by installation code
    QElapsedTimer m_uhr;
    qint64 m_letzteBeobachtung = -1;
    qint64 m_belegtSeit = -1; // ms on m_uhr of the first of the alive updates failing as busy in a row
    qint64 m_stillstandMs = qint64(kStillstandSekundenStandard) * 1000;
};
