#include "app/Texts.h"

#include "app/Messages.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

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

QString valueOrDefault(const IniFile& file, const QString& section, const QString& key, const QString& def) {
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

void FormUebersetzen(QWidget* window, const QString& section) {
    if (window == nullptr)
        return;
    const QString path = LanguageFiles::userInterfaceFilePath();
    const IniFile file = path.isEmpty() ? IniFile() : IniFile(path);
    window->setWindowTitle(valueOrDefault(file, section, QStringLiteral("Caption"), window->windowTitle()));

    const auto named = [](const QObject* o) { return !o->objectName().isEmpty(); };
    for (QObject* child : window->findChildren<QObject*>()) {
        if (!named(child))
            continue;
        const QString name = child->objectName();
        const QString capKey = name + QStringLiteral("cap");
        const QString hintKey = name + QStringLiteral("hint");
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            button->setText(valueOrDefault(file, section, capKey, button->text()));
            // Check boxes keep their hint; every other button without a hint shows its caption.
            if (!qobject_cast<QCheckBox*>(button)) {
                const QString hintDefault = button->toolTip().isEmpty() ? button->text() : button->toolTip();
                button->setToolTip(valueOrDefault(file, section, hintKey, hintDefault));
            }
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            if (label->pixmap().isNull())
                label->setText(valueOrDefault(file, section, capKey, label->text()));
            else
                label->setToolTip(valueOrDefault(file, section, hintKey, label->toolTip()));
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            group->setTitle(valueOrDefault(file, section, capKey, group->title()));
        } else if (auto* action = qobject_cast<QAction*>(child)) {
            action->setText(valueOrDefault(file, section, capKey, action->text()));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
            for (int i = 0; i < tabs->count(); ++i) {
                QWidget* page = tabs->widget(i);
                if (page->objectName().isEmpty())
                    continue;
                tabs->setTabText(i, valueOrDefault(file, section, page->objectName() + QStringLiteral("cap"),
                                                   tabs->tabText(i)));
            }
        }
    }
}
