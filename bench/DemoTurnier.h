#pragma once

// What the benchmark programs share: the median of repeated runs and a demo tournament built by the
// demo builder into a test installation.
#include "support/TestInstallation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

// Median of `durchlaeufe` runs of the step, in milliseconds.
inline double median(int durchlaeufe, const std::function<void()>& schritt) {
    std::vector<double> zeiten;
    for (int i = 0; i < durchlaeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        schritt();
        zeiten.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten.at(zeiten.size() / 2);
}

// Wall-clock and processor time of one run of a step, in milliseconds. The processor time of the
// calling thread is the steadier figure on a shared, loaded machine (it leaves out waiting for a core).
struct Zeiten {
    double wand = 0;
    double cpu = 0;
};
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
inline Zeiten messen(const std::function<void()>& schritt) {
    QElapsedTimer uhr;
    const double cpu = threadCpuMs();
    uhr.start();
    schritt();
    return {static_cast<double>(uhr.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
}

// Median of measured values.
inline double mitte(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}

// Runs the station's step and the baseline's one after the other, in alternating order from run to run,
// so that both see the same load on the shared machine.
inline void abwechselnd(int lauf, const std::function<void()>& station, const std::function<void()>& bloss) {
    if (lauf % 2 == 0) {
        station();
        bloss();
    } else {
        bloss();
        station();
    }
}

// One measure of the station beside its baseline, run by run: the medians of both and the median of
// the run-by-run ratios.
struct Vergleich {
    std::vector<double> station, bloss, verhaeltnis;
    void hinzu(double s, double b) {
        station.push_back(s);
        bloss.push_back(b);
        verhaeltnis.push_back(s / b);
    }
    double stationMitte() const { return mitte(station); }
    double blossMitte() const { return mitte(bloss); }
    double verhaeltnisMitte() const { return mitte(verhaeltnis); }
};

// Builds the demo tournament into the installation's database. Arguments of the program: [demo-db
// program] [entries] (defaults, also for an empty or "-" argument: the builder of this build tree,
// 5,000). False, with the reason printed, when the builder is missing or fails.
inline bool demoTurnierBauen(const QStringList& argumente, const TestInstallation& installation,
                             QString& eintraege) {
    const auto argument = [&](int i) {
        const QString a = argumente.value(i);
        return a == QLatin1String("-") ? QString() : a;
    };
    QString demoDb = argument(1);
    if (demoDb.isEmpty())
        demoDb = QApplication::applicationDirPath() + QStringLiteral("/../tools/demo-db/demo-db");
    eintraege = argument(2);
    if (eintraege.isEmpty())
        eintraege = QStringLiteral("5000");
    if (!QFileInfo(demoDb).isExecutable()) {
        std::fprintf(stderr, "demo builder not found: %s\n", qPrintable(demoDb));
        return false;
    }
    QProcess bauen;
    bauen.start(demoDb, {QStringLiteral("--out"), installation.databasePath(),
                         QStringLiteral("--participants"), eintraege});
    if (!bauen.waitForFinished(600000) || bauen.exitCode() != 0) {
        std::fprintf(stderr, "demo builder failed: %s\n", bauen.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The start of every benchmark program: an offscreen application (unless a platform is named) and the
// demo tournament built into a fresh test installation; `bereit` is false, the reason printed, when the
// tournament could not be built.
struct Aufbau {
    Aufbau(int& argc, char** argv)
        : app(offscreenVorgeben(argc), argv),
          bereit(demoTurnierBauen(app.arguments(), installation, eintraege)) {}
    QApplication app;
    TestInstallation installation;
    QString eintraege;
    bool bereit;

private:
    // The platform must be chosen before the application exists.
    static int& offscreenVorgeben(int& argc) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

} // namespace bench
