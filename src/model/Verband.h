#pragma once

#include "model/RLObject.h"
#include "model/Verein.h"

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

class Tdm1;
class tVerband;

// A list of associations that owns its items (the children of an association).
class tVerbandListe {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    tVerband* getVerband(int index) const { return m_items.at(static_cast<size_t>(index)).get(); }
    tVerband* items(int index) const { return getVerband(index); }
    tVerband* operator[](int index) const { return getVerband(index); }
    tVerband* Add(std::unique_ptr<tVerband> verband);
    void Clear();

private:
    std::vector<std::unique_ptr<tVerband>> m_items;
};

// An association (row of Verband) as a node of the association tree.
class tVerband : public tRLObject {
public:
    QString Bezeichnung;
    QString Kuerzel;
    QString Nummer;
    int VerbandPK = 0;
    int NaechsteEbenePK = 0; // key of the parent association one level up
    int EbenePK = 0;
    tVereinliste VereinListe;
    tVerbandListe VerbandListe; // child associations

    // The translated name of the association's level.
    QString EbeneName(Tdm1& dm) const;
};

// The association tree cannot be built: an association names a parent that is not in the list.
class VerbandsbaumFehler : public std::runtime_error {
public:
    explicit VerbandsbaumFehler(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Builds the association tree from table Verband and returns the node of the root association
// (nullptr when the table is empty). A missing parent throws VerbandsbaumFehler with
// "Falscher Verband/Wrong Organization" followed by the child's name; database errors throw DbError.
std::unique_ptr<tVerband> VerbandsbaumLaden(Tdm1& dm, int rootVerbandPK);
