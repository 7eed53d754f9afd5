#pragma once

#include <QString>
#include <functional>
#include <memory>

class IniFile;
class QWidget;

// Where the language files are and which one the user interface speaks. Set at start-up from the
// installation record and the settings; until then every lookup returns its German default.
class LanguageFiles {
public:
    static QString translationPath();
    static void setTranslationPath(const QString& folder);
    // "german.ini", "english.ini", or empty when no user-interface language file applies.
    static QString userInterfaceFile();
    static void setUserInterfaceFile(const QString& fileName);
    // Supplies the tournament's language code ("DE", "EN"); empty function: no tournament known.
    static void setTournamentLanguageSource(std::function<QString()> source);
    static QString tournamentLanguageCode();
    // "german.ini" for "DE", "english.ini" for "EN", empty for any other code.
    static QString fileForLanguageCode(const QString& code);
    static QString userInterfaceFilePath();
    // The entries of a language file (none for a missing file) as they are now. The parsed copy is
    // reused while the file's size, time stamps and identity are unchanged, so a changed file is seen at
    // the next call without parsing the file at every one.
    static std::shared_ptr<const IniFile> read(const QString& filePath);
};

// Text in the user-interface language: the value of key in section, or the German default when the
// file, the key or the value is missing. An edited file takes effect at the next call.
QString Uebersetze(const QString& section, const QString& key, const QString& defaultText);
// Text in the tournament's language (reports). An unknown language code shows error 9999 and gives
// the default.
QString UebersetzeTurnier(const QString& section, const QString& key, const QString& defaultText);
// Translates a whole window: its title and the texts and hints of the controls it owns, by objectName.
// Part of the window layer of this folder (FormUebersetzen.cpp): the core below the windows never calls it.
void FormUebersetzen(QWidget* window, const QString& section);
