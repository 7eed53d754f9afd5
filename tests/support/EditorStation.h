#pragma once
// A workstation's main window, shown, with the participant commands wired as at start-up: the editor
// tests drive "Neu", "Bearbeiten" and "Löschen" through it as staff would.
#include "data/ResultSet.h"
#include "support/WeighingFixture.h"
#include "ui/TeilnehmerBefehle.h"
#include "ui/TeilnehmerForm.h"
#include "ui/TeilnehmerListeModel.h"

#include <QAction>
#include <QTableView>
#include <QtTest>

struct EditorStation {
    EditorStation(WeighingArbeitsplatz& platz, TdmTurnier& turnier)
        : fenster(*platz.tn, turnier, platz.waage) {
        TeilnehmerBefehleVerdrahten(fenster, fenster, *platz.tn, turnier, *platz.k);
        fenster.show();
    }
    void waehle(int teilnehmerPK) {
        const ResultSet& liste = fenster.tdmtn().queTN();
        for (int zeile = 0; zeile < liste.rowCount(); ++zeile)
            if (liste.value(zeile, QStringLiteral("TeilnehmerPK")).toInt() == teilnehmerPK)
                fenster.grid()->setCurrentIndex(fenster.listeModel()->index(zeile, 2));
        QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), teilnehmerPK);
    }
    void befehl(const char* aktion) { fenster.findChild<QAction*>(QString::fromLatin1(aktion))->trigger(); }
    TTeilnehmerFormZETHRAWERKRLW6 fenster;
};
