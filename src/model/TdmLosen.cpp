/*
 * Answers lot-number queries on table Lose through the shared Tdm1 and registers the live module
 * as a process-wide instance. The constructor opens the three draw-scheme tables before it
 * publishes itself.
 */
#include "model/TdmLosen.h"

#include "data/Tdm1.h"

namespace {
TdmLosen* g_instance = nullptr;
}

TdmLosen::TdmLosen(Tdm1& dm, QObject* parent) : QObject(parent), m_dm(dm) {
    // The draw schemes belong to the main module; opening them checks that the tables are there.
    m_tblDefLosSchema = *m_dm.DBNewQuery(QStringLiteral("select * from DefLosSchema"));
    m_tblAktLosSchema = *m_dm.DBNewQuery(QStringLiteral("select * from AktLosSchema"));
    m_tblAktLosschemaZeile = *m_dm.DBNewQuery(QStringLiteral("select * from AktLosschemaZeile"));
    // Set only after all three tables opened, so a constructor that throws leaves no instance
    // registered.
    g_instance = this;
}

TdmLosen::~TdmLosen() {
    // Another module may have registered since; the instance is cleared only while it still points
    // here.
    if (g_instance == this)
        g_instance = nullptr;
}

TdmLosen* TdmLosen::instance() {
    return g_instance;
}

int TdmLosen::GetLosNRbyVerbandPK(int verbandPK) {
    const ResultSet r = m_dm.DBSelect(QStringLiteral("select LosNR from Lose where VerbandPK = ") +
                                      QString::number(verbandPK));
    // With several lots for the key, the first row returned decides.
    return r.isEmpty() ? -1 : r.asInteger(QStringLiteral("LosNR"));
}

void TdmLosen::LoseDeleteByVerband1(int verbandPK) {
    m_dm.DBExecute(QStringLiteral("Delete from Lose where VerbandPK = ") + QString::number(verbandPK), true);
}
