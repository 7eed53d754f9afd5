#pragma once

#include "ui/TNBearbeitenForm.h"

#include <QObject>

class Koordination;
class QWidget;
class TdmTurnier;
class Tdmtn;
class TeilnehmerListeAnsicht;

// The participant commands of the main window: new participant, edit and delete the person of the
// current row. Each protects itself against other workstations: it tests that the participant still
// exists, re-reads the list, takes the record lock and releases it on every way out.
class TeilnehmerBefehle : public QObject {
    Q_OBJECT
public:
    TeilnehmerBefehle(QWidget& hauptfenster, TeilnehmerListeAnsicht& liste, Tdmtn& tn, TdmTurnier& turnier,
                      Koordination& koordination, QObject* parent = nullptr);

    void NeuerTeilnehmer();
    void BearbeiteTeilnehmer();
    void LoescheTeilnehmer();

    void setVereinEditor(VereinEditor editor) { m_vereinEditor = std::move(editor); }

private:
    struct Person {
        int gkTNPK = -1;
        int allkategorieTNPK = -1;
        int kataTNPK = -1;
        int teilnehmerPK = 0;
    };
    // The person of the current row: its keys read, its existence tested (10040), the list re-read and
    // the cursor back on the row. False (nothing to do) when the list is empty, the entry was deleted
    // meanwhile or is no longer listed.
    bool personDerZeile(Person& person);
    TNBearbeitenUmgebung umgebung();

    QWidget& m_hauptfenster;
    TeilnehmerListeAnsicht& m_liste;
    Tdmtn& m_tn;
    TdmTurnier& m_turnier;
    Koordination& m_koordination;
    TNBearbeitenZuletzt m_zuletzt;
    VereinEditor m_vereinEditor;
};

// Creates the commands on the main window and claims its actions actTeilnehmerNeu,
// actTeilnehmerBearbeiten and actTeilnehmerLoeschen (the window owns the object). Start-up and the tests
// call it alike.
TeilnehmerBefehle* TeilnehmerBefehleVerdrahten(QWidget& hauptfenster, TeilnehmerListeAnsicht& liste,
                                               Tdmtn& tn, TdmTurnier& turnier, Koordination& koordination);
