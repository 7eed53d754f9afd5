// demo-db: builds a complete demo tournament database (SQLite) for trying out and measuring the
// weigh-in station. Deterministic: the same seed and size give the same file.

#include "Participants.h"
#include "Random.h"
#include "ReferenceData.h"
#include "SchemaScript.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QTextStream>

#include <cstdio>
#include <stdexcept>

namespace {

// The defaults here equal the defaults given to the parser, and parseOptions overwrites every
// field from the parser anyway.
struct Options {
    QString out;
    int participants = 300;
    quint32 seed = 6025;
    QString version; // empty: the current database version
};

// A missing --out prints the help and ends the process with code 2. A bad number throws
// std::runtime_error, which main reports with code 1.
Options parseOptions(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds a demo tournament database (SQLite)."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("Database file to create (overwritten)."),
                                 QStringLiteral("file"));
    const QCommandLineOption participants(QStringLiteral("participants"),
                                          QStringLiteral("Number of participant entries (default 300)."),
                                          QStringLiteral("n"), QStringLiteral("300"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the random data (default 6025)."),
                                  QStringLiteral("s"), QStringLiteral("6025"));
    const QCommandLineOption version(
        QStringLiteral("version"),
        QStringLiteral("Build the database as an older program version left it: 6.0.0.0 or 6.0.17.0; the "
                       "station upgrades it when it connects."),
        QStringLiteral("version"));
    parser.addOptions({out, participants, seed, version});
    parser.process(app);

    Options options;
    options.out = parser.value(out);
    if (options.out.isEmpty()) {
        std::fputs("demo-db: --out FILE is required\n", stderr);
        // showHelp does not return, so the code below never sees an empty output path.
        parser.showHelp(2);
    }
    bool ok = false;
    options.participants = parser.value(participants).toInt(&ok);
    if (!ok || options.participants < 0)
        throw std::runtime_error("--participants needs a number of 0 or more");
    // The version text is not checked here: schema::alsAlteVersion throws later for anything but
    // its known versions.
    options.version = parser.value(version);
    // toUInt sets ok to false for "-1", for non-numeric text and for anything above 4294967295.
    options.seed = parser.value(seed).toUInt(&ok);
    if (!ok)
        throw std::runtime_error("--seed needs a non-negative number");
    return options;
}

void build(const Options& options) {
    // An existing file is removed so the schema is applied to an empty database. If it cannot be
    // removed, the run stops before anything is written.
    if (QFile::exists(options.out) && !QFile::remove(options.out))
        throw std::runtime_error("cannot replace " + options.out.toStdString());

    QElapsedTimer timer;
    timer.start();
    const QString connection = QStringLiteral("demo-db");
    {
        // db lives in the enclosing block so it is destroyed before removeDatabase runs at the end
        // of build.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(options.out);
        if (!db.open())
            throw std::runtime_error("cannot open " + options.out.toStdString());

        // The tables are created before the transaction starts, so only the data rows are batched.
        schema::applySqlite(db);
        // Both writers draw from this one generator in a fixed order, so the resulting file
        // depends on the seed and on the order of the two calls.
        Random random(options.seed);
        // One transaction: many thousand rows are written in seconds instead of minutes.
        db.transaction();
        const demo::ReferenceCounts reference = demo::writeReferenceData(db, random);
        const demo::ParticipantCounts participants =
            demo::writeParticipants(db, random, options.participants);
        // The number of entries is passed as the highest participant key handed out.
        demo::writeTurnier(db, participants.eintraege);
        if (!db.commit())
            throw std::runtime_error("commit failed");
        // The downgrade runs after the commit, on the already finished data, and outside any
        // transaction.
        if (!options.version.isEmpty())
            schema::alsAlteVersion(db, options.version);
        db.close();

        QTextStream(stdout) << "demo-db: " << options.out << ": " << reference.altersgruppen
                            << " age groups, " << reference.gewichtsklassen << " weight classes, "
                            << reference.verbaende << " associations, " << reference.vereine << " clubs, "
                            << participants.eintraege << " entries of " << participants.personen
                            << " persons (" << participants.allkategorie << " Allkategorie, "
                            << participants.kata << " Kata, " << participants.gewogen << " weighed), seed "
                            << options.seed
                            << (options.version.isEmpty() ? QString()
                                                          : QStringLiteral(", version ") + options.version)
                            << ", " << timer.elapsed() << " ms\n";
    }
    // Runs only after db has left scope, so no QSqlDatabase object still refers to the connection.
    QSqlDatabase::removeDatabase(connection);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-db"));
    // Any std::exception from parsing or building is printed and becomes exit code 1. Help output
    // and a missing --out exit inside the parser instead.
    try {
        build(parseOptions(app));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo-db: %s\n", e.what());
        return 1;
    }
    return 0;
}
