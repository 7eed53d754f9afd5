#pragma once

#include "model/RLObject.h"

#include <QString>
#include <memory>
#include <vector>

class Tdm1;

// A club (row of Verein) with its contact person.
class tVerein : public tRLObject {
public:
    int VereinPK = 0;
    QString Bezeichnung;
    QString SortierBezeichnung;
    QString Vereinsnummer;
    QString Nachname;
    QString Vorname;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Telefonp;
    QString Telefond;
    QString Handy;
    QString Email;
    QString Fax;

    // Loads the club piVereinPK; false (object unchanged) when there is no such row.
    bool GetFromDB(Tdm1& dm, int piVereinPK);
    // Inserts the club when New, else updates it (StatusAenderung 0); then New and Changed are false.
    // The key of a new club is set by the caller. Throws DbError.
    void SaveToDB(Tdm1& dm);
};

// A list of clubs that owns its items.
class tVereinliste {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    tVerein* getVerein(int index) const { return m_items.at(static_cast<size_t>(index)).get(); }
    tVerein* items(int index) const { return getVerein(index); }
    tVerein* operator[](int index) const { return getVerein(index); }
    tVerein* Add(std::unique_ptr<tVerein> verein);
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<tVerein>> m_items;
};
