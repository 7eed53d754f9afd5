#include "startup/Anwendung.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Anwendung anwendung(QApplication::arguments().mid(1));
    return anwendung.run();
}
