// bench_teilnehmerliste [demo-db program] [entries]
//
// Builds a demo tournament with 5,000 entries (by default) with the demo builder, opens the main
// window on it and measures the list reload AktualisiereTabellenEintraege, sorted by name and by weight
// class, beside the same query text run straight on the database (all rows read). Prints the medians
// and their ratio: what the window adds to the query (result copy, model reset, positioning, repaint).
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
constexpr int kDurchlaeufe = 15;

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestInstallation installation;
    QString eintraege;
    if (!bench::demoTurnierBauen(app.arguments(), installation, eintraege))
        return 2;

    auto dm = installation.connect();
    TdmTurnier turnier(*dm);
    Tdmtn tn(*dm);
    Waagenstatus waage;
    TTeilnehmerFormZETHRAWERKRLW6 fenster(tn, turnier, waage);
    fenster.resize(1000, 700);
    fenster.show();
    QApplication::processEvents();
    const int zeilen = tn.queTN().rowCount();
    std::printf("participant list: %d rows (%s entries built)\n\n", zeilen, qPrintable(eintraege));
    std::printf("%-14s %14s %16s %16s %12s %8s\n", "sorted by", "reload (ms)", "+ repaint (ms)",
                "DBNewQuery (ms)", "query (ms)", "ratio");

    const struct {
        const char* name;
        int spalte;
    } sortierungen[] = {{"name", 2}, {"weight class", 0}};
    for (const auto& s : sortierungen) {
        fenster.DBGTeilnehmerTitleBtnClick(s.spalte);
        // Positioned on an entry in the middle: the backwards walk covers half the list.
        tn.setAktuelleZeile(zeilen / 2);
        const int pk = tn.aktuellerTeilnehmerPK();
        const QString sql = tn.queTNSql();
        const double laden = bench::median(kDurchlaeufe, [&] { fenster.AktualisiereTabellenEintraege(pk); });
        const double zeichnen = bench::median(kDurchlaeufe, [&] {
            fenster.AktualisiereTabellenEintraege(pk);
            fenster.grid()->viewport()->repaint();
        });
        const double gelesen = bench::median(kDurchlaeufe, [&] { dm->DBNewQuery(sql); });
        const double abfrage = bench::median(kDurchlaeufe, [&] { direkt(*dm, sql); });
        if (tn.aktuellerTeilnehmerPK() != pk)
            qFatal("reload lost the entry");
        std::printf("%-14s %14.2f %16.2f %16.2f %12.2f %8.2f\n", s.name, laden, zeichnen, gelesen, abfrage,
                    laden / abfrage);
    }
    std::printf(
        "\nreload: AktualisiereTabellenEintraege; DBNewQuery: the data module's read into its client-side\n"
        "result; query: the same text on the connection, every value read once.\n"
        "ratio = reload / query, medians of %d runs\n",
        kDurchlaeufe);
    return 0;
}
