/*
 * Loads, inserts, updates and deletes one participant row of table Teilnehmer through Tdm1, driven
 * by the New, Changed and Deleted flags. Create resets every field to its empty value, with -1 for
 * keys and numbers that may be missing; CreateFromDB fills the fields from the row. SetToDB picks
 * delete, insert and update from both its arguments and the flags. Nullable numbers and the flags
 * travel as bound parameters via Tdm1::nullableInteger, while keys and most texts go into the SQL
 * text through Tdm1::Quoted. GewichtInKg formats the stored grams for display.
 */
#include "model/Teilnehmer.h"

#include "app/Messages.h"
#include "data/ResultSet.h"
#include "data/Tdm1.h"
#include "model/Zahlenformat.h"

#include <QStringList>
#include <QVariantMap>

namespace {
QString n(int value) {
    return QString::number(value);
}

// Texts bound as parameters are written as texts, an empty one as '' rather than NULL.
QVariant textParameter(const QString& text) {
    // A null text becomes '' so the column receives an empty text, not NULL; any other text passes
    // unchanged.
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : text;
}
} // namespace

tTeilnehmer::tTeilnehmer(bool piNew, bool piChanged, bool piDeleted, int piDBPK) {
    // All field setup lives in Create, so the constructor and CreateFromDB reset fields in the
    // same way.
    tTeilnehmer::Create(piNew, piChanged, piDeleted, piDBPK);
}

void tTeilnehmer::Create(bool piNew, bool piChanged, bool piDeleted, int piDBPK) {
    New = piNew;
    Changed = piChanged;
    Deleted = piDeleted;
    fREDAusgeschrieben.clear();
    fREDKuerzel.clear();
    PK = piDBPK;
    AltersgruppePK = 0;
    GewichtsklassePK = 0;
    Nachname.clear();
    Vorname.clear();
    Gewogen.clear();
    // -1 is the value for "not set", the same one CreateFromDB gives missing numbers.
    GewichtGramm = -1;
    AllkategorieTNPK = -1;
    KataTNPK = -1;
    GKTNPK = -1;
    VereinPK = 0;
    GradPK = 0;
    Geburtsjahr = 0;
    StartNR = -1;
    PlatzPK = 0;
    Meldegelderhoeht = false;
    Meldegeldbezahlt = false;
    Wettkampflizenz.clear();
    Passnummer.clear();
    Bemerkung.clear();
}

void tTeilnehmer::CreateFromDB(Tdm1& dm, int piDBPK) {
    const auto q = dm.DBNewQuery(QStringLiteral("Select * from Teilnehmer where TeilnehmerPK =") + n(piDBPK));
    // A missing row warns the user and sets PK to -1 for the caller to test; all other fields keep
    // their previous values.
    if (q->isEmpty()) {
        ZeigeWarnung(MsgText(10003, QStringLiteral("Der Teilnehmer wurde bereits gelöscht.")));
        PK = -1;
        return;
    }
    // Create runs only once the row is found, so the fields are reset right before they are
    // filled.
    Create(false, false, false, piDBPK);
    const ResultSet& r = *q;
    AllkategorieTNPK = r.asInteger(QStringLiteral("AllkategorieTNPK"));
    KataTNPK = r.asInteger(QStringLiteral("KataTNPK"));
    GKTNPK = r.asInteger(QStringLiteral("GKTNPK"));
    AltersgruppePK = r.asInteger(QStringLiteral("AltersgruppePK"));
    GewichtsklassePK = r.asInteger(QStringLiteral("GewichtsklassePK"));
    GradPK = r.asInteger(QStringLiteral("GradPK"));
    VereinPK = r.asInteger(QStringLiteral("VereinPK"));
    Nachname = r.asString(QStringLiteral("Nachname"));
    Vorname = r.asString(QStringLiteral("Vorname"));
    fREDAusgeschrieben = r.asString(QStringLiteral("REDAusgeschrieben"));
    fREDKuerzel = r.asString(QStringLiteral("REDKuerzel"));
    Gewogen = r.asString(QStringLiteral("gewogen"));
    Wettkampflizenz = r.asString(QStringLiteral("Wettkampflizenz"));
    Passnummer = r.asString(QStringLiteral("Passnummer"));
    Bemerkung = r.asString(QStringLiteral("Bemerkung"));
    Meldegelderhoeht = r.asBoolean(QStringLiteral("Meldegelderhoeht"));
    Meldegeldbezahlt = r.asBoolean(QStringLiteral("Meldegeldbezahlt"));
    // These four nullable columns fall back to -1, matching the "not set" value of Create.
    Geburtsjahr = r.asIntegerOr(QStringLiteral("Geburtsjahr"), -1);
    GewichtGramm = r.asIntegerOr(QStringLiteral("GewichtGramm"), -1);
    PlatzPK = r.asIntegerOr(QStringLiteral("PlatzPK"), -1);
    StartNR = r.asIntegerOr(QStringLiteral("StartNR"), -1);
}

void tTeilnehmer::SetToDB(Tdm1& dm, bool piInsert, bool piEdit, bool piDelete) {
    // Delete takes precedence: a row flagged Deleted is never inserted or updated in the same
    // call, and its system assignments are removed with it.
    if (piDelete && Deleted) {
        dm.TeilnehmerZeileLoeschen(PK);
        dm.SystemZuordnungLoeschen(PK);
        return;
    }
    if (piInsert && New) {
        // A new participant without a key gets the highest key plus one; a highest key of 41 gives
        // 42.
        if (PK == -1)
            PK = dm.MaxTeilnehmerPK() + 1;
        insertRow(dm);
    }
    // Not an else branch: a row both New and Changed is inserted and then updated in the same
    // call.
    if (piEdit && Changed)
        updateRow(dm);
}

void tTeilnehmer::insertRow(Tdm1& dm) {
    // Values follow the column order of the insert list below; keys and most texts are literals,
    // the nullable numbers, flags and last three texts are placeholders.
    const QStringList werte = {n(PK),
                               n(AltersgruppePK),
                               n(VereinPK),
                               Tdm1::Quoted(Nachname),
                               Tdm1::Quoted(Vorname),
                               n(GradPK),
                               n(GewichtsklassePK),
                               Tdm1::Quoted(Gewogen),
                               QStringLiteral(":Geburtsjahr"),
                               QStringLiteral(":StartNR"),
                               QStringLiteral(":PlatzPK"),
                               Tdm1::Quoted(fREDAusgeschrieben),
                               Tdm1::Quoted(fREDKuerzel),
                               n(AllkategorieTNPK),
                               n(KataTNPK),
                               n(GKTNPK),
                               QStringLiteral(":Meldegelderhoeht"),
                               QStringLiteral(":Meldegeldbezahlt"),
                               QStringLiteral(":Wettkampflizenz"),
                               QStringLiteral(":Passnummer"),
                               QStringLiteral(":Bemerkung"),
                               QStringLiteral(":GewichtGramm")};
    const QString sql =
        QStringLiteral(
            "Insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, VereinPK, Nachname, Vorname, GradPK, "
            "GewichtsklassePK, gewogen, Geburtsjahr, StartNR, PlatzPK, REDAusgeschrieben, REDKuerzel, "
            "AllkategorieTNPK, KataTNPK, GKTNPK, Meldegelderhoeht, Meldegeldbezahlt, Wettkampflizenz, "
            "Passnummer, Bemerkung, Gewichtgramm) values (") +
        werte.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Each name matches one placeholder in werte; the three late texts go through textParameter so
    // that a null one is written as ''.
    const QVariantMap params = {{QStringLiteral("Geburtsjahr"), Tdm1::nullableInteger(Geburtsjahr)},
                                {QStringLiteral("StartNR"), Tdm1::nullableInteger(StartNR)},
                                {QStringLiteral("PlatzPK"), Tdm1::nullableInteger(PlatzPK)},
                                {QStringLiteral("Meldegelderhoeht"), Meldegelderhoeht},
                                {QStringLiteral("Meldegeldbezahlt"), Meldegeldbezahlt},
                                {QStringLiteral("Wettkampflizenz"), textParameter(Wettkampflizenz)},
                                {QStringLiteral("Passnummer"), textParameter(Passnummer)},
                                {QStringLiteral("Bemerkung"), textParameter(Bemerkung)},
                                {QStringLiteral("GewichtGramm"), Tdm1::nullableInteger(GewichtGramm)}};
    dm.DBExecute(sql, false, params);
}

void tTeilnehmer::updateRow(Tdm1& dm) {
    // Unlike insertRow, Wettkampflizenz, Passnummer and Bemerkung are quoted literals here, so
    // only numbers and flags are parameters.
    const QStringList zuweisungen = {QStringLiteral("AltersgruppePK = ") + n(AltersgruppePK),
                                     QStringLiteral("GewichtsklassePK = ") + n(GewichtsklassePK),
                                     QStringLiteral("VereinPK = ") + n(VereinPK),
                                     QStringLiteral("Nachname = ") + Tdm1::Quoted(Nachname),
                                     QStringLiteral("Vorname = ") + Tdm1::Quoted(Vorname),
                                     QStringLiteral("REDAusgeschrieben = ") +
                                         Tdm1::Quoted(fREDAusgeschrieben),
                                     QStringLiteral("REDKuerzel = ") + Tdm1::Quoted(fREDKuerzel),
                                     QStringLiteral("AllkategorieTNPK = ") + n(AllkategorieTNPK),
                                     QStringLiteral("KataTNPK = ") + n(KataTNPK),
                                     QStringLiteral("GKTNPK = ") + n(GKTNPK),
                                     QStringLiteral("Geburtsjahr = :Geburtsjahr"),
                                     QStringLiteral("GradPK = ") + n(GradPK),
                                     QStringLiteral("PlatzPK = :PlatzPK"),
                                     QStringLiteral("StartNR = :StartNR"),
                                     QStringLiteral("Gewogen = ") + Tdm1::Quoted(Gewogen),
                                     QStringLiteral("Meldegelderhoeht = :Meldegelderhoeht"),
                                     QStringLiteral("Meldegeldbezahlt = :Meldegeldbezahlt"),
                                     QStringLiteral("Wettkampflizenz = ") + Tdm1::Quoted(Wettkampflizenz),
                                     QStringLiteral("Passnummer = ") + Tdm1::Quoted(Passnummer),
                                     QStringLiteral("Bemerkung = ") + Tdm1::Quoted(Bemerkung),
                                     QStringLiteral("GewichtGramm = :GewichtGramm")};
    const QString sql = QStringLiteral("Update Teilnehmer Set ") + zuweisungen.join(QStringLiteral(", ")) +
                        QStringLiteral(" where TeilnehmerPK = ") + n(PK);
    // Each name matches one placeholder among the assignments.
    const QVariantMap params = {{QStringLiteral("Geburtsjahr"), Tdm1::nullableInteger(Geburtsjahr)},
                                {QStringLiteral("PlatzPK"), Tdm1::nullableInteger(PlatzPK)},
                                {QStringLiteral("StartNR"), Tdm1::nullableInteger(StartNR)},
                                {QStringLiteral("Meldegelderhoeht"), Meldegelderhoeht},
                                {QStringLiteral("Meldegeldbezahlt"), Meldegeldbezahlt},
                                {QStringLiteral("GewichtGramm"), Tdm1::nullableInteger(GewichtGramm)}};
    dm.DBExecute(sql, false, params);
}

QString tTeilnehmer::GewichtInKg() const {
    // Like "%3.1f": one decimal, at least three characters.
    return Zahlenformat::Fest(GewichtGramm / 1000.0, 1).rightJustified(3, QLatin1Char(' '));
}
