/*
 * Gathers the participant editor's database access: lookup queries returned as result sets,
 * deletion of entries with their scale assignments, and saving a person with new keys. Deleting
 * and saving each run inside one Transaction that is committed only after every step, so a thrown
 * error reaches the caller before any commit. Speichern holds the tournament row, gives out the
 * next keys from the highest existing one, records the highest in AktTNPK and then hands the
 * actual writes to tTeilnehmerInBearbeitung::EintraegeSchreiben.
 */
#include "model/TeilnehmerSpeicher.h"

#include "data/Tdm1.h"
#include "data/Transaction.h"
#include "model/TeilnehmerInBearbeitung.h"

namespace {
QString n(int value) {
    return QString::number(value);
}
} // namespace

namespace TeilnehmerSpeicher {

ResultSet queLTUAltersgruppe(Tdm1& dm) {
    return *dm.DBNewQuery(Tdm1::SqlZeilen(
        {QStringLiteral("select Bezeichnung, Geschlecht, MinJahrgang, MaxJahrgang, AltersgruppePK, "
                        "LosverfahrenPK,"),
         QStringLiteral(
             "GewichtAnWaageAendern, Allkategorie, Kata, Meldegeld, Meldegelderhoeht, MeldegeldKata,"),
         QStringLiteral("MeldegeldKataErhoeht,MeldegeldAllkategorie, MeldegeldallkategorieErho"),
         QStringLiteral("from  AKTAltersgruppe"), QStringLiteral("order by MinJahrgang,Geschlecht")}));
}

ResultSet QueLTUVerein(Tdm1& dm) {
    return *dm.DBNewQuery(Tdm1::SqlZeilen({QStringLiteral("select *"), QStringLiteral("from  Verein"),
                                           QStringLiteral("order by Sortierbezeichnung, Bezeichnung")}));
}

// The age group is bound as a parameter, not joined into the text.
ResultSet queLUGewicht(Tdm1& dm, int altersgruppePK) {
    return *dm.DBNewQuery(
        Tdm1::SqlZeilen({QStringLiteral("select GK.Bezeichnung as Gewicht, GewichtsklassePK, AltersgruppePK, "
                                        "Status as GKStatus, GewichtKleiner, Gewichtgroesser"),
                         QStringLiteral("from  AKTGewichtsklasse as GK"),
                         QStringLiteral("where AltersgruppePK = :AltersgruppePK"),
                         QStringLiteral("and ForReference=1"),
                         QStringLiteral("order by AltersgruppePK, Gewichtgroesser,GewichtKleiner, "
                                        "GewichtsklassePK")}),
        {{QStringLiteral("AltersgruppePK"), altersgruppePK}});
}

ResultSet queQuali(Tdm1& dm) {
    return *dm.DBNewQuery(
        Tdm1::SqlZeilen({QStringLiteral("select DP.Bezeichnung as Platz, PlatzPK, Kuerzel"),
                         QStringLiteral("from  DefPlatz DP"), QStringLiteral("order by PlatzPK")}));
}

// The inner join to AKTGewichtsklasse leaves out an entry whose class is not found in its own age
// group; rows come in key order.
ResultSet queAlleTeilnehmerfuer1EintragmitGKStatus(Tdm1& dm, int gkTNPK, int allkategorieTNPK, int kataTNPK) {
    const QString nameVorname = dm.dialect().concat(
        {QStringLiteral("T.Nachname"), QStringLiteral("', '"), QStringLiteral("T.Vorname")});
    return *dm.DBNewQuery(
        Tdm1::SqlZeilen(
            {QStringLiteral("select ") + nameVorname +
                 QStringLiteral(
                     " as NameVorname, T.Nachname, T.Vorname, T.GradPK, T.PlatzPK, T.GKTNPK, "
                     "T.AllkategorieTNPK, T.KataTNPK, T.Geburtsjahr as Jahrgang, T.Gewogen, "
                     "AG.Status as GKStatus, T.GewichtsklassePK, T.TeilnehmerPK, T.AltersgruppePK"),
             QStringLiteral("from Teilnehmer as T, AKTGewichtsklasse as AG"),
             QStringLiteral(
                 "where T.GewichtsklassePK = AG.GewichtsklassePK and T.AltersgruppePK = AG.AltersgruppePK"),
             QStringLiteral(
                 "and T.GKTNPK = :GKTNPK and T.AllkategorieTNPK = :AllkategorieTNPK and T.KataTNPK = "
                 ":KataTNPK"),
             QStringLiteral("order by T.TeilnehmerPK")}),
        {{QStringLiteral("GKTNPK"), gkTNPK},
         {QStringLiteral("AllkategorieTNPK"), allkategorieTNPK},
         {QStringLiteral("KataTNPK"), kataTNPK}});
}

void EintragLoeschen(Tdm1& dm, int teilnehmerPK) {
    try {
        // The row is deleted before its scale assignments; a DbError from either becomes
        // TeilnehmerLoeschFehler with the entry's key and the original message and statement.
        dm.DBExecute(QStringLiteral("delete from Teilnehmer where TeilnehmerPK = ") + n(teilnehmerPK));
        dm.SystemZuordnungLoeschen(teilnehmerPK);
    } catch (const DbError& e) {
        throw TeilnehmerLoeschFehler(teilnehmerPK, e);
    }
}

void PersonLoeschen(Tdm1& dm, int gkTNPK, int allkategorieTNPK, int kataTNPK) {
    Transaction transaktion(dm);
    // Negative keys mark entries the person does not have and are skipped; key 0 is still deleted.
    for (const int key : {gkTNPK, allkategorieTNPK, kataTNPK})
        if (key >= 0)
            EintragLoeschen(dm, key);
    transaktion.commit();
}

void Speichern(Tdm1& dm, tTeilnehmerInBearbeitung& teilnehmer, const Eintraege& eintraege) {
    const tTeilnehmerInBearbeitung vorher = teilnehmer;
    try {
        Transaction transaktion(dm);
        // New keys are needed only when a wanted entry has no loaded key; only then is the
        // tournament row taken.
        const bool neueSchluessel = (eintraege.gewicht && teilnehmer.Gewicht.PKVorher < 0) ||
                                    (eintraege.allkategorie && teilnehmer.Allkategorie.PKVorher < 0) ||
                                    (eintraege.kata && teilnehmer.Kata.PKVorher < 0);
        // Writing the tournament row first holds it until the commit: a second workstation's save waits
        // here and reads the highest key only after this one's rows are in (on SQLite the transaction
        // holds the write lock from its start anyway).
        if (neueSchluessel)
            dm.DBExecute(QStringLiteral("update Turnier set AktTNPK = AktTNPK"));
        // Example: highest key 120, weight class loaded as 57, Allkategorie and Kata new: keys 57,
        // 121 and 122, and AktTNPK becomes 122. An entry that is not wanted gets -1, which
        // EintraegeSchreiben treats as removal.
        int naechster = dm.MaxTeilnehmerPK();
        const int hoechster = naechster;
        // Keys are given out in the order weight class, Allkategorie, Kata, each new one one above
        // the previous.
        const auto schluessel = [&naechster](bool gewuenscht, int vorher) {
            if (!gewuenscht)
                return -1;
            return vorher >= 0 ? vorher : ++naechster;
        };
        teilnehmer.GKTNPK = schluessel(eintraege.gewicht, teilnehmer.Gewicht.PKVorher);
        teilnehmer.AllkategorieTNPK = schluessel(eintraege.allkategorie, teilnehmer.Allkategorie.PKVorher);
        teilnehmer.KataTNPK = schluessel(eintraege.kata, teilnehmer.Kata.PKVorher);
        // AktTNPK is written only when at least one new key was given out.
        if (naechster != hoechster)
            dm.DBExecute(QStringLiteral("update Turnier set AktTNPK = ") + n(naechster));
        teilnehmer.EintraegeSchreiben(dm);
        transaktion.commit();
    } catch (...) {
        // Any failure, also one before the transaction is opened, puts the editor's object back to
        // its state on entry before rethrowing.
        teilnehmer = vorher;
        throw;
    }
}

} // namespace TeilnehmerSpeicher
