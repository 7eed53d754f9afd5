/*
 * Builds and holds the association tree: each tVerband owns its child associations through
 * tVerbandListe, which takes unique_ptr items and hands out raw pointers that stay valid while the
 * list holds them. VerbandsbaumLaden reads every Verband row into a flat owning list and then
 * moves each node into the child list of its parent until the root is reached.
 */
#include "model/Verband.h"

#include "data/ResultSet.h"
#include "data/Tdm1.h"

#include <algorithm>

tVerband* tVerbandListe::Add(std::unique_ptr<tVerband> verband) {
    m_items.push_back(std::move(verband));
    return m_items.back().get();
}

void tVerbandListe::Clear() {
    m_items.clear();
}

QString tVerband::EbeneName(Tdm1& dm) const {
    return dm.EbenenBezeichnung(EbenePK);
}

std::unique_ptr<tVerband> VerbandsbaumLaden(Tdm1& dm, int rootVerbandPK) {
    // The working list holds the nodes not yet attached; the nodes that stay outside the returned tree
    // are freed with it.
    std::vector<std::unique_ptr<tVerband>> flach;
    {
        const auto q = dm.DBNewQuery(
            QStringLiteral("select Bezeichnung, VerbandPK, Kuerzel, EbenePK, NaechsteEbenePK, "
                           "Nummer, Aktiv ") +
            QStringLiteral("from Verband ") + QStringLiteral("order by EbenePK desc, VerbandPK"));
        for (q->first(); !q->eof(); q->next()) {
            auto v = std::make_unique<tVerband>();
            v->Bezeichnung = q->asString(QStringLiteral("Bezeichnung"));
            v->Kuerzel = q->asString(QStringLiteral("Kuerzel"));
            v->Nummer = q->asString(QStringLiteral("Nummer"));
            v->VerbandPK = q->asInteger(QStringLiteral("VerbandPK"));
            v->NaechsteEbenePK = q->asInteger(QStringLiteral("NaechsteEbenePK"));
            v->EbenePK = q->asInteger(QStringLiteral("EbenePK"));
            flach.push_back(std::move(v));
        }
    }
    // An empty table gives no tree rather than an error.
    if (flach.empty())
        return nullptr;

    // Rows come lowest level first, so a node has all its children before it is attached itself.
    while (flach.size() > 1) {
        // The front node is moved under its parent, found further back in the list. Example: rows
        // A (parent B), B (parent R), R: A goes under B, B under R, and R is returned. When
        // rootVerbandPK is not in the table, the last node left is returned.
        tVerband* erster = flach.front().get();
        if (erster->VerbandPK == rootVerbandPK)
            break;
        // The search starts after the front node, so a node never becomes its own child.
        const auto eltern = std::find_if(flach.begin() + 1, flach.end(), [erster](const auto& v) {
            return v->VerbandPK == erster->NaechsteEbenePK;
        });
        if (eltern == flach.end())
            throw VerbandsbaumFehler(QStringLiteral("Falscher Verband/Wrong Organization") +
                                     erster->Bezeichnung);
        (*eltern)->VerbandListe.Add(std::move(flach.front()));
        flach.erase(flach.begin());
    }
    return std::move(flach.front());
}
