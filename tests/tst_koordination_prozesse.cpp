// Two workstations as two processes on one database file. The test program starts itself a second time
// with "--koordination-peer <database> <code> <pc>"; that peer reads commands line by line on stdin and
// answers each with one line on stdout.
#include "data/Koordination.h"
#include "data/Tdm1.h"
#include "support/Gegenstelle.h"
#include "support/KoordinationFixture.h"
#include "support/MessageRecorder.h"

#include <QTextStream>

namespace {
// Code of the fixture's workstation A, which runs inside the test process.
const QString A = QStringLiteral("RLW6-A-0001");
// Identity of the second process, distinct from the fixture's workstations A and B.
const WorkstationIdentity PEER{QStringLiteral("RLW6-P-0009"), QStringLiteral("PC-PEER")};
const char* const kPeerSwitch = "--koordination-peer";

// Locks and releases the person n times; while holding, counts lock rows of other workstations on the
// same keys, which must never exist.
QString wettlauf(Tdm1& dm, Koordination& k, int g, int a, int kata, int n) {
    // Counts lock rows of other codes on any of the three keys. Arguments follow column order: a
    // for Allkategorie, g for GK, kata for Kata.
    const QString fremde =
        QStringLiteral("select count(*) as Anzahl from Locking where Produktcode <> %1 and "
                       "(AllkategorieTNPK = %2 or GKTNPK = %3 or KataTNPK = %4)")
            .arg(Tdm1::Quoted(k.identity().installationCode))
            .arg(a)
            .arg(g)
            .arg(kata);
    int gehalten = 0;
    int verletzt = 0;
    // A refused attempt is skipped without releasing, so the other side's lock is never removed.
    for (int i = 0; i < n; ++i) {
        if (!k.TeilnehmerSperren(g, a, kata, QStringLiteral("Muster, Max")))
            continue;
        ++gehalten;
        // The check runs while the own lock is held, so any foreign row found means both sides
        // held the keys at once.
        if (dm.DBNewQuery(fremde)->asInteger(QStringLiteral("Anzahl")) != 0)
            ++verletzt;
        k.TeilnehmerFreigeben(g, a, kata);
    }
    // Reply "held violations", for example "97 0".
    return QStringLiteral("%1 %2").arg(gehalten).arg(verletzt);
}

// Runs in the second process. Each stdin line is one command, and each gets exactly one reply
// line: "1" or "0" for success, "?" for unknown input. "ende" releases all locks, deregisters,
// replies and returns 0.
int peerMain(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Tdm1 dm;
    dm.openDatabase(QStringLiteral("QSQLITE"), args.value(2));
    Koordination k(dm, {args.value(3), args.value(4)});
    MessageRecorder messages;
    QTextStream in(stdin);
    QTextStream out(stdout);
    // A missing argument reads as 0, since value() then gives an empty string.
    const auto zahl = [](const QStringList& p, int i) { return p.value(i).toInt(); };
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString befehl = p.value(0);
        QString antwort;
        if (befehl == QLatin1String("anmelden")) {
            // Same registration steps as the start-up: deregister a stale row, check for a foreign
            // block, then register.
            k.ClientAbmelden();
            antwort = !k.AnmeldungGesperrt() && k.ClientAnmelden() ? "1" : "0";
        } else if (befehl == QLatin1String("sperren")) {
            antwort = k.TeilnehmerSperren(zahl(p, 1), zahl(p, 2), zahl(p, 3), QStringLiteral("Muster, Max"))
                          ? "1"
                          : "0";
        } else if (befehl == QLatin1String("freigeben")) {
            k.TeilnehmerFreigeben(zahl(p, 1), zahl(p, 2), zahl(p, 3));
            antwort = "1";
        } else if (befehl == QLatin1String("verein")) {
            antwort = k.VereinSperren(zahl(p, 1), QStringLiteral("JC Hamburg")) ? "1" : "0";
        } else if (befehl == QLatin1String("erfassung")) {
            antwort = k.TeilnehmerErfassungSperren() ? "1" : "0";
        } else if (befehl == QLatin1String("wettlauf")) {
            antwort = wettlauf(dm, k, zahl(p, 1), zahl(p, 2), zahl(p, 3), zahl(p, 4));
        } else if (befehl == QLatin1String("ende")) {
            k.AlleSperrenFreigeben();
            k.ClientAbmelden();
            out << "1\n";
            out.flush();
            return 0;
        } else {
            antwort = "?";
        }
        out << antwort << '\n';
        // Flushing after each reply lets the parent read the line at once instead of waiting on a
        // buffer.
        out.flush();
    }
    return 0;
}

// The peer works on the fixture's database as that workstation.
QStringList argumente(const KoordinationFixture& f, const WorkstationIdentity& identity) {
    // Order matches peerMain, which reads database, code and computer name from arguments 2 to 4
    // after the program and the switch.
    return {f.installation.databasePath(), identity.installationCode, identity.computerName};
}

void stammdaten(const KoordinationFixture& f) {
    f.turnier();
    // Persons 10, 11 and 12 all carry the same keys 11, 10 and 12.
    for (int pk : {10, 11, 12})
        f.teilnehmer(pk, 11, 10, 12);
    f.verein(7, QStringLiteral("JC Hamburg"));
}
} // namespace

class TstKoordinationProzesse : public QObject {
    Q_OBJECT
private slots:
    void sperrenDesAnderenProzesses();
    void neustartNachAbsturzDesProzesses();
    void gleichzeitigeSperrversucheBeiderProzesse();
};

// A runs in this process and the peer in its own. Each refuses the other's held locks, and a
// release in one process is seen by the other.
void TstKoordinationProzesse::sperrenDesAnderenProzesses() {
    KoordinationFixture f;
    stammdaten(f);
    MessageRecorder messages;
    Koordination& a = *f.a.k;
    QVERIFY(a.ClientAnmelden());
    Gegenstelle peer(kPeerSwitch, argumente(f, PEER));
    QVERIFY(peer.gestartet());

    QCOMPARE(peer.befehl("anmelden"), QStringLiteral("1"));
    QCOMPARE(peer.befehl("sperren 10 11 12"), QStringLiteral("1"));
    QCOMPARE(peer.befehl("verein 7"), QStringLiteral("1"));
    QVERIFY(!a.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QCOMPARE(messages.last().text,
             QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Teilnehmer "
                            "Muster, Max wird an dem PC PC-PEER gesperrt."));
    QVERIFY(!a.VereinSperren(7, QStringLiteral("JC Hamburg")));
    // A's refusals inserted no rows.
    QCOMPARE(f.sperrzeilen(A), QStringList{});

    QCOMPARE(peer.befehl("freigeben 10 11 12"), QStringLiteral("1"));
    QVERIFY(a.TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
    QCOMPARE(peer.befehl("sperren 10 11 12"), QStringLiteral("0"));

    QCOMPARE(peer.befehl("ende"), QStringLiteral("1"));
    int exitCode = -1;
    QVERIFY(peer.beendet(&exitCode));
    QCOMPARE(exitCode, 0);
    QVERIFY(a.VereinSperren(7, QStringLiteral("JC Hamburg")));
    // After the peer's exit its club lock is gone, so A now holds both the person and club 7.
    QCOMPARE(f.alleSperrzeilen(), (QStringList{A + "|PC-A|11|10|12|NULL", A + "|PC-A|NULL|NULL|NULL|7"}));
    QCOMPARE(f.zeilen(QStringLiteral("select Produktcode from Clients")), QStringList{A});
    // Only A's two refusals count; the peer's messages arise in the other process.
    QCOMPARE(messages.count(), 2);
}

void TstKoordinationProzesse::neustartNachAbsturzDesProzesses() {
    KoordinationFixture f;
    stammdaten(f);
    f.fortfuehrung(A, 13);
    MessageRecorder messages;
    QVERIFY(f.b.k->ClientAnmelden());
    {
        // The earlier run of workstation A, in its own process.
        Gegenstelle frueher(kPeerSwitch, argumente(f, KoordinationFixture::identitaetA()));
        QVERIFY(frueher.gestartet());
        QCOMPARE(frueher.befehl("anmelden"), QStringLiteral("1"));
        QCOMPARE(frueher.befehl("sperren 10 11 12"), QStringLiteral("1"));
        QCOMPARE(frueher.befehl("verein 7"), QStringLiteral("1"));
        QCOMPARE(frueher.befehl("erfassung"), QStringLiteral("1"));
        // The process ends without releasing its locks, leaving three rows under A's code.
        frueher.absturz();
    }
    QCOMPARE(f.sperrzeilen(A).size(), 3);
    QVERIFY(!f.b.k->TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));

    // The next start of A: steps 15 to 17 and 21 of the start-up.
    KoordinationArbeitsplatz neu(f.installation, KoordinationFixture::identitaetA());
    // Deregistering removes the Clients row that the crashed process left.
    QVERIFY(neu.k->ClientAbmelden());
    QVERIFY(!neu.k->AnmeldungGesperrt());
    QVERIFY(neu.k->ClientAnmelden());
    neu.k->AlleSperrenFreigeben();

    // B held no locks, so after A's release the table is empty.
    QCOMPARE(f.alleSperrzeilen(), QStringList{});
    QCOMPARE(f.fortfuehrungen(), QStringList{A + "|1"});
    QCOMPARE(f.zeilen(QStringLiteral("select Produktcode from Clients")), (QStringList{A, "RLW6-B-0002"}));
    QVERIFY(f.b.k->TeilnehmerSperren(10, 11, 12, QStringLiteral("Muster, Max")));
}

// Both processes lock and release the same person n times at once. Neither may ever find a foreign
// row while it holds the lock.
void TstKoordinationProzesse::gleichzeitigeSperrversucheBeiderProzesse() {
    KoordinationFixture f;
    stammdaten(f);
    MessageRecorder messages;
    Gegenstelle peer(kPeerSwitch, argumente(f, PEER));
    QVERIFY(peer.gestartet());
    QCOMPARE(peer.befehl("anmelden"), QStringLiteral("1"));

    const int n = 150;
    // senden does not wait for the reply, so the peer's loop runs concurrently with the local one
    // that follows.
    peer.senden(QStringLiteral("wettlauf 10 11 12 %1").arg(n));
    const QStringList hier = wettlauf(*f.a.dm, *f.a.k, 10, 11, 12, n).split(QLatin1Char(' '));
    const QStringList dort = peer.antwort().split(QLatin1Char(' '));

    QCOMPARE(dort.size(), 2);
    QCOMPARE(hier.value(1), QStringLiteral("0"));
    QCOMPARE(dort.value(1), QStringLiteral("0"));
    // Each local refusal adds one message. For example, 97 held out of 150 gives 53.
    QCOMPARE(messages.count(), n - hier.value(0).toInt()); // one message per refusal
    // Every held lock was released again, on both sides.
    QCOMPARE(f.alleSperrzeilen(), QStringList{});
    QCOMPARE(peer.befehl("ende"), QStringLiteral("1"));
}

int main(int argc, char** argv) {
    // Started with the peer switch, the program runs peerMain instead of the tests.
    return TestOderGegenstelle<TstKoordinationProzesse>(argc, argv, kPeerSwitch, peerMain);
}

#include "tst_koordination_prozesse.moc"
