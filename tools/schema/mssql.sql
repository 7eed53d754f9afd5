-- Tournament database of the weigh-in station, SQL Server flavour (the shared database).
-- Same tables and columns as sqlite.sql. No foreign keys; a case-insensitive collation,
-- because the suite spells table and column names in more than one way.
-- The script can run again on an existing database: it creates only what is missing and changes
-- nothing that is there. Run it with sqlcmd (which understands GO), e.g.
--   sqlcmd -S HALLE\SQLEXPRESS -U sa -i mssql.sql

IF DB_ID(N'rlw6') IS NULL
    CREATE DATABASE rlw6 COLLATE Latin1_General_CI_AS;
GO

USE rlw6;
GO

-- Tournament data

IF OBJECT_ID(N'dbo.Turnier', N'U') IS NULL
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

IF OBJECT_ID(N'dbo.AktAltersgruppe', N'U') IS NULL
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

IF OBJECT_ID(N'dbo.AktGewichtsklasse', N'U') IS NULL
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
IF OBJECT_ID(N'dbo.Teilnehmer', N'U') IS NULL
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

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'TeilnehmerVerein' AND object_id = OBJECT_ID(N'dbo.Teilnehmer'))
    CREATE INDEX TeilnehmerVerein ON Teilnehmer (VereinPK);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'TeilnehmerGewichtsklasse' AND object_id = OBJECT_ID(N'dbo.Teilnehmer'))
    CREATE INDEX TeilnehmerGewichtsklasse ON Teilnehmer (AltersgruppePK, GewichtsklassePK);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'TeilnehmerGKTNPK' AND object_id = OBJECT_ID(N'dbo.Teilnehmer'))
    CREATE INDEX TeilnehmerGKTNPK ON Teilnehmer (GKTNPK);
GO

IF OBJECT_ID(N'dbo.SystemZuordnung', N'U') IS NULL
CREATE TABLE SystemZuordnung (
    AltersgruppePK int NULL,
    GewichtsklassePK int NULL,
    TeilnehmerPK int NULL,
    StartNR int NULL
);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'SystemZuordnungTeilnehmer' AND object_id = OBJECT_ID(N'dbo.SystemZuordnung'))
    CREATE INDEX SystemZuordnungTeilnehmer ON SystemZuordnung (TeilnehmerPK);
GO

-- Clubs and associations

IF OBJECT_ID(N'dbo.Verein', N'U') IS NULL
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

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'SortierbezeichnungBezeichnung' AND object_id = OBJECT_ID(N'dbo.Verein'))
    CREATE INDEX SortierbezeichnungBezeichnung ON Verein (SortierBezeichnung, Bezeichnung);
GO

IF OBJECT_ID(N'dbo.Verband', N'U') IS NULL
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

IF OBJECT_ID(N'dbo.VereinVerband', N'U') IS NULL
CREATE TABLE VereinVerband (
    VereinPK int NULL,
    EbenePK int NULL,
    VerbandPK int NULL
);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'VereinVerbandVerein' AND object_id = OBJECT_ID(N'dbo.VereinVerband'))
    CREATE INDEX VereinVerbandVerein ON VereinVerband (VereinPK, EbenePK);
GO

IF OBJECT_ID(N'dbo.VerbandEbenePK', N'U') IS NULL
CREATE TABLE VerbandEbenePK (
    EbenePK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(30) NULL
);
GO

IF OBJECT_ID(N'dbo.Lose', N'U') IS NULL
CREATE TABLE Lose (
    VerbandPK int NULL,
    LosNR int NULL
);
GO

-- Workstation coordination

IF OBJECT_ID(N'dbo.Clients', N'U') IS NULL
CREATE TABLE Clients (
    Computername nvarchar(50) NULL,
    Produktcode nvarchar(50) NULL,
    Zeit int NULL
);
GO

IF OBJECT_ID(N'dbo.Locking', N'U') IS NULL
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
IF OBJECT_ID(N'dbo.Fortfuehrung', N'U') IS NULL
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

IF OBJECT_ID(N'dbo.Settings', N'U') IS NULL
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
    -- image, not varbinary(max): the other modules of the suite read the logo through a blob field of
    -- the older OLE DB providers, and nothing shows that they accept the newer type.
    Logo image NULL
);
GO

-- Reference data

IF OBJECT_ID(N'dbo.DefGrad', N'U') IS NULL
CREATE TABLE DefGrad (
    GradPK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(12) NULL
);
GO

IF OBJECT_ID(N'dbo.DefPlatz', N'U') IS NULL
CREATE TABLE DefPlatz (
    PlatzPK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(30) NULL,
    Kuerzel nvarchar(4) NULL
);
GO

IF OBJECT_ID(N'dbo.DefAltersgruppe', N'U') IS NULL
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

IF OBJECT_ID(N'dbo.DefVerband', N'U') IS NULL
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

IF OBJECT_ID(N'dbo.DefWettkampfsystemTyp', N'U') IS NULL
CREATE TABLE DefWettkampfsystemTyp (
    TypPK int NOT NULL PRIMARY KEY,
    Bezeichnung nvarchar(50) NULL,
    MinTN int NULL,
    MaxTN int NULL
);
GO

IF OBJECT_ID(N'dbo.DefWettkampfsystem', N'U') IS NULL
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
IF OBJECT_ID(N'dbo.DefStartliste', N'U') IS NULL
CREATE TABLE DefStartliste (
    WettkampfsystemPK int NULL,
    KampfNr int NULL,
    StartNRRot int NULL,
    StartNRWeiss int NULL,
    Groesse int NULL
);
GO

IF OBJECT_ID(N'dbo.DefFortfuehrung', N'U') IS NULL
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

IF OBJECT_ID(N'dbo.DefErgebnis', N'U') IS NULL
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

IF OBJECT_ID(N'dbo.DefLosSchema', N'U') IS NULL
CREATE TABLE DefLosSchema (
    LosschemaPK int NOT NULL PRIMARY KEY,
    EbenePK int NULL,
    VerbandPK int NULL,
    Bezeichnung nvarchar(50) NULL
);
GO

IF OBJECT_ID(N'dbo.AktLosSchema', N'U') IS NULL
CREATE TABLE AktLosSchema (
    LosschemaPK int NOT NULL PRIMARY KEY,
    EbenePK int NULL,
    VerbandPK int NULL,
    Bezeichnung nvarchar(50) NULL
);
GO

IF OBJECT_ID(N'dbo.AktLosschemaZeile', N'U') IS NULL
CREATE TABLE AktLosschemaZeile (
    LosschemaPK int NULL,
    PosPK int NULL,
    PlatzPK int NULL,
    VerbandPK int NULL
);
GO
