/*
 * Saves a club and everything that hangs on it inside one transaction, and answers the club
 * editor's lookups with parameterised SQL through the shared Tdm1. Speichern sets the order:
 * counter and key for a new club, the club row, then membership rows and participant texts, then
 * the lot. Each helper writes only through m_dm, m_turnier or m_losen, so all writes fall inside
 * the same transaction. On DbError the caller's object is restored from a copy, the tournament
 * data is re-read and the error goes on to the caller. The free functions cut club texts to the
 * participant column widths.
 */
#include "model/TdmVerein.h"

#include "data/DbError.h"
#include "data/ResultSet.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "data/Transaction.h"
#include "model/TdmLosen.h"
#include "model/Verein.h"

namespace {
// Texts are written as texts: a missing association gives '' rather than NULL.
QVariant text(const QString& value) {
    // A null QString becomes an empty one so the parameter binds as '' instead of NULL; a non-null
    // text passes unchanged.
    return value.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(value);
}
} // namespace

QString FuerTeilnehmerspalte(const QString& text, int laenge) {
    // left() returns the whole text when it is shorter; a 50-character name with laenge 40 keeps
    // its first 40 characters.
    return text.left(laenge);
}

TeilnehmerVereinstexte TeilnehmerVereinstexteLesen(Tdm1& dm, int vereinPK, const QString& vereinName,
                                                   int verbandEbene) {
    // At list level 9 the club's own name is shown; any other level takes the association name
    // from the membership rows.
    const QString ausgeschrieben = verbandEbene == 9 ? vereinName : dm.VereinVerbandBezeichnung(vereinPK);
    const QString kuerzel = dm.VereinVerbandKuerzel(vereinPK);
    TeilnehmerVereinstexte texte;
    texte.REDAusgeschrieben = FuerTeilnehmerspalte(ausgeschrieben, kREDAusgeschriebenLaenge);
    texte.REDKuerzel = FuerTeilnehmerspalte(kuerzel, kREDKuerzelLaenge);
    // Cutting is found by comparing with the uncut texts, so a text of exactly 40 or 6 characters
    // is not marked as cut.
    texte.gekuerzt = texte.REDAusgeschrieben != ausgeschrieben || texte.REDKuerzel != kuerzel;
    return texte;
}

TdmVerein::TdmVerein(Tdm1& dm, TdmTurnier& turnier, TdmLosen& losen)
    : m_dm(dm), m_turnier(turnier), m_losen(losen) {}

int TdmVerein::UntersterVerband(int vereinPK) {
    const auto q =
        m_dm.DBNewQuery(Tdm1::SqlZeilen({QStringLiteral("select * from  VereinVerband"),
                                         QStringLiteral(" where VereinPK =  "), QStringLiteral(" :VereinPK"),
                                         QStringLiteral(" order by EbenePK desc")}),
                        {{QStringLiteral("VereinPK"), vereinPK}});
    // Rows come by EbenePK descending, so the first row is the one with the highest level number;
    // no row gives -1.
    return q->isEmpty() ? -1 : q->asInteger(QStringLiteral("VerbandPK"));
}

bool TdmVerein::BezeichnungVergeben(int vereinPK, const QString& bezeichnung) {
    const auto q = m_dm.DBNewQuery(
        Tdm1::SqlZeilen({QStringLiteral("select count(*) as ANZAHL"), QStringLiteral(" from Verein"),
                         QStringLiteral(" where VereinPK <> "), QStringLiteral(" :VereinPK"),
                         QStringLiteral(" and Bezeichnung = :Bezeichnung")}),
        {{QStringLiteral("VereinPK"), vereinPK}, {QStringLiteral("Bezeichnung"), bezeichnung}});
    // An empty result counts as not taken.
    return !q->isEmpty() && q->asInteger(QStringLiteral("ANZAHL")) > 0;
}

void TdmVerein::Speichern(tVerein& verein, const std::vector<VereinVerbandZeile>& pfad, bool verbaendeNeu) {
    // The copy is taken before any change, so a failed save can put back New, the key and the
    // flags.
    const tVerein vorher = verein;
    const bool neu = verein.New;
    try {
        Transaction transaktion(m_dm);
        if (neu) {
            // The counter's update takes the write lock first, so the highest key read next stays the
            // highest until the commit: two workstations creating clubs at once get different keys.
            m_turnier.VereinPKZaehlerErhoehen();
            verein.VereinPK = m_dm.MaxVereinPK() + 1;
        }
        // Marked changed before saving, since the save operations go by these flags.
        verein.Changed = true;
        verein.SaveToDB(m_dm);
        // A new club always gets its membership rows and participant texts, even when verbaendeNeu
        // is false.
        if (verbaendeNeu || neu) {
            VerbaendeSchreiben(verein.VereinPK, pfad);
            TeilnehmertexteSchreiben(verein);
        }
        // Lots are kept per club only when the tournament draws lots at level 9.
        if (m_turnier.TurnierLosEbene() == 9)
            LosAbgleichen(verein.VereinPK, neu);
        // Commit is the last step, so an exception in any step above leaves the transaction
        // uncommitted.
        transaktion.commit();
    } catch (const DbError&) {
        verein = vorher;
        try {
            m_turnier.Refresh(); // the counter read inside the transaction is gone with it
        } catch (const DbError&) {
            // The save's own error is the one to report.
        }
        // Rethrows the save's own DbError, not one from Refresh.
        throw;
    }
}

void TdmVerein::VerbaendeSchreiben(int vereinPK, const std::vector<VereinVerbandZeile>& pfad) {
    // The old membership rows go first, so pfad replaces them; an empty pfad leaves the club with
    // none.
    m_dm.VereinVerbaendeLoeschen(vereinPK);
    const QString einfuegen = Tdm1::SqlZeilen(
        {QStringLiteral("insert Into VereinVerband"), QStringLiteral("(VereinPK, EbenePK, VerbandPK)"),
         QStringLiteral("Values"), QStringLiteral("( :VereinPK, :EbenePK, :VerbandPK)")});
    // One insert per path row, each bound with the club key and that row's level and association.
    for (const VereinVerbandZeile& zeile : pfad)
        m_dm.DBExecute(einfuegen, false,
                       {{QStringLiteral("VereinPK"), vereinPK},
                        {QStringLiteral("EbenePK"), zeile.EbenePK},
                        {QStringLiteral("VerbandPK"), zeile.VerbandPK}});
}

void TdmVerein::TeilnehmertexteSchreiben(const tVerein& verein) {
    // Every participant of the club gets the same cut texts, taken at the tournament's association
    // level.
    const TeilnehmerVereinstexte texte = TeilnehmerVereinstexteLesen(
        m_dm, verein.VereinPK, verein.Bezeichnung, m_turnier.TurnierVerbandEbene());
    m_dm.DBExecute(Tdm1::SqlZeilen({QStringLiteral("Update Teilnehmer"),
                                    QStringLiteral(" Set RedAusgeschrieben = :RedAusgeschrieben,"),
                                    QStringLiteral(" RedKuerzel = :RedKuerzel"),
                                    QStringLiteral(" where VereinPK =  :VereinPK")}),
                   false,
                   {{QStringLiteral("RedAusgeschrieben"), text(texte.REDAusgeschrieben)},
                    {QStringLiteral("RedKuerzel"), text(texte.REDKuerzel)},
                    {QStringLiteral("VereinPK"), verein.VereinPK}});
}

void TdmVerein::LosAbgleichen(int vereinPK, bool neu) {
    // A club outside the tournament association loses its lots and gets no new one.
    if (!m_dm.VereinImTurnierverband(vereinPK)) {
        m_losen.LoseDeleteByVerband1(vereinPK);
        return;
    }
    // A negative lot status leaves the lots as they are.
    if (m_dm.LoseStatus() < 0)
        return;
    // A new club always gets a lot appended; an existing one only when it has none (-1), so a lot
    // numbered 0 still counts as present.
    if (neu || m_losen.GetLosNRbyVerbandPK(vereinPK) == -1)
        m_dm.LosAnhaengen(vereinPK);
}
