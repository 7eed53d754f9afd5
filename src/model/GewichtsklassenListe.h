/*
 * Keeps pointers to weight classes in insertion order, read by index or iterated as a const range.
 * Index access goes through QList::at, so an index outside 0..Count()-1 must not be passed.
 * liste() hands out the list itself, so callers can reorder it in place.
 */
#pragma once

#include <QList>

class tGewichtsklasse;

// A list of weight-class references in a chosen order. It does not own its items.
class tGewichtsklassenListe {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    tGewichtsklasse* getGewichtsklasse(int index) const { return m_items.at(index); }
    tGewichtsklasse* items(int index) const { return getGewichtsklasse(index); }
    tGewichtsklasse* operator[](int index) const { return getGewichtsklasse(index); }
    int IndexOf(const tGewichtsklasse* klasse) const;

    void Add(tGewichtsklasse* klasse) { m_items.append(klasse); }
    // Removes only the pointer; the weight class itself is not deleted.
    void Delete(int index) { m_items.removeAt(index); }
    void Clear() { m_items.clear(); }

    QList<tGewichtsklasse*>& liste() { return m_items; }
    QList<tGewichtsklasse*>::const_iterator begin() const { return m_items.cbegin(); }
    QList<tGewichtsklasse*>::const_iterator end() const { return m_items.cend(); }

private:
    QList<tGewichtsklasse*> m_items;
};
