// bench_start [demo-db program] [entries] [runs]
//
// Start-up and peak memory. Builds a demo tournament with 5,000 entries (by default), lays out an
// installation for it (installation record, link file, language files, configuration file, the station
// copied beside them) and starts, run by run in alternating order, the station and the bare program
// bloss_liste, which opens the same file, runs the same list query into a table view and shows it.
// Both end as soon as their window is on the screen and painted. Prints the medians of the time from
// the start of the process until the window is shown and of the peak resident memory, and their ratios.
#include "DemoTurnier.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/Tdmtn.h"
#include "model/Waagenstatus.h"
#include "ui/TeilnehmerForm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
struct Lauf {
    double ms = 0;       // from the start of the process until it wrote "angezeigt"
    double maxRssMb = 0; // peak resident memory of the process
    double cpuMs = 0;    // processor time of the process (user and system): steadier on a loaded machine
};

double jetztMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Starts the program, waits for its line "angezeigt" and for its end. Fails loudly: a start-up that
// shows a dialog instead of the window would otherwise be timed as a hang.
Lauf starten(const QStringList& befehl) {
    int rohr[2];
    if (pipe(rohr) != 0)
        qFatal("pipe");
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    std::vector<std::string> teile;
    for (const QString& t : befehl)
        teile.push_back(t.toStdString());
    std::vector<char*> argv;
    for (auto& t : teile)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    const double beginn = jetztMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), environ) != 0)
        qFatal("cannot start %s", argv[0]);
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);

    Lauf lauf;
    std::string ausgabe;
    bool gesehen = false;
    while (!gesehen) {
        pollfd p{rohr[0], POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) {
            kill(pid, SIGKILL);
            qFatal("%s: no window within 60 s", argv[0]);
        }
        char puffer[256];
        const ssize_t n = read(rohr[0], puffer, sizeof puffer);
        if (n <= 0)
            break;
        ausgabe.append(puffer, static_cast<size_t>(n));
        gesehen = ausgabe.find("angezeigt") != std::string::npos;
    }
    lauf.ms = jetztMs() - beginn;
    close(rohr[0]);
    int status = 0;
    rusage verbrauch{};
    wait4(pid, &status, 0, &verbrauch);
    if (!gesehen || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s ended without showing its window (status %d): %s", argv[0], status, ausgabe.c_str());
    lauf.maxRssMb = static_cast<double>(verbrauch.ru_maxrss) / 1024.0;
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    lauf.cpuMs = ms(verbrauch.ru_utime) + ms(verbrauch.ru_stime);
    return lauf;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The German short date format: the station asks no date-format question at start.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication app(argc, argv);
    TestInstallation installation;
    QString eintraege;
    if (!bench::demoTurnierBauen(app.arguments(), installation, eintraege))
        return 2;
    const int laeufe = argc > 3 ? std::max(3, atoi(argv[3])) : 11;

    // The station beside its configuration file, as installed; window storage of its own.
    const QString station = installation.filePath(QStringLiteral("wiegemodul"));
    const QString bauordner = QApplication::applicationDirPath() + QStringLiteral("/..");
    if (!QFile::copy(bauordner + QStringLiteral("/src/wiegemodul"), station))
        qFatal("station not found in %s/src", qPrintable(bauordner));
    installation.writeFile(QStringLiteral("wiegemodul.cfg"),
                           "[Settings]\nSprachCode=DE\n[OnlineUpdate]\nUpdateInterval=-1\n");
    qputenv("XDG_CONFIG_HOME", installation.filePath(QStringLiteral("xdg")).toUtf8());
    qputenv("RLW6_ENDE_NACH_ANZEIGE", "1");

    // The list text the main window runs at start, for the bare program.
    const QString sqlDatei = installation.filePath(QStringLiteral("liste.sql"));
    int zeilen = 0;
    {
        auto dm = installation.connect();
        TdmTurnier turnier(*dm);
        Tdmtn tn(*dm);
        Waagenstatus waage;
        TTeilnehmerFormZETHRAWERKRLW6 fenster(tn, turnier, waage);
        fenster.show();
        QApplication::processEvents();
        zeilen = tn.queTN().rowCount();
        installation.writeFile(QStringLiteral("liste.sql"), tn.queTNSql().toUtf8());
        // For profiling the baseline by hand: a copy of the list text where BENCH_LISTE_SQL says.
        if (!qEnvironmentVariableIsEmpty("BENCH_LISTE_SQL"))
            QFile::copy(sqlDatei, qEnvironmentVariable("BENCH_LISTE_SQL"));
    }
    const QStringList stationBefehl{station};
    const QStringList blossBefehl{QApplication::applicationDirPath() + QStringLiteral("/bloss_liste"),
                                  installation.databasePath(), sqlDatei};
    // One of each first: file cache and font cache warm for both.
    starten(stationBefehl);
    starten(blossBefehl);
    bench::Vergleich zeit, cpu, speicher;
    for (int i = 0; i < laeufe; ++i) {
        Lauf s, b;
        bench::abwechselnd(
            i, [&] { s = starten(stationBefehl); }, [&] { b = starten(blossBefehl); });
        zeit.hinzu(s.ms, b.ms);
        cpu.hinzu(s.cpuMs, b.cpuMs);
        speicher.hinzu(s.maxRssMb, b.maxRssMb);
    }
    const double ts = zeit.stationMitte(), tb = zeit.blossMitte();
    const double cs = cpu.stationMitte(), cb = cpu.blossMitte();
    const double ms = speicher.stationMitte(), mb = speicher.blossMitte();
    std::printf("start-up: %d rows listed (%s entries built), %d runs each, interleaved\n\n", zeilen,
                qPrintable(eintraege), laeufe);
    std::printf("%-26s %12s %12s %8s %14s\n", "", "station", "bare", "ratio", "median ratio");
    std::printf("%-26s %12.1f %12.1f %8.2f %14.2f\n", "start-up until shown (ms)", ts, tb, ts / tb,
                zeit.verhaeltnisMitte());
    std::printf("%-26s %12.1f %12.1f %8.2f %14.2f\n", "processor time (ms)", cs, cb, cs / cb,
                cpu.verhaeltnisMitte());
    std::printf("%-26s %12.1f %12.1f %8.2f\n", "peak memory (MB)", ms, mb, ms / mb);
    std::printf(
        "\nstation: wiegemodul with RLW6_ENDE_NACH_ANZEIGE; bare: bloss_liste, the same query into a\n"
        "table view. Medians; median ratio: the median of the run-by-run ratios.\n");
    std::printf("RESULT start %s %.1f %.1f %.2f\n", qPrintable(eintraege), ts, tb, zeit.verhaeltnisMitte());
    std::printf("RESULT start-cpu %s %.1f %.1f %.2f\n", qPrintable(eintraege), cs, cb,
                cpu.verhaeltnisMitte());
    std::printf("RESULT memory %s %.1f %.1f %.2f\n", qPrintable(eintraege), ms, mb, ms / mb);
    return 0;
}
