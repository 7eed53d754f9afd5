#pragma once

#include "data/Wettkampfsystemzeilen.h"

#include <QString>
#include <functional>

class Tdm1;

// Brings an older tournament database up to the state this version and the suite's other modules
// expect, right after the connection opened. The version marker is Settings.ClientVersionErforderlich.
//
// Every step is one transaction that first reads the marker under a lock and runs only when the marker
// still calls for it; the marker moves in the same transaction. So a step that fails leaves the database
// and its marker as they were (the next start runs it again), and a second workstation starting at the
// same time waits for the first one's step and then finds it done.
class tDatenbankUpdate {
public:
    static inline const QString kVersion6000 = QStringLiteral("6.0.0.0");
    static inline const QString kVersion60170 = QStringLiteral("6.0.17.0");
    static inline const QString kVersion60250 = QStringLiteral("6.0.25.0");

    explicit tDatenbankUpdate(Tdm1& dm);

    // Runs the steps the marker calls for. Failures end the run silently: the start goes on with
    // whatever state the database reached. Returns false when a step failed.
    bool Ausfuehren();

    // The steps; each throws on failure after rolling its transaction back.
    void VerbaendeEinfuegen();
    void SchrittA();
    void SchrittB();
    void SchrittC();

    // Lookups: empty when the row is missing.
    QString DefWettkampfsystemTypBezeichnung(int typ);
    QString DefWettkampfsystemBezeichnung(int system);
    QString DefStartlisteGroesse(int system, int kampf);
    QString DefFortfuehrungGroesse(int system, int kampf);
    QString DefErgebnisPlatz(int system, int platz, int pool, int kampfumPlatz3, int kampfumPlatz5,
                             int bereich);

    // Inserts of a definition row that is missing.
    void DefStartlisteEinfuegen(const DefStartlisteZeile& z);
    void DefFortfuehrungEinfuegen(const DefFortfuehrungZeile& z);
    void DefErgebnisEinfuegen(const DefErgebnisZeile& z);

private:
    // Runs one step in a transaction, handing it the marker read under the lock.
    void schritt(const std::function<void(const QString& marker)>& arbeit);
    QString markerLesen(bool sperren);
    void markerSetzen(const QString& version);
    bool spalteVorhanden(const QString& tabelle, const QString& spalte);
    void spalteHinzufuegen(const QString& sqlServerAnweisung, const QString& tabelle, const QString& spalte,
                           int textLaenge, const QString& vorgabe);
    void ausfuehren(const QString& sql);
    QString ersterWert(const QString& sql, const QString& spalte);

    Tdm1& m_dm;
};
