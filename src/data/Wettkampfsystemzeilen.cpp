#include "data/Wettkampfsystemzeilen.h"

#include <utility>

namespace {

constexpr int kKein = -1;

// Areas (BereichPK) of the fights.
constexpr int kBereichPool = 6;
constexpr int kBereichStichkampfEntscheidung = 92;
constexpr int kBereichStichkampfRunde = 93;
constexpr int kBereichStichkampfLeiter = 95;
constexpr int kBereichTrostrunde = 7;
constexpr int kBereichPlatz3 = 8;
constexpr int kBereichFinale = 9;
constexpr int kBereichPlatzierung = 5;

// Fights a pool reserves for its tie-breaks, numbered right after the pool fights.
constexpr int kStichkaempfeProPool = 9;
// Tied participants a pool's tie-break can take.
constexpr int kStichkampfPlaetze = 5;

using Paarung = std::pair<int, int>;

// The rounds of a pool's round robin as pairs of indexes into the pool's participants.
std::vector<std::vector<Paarung>> runden(int proPool) {
    if (proPool == 5) // one participant sits out each round
        return {{{0, 2}, {1, 3}}, {{0, 1}, {2, 4}}, {{1, 2}, {3, 4}}, {{0, 4}, {2, 3}}, {{0, 3}, {1, 4}}};
    // six: the circle method around the last participant
    std::vector<std::vector<Paarung>> plan;
    for (int k = 0; k < 5; ++k)
        plan.push_back({{k, 5}, {(k + 1) % 5, (k + 4) % 5}, {(k + 2) % 5, (k + 3) % 5}});
    return plan;
}

class Aufbau {
public:
    Aufbau(int system, int pools, int proPool)
        : m_system(system), m_pools(pools), m_groesse(pools * proPool), m_plan(runden(proPool)) {
        m_poolKaempfe = static_cast<int>(m_plan.size() * m_plan.front().size()) * pools;
        m_ersterFinalkampf = m_poolKaempfe + kStichkaempfeProPool * pools + 1;
    }

    Wettkampfsystemzeilen zeilen() {
        poolphase();
        for (int pool = 1; pool <= m_pools; ++pool)
            stichkaempfe(pool);
        finalphase();
        return std::move(m_z);
    }

private:
    // Start number of the participant at index i of a pool: the pools are filled in turn.
    int startNr(int pool, int i) const { return pool + m_pools * i; }

    // Pool winner and runner-up meet the runner-up and winner of the neighbouring pool in the first round
    // of the final phase, winners in one half and runners-up in the other.
    std::pair<int, int> qualifikationsKaempfe(int pool) const {
        const int paar = (pool - 1) / 2;
        const int haelfte = m_pools / 2;
        const int oben = m_ersterFinalkampf + paar;
        const int unten = m_ersterFinalkampf + paar + haelfte;
        return pool % 2 == 1 ? std::pair{oben, unten} : std::pair{unten, oben};
    }

    void fortfuehrung(int kampf, int sieger, int siegerFarbe, int pool, int verlierer, int verliererFarbe,
                      int warte, int bereich, int schonGekaempft) {
        m_z.fortfuehrung.push_back({m_system, kampf, m_groesse, sieger, siegerFarbe, pool, verlierer,
                                    verliererFarbe, warte, kKein, bereich, schonGekaempft, 0});
    }

    void ergebnis(int platz, int kampfumPlatz3, int platzNr, int kampf, int platzTyp, int pool, int bereich) {
        m_z.ergebnis.push_back(
            {m_system, platz, kampfumPlatz3, 0, platzNr, kampf, platzTyp, pool, bereich, pool});
    }

    void poolphase() {
        const int proRunde = static_cast<int>(m_plan.front().size());
        for (int runde = 0; runde < static_cast<int>(m_plan.size()); ++runde) {
            for (int pool = 1; pool <= m_pools; ++pool) {
                const auto [siegerZiel, verliererZiel] = qualifikationsKaempfe(pool);
                for (int i = 0; i < proRunde; ++i) {
                    const int kampf = runde * proRunde * m_pools + (pool - 1) * proRunde + i + 1;
                    const Paarung paar = m_plan[runde][i];
                    m_z.startliste.push_back(
                        {m_system, kampf, startNr(pool, paar.first), startNr(pool, paar.second), m_groesse});
                    fortfuehrung(kampf, siegerZiel, 0, pool, verliererZiel, 1, kKein, kBereichPool, kKein);
                }
            }
        }
    }

    // Per pool: a ladder for up to five tied participants (each winner meets the next one), a round robin
    // of three and two deciding fights after it.
    void stichkaempfe(int pool) {
        const int basis = m_poolKaempfe + kStichkaempfeProPool * (pool - 1) + 1;
        const auto t = [basis](int k) { return basis + k; };
        const auto platz = [this, pool](int k) { return m_groesse + kStichkampfPlaetze * (pool - 1) + k; };

        const int leiter[4][2] = {
            {platz(1), platz(2)}, {kKein, platz(3)}, {kKein, platz(4)}, {kKein, platz(5)}};
        for (int k = 0; k < 4; ++k) {
            m_z.startliste.push_back({m_system, t(k), leiter[k][0], leiter[k][1], m_groesse});
            const int weiter = k < 3 ? t(k + 1) : kKein;
            fortfuehrung(t(k), weiter, k < 3 ? 0 : kKein, pool, kKein, kKein, kKein, kBereichStichkampfLeiter,
                         kKein);
        }
        const int runde[3][2] = {{platz(1), platz(2)}, {platz(2), platz(3)}, {platz(1), platz(3)}};
        const int rundeZiel[3][2] = {{t(7), 0}, {t(7), 1}, {t(8), 1}};
        for (int k = 0; k < 3; ++k) {
            m_z.startliste.push_back({m_system, t(4 + k), runde[k][0], runde[k][1], m_groesse});
            fortfuehrung(t(4 + k), rundeZiel[k][0], rundeZiel[k][1], pool, kKein, kKein, kKein,
                         kBereichStichkampfRunde, kKein);
        }
        fortfuehrung(t(7), t(8), 0, pool, kKein, kKein, kKein, kBereichStichkampfEntscheidung, kKein);
        fortfuehrung(t(8), kKein, kKein, pool, kKein, kKein, kKein, kBereichStichkampfEntscheidung, kKein);

        // Places of the ladder: its last winner first, then the losers from the top down.
        ergebnis(1, 0, 1, t(3), 1, pool, kBereichStichkampfLeiter);
        ergebnis(2, 0, 2, t(3), 2, pool, kBereichStichkampfLeiter);
        ergebnis(3, 0, 3, t(2), 2, pool, kBereichStichkampfLeiter);
        ergebnis(4, 0, 4, t(1), 2, pool, kBereichStichkampfLeiter);
        ergebnis(5, 0, 5, t(0), 2, pool, kBereichStichkampfLeiter);
        // The round robin ranks by its points (type 0), the deciders by winner and loser.
        for (int p = 1; p <= 3; ++p)
            ergebnis(p, 0, p, t(6), 0, pool, kBereichStichkampfRunde);
        ergebnis(1, 0, 1, t(8), 1, pool, kBereichStichkampfEntscheidung);
        ergebnis(2, 0, 2, t(8), 2, pool, kBereichStichkampfEntscheidung);
        ergebnis(3, 0, 3, t(7), 2, pool, kBereichStichkampfEntscheidung);
    }

    // Elimination of the 2 x pools qualified participants down to the semi-finals, a repechage for the
    // losers of the quarter-finals, the final and two fights for third place.
    void finalphase() {
        int naechste = m_ersterFinalkampf;
        std::vector<std::vector<int>> rundenNr;
        for (int anzahl = m_pools; anzahl >= 2; anzahl /= 2) {
            rundenNr.emplace_back();
            for (int i = 0; i < anzahl; ++i)
                rundenNr.back().push_back(naechste++);
        }
        const int trost[2] = {naechste, naechste + 1};
        const int finale = naechste + 2;
        const int platz3[2] = {naechste + 3, naechste + 4};
        const bool mitPlatzierung = m_pools > 4; // fights for places 5 and 7
        const int platz5 = naechste + 5;
        const int platz7 = naechste + 6;

        const int letzteRunde = static_cast<int>(rundenNr.size()) - 1;
        for (int r = 0; r < letzteRunde; ++r) {
            const bool viertelfinale = rundenNr[r].size() == 4;
            for (int j = 0; j < static_cast<int>(rundenNr[r].size()); ++j) {
                const int ziel = rundenNr[r + 1][j / 2];
                const int verlierer = viertelfinale ? trost[j / 2] : kKein;
                fortfuehrung(rundenNr[r][j], ziel, j % 2, 0, verlierer, viertelfinale ? j % 2 : kKein, ziel,
                             r + 1, 1);
            }
        }
        const std::vector<int>& halbfinale = rundenNr[letzteRunde];
        for (int j = 0; j < 2; ++j)
            fortfuehrung(halbfinale[j], finale, j, 0, platz3[1 - j], 1, kKein, letzteRunde + 1, 1);
        for (int j = 0; j < 2; ++j)
            fortfuehrung(trost[j], platz3[j], 0, 0, mitPlatzierung ? platz7 : kKein,
                         mitPlatzierung ? j : kKein, kKein, kBereichTrostrunde, 1);
        fortfuehrung(finale, kKein, 1, -1, kKein, kKein, kKein, kBereichFinale, 1);
        for (int j = 0; j < 2; ++j)
            fortfuehrung(platz3[j], kKein, kKein, 0, mitPlatzierung ? platz5 : kKein,
                         mitPlatzierung ? j : kKein, kKein, kBereichPlatz3, 1);
        if (mitPlatzierung) {
            fortfuehrung(platz5, kKein, kKein, 0, kKein, kKein, kKein, kBereichPlatzierung, 1);
            fortfuehrung(platz7, kKein, kKein, 0, kKein, kKein, kKein, kBereichPlatzierung, 1);
        }

        ergebnis(1, 0, 1, finale, 1, 0, 0);
        ergebnis(2, 0, 2, finale, 2, 0, 0);
        // Without fights for third place (-1) the winners of the repechage are third; with them (1) the
        // winners of those fights.
        for (const int kampfumPlatz3 : {-1, 1}) {
            const int* kaempfe = kampfumPlatz3 < 0 ? trost : platz3;
            ergebnis(3, kampfumPlatz3, 3, kaempfe[0], 1, 0, 0);
            ergebnis(4, kampfumPlatz3, 3, kaempfe[1], 1, 0, 0);
            ergebnis(5, kampfumPlatz3, 5, kaempfe[0], 2, 0, 0);
            ergebnis(6, kampfumPlatz3, 5, kaempfe[1], 2, 0, 0);
        }
    }

    int m_system;
    int m_pools;
    int m_groesse;
    std::vector<std::vector<Paarung>> m_plan;
    int m_poolKaempfe = 0;
    int m_ersterFinalkampf = 0;
    Wettkampfsystemzeilen m_z;
};

} // namespace

Wettkampfsystemzeilen vorgepooltesSystem(int system) {
    switch (system) {
    case 38:
        return Aufbau(38, 4, 5).zeilen();
    case 39:
        return Aufbau(39, 4, 6).zeilen();
    case 40:
        return Aufbau(40, 8, 5).zeilen();
    default:
        return {};
    }
}
