/*
 * Loads an age group's row and its weight classes from the database into tAltersgruppe.
 * CreateFromDB fills the plain fields. ReadGewichtsklassenFromDB then passes each class through
 * AddGewichtsklasse, which keeps ownership in m_klassen and the pointer in GewichtsklassenList.
 * UpdateGewichtsklassenListByGewicht has to run after classes are added or deleted, because
 * Gewichtsliste reads only the by-weight view. Cleanup releases the classes and empties both
 * lists, after which any pointer to a class held elsewhere is invalid.
 */
#include "model/Altersgruppe.h"

#include "app/Messages.h"
#include "data/ResultSet.h"
#include "data/Tdm1.h"
#include "model/Gewichtsklasse.h"
#include "model/Zahlenformat.h"

#include <algorithm>

namespace {
// The index is the gender code held in fGeschlecht; both the getter and the setter keep to 0..2.
const QString kGeschlechter[] = {QStringLiteral("w"), QStringLiteral("m"), QStringLiteral("g")};

tGoldenscoreTyp goldenScoreTyp(int wert) {
    // Any stored number other than 1 or 2, negative ones included, becomes gtKeinGoldeScore.
    return wert == gtBegrenzt ? gtBegrenzt : wert == gtUnbegrenzt ? gtUnbegrenzt : gtKeinGoldeScore;
}
} // namespace

tAltersgruppe::tAltersgruppe() = default;

tAltersgruppe::~tAltersgruppe() = default;

QString tAltersgruppe::GeschlechtDBValue() const {
    // A code outside 0..2, possible through setGGeschlecht, gives an empty text instead of reading
    // past the array.
    return fGeschlecht >= 0 && fGeschlecht < 3 ? kGeschlechter[fGeschlecht] : QString();
}

void tAltersgruppe::setGeschlechtDBValue(const QString& wert) {
    for (int code = 0; code < 3; ++code) {
        // The comparison is exact, so "W" or " w" falls through to the error.
        if (wert == kGeschlechter[code]) {
            fGeschlecht = code;
            return;
        }
    }
    ZeigeFehler(1051, QStringLiteral("Ungültiges Geschlechtkennzeichen ") + wert, 0, false);
}

bool tAltersgruppe::CreateFromDB(Tdm1& dm, int piDBPK) {
    // The key is appended as a number, so the query text needs no quoting.
    const auto q = dm.DBNewQuery(QStringLiteral("Select * from AktAltersgruppe where AltersgruppePK =") +
                                 QString::number(piDBPK));
    if (q->isEmpty()) {
        QString text =
            MsgText(1050, QStringLiteral("Die Altersgruppe %s kann in der Datenbank nicht gefunden werden."));
        // Every "%s" in the message is replaced; with key 17 and the default text this gives "Die
        // Altersgruppe 17 kann in der Datenbank nicht gefunden werden.".
        text.replace(QStringLiteral("%s"), QString::number(piDBPK));
        ZeigeFehler(1050, text, 0, false);
        return false;
    }
    const ResultSet& r = *q;
    PK = piDBPK;
    // A freshly loaded group counts as unchanged.
    New = Changed = Deleted = false;
    Bezeichnung = r.asString(QStringLiteral("Bezeichnung"));
    // An unknown gender text shows error 1051, but the load goes on and still returns true.
    setGeschlechtDBValue(r.asString(QStringLiteral("Geschlecht")));
    Allkategorie = r.asBoolean(QStringLiteral("Allkategorie"));
    Kata = r.asBoolean(QStringLiteral("Kata"));
    Poolsystem = r.asBoolean(QStringLiteral("Poolsystem"));
    AlleTNinErgebnisliste = r.asBoolean(QStringLiteral("AlleTNinErgebnisliste"));
    MinJahrgang = r.asInteger(QStringLiteral("MinJahrgang"));
    MaxJahrgang = r.asInteger(QStringLiteral("MaxJahrgang"));
    Toleranz = r.asInteger(QStringLiteral("Toleranz"));
    LosverfahrenPK = r.asInteger(QStringLiteral("LosverfahrenPK"));
    KampfzeitMinuten = r.asInteger(QStringLiteral("KampfzeitMinuten"));
    KampfzeitSekunden = r.asInteger(QStringLiteral("KampfzeitSekunden"));
    GoldenScoreTyp = goldenScoreTyp(r.asInteger(QStringLiteral("GoldenScoreTyp")));
    GoldenScoreMinuten = r.asInteger(QStringLiteral("GoldenScoreMinuten"));
    GoldenScoreSekunden = r.asInteger(QStringLiteral("GoldenScoreSekunden"));
    // Only the value 1 turns these flags on; any other number leaves them off.
    Aufruecken = r.asInteger(QStringLiteral("Aufruecken")) == 1;
    GewichtanWaageaendern = r.asInteger(QStringLiteral("GewichtAnWaageAendern")) == 1;
    Meldegelder.Gewichtsklassen = r.asFloat(QStringLiteral("Meldegeld"));
    Meldegelder.Kata = r.asFloat(QStringLiteral("MeldegeldKata"));
    Meldegelder.Allkategorie = r.asFloat(QStringLiteral("MeldegeldAllkategorie"));
    Meldegelder.Gewichtsklassenerhoeht = r.asFloat(QStringLiteral("Meldegelderhoeht"));
    Meldegelder.kataerhoeht = r.asFloat(QStringLiteral("MeldegeldKataerhoeht"));
    Meldegelder.Allkategorieerhoeht = r.asFloat(QStringLiteral("MeldegeldAllkategorieerho"));
    return true;
}

void tAltersgruppe::ReadGewichtsklassenFromDB(Tdm1& dm, const QString& psANdCondition) {
    // Classes are read for the current PK, so CreateFromDB or a set PK must come first.
    // psANdCondition goes into the SQL text unchanged, between the key and the order clause.
    auto q = dm.DBNewQuery(QStringLiteral("Select * from AktGewichtsklasse where AltersgruppePK =") +
                           QString::number(PK) + psANdCondition +
                           QStringLiteral(" order by GewichtGroesser, GewichtGroesserGramm, GewichtKleiner, "
                                          "GewichtKleinerGramm"));
    // Classes are appended, not replaced: reading twice holds each class twice.
    for (q->first(); !q->eof(); q->next()) {
        auto klasse = std::make_unique<tGewichtsklasse>();
        klasse->AssignRecord(*q);
        klasse->AltersgruppePK = PK;
        AddGewichtsklasse(std::move(klasse));
    }
}

void tAltersgruppe::ReadOffeneGewichtsklassenFromDB(Tdm1& dm) {
    // Classes with status 2 or higher are left out. The trailing blank keeps the condition apart
    // from the order clause that follows it.
    ReadGewichtsklassenFromDB(dm, QStringLiteral(" AND Status < ") + QString::number(2) + QLatin1Char(' '));
}

tGewichtsklasse* tAltersgruppe::AddGewichtsklasse(std::unique_ptr<tGewichtsklasse> klasse) {
    tGewichtsklasse* k = klasse.get();
    m_klassen.push_back(std::move(klasse));
    // The list gets only the raw pointer; m_klassen keeps the class alive.
    GewichtsklassenList.Add(k);
    k->Altersgruppe = this;
    return k;
}

QString tAltersgruppe::SortText(int sortvalue) {
    // Zero-padding makes text order follow number order for non-negative keys of up to 7 digits.
    // For example, 9000 becomes "0009000" and sorts before "0066000", whereas unpadded "9000"
    // would sort after "66000".
    return QString::number(sortvalue).rightJustified(7, QLatin1Char('0'));
}

void tAltersgruppe::UpdateGewichtsklassenListByGewicht() {
    ViewGewichtsklassenListByGewicht.Clear();
    for (tGewichtsklasse* k : GewichtsklassenList) {
        if (!k->Deleted)
            ViewGewichtsklassenListByGewicht.Add(k);
    }
    auto& view = ViewGewichtsklassenListByGewicht.liste();
    // Every class with a lower bound has Sortvalue 999999 and so comes last. std::sort fixes no
    // order among such equal keys.
    std::sort(view.begin(), view.end(), [](const tGewichtsklasse* a, const tGewichtsklasse* b) {
        return QString::compare(SortText(a->Sortvalue()), SortText(b->Sortvalue()), Qt::CaseInsensitive) < 0;
    });
}

QString tAltersgruppe::Gewichtsliste(bool /*piMitKataUndAllKategorie*/) const {
    // The pseudo-classes carry no bounds, so they add nothing to the text either way.
    QString text;
    const auto anhaengen = [&text](const QString& teil) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += teil;
    };
    for (const tGewichtsklasse* k : ViewGewichtsklassenListByGewicht) {
        // The deleted flag is checked again because it may have been set after the last rebuild of
        // the view.
        if (k->Deleted || k->IstPoolklasse())
            continue;
        // A class can add both an upper and a lower bound. A bound of 0 or -1 (NULL in the table)
        // adds nothing.
        if (k->Gewichtkleiner > 0)
            anhaengen(QLatin1Char('-') + Zahlenformat::KgKurz(k->Gewichtkleiner));
        if (k->GewichtGroesser > 0)
            anhaengen(QLatin1Char('+') + Zahlenformat::KgKurz(k->GewichtGroesser));
    }
    return text;
}

void tAltersgruppe::Cleanup() {
    // Runs from the end so that Delete(i) does not shift the indexes still to be visited.
    for (int i = GewichtsklassenList.Count() - 1; i >= 0; --i) {
        tGewichtsklasse* k = GewichtsklassenList.items(i);
        k->Cleanup();
        // The class leaves the list before it is freed, so the list never holds a freed pointer.
        GewichtsklassenList.Delete(i);
        const auto owned =
            std::find_if(m_klassen.begin(), m_klassen.end(),
                         [k](const std::unique_ptr<tGewichtsklasse>& p) { return p.get() == k; });
        // A class in the list that m_klassen does not own is only unlinked, not freed.
        if (owned != m_klassen.end())
            m_klassen.erase(owned);
    }
    // The view referred to the released classes.
    ViewGewichtsklassenListByGewicht.Clear();
    // Frees any owned class that was no longer in GewichtsklassenList.
    m_klassen.clear();
}
