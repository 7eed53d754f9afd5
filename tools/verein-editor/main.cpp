// Opens the club editor on a tournament database as a workstation of its own, the way the participant
// editor's club button does, so the dialog, its checks and the club locks can be tried by hand:
//   verein-editor <database.sqlite> <language folder> <workstation code> <computer name> [club key]
// Without a club key (or 0) it creates a new club. Prints the saved key, or -1.
#include "app/Texts.h"
#include "data/Koordination.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/TdmLosen.h"
#include "ui/VereinDetailForm.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        QTextStream(stderr) << "usage: verein-editor <database> <language folder> <code> <computer> [club]\n";
        return 2;
    }
    LanguageFiles::setTranslationPath(args.at(2));
    LanguageFiles::setUserInterfaceFile(QStringLiteral("german.ini"));
    Tdm1 dm;
    dm.openDatabase(QStringLiteral("QSQLITE"), args.at(1));
    TdmTurnier turnier(dm);
    TdmLosen losen(dm);
    Koordination koordination(dm, {args.at(3), args.at(4)});
    koordination.ClientAnmelden();
    const int schluessel = VereinDetailOeffnen({dm, turnier, losen, koordination}, args.value(5).toInt());
    koordination.AlleSperrenFreigeben();
    koordination.ClientAbmelden();
    QTextStream(stdout) << schluessel << '\n';
    return 0;
}
