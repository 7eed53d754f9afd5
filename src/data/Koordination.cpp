#include "data/Koordination.h"

#include "data/Tdm1.h"

namespace {
Koordination* g_instance = nullptr;
}

Koordination::Koordination(Tdm1& dm, WorkstationIdentity identity) : m_dm(dm), m_identity(std::move(identity)) {}

Koordination* Koordination::instance() { return g_instance; }
void Koordination::setInstance(Koordination* koordination) { g_instance = koordination; }

// Placeholder bodies until the coordination protocol lands.
bool Koordination::AnmeldungGesperrt() { return false; }
bool Koordination::ClientAnmelden() { return true; }
bool Koordination::ClientAlive() { return true; }
bool Koordination::ClientAbmelden() { return true; }
bool Koordination::TeilnehmerSperren(int, int, int, const QString&) { return true; }
void Koordination::TeilnehmerFreigeben(int, int, int) {}
bool Koordination::TeilnehmerErfassungSperren() { return true; }
void Koordination::TeilnehmerErfassungFreigeben() {}
bool Koordination::VereinSperren(int, const QString&) { return true; }
void Koordination::VereinFreigeben(int) {}
bool Koordination::VereinErfassungSperren() { return true; }
void Koordination::VereinErfassungFreigeben() {}
void Koordination::AlleSperrenFreigeben() {}
