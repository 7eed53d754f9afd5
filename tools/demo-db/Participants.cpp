/*
 * Generates the participant rows of the demo tournament and writes them to the Teilnehmer and
 * SystemZuordnung tables. The Generator draws one person at a time (age group, club, name, grade)
 * and turns the person into one to three entries: weight class, Allkategorie and Kata. Each entry
 * gets its weighing state, weight and qualification place. Once every entry exists, entries in
 * classes with status 2 or above get shuffled start numbers. Every random value comes from the
 * shared Random in a fixed order, so the same seed gives the same rows only as long as the order
 * of draws stays unchanged.
 */
#include "Participants.h"

#include "DemoData.h"
#include "Random.h"
#include "SqlInserter.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace demo {

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One Teilnehmer row before it is written. A person with several entries becomes several copies
// that share name, club and fees but differ in pk, klasse, gewogen, platz and startNr. QVariant
// members left unset stay invalid and are written as NULL.
struct Eintrag {
    int pk = 0;
    int altersgruppe = 0;
    int verein = 0;
    QString nachname;
    QString vorname;
    int grad = 0;
    int klasse = 0;
    QVariant gewogen;
    int geburtsjahr = 0;
    QVariant startNr;
    int platz = 0;
    QString ausgeschrieben;
    QString kuerzel;
    // Keys of the person's Allkategorie, Kata and weight-class rows, the same in each of the
    // person's rows; -1 where the person has no such entry.
    int allkategorieTNPK = -1;
    int kataTNPK = -1;
    int gkTNPK = -1;
    bool erhoeht = false;
    QVariant gramm;
    bool bezahlt = false;
    QVariant lizenz;
    QVariant passnummer;
    QVariant bemerkung;
};

// The draw method keys 0 and 3 need no qualification place.
bool mitQualifikation(const AltersgruppeDef& a) {
    return a.losverfahrenPK != 0 && a.losverfahrenPK != 3;
}

// Holds only a reference to the Random, so the Random must outlive the Generator.
class Generator {
public:
    Generator(Random& random) : m_random(random) {
        // Caches the class rows of each age group by its key. Later lookups index these rows with
        // the same order klassenZeilen gives.
        for (const AltersgruppeDef& a : altersgruppen())
            m_klassen[a.pk] = klassenZeilen(a);
    }

    std::vector<Eintrag> run(int count, ParticipantCounts& counts) {
        std::vector<Eintrag> eintraege;
        eintraege.reserve(static_cast<std::size_t>(count));
        // Each addPerson call adds at least one row and never more than the free count it is
        // given, so the loop stops at exactly count rows. A count of zero or less gives no rows.
        while (static_cast<int>(eintraege.size()) < count) {
            addPerson(eintraege, count - static_cast<int>(eintraege.size()), counts);
            ++counts.personen;
        }
        // Runs only after the vector has stopped growing, because numberDrawnClasses keeps
        // pointers into it.
        numberDrawnClasses(eintraege);
        return eintraege;
    }

private:
    const AltersgruppeDef& pickAltersgruppe() {
        // Walks the cumulative shares. With shares 20 and 30, the value 35 fails 35 < 20, becomes
        // 15, and 15 < 30 picks the second group.
        int wert = m_random.between(0, 99);
        for (const AltersgruppeDef& a : altersgruppen()) {
            if (wert < a.anteil)
                return a;
            wert -= a.anteil;
        }
        // Reached only when the shares add up to less than the drawn value.
        return altersgruppen().back();
    }

    int pickVerein(const AltersgruppeDef& a) {
        // Guests from another state association only start where no qualification is asked for.
        for (;;) {
            // Draws again until the club is acceptable. Without qualification any club is accepted
            // on the first draw.
            const int index = m_random.between(0, static_cast<int>(vereine().size()) - 1);
            if (!mitQualifikation(a) || !istGastverein(vereine()[static_cast<std::size_t>(index)]))
                return index;
        }
    }

    int geburtsjahr(const AltersgruppeDef& a) {
        // Narrow age groups (span under ten years) draw their year uniformly. Wider, adult groups
        // draw an age instead.
        if (a.maxJahrgang - a.minJahrgang < 10)
            return m_random.between(a.minJahrgang, a.maxJahrgang);
        const int alter = m_random.chance(0.85) ? m_random.between(18, 34) : m_random.between(35, 60);
        // An age of 20 gives kTurnierJahr - 20, which is then pulled into the group's year range.
        return std::clamp(kTurnierJahr - alter, a.minJahrgang, a.maxJahrgang);
    }

    const KlasseZeile* klasse(int altersgruppe, const QString& name) const {
        // at() throws std::out_of_range for an age group key not cached in the constructor.
        for (const KlasseZeile& k : m_klassen.at(altersgruppe)) {
            if (k.bezeichnung == name)
                return &k;
        }
        return nullptr;
    }

    // Exact weight in grams inside the class, as the scale gives it (tenths of a kilogram).
    int gewichtIn(const AltersgruppeDef& a, int klassenIndex) {
        const std::vector<KlasseDef>& klassen = a.klassen;
        const KlasseDef& k = klassen[static_cast<std::size_t>(klassenIndex)];
        int von = 0;
        int bis = 0;
        // Pool groups weigh between 22 and 48 kg. A plus class (no upper bound) spans from its
        // lower bound to 25 kg above it. The first class starts 6 kg under its own limit. Any
        // other class runs from the previous class's limit to its own.
        if (a.poolsystem) {
            von = 22000;
            bis = 48000;
        } else if (k.kleiner < 0) {
            von = k.groesser;
            bis = k.groesser + 25000;
        } else {
            von = klassenIndex == 0 ? k.kleiner - 6000
                                    : klassen[static_cast<std::size_t>(klassenIndex - 1)].kleiner;
            bis = k.kleiner;
        }
        // Gives multiples of 100 g above von and up to bis. For the class under 31.5 kg following
        // one under 28 kg: between(281, 315) * 100, so 28100 to 31500 grams.
        return m_random.between(von / 100 + 1, bis / 100) * 100;
    }

    QVariant ungewogen() {
        // Empty string 75 %, a single space 20 %, NULL 5 %.
        const double wert = m_random.unit();
        if (wert < 0.75)
            return QStringLiteral(""); // empty, not NULL: a new entry
        if (wert < 0.95)
            return QStringLiteral(" "); // a weighing taken back
        // Rarely NULL, as older imports leave it: the list then shows no class in the Waage column.
        return QVariant();
    }

    // A place is given once per weight class and district while free places last.
    int platz(const AltersgruppeDef& a, int klassePK, int bezirkPK) {
        if (!mitQualifikation(a))
            return 0;
        // A new map key starts at zero. Bits 1 to 5 mark the places already given for this age
        // group, class and district.
        unsigned& belegt = m_plaetze[std::make_tuple(a.pk, klassePK, bezirkPK)];
        const int erster = m_random.between(1, 5);
        for (int i = 0; i < 5; ++i) {
            // Tries the places cyclically from a random start. With erster = 3 and place 3 taken,
            // it tries 4, 5, 1 and 2 in turn.
            const int p = (erster - 1 + i) % 5 + 1;
            if ((belegt & (1u << p)) == 0) {
                belegt |= 1u << p;
                return p;
            }
        }
        // When all five places are gone, every further entry gets place 6 or 7; these can repeat.
        return m_random.chance(0.5) ? 6 : 7;
    }

    void addPerson(std::vector<Eintrag>& eintraege, int frei, ParticipantCounts& counts) {
        const AltersgruppeDef& a = pickAltersgruppe();
        const int vereinIndex = pickVerein(a);
        const VereinDef& verein = vereine()[static_cast<std::size_t>(vereinIndex)];
        const VerbandDef& bezirk = bezirkVon(verein);
        // Female for "w" age groups, 40 % of persons in "g" groups, never in "m" groups.
        const bool weiblich = QLatin1String(a.geschlecht) == QLatin1String("w") ||
                              (QLatin1String(a.geschlecht) == QLatin1String("g") && m_random.chance(0.4));

        Eintrag person;
        person.altersgruppe = a.pk;
        // Club keys run from 1 in the order of vereine(), as writeClubs writes them, so the index
        // is shifted by one.
        person.verein = vereinIndex + 1;
        person.vorname =
            text(weiblich ? m_random.pick(vornamenWeiblich()) : m_random.pick(vornamenMaennlich()));
        person.nachname = text(m_random.pick(nachnamen()));
        person.geburtsjahr = geburtsjahr(a);
        // middleIndex adds coin flips, so middle grades are most frequent. With gradVon 1 and
        // gradBis 13, twelve flips give grades 1 to 13.
        person.grad = a.gradVon + m_random.middleIndex(a.gradBis - a.gradVon + 1);
        person.ausgeschrieben = text(verein.bezeichnung);
        person.kuerzel = text(bezirk.kuerzel);
        person.erhoeht = m_random.chance(0.1);
        person.bezahlt = m_random.chance(0.8);
        // Age groups with key 4 and above get a competition licence 90 % of the time; its prefix
        // depends on whether the club is a guest club.
        if (a.pk >= 4 && m_random.chance(0.9))
            person.lizenz = QStringLiteral("%1-%2")
                                .arg(QLatin1String(istGastverein(verein) ? "HH" : "NI"))
                                .arg(m_random.between(100000, 999999));
        if (m_random.chance(0.85))
            person.passnummer = QStringLiteral("JP%1").arg(m_random.between(1000000, 9999999));
        if (m_random.chance(0.05)) {
            static const char* bemerkungen[] = {"Nachmeldung", "Startrecht geprüft", "Zweitstartrecht",
                                                "Ärztliches Attest liegt vor"};
            person.bemerkung = text(m_random.pick(bemerkungen));
        }

        // Which entries the person has; a few take part in Kata only.
        bool gk = !(a.kata && m_random.chance(0.04));
        // gk is false only in Kata age groups, and then kata is always true, so every person has
        // at least one entry.
        bool allkategorie = a.allkategorie && gk && m_random.chance(0.2);
        bool kata = a.kata && (!gk || m_random.chance(0.12));
        // Trims entries that would exceed the remaining count, Kata first. With frei = 1 and all
        // three chosen, Kata is dropped and then Allkategorie.
        if (static_cast<int>(gk) + allkategorie + kata > frei)
            kata = false;
        if (static_cast<int>(gk) + allkategorie + kata > frei)
            allkategorie = false;

        // Keys are handed out in the same order the rows are pushed below (weight class,
        // Allkategorie, Kata), so each pk equals the row's position plus one.
        int naechsterPK = static_cast<int>(eintraege.size()) + 1;
        person.gkTNPK = gk ? naechsterPK++ : -1;
        person.allkategorieTNPK = allkategorie ? naechsterPK++ : -1;
        person.kataTNPK = kata ? naechsterPK++ : -1;

        bool gewogen = false;
        if (gk) {
            Eintrag e = person;
            e.pk = person.gkTNPK;
            const int reale = static_cast<int>(a.klassen.size());
            // Real classes come first in the cached rows, so an index into a.klassen also picks
            // the matching row. Pool groups always use row 0.
            const int index = a.poolsystem ? 0 : m_random.middleIndex(reale);
            const KlasseZeile& k = m_klassen.at(a.pk)[static_cast<std::size_t>(index)];
            e.klasse = k.pk;
            // Classes that are drawn or fought are weighed completely.
            gewogen = k.status >= 2 || m_random.chance(0.25);
            e.gewogen = gewogen ? QVariant(QStringLiteral("x")) : ungewogen();
            // A weighed entry gets an exact weight always in pool groups and half the time
            // otherwise.
            if (gewogen && (a.poolsystem || m_random.chance(0.5)))
                e.gramm = gewichtIn(a, index);
            e.platz = platz(a, e.klasse, bezirk.pk);
            counts.gewogen += gewogen ? 1 : 0;
            eintraege.push_back(e);
        }
        if (allkategorie) {
            Eintrag e = person;
            e.pk = person.allkategorieTNPK;
            e.klasse = klasse(a.pk, QStringLiteral("Allkategorie"))->pk;
            // The Allkategorie row copies the weighing state of the weight-class row. Its weight
            // stays NULL.
            e.gewogen = gewogen ? QVariant(QStringLiteral("x")) : ungewogen();
            e.platz = platz(a, e.klasse, bezirk.pk);
            counts.gewogen += gewogen ? 1 : 0;
            ++counts.allkategorie;
            eintraege.push_back(e);
        }
        if (kata) {
            Eintrag e = person;
            e.pk = person.kataTNPK;
            e.klasse = klasse(a.pk, QStringLiteral("Kata"))->pk;
            // Kata rows are never marked as weighed.
            e.gewogen = ungewogen();
            e.platz = platz(a, e.klasse, bezirk.pk);
            ++counts.kata;
            eintraege.push_back(e);
        }
    }

    // The main module has drawn the classes in status 2 and above: start numbers 1..n.
    void numberDrawnClasses(std::vector<Eintrag>& eintraege) {
        // An ordered map, so the classes are shuffled in a fixed key order and the random draws
        // stay reproducible.
        std::map<std::pair<int, int>, std::vector<Eintrag*>> gezogen;
        for (Eintrag& e : eintraege) {
            for (const KlasseZeile& k : m_klassen.at(e.altersgruppe)) {
                if (k.pk == e.klasse && k.status >= 2)
                    gezogen[{e.altersgruppe, e.klasse}].push_back(&e);
            }
        }
        for (auto& [klasse, liste] : gezogen) {
            // Fisher–Yates shuffle through Random::between rather than std::shuffle, so the order
            // does not depend on the standard library.
            for (std::size_t i = liste.size(); i > 1; --i)
                std::swap(liste[i - 1],
                          liste[static_cast<std::size_t>(m_random.between(0, static_cast<int>(i) - 1))]);
            for (std::size_t i = 0; i < liste.size(); ++i)
                liste[i]->startNr = static_cast<int>(i) + 1;
        }
    }

    Random& m_random;
    std::map<int, std::vector<KlasseZeile>> m_klassen;
    std::map<std::tuple<int, int, int>, unsigned> m_plaetze;
};

} // namespace

// Generates every row first, then inserts them. The values passed to add follow the column list
// one to one, so both must change together.
ParticipantCounts writeParticipants(QSqlDatabase& db, Random& random, int count) {
    ParticipantCounts counts;
    const std::vector<Eintrag> eintraege = Generator(random).run(count, counts);

    SqlInserter teilnehmer(db, QStringLiteral("Teilnehmer"), {QStringLiteral("TeilnehmerPK"),
                                                              QStringLiteral("AltersgruppePK"),
                                                              QStringLiteral("VereinPK"),
                                                              QStringLiteral("Nachname"),
                                                              QStringLiteral("Vorname"),
                                                              QStringLiteral("GradPK"),
                                                              QStringLiteral("GewichtsklassePK"),
                                                              QStringLiteral("gewogen"),
                                                              QStringLiteral("Geburtsjahr"),
                                                              QStringLiteral("StartNR"),
                                                              QStringLiteral("PlatzPK"),
                                                              QStringLiteral("StatusAenderung"),
                                                              QStringLiteral("REDAusgeschrieben"),
                                                              QStringLiteral("REDKuerzel"),
                                                              QStringLiteral("AllkategorieTNPK"),
                                                              QStringLiteral("KataTNPK"),
                                                              QStringLiteral("GKTNPK"),
                                                              QStringLiteral("Meldegelderhoeht"),
                                                              QStringLiteral("GewichtGramm"),
                                                              QStringLiteral("Meldegeldbezahlt"),
                                                              QStringLiteral("Wettkampflizenz"),
                                                              QStringLiteral("Passnummer"),
                                                              QStringLiteral("Bemerkung")});
    SqlInserter zuordnung(db, QStringLiteral("SystemZuordnung"),
                          {QStringLiteral("AltersgruppePK"), QStringLiteral("GewichtsklassePK"),
                           QStringLiteral("TeilnehmerPK"), QStringLiteral("StartNR")});
    for (const Eintrag& e : eintraege) {
        teilnehmer.add({e.pk,
                        e.altersgruppe,
                        e.verein,
                        e.nachname,
                        e.vorname,
                        e.grad,
                        e.klasse,
                        e.gewogen,
                        e.geburtsjahr,
                        e.startNr,
                        e.platz,
                        0,
                        e.ausgeschrieben,
                        e.kuerzel,
                        e.allkategorieTNPK,
                        e.kataTNPK,
                        e.gkTNPK,
                        e.erhoeht ? 1 : 0,
                        e.gramm,
                        e.bezahlt ? 1 : 0,
                        e.lizenz,
                        e.passnummer,
                        e.bemerkung});
        // Only entries with a start number get a SystemZuordnung row.
        if (e.startNr.isValid())
            zuordnung.add({e.altersgruppe, e.klasse, e.pk, e.startNr});
    }
    // Counts the rows actually added to Teilnehmer, which equals count.
    counts.eintraege = teilnehmer.rows();
    return counts;
}

} // namespace demo
