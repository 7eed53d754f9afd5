// bench_scale_latency [frames]
//
// The system-scale window on a simulated scale on a pseudo-terminal: for each scale type, the time from
// the last byte of a frame written to the terminal until the window's weight panel shows the reading
// (and has been repainted), beside the time the frame itself takes on the line at the type's baud rate.
// Prints the median and the worst time, the ratio of each to the line time (goal: at most 1.1), and the
// ratio from the frame's first byte on the wire to the updated panel.
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"
#include "model/Waagenstatus.h"
#include "scale/TSerial.h"
#include "scale/Waagenprotokoll.h"
#include "scale/elWiegenKlassenForm.h"
#include "support/SimulierteWaage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void klasse(tAltersgruppe& ag, int pk, const char* name, int kleiner, int groesser) {
    auto k = std::make_unique<tGewichtsklasse>();
    k->PK = pk;
    k->Bezeichnung = QString::fromLatin1(name);
    k->Gewichtkleiner = kleiner;
    k->GewichtGroesser = groesser;
    ag.AddGewichtsklasse(std::move(k));
}

// Bits per character on the line: start bit, data bits, parity bit, stop bits.
double bitsProZeichen(const WaagenTyp& t) {
    return 1 + (t.DataBits == d8bit ? 8 : 7) + (t.Parity == paNone ? 0 : 1) + (t.StopBits == st2bit ? 2 : 1);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int frames = argc > 1 ? std::max(5, atoi(argv[1])) : 200;
    EigeneProgrammdateien dateien;

    tAltersgruppe ag;
    klasse(ag, 1, "-60", 60000, -1);
    klasse(ag, 2, "-66", 66000, -1);
    klasse(ag, 3, "+66", -1, 66000);
    ag.UpdateGewichtsklassenListByGewicht();

    std::printf("%-5s %7s %9s %10s %9s %11s %10s %11s\n", "type", "frames", "line ms", "median ms",
                "worst ms", "median/line", "worst/line", "wire+panel");
    for (int typ : {5, 4, 3, 2, 1}) {
        SimulierteWaage waage(typ, 9);
        waage.sim().setSendeIntervall(0);
        Waagenstatus status;
        status.setTyp(typ);
        status.anmeldungBeendet(9);
        TelWiegenKlassenForm form(status);
        Waagenprotokoll::anwenden(form.Serial1(), typ);
        form.Serial1().setPort(9);
        form.initwiegen(QStringLiteral("Max Muster"), QStringLiteral("JC"), QStringLiteral("-66"), 300, &ag);
        form.show();
        auto* panel = form.findChild<QLabel*>(QStringLiteral("pnlGewicht"));

        std::vector<double> zeiten;
        for (int i = 0; i < frames; ++i) {
            const int hundertstel = 6000 + (i % 2) * 500 + i % 7 * 10;
            const QByteArray frame = ScaleSimulator::nachricht(typ, hundertstel);
            const QString vorher = panel->text();
            // Everything but the last byte first: the clock starts when the frame is complete.
            waage.sim().sendeRoh(frame.left(frame.size() - 1));
            QElapsedTimer uhr;
            waage.sim().sendeRoh(frame.right(1));
            uhr.start();
            while (panel->text() == vorher && uhr.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            panel->repaint();
            if (panel->text() == vorher) {
                std::printf("type %d: frame %d gave no reading\n", typ, i);
                return 1;
            }
            zeiten.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
        }
        std::sort(zeiten.begin(), zeiten.end());
        const WaagenTyp& t = Waagenprotokoll::WaagenTypTabelle(typ);
        const double zeile = 1000.0 * bitsProZeichen(t) *
                             static_cast<double>(ScaleSimulator::nachricht(typ, 6000).size()) / t.Baudrate;
        const double median = zeiten.at(zeiten.size() / 2);
        std::printf("%-5d %7d %9.2f %10.3f %9.3f %11.3f %10.3f %11.3f\n", typ, frames, zeile, median,
                    zeiten.back(), median / zeile, zeiten.back() / zeile, (zeile + median) / zeile);
        form.reject();
    }
    std::printf(
        "wire+panel: (line time + median) / line time, from the frame's first byte on the wire to the "
        "updated panel\n");
    return 0;
}
