#pragma once

#include "data/Tdm1.h"

// A database transaction that rolls back unless committed, so every way out of a block that fails
// leaves the database as it was.
class Transaction {
public:
    explicit Transaction(Tdm1& dm) : m_dm(dm) { m_dm.beginTransaction(); }
    ~Transaction() {
        if (!m_done)
            m_dm.rollbackTransaction();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        m_dm.commitTransaction();
        m_done = true;
    }

private:
    Tdm1& m_dm;
    bool m_done = false;
};
