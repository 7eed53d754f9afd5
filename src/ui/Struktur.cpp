/*
 * Shows a read-only tree of associations loaded below a root association and reports selection
 * changes with the selected tVerband. init loads the tree into the frame's own tVerband object,
 * and each tree item stores a raw pointer to its association in a user role. Every lookup, search
 * and path walk reads those pointers back through VerbandVon. The pointers stay valid only while
 * m_RootVerband holds the loaded tree, which is why items are always cleared before it is replaced
 * or destroyed.
 */
#include "ui/Struktur.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Item data role holding the raw tVerband pointer; the object is owned by m_RootVerband.
constexpr int kVerbandRolle = Qt::UserRole + 1;

// Sorts the children of a node by name, then each child's children the same way.
void KinderSortieren(QTreeWidgetItem* knoten) {
    // Takes the children out, sorts them and puts them back. stable_sort keeps the load order of
    // equal names, and the comparison follows the user's locale.
    QList<QTreeWidgetItem*> kinder = knoten->takeChildren();
    std::stable_sort(kinder.begin(), kinder.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return QString::localeAwareCompare(a->text(0), b->text(0)) < 0;
    });
    knoten->addChildren(kinder);
    for (QTreeWidgetItem* kind : kinder)
        KinderSortieren(kind);
}
} // namespace

TfraStruktur::TfraStruktur(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("fraStruktur"));
    m_trvStruktur = new QTreeWidget(this);
    m_trvStruktur->setObjectName(QStringLiteral("trvStruktur"));
    m_trvStruktur->setHeaderHidden(true);
    m_trvStruktur->setColumnCount(1);
    m_trvStruktur->setIndentation(10);
    m_trvStruktur->setRootIsDecorated(true);
    m_trvStruktur->setSelectionMode(QAbstractItemView::SingleSelection);
    m_trvStruktur->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_trvStruktur->setUniformRowHeights(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_trvStruktur);
    connect(m_trvStruktur, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* aktuell) { emit trvStrukturChange(VerbandVon(aktuell)); });
}

TfraStruktur::~TfraStruktur() {
    // The nodes point into the tree; clear them before the tree goes, without announcing it.
    m_trvStruktur->blockSignals(true);
    m_trvStruktur->clear();
}

void TfraStruktur::init(Tdm1& dm, int pRootVerbandPK) {
    // Loaded into a local first: if loading throws, the tree shown and m_RootVerband stay as they
    // were.
    std::unique_ptr<tVerband> wurzel = VerbandsbaumLaden(dm, pRootVerbandPK);
    m_trvStruktur->setEnabled(false);
    // The items are cleared before the old tree is freed by the assignment, so no item outlives
    // its association.
    m_trvStruktur->clear();
    m_RootVerband = std::move(wurzel);
    if (m_RootVerband) {
        auto* oben = new QTreeWidgetItem(m_trvStruktur, QStringList{m_RootVerband->Bezeichnung});
        oben->setData(0, kVerbandRolle, QVariant::fromValue<void*>(m_RootVerband.get()));
        // The root's direct children are added in load order and not sorted. Only the levels below
        // them are sorted, by KinderSortieren.
        KnotenFuellen(oben, m_RootVerband.get());
        oben->setExpanded(true);
    }
    m_trvStruktur->setEnabled(true);
}

void TfraStruktur::KnotenFuellen(QTreeWidgetItem* knoten, const tVerband* verband) {
    for (int i = 0; i < verband->VerbandListe.Count(); ++i) {
        tVerband* kindVerband = verband->VerbandListe.getVerband(i);
        auto* kind = new QTreeWidgetItem(knoten, QStringList{kindVerband->Bezeichnung});
        kind->setData(0, kVerbandRolle, QVariant::fromValue<void*>(kindVerband));
        KnotenFuellen(kind, kindVerband);
        KinderSortieren(kind);
    }
}

tVerband* TfraStruktur::VerbandVon(const QTreeWidgetItem* knoten) {
    return knoten == nullptr ? nullptr
                             : static_cast<tVerband*>(knoten->data(0, kVerbandRolle).value<void*>());
}

void TfraStruktur::Auswaehlen(QTreeWidgetItem* knoten) {
    // Ancestors are expanded first so the item is visible before it is made current and scrolled
    // to.
    for (QTreeWidgetItem* p = knoten->parent(); p != nullptr; p = p->parent())
        p->setExpanded(true);
    m_trvStruktur->setCurrentItem(knoten);
    m_trvStruktur->scrollToItem(knoten);
}

void TfraStruktur::SelectNodeByVerbandPK(int pVerbandPK) {
    // Does not stop at a match: if several nodes carry the key, the last one in tree order stays
    // selected.
    for (QTreeWidgetItemIterator it(m_trvStruktur); *it != nullptr; ++it) {
        const tVerband* v = VerbandVon(*it);
        if (v != nullptr && v->VerbandPK == pVerbandPK)
            Auswaehlen(*it);
    }
}

void TfraStruktur::SelectNodeByBezeichnungStart(const QString& pSuchstring) {
    if (pSuchstring.isEmpty())
        return;
    // Both sides are upper-cased for a case-insensitive match, and contains also matches inside
    // the name: "OST" finds "Nordost". The first hit in pre-order wins.
    const QString gesucht = pSuchstring.toUpper();
    for (QTreeWidgetItemIterator it(m_trvStruktur); *it != nullptr; ++it) {
        const tVerband* v = VerbandVon(*it);
        if (v != nullptr && v->Bezeichnung.toUpper().contains(gesucht)) {
            Auswaehlen(*it);
            return;
        }
    }
}

tVerband* TfraStruktur::SelectedVerband() const {
    return VerbandVon(m_trvStruktur->currentItem());
}

std::vector<const tVerband*> TfraStruktur::SelectedPfad() const {
    std::vector<const tVerband*> pfad;
    // Walks from the selected item upward: the selected association comes first, the top one last.
    // Without a selection the result is empty.
    for (const QTreeWidgetItem* k = m_trvStruktur->currentItem(); k != nullptr; k = k->parent()) {
        const tVerband* v = VerbandVon(k);
        pfad.push_back(v);
        // The association of level 2 is included, then the walk stops, even if further parents
        // exist.
        if (v->EbenePK == 2)
            break;
    }
    return pfad;
}
