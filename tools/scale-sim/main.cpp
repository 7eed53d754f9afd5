// A scale on a pseudo-terminal, for trying the station by hand and for the demo.
//
//   scale-sim --type 5 --com 1 --cfg demo/wiegemodul.cfg
//
// prints the terminal's device and maps COM 1 to it in the station's configuration file. Then type on
// standard input: a weight ("72.5", "66,0"), "send", "garbage 200", "interval 500", "delay 1500", "quit".
#include "ScaleSimulator.h"
#include "platform/IniFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

// The weight and timings are set before start(), so the first periodic message already uses them.
// The device exists before its path is linked or written to the configuration.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Scale simulator on a pseudo-terminal"));
    parser.addHelpOption();
    const QCommandLineOption typ(QStringLiteral("type"), QStringLiteral("Scale type 1 to 5 (default 5)."),
                                 QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption gewicht(QStringLiteral("weight"), QStringLiteral("Weight in kg (default 72.5)."),
                                     QStringLiteral("kg"), QStringLiteral("72.5"));
    const QCommandLineOption verzoegerung(QStringLiteral("delay"),
                                          QStringLiteral("Types 1 and 3: answer delay in ms (default 50)."),
                                          QStringLiteral("ms"), QStringLiteral("50"));
    const QCommandLineOption intervall(QStringLiteral("interval"),
                                       QStringLiteral("Types 2, 4, 5: ms between messages (default 200)."),
                                       QStringLiteral("ms"), QStringLiteral("200"));
    const QCommandLineOption cfg(QStringLiteral("cfg"),
                                 QStringLiteral("Station configuration file to map the COM port in."),
                                 QStringLiteral("file"));
    const QCommandLineOption com(QStringLiteral("com"), QStringLiteral("COM number to map (default 1)."),
                                 QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption link(
        QStringLiteral("link"), QStringLiteral("Also make a symlink to the device."), QStringLiteral("path"));
    parser.addOptions({typ, gewicht, verzoegerung, intervall, cfg, com, link});
    parser.process(app);

    // toInt gives 0 for non-numeric text, which the range check refuses as well.
    const int scaleTyp = parser.value(typ).toInt();
    if (scaleTyp < 1 || scaleTyp > 5) {
        std::fprintf(stderr, "scale-sim: the type must be 1 to 5\n");
        return 2;
    }
    ScaleSimulator sim(scaleTyp);
    // --weight goes through the same command parser as typed input, so "72,5" is accepted and a
    // weight outside 0 to 9999 stops the program here.
    if (!sim.befehl(parser.value(gewicht))) {
        std::fprintf(stderr, "scale-sim: not a weight: %s\n", qPrintable(parser.value(gewicht)));
        return 2;
    }
    sim.setAntwortVerzoegerung(parser.value(verzoegerung).toInt());
    // The interval is only stored at this point; start() runs the timer for types 2, 4 and 5
    // alone.
    sim.setSendeIntervall(parser.value(intervall).toInt());
    if (!sim.start()) {
        std::fprintf(stderr, "scale-sim: no pseudo-terminal: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    if (parser.isSet(link)) {
        // Any old file at the link path is removed first so the link can be made for this run's
        // device.
        QFile::remove(parser.value(link));
        QFile::link(sim.devicePath(), parser.value(link));
    }
    if (parser.isSet(cfg)) {
        // Writes the key "COM" plus the number into section Systemwaage. For example, --com 1
        // writes COM1 with the device path, such as /dev/pts/3.
        IniFile ini(parser.value(cfg));
        ini.writeString(QStringLiteral("Systemwaage"), QStringLiteral("COM") + parser.value(com),
                        sim.devicePath());
        if (!ini.save()) {
            std::fprintf(stderr, "scale-sim: cannot write %s\n", qPrintable(parser.value(cfg)));
            return 1;
        }
    }
    std::printf("scale-sim: type %d scale on %s%s\n", scaleTyp, qPrintable(sim.devicePath()),
                parser.isSet(cfg) ? qPrintable(QStringLiteral(" (COM %1)").arg(parser.value(com))) : "");
    std::printf("scale-sim: commands: <kg> | send | garbage <n> | interval <ms> | delay <ms> | quit\n");
    // Flushed so that a program reading this output through a pipe sees the device path
    // immediately.
    std::fflush(stdout);

    // The notifier lives on main's stack for the whole event loop, and the lambda captures it and
    // sim by reference.
    QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, &app, [&] {
        char puffer[256];
        // One read may hold several lines. Each piece between newlines is a command, and the empty
        // piece after a final newline passes through befehl as a no-op.
        const ssize_t n = ::read(STDIN_FILENO, puffer, sizeof puffer - 1);
        if (n <= 0) {
            eingabe.setEnabled(false); // end of input: the scale keeps running until it is killed
            return;
        }
        for (const QString& zeile : QString::fromLocal8Bit(puffer, n).split(QLatin1Char('\n'))) {
            if (zeile.trimmed() == QLatin1String("quit")) {
                // Lines after "quit" in the same read are not processed.
                app.quit();
                return;
            }
            if (!sim.befehl(zeile))
                std::fprintf(stderr, "scale-sim: not understood: %s\n", qPrintable(zeile));
        }
    });
    return app.exec();
}
