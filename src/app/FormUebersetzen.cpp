// The window part of the text lookup: a whole window translated by the objectNames of its controls.
#include "app/Texts.h"
#include "platform/IniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace {
// An entry that is present but empty counts as absent, so a blank value in the language file never
// blanks a caption.
QString valueOrDefault(const IniFile& file, const QString& section, const QString& key, const QString& def) {
    const QString value = file.readString(section, key, def);
    return value.isEmpty() ? def : value;
}
} // namespace

void FormUebersetzen(QWidget* window, const QString& section) {
    if (window == nullptr)
        return;
    const QString path = LanguageFiles::userInterfaceFilePath();
    // With no language file path, an empty IniFile is used, so every lookup returns its default
    // and the window keeps its texts.
    const std::shared_ptr<const IniFile> gelesen =
        path.isEmpty() ? std::make_shared<const IniFile>() : LanguageFiles::read(path);
    const IniFile& file = *gelesen;
    // Keys are looked up in the given section: "Caption" for the title, "<objectName>cap" for
    // texts and "<objectName>hint" for tool tips.
    window->setWindowTitle(valueOrDefault(file, section, QStringLiteral("Caption"), window->windowTitle()));

    const auto named = [](const QObject* o) { return !o->objectName().isEmpty(); };
    // findChildren searches recursively, so controls inside group boxes and tab pages are reached
    // too. Objects without an objectName have no key and are skipped.
    for (QObject* child : window->findChildren<QObject*>()) {
        if (!named(child))
            continue;
        const QString name = child->objectName();
        const QString capKey = name + QStringLiteral("cap");
        const QString hintKey = name + QStringLiteral("hint");
        // Buttons are checked first, so check boxes are handled here as well and never reach the
        // later branches.
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            button->setText(valueOrDefault(file, section, capKey, button->text()));
            // Check boxes keep their hint; every other button without a hint shows its caption.
            if (!qobject_cast<QCheckBox*>(button)) {
                // A button with no tool tip falls back to its caption, already translated on the
                // line above, as its hint.
                const QString hintDefault = button->toolTip().isEmpty() ? button->text() : button->toolTip();
                button->setToolTip(valueOrDefault(file, section, hintKey, hintDefault));
            }
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            // A label that shows a picture has no text to translate, so only its tool tip is
            // looked up.
            if (label->pixmap().isNull())
                label->setText(valueOrDefault(file, section, capKey, label->text()));
            else
                label->setToolTip(valueOrDefault(file, section, hintKey, label->toolTip()));
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            group->setTitle(valueOrDefault(file, section, capKey, group->title()));
        } else if (auto* action = qobject_cast<QAction*>(child)) {
            action->setText(valueOrDefault(file, section, capKey, action->text()));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
            // Tab captions are keyed by each page's objectName; unnamed pages keep their text.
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
