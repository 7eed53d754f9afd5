#include "reports/WiegelisteExport.h"
#include "startup/Anwendung.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The command-line export opens no window, so it needs no display (a desk PC's job, a server).
    if (WiegelisteExport::angefordert(arguments) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Anwendung anwendung(QApplication::arguments().mid(1));
    return anwendung.run();
}
