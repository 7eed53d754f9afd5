#pragma once

#include "data/Koordination.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/Tdmtn.h"
#include "model/Waagenstatus.h"
#include "support/TestInstallation.h"
#include "weighing/WiegenAblauf.h"

#include <QList>
#include <QStringList>
#include <QTimer>
#include <memory>

class QDialog;

// Watches for modal dialogs while it lives: a flow that should open none and opens one anyway does not
// hang the test; the dialog is recorded and closed.
class DialogWaechter : public QObject {
public:
    DialogWaechter();
    QStringList gesehen; // objectNames of the dialogs that appeared

private:
    QTimer m_timer;
};

// The participant list as the main window loads it (same query, weighed filter, positioning from the
// last row backwards), recording what the weigh flow asks of the window.
class WeighingTestListe : public TeilnehmerListeAnsicht {
public:
    explicit WeighingTestListe(Tdmtn& tn) : m_tn(tn) {}

    void AktualisiereTabellenEintraege(int teilnehmerPK) override;
    void AktualisiereBedienelemente(bool hatEintraege) override;
    bool TeilnehmerGeloeschtPruefen(int teilnehmerPK) override;
    void SuchfeldLeeren() override { ++suchfeldGeleert; }

    bool gewogeneAnzeigen = true;
    QList<int> neuGeladen;      // keys passed to AktualisiereTabellenEintraege
    QList<bool> bedienelemente; // flags passed to AktualisiereBedienelemente
    int suchfeldGeleert = 0;
    void protokollLeeren();

private:
    Tdmtn& m_tn;
};

// One workstation on the shared database: connection, coordination, participant module, list and flow.
struct WeighingArbeitsplatz {
    WeighingArbeitsplatz(const TestInstallation& installation, const WorkstationIdentity& identity);
    ~WeighingArbeitsplatz();

    // Loads the list with the cursor on the entry (which must be listed), then forgets the calls.
    void auswaehlen(int teilnehmerPK);
    int aktuellerTeilnehmerPK() const { return tn->aktuellerTeilnehmerPK(); }
    QString aktuellesKennzeichen() const;

    std::unique_ptr<Tdm1> dm;
    Waagenstatus waage; // this workstation's scale, not registered
    std::unique_ptr<Koordination> k;
    std::unique_ptr<Tdmtn> tn;
    std::unique_ptr<WeighingTestListe> liste;
    std::unique_ptr<WiegenAblauf> ablauf;
};

// A small tournament for the weighing tests on one database file, with two workstations A and B.
//
// Age group 1 "U18 m" (draw method 1, classes may change at the scale, tolerance 300 g):
//   classes 1 "-60", 2 "-66", 3 "+66" (real), 90 "Allkategorie", 91 "Kata" (pseudo-classes).
// Age group 2 "U15 m Pool" (pool system): class 1 "Pool" (0 to 999 kg).
// Age group 3 "Sonder": class 1 "Sonder" (ForReference 0) and class 2 "-90".
// Associations at the draw level 6: 10 "Westfalen" (clubs 1, 2), 11 "Rheinland" (club 3).
// Entries: Max Muster (club 1) 1 "-66" / 2 Allkategorie / 3 Kata, one person; 10 Paul Pool (pool class);
//   20 Hans Halter (club 2, "-66", place 1); 21 Rolf Rhein (club 3, "-66", place 2);
//   23 Sepp Sonder (age group 3, class "Sonder"). Nobody is weighed; every place not named is 0.
class WeighingFixture {
public:
    WeighingFixture();
    ~WeighingFixture();

    static constexpr int kMaxGewicht = 1;
    static constexpr int kMaxAllkategorie = 2;
    static constexpr int kMaxKata = 3;
    static constexpr int kPaulPool = 10;
    static constexpr int kHansHalter = 20;
    static constexpr int kRolfRhein = 21;
    static constexpr int kSeppSonder = 23;

    TestInstallation installation;
    std::unique_ptr<WeighingArbeitsplatz> a;
    std::unique_ptr<WeighingArbeitsplatz> b;
    std::unique_ptr<TdmTurnier> turnier;

    void exec(const QStringList& statements) const { installation.exec(statements); }
    // "gewogen|GewichtsklassePK|PlatzPK|GewichtGramm" of one entry, NULL as <NULL>.
    QString eintrag(int teilnehmerPK) const;
    // The same for every entry, "TeilnehmerPK:..." sorted by key.
    QStringList alleEintraege() const;
    // All rows of Locking, "Computername|AllkategorieTNPK|GKTNPK|KataTNPK".
    QStringList sperrzeilen() const;

    void klassenStatus(int altersgruppePK, int gewichtsklassePK, int status) const;
    void gewogen(int teilnehmerPK, int gewichtGramm = 66400, int platzPK = 2) const;
};

// Controls of a modal dialog under test.
namespace WeighingDialog {
// Selects the item with that text; false when there is none.
bool waehle(QDialog* dialog, const QString& combo, const QString& text);
void klicke(QDialog* dialog, const QString& button);
QStringList eintraege(QDialog* dialog, const QString& combo);
} // namespace WeighingDialog
