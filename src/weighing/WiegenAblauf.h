#pragma once

#include <QPointer>
#include <QString>
#include <memory>

class Koordination;
class QWidget;
class SystemwaagenDialog;
class Tdmtn;
class TeilnehmerListeAnsicht;
class Waagenstatus;
class tAltersgruppe;

// The one operation behind "Wiegen" and "Wiegen zurücknehmen": for the entry on the participant list's
// current row it weighs the entry in or takes the weighing back, whichever its state calls for. It re-reads
// the row to notice other workstations, holds the person's lock until it ends, picks the dialog (system
// scale, exact weight for the pool class, or manual) and writes the result into that entry's row only.
class WiegenAblauf {
public:
    // The window shows the list and is the parent of the dialogs (may be null); the scale state tells
    // whether entries are weighed on the system scale.
    WiegenAblauf(Tdmtn& tn, TeilnehmerListeAnsicht& ansicht, Koordination& koordination,
                 const Waagenstatus& waage, QWidget* fenster = nullptr);
    ~WiegenAblauf();

    // The dialog of the system scale, used while a scale is registered; not owned. Without one, entries
    // are weighed with the manual dialog.
    void setSystemwaagenDialog(SystemwaagenDialog* dialog) { m_systemwaage = dialog; }

    // Runs the flow on the current row. A database error reaches the caller, after the lock was released.
    void WiegenAusfuehren();

    // The exact weighing of an entry of the pool class, under the person's lock held by the caller: loads
    // the entry, asks for the weight (port as for the dialog) and stores the weighed mark and the weight,
    // nothing else of the row. False when nothing was stored (cancelled, or the entry is gone or already
    // weighed: warning shown). A database error reaches the caller after the dialog has closed.
    bool PoolsystemWiegen(int teilnehmerPK, int port);

private:
    struct Eintrag; // what the flow reads of the current row

    // Each returns false when the flow stops without its common end.
    bool wiegen(const Eintrag& e, std::unique_ptr<tAltersgruppe>& altersgruppe);
    bool mitSystemwaageWiegen(const Eintrag& e, std::unique_ptr<tAltersgruppe>& altersgruppe);
    void mitPoolsystemWiegen(const Eintrag& e, int port);
    void manuellWiegen(const Eintrag& e);
    bool zuruecknehmen(const Eintrag& e);
    // False (after the message) when the entry's weighed state changed before the lock was taken.
    bool kennzeichenUnterSperreGleich(const Eintrag& e);
    // The entry left the list when it was re-read (hidden as weighed, or moved): says why, if it can.
    void nichtMehrGelistet(int teilnehmerPK, const QString& kennzeichenVorher);
    void gewogenGeaendertMelden(const QString& kennzeichenVorher, const QString& name);

    Tdmtn& m_tn;
    TeilnehmerListeAnsicht& m_ansicht;
    Koordination& m_koordination;
    const Waagenstatus& m_waage;
    QPointer<QWidget> m_fenster;
    SystemwaagenDialog* m_systemwaage = nullptr;
};
