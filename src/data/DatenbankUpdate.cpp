/*
 * Upgrades the tournament database's definition tables step by step, driven by the version marker
 * in Settings. Ausfuehren reads the marker once without a lock to choose the steps, always inserts
 * the missing associations, and then runs SchrittA, SchrittB and SchrittC as the starting version
 * calls for. Each step goes through schritt, which opens a transaction, rereads the marker under a
 * lock, hands it to the step's body and commits; a body that finds a different marker does
 * nothing. Every insert and column addition first looks up whether its row or column is already
 * there, so a repeated run skips it.
 */
#include "data/DatenbankUpdate.h"

#include "data/Tdm1.h"
#include "data/Transaction.h"

#include <QStringList>
#include <exception>

namespace {

// Formats an integer as plain decimal text for splicing into SQL statements.
QString n(int value) {
    return QString::number(value);
}

// -1 means "none" and is written as NULL.
QString nullOder(int value) {
    return value == -1 ? QStringLiteral("Null") : n(value);
}

// One row of DefVerband in column order; the text members are written as quoted SQL literals, so
// nummer and naechsteEbene go in as text, not numbers.
struct DefVerbandZeile {
    int verband;
    int ebene;
    const char* bezeichnung;
    const char* kuerzel;
    const char* nummer;
    const char* naechsteEbene;
    int aktiv;
};

// Associations every database must hold, whatever its version.
constexpr DefVerbandZeile kVerbaende[] = {
    {158, 7, "Sportbezirk Chemnitz", "SB C", "1", "27", 1},
    {159, 7, "Sportbezirk Dresden", "SB DD", "2", "27", 1},
    {160, 7, "Sportbezirk Leipzig", "SB L", "3", "27", 1},
    {161, 7, "Magdeburg", "MD", "1", "31", 1},
    {162, 7, "Halle Dessau", "HAL", "2", "31", 1},
};

// Joins already formatted SQL values with bare commas, the form the VALUES lists below expect.
QString joined(const QStringList& values) {
    return values.join(QLatin1Char(','));
}

} // namespace

// Keeps only a reference, so the Tdm1 must outlive this object.
tDatenbankUpdate::tDatenbankUpdate(Tdm1& dm) : m_dm(dm) {}

bool tDatenbankUpdate::Ausfuehren() {
    try {
        // Unlocked read, used only to pick the steps; each step rereads the marker under the lock
        // and decides again.
        const QString version = markerLesen(false);
        // Runs on every start whatever the version, because its body ignores the marker and checks
        // each association by its key.
        VerbaendeEinfuegen();
        if (version == kVersion6000)
            SchrittA();
        // Right after step A too; step C waits for the next start.
        if (version == kVersion6000 || version == kVersion60170)
            SchrittB();
        if (version == kVersion60250)
            SchrittC();
    } catch (const std::exception&) {
        // The start goes on with what the database reached; each failed step was rolled back.
        return false;
    }
    return true;
}

// Inserts each association of kVerbaende whose VerbandPK has no description yet; rows already
// present are left untouched, even if their other columns differ.
void tDatenbankUpdate::VerbaendeEinfuegen() {
    schritt([this](const QString&) {
        for (const DefVerbandZeile& v : kVerbaende) {
            // A non-empty description means the key exists, so the insert would collide and is
            // skipped.
            if (!m_dm.DefVerbandBezeichnung(v.verband).isEmpty())
                continue;
            ausfuehren(
                QStringLiteral("insert into DefVerband (VerbandPK, EbenePK,Bezeichnung,Kuerzel,Nummer, "
                               "NaechsteEbenePK,Aktiv) values (") +
                n(v.verband) + QLatin1Char(',') + n(v.ebene) + QStringLiteral(" ,'") +
                QString::fromUtf8(v.bezeichnung) + QStringLiteral("', '") + QString::fromUtf8(v.kuerzel) +
                QStringLiteral("' ,'") + QString::fromUtf8(v.nummer) + QStringLiteral("','") +
                QString::fromUtf8(v.naechsteEbene) + QStringLiteral("',") + n(v.aktiv) +
                QStringLiteral(") "));
        }
    });
}

void tDatenbankUpdate::SchrittA() {
    schritt([this](const QString& marker) {
        // The marker read under the lock decides; if another workstation already moved it, the
        // step commits an empty transaction.
        if (marker != kVersion6000)
            return; // another workstation was faster
        // A run that stopped after the column was added finds it there: that part is done.
        spalteHinzufuegen(QStringLiteral("Alter table Fortfuehrung Add [Produktcode] [nvarchar](50) NULL "),
                          QStringLiteral("Fortfuehrung"), QStringLiteral("Produktcode"), 50, {});
        // Set last, inside the same transaction, so the marker moves only together with the
        // column.
        markerSetzen(kVersion60170);
    });
}

void tDatenbankUpdate::SchrittB() {
    schritt([this](const QString& marker) {
        if (marker != kVersion60170)
            return;
        ausfuehren(QStringLiteral("update DefErgebnis set PlatzPK=3 where PlatzPK=2 and KampfumPlatz3=-1"));
        // Both tables receive the same column with default 0; the updates below need it present in
        // DefFortfuehrung before they set it to 1.
        spalteHinzufuegen(
            QStringLiteral("alter table DefFortfuehrung add StichkampfNichtWeitertragen int null default 0"),
            QStringLiteral("DefFortfuehrung"), QStringLiteral("StichkampfNichtWeitertragen"), 0,
            QStringLiteral("0"));
        spalteHinzufuegen(
            QStringLiteral("alter table Fortfuehrung add StichkampfNichtWeitertragen int null default 0"),
            QStringLiteral("Fortfuehrung"), QStringLiteral("StichkampfNichtWeitertragen"), 0,
            QStringLiteral("0"));

        // System 31.
        ausfuehren(QStringLiteral("update DefFortfuehrung set StichkampfNichtWeitertragen= 1  where "
                                  "WettkampfsystemPK = 31 and Kampfnr in (37, 38, 28,29)  "));
        // Fight 28 sends its winner to 39 and its loser to 40, both with colour 0; fight 37 below
        // swaps the targets and uses colour 1.
        ausfuehren(
            QStringLiteral("update DefFortfuehrung set SiegerkampfNr = 39, SiegerFarbe= 0,  "
                           "VerliererkampfNr = 40, VerliererFarbe= 0, DritterkampfNr = 43, DritterFarbe= 0  "
                           "where WettkampfsystemPK = 31 and Kampfnr in (28)"));
        ausfuehren(
            QStringLiteral("update DefFortfuehrung set SiegerkampfNr = 40, SiegerFarbe= 1,  "
                           "VerliererkampfNr = 39, VerliererFarbe= 1, DritterkampfNr = 43, DritterFarbe= 1  "
                           "where WettkampfsystemPK = 31 and Kampfnr in (37)"));

        // System 33, the tie-breaks of its four pools.
        ausfuehren(QStringLiteral("update DefFortfuehrung set StichkampfNichtWeitertragen= 1  where "
                                  "WettkampfsystemPK = 33 and Kampfnr in (48, 49, 57,58, 66,67,75,76)  "));
        // Each of the four pools of system 33 has its fights nine numbers apart. Example pool 2: b
        // = 9, so the loser of 54 goes to 57, the winner of 55 to 58, fight 56 sends its winner to
        // 58 and its loser to 57, and 57 loses its onward links.
        for (int pool = 1; pool <= 4; ++pool) {
            const int b = 9 * (pool - 1);
            const QString system33 = QStringLiteral(" where WettkampfsystemPK = 33 and Kampfnr=");
            ausfuehren(QStringLiteral("update DefFortfuehrung  set VerliererkampfNr = ") + n(b + 48) +
                       system33 + n(b + 45));
            ausfuehren(QStringLiteral("update DefFortfuehrung  set SiegerkampfNr = ") + n(b + 49) + system33 +
                       n(b + 46));
            ausfuehren(QStringLiteral("update DefFortfuehrung set SiegerkampfNr = ") + n(b + 49) +
                       QStringLiteral(", VerliererkampfNr = ") + n(b + 48) + system33 + n(b + 47));
            // The loser tie-break fight b+48 is a dead end: its onward links become NULL, and the
            // fights after the loop route it again together with b+49.
            ausfuehren(QStringLiteral("update DefFortfuehrung set SiegerkampfNr = NULL, SiegerFarbe= NULL,  "
                                      "VerliererkampfNr = NULL, VerliererFarbe= NULL ") +
                       system33 + n(b + 48));
            // Restricts the DefErgebnis updates to tie-break area 95 of the current pool.
            const QString bereich =
                QStringLiteral(" and ") + QStringLiteral(" StichkampfbereichPK = 95 and Pool=");
            ausfuehren(QStringLiteral("update DefErgebnis  set KampfNr = ") + n(b + 49) +
                       QStringLiteral(" where WettkampfsystemPK = 33 and PlatzPK in (1,2)") + bereich +
                       n(pool));
            // Places 3 and 5 are first set to b+48; the next update then moves place 3 alone to
            // b+46, so the order of these two statements decides where place 3 ends up.
            ausfuehren(QStringLiteral("update DefErgebnis  set KampfNr = ") + n(b + 48) +
                       QStringLiteral(" where WettkampfsystemPK = 33 and PlatzPK in (3,5)") + bereich +
                       n(pool));
            ausfuehren(QStringLiteral("update DefErgebnis  set KampfNr = ") + n(b + 46) +
                       QStringLiteral(" where WettkampfsystemPK = 33 and PlatzPK in (3)") + bereich +
                       n(pool));
        }
        // Routes the tie-break fights of the four pools into the final fights: winners go to 79,
        // 81, 80 and 82 in pool order, losers of pools 1 and 3 meet in 77 and those of pools 2 and
        // 4 in 78, colours 0 and 1 telling the two sides apart.
        ausfuehren(
            QStringLiteral("update DefFortfuehrung set SiegerkampfNr = 79, SiegerFarbe= 0,  "
                           "VerliererkampfNr = 77, VerliererFarbe= 0  where WettkampfsystemPK = 33 and "
                           "Kampfnr in (48,49)"));
        ausfuehren(
            QStringLiteral("update DefFortfuehrung set SiegerkampfNr = 81, SiegerFarbe= 0,  "
                           "VerliererkampfNr = 78, VerliererFarbe= 0  where WettkampfsystemPK = 33 and "
                           "Kampfnr in (57,58)"));
        ausfuehren(
            QStringLiteral("update DefFortfuehrung set SiegerkampfNr = 80, SiegerFarbe= 0,  "
                           "VerliererkampfNr = 77, VerliererFarbe= 1  where WettkampfsystemPK = 33 and "
                           "Kampfnr in (66,67)"));
        ausfuehren(
            QStringLiteral("update DefFortfuehrung set SiegerkampfNr = 82, SiegerFarbe= 0,  "
                           "VerliererkampfNr = 78, VerliererFarbe= 1  where WettkampfsystemPK = 33 and "
                           "Kampfnr in (75,76)"));

        // The pre-pooled systems.
        if (DefWettkampfsystemTypBezeichnung(9).isEmpty())
            ausfuehren(
                QStringLiteral("insert into DefWettkampfsystemTyp (TypPK, Bezeichnung,MinTN,MaxTN) values "
                               "(9,'Vorgepooltes System (NJV)', 1,40) "));
        // Shared prefix of the three system inserts; each value tuple gives key, type 9, name,
        // minimum and maximum participants and the tie-break maximum.
        const QString systemInsert =
            QStringLiteral("insert into DefWettkampfsystem (WettkampfsystemPK,TypPK, "
                           "Bezeichnung,MinTN,MaxTN,MaxStichkampfTN) "
                           "values ");
        // The participant ranges 1 to 20, 21 to 24 and 25 to 40 follow on from each other.
        if (DefWettkampfsystemBezeichnung(38).isEmpty())
            ausfuehren(systemInsert +
                       QStringLiteral("(38,9,'Vorgepooltes System (NJV) 20 Teilnehmer', 1,20,44) "));
        if (DefWettkampfsystemBezeichnung(39).isEmpty())
            ausfuehren(systemInsert +
                       QStringLiteral("(39,9,'Vorgepooltes System (NJV) 24 Teilnehmer', 21,24,44) "));
        if (DefWettkampfsystemBezeichnung(40).isEmpty())
            ausfuehren(systemInsert +
                       QStringLiteral("(40,9,'Vorgepooltes System (NJV) 40 Teilnehmer', 25,40,88) "));
        // Each insert helper checks its row's key first, so rows already present from an
        // interrupted or earlier run are skipped.
        for (const int system : {38, 39, 40}) {
            const Wettkampfsystemzeilen zeilen = vorgepooltesSystem(system);
            for (const DefStartlisteZeile& z : zeilen.startliste)
                DefStartlisteEinfuegen(z);
            for (const DefFortfuehrungZeile& z : zeilen.fortfuehrung)
                DefFortfuehrungEinfuegen(z);
            for (const DefErgebnisZeile& z : zeilen.ergebnis)
                DefErgebnisEinfuegen(z);
        }

        // Moved only after every insert and update above succeeded in this transaction.
        markerSetzen(kVersion60250);
    });
}

void tDatenbankUpdate::SchrittC() {
    schritt([this](const QString& marker) {
        if (marker != kVersion60250)
            return;
        ausfuehren(
            QStringLiteral("Update DefAltersgruppe Set KampfzeitMinuten=4 where AltersgruppePK in (10,12)"));
    });
}

// Empty when no type with this key exists; used as an existence check before inserting.
QString tDatenbankUpdate::DefWettkampfsystemTypBezeichnung(int typ) {
    return ersterWert(Tdm1::SqlZeilen({QStringLiteral(" Select Bezeichnung from DefWettkampfsystemTyp"),
                                       QStringLiteral(" where TypPK  = ") + n(typ)}),
                      QStringLiteral("Bezeichnung"));
}

QString tDatenbankUpdate::DefWettkampfsystemBezeichnung(int system) {
    return ersterWert(Tdm1::SqlZeilen({QStringLiteral(" Select Bezeichnung from DefWettkampfsystem"),
                                       QStringLiteral(" where WettkampfsystemPK  = ") + n(system)}),
                      QStringLiteral("Bezeichnung"));
}

// The pair of system and fight number identifies a DefStartliste row; a non-empty size means it
// exists.
QString tDatenbankUpdate::DefStartlisteGroesse(int system, int kampf) {
    return ersterWert(Tdm1::SqlZeilen({QStringLiteral(" Select Groesse from DefStartliste"),
                                       QStringLiteral(" where WettkampfsystemPK  = ") + n(system),
                                       QStringLiteral(" and KampfNr  = ") + n(kampf)}),
                      QStringLiteral("Groesse"));
}

QString tDatenbankUpdate::DefFortfuehrungGroesse(int system, int kampf) {
    return ersterWert(Tdm1::SqlZeilen({QStringLiteral(" Select Groesse from DefFortfuehrung"),
                                       QStringLiteral(" where WettkampfsystemPK  = ") + n(system),
                                       QStringLiteral(" and KampfNr  = ") + n(kampf)}),
                      QStringLiteral("Groesse"));
}

// A DefErgebnis row counts as present only when all six columns match; a row differing in any one
// of them is inserted as a new row.
QString tDatenbankUpdate::DefErgebnisPlatz(int system, int platz, int pool, int kampfumPlatz3,
                                           int kampfumPlatz5, int bereich) {
    return ersterWert(Tdm1::SqlZeilen({QStringLiteral(" Select PlatzPK from DefErgebnis"),
                                       QStringLiteral(" where WettkampfsystemPK  = ") + n(system),
                                       QStringLiteral(" and PlatzPK = ") + n(platz),
                                       QStringLiteral(" and Pool = ") + n(pool),
                                       QStringLiteral(" and KampfumPlatz3 = ") + n(kampfumPlatz3),
                                       QStringLiteral(" and KampfumPlatz5 = ") + n(kampfumPlatz5),
                                       QStringLiteral(" and StichkampfBereichPK  = ") + n(bereich)}),
                      QStringLiteral("PlatzPK"));
}

// A red start number of -1 is written as NULL; the white start number is always written as a
// number.
void tDatenbankUpdate::DefStartlisteEinfuegen(const DefStartlisteZeile& z) {
    if (!DefStartlisteGroesse(z.system, z.kampf).isEmpty())
        return;
    ausfuehren(QStringLiteral("insert into DefStartliste (WettkampfsystemPK,KampfNr, StartNRRot, "
                              "StartNRWeiss,Groesse) values (") +
               joined({n(z.system), n(z.kampf), z.startNrRot == -1 ? QStringLiteral("NULL") : n(z.startNrRot),
                       n(z.startNrWeiss), n(z.groesse)}) +
               QStringLiteral(") "));
}

// The fields passed through nullOder turn -1 into NULL; system, fight, size, pool, area and the
// tie-break flag are always numbers.
void tDatenbankUpdate::DefFortfuehrungEinfuegen(const DefFortfuehrungZeile& z) {
    if (!DefFortfuehrungGroesse(z.system, z.kampf).isEmpty())
        return;
    ausfuehren(
        QStringLiteral("insert into DefFortfuehrung (WettkampfsystemPK,KampfNR, "
                       "Groesse,SiegerKampfNR,SiegerFarbe,Pool,VerliererKampfNR,VerliererFarbe, "
                       "WarteAufSiegerAusKampf,SonderkampfPK,BereichPK,TNHABENSCHONGEK, "
                       "StichkampfNichtWeitertragen) values (") +
        joined({n(z.system), n(z.kampf), n(z.groesse), nullOder(z.siegerKampf), nullOder(z.siegerFarbe),
                n(z.pool), nullOder(z.verliererKampf), nullOder(z.verliererFarbe),
                nullOder(z.warteAufSiegerAusKampf), nullOder(z.sonderkampf), n(z.bereich),
                nullOder(z.tnHabenSchonGekaempft), n(z.stichkampfNichtWeitertragen)}) +
        QStringLiteral(") "));
}

// Every column is written as a number here; no value is mapped to NULL.
void tDatenbankUpdate::DefErgebnisEinfuegen(const DefErgebnisZeile& z) {
    if (!DefErgebnisPlatz(z.system, z.platz, z.pool, z.kampfumPlatz3, z.kampfumPlatz5, z.stichkampfBereich)
             .isEmpty())
        return;
    ausfuehren(
        QStringLiteral("insert into DefErgebnis "
                       "(WettkampfsystemPK,PlatzPK,KampfumPlatz3,KampfumPlatz5,PlatzNR,KampfNR,PlatzTyp,"
                       "Pool,StichkampfBereichPK,AusPool) values (") +
        joined({n(z.system), n(z.platz), n(z.kampfumPlatz3), n(z.kampfumPlatz5), n(z.platzNr), n(z.kampf),
                n(z.platzTyp), n(z.pool), n(z.stichkampfBereich), n(z.ausPool)}) +
        QStringLiteral(") "));
}

void tDatenbankUpdate::schritt(const std::function<void(const QString&)>& arbeit) {
    // Taking the lock first makes a second workstation wait here until the first one's step is
    // committed; it then reads the new marker and leaves the step alone.
    Transaction transaktion(m_dm);
    // The marker is read inside the transaction with the lock hint, so the body sees the value no
    // other workstation can change until this step ends.
    arbeit(markerLesen(true));
    // Reached only when the body returned normally; a throw from the body or a statement leaves
    // before the commit.
    transaktion.commit();
}

// With sperren the dialect's update-lock hint is appended, so the read takes a row lock inside the
// running transaction.
QString tDatenbankUpdate::markerLesen(bool sperren) {
    QString sql = QStringLiteral("Select ClientVersionErforderlich from Settings");
    if (sperren)
        sql += m_dm.dialect().updateLockHint();
    return ersterWert(sql, QStringLiteral("ClientVersionErforderlich"));
}

// The version goes in as a quoted text literal, matching the text comparison in the steps.
void tDatenbankUpdate::markerSetzen(const QString& version) {
    ausfuehren(QStringLiteral("Update Settings Set ClientVersionErforderlich ='") + version +
               QLatin1Char('\''));
}

// The dialect's query yields a column named Vorhanden; any non-zero value means the column exists.
bool tDatenbankUpdate::spalteVorhanden(const QString& tabelle, const QString& spalte) {
    return m_dm.DBSelect(m_dm.dialect().columnExistsQuery(tabelle, spalte))
               .asInteger(QStringLiteral("Vorhanden")) != 0;
}

// The SQL Server statement is handed to the dialect together with table, column, text length and
// default, from which it builds the statement for its own engine; nothing is run when the column
// already exists.
void tDatenbankUpdate::spalteHinzufuegen(const QString& sqlServerAnweisung, const QString& tabelle,
                                         const QString& spalte, int textLaenge, const QString& vorgabe) {
    if (spalteVorhanden(tabelle, spalte))
        return;
    ausfuehren(m_dm.dialect().addColumn(sqlServerAnweisung, tabelle, spalte, textLaenge, vorgabe));
}

void tDatenbankUpdate::ausfuehren(const QString& sql) {
    m_dm.DBExecute(sql, true);
}

// An empty result gives an empty string, which the lookups above treat as "row missing".
QString tDatenbankUpdate::ersterWert(const QString& sql, const QString& spalte) {
    const ResultSet r = m_dm.DBSelect(sql);
    return r.isEmpty() ? QString() : r.asString(spalte);
}
