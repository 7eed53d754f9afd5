#pragma once

#include "platform/WorkstationIdentity.h"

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
    // Advances this workstation's alive counter; false on any database error.
    bool ClientAlive();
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

    bool sperren(const Sperrversuch& versuch);
    // "Begin Transaction; " + statement + "; Commit Transaction" through DBExecute.
    void gekapselt(const QString& statement, bool log = true);
    QString code() const;    // quoted installation code
    QString rechner() const; // quoted computer name

    Tdm1& m_dm;
    WorkstationIdentity m_identity;
    std::function<void()> m_vorPruefung;
};
