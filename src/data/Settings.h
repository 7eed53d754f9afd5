#pragma once

#include <QImage>
#include <QString>

class Tdm1;

// The station's settings: [Settings] of the configuration file (per PC) and the one row of the database
// table Settings (shared by all workstations).
class tSettings {
public:
    int ErsterTNColorScreen = 2;
    int ErsterTNColorPrintout = 0;
    QString ClientVersionErforderlich = QStringLiteral("6.0.0.0");
    int ZweiterTNColorScreen = 2;
    int ZweiterTNColorPrintout = 0;
    bool DBUseLogoInTeilnehmerliste = false;
    bool DBUseLogoInTeilnehmeruebersicht = false;
    bool DBUseLogoInWiegeliste = false;
    bool DBUseLogoInKampfliste = false;
    bool DBUseLogoInStartkarten = false;
    bool DBUseLogoInMedaillienSpiegel = false;
    bool DBUseLogoInMeldegelder = false;
    bool DBUseLogoInErgebnisliste = false;
    bool DBUseLogoInMannschaftswertung = false;
    bool DBUseLogoInJahrgangsuebersicht = false;
    bool DBUseLogoInQuittung = false;
    bool DBUseLogoInLosschema = false;
    int Regelversion = 2;
    int AnzahlShido = 3;
    QImage BmpLogo;
    QString SprachCode;

    void ReadFromConfig();
    // The configuration file, then the database row; a missing row or column throws DbError.
    void Read1(Tdm1& dm);
    bool Write() const;

    // "german.ini" / "english.ini"; any other code gives an empty name and error 9999, reported once
    // per code and without a lookup in the missing file.
    QString SprachDatei() const;
    QString ReportBuilderSprachCode() const;

    // Makes the user-interface language of this process follow these settings.
    void applyUserInterfaceLanguage() const;
};
