#include "data/Sperren.h"

#include "data/Koordination.h"

#include <exception>

Sperre::Sperre(std::function<bool()> nehmen, std::function<void()> geben)
    : m_nehmen(std::move(nehmen)), m_geben(std::move(geben)) {}

Sperre::~Sperre() {
    if (!m_gesperrt)
        return;
    try {
        m_geben();
    } catch (const std::exception&) {
        // A lost database ends the program anyway (alive supervision); the row goes at the next start.
    }
}

bool Sperre::sperren() {
    if (m_gesperrt)
        return true;
    try {
        m_gesperrt = m_nehmen();
    } catch (const std::exception&) {
        // The insert may have committed before the check failed: its row must not strand the record.
        // The release only touches this workstation's rows and is kept for later while the database
        // cannot be used.
        try {
            m_geben();
        } catch (const std::exception&) {
        }
        throw;
    }
    return m_gesperrt;
}

void Sperre::freigeben() {
    if (!m_gesperrt)
        return;
    m_geben();
    m_gesperrt = false;
}

TeilnehmerSperre::TeilnehmerSperre(Koordination& koordination, int gkTNPK, int allkategorieTNPK, int kataTNPK,
                                   const QString& name)
    : Sperre([&koordination, gkTNPK, allkategorieTNPK, kataTNPK,
              name] { return koordination.TeilnehmerSperren(gkTNPK, allkategorieTNPK, kataTNPK, name); },
             [&koordination, gkTNPK, allkategorieTNPK, kataTNPK] {
                 koordination.TeilnehmerFreigeben(gkTNPK, allkategorieTNPK, kataTNPK);
             }) {}

TeilnehmerErfassungSperre::TeilnehmerErfassungSperre(Koordination& koordination)
    : Sperre([&koordination] { return koordination.TeilnehmerErfassungSperren(); },
             [&koordination] { koordination.TeilnehmerErfassungFreigeben(); }) {}

VereinSperre::VereinSperre(Koordination& koordination, int vereinPK, const QString& name)
    : Sperre([&koordination, vereinPK, name] { return koordination.VereinSperren(vereinPK, name); },
             [&koordination, vereinPK] { koordination.VereinFreigeben(vereinPK); }) {}

VereinErfassungSperre::VereinErfassungSperre(Koordination& koordination)
    : Sperre([&koordination] { return koordination.VereinErfassungSperren(); },
             [&koordination] { koordination.VereinErfassungFreigeben(); }) {}
