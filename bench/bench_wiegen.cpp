// bench_wiegen [demo-db program] [entries] [runs]
//
// One weighing as staff do it, on the main window over a demo tournament with 5,000 entries (by
// default): Enter on a listed entry, the manual weigh dialog opens and is confirmed at once, the row is
// written and the list reloaded and repositioned (the repaint that follows is left out, as in the
// list reload benchmark). Beside it, run by run in alternating order, the bare work: a raw
// UPDATE of the same row and one read of the list query. Between runs the entry is set back to not
// weighed (not timed). Prints the medians and their ratio.
#include "DemoTurnier.h"
#include "app/Meldung.h"
#include "data/Helpers.h"
#include "data/Koordination.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/Tdmtn.h"
#include "model/Waagenstatus.h"
#include "platform/WorkstationIdentity.h"
#include "ui/TeilnehmerForm.h"
#include "weighing/WiegenBefehle.h"
#include "weighing/Wiegeregeln.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cstdio>

namespace {
constexpr int kDurchlaeufe = 21;

void lesen(QSqlDatabase db, const QString& sql) {
    QSqlQuery abfrage(db);
    abfrage.setForwardOnly(true);
    if (!abfrage.exec(sql))
        qFatal("query failed");
    const int spalten = abfrage.record().count();
    while (abfrage.next())
        for (int s = 0; s < spalten; ++s)
            abfrage.value(s);
}

void ausfuehren(QSqlDatabase db, const QString& sql) {
    QSqlQuery abfrage(db);
    if (!abfrage.exec(sql))
        qFatal("statement failed: %s", qPrintable(sql));
}

// Confirms the weigh dialog as soon as it is shown: OK is clicked from the dialog's own event loop.
class Bestaetiger : public QObject {
public:
    int gesehen = 0;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Show && objekt->objectName() == QLatin1String("WiegenForm")) {
            auto* dialog = static_cast<QDialog*>(objekt);
            ++gesehen;
            QMetaObject::invokeMethod(
                dialog, [dialog] { dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); },
                Qt::QueuedConnection);
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    bench::Aufbau aufbau(argc, argv);
    if (!aufbau.bereit)
        return 2;
    QApplication& app = aufbau.app;
    const TestInstallation& installation = aufbau.installation;
    const QString& eintraege = aufbau.eintraege;
    const int laeufe = argc > 3 ? std::max(3, atoi(argv[3])) : kDurchlaeufe;
    // Any message would stop a weighing: it is a fault of the benchmark's set-up.
    setMessageResponder([](const MessageRecord& m) -> int { qFatal("message: %s", qPrintable(m.text)); });

    auto dm = installation.connect();
    Koordination koordination(*dm, WorkstationIdentity::current());
    koordination.ClientAnmelden();
    TdmTurnier turnier(*dm);
    Tdmtn tn(*dm);
    Waagenstatus waage;
    TTeilnehmerFormZETHRAWERKRLW6 fenster(tn, turnier, waage);
    WiegenVerdrahten(fenster, fenster, tn, koordination, waage);
    fenster.resize(1000, 700);
    fenster.show();
    QApplication::processEvents();

    // An entry in the middle of the list that the manual dialog weighs without a question: not weighed,
    // in a real class that is not a pool class, in an age group without qualification places.
    const ResultSet& liste = tn.queTN();
    int pk = 0;
    for (int z = liste.rowCount() / 2; z < liste.rowCount() && pk == 0; ++z) {
        const auto wert = [&](const char* spalte) { return liste.value(z, QString::fromLatin1(spalte)); };
        if (!Wiegeregeln::IstGewogen(wert("Gewogen").toString()) &&
            !Wiegeregeln::IstPseudoklasse(wert("Gewicht").toString()) &&
            !Wiegeregeln::IstPoolklasse(wert("GewichtGroesser").toInt(), wert("Gewichtkleiner").toInt()) &&
            !MitQualifikation(wert("LosverfahrenPK").toInt()) &&
            !Wiegeregeln::StatusGesperrt(wert("GKStatus").toInt()))
            pk = wert("TeilnehmerPK").toInt();
    }
    if (pk == 0)
        qFatal("no entry to weigh");
    const QString sql = tn.queTNSql();
    const QString zuruecksetzen =
        QStringLiteral("update Teilnehmer set gewogen = ' ' where TeilnehmerPK = %1").arg(pk);
    const QString roh = QStringLiteral("update Teilnehmer set gewogen = 'x', GewichtsklassePK = "
                                       "GewichtsklassePK, PlatzPK = PlatzPK where TeilnehmerPK = %1")
                            .arg(pk);
    QSqlDatabase db = dm->database();

    Bestaetiger bestaetiger;
    app.installEventFilter(&bestaetiger);
    bench::Vergleich wand, cpu;
    for (int i = 0; i < laeufe; ++i) {
        bench::Zeiten w, b;
        const auto einmalWiegen = [&] {
            ausfuehren(db, zuruecksetzen);
            fenster.AktualisiereTabellenEintraege(pk);
            QApplication::processEvents();
            const int vorher = bestaetiger.gesehen;
            w = bench::messen([&] {
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(&fenster, &enter);
            });
            if (bestaetiger.gesehen != vorher + 1 ||
                installation
                        .scalar(
                            QStringLiteral("select gewogen from Teilnehmer where TeilnehmerPK = %1").arg(pk))
                        .toString() != QLatin1String("x") ||
                tn.aktuellerTeilnehmerPK() != pk)
                qFatal("the weighing did not go through");
        };
        const auto bloss1 = [&] {
            ausfuehren(db, zuruecksetzen);
            b = bench::messen([&] {
                ausfuehren(db, roh);
                lesen(db, sql);
            });
        };
        bench::abwechselnd(i, einmalWiegen, bloss1);
        wand.hinzu(w.wand, b.wand);
        cpu.hinzu(w.cpu, b.cpu);
    }
    const double w = wand.stationMitte(), b = wand.blossMitte();
    const double wc = cpu.stationMitte(), bc = cpu.blossMitte();
    std::printf("one weighing: %d rows listed (%s entries built), %d runs each, interleaved\n\n",
                liste.rowCount(), qPrintable(eintraege), laeufe);
    std::printf("%-24s %12s %12s %8s %14s\n", "", "station", "bare", "ratio", "median ratio");
    std::printf("%-24s %12.2f %12.2f %8.2f %14.2f\n", "one weighing (ms)", w, b, w / b,
                wand.verhaeltnisMitte());
    std::printf("%-24s %12.2f %12.2f %8.2f %14.2f\n", "  processor time (ms)", wc, bc, wc / bc,
                cpu.verhaeltnisMitte());
    std::printf("\nstation: Enter on the main window, the manual weigh dialog confirmed, row written, list\n"
                "reloaded and repositioned; bare: UPDATE of the row and one read of the list query.\n");
    std::printf("RESULT weigh-cpu %s %.2f %.2f %.2f\n", qPrintable(eintraege), wc, bc,
                cpu.verhaeltnisMitte());
    std::printf("RESULT weigh %s %.2f %.2f %.2f\n", qPrintable(eintraege), w, b, wand.verhaeltnisMitte());
    return 0;
}
