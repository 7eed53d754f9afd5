#include "data/Koordination.h"

#include "app/Meldung.h"
#include "app/Messages.h"
#include "data/DbError.h"
#include "data/Tdm1.h"
#include "data/Transaction.h"

#include <QMap>

namespace {
Koordination* g_instance = nullptr;

const QString kComputername = QStringLiteral("Computername");

// The lock rows of one workstation (by its code), grouped by their keys. Only that workstation writes
// rows with its code, and it does so from one thread, so two such pictures taken around a locking
// operation's insert differ by exactly the rows that insert wrote, whatever other workstations did.
class EigeneSperrzeilen {
public:
    struct Zeile {
        QString computername;
        QVariantList schluessel; // AllkategorieTNPK, GKTNPK, KataTNPK, VereinPK (NULL stays NULL)
    };

    static EigeneSperrzeilen lesen(Tdm1& dm, const QString& code) {
        EigeneSperrzeilen bestand;
        const auto rows = dm.DBNewQuery(
            QStringLiteral("select Computername, AllkategorieTNPK, GKTNPK, KataTNPK, VereinPK from Locking "
                           "where Produktcode = ") +
            code);
        for (int row = 0; row < rows->rowCount(); ++row) {
            Zeile zeile{rows->value(row, kComputername).toString(), {}};
            for (const QString& column : spalten())
                zeile.schluessel.append(rows->value(row, column));
            bestand.m_gruppen[gruppe(zeile.schluessel)].append(zeile);
        }
        return bestand;
    }

    // Takes out the rows that are here and not in the earlier picture: the rows of each affected key
    // group are deleted and the ones of the earlier picture written back, so rows that the workstation
    // already held before stay exactly as they were.
    void neueZeilenEntfernen(Tdm1& dm, const QString& code, const EigeneSperrzeilen& vorher) const {
        for (auto it = m_gruppen.cbegin(); it != m_gruppen.cend(); ++it) {
            const QList<Zeile> alt = vorher.m_gruppen.value(it.key());
            if (it->size() <= alt.size())
                continue;
            dm.DBExecute(QStringLiteral(" Delete from Locking where Produktcode = ") + code +
                             bedingung(it->first().schluessel),
                         true);
            for (const Zeile& zeile : alt)
                dm.DBExecute(einfuegen(zeile, code), true);
        }
    }

    // One text per row, "AllkategorieTNPK=11 GKTNPK=10 KataTNPK=12 VereinPK=NULL", for the log.
    QStringList beschreibung() const {
        QStringList texte;
        for (const QList<Zeile>& zeilen : m_gruppen)
            for (const Zeile& zeile : zeilen) {
                QStringList werte;
                for (int i = 0; i < spalten().size(); ++i)
                    werte.append(spalten().at(i) + QLatin1Char('=') + wert(zeile.schluessel.at(i)));
                texte.append(werte.join(QLatin1Char(' ')));
            }
        return texte;
    }

    bool hatNeueZeilen(const EigeneSperrzeilen& vorher) const {
        for (auto it = m_gruppen.cbegin(); it != m_gruppen.cend(); ++it)
            if (it->size() > vorher.m_gruppen.value(it.key()).size())
                return true;
        return false;
    }

private:
    static const QStringList& spalten() {
        static const QStringList columns{QStringLiteral("AllkategorieTNPK"), QStringLiteral("GKTNPK"),
                                         QStringLiteral("KataTNPK"), QStringLiteral("VereinPK")};
        return columns;
    }
    static QString wert(const QVariant& value) {
        return value.isNull() ? QStringLiteral("NULL") : QString::number(value.toLongLong());
    }
    static QString gruppe(const QVariantList& schluessel) {
        QStringList parts;
        for (const QVariant& value : schluessel)
            parts.append(wert(value));
        return parts.join(QLatin1Char('|'));
    }
    static QString bedingung(const QVariantList& schluessel) {
        QString text;
        for (int i = 0; i < spalten().size(); ++i) {
            const QVariant& value = schluessel.at(i);
            text += QStringLiteral(" and ") + spalten().at(i) +
                    (value.isNull() ? QStringLiteral(" is null") : QStringLiteral(" = ") + wert(value));
        }
        return text;
    }
    static QString einfuegen(const Zeile& zeile, const QString& code) {
        QStringList values{Tdm1::Quoted(zeile.computername), code};
        for (const QVariant& value : zeile.schluessel)
            values.append(wert(value));
        return QStringLiteral(" Insert into Locking (Computername, Produktcode, ") +
               spalten().join(QStringLiteral(", ")) + QStringLiteral(") values (") +
               values.join(QLatin1Char(',')) + QLatin1Char(')');
    }

    QMap<QString, QList<Zeile>> m_gruppen;
};

// The coordination statements are tiny; one that takes longer than this waits for a server that is gone,
// and the alive tick that ran it ends the program with 9600 instead of freezing the station.
constexpr int kZeitlimitSekunden = 5;

QString zahl(int value) {
    return QString::number(value);
}

// A result of its own, not the shared one: the alive tick runs inside any modal dialog's loop and must
// not replace what the code that opened the dialog read from the shared result.
int hoechsteZeit(Tdm1& dm) {
    const auto result =
        dm.DBNewQuery(QStringLiteral("select max (zeit) as Maximum from Clients"), {}, kZeitlimitSekunden);
    return result->isEmpty() ? 0 : result->asInteger(QStringLiteral("Maximum"));
}

// Ticks further apart than this mean that this workstation did not watch (its own ticks stalled), so
// what it saw of the others' counters says nothing about them.
constexpr qint64 kBeobachtungsLueckeMs = 5000;
} // namespace

Koordination::Koordination(Tdm1& dm, WorkstationIdentity identity)
    : m_dm(dm), m_identity(std::move(identity)) {
    m_uhr.start();
}

Koordination* Koordination::instance() {
    return g_instance;
}
void Koordination::setInstance(Koordination* koordination) {
    g_instance = koordination;
}

QString Koordination::code() const {
    return Tdm1::Quoted(m_identity.installationCode);
}
QString Koordination::rechner() const {
    return Tdm1::Quoted(m_identity.computerName);
}

void Koordination::gekapselt(const QString& statement, bool log) {
    m_dm.DBExecute(QStringLiteral("Begin Transaction; ") + statement + QStringLiteral("; Commit Transaction"),
                   log, {}, kZeitlimitSekunden);
}

// Registration -----------------------------------------------------------------------------------------

bool Koordination::AnmeldungGesperrt() {
    // A transaction over two calls goes through the connection, never as a lone "Begin Transaction"
    // text: the guard rolls back on every way out, and the server sees no unbalanced batch.
    // The log still shows the two steps as the statements they stand for.
    const auto protokoll = [this](const QString& text) {
        m_dm.ltfGeneralLog().add(QStringLiteral("DBExecute"), QStringLiteral("SLQ:  ") + text,
                                 GeneralLog::Information);
    };
    bool gesperrt = false;
    {
        protokoll(QStringLiteral("Begin Transaction"));
        Transaction transaction(m_dm);
        gesperrt = !m_dm.DBNewQuery(QStringLiteral(" select Computername, Produktcode from Clients where "
                                                   "Computername = '--BLOCK--' and Produktcode <> ") +
                                        code(),
                                    {}, kZeitlimitSekunden)
                        ->isEmpty();
        protokoll(QStringLiteral("Commit"));
        transaction.commit();
    }
    if (gesperrt)
        ZeigeWarnung(
            MsgText(10111, QStringLiteral("Eine Anmeldung ist zur Zeit nicht möglich. Im Hauptmodul wird "
                                          "gerade ein Turnier erstellt oder geladen.")));
    return gesperrt;
}

bool Koordination::ClientAnmelden() {
    const int maximum = hoechsteZeit(m_dm);
    gekapselt(QStringLiteral(" Insert into Clients (Computername, Produktcode, Zeit) values (") + rechner() +
              QLatin1Char(',') + code() + QLatin1Char(',') + zahl(maximum) + QStringLiteral("+1)"));
    return true;
}

bool Koordination::ClientAlive() {
    const qint64 beginn = m_uhr.elapsed();
    try {
        m_dm.DateiVorhandenPruefen();
        const int maximum = hoechsteZeit(m_dm);
        lebenszeichenBeobachten();
        // Not logged: it runs every second.
        gekapselt(QStringLiteral(" Update Clients Set Zeit = ") + zahl(maximum) +
                      QStringLiteral(" + 1 where Produktcode = ") + code(),
                  false);
        nachgeholteFreigabenAusfuehren();
    } catch (const DbError& e) {
        // Many stations writing at once can keep one waiting past its bounded wait now and then; that
        // is no lost database. Only a database that stays busy ends the station.
        if (e.art() != DbFehlerArt::Belegt)
            return false;
        if (m_belegtSeit < 0)
            m_belegtSeit = beginn;
        return m_uhr.elapsed() - m_belegtSeit < kBelegtGeduldMs;
    }
    m_belegtSeit = -1;
    return true;
}

void Koordination::lebenszeichenBeobachten() {
    const auto rows =
        m_dm.DBNewQuery(QStringLiteral("select Produktcode, Zeit from Clients"), {}, kZeitlimitSekunden);
    if (!rows->hasColumn(QStringLiteral("Produktcode")) || !rows->hasColumn(QStringLiteral("Zeit")))
        return; // an answer without them tells nothing about the others
    const qint64 jetzt = m_uhr.elapsed();
    if (m_letzteBeobachtung < 0 || jetzt - m_letzteBeobachtung > kBeobachtungsLueckeMs)
        m_beobachtet.clear();
    m_letzteBeobachtung = jetzt;
    QHash<QString, Beobachtung> neu;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QVariant zeit = rows->value(row, QStringLiteral("Zeit"));
        if (zeit.isNull())
            continue;
        const qint64 wert = zeit.toLongLong();
        const QString produktcode = rows->value(row, QStringLiteral("Produktcode")).toString();
        const auto alt = m_beobachtet.constFind(produktcode);
        neu.insert(produktcode,
                   alt != m_beobachtet.cend() && alt->zeit == wert ? *alt : Beobachtung{wert, jetzt});
    }
    m_beobachtet = std::move(neu);
}

int Koordination::StillstandSekunden(const QString& installationCode) const {
    const auto it = m_beobachtet.constFind(installationCode);
    if (it == m_beobachtet.cend() || installationCode == m_identity.installationCode)
        return -1;
    const qint64 steht = m_letzteBeobachtung - it->unveraendertSeit;
    // Standing still while this workstation's own ticks (which advance the maximum) went on.
    return steht >= m_stillstandMs ? int(steht / 1000) : -1;
}

void Koordination::freigabe(const QString& statement) {
    // While the database cannot be used, one more statement would only freeze the window once more.
    if (m_dm.verbindungGestoert()) {
        m_nachzuholen.append(statement);
        return;
    }
    try {
        gekapselt(statement);
    } catch (const DbError& e) {
        if (!e.verbindungGestoert())
            throw;
        m_nachzuholen.append(statement);
    }
}

void Koordination::nachgeholteFreigabenAusfuehren() {
    while (!m_nachzuholen.isEmpty()) {
        gekapselt(m_nachzuholen.first());
        m_nachzuholen.removeFirst();
    }
}

bool Koordination::ClientAbmelden() {
    m_dm.ltfGeneralLog().add(QStringLiteral("ClientAbmelden"),
                             QStringLiteral("Produktcode beim Abmelden:  ") + m_identity.installationCode);
    gekapselt(QStringLiteral(" delete from Clients where Produktcode = ") + code());
    return true;
}

// Locks -------------------------------------------------------------------------------------------------

bool Koordination::sperren(const Sperrversuch& versuch, bool stehendeFreigabeAnbieten) {
    const EigeneSperrzeilen vorher = EigeneSperrzeilen::lesen(m_dm, code());
    gekapselt(versuch.einfuegen);
    if (m_vorPruefung)
        m_vorPruefung();
    const ResultSet halter = m_dm.DBSelect(versuch.andereHalter);
    if (halter.isEmpty())
        return true;
    const QString pc = halter.value(0, kComputername).toString();
    const QString halterCode = halter.value(0, QStringLiteral("Produktcode")).toString();

    // Another workstation may have inserted in the same instant as this one; then both refuse, and each
    // must take back what its own insert wrote, or the row would block the record until its next start.
    // That happens before the message, which may stay open for a long time.
    if (EigeneSperrzeilen::lesen(m_dm, code()).hatNeueZeilen(vorher)) {
        // Read again and rewrite in one transaction (the caller's, when it holds one).
        const auto entfernen = [&] {
            EigeneSperrzeilen::lesen(m_dm, code()).neueZeilenEntfernen(m_dm, code(), vorher);
        };
        if (m_dm.inTransaction()) {
            entfernen();
        } else {
            Transaction transaction(m_dm);
            entfernen();
            transaction.commit();
        }
    }
    QStringList werte = versuch.meldungVorPc;
    werte.append(pc);
    const QString ablehnung = MitWerten(MsgText(versuch.meldung, versuch.meldungText), werte);
    // Never with a transaction open: the question may stay on screen for long.
    const int steht = stehendeFreigabeAnbieten && !m_dm.inTransaction() ? StillstandSekunden(halterCode) : -1;
    if (steht < 0) {
        ZeigeWarnung(ablehnung);
        return false;
    }
    // The holder is gone (crashed, switched off): its lock would block the record until it starts again,
    // perhaps never. The user decides; a workstation that has come back meanwhile keeps everything.
    // Short enough for the message dialog's four lines; the refusal's own text is in the log.
    const QString frage = MitWerten(
        MsgText(10123,
                QStringLiteral("Die ausgewählte Aktion ist nicht möglich: gesperrt am PC %s, der sich seit "
                               "%s Sekunden nicht mehr meldet (abgestürzt oder ausgeschaltet). Sperren und "
                               "Anmeldung dieses PCs aufheben?")),
        {pc, QString::number(steht)});
    m_dm.ltfGeneralLog().add(QStringLiteral("Sperre"), ablehnung, GeneralLog::Information);
    if (ZWMessageDlg(frage, mtConfirmation, mbOK | mbCancel, 0) != mrOk)
        return false;
    if (!stehendeStationFreigeben(halterCode, pc)) {
        ZeigeWarnung(ablehnung);
        return false;
    }
    return sperren(versuch, false);
}

bool Koordination::stehendeStationFreigeben(const QString& installationCode, const QString& computername) {
    const auto beobachtet = m_beobachtet.constFind(installationCode);
    if (beobachtet == m_beobachtet.cend())
        return false;
    const QString halter = Tdm1::Quoted(installationCode);
    QStringList sperren;
    {
        Transaction transaction(m_dm);
        // Still standing at the value watched: otherwise it ticked meanwhile and is alive.
        const auto jetzt =
            m_dm.DBNewQuery(QStringLiteral("select Zeit from Clients where Produktcode = ") + halter);
        if (jetzt->isEmpty() || jetzt->value(0, QStringLiteral("Zeit")).toLongLong() != beobachtet->zeit)
            return false;
        sperren = EigeneSperrzeilen::lesen(m_dm, halter).beschreibung();
        m_dm.DBExecute(QStringLiteral(" Delete from Locking where Produktcode =") + halter, true);
        m_dm.DBExecute(QStringLiteral(" Update Fortfuehrung  set Status = ") + zahl(1) +
                           QStringLiteral(" where Status in (") + zahl(13) + QLatin1Char(',') + zahl(14) +
                           QStringLiteral(")  and Produktcode = ") + halter,
                       true);
        m_dm.DBExecute(QStringLiteral(" delete from Clients where Produktcode = ") + halter, true);
        transaction.commit();
    }
    m_beobachtet.remove(installationCode);
    // Default severity: the record of who released what is kept at every log level.
    m_dm.ltfGeneralLog().add(
        QStringLiteral("SperrenAufgehoben"),
        QStringLiteral("PC %1 (%2) hat Sperren und Anmeldung des stehenden PCs %3 (%4) aufgehoben: %5")
            .arg(m_identity.computerName, m_identity.installationCode, computername, installationCode,
                 sperren.isEmpty() ? QStringLiteral("keine Sperren") : sperren.join(QStringLiteral("; "))));
    return true;
}

bool Koordination::TeilnehmerSperren(int gkTNPK, int allkategorieTNPK, int kataTNPK, const QString& name) {
    const QString a = zahl(allkategorieTNPK);
    const QString g = zahl(gkTNPK);
    const QString k = zahl(kataTNPK);
    const QString q1 = QStringLiteral("select Computername from Locking where (AllkategorieTNPK >= 0 and "
                                      "AllkategorieTNPK = ") +
                       a + QStringLiteral(" ) or ( GKTNPK > 0 and GKTNPK = ") + g +
                       QStringLiteral(") or (KataTNPK > 0 and KataTNPK = ") + k + QLatin1Char(')');
    Sperrversuch versuch;
    versuch.andereHalter =
        QStringLiteral("select Computername, Produktcode from Locking where ((AllkategorieTNPK >= 0 and "
                       "AllkategorieTNPK = ") +
        a + QStringLiteral(") or ( GKTNPK > 0 and GKTNPK = ") + g +
        QStringLiteral(") or (KataTNPK > 0 and KataTNPK = ") + k + QStringLiteral(" )) and Produktcode <> ") +
        code();
    versuch.einfuegen =
        QStringLiteral(" Insert into Locking (Computername, Produktcode, AllkategorieTNPK, "
                       "GKTNPK,KataTNPK)   select distinct ") +
        rechner() + QLatin1Char(',') + code() +
        QStringLiteral(",AllkategorieTNPK,GKTNPK,KataTNPK  from Teilnehmer where (TeilnehmerPK = ") + a +
        QStringLiteral(" or TeilnehmerPK = ") + g + QStringLiteral(" or TeilnehmerPK = ") + k +
        QStringLiteral(" ) and not exists (") + q1 + QLatin1Char(')');
    versuch.meldung = 10118;
    versuch.meldungText =
        QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Teilnehmer %s wird "
                       "an dem PC %s gesperrt.");
    versuch.meldungVorPc = {name};
    return sperren(versuch);
}

void Koordination::TeilnehmerFreigeben(int gkTNPK, int allkategorieTNPK, int kataTNPK) {
    freigabe(QStringLiteral(" Delete from Locking  where Produktcode =") + code() +
             QStringLiteral(" and ( AllkategorieTNPK = ") + zahl(allkategorieTNPK) +
             QStringLiteral(" or GKTNPK = ") + zahl(gkTNPK) + QStringLiteral(" or KataTNPK = ") +
             zahl(kataTNPK) + QLatin1Char(')'));
}

bool Koordination::TeilnehmerErfassungSperren() {
    const QString q1 = QStringLiteral("select Computername from Locking where GKTNPK = -1000 ");
    Sperrversuch versuch;
    versuch.andereHalter =
        QStringLiteral(
            "select Computername, Produktcode from Locking where GKTNPK = -1000 and Produktcode <> ") +
        code();
    versuch.einfuegen = QStringLiteral(" Insert into Locking (Computername, Produktcode, "
                                       "GKTNPK,AllkategorieTNPK,KataTNPK)  Select distinct  ") +
                        rechner() + QLatin1Char(',') + code() +
                        QStringLiteral(",-999,-999,-999  from Turnier  where not exists (") + q1 +
                        QLatin1Char(')');
    versuch.meldung = 10119;
    versuch.meldungText =
        QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Die Erfassung von "
                       "Teilnehmern wird an dem PC %s gesperrt.");
    return sperren(versuch);
}

void Koordination::TeilnehmerErfassungFreigeben() {
    TeilnehmerFreigeben(-999, -999, -999);
}

bool Koordination::VereinSperren(int vereinPK, const QString& name) {
    const QString v = zahl(vereinPK);
    const QString q1 =
        QStringLiteral("select Computername from Locking where VereinPK = ") + v + QLatin1Char(' ');
    Sperrversuch versuch;
    versuch.andereHalter = QStringLiteral("select Computername, Produktcode from Locking where VereinPK = ") +
                           v + QStringLiteral(" and Produktcode <> ") + code();
    versuch.einfuegen =
        QStringLiteral(" Insert into Locking (Computername, Produktcode, VereinPK)  select ") + rechner() +
        QLatin1Char(',') + code() + QStringLiteral(",VereinPK  from Verein where VereinPK = ") + v +
        QStringLiteral(" and not exists (") + q1 + QLatin1Char(')');
    versuch.meldung = 10121;
    versuch.meldungText =
        QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Verein %s wird an "
                       "dem PC %s gesperrt.");
    versuch.meldungVorPc = {name};
    return sperren(versuch);
}

void Koordination::VereinFreigeben(int vereinPK) {
    freigabe(QStringLiteral(" Delete from Locking where Produktcode =") + code() +
             QStringLiteral(" and VereinPK =") + zahl(vereinPK));
}

bool Koordination::VereinErfassungSperren() {
    const QString q1 = QStringLiteral("select Computername from Locking where VereinPK = -1000 ");
    Sperrversuch versuch;
    versuch.andereHalter =
        QStringLiteral(
            "select Computername, Produktcode from Locking where VereinPK = -1000 and Produktcode <> ") +
        code();
    versuch.einfuegen =
        QStringLiteral(" Insert into Locking (Computername, Produktcode, VereinPK)  Select distinct  ") +
        rechner() + QLatin1Char(',') + code() + QStringLiteral(",-999  from Turnier  where not exists (") +
        q1 + QLatin1Char(')');
    versuch.meldung = 10122;
    versuch.meldungText =
        QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Die Erfassung von "
                       "Vereinen wird an dem PC %s gesperrt.");
    return sperren(versuch);
}

void Koordination::VereinErfassungFreigeben() {
    VereinFreigeben(-999);
}

void Koordination::AlleSperrenFreigeben() {
    m_dm.DBExecute(QStringLiteral("BEGIN TRANSACTION;  Delete from Locking where Produktcode =") + code() +
                       QStringLiteral("; COMMIT TRANSACTION"),
                   true, {}, kZeitlimitSekunden);
    gekapselt(QStringLiteral(" Update Fortfuehrung  set Status = ") + zahl(1) +
              QStringLiteral(" where Status in (") + zahl(13) + QLatin1Char(',') + zahl(14) +
              QStringLiteral(")  and Produktcode = ") + code());
}
