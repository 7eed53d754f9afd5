/*
 * Holds tTeilnehmer pointers in a QList with indexed access, appending, removal by index and const
 * iteration. Removing or clearing only drops the pointers, never the objects, so whoever owns them
 * must keep them alive while they are listed.
 */
#pragma once

#include <QList>

class tTeilnehmer;

// A list of participant-entry references. It does not own its items.
class tTeilnehmerliste {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // The index must lie in 0..Count()-1; items and operator[] give the same result.
    tTeilnehmer* getTeilnehmer(int index) const { return m_items.at(index); }
    tTeilnehmer* items(int index) const { return getTeilnehmer(index); }
    tTeilnehmer* operator[](int index) const { return getTeilnehmer(index); }

    void Add(tTeilnehmer* teilnehmer) { m_items.append(teilnehmer); }
    void Delete(int index) { m_items.removeAt(index); }
    void Clear() { m_items.clear(); }

    QList<tTeilnehmer*>::const_iterator begin() const { return m_items.cbegin(); }
    QList<tTeilnehmer*>::const_iterator end() const { return m_items.cend(); }

private:
    QList<tTeilnehmer*> m_items;
};
