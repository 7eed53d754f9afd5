#include "app/Texts.h"

#include "app/Messages.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace {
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
    const IniFile file(filePath);
    const QString value = file.readString(section, key, def);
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
