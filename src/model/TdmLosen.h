#pragma once

#include "data/ResultSet.h"

#include <QObject>

class Tdm1;

// The lots data module: the lot numbers of associations and clubs in table Lose. On creation it opens
// the draw-scheme tables (so they must exist: a missing one throws DbError); nothing else reads them.
class TdmLosen : public QObject {
    Q_OBJECT
public:
    explicit TdmLosen(Tdm1& dm, QObject* parent = nullptr);
    ~TdmLosen() override;

    static TdmLosen* instance();
    Tdm1& dm() const { return m_dm; }

    // LosNR of the first lot of the key; 0 for a lot without number, -1 when the key has no lot.
    int GetLosNRbyVerbandPK(int verbandPK);
    // Deletes every lot of the key (logged statement).
    void LoseDeleteByVerband1(int verbandPK);

    const ResultSet& tblDefLosSchema() const { return m_tblDefLosSchema; }
    const ResultSet& tblAktLosSchema() const { return m_tblAktLosSchema; }
    const ResultSet& tblAktLosschemaZeile() const { return m_tblAktLosschemaZeile; }

private:
    Tdm1& m_dm;
    ResultSet m_tblDefLosSchema;
    ResultSet m_tblAktLosSchema;
    ResultSet m_tblAktLosschemaZeile;
};
