-- Tournament database of the weigh-in station, SQLite flavour.
-- Mirrors mssql.sql table by table. Rules kept here on purpose:
--   no foreign keys (the shared database has none), texts compare without case (NOCASE),
--   bit columns are INTEGER 0/1, money is NUMERIC, datetimes are TEXT "yyyy-MM-dd hh:mm:ss",
--   every statement ends with a semicolon at the end of a line (the loader splits there),
--   a text column checks the length its nvarchar(n) has on SQL Server, so a text too long for the
--   shared database fails here as well.

-- Tournament data

CREATE TABLE Turnier (
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 100),
    Ort TEXT COLLATE NOCASE CHECK (length(Ort) <= 50),
    DatumVon TEXT,
    DatumBis TEXT,
    VerbandEbenePK INTEGER,
    KuerzelEbenePK INTEGER,
    LosEbenePK INTEGER,
    VerbandPK INTEGER,
    AktVereinPK INTEGER,
    AktTNPK INTEGER,
    Sprachcode TEXT COLLATE NOCASE CHECK (length(Sprachcode) <= 2)
);

CREATE TABLE AktAltersgruppe (
    AltersgruppePK INTEGER NOT NULL PRIMARY KEY,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 30),
    MinJahrgang INTEGER,
    MaxJahrgang INTEGER,
    Geschlecht TEXT COLLATE NOCASE CHECK (length(Geschlecht) <= 1),
    LosverfahrenPK INTEGER,
    Aufruecken INTEGER,
    GewichtAnWaageAendern INTEGER,
    Toleranz INTEGER,
    AlleTNinErgebnisliste INTEGER,
    Allkategorie INTEGER,
    Kata INTEGER,
    Poolsystem INTEGER,
    Meldegeld NUMERIC,
    MeldegeldKata NUMERIC,
    MeldegeldAllkategorie NUMERIC,
    Meldegelderhoeht NUMERIC,
    MeldegeldKataerhoeht NUMERIC,
    MeldegeldAllkategorieerho NUMERIC,
    KampfzeitMinuten INTEGER,
    KampfzeitSekunden INTEGER,
    GoldenScoreTyp INTEGER,
    GoldenScoreMinuten INTEGER,
    GoldenScoreSekunden INTEGER
);

CREATE TABLE AktGewichtsklasse (
    AltersgruppePK INTEGER NOT NULL,
    GewichtsklassePK INTEGER NOT NULL,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 20),
    GewichtKleiner INTEGER,
    GewichtKleinerGramm INTEGER,
    GewichtGroesser INTEGER,
    GewichtGroesserGramm INTEGER,
    ForReference INTEGER,
    Status INTEGER,
    Datum TEXT,
    Identifikation TEXT COLLATE NOCASE CHECK (length(Identifikation) <= 50),
    KampfumPlatz3 INTEGER,
    KampfumPlatz5 INTEGER,
    MaxJGJ INTEGER,
    WettkampfsystemPK INTEGER,
    WettkampfsystemTypPK INTEGER,
    Weitermelden INTEGER,
    MaxVorgepoolt INTEGER,
    PRIMARY KEY (AltersgruppePK, GewichtsklassePK)
);

-- Column order is the design order the station relies on.
CREATE TABLE Teilnehmer (
    TeilnehmerPK INTEGER NOT NULL PRIMARY KEY,
    AltersgruppePK INTEGER,
    VereinPK INTEGER,
    Nachname TEXT COLLATE NOCASE CHECK (length(Nachname) <= 40),
    Vorname TEXT COLLATE NOCASE CHECK (length(Vorname) <= 40),
    GradPK INTEGER,
    GewichtsklassePK INTEGER,
    gewogen TEXT COLLATE NOCASE CHECK (length(gewogen) <= 1),
    Geburtsjahr INTEGER,
    StartNR INTEGER,
    PlatzPK INTEGER,
    StatusAenderung INTEGER,
    REDAusgeschrieben TEXT COLLATE NOCASE CHECK (length(REDAusgeschrieben) <= 40),
    REDKuerzel TEXT COLLATE NOCASE CHECK (length(REDKuerzel) <= 6),
    AllkategorieTNPK INTEGER,
    KataTNPK INTEGER,
    GKTNPK INTEGER,
    Meldegelderhoeht INTEGER,
    GewichtGramm INTEGER,
    Meldegeldbezahlt INTEGER,
    Wettkampflizenz TEXT COLLATE NOCASE CHECK (length(Wettkampflizenz) <= 50),
    Passnummer TEXT COLLATE NOCASE CHECK (length(Passnummer) <= 50),
    Bemerkung TEXT COLLATE NOCASE CHECK (length(Bemerkung) <= 255)
);

CREATE INDEX TeilnehmerVerein ON Teilnehmer (VereinPK);

CREATE INDEX TeilnehmerGewichtsklasse ON Teilnehmer (AltersgruppePK, GewichtsklassePK);

CREATE INDEX TeilnehmerGKTNPK ON Teilnehmer (GKTNPK);

CREATE TABLE SystemZuordnung (
    AltersgruppePK INTEGER,
    GewichtsklassePK INTEGER,
    TeilnehmerPK INTEGER,
    StartNR INTEGER
);

CREATE INDEX SystemZuordnungTeilnehmer ON SystemZuordnung (TeilnehmerPK);

-- Clubs and associations

CREATE TABLE Verein (
    VereinPK INTEGER NOT NULL PRIMARY KEY,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 50),
    SortierBezeichnung TEXT COLLATE NOCASE CHECK (length(SortierBezeichnung) <= 50),
    Vereinsnummer TEXT COLLATE NOCASE CHECK (length(Vereinsnummer) <= 20),
    Nachname TEXT COLLATE NOCASE CHECK (length(Nachname) <= 40),
    Vorname TEXT COLLATE NOCASE CHECK (length(Vorname) <= 40),
    Strasse TEXT COLLATE NOCASE CHECK (length(Strasse) <= 50),
    Ort TEXT COLLATE NOCASE CHECK (length(Ort) <= 50),
    PLZ TEXT COLLATE NOCASE CHECK (length(PLZ) <= 10),
    Telp TEXT COLLATE NOCASE CHECK (length(Telp) <= 30),
    Teld TEXT COLLATE NOCASE CHECK (length(Teld) <= 30),
    Handy TEXT COLLATE NOCASE CHECK (length(Handy) <= 30),
    email TEXT COLLATE NOCASE CHECK (length(email) <= 80),
    fax TEXT COLLATE NOCASE CHECK (length(fax) <= 30),
    StatusAenderung INTEGER
);

CREATE INDEX SortierbezeichnungBezeichnung ON Verein (SortierBezeichnung, Bezeichnung);

CREATE TABLE Verband (
    VerbandPK INTEGER NOT NULL PRIMARY KEY,
    Aktiv INTEGER,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 50),
    Kuerzel TEXT COLLATE NOCASE CHECK (length(Kuerzel) <= 6),
    Nummer TEXT COLLATE NOCASE CHECK (length(Nummer) <= 20),
    EbenePK INTEGER,
    NaechsteEbenePK INTEGER
);

CREATE TABLE VereinVerband (
    VereinPK INTEGER,
    EbenePK INTEGER,
    VerbandPK INTEGER
);

CREATE INDEX VereinVerbandVerein ON VereinVerband (VereinPK, EbenePK);

CREATE TABLE VerbandEbenePK (
    EbenePK INTEGER NOT NULL PRIMARY KEY,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 30)
);

CREATE TABLE Lose (
    VerbandPK INTEGER,
    LosNR INTEGER
);

-- Workstation coordination

CREATE TABLE Clients (
    Computername TEXT COLLATE NOCASE CHECK (length(Computername) <= 50),
    Produktcode TEXT COLLATE NOCASE CHECK (length(Produktcode) <= 50),
    Zeit INTEGER
);

CREATE TABLE Locking (
    Computername TEXT COLLATE NOCASE CHECK (length(Computername) <= 50),
    Produktcode TEXT COLLATE NOCASE CHECK (length(Produktcode) <= 50),
    AllkategorieTNPK INTEGER,
    GKTNPK INTEGER,
    KataTNPK INTEGER,
    VereinPK INTEGER
);

-- Fight continuation; the station only resets Status, the other columns belong to the main module.
CREATE TABLE Fortfuehrung (
    AltersgruppePK INTEGER,
    GewichtsklassePK INTEGER,
    KampfNR INTEGER,
    TeilnehmerPKRot INTEGER,
    TeilnehmerPKWeiss INTEGER,
    Status INTEGER,
    Produktcode TEXT COLLATE NOCASE CHECK (length(Produktcode) <= 50),
    StichkampfNichtWeitertragen INTEGER DEFAULT 0
);

CREATE TABLE Settings (
    ClientVersionErforderlich TEXT COLLATE NOCASE CHECK (length(ClientVersionErforderlich) <= 20),
    ErsterTNColorScreen INTEGER,
    ErsterTNColorPrintout INTEGER,
    ZweiterTNColorScreen INTEGER,
    ZweiterTNColorPrintout INTEGER,
    UseLogoInTeilnehmerliste INTEGER,
    UseLogoInTeilnehmeruebersicht INTEGER,
    UseLogoInWiegeliste INTEGER,
    UseLogoInKampfliste INTEGER,
    UseLogoInStartkarten INTEGER,
    UseLogoInMedaillienspiegel INTEGER,
    UseLogoInMeldegelder INTEGER,
    UseLogoInErgebnisliste INTEGER,
    UseLogoInMannschaftswertung INTEGER,
    UseLogoInJahrgangsuebersicht INTEGER,
    UseLogoInQuittung INTEGER,
    UseLogoInLosschema INTEGER,
    Logo BLOB
);

-- Reference data

CREATE TABLE DefGrad (
    GradPK INTEGER NOT NULL PRIMARY KEY,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 12)
);

CREATE TABLE DefPlatz (
    PlatzPK INTEGER NOT NULL PRIMARY KEY,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 30),
    Kuerzel TEXT COLLATE NOCASE CHECK (length(Kuerzel) <= 4)
);

CREATE TABLE DefAltersgruppe (
    AltersgruppePK INTEGER NOT NULL PRIMARY KEY,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 30),
    MinJahrgang INTEGER,
    MaxJahrgang INTEGER,
    Geschlecht TEXT COLLATE NOCASE CHECK (length(Geschlecht) <= 1),
    LosverfahrenPK INTEGER,
    Aufruecken INTEGER,
    GewichtAnWaageAendern INTEGER,
    Toleranz INTEGER,
    AlleTNinErgebnisliste INTEGER,
    Allkategorie INTEGER,
    Kata INTEGER,
    Poolsystem INTEGER,
    Meldegeld NUMERIC,
    MeldegeldKata NUMERIC,
    MeldegeldAllkategorie NUMERIC,
    Meldegelderhoeht NUMERIC,
    MeldegeldKataerhoeht NUMERIC,
    MeldegeldAllkategorieerho NUMERIC,
    KampfzeitMinuten INTEGER,
    KampfzeitSekunden INTEGER,
    GoldenScoreTyp INTEGER,
    GoldenScoreMinuten INTEGER,
    GoldenScoreSekunden INTEGER,
    AlterMin INTEGER,
    AlterMax INTEGER
);

CREATE TABLE DefVerband (
    VerbandPK INTEGER NOT NULL PRIMARY KEY,
    Aktiv INTEGER,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 50),
    Kuerzel TEXT COLLATE NOCASE CHECK (length(Kuerzel) <= 6),
    Nummer TEXT COLLATE NOCASE CHECK (length(Nummer) <= 20),
    EbenePK INTEGER,
    NaechsteEbenePK INTEGER
);

CREATE TABLE DefWettkampfsystemTyp (
    TypPK INTEGER NOT NULL PRIMARY KEY,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 50),
    MinTN INTEGER,
    MaxTN INTEGER
);

CREATE TABLE DefWettkampfsystem (
    WettkampfsystemPK INTEGER NOT NULL PRIMARY KEY,
    TypPK INTEGER,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 50),
    MinTN INTEGER,
    MaxTN INTEGER,
    MaxStichkampfTN INTEGER
);

-- The definition rows of the competition systems are added by guarded inserts, not by
-- constraints, so these tables carry no keys.
CREATE TABLE DefStartliste (
    WettkampfsystemPK INTEGER,
    KampfNr INTEGER,
    StartNRRot INTEGER,
    StartNRWeiss INTEGER,
    Groesse INTEGER
);

CREATE TABLE DefFortfuehrung (
    WettkampfsystemPK INTEGER,
    KampfNR INTEGER,
    Groesse INTEGER,
    SiegerKampfNR INTEGER,
    SiegerFarbe INTEGER,
    Pool INTEGER,
    VerliererKampfNR INTEGER,
    VerliererFarbe INTEGER,
    DritterkampfNr INTEGER,
    DritterFarbe INTEGER,
    WarteAufSiegerAusKampf INTEGER,
    SonderkampfPK INTEGER,
    BereichPK INTEGER,
    TNHABENSCHONGEK INTEGER,
    StichkampfNichtWeitertragen INTEGER DEFAULT 0
);

CREATE TABLE DefErgebnis (
    WettkampfsystemPK INTEGER,
    PlatzPK INTEGER,
    KampfumPlatz3 INTEGER,
    KampfumPlatz5 INTEGER,
    PlatzNR INTEGER,
    KampfNR INTEGER,
    PlatzTyp INTEGER,
    Pool INTEGER,
    StichkampfBereichPK INTEGER,
    AusPool INTEGER
);

-- Draw schemes: kept by the main module, only opened by the station.

CREATE TABLE DefLosSchema (
    LosschemaPK INTEGER NOT NULL PRIMARY KEY,
    EbenePK INTEGER,
    VerbandPK INTEGER,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 50)
);

CREATE TABLE AktLosSchema (
    LosschemaPK INTEGER NOT NULL PRIMARY KEY,
    EbenePK INTEGER,
    VerbandPK INTEGER,
    Bezeichnung TEXT COLLATE NOCASE CHECK (length(Bezeichnung) <= 50)
);

CREATE TABLE AktLosschemaZeile (
    LosschemaPK INTEGER,
    PosPK INTEGER,
    PlatzPK INTEGER,
    VerbandPK INTEGER
);
