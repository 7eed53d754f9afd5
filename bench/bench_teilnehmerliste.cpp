// bench_teilnehmerliste [demo-db program] [entries] [runs]
//
// Builds a demo tournament with 5,000 entries (by default) with the demo builder, opens the main
// window on it and measures the list reload AktualisiereTabellenEintraege, sorted by name and by weight
// class, beside the same query text run straight on the database (all rows read), the two interleaved
// run by run. Prints the medians and their ratio: what the window adds to the query (result copy, model
// reset, positioning, repaint).
#include "DemoTurnier.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/Tdmtn.h"
#include "model/Waagenstatus.h"
#include "ui/TeilnehmerForm.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cstdio>

namespace {
constexpr int kDurchlaeufe = 31;

int direkt(Tdm1& dm, const QString& sql) {
    QSqlQuery abfrage(dm.database());
    abfrage.setForwardOnly(true);
    if (!abfrage.exec(sql))
        qFatal("query failed");
    const int spalten = abfrage.record().count();
    int zeilen = 0;
    while (abfrage.next()) {
        for (int s = 0; s < spalten; ++s)
            abfrage.value(s);
        ++zeilen;
    }
    return zeilen;
}
} // namespace

int main(int argc, char** argv) {
    bench::Aufbau aufbau(argc, argv);
    if (!aufbau.bereit)
        return 2;
    const TestInstallation& installation = aufbau.installation;
    const QString& eintraege = aufbau.eintraege;
    const int laeufe = argc > 3 ? std::max(3, atoi(argv[3])) : kDurchlaeufe;

    auto dm = installation.connect();
    TdmTurnier turnier(*dm);
    Tdmtn tn(*dm);
    Waagenstatus waage;
    TTeilnehmerFormZETHRAWERKRLW6 fenster(tn, turnier, waage);
    fenster.resize(1000, 700);
    fenster.show();
    QApplication::processEvents();
    const int zeilen = tn.queTN().rowCount();
    std::printf("participant list: %d rows (%s entries built), %d runs each, interleaved\n\n", zeilen,
                qPrintable(eintraege), laeufe);
    std::printf("%-14s %12s %16s %12s %8s %14s %13s\n", "sorted by", "reload (ms)", "DBNewQuery (ms)",
                "query (ms)", "ratio", "median ratio", "repaint (ms)");

    const struct {
        const char* name;
        const char* kurz;
        int spalte;
    } sortierungen[] = {{"name", "name", 2}, {"weight class", "class", 0}};
    for (const auto& s : sortierungen) {
        fenster.DBGTeilnehmerTitleBtnClick(s.spalte);
        // Positioned on an entry in the middle: the backwards walk covers half the list.
        tn.setAktuelleZeile(zeilen / 2);
        const int pk = tn.aktuellerTeilnehmerPK();
        const QString sql = tn.queTNSql();
        bench::Vergleich wand, cpu;
        std::vector<double> gelesen, zeichnen;
        for (int i = 0; i < laeufe; ++i) {
            bench::Zeiten l, q;
            bench::abwechselnd(
                i, [&] { l = bench::messen([&] { fenster.AktualisiereTabellenEintraege(pk); }); },
                [&] { q = bench::messen([&] { direkt(*dm, sql); }); });
            wand.hinzu(l.wand, q.wand);
            cpu.hinzu(l.cpu, q.cpu);
            gelesen.push_back(bench::messen([&] { dm->DBNewQuery(sql); }).wand);
            zeichnen.push_back(bench::messen([&] { fenster.grid()->viewport()->repaint(); }).wand);
        }
        if (tn.aktuellerTeilnehmerPK() != pk)
            qFatal("reload lost the entry");
        const double l = wand.stationMitte(), q = wand.blossMitte();
        const double lc = cpu.stationMitte(), qc = cpu.blossMitte();
        std::printf("%-14s %12.2f %16.2f %12.2f %8.2f %14.2f %13.2f\n", s.name, l, bench::mitte(gelesen), q,
                    l / q, wand.verhaeltnisMitte(), bench::mitte(zeichnen));
        std::printf("%-14s %12.2f %16s %12.2f %8.2f %14.2f\n", "  cpu", lc, "", qc, lc / qc,
                    cpu.verhaeltnisMitte());
        std::printf("RESULT reload-%s %s %.2f %.2f %.2f\n", s.kurz, qPrintable(eintraege), l, q,
                    wand.verhaeltnisMitte());
        std::printf("RESULT reload-%s-cpu %s %.2f %.2f %.2f\n", s.kurz, qPrintable(eintraege), lc, qc,
                    cpu.verhaeltnisMitte());
    }
    std::printf(
        "\nreload: AktualisiereTabellenEintraege (query, result copy, model reset, positioning); repaint: "
        "the\n"
        "visible rows painted afterwards, shown apart (the bare query paints nothing); DBNewQuery: the data\n"
        "module's read into its client-side result; query: the same text on the connection, every value\n"
        "read once. ratio = reload / query of the medians; median ratio: median of the run-by-run ratios;\n"
        "cpu: the same for the processor time of the thread (steadier on a loaded machine).\n");
    return 0;
}
