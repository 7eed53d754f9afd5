// Record locks between two workstations on one database file: participants, clubs, the entry markers,
// two workstations inserting at the same instant, and the guards callers hold their locks with.
#include "app/Texts.h"
#include "data/DbError.h"
#include "data/Koordination.h"
#include "data/Sperren.h"
#include "data/Transaction.h"
#include "support/KoordinationFixture.h"
#include "support/MessageRecorder.h"

#include <QtTest>

namespace {
// Product codes of the two workstations; every lock row begins with one, so tests pick a
// workstation's rows with startsWith(A). Rows are written
// "Produktcode|Computername|Allkategorie|GK|Kata|Verein", with NULL for empty columns.
const QString A = QStringLiteral("RLW6-A-0001");
const QString B = QStringLiteral("RLW6-B-0002");
// The participant name passed to every TeilnehmerSperren call here, and the name meldung10118 puts
// into its expected text.
const QString MUSTER = QStringLiteral("Muster, Max");

// Expected warning when a participant is held at another PC. Tests compare it verbatim with the
// recorded message, so the text must match the application's wording exactly.
QString meldung10118(const QString& pc) {
    return QStringLiteral(
               "Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Teilnehmer %1 wird an dem PC %2 "
               "gesperrt.")
        .arg(MUSTER, pc);
}
// Expected warning when participant entry is blocked at another PC. That PC is PC-HAUPT when the
// main module's block row causes the refusal.
QString meldung10119(const QString& pc) {
    return QStringLiteral(
               "Die ausgewählte Aktion ist zur Zeit nicht möglich. Die Erfassung von Teilnehmern wird an "
               "dem PC %1 gesperrt.")
        .arg(pc);
}
// The club name is fixed to JC Hamburg because every VereinSperren call in this file passes that
// name, even for club 99.
QString meldung10121(const QString& pc) {
    return QStringLiteral(
               "Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Verein JC Hamburg wird an dem PC %1 "
               "gesperrt.")
        .arg(pc);
}
QString meldung10122(const QString& pc) {
    return QStringLiteral(
               "Die ausgewählte Aktion ist zur Zeit nicht möglich. Die Erfassung von Vereinen wird an dem "
               "PC %1 gesperrt.")
        .arg(pc);
}

// Expected lists are sorted before they are compared with alleSperrzeilen, whose result these
// comparisons take to be sorted.
QStringList sortiert(QStringList list) {
    list.sort();
    return list;
}

// The tournament, a person with all three entries (10 weight class, 11 Allkategorie, 12 Kata), a person
// whose two entry rows carry different triples (40, 41), and the clubs 7 and 8.
void stammdaten(const KoordinationFixture& f) {
    // The calls write master data only. No lock rows exist until a test adds them.
    f.turnier();
    for (int pk : {10, 11, 12})
        f.teilnehmer(pk, 11, 10, 12);
    // Rows 40 and 41 share Allk 41 and GK 40 but differ in Kata (-1 and 42), so locking them
    // writes two rows (see "zwei Tripel").
    f.teilnehmer(40, 41, 40, -1);
    f.teilnehmer(41, 41, 40, 42);
    f.verein(7, QStringLiteral("JC Hamburg"));
    f.verein(8, QStringLiteral("JC Bremen"));
}

// The locking operations by name, as the tables below use them.
bool sperren(Koordination& k, const QString& art) {
    // Dispatch by the names used in the data tables. TeilnehmerSperren takes GK, Allk, Kata in
    // that order.
    if (art == QLatin1String("Teilnehmer"))
        return k.TeilnehmerSperren(10, 11, 12, MUSTER);
    if (art == QLatin1String("Teilnehmer mit zwei Tripeln"))
        return k.TeilnehmerSperren(40, 41, 42, MUSTER);
    if (art == QLatin1String("Verein"))
        return k.VereinSperren(7, QStringLiteral("JC Hamburg"));
    if (art == QLatin1String("Teilnehmererfassung"))
        return k.TeilnehmerErfassungSperren();
    if (art == QLatin1String("Vereinserfassung"))
        return k.VereinErfassungSperren();
    // A misspelled kind in a data row aborts the run instead of testing nothing.
    qFatal("unknown lock kind");
}

// The same kinds as guard objects, except the two-triple participant, which has no guard case. The
// caller owns the returned guard and its release.
std::unique_ptr<Sperre> sperreFuer(Koordination& k, const QString& art) {
    if (art == QLatin1String("Teilnehmer"))
        return std::make_unique<TeilnehmerSperre>(k, 10, 11, 12, MUSTER);
    if (art == QLatin1String("Verein"))
        return std::make_unique<VereinSperre>(k, 7, QStringLiteral("JC Hamburg"));
    if (art == QLatin1String("Teilnehmererfassung"))
        return std::make_unique<TeilnehmerErfassungSperre>(k);
    if (art == QLatin1String("Vereinserfassung"))
        return std::make_unique<VereinErfassungSperre>(k);
    qFatal("unknown lock kind");
}

// Rows in the form of KoordinationFixture::alleSperrzeilen.
const QString A_PERSON = A + "|PC-A|11|10|12|NULL";
const QString A_VEREIN7 = A + "|PC-A|NULL|NULL|NULL|7";
// The participant-entry marker: -999 in all three participant columns, as
// TeilnehmerErfassungSperren writes it when free.
const QString A_TN_MARKER = A + "|PC-A|-999|-999|-999|NULL";
// The club-entry marker: -999 in the club column only.
const QString A_VN_MARKER = A + "|PC-A|NULL|NULL|NULL|-999";
const QString B_PERSON = B + "|PC-B|11|10|12|NULL";
const QString B_VEREIN7 = B + "|PC-B|NULL|NULL|NULL|7";
const QString HAUPT_TN_SPERRE = QStringLiteral("HAUPTMODUL|PC-HAUPT|NULL|-1000|NULL|NULL");
const QString HAUPT_VN_SPERRE = QStringLiteral("HAUPTMODUL|PC-HAUPT|NULL|NULL|NULL|-1000");
} // namespace

class TstKoordinationSperren : public QObject {
    Q_OBJECT
private slots:
    void teilnehmerSperren_data();
    void teilnehmerSperren();
    void teilnehmerFreigebenNurEigeneZeilen();
    void vereinSperren_data();
    void vereinSperren();
    void erfassungSperren_data();
    void erfassungSperren();
    void erfassungFreigeben_data();
    void erfassungFreigeben();
    void meldungstexte_data();
    void meldungstexte();

    void gleichzeitigEingefuegt_data();
    void gleichzeitigEingefuegt();
    void andererPrueftImGleichenAugenblick();
    void gleichzeitigEingefuegtInDerTransaktionDesAufrufers();

    void sperreGibtAufJedemWegFrei_data();
    void sperreGibtAufJedemWegFrei();
    void abgelehnteSperreGibtNichtsFrei_data();
    void abgelehnteSperreGibtNichtsFrei();
    void vorzeitigFreigegebeneSperre_data();
    void vorzeitigFreigegebeneSperre();
    void freigabeFehlerVerlaesstDenDestruktorNicht();
};

// Keys: the all-category key matches from 0, weight-class and kata keys only from 1; -1 never.
void TstKoordinationSperren::teilnehmerSperren_data() {
    QTest::addColumn<QStringList>("teilnehmer"); // "TeilnehmerPK,Allk,GK,Kata" besides the basic rows
    QTest::addColumn<QStringList>("vorher");     // lock rows
    QTest::addColumn<QList<int>>("schluessel");  // GK, Allk, Kata
    QTest::addColumn<bool>("erwartet");
    QTest::addColumn<QStringList>("eigeneNachher"); // "Allk|GK|Kata" of this workstation's participant rows

    // Keys in the GK, Allk, Kata order of the schluessel column, which gives the person whose
    // triple is 11|10|12.
    const QList<int> person{10, 11, 12};
    QTest::newRow("frei") << QStringList{} << QStringList{} << person << true << QStringList{"11|10|12"};
    QTest::newRow("von B gehalten") << QStringList{} << QStringList{B_PERSON} << person << false
                                    << QStringList{};
    QTest::newRow("schon selbst gehalten")
        << QStringList{} << QStringList{A_PERSON} << person << true << QStringList{"11|10|12"};
    // A's own earlier row does not outweigh B's, so the call refuses. A's row stays, which is why
    // it reappears in eigeneNachher.
    QTest::newRow("selbst und von B gehalten")
        << QStringList{} << QStringList{A_PERSON, B_PERSON} << person << false << QStringList{"11|10|12"};
    QTest::newRow("über die Allkategorie belegt")
        << QStringList{} << QStringList{B + "|PC-B|11|-1|-1|NULL"} << person << false << QStringList{};
    QTest::newRow("über die Gewichtsklasse belegt")
        << QStringList{} << QStringList{B + "|PC-B|-1|10|-1|NULL"} << person << false << QStringList{};
    QTest::newRow("über Kata belegt")
        << QStringList{} << QStringList{B + "|PC-B|-1|-1|12|NULL"} << person << false << QStringList{};
    QTest::newRow("andere Person von B") << QStringList{} << QStringList{B + "|PC-B|31|30|-1|NULL"} << person
                                         << true << QStringList{"11|10|12"};
    // B's club lock and B's participant-entry marker (-999) do not touch this person, so the lock
    // is granted.
    QTest::newRow("Verein und Marker von B")
        << QStringList{} << QStringList{B_VEREIN7, B + "|PC-B|-999|-999|-999|NULL"} << person << true
        << QStringList{"11|10|12"};
    // Participant 0 has Allk 0. A B row with Allk 0 refuses, so the all-category key matches from
    // 0.
    QTest::newRow("Allkategorie 0 trifft")
        << QStringList{"0,0,-1,-1"} << QStringList{B + "|PC-B|0|-1|-1|NULL"} << QList<int>{-1, 0, -1} << false
        << QStringList{};
    // GK 0 in both rows does not collide, so the lock is granted and A writes -1|0|-1. Kata 0
    // below behaves the same way.
    QTest::newRow("Gewichtsklasse 0 trifft nicht")
        << QStringList{"0,-1,0,-1"} << QStringList{B + "|PC-B|-1|0|-1|NULL"} << QList<int>{0, -1, -1} << true
        << QStringList{"-1|0|-1"};
    QTest::newRow("Kata 0 trifft nicht") << QStringList{"0,-1,-1,0"} << QStringList{B + "|PC-B|-1|-1|0|NULL"}
                                         << QList<int>{-1, -1, 0} << true << QStringList{"-1|-1|0"};
    QTest::newRow("Gewichtsklasse 1 trifft")
        << QStringList{"1,-1,1,-1"} << QStringList{B + "|PC-B|-1|1|-1|NULL"} << QList<int>{1, -1, -1} << false
        << QStringList{};
    QTest::newRow("Kata 1 trifft") << QStringList{"1,-1,-1,1"} << QStringList{B + "|PC-B|-1|-1|1|NULL"}
                                   << QList<int>{-1, -1, 1} << false << QStringList{};
    // Participant 20 has GK 20 and -1 elsewhere. B's row has -1 for Allk and Kata but GK 30, so
    // the shared -1 values do not count as a match and the lock is granted.
    QTest::newRow("-1 trifft nie") << QStringList{"20,-1,20,-1"} << QStringList{B + "|PC-B|-1|30|-1|NULL"}
                                   << QList<int>{20, -1, -1} << true << QStringList{"-1|20|-1"};
    // Keys 40, 41, 42 match both rows 40 and 41, so one lock row is written per distinct triple:
    // 41|40|-1 and 41|40|42.
    QTest::newRow("zwei Tripel") << QStringList{} << QStringList{} << QList<int>{40, 41, 42} << true
                                 << QStringList{"41|40|-1", "41|40|42"};
}

void TstKoordinationSperren::teilnehmerSperren() {
    QFETCH(QStringList, teilnehmer);
    QFETCH(QStringList, vorher);
    QFETCH(QList<int>, schluessel);
    QFETCH(bool, erwartet);
    QFETCH(QStringList, eigeneNachher);
    KoordinationFixture f;
    stammdaten(f);
    // Each extra row reads "TeilnehmerPK,Allk,GK,Kata", the argument order of f.teilnehmer.
    for (const QString& row : teilnehmer) {
        const QStringList v = row.split(QLatin1Char(','));
        f.teilnehmer(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
    }
    for (const QString& row : vorher)
        f.sperrzeile(row);
    // Snapshot for the refusal branch, which must find the table unchanged.
    const QStringList tabelleVorher = f.alleSperrzeilen();
    MessageRecorder messages;

    QCOMPARE(f.a.k->TeilnehmerSperren(schluessel[0], schluessel[1], schluessel[2], MUSTER), erwartet);

    // Expected table: the foreign rows from vorher plus A's rows as listed in eigeneNachher. A's
    // rows from vorher are dropped here because eigeneNachher restates the ones that must remain.
    QStringList nachher;
    for (const QString& row : vorher)
        if (!row.startsWith(A))
            nachher.append(row);
    for (const QString& row : eigeneNachher)
        nachher.append(A + QStringLiteral("|PC-A|") + row + QStringLiteral("|NULL"));
    QCOMPARE(f.alleSperrzeilen(), sortiert(nachher));
    if (erwartet) {
        QCOMPARE(messages.count(), 0);
    } else {
        QCOMPARE(f.alleSperrzeilen(), tabelleVorher); // a refusal writes nothing
        QCOMPARE(messages.count(), 1);
        // A refusal is reported once, as a warning naming PC-B.
        QCOMPARE(messages.last().type, int(mtWarning));
        QCOMPARE(messages.last().text, meldung10118(QStringLiteral("PC-B")));
    }
}

void TstKoordinationSperren::teilnehmerFreigebenNurEigeneZeilen() {
    KoordinationFixture f;
    stammdaten(f);
    MessageRecorder messages;
    // A holds a person, a club and the participant-entry marker, while B holds the two-triple
    // person.
    QVERIFY(f.a.k->TeilnehmerSperren(10, 11, 12, MUSTER));
    QVERIFY(f.a.k->VereinSperren(7, QStringLiteral("JC Hamburg")));
    QVERIFY(f.a.k->TeilnehmerErfassungSperren());
    QVERIFY(f.b.k->TeilnehmerSperren(40, 41, 42, MUSTER));
    // B_PERSON is inserted directly. It carries the same triple as A's person lock, so the release
    // must also tell rows apart by product code.
    f.sperrzeile(B_PERSON); // left behind by B

    // Only A's row for triple 11|10|12 goes. A's club row and marker, B's identical triple and B's
    // two rows all remain.
    f.a.k->TeilnehmerFreigeben(10, 11, 12);

    QCOMPARE(f.alleSperrzeilen(), sortiert({A_VEREIN7, A_TN_MARKER, B_PERSON, B + "|PC-B|41|40|-1|NULL",
                                            B + "|PC-B|41|40|42|NULL"}));
    QCOMPARE(messages.count(), 0);
}

void TstKoordinationSperren::vereinSperren_data() {
    QTest::addColumn<QStringList>("vorher");
    QTest::addColumn<int>("verein");
    QTest::addColumn<bool>("erwartet");
    QTest::addColumn<QStringList>("eigeneNachher");

    QTest::newRow("frei") << QStringList{} << 7 << true << QStringList{A_VEREIN7};
    QTest::newRow("von B gehalten") << QStringList{B_VEREIN7} << 7 << false << QStringList{};
    QTest::newRow("schon selbst gehalten") << QStringList{A_VEREIN7} << 7 << true << QStringList{A_VEREIN7};
    QTest::newRow("selbst und von B gehalten")
        << QStringList{A_VEREIN7, B_VEREIN7} << 7 << false << QStringList{A_VEREIN7};
    QTest::newRow("anderer Verein von B")
        << QStringList{B + "|PC-B|NULL|NULL|NULL|8"} << 7 << true << QStringList{A_VEREIN7};
    // B's club-entry marker does not block a single club. Likewise B's person lock on the next
    // line does not.
    QTest::newRow("Vereinserfassung von B")
        << QStringList{B + "|PC-B|NULL|NULL|NULL|-999"} << 7 << true << QStringList{A_VEREIN7};
    QTest::newRow("Person von B") << QStringList{B_PERSON} << 7 << true << QStringList{A_VEREIN7};
    // Club 99 is not in the master data. The call reports success but writes no row and no
    // message.
    QTest::newRow("Verein gibt es nicht") << QStringList{} << 99 << true << QStringList{};
}

void TstKoordinationSperren::vereinSperren() {
    QFETCH(QStringList, vorher);
    QFETCH(int, verein);
    QFETCH(bool, erwartet);
    QFETCH(QStringList, eigeneNachher);
    KoordinationFixture f;
    stammdaten(f);
    for (const QString& row : vorher)
        f.sperrzeile(row);
    MessageRecorder messages;

    QCOMPARE(f.a.k->VereinSperren(verein, QStringLiteral("JC Hamburg")), erwartet);

    QStringList nachher;
    for (const QString& row : vorher)
        if (!row.startsWith(A))
            nachher.append(row);
    // Foreign rows from vorher stay, and A's rows are exactly eigeneNachher. The refusal case
    // keeps A's earlier row.
    QCOMPARE(f.alleSperrzeilen(), sortiert(nachher + eigeneNachher));
    QCOMPARE(messages.count(), erwartet ? 0 : 1);
    if (!erwartet)
        QCOMPARE(messages.last().text, meldung10121(QStringLiteral("PC-B")));
}

void TstKoordinationSperren::erfassungSperren_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QStringList>("vorher");
    QTest::addColumn<bool>("erwartet");
    QTest::addColumn<QStringList>("nachher");
    QTest::addColumn<QString>("meldung");

    const QString bTn = B + "|PC-B|-999|-999|-999|NULL";
    const QString bVn = B + "|PC-B|NULL|NULL|NULL|-999";
    const QString aTnSperre = A + "|PC-A|NULL|-1000|NULL|NULL";
    const QString aVnSperre = A + "|PC-A|NULL|NULL|NULL|-1000";
    // One entry kind: its marker for A, the main-module block row, A's own block row, B's marker,
    // the block row of the other kind, and the expected refusal text.
    struct Art {
        QString name, marker, sperre, eigeneSperre, fremderMarker, andereSperre, meldung;
    };
    const QList<Art> arten{
        {"Teilnehmererfassung", A_TN_MARKER, HAUPT_TN_SPERRE, aTnSperre, bTn, HAUPT_VN_SPERRE,
         meldung10119(QStringLiteral("PC-HAUPT"))},
        {"Vereinserfassung", A_VN_MARKER, HAUPT_VN_SPERRE, aVnSperre, bVn, HAUPT_TN_SPERRE,
         meldung10122(QStringLiteral("PC-HAUPT"))},
    };
    for (const Art& a : arten) {
        const QByteArray n = a.name.toUtf8();
        // Free: the call writes A's marker and reports nothing.
        QTest::newRow(n + ": frei") << a.name << QStringList{} << true << QStringList{a.marker} << QString();
        // The main-module row refuses. The table keeps only that row and the message names
        // PC-HAUPT.
        QTest::newRow(n + ": vom Hauptmodul gesperrt")
            << a.name << QStringList{a.sperre} << false << QStringList{a.sperre} << a.meldung;
        // B's marker for the same kind does not block, so A's marker is added beside it.
        QTest::newRow(n + ": Marker eines anderen") << a.name << QStringList{a.fremderMarker} << true
                                                    << sortiert({a.fremderMarker, a.marker}) << QString();
        // A block row for the other entry kind does not block this one.
        QTest::newRow(n + ": Sperre der anderen Erfassung")
            << a.name << QStringList{a.andereSperre} << true << sortiert({a.andereSperre, a.marker})
            << QString();
        // A block row with this workstation's own code stops the marker but is no refusal.
        QTest::newRow(n + ": eigene Sperrzeile")
            << a.name << QStringList{a.eigeneSperre} << true << QStringList{a.eigeneSperre} << QString();
    }
}

void TstKoordinationSperren::erfassungSperren() {
    QFETCH(QString, art);
    QFETCH(QStringList, vorher);
    QFETCH(bool, erwartet);
    QFETCH(QStringList, nachher);
    QFETCH(QString, meldung);
    KoordinationFixture f;
    stammdaten(f);
    for (const QString& row : vorher)
        f.sperrzeile(row);
    MessageRecorder messages;

    QCOMPARE(sperren(*f.a.k, art), erwartet);

    // The comparison runs without sorting, so each nachher row in the data is already a single row
    // or built with sortiert.
    QCOMPARE(f.alleSperrzeilen(), nachher);
    // An empty expected text means no message at all.
    QCOMPARE(messages.count(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty())
        QCOMPARE(messages.last().text, meldung);
}

void TstKoordinationSperren::erfassungFreigeben_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QStringList>("bleiben");

    // bleiben holds the rows that survive of the other kind: A's marker of that kind and B's
    // marker of the released kind.
    QTest::newRow("Teilnehmererfassung")
        << "Teilnehmererfassung" << QStringList{A_VN_MARKER, B + "|PC-B|-999|-999|-999|NULL"};
    QTest::newRow("Vereinserfassung")
        << "Vereinserfassung" << QStringList{A_TN_MARKER, B + "|PC-B|NULL|NULL|NULL|-999"};
}

void TstKoordinationSperren::erfassungFreigeben() {
    QFETCH(QString, art);
    QFETCH(QStringList, bleiben);
    KoordinationFixture f;
    stammdaten(f);
    MessageRecorder messages;
    // Both workstations take both entry markers, so each kind has one marker from A and one from
    // B.
    for (Koordination* k : {f.a.k.get(), f.b.k.get()}) {
        QVERIFY(k->TeilnehmerErfassungSperren());
        QVERIFY(k->VereinErfassungSperren());
    }
    QVERIFY(f.a.k->TeilnehmerSperren(10, 11, 12, MUSTER));
    QVERIFY(f.a.k->VereinSperren(7, QStringLiteral("JC Hamburg")));

    // Releasing one entry kind on A.
    if (art == QLatin1String("Teilnehmererfassung"))
        f.a.k->TeilnehmerErfassungFreigeben();
    else
        f.a.k->VereinErfassungFreigeben();

    // Only A's marker of the released kind is gone. A's person and club rows and every B row
    // remain; the conditional adds B's marker of the kind not released.
    QCOMPARE(f.alleSperrzeilen(), sortiert(bleiben + QStringList{A_PERSON, A_VEREIN7,
                                                                 art == QLatin1String("Teilnehmererfassung")
                                                                     ? B + "|PC-B|NULL|NULL|NULL|-999"
                                                                     : B + "|PC-B|-999|-999|-999|NULL"}));
    QCOMPARE(messages.count(), 0);
}

void TstKoordinationSperren::meldungstexte_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("deutsch")
        << "german.ini"
        << "Muster, Max"
        << "Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Teilnehmer Muster, Max wird "
           "an dem PC PC-B gesperrt.";
    QTest::newRow("englisch")
        << "english.ini"
        << "Muster, Max"
        << "The selected action is not possible at the moment. The participant Muster, Max is "
           "locked at the PC PC-B.";
    // A name containing "%s" appears literally in the message, so the name is not read as a
    // placeholder in the language file's text.
    QTest::newRow("Platzhalter im Namen")
        << "german.ini"
        << "100%s Judo"
        << "Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Teilnehmer 100%s "
           "Judo wird an dem PC PC-B gesperrt.";
}

void TstKoordinationSperren::meldungstexte() {
    QFETCH(QString, sprache);
    QFETCH(QString, name);
    QFETCH(QString, meldung);
    KoordinationFixture f;
    stammdaten(f);
    // Selects the language file the message texts are taken from.
    LanguageFiles::setUserInterfaceFile(sprache);
    MessageRecorder messages;
    // B takes the lock first, so A's attempt is refused and the message names PC-B.
    QVERIFY(f.b.k->TeilnehmerSperren(10, 11, 12, name));

    QVERIFY(!f.a.k->TeilnehmerSperren(10, 11, 12, name));

    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, meldung);
}

// Two workstations that lock the same record at the same instant may both insert before either checks.
// The other workstation's row appears between our insert and our check; we refuse and take back exactly
// what our insert wrote.
void TstKoordinationSperren::gleichzeitigEingefuegt_data() {
    // gleichzeitig is the row injected between A's insert and A's check, via the hook on A.
    QTest::addColumn<QString>("art");
    QTest::addColumn<QStringList>("vorher");
    QTest::addColumn<QString>("gleichzeitig");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("Teilnehmer") << "Teilnehmer" << QStringList{} << B_PERSON << meldung10118("PC-B");
    // Unrelated rows of A (club, another person, marker) and of B must survive the take-back.
    QTest::newRow("Teilnehmer, eigene und fremde Sperren bleiben")
        << "Teilnehmer"
        << QStringList{A_VEREIN7, A + "|PC-A|-1|20|-1|NULL", A_TN_MARKER, B + "|PC-B|31|30|-1|NULL"}
        << B_PERSON << meldung10118("PC-B");
    // A already holds A_PERSON. The injected B row collides with triple 41|40|42, and afterwards
    // only vorher plus B's row are left, so both triples written by this call are taken back.
    QTest::newRow("Teilnehmer mit zwei Tripeln") << "Teilnehmer mit zwei Tripeln" << QStringList{A_PERSON}
                                                 << B + "|PC-B|41|40|42|NULL" << meldung10118("PC-B");
    QTest::newRow("Verein") << "Verein" << QStringList{A + "|PC-A|NULL|NULL|NULL|8", A_PERSON} << B_VEREIN7
                            << meldung10121("PC-B");
    QTest::newRow("Teilnehmererfassung")
        << "Teilnehmererfassung" << QStringList{} << HAUPT_TN_SPERRE << meldung10119("PC-HAUPT");
    // A already has a marker with the same values. The new insert adds a second one (checked by
    // the size comparison in the test), and only that one is removed, so the earlier marker
    // remains.
    QTest::newRow("Teilnehmererfassung, früherer eigener Marker bleibt")
        << "Teilnehmererfassung" << QStringList{A_TN_MARKER, A_VN_MARKER} << HAUPT_TN_SPERRE
        << meldung10119("PC-HAUPT");
    QTest::newRow("Vereinserfassung, früherer eigener Marker bleibt")
        << "Vereinserfassung" << QStringList{A_VN_MARKER, A_TN_MARKER, A_VEREIN7} << HAUPT_VN_SPERRE
        << meldung10122("PC-HAUPT");
}

void TstKoordinationSperren::gleichzeitigEingefuegt() {
    QFETCH(QString, art);
    QFETCH(QStringList, vorher);
    QFETCH(QString, gleichzeitig);
    QFETCH(QString, meldung);
    KoordinationFixture f;
    stammdaten(f);
    for (const QString& row : vorher)
        f.sperrzeile(row);
    MessageRecorder messages;
    QStringList zwischendurch;
    // The hook runs after A's insert and before its check. It records A's rows at that moment and
    // then writes the foreign row.
    f.a.k->setVorPruefung([&] {
        zwischendurch = f.sperrzeilen(A);
        f.sperrzeile(gleichzeitig);
    });

    QVERIFY(!sperren(*f.a.k, art));

    QVERIFY(zwischendurch.size() > f.sperrzeilen(A).size()); // our insert did write
    // The table ends as it started plus the injected row. Nothing of A's earlier rows is lost and
    // none of this call's rows is kept.
    QCOMPARE(f.alleSperrzeilen(), sortiert(vorher + QStringList{gleichzeitig}));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, meldung);
}

// The other workstation runs its whole locking operation while ours is between insert and check; its own
// insert of the same instant shows up only then. It refuses and takes its row back; ours then succeeds.
void TstKoordinationSperren::andererPrueftImGleichenAugenblick() {
    KoordinationFixture f;
    stammdaten(f);
    MessageRecorder messages;
    bool ergebnisB = true;
    // When B runs, its hook adds B_PERSON before B checks.
    f.b.k->setVorPruefung([&f] { f.sperrzeile(B_PERSON); });
    // B's whole lock attempt runs inside A's hook, between A's insert and A's check. When B
    // returns, only A_PERSON is in the table.
    f.a.k->setVorPruefung([&] {
        ergebnisB = f.b.k->TeilnehmerSperren(10, 11, 12, MUSTER);
        QCOMPARE(f.alleSperrzeilen(), QStringList{A_PERSON});
    });

    QVERIFY(f.a.k->TeilnehmerSperren(10, 11, 12, MUSTER));

    // B was refused and its message names PC-A, while A's own check then succeeded.
    QVERIFY(!ergebnisB);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, meldung10118("PC-A"));
    QCOMPARE(f.alleSperrzeilen(), QStringList{A_PERSON});
    f.a.k->TeilnehmerFreigeben(10, 11, 12);
    // Clearing B's hook lets B lock normally once A has released.
    f.b.k->setVorPruefung({});
    QVERIFY(f.b.k->TeilnehmerSperren(10, 11, 12, MUSTER));
    QCOMPARE(f.alleSperrzeilen(), QStringList{B_PERSON});
}

// A caller inside a transaction of its own: the take-back runs in that transaction instead of opening a
// second one. (The other row is written through our connection here, since our transaction holds the
// file's write lock.)
void TstKoordinationSperren::gleichzeitigEingefuegtInDerTransaktionDesAufrufers() {
    KoordinationFixture f;
    stammdaten(f);
    f.sperrzeile(A_VEREIN7);
    MessageRecorder messages;
    // The hook's insert goes through A's connection, as the comment above the test explains.
    f.a.k->setVorPruefung([&f] {
        f.a.dm->DBExecute(
            QStringLiteral("insert into Locking (Computername, Produktcode, AllkategorieTNPK, GKTNPK, "
                           "KataTNPK) values ('PC-B', '%1', 11, 10, 12)")
                .arg(B));
    });
    // The caller's transaction on A's connection is open while TeilnehmerSperren runs.
    Transaction transaction(*f.a.dm);

    QVERIFY(!f.a.k->TeilnehmerSperren(10, 11, 12, MUSTER));
    // The take-back left the caller's transaction open; the caller still decides when to commit.
    QVERIFY(f.a.dm->inTransaction());
    transaction.commit();

    // After the commit, A's club row and the injected B row remain, while A's person row is gone.
    QCOMPARE(f.alleSperrzeilen(), sortiert({A_VEREIN7, B_PERSON}));
    QCOMPARE(messages.last().text, meldung10118(QStringLiteral("PC-B")));
}

void TstKoordinationSperren::sperreGibtAufJedemWegFrei_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("ausnahme");
    // Each guard kind is left once at the end of its block and once by an exception.
    for (const char* art : {"Teilnehmer", "Verein", "Teilnehmererfassung", "Vereinserfassung"}) {
        QTest::addRow("%s, Ende des Blocks", art) << art << false;
        QTest::addRow("%s, Ausnahme", art) << art << true;
    }
}

void TstKoordinationSperren::sperreGibtAufJedemWegFrei() {
    QFETCH(QString, art);
    QFETCH(bool, ausnahme);
    KoordinationFixture f;
    stammdaten(f);
    f.sperrzeile(A + "|PC-A|NULL|NULL|NULL|8"); // another lock of ours that must stay
    MessageRecorder messages;

    try {
        // A new guard holds nothing until sperren() succeeds.
        const auto sperre = sperreFuer(*f.a.k, art);
        QVERIFY(!sperre->gesperrt());
        QVERIFY(sperre->sperren());
        QVERIFY(sperre->gesperrt());
        // The club-8 row plus the one row the guard just wrote.
        QCOMPARE(f.sperrzeilen(A).size(), 2);
        // Leaves the block by a DbError, so the release has to happen in the guard's destructor.
        if (ausnahme)
            throw DbError(QStringLiteral("Schreiben fehlgeschlagen"));
    } catch (const DbError&) {
        QVERIFY(ausnahme);
    }

    // On both paths only the club-8 row is left: the guard removed just its own row.
    QCOMPARE(f.alleSperrzeilen(), QStringList{A + "|PC-A|NULL|NULL|NULL|8"});
    QCOMPARE(messages.count(), 0);
}

// A guard whose lock was refused releases nothing: the rows that stand for the refused record stay,
// including one this workstation held from before.
void TstKoordinationSperren::abgelehnteSperreGibtNichtsFrei_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QStringList>("vorher");

    QTest::newRow("Teilnehmer") << "Teilnehmer" << QStringList{A_PERSON, B_PERSON};
    QTest::newRow("Verein") << "Verein" << QStringList{A_VEREIN7, B_VEREIN7};
    QTest::newRow("Teilnehmererfassung")
        << "Teilnehmererfassung" << QStringList{A_TN_MARKER, HAUPT_TN_SPERRE};
    QTest::newRow("Vereinserfassung") << "Vereinserfassung" << QStringList{A_VN_MARKER, HAUPT_VN_SPERRE};
}

void TstKoordinationSperren::abgelehnteSperreGibtNichtsFrei() {
    QFETCH(QString, art);
    QFETCH(QStringList, vorher);
    KoordinationFixture f;
    stammdaten(f);
    for (const QString& row : vorher)
        f.sperrzeile(row);
    MessageRecorder messages;
    {
        // The preset rows make the guard's sperren() fail.
        const auto sperre = sperreFuer(*f.a.k, art);
        QVERIFY(!sperre->sperren());
        QVERIFY(!sperre->gesperrt());
    }
    // Destroying the refused guard removes nothing, not even A's pre-existing row for the same
    // record.
    QCOMPARE(f.alleSperrzeilen(), sortiert(vorher));
    // The single message is the refusal from sperren().
    QCOMPARE(messages.count(), 1);
}

void TstKoordinationSperren::vorzeitigFreigegebeneSperre_data() {
    QTest::addColumn<QString>("art");
    for (const char* art : {"Teilnehmer", "Verein", "Teilnehmererfassung", "Vereinserfassung"})
        QTest::newRow(art) << art;
}

void TstKoordinationSperren::vorzeitigFreigegebeneSperre() {
    QFETCH(QString, art);
    KoordinationFixture f;
    stammdaten(f);
    MessageRecorder messages;
    auto erste = sperreFuer(*f.a.k, art);
    QVERIFY(erste->sperren());
    QVERIFY(erste->sperren()); // a second call takes nothing more
    // Still one row after two calls.
    QCOMPARE(f.sperrzeilen(A).size(), 1);
    // Releasing early removes the row and clears gesperrt().
    erste->freigeben();
    QVERIFY(!erste->gesperrt());
    QCOMPARE(f.sperrzeilen(A).size(), 0);

    // A second guard for the same record takes a new row.
    const auto zweite = sperreFuer(*f.a.k, art);
    QVERIFY(zweite->sperren());
    erste.reset(); // released already: must not take the new lock away
    // The second guard's row survives the first guard's destruction.
    QCOMPARE(f.sperrzeilen(A).size(), 1);
    QCOMPARE(messages.count(), 0);
}

void TstKoordinationSperren::freigabeFehlerVerlaesstDenDestruktorNicht() {
    KoordinationFixture f;
    stammdaten(f);
    MessageRecorder messages;
    {
        // The guard lives on the stack and is released again when the block ends.
        TeilnehmerSperre sperre(*f.a.k, 10, 11, 12, MUSTER);
        QVERIFY(sperre.sperren());
        // Closing A's connection makes the release unable to reach the file.
        f.a.dm->close();
        // The connection is gone: the release is kept for the next good alive update instead of
        // failing, and nothing is sent twice when the guard ends.
        sperre.freigeben();
        QVERIFY(!sperre.gesperrt());
        // nachzuholendeFreigaben counts releases kept for later: here one.
        QCOMPARE(f.a.k->nachzuholendeFreigaben(), 1);
    }
    // The destructor of an already released guard adds nothing: the count stays at 1.
    QCOMPARE(f.a.k->nachzuholendeFreigaben(), 1);
    // The row is still in the file because the release never got through.
    QCOMPARE(f.sperrzeilen(A).size(), 1);
}

QTEST_MAIN(TstKoordinationSperren)
#include "tst_koordination_sperren.moc"
