// bench_wiegeliste [demo-db program] [entries]
//
// Builds a demo tournament with 5,000 entries (by default) and writes the weigh list of all age groups
// as PDF through the report (query, layout pass, painting), beside a bare QPdfWriter that reads the same
// query and draws the same texts, lines, shading and pages straight away. Prints the medians and their
// ratio: what the banded renderer adds to plain drawing (goal: at most 2).
#include "DemoTurnier.h"
#include "data/Settings.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "reports/RptWiegelisteForm.h"
#include "reports/WiegelisteAbfrage.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

namespace {
constexpr int kDurchlaeufe = 5;

// The same page content drawn without bands: header line, group header texts and thick line, five
// texts per row with every second row shaded, footer line and two texts; a new page per class.
int bloss(Tdm1& dm, const QString& datei) {
    const ResultSet daten = WiegelisteLesen(dm, WiegelisteParameter::alleAltersgruppen(true));
    QPdfWriter writer(datei);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&writer);
    const double mm = writer.logicalDpiX() / 25.4;
    const auto r = [mm](double x, double y, double w, double h) {
        return QRectF(x * mm, y * mm, w * mm, h * mm);
    };
    const auto linie = [&](double y, double pt) {
        p.setPen(QPen(Qt::black, pt * 25.4 / 72 * mm));
        p.drawLine(QPointF(15 * mm, y * mm), QPointF(205 * mm, y * mm));
    };
    QFont klein(QStringLiteral("Arial"));
    klein.setPointSizeF(9);
    QFont gross(QStringLiteral("Arial"));
    gross.setPointSizeF(14);
    gross.setBold(true);
    int seiten = 0;
    double y = 0;
    int zeileInGruppe = 0;
    const auto neueSeite = [&] {
        if (seiten++ > 0)
            writer.newPage();
        p.setFont(klein);
        p.drawText(r(15, 5.5, 190, 5), Qt::AlignLeft,
                   QStringLiteral("Wiegeliste in Turnier in Ort am 01.02.2018"));
        linie(11.2, 0.5);
        linie(282.5, 0.5);
        p.drawText(r(15, 284, 80, 5), Qt::AlignLeft, QStringLiteral("Seite: %1").arg(seiten));
        p.drawText(r(105, 284, 100, 5), Qt::AlignRight, QStringLiteral("Stand: 01.02.2018 10:00"));
        y = 12;
    };
    for (int z = 0; z < daten.rowCount(); ++z) {
        const auto wert = [&](const char* spalte) {
            return daten.value(z, QString::fromLatin1(spalte)).toString();
        };
        if (z == 0 ||
            daten.value(z, QStringLiteral("GKAGPK")) != daten.value(z - 1, QStringLiteral("GKAGPK"))) {
            neueSeite();
            p.setFont(gross);
            p.drawText(r(15, y + 1, 190, 8), Qt::AlignLeft, QStringLiteral("Wiegeliste"));
            p.drawText(r(15, y + 10, 190, 7), Qt::AlignLeft,
                       wert("Altersgruppe") + QLatin1Char(' ') + wert("Gewicht"));
            p.setFont(klein);
            p.drawText(r(15, y + 18, 190, 6), Qt::AlignLeft, QStringLiteral("n Teilnehmer"));
            for (double x : {0.0, 65.0, 130.0, 142.0, 166.0})
                p.drawText(r(15 + x, y + 29, 20, 5), Qt::AlignLeft, QStringLiteral("Spalte"));
            linie(y + 35, 2);
            y += 37;
            zeileInGruppe = 0;
        } else if (y + 6.6 > 281) {
            neueSeite();
        }
        if (zeileInGruppe++ % 2 == 1)
            p.fillRect(r(15, y, 190, 6.6), QColor(0xE6, 0xE6, 0xE6));
        p.drawText(r(15, y, 63, 6.6), Qt::AlignVCenter | Qt::AlignLeft, wert("NAMEVORNAME"));
        p.drawText(r(80, y, 62, 6.6), Qt::AlignVCenter | Qt::AlignLeft, wert("Verein"));
        p.drawText(r(145, y, 8, 6.6), Qt::AlignVCenter | Qt::AlignLeft, wert("Geburtsjahr"));
        p.drawText(r(157, y, 22, 6.6), Qt::AlignVCenter | Qt::AlignHCenter, wert("gewogen"));
        p.drawText(r(181, y, 24, 6.6), Qt::AlignVCenter | Qt::AlignRight, wert("Kuerzel"));
        y += 6.6;
    }
    return seiten;
}
} // namespace

int main(int argc, char** argv) {
    bench::Aufbau aufbau(argc, argv);
    if (!aufbau.bereit)
        return 2;
    const TestInstallation& installation = aufbau.installation;
    auto dm = installation.connect();
    TdmTurnier turnier(*dm);
    tSettings settings;
    settings.Read1(*dm);

    const QString reportDatei = installation.filePath(QStringLiteral("report.pdf"));
    const QString blossDatei = installation.filePath(QStringLiteral("bloss.pdf"));
    int zeilen = 0;
    int reportSeiten = 0;
    const double report = bench::median(kDurchlaeufe, [&] {
        TrptWiegelisteForm liste(*dm, turnier, &settings);
        liste.oeffnen(WiegelisteParameter::alleAltersgruppen(true));
        if (!liste.pdfSchreiben(reportDatei))
            qFatal("report PDF not written");
        zeilen = liste.queWiegeliste().rowCount();
        reportSeiten = liste.seitenzahl();
    });
    int blossSeiten = 0;
    const double roh = bench::median(kDurchlaeufe, [&] { blossSeiten = bloss(*dm, blossDatei); });
    std::printf("weigh list of all age groups: %d rows, %d pages (bare drawing: %d pages)\n\n", zeilen,
                reportSeiten, blossSeiten);
    std::printf("%-22s %12s %12s %12s\n", "", "report (ms)", "bare (ms)", "ratio");
    std::printf("%-22s %12.1f %12.1f %12.2f\n", "query + PDF", report, roh, report / roh);
    std::printf("\nreport: TrptWiegelisteForm oeffnen + pdfSchreiben; bare: the same query and a QPdfWriter\n"
                "drawing the same texts and lines page by page. Medians of %d runs; goal: ratio at most 2.\n",
                kDurchlaeufe);
    return 0;
}
