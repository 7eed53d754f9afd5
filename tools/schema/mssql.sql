-- Tournament database of the weigh-in station, SQL Server flavour (the shared database).
-- Same tables and columns as sqlite.sql. No foreign keys; a case-insensitive collation,
-- because the suite spells table and column names in more than one way.

IF DB_ID(N'rlw6') IS NULL
    CREATE DATABASE rlw6 COLLATE Latin1_General_CI_AS;
GO

USE rlw6;
GO

-- Tournament data

CREATE TABLE Turnier (
    Bezeichnung nvarchar(100) NULL,
    Ort nvarchar(50) NULL,
    DatumVon datetime NULL,
    DatumBis datetime NULL,
    VerbandEbenePK int NULL,
    KuerzelEbenePK int NULL,
    LosEbenePK int NULL,
    VerbandPK int NULL,
    AktVereinPK int NULL,
    AktTNPK int NULL,
    Sprachcode nvarchar(2) NULL
);
GO

CREATE TABLE AktAltersgruppe (
    AltersgruppePK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(30) NULL,
    MinJahrgang int NULL,
    MaxJahrgang int NULL,
    Geschlecht nvarchar(1) NULL,
    LosverfahrenPK int NULL,
    Aufruecken int NULL,
    GewichtAnWaageAendern int NULL,
    Toleranz int NULL,
    AlleTNinErgebnisliste bit NULL,
    Allkategorie bit NULL,
    Kata bit NULL,
    Poolsystem bit NULL,
    Meldegeld money NULL,
    MeldegeldKata money NULL,
    MeldegeldAllkategorie money NULL,
    Meldegelderhoeht money NULL,
    MeldegeldKataerhoeht money NULL,
    MeldegeldAllkategorieerho money NULL,
    KampfzeitMinuten int NULL,
    KampfzeitSekunden int NULL,
    GoldenScoreTyp int NULL,
    GoldenScoreMinuten int NULL,
    GoldenScoreSekunden int NULL
);
GO

CREATE TABLE AktGewichtsklasse (
    AltersgruppePK int NOT NULL,
    GewichtsklassePK int NOT NULL,
    Bezeichnung nvarchar(20) NULL,
    GewichtKleiner int NULL,
    GewichtKleinerGramm int NULL,
    GewichtGroesser int NULL,
    GewichtGroesserGramm int NULL,
    ForReference bit NULL,
    Status smallint NULL,
    Datum datetime NULL,
    Identifikation nvarchar(50) NULL,
    KampfumPlatz3 int NULL,
    KampfumPlatz5 int NULL,
    MaxJGJ int NULL,
    WettkampfsystemPK int NULL,
    WettkampfsystemTypPK int NULL,
    Weitermelden int NULL,
    MaxVorgepoolt int NULL,
    PRIMARY KEY (AltersgruppePK, GewichtsklassePK)
);
GO

-- Column order is the design order the station relies on.
CREATE TABLE Teilnehmer (
    TeilnehmerPK int NOT NULL PRIMARY KEY,
    AltersgruppePK int NULL,
    VereinPK int NULL,
    Nachname nvarchar(40) NULL,
    Vorname nvarchar(40) NULL,
    GradPK int NULL,
    GewichtsklassePK int NULL,
    gewogen nvarchar(1) NULL,
    Geburtsjahr int NULL,
    StartNR int NULL,
    PlatzPK int NULL,
    StatusAenderung smallint NULL,
    REDAusgeschrieben nvarchar(40) NULL,
    REDKuerzel nvarchar(6) NULL,
    AllkategorieTNPK int NULL,
    KataTNPK int NULL,
    GKTNPK int NULL,
    Meldegelderhoeht bit NULL,
    GewichtGramm int NULL,
    Meldegeldbezahlt bit NULL,
    Wettkampflizenz nvarchar(50) NULL,
    Passnummer nvarchar(50) NULL,
    Bemerkung nvarchar(255) NULL
);
GO

CREATE INDEX TeilnehmerVerein ON Teilnehmer (VereinPK);
GO

CREATE INDEX TeilnehmerGewichtsklasse ON Teilnehmer (AltersgruppePK, GewichtsklassePK);
GO

CREATE INDEX TeilnehmerGKTNPK ON Teilnehmer (GKTNPK);
GO

CREATE TABLE SystemZuordnung (
    AltersgruppePK int NULL,
    GewichtsklassePK int NULL,
    TeilnehmerPK int NULL,
    StartNR int NULL
);
GO

CREATE INDEX SystemZuordnungTeilnehmer ON SystemZuordnung (TeilnehmerPK);
GO

-- Clubs and associations

CREATE TABLE Verein (
    VereinPK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(50) NULL,
    SortierBezeichnung nvarchar(50) NULL,
    Vereinsnummer nvarchar(20) NULL,
    Nachname nvarchar(40) NULL,
    Vorname nvarchar(40) NULL,
    Strasse nvarchar(50) NULL,
    Ort nvarchar(50) NULL,
    PLZ nvarchar(10) NULL,
    Telp nvarchar(30) NULL,
    Teld nvarchar(30) NULL,
    Handy nvarchar(30) NULL,
    email nvarchar(80) NULL,
    fax nvarchar(30) NULL,
    StatusAenderung smallint NULL
);
GO

CREATE INDEX SortierbezeichnungBezeichnung ON Verein (SortierBezeichnung, Bezeichnung);
GO

CREATE TABLE Verband (
    VerbandPK int NOT NULL PRIMARY KEY,
    Aktiv bit NULL,
    Bezeichnung nvarchar(50) NULL,
    Kuerzel nvarchar(6) NULL,
    Nummer nvarchar(20) NULL,
    EbenePK int NULL,
    NaechsteEbenePK int NULL
);
GO

CREATE TABLE VereinVerband (
    VereinPK int NULL,
    EbenePK int NULL,
    VerbandPK int NULL
);
GO

CREATE INDEX VereinVerbandVerein ON VereinVerband (VereinPK, EbenePK);
GO

CREATE TABLE VerbandEbenePK (
    EbenePK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(30) NULL
);
GO

CREATE TABLE Lose (
    VerbandPK int NULL,
    LosNR int NULL
);
GO

-- Workstation coordination

CREATE TABLE Clients (
    Computername nvarchar(50) NULL,
    Produktcode nvarchar(50) NULL,
    Zeit int NULL
);
GO

CREATE TABLE Locking (
    Computername nvarchar(50) NULL,
    Produktcode nvarchar(50) NULL,
    AllkategorieTNPK int NULL,
    GKTNPK int NULL,
    KataTNPK int NULL,
    VereinPK int NULL
);
GO

-- Fight continuation; the station only resets Status, the other columns belong to the main module.
CREATE TABLE Fortfuehrung (
    AltersgruppePK int NULL,
    GewichtsklassePK int NULL,
    KampfNR int NULL,
    TeilnehmerPKRot int NULL,
    TeilnehmerPKWeiss int NULL,
    Status int NULL,
    Produktcode nvarchar(50) NULL,
    StichkampfNichtWeitertragen int NULL DEFAULT 0
);
GO

CREATE TABLE Settings (
    ClientVersionErforderlich nvarchar(20) NULL,
    ErsterTNColorScreen int NULL,
    ErsterTNColorPrintout int NULL,
    ZweiterTNColorScreen int NULL,
    ZweiterTNColorPrintout int NULL,
    UseLogoInTeilnehmerliste bit NULL,
    UseLogoInTeilnehmeruebersicht bit NULL,
    UseLogoInWiegeliste bit NULL,
    UseLogoInKampfliste bit NULL,
    UseLogoInStartkarten bit NULL,
    UseLogoInMedaillienspiegel bit NULL,
    UseLogoInMeldegelder bit NULL,
    UseLogoInErgebnisliste bit NULL,
    UseLogoInMannschaftswertung bit NULL,
    UseLogoInJahrgangsuebersicht bit NULL,
    UseLogoInQuittung bit NULL,
    UseLogoInLosschema bit NULL,
    Logo image NULL
);
GO

-- Reference data

CREATE TABLE DefGrad (
    GradPK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(12) NULL
);
GO

CREATE TABLE DefPlatz (
    PlatzPK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(30) NULL,
    Kuerzel nvarchar(4) NULL
);
GO

CREATE TABLE DefAltersgruppe (
    AltersgruppePK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(30) NULL,
    MinJahrgang int NULL,
    MaxJahrgang int NULL,
    Geschlecht nvarchar(1) NULL,
    LosverfahrenPK int NULL,
    Aufruecken int NULL,
    GewichtAnWaageAendern int NULL,
    Toleranz int NULL,
    AlleTNinErgebnisliste bit NULL,
    Allkategorie bit NULL,
    Kata bit NULL,
    Poolsystem bit NULL,
    Meldegeld money NULL,
    MeldegeldKata money NULL,
    MeldegeldAllkategorie money NULL,
    Meldegelderhoeht money NULL,
    MeldegeldKataerhoeht money NULL,
    MeldegeldAllkategorieerho money NULL,
    KampfzeitMinuten int NULL,
    KampfzeitSekunden int NULL,
    GoldenScoreTyp int NULL,
    GoldenScoreMinuten int NULL,
    GoldenScoreSekunden int NULL,
    AlterMin int NULL,
    AlterMax int NULL
);
GO

CREATE TABLE DefVerband (
    VerbandPK int NOT NULL PRIMARY KEY,
    Aktiv bit NULL,
    Bezeichnung nvarchar(50) NULL,
    Kuerzel nvarchar(6) NULL,
    Nummer nvarchar(20) NULL,
    EbenePK int NULL,
    NaechsteEbenePK int NULL
);
GO

CREATE TABLE DefWettkampfsystemTyp (
    TypPK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(50) NULL,
    MinTN int NULL,
    MaxTN int NULL
);
GO

CREATE TABLE DefWettkampfsystem (
    WettkampfsystemPK int NOT NULL PRIMARY KEY,
    TypPK int NULL,
    Bezeichnung nvarchar(50) NULL,
    MinTN int NULL,
    MaxTN int NULL,
    MaxStichkampfTN int NULL
);
GO

-- The definition rows of the competition systems are added by guarded inserts, not by
-- constraints, so these tables carry no keys.
CREATE TABLE DefStartliste (
    WettkampfsystemPK int NULL,
    KampfNr int NULL,
    StartNRRot int NULL,
    StartNRWeiss int NULL,
    Groesse int NULL
);
GO

CREATE TABLE DefFortfuehrung (
    WettkampfsystemPK int NULL,
    KampfNR int NULL,
    Groesse int NULL,
    SiegerKampfNR int NULL,
    SiegerFarbe int NULL,
    Pool int NULL,
    VerliererKampfNR int NULL,
    VerliererFarbe int NULL,
    DritterkampfNr int NULL,
    DritterFarbe int NULL,
    WarteAufSiegerAusKampf int NULL,
    SonderkampfPK int NULL,
    BereichPK int NULL,
    TNHABENSCHONGEK int NULL,
    StichkampfNichtWeitertragen int NULL DEFAULT 0
);
GO

CREATE TABLE DefErgebnis (
    WettkampfsystemPK int NULL,
    PlatzPK int NULL,
    KampfumPlatz3 int NULL,
    KampfumPlatz5 int NULL,
    PlatzNR int NULL,
    KampfNR int NULL,
    PlatzTyp int NULL,
    Pool int NULL,
    StichkampfBereichPK int NULL,
    AusPool int NULL
);
GO

-- Draw schemes: kept by the main module, only opened by the station.

CREATE TABLE DefLosSchema (
    LosschemaPK int NOT NULL PRIMARY KEY,
    EbenePK int NULL,
    VerbandPK int NULL,
    Bezeichnung nvarchar(50) NULL
);
GO

CREATE TABLE AktLosSchema (
    LosschemaPK int NOT NULL PRIMARY KEY,
    EbenePK int NULL,
    VerbandPK int NULL,
    Bezeichnung nvarchar(50) NULL
);
GO

CREATE TABLE AktLosschemaZeile (
    LosschemaPK int NULL,
    PosPK int NULL,
    PlatzPK int NULL,
    VerbandPK int NULL
);
GO
