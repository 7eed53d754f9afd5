#include "app/Texts.h"

#include "app/Messages.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// What a file's directory entry says about its content: when none of it changed, neither did the
// content, with one exception handled below (a rewrite within one tick of the file system's clock).
struct Dateistand {
    bool vorhanden = false;
    qint64 groesse = 0;
    qint64 geaendertNs = 0; // content modified
    qint64 statusNs = 0;    // entry changed (also by a replace, a rename over it, a reset of the time)
    quint64 knoten = 0;     // file identity: a file put in its place by a rename is another file
    quint64 geraet = 0;
    bool operator==(const Dateistand&) const = default;
};

Dateistand dateistand(const QString& pfad) {
    Dateistand d;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return d;
    d.vorhanden = true;
    d.groesse = st.st_size;
    d.geaendertNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    d.statusNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    d.knoten = st.st_ino;
    d.geraet = st.st_dev;
#else
    const QFileInfo info(pfad);
    if (!info.exists())
        return d;
    d.vorhanden = true;
    d.groesse = info.size();
    d.geaendertNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    d.statusNs = info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch() * 1000000;
#endif
    return d;
}

// The coarsest clock of the file systems a language file may live on (FAT and some network shares count
// in two-second steps).
constexpr qint64 kZeitraster = 2'000'000'000;

// The parsed copy of one language file, reused while the file is unchanged. A file stamped within one
// tick of the time it was read may still be written again with the same size and the same stamp: until
// its stamp lies a tick in the past, each use compares the content (a plain read, no parsing).
struct Sprachdatei {
    Dateistand stand;
    QByteArray inhalt;
    std::shared_ptr<const IniFile> datei;
    bool gesichert = false; // stamp a full tick older than the read: a later write changes the stamp
};

qint64 jetztNs() {
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

std::shared_ptr<const IniFile> sprachdateiLesen(const QString& pfad) {
    static QMutex sperre;
    static QHash<QString, Sprachdatei> dateien;
    const QMutexLocker locker(&sperre);
    const Dateistand stand = dateistand(pfad);
    Sprachdatei& d = dateien[pfad];
    if (d.datei && d.stand == stand && (d.gesichert || !stand.vorhanden))
        return d.datei;
    QByteArray inhalt;
    if (stand.vorhanden) {
        QFile datei(pfad);
        if (datei.open(QIODevice::ReadOnly))
            inhalt = datei.readAll();
    }
    const qint64 gelesen = jetztNs();
    // The stamp must stay unchanged across the read too, else the content may be of either version.
    const Dateistand nachher = dateistand(pfad);
    if (!d.datei || d.stand.vorhanden != stand.vorhanden || d.inhalt != inhalt || nachher != stand) {
        auto neu = std::make_shared<IniFile>();
        if (stand.vorhanden && nachher.vorhanden)
            neu->parse(pfad, inhalt);
        d.datei = std::move(neu);
        d.inhalt = inhalt;
    }
    d.stand = nachher;
    d.gesichert = nachher == stand && nachher.vorhanden &&
                  std::max(nachher.geaendertNs, nachher.statusNs) + kZeitraster < gelesen;
    return d.datei;
}

struct LanguageState {
    QString translationPath;
    QString userInterfaceFile;
    std::function<QString()> tournamentLanguage;
};

LanguageState& state() {
    static LanguageState s;
    return s;
}

QString lookup(const QString& filePath, const QString& section, const QString& key, const QString& def) {
    if (filePath.isEmpty())
        return def;
    const QString value = LanguageFiles::read(filePath)->readString(section, key, def);
    return value.isEmpty() ? def : value;
}
} // namespace

QString LanguageFiles::translationPath() {
    return state().translationPath;
}
void LanguageFiles::setTranslationPath(const QString& folder) {
    state().translationPath = folder;
}
QString LanguageFiles::userInterfaceFile() {
    return state().userInterfaceFile;
}
void LanguageFiles::setUserInterfaceFile(const QString& fileName) {
    state().userInterfaceFile = fileName;
}

void LanguageFiles::setTournamentLanguageSource(std::function<QString()> source) {
    state().tournamentLanguage = std::move(source);
}

QString LanguageFiles::tournamentLanguageCode() {
    return state().tournamentLanguage ? state().tournamentLanguage() : QStringLiteral("DE");
}

QString LanguageFiles::fileForLanguageCode(const QString& code) {
    if (code == QLatin1String("DE"))
        return QStringLiteral("german.ini");
    if (code == QLatin1String("EN"))
        return QStringLiteral("english.ini");
    return QString();
}

std::shared_ptr<const IniFile> LanguageFiles::read(const QString& filePath) {
    return sprachdateiLesen(filePath);
}

QString LanguageFiles::userInterfaceFilePath() {
    if (state().userInterfaceFile.isEmpty())
        return QString();
    return AppPaths::join(state().translationPath, state().userInterfaceFile);
}

QString Uebersetze(const QString& section, const QString& key, const QString& defaultText) {
    return lookup(LanguageFiles::userInterfaceFilePath(), section, key, defaultText);
}

QString UebersetzeTurnier(const QString& section, const QString& key, const QString& defaultText) {
    const QString code = LanguageFiles::tournamentLanguageCode();
    const QString file = LanguageFiles::fileForLanguageCode(code);
    if (file.isEmpty()) {
        ZeigeFehler(9999,
                    QStringLiteral("tTurnier.SprachDatei: ") +
                        Uebersetze(QStringLiteral("Msg"), QStringLiteral("9999"),
                                   QStringLiteral("Ungültiger Sprachecode:")) +
                        QStringLiteral(": ") + code,
                    0, false);
        return defaultText;
    }
    return lookup(AppPaths::join(LanguageFiles::translationPath(), file), section, key, defaultText);
}
