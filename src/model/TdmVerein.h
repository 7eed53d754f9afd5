#pragma once

#include <QString>
#include <vector>

class Tdm1;
class TdmLosen;
class TdmTurnier;
class tVerein;

// One membership row of a club: an association on the path from the club's own association up to the
// top association (level 2).
struct VereinVerbandZeile {
    int EbenePK = 0;
    int VerbandPK = 0;
    bool operator==(const VereinVerbandZeile&) const = default;
};

// The widths of the participant's club columns. A club or association name may be longer (50); the
// participant row holds it cut to the column, the same way wherever the texts are written, so that
// no save of such a participant fails on a server that refuses over-long texts.
constexpr int kREDAusgeschriebenLaenge = 40;
constexpr int kREDKuerzelLaenge = 6;

// The two club texts every participant row of a club carries.
struct TeilnehmerVereinstexte {
    QString REDAusgeschrieben;
    QString REDKuerzel;
    // True when a text had to be cut to its column.
    bool gekuerzt = false;
};

// The participant texts of the club at the tournament's levels, read from its membership rows: the
// club's own name when the list level is 9, else the name of its association at the list level; the
// abbreviation of its association at the abbreviation level. Cut to the column widths.
TeilnehmerVereinstexte TeilnehmerVereinstexteLesen(Tdm1& dm, int vereinPK, const QString& vereinName,
                                                   int verbandEbene);
// A text as a participant column of the given width holds it.
QString FuerTeilnehmerspalte(const QString& text, int laenge);

// The club data module of the club editor: reads what the editor shows and saves a club with all that
// hangs on it. Lives for one dialog.
class TdmVerein {
public:
    TdmVerein(Tdm1& dm, TdmTurnier& turnier, TdmLosen& losen);

    // The key of the club's lowest association (its first membership row, lowest level first); -1 for
    // a club without membership rows.
    int UntersterVerband(int vereinPK);
    // True when another club (a key other than vereinPK; -999 for a new club) has this name.
    bool BezeichnungVergeben(int vereinPK, const QString& bezeichnung);

    // Saves the club in one transaction: for a new club the club counter and a fresh key taken under
    // the transaction's write lock; the club row; when verbaendeNeu, its membership rows (pfad, from the
    // club's association upwards) and the club texts of its participants; and, when lots are drawn by
    // club, its lot. A failure rolls everything back, leaves the object as it was (New, key) and throws
    // DbError to the caller, who tells the user after the rollback.
    void Speichern(tVerein& verein, const std::vector<VereinVerbandZeile>& pfad, bool verbaendeNeu);

private:
    void VerbaendeSchreiben(int vereinPK, const std::vector<VereinVerbandZeile>& pfad);
    void TeilnehmertexteSchreiben(const tVerein& verein);
    void LosAbgleichen(int vereinPK, bool neu);

    Tdm1& m_dm;
    TdmTurnier& m_turnier;
    TdmLosen& m_losen;
};
