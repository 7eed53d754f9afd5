#pragma once

#include "data/ResultSet.h"
#include "model/AnzeigeOptionen.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

class Tdm1;

// The participant data module: the participant list queTN shown by the main window (a client-side
// result with a current row), the queries of the weighing dialogs, and the writes to one entry's row.
class Tdmtn : public QObject {
    Q_OBJECT
public:
    explicit Tdmtn(Tdm1& dm, QObject* parent = nullptr);
    ~Tdmtn() override;

    static Tdmtn* instance();
    Tdm1& dm() const { return m_dm; }

    // The participant list ---------------------------------------------------------------------------
    ResultSet& queTN() { return m_queTN; }
    const ResultSet& queTN() const { return m_queTN; }
    // Loads the list as the display options and the order say (TeilnehmerListeSql) and puts the
    // cursor on the entry with that key (-2: the current row's key). The search runs from the last row
    // backwards, so a key that is not listed ends on the first row.
    void ListeLaden(const TAnzeigeOptionen& optionen, const QString& sortierAusdruck, bool absteigend,
                    int teilnehmerPK);
    // Runs a list text; the cursor stands on the first row.
    void queTNOpen(const QString& sql);
    // Reads the current row again as the list loaded by ListeLaden would show it now, without reading
    // the rest of the list, and tells the views (aktuelleZeileNeuGelesen). False, with the list
    // unchanged, when there is no such row (the entry no longer passes the list's filters, or is gone) or
    // the list was not loaded by ListeLaden: then only reading the whole list tells where the cursor goes.
    bool aktuelleZeileNeuLesen();
    // Runs the last list text again and returns to the same entry (by TeilnehmerPK); when that entry is
    // gone, to the row of the same position if there still is one, else to the first row.
    void queTNRequery();
    QString queTNSql() const { return m_queTNSql; }
    bool queTNActive() const { return m_queTNActive; }
    void queTNClose();
    bool ListeHatEintraege() const { return m_queTNActive && !m_queTN.isEmpty(); }
    // TeilnehmerPK of the current row, 0 when the list is closed or empty.
    int aktuellerTeilnehmerPK() const;
    // Moves the cursor and tells the views (a row outside the list is allowed: eof).
    void setAktuelleZeile(int row);

    // Queries of the weighing dialogs -----------------------------------------------------------------
    ResultSet queAltersgruppe();
    ResultSet queWiegen1(int altersgruppePK, bool forReference);
    ResultSet queQuali();
    // The entry's weighed mark as the database holds it now; none when the entry is gone.
    std::optional<QString> GewogenKennzeichen(int teilnehmerPK);

    // Writes the given columns into the row of one entry (the participant table filtered on its key).
    // Values go as parameters; a null QVariant writes NULL. Throws DbError.
    void TeilnehmerZeileAendern(int teilnehmerPK, const QVariantMap& columns);

signals:
    // The list is about to be replaced (queTNOpen, queTNRequery, queTNClose): views stop reading it.
    void queTNWirdGeladen();
    // The list was re-read or closed; every queTNWirdGeladen is followed by exactly one queTNGeladen,
    // also when the query fails.
    void queTNGeladen();
    // The cursor moved through setAktuelleZeile.
    void aktuelleZeileGeaendert(int row);
    // The values of that row were read again (aktuelleZeileNeuLesen); the rows around it are unchanged.
    void aktuelleZeileNeuGelesen(int row);

private:
    // Replaces the list between queTNWirdGeladen and queTNGeladen.
    template <typename Fn> void ersetzeListe(Fn&& fn);

    Tdm1& m_dm;
    ResultSet m_queTN;
    QString m_queTNSql;
    // The display options of the list loaded by ListeLaden (none after queTNOpen with another text).
    std::optional<TAnzeigeOptionen> m_optionen;
    bool m_queTNActive = false;
};

// What the weigh flow and the participant commands need of the window that shows the list.
class TeilnehmerListeAnsicht {
public:
    virtual ~TeilnehmerListeAnsicht() = default;
    // Reloads the list and positions it on the entry with that key (-2: the current row's key).
    virtual void AktualisiereTabellenEintraege(int teilnehmerPK) = 0;
    virtual void AktualisiereBedienelemente(bool hatEintraege) = 0;
    // True when the entry was deleted meanwhile (warning shown and list reloaded).
    virtual bool TeilnehmerGeloeschtPruefen(int teilnehmerPK) = 0;
    virtual void SuchfeldLeeren() = 0;
};
