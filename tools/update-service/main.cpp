// update-service: runs the stand-in for the vendor's update service on 127.0.0.1 so the update dialog can
// be tried by hand. Put "ServiceHost=<printed address>" (and "InfoHost=") into [OnlineUpdate] of the
// station's configuration file.

#include "UpdateService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

// Sets up the service from the command line, prints its address and then serves from the event
// loop; it exits with 1 when the installer file cannot be read or listening fails, and with 2 for
// an unknown mode.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("update-service"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the RLService update service."));
    parser.addHelpOption();
    // The default given here is also the version reported when the option is left out.
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Current version reported (default 6.0.25.0)."),
                                     QStringLiteral("version"), QStringLiteral("6.0.25.0"));
    // This option has no default value, so setInstaller is called only when a file is named and
    // otherwise the service keeps its own installer.
    const QCommandLineOption installer(QStringLiteral("installer"),
                                       QStringLiteral("File served as the installer (default: generated)."),
                                       QStringLiteral("file"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (default: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("normal, silent, fault, http-error, broken-xml, "
                                                 "cut-download, stalled-download or slow-download."),
                                  QStringLiteral("mode"), QStringLiteral("normal"));
    parser.addOptions({version, installer, port, mode});
    // process() answers --help and rejects malformed options itself, before any service exists.
    parser.process(app);

    UpdateService service;
    service.setAktuelleVersion(parser.value(version));
    if (parser.isSet(installer)) {
        QFile file(parser.value(installer));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "update-service: cannot read %s\n", qPrintable(parser.value(installer)));
            return 1;
        }
        // Only the bare file name is passed on, so that name is the one served under /download/.
        service.setInstaller(QFileInfo(file).fileName(), file.readAll());
    }
    // Each mode changes either the service behaviour or the download behaviour, and the other
    // stays Normal; for example, "cut-download" answers both operations normally and only cuts the
    // installer short.
    const QString m = parser.value(mode);
    if (m == QLatin1String("silent"))
        service.setDienst(UpdateService::Dienst::Stumm);
    else if (m == QLatin1String("fault"))
        service.setDienst(UpdateService::Dienst::SoapFehler);
    else if (m == QLatin1String("http-error"))
        service.setDienst(UpdateService::Dienst::HttpFehler);
    else if (m == QLatin1String("broken-xml"))
        service.setDienst(UpdateService::Dienst::KaputtesXml);
    else if (m == QLatin1String("cut-download"))
        service.setDownload(UpdateService::Download::Abbruch);
    else if (m == QLatin1String("stalled-download"))
        service.setDownload(UpdateService::Download::Stockend);
    else if (m == QLatin1String("slow-download"))
        service.setDownload(UpdateService::Download::Langsam);
    else if (m != QLatin1String("normal")) {
        std::fprintf(stderr, "update-service: unknown mode %s\n", qPrintable(m));
        return 2;
    }
    // toUInt() gives 0 for text that is not a number, which means any free port, and the cast
    // keeps only the low 16 bits, so 65537 becomes 1.
    if (!service.starten(static_cast<quint16>(parser.value(port).toUInt()))) {
        std::fputs("update-service: cannot listen on 127.0.0.1\n", stderr);
        return 1;
    }
    // Qt::endl flushes, so the address shows at once even when stdout is piped.
    QTextStream(stdout) << "update-service: listening on " << service.host() << Qt::endl;
    // The server only works while this event loop runs.
    return app.exec();
}
