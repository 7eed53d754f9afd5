/*
 * Finds a weight class by pointer identity; gives -1 when it is not in the list.
 */
#include "model/GewichtsklassenListe.h"

int tGewichtsklassenListe::IndexOf(const tGewichtsklasse* klasse) const {
    return static_cast<int>(m_items.indexOf(const_cast<tGewichtsklasse*>(klasse)));
}
