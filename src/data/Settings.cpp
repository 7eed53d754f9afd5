/*
 * Fills tSettings from two places and saves one of them. The [Settings] section of the
 * configuration file holds the language code, rule version and shido count. The one row of the
 * Settings table holds colours, the required client version, the logo switches and the logo image.
 * Read1 reads the configuration first and then that row, while Write stores only the configuration
 * values. An unknown language code is reported once per code for the whole process, through a set
 * shared by every tSettings object.
 */
#include "data/Settings.h"

#include "app/Messages.h"
#include "app/Texts.h"
#include "data/Tdm1.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <QSet>

namespace {
const QString kSection = QStringLiteral("Settings");

// Codes already reported, so that a wrong code does not bring the same error at every lookup.
QSet<QString>& reportedCodes() {
    // A function-local static: one set for the process, shared by all instances.
    static QSet<QString> codes;
    return codes;
}
} // namespace

void tSettings::ReadFromConfig() {
    const IniFile config(AppPaths::configFilePath());
    SprachCode = config.readString(kSection, QStringLiteral("SprachCode"), QStringLiteral("DE"));
    // A missing key gives 0 here, replacing the member's initial 2.
    Regelversion = config.readInteger(kSection, QStringLiteral("Regelversion"), 0);
    AnzahlShido = config.readInteger(kSection, QStringLiteral("AnzahlShido"), 3);
}

void tSettings::Read1(Tdm1& dm) {
    ReadFromConfig();
    const std::unique_ptr<ResultSet> row = dm.DBNewQuery(QStringLiteral("select * from Settings"));
    // The first row is used. On an empty table the first asInteger throws DbError.
    row->first();
    ErsterTNColorScreen = row->asInteger(QStringLiteral("ErsterTNColorScreen"));
    ErsterTNColorPrintout = row->asInteger(QStringLiteral("ErsterTNColorPrintout"));
    ZweiterTNColorScreen = row->asInteger(QStringLiteral("ZweiterTNColorScreen"));
    ZweiterTNColorPrintout = row->asInteger(QStringLiteral("ZweiterTNColorPrintout"));
    const QString required = row->asString(QStringLiteral("ClientVersionErforderlich"));
    if (!required.isEmpty())
        ClientVersionErforderlich = required;
    // Pairs each switch with its column so that one loop reads them all. Column names are matched
    // without regard to case.
    const struct {
        bool* field;
        const char* column;
    } logoSwitches[] = {
        {&DBUseLogoInTeilnehmerliste, "UseLogoInTeilnehmerliste"},
        {&DBUseLogoInTeilnehmeruebersicht, "UseLogoInTeilnehmeruebersicht"},
        {&DBUseLogoInWiegeliste, "UseLogoInWiegeliste"},
        {&DBUseLogoInKampfliste, "UseLogoInKampfliste"},
        {&DBUseLogoInStartkarten, "UseLogoInStartkarten"},
        {&DBUseLogoInMedaillienSpiegel, "UseLogoInMedaillienspiegel"},
        {&DBUseLogoInMeldegelder, "UseLogoInMeldegelder"},
        {&DBUseLogoInErgebnisliste, "UseLogoInErgebnisliste"},
        {&DBUseLogoInMannschaftswertung, "UseLogoInMannschaftswertung"},
        {&DBUseLogoInJahrgangsuebersicht, "UseLogoInJahrgangsuebersicht"},
        {&DBUseLogoInQuittung, "UseLogoInQuittung"},
        {&DBUseLogoInLosschema, "UseLogoInLosschema"},
    };
    for (const auto& s : logoSwitches)
        *s.field = row->asBoolean(QString::fromLatin1(s.column));
    const QVariant logo = row->value(QStringLiteral("Logo"));
    // Bytes that are not a readable image also give a null QImage.
    BmpLogo = logo.isNull() ? QImage() : QImage::fromData(logo.toByteArray());
}

bool tSettings::Write() const {
    IniFile config(AppPaths::configFilePath());
    config.writeString(kSection, QStringLiteral("SprachCode"), SprachCode);
    config.writeInteger(kSection, QStringLiteral("Regelversion"), Regelversion);
    config.writeInteger(kSection, QStringLiteral("AnzahlShido"), AnzahlShido);
    // Only the configuration values are written; the result is whatever save reports.
    return config.save();
}

QString tSettings::SprachDatei() const {
    const QString file = LanguageFiles::fileForLanguageCode(SprachCode);
    // The code is recorded before the error is shown, so a repeated lookup with the same bad code
    // stays silent.
    if (file.isEmpty() && !reportedCodes().contains(SprachCode)) {
        reportedCodes().insert(SprachCode);
        ZeigeFehler(9999, QStringLiteral("TSettings.SprachDatei: Ungültiger Sprachecode:: ") + SprachCode, 0,
                    false);
    }
    return file;
}

QString tSettings::ReportBuilderSprachCode() const {
    // The comparisons are case-sensitive, so "de" reaches the error. Unlike SprachDatei, this
    // error is shown at every call.
    if (SprachCode == QLatin1String("DE"))
        return QStringLiteral("German (Germany)");
    if (SprachCode == QLatin1String("EN"))
        return QStringLiteral("English (United States)");
    if (SprachCode == QLatin1String("NL"))
        return QStringLiteral("Dutch (Netherlands)");
    ZeigeFehler(9999,
                QStringLiteral("TSettings.ReportBuilderSprachCode.SprachDatei: ") +
                    Uebersetze(QStringLiteral("Msg"), QStringLiteral("9999"),
                               QStringLiteral("Ungültiger Sprachecode:")) +
                    QStringLiteral(": ") + SprachCode,
                0, false);
    return QString();
}

void tSettings::applyUserInterfaceLanguage() const {
    // An unknown code passes an empty file name on.
    LanguageFiles::setUserInterfaceFile(SprachDatei());
}
