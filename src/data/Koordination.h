#pragma once

#include "platform/WorkstationIdentity.h"

#include <QString>

class Tdm1;

// This workstation's side of the coordination protocol shared by every module of the suite: its row in
// Clients with the alive counter, and record locks in Locking that keep two workstations from editing
// the same participant or club.
class Koordination {
public:
    Koordination(Tdm1& dm, WorkstationIdentity identity);

    const WorkstationIdentity& identity() const { return m_identity; }

    bool AnmeldungGesperrt();
    bool ClientAnmelden();
    bool ClientAlive();
    bool ClientAbmelden();

    bool TeilnehmerSperren(int gkTNPK, int allkategorieTNPK, int kataTNPK, const QString& name);
    void TeilnehmerFreigeben(int gkTNPK, int allkategorieTNPK, int kataTNPK);
    bool TeilnehmerErfassungSperren();
    void TeilnehmerErfassungFreigeben();
    bool VereinSperren(int vereinPK, const QString& name);
    void VereinFreigeben(int vereinPK);
    bool VereinErfassungSperren();
    void VereinErfassungFreigeben();
    void AlleSperrenFreigeben();

    // The coordination of this process (set at start-up); tests create their own.
    static Koordination* instance();
    static void setInstance(Koordination* koordination);

private:
    Tdm1& m_dm;
    WorkstationIdentity m_identity;
};
