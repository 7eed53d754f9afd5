#pragma once

#include "model/Verband.h"

#include <QFrame>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class Tdm1;

// The association tree: a read-only tree of the associations below a root association, with selection
// by key and a search by name. Every node carries its tVerband; the frame owns the loaded tree.
class TfraStruktur : public QFrame {
    Q_OBJECT
public:
    explicit TfraStruktur(QWidget* parent = nullptr);
    ~TfraStruktur() override;

    // Loads the tree below pRootVerbandPK and shows it. The root's direct children keep the load order
    // (level, then key); every level below them is sorted by name. A broken tree throws
    // VerbandsbaumFehler, a database error DbError.
    void init(Tdm1& dm, int pRootVerbandPK);
    // Selects (and shows) the node of the association; nothing for a key no node has.
    void SelectNodeByVerbandPK(int pVerbandPK);
    // Selects the first node, in tree order, whose name contains the text in any case; an empty text
    // selects nothing.
    void SelectNodeByBezeichnungStart(const QString& pSuchstring);
    // The association of the selected node, nullptr without selection.
    tVerband* SelectedVerband() const;
    // The selected association and its parents up to the top node or the association of level 2.
    std::vector<const tVerband*> SelectedPfad() const;

    QTreeWidget* trvStruktur() const { return m_trvStruktur; }
    tVerband* RootVerband() const { return m_RootVerband.get(); }

signals:
    // The selection changed (also to none).
    void trvStrukturChange(tVerband* verband);

private:
    void KnotenFuellen(QTreeWidgetItem* knoten, const tVerband* verband);
    static tVerband* VerbandVon(const QTreeWidgetItem* knoten);
    void Auswaehlen(QTreeWidgetItem* knoten);

    QTreeWidget* m_trvStruktur = nullptr;
    std::unique_ptr<tVerband> m_RootVerband;
};
