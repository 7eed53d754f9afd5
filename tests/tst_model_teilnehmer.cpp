// Participant entries: loading, the three save statements, and a person with all entries saved as a whole.
#include "app/Meldung.h"
#include "data/DbError.h"
#include "data/Tdm1.h"
#include "model/TeilnehmerInBearbeitung.h"
#include "model/Zahlenformat.h"
#include "support/MessageRecorder.h"
#include "support/ModelFixtures.h"
#include "support/TestInstallation.h"

#include <QTest>

using namespace ModelFixtures;

namespace {
const QVariant kNull;
// Ordering by key gives a fixed row order, so snapshots taken before and after a save can be
// compared as whole lists.
const QString kAlleZeilen = QStringLiteral("select * from Teilnehmer order by TeilnehmerPK");
// Ordered by entry and start number so that the start-position snapshots compare in a fixed order.
const QString kAlleZuordnungen =
    QStringLiteral("select * from SystemZuordnung order by TeilnehmerPK, StartNR");

// Person O'Neill: weight class 1 (entry 10), Allkategorie 90 (entry 11), Kata 91 (entry 12).
// Person Meier: weight class 1 only (entry 20). Start positions for 10, 11, 12 and 20.
void personenAnlegen(const TestInstallation& installation) {
    // The weight-class entry of O'Neill; its three link fields name all of the person's entries,
    // and the Allkategorie and Kata rows copied from it carry the same links.
    Zeile gk;
    gk.pk = 10;
    gk.nachname = QStringLiteral("O'Neill");
    gk.vorname = QStringLiteral("Sean");
    gk.gewogen = QStringLiteral("x");
    gk.platz = 3;
    // kNull leaves these columns NULL in the seeded row, which the round-trip test relies on for
    // entry 10.
    gk.startNR = kNull;
    gk.gewichtGramm = kNull;
    gk.geburtsjahr = kNull;
    gk.gkTNPK = 10;
    gk.allkategorieTNPK = 11;
    gk.kataTNPK = 12;
    // Copying gk makes the Allkategorie entry share name and links, so only key, class, weighed
    // mark and place differ.
    Zeile ak = gk;
    ak.pk = 11;
    ak.gewichtsklasse = 90;
    ak.gewogen = QString();
    ak.platz = 0;
    Zeile kata = gk;
    kata.pk = 12;
    kata.gewichtsklasse = 91;
    // A single blank as weighed mark, kept apart from the empty mark of entry 11; personLaden
    // expects exactly " " back.
    kata.gewogen = QStringLiteral(" ");
    kata.platz = 5;
    // Meier links only its own weight-class entry, so loading 20 yields -1 for the Allkategorie
    // and Kata links.
    Zeile meier;
    meier.pk = 20;
    meier.nachname = QStringLiteral("Meier");
    meier.gkTNPK = 20;
    meier.startNR = 4;
    meier.gewichtGramm = 65800;
    // Classes 90 and 91 get the values 1 and 2 that personLaden expects as their GKStatus; entry
    // 12 holds two start positions (2 and 3), which a delete of 12 must both remove.
    installation.exec(
        {altersgruppe(1, QStringLiteral("U18 m")), Klasse(1, 1, QStringLiteral("-66 kg"), 66).sql(),
         Klasse(1, 2, QStringLiteral("-73 kg"), 73, kNull, kNull, kNull, 3).sql(),
         Klasse(1, 90, QStringLiteral("Allkategorie"), kNull, kNull, kNull, kNull, 1, false).sql(),
         Klasse(1, 91, QStringLiteral("Kata"), kNull, kNull, kNull, kNull, 2, false).sql(), gk.sql(),
         ak.sql(), kata.sql(), meier.sql(),
         QStringLiteral("insert into SystemZuordnung values (1, 1, 10, 1), (1, 91, 12, 2), "
                        "(1, 91, 12, 3), (1, 90, 11, 6), (1, 1, 20, 4)")});
}

// The changes a failing save is tried with.
void aendern(tTeilnehmerInBearbeitung& t, const QString& aenderung) {
    // Renaming while dropping the Allkategorie link makes a person save update entries 10 and 12
    // and delete entry 11 with its start position, giving three places where a failure can be
    // injected.
    if (aenderung == QLatin1String("umbenennen ohne Allkategorie")) {
        t.Nachname = QStringLiteral("Neu");
        t.AllkategorieTNPK = -1;
    } else if (aenderung == QLatin1String("Kata anmelden")) {
        // Key 21 is the next one after Meier's 20; with a class of 91 and place 0, the save must
        // insert a new Kata row.
        t.KataTNPK = 21;
        t.Kata.GKPK = 91;
        t.Kata.PlatzPK = 0;
    }
}
} // namespace

// Each test runs on a fresh installation seeded by personenAnlegen in init, with its own model
// connection m_dm.
class TestModelTeilnehmer : public QObject {
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_installation;
    // The connection the model classes read from and write to; it is released before the
    // installation in cleanup.
    std::unique_ptr<Tdm1> m_dm;

    // Returns each result row as its columns joined by '|', with NULL shown as <NULL>, as the
    // expected lists show.
    QStringList zeilen(const QString& sql) const { return ModelFixtures::zeilen(*m_installation, sql); }

private slots:
    // The locale is reset first because gewichtInKg sets a global one; the rows are seeded before
    // connecting, so the connection starts on the full data.
    void init() {
        Zahlenformat::resetLocale();
        m_installation = std::make_unique<TestInstallation>();
        personenAnlegen(*m_installation);
        m_dm = m_installation->connect();
    }

    // The connection is dropped before the installation it belongs to, and the locale is reset so
    // that a failing gewichtInKg row cannot leak its locale.
    void cleanup() {
        m_dm.reset();
        m_installation.reset();
        Zahlenformat::resetLocale();
    }

    void create() {
        // The arguments are New, Changed, Deleted and PK, as the next two checks show.
        tTeilnehmerInBearbeitung t(true, false, true, 5);
        QVERIFY(t.New && !t.Changed && t.Deleted);
        QCOMPARE(t.PK, 5);
        QCOMPARE(t.GKTNPK, -1);
        QCOMPARE(t.AllkategorieTNPK, -1);
        QCOMPARE(t.KataTNPK, -1);
        QCOMPARE(t.StartNR, -1);
        QCOMPARE(t.GewichtGramm, -1);
        // A fresh object has Geburtsjahr 0, whereas a NULL year loaded from the database becomes
        // -1 (see createFromDBMitNull).
        QCOMPARE(t.Geburtsjahr, 0);
        QCOMPARE(t.PlatzPK, 0);
        QVERIFY(t.Nachname.isEmpty() && t.REDAusgeschrieben().isEmpty() && t.Gewogen.isEmpty());
        QVERIFY(!t.Meldegelderhoeht && !t.Meldegeldbezahlt);
        // Every class slot of a fresh object starts unassigned, with -1 keys and status and place
        // 0.
        for (const tGKEigenschaften* e : {&t.Gewicht, &t.Allkategorie, &t.Kata}) {
            QCOMPARE(e->GKPK, -1);
            QCOMPARE(e->GKPKVorher, -1);
            QCOMPARE(e->PKVorher, -1);
            QCOMPARE(e->PlatzPK, 0);
            QVERIFY(e->Gewogen.isEmpty());
            QCOMPARE(e->GKStatus, -1);
        }
    }

    // Loading clears all three flags; values not set in personenAnlegen, such as first name and
    // club, come from the Zeile defaults.
    void createFromDB() {
        tTeilnehmer t;
        t.CreateFromDB(*m_dm, 20);
        QCOMPARE(t.PK, 20);
        QVERIFY(!t.New && !t.Changed && !t.Deleted);
        QCOMPARE(t.AltersgruppePK, 1);
        QCOMPARE(t.GewichtsklassePK, 1);
        QCOMPARE(t.VereinPK, 1);
        QCOMPARE(t.GradPK, 1);
        QCOMPARE(t.Nachname, QStringLiteral("Meier"));
        QCOMPARE(t.Vorname, QStringLiteral("Max"));
        QCOMPARE(t.REDAusgeschrieben(), QStringLiteral("JC Musterstadt"));
        QCOMPARE(t.REDKuerzel(), QStringLiteral("NRW"));
        QCOMPARE(t.GKTNPK, 20);
        QCOMPARE(t.AllkategorieTNPK, -1);
        QCOMPARE(t.KataTNPK, -1);
        QCOMPARE(t.Geburtsjahr, 2005);
        QCOMPARE(t.StartNR, 4);
        QCOMPARE(t.PlatzPK, 0);
        QCOMPARE(t.GewichtGramm, 65800);
        QVERIFY(!t.Meldegelderhoeht);
        QVERIFY(t.Meldegeldbezahlt);
        QCOMPARE(t.Wettkampflizenz, QStringLiteral("L-1"));
        QCOMPARE(t.Passnummer, QStringLiteral("P-1"));
        QCOMPARE(t.Bemerkung, QStringLiteral("keine"));
    }

    void createFromDBMitNull() {
        // NULLs map by type: the club key becomes 0, strings become empty, the paid flag becomes
        // false and the numbers become -1.
        m_installation->exec(
            {QStringLiteral("update Teilnehmer set VereinPK = NULL, Vorname = NULL, gewogen = NULL, "
                            "Bemerkung = NULL, Meldegeldbezahlt = NULL, PlatzPK = NULL "
                            "where TeilnehmerPK = 10")});
        tTeilnehmer t;
        t.CreateFromDB(*m_dm, 10);
        QCOMPARE(t.VereinPK, 0);
        QVERIFY(t.Vorname.isEmpty() && t.Gewogen.isEmpty() && t.Bemerkung.isEmpty());
        QVERIFY(!t.Meldegeldbezahlt);
        QCOMPARE(t.Geburtsjahr, -1);
        QCOMPARE(t.StartNR, -1);
        // Unlike a fresh object's place of 0, a NULL place loads as -1.
        QCOMPARE(t.PlatzPK, -1);
        QCOMPARE(t.GewichtGramm, -1);
    }

    void createFromDBOhneZeile() {
        MessageRecorder messages;
        // A missing row is not an exception: the key is reset to -1 and exactly one warning is
        // shown.
        tTeilnehmer t(false, false, false, 99);
        t.Nachname = QStringLiteral("bleibt");
        t.CreateFromDB(*m_dm, 99);
        QCOMPARE(t.PK, -1);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().type, int(mtWarning));
        QCOMPARE(messages.last().text, QStringLiteral("Der Teilnehmer wurde bereits gelöscht."));
    }

    // Grams are shown as kilograms with one decimal in the set locale; for example 66460 g is
    // 66.46 kg, which rounds to 66,5, and 1234500 g gives 1234,5 with no group separator.
    void gewichtInKg_data() {
        QTest::addColumn<int>("gramm");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("German comma") << 66400 << QStringLiteral("de_DE") << QStringLiteral("66,4");
        QTest::newRow("English point") << 66400 << QStringLiteral("en_US") << QStringLiteral("66.4");
        QTest::newRow("rounded to one decimal") << 66460 << QStringLiteral("de_DE") << QStringLiteral("66,5");
        QTest::newRow("whole kilograms") << 100000 << QStringLiteral("de_DE") << QStringLiteral("100,0");
        QTest::newRow("no group separator") << 1234500 << QStringLiteral("de_DE") << QStringLiteral("1234,5");
        QTest::newRow("below one kilogram") << 500 << QStringLiteral("de_DE") << QStringLiteral("0,5");
    }
    void gewichtInKg() {
        QFETCH(int, gramm);
        QFETCH(QString, locale);
        QFETCH(QString, erwartet);
        // The locale is global state that cleanup resets after each row.
        Zahlenformat::setLocale(QLocale(locale));
        tTeilnehmer t;
        t.GewichtGramm = gramm;
        QCOMPARE(t.GewichtInKg(), erwartet);
    }

    void einfuegenMitNeuemSchluessel() {
        // With PK -1 the insert picks a key: the highest existing key 20 plus one gives 21.
        tTeilnehmer t(true, false, false, -1);
        t.AltersgruppePK = 1;
        t.VereinPK = 3;
        t.Nachname = QStringLiteral("O'Neill");
        t.Vorname = QStringLiteral("Siobhán");
        t.GradPK = 2;
        t.GewichtsklassePK = 1;
        t.setREDAusgeschrieben(QStringLiteral("JC d'Arc"));
        t.setREDKuerzel(QStringLiteral("NJV"));
        t.GKTNPK = 21;
        t.Meldegelderhoeht = true;
        t.Wettkampflizenz = QStringLiteral("Li'z");
        // The arguments allow insert and edit but not delete; with New set, the insert statement
        // runs.
        t.SetToDB(*m_dm, true, true, false);
        QCOMPARE(t.PK, 21); // highest key 20 plus one
        QVERIFY(t.New);     // saving leaves the flags alone
        QCOMPARE(zeilen(QStringLiteral("select * from Teilnehmer where TeilnehmerPK = 21")),
                 QStringList{"21|1|3|O'Neill|Siobhán|2|1||0|<NULL>|0|<NULL>|JC d'Arc|NJV|-1|-1|21|1|<NULL>|0|"
                             "Li'z||"});
    }

    void einfuegenMitGegebenemSchluessel() {
        // A given key of 50 is kept as it is instead of being replaced by the next free one.
        tTeilnehmer t(true, false, false, 50);
        t.Geburtsjahr = 2007;
        t.StartNR = 3;
        // A place of -1 is written as NULL, as the expected <NULL> shows.
        t.PlatzPK = -1;
        t.GewichtGramm = 71200;
        t.Gewogen = QStringLiteral("x");
        t.SetToDB(*m_dm, true, false, false);
        QCOMPARE(t.PK, 50);
        QCOMPARE(
            zeilen(QStringLiteral("select TeilnehmerPK, Geburtsjahr, StartNR, PlatzPK, GewichtGramm, gewogen "
                                  "from Teilnehmer where TeilnehmerPK = 50")),
            QStringList{"50|2007|3|<NULL>|71200|x"});
    }

    // Loading an entry and writing it back changes nothing: NULLs stay NULL, quotes stay single.
    void zurueckschreibenLaesstZeileGleich_data() {
        // Entry 10 has NULL numbers, 20 has all numbers set, and 12 has the blank weighed mark,
        // covering each way a value could be altered on its way back.
        QTest::addColumn<int>("pk");
        QTest::newRow("O'Neill with NULL year, start number and weight") << 10;
        QTest::newRow("Meier with all numbers set") << 20;
        QTest::newRow("entry with a blank weighed mark") << 12;
    }
    void zurueckschreibenLaesstZeileGleich() {
        QFETCH(int, pk);
        const QStringList vorher = zeilen(kAlleZeilen);
        tTeilnehmer t;
        t.CreateFromDB(*m_dm, pk);
        // Changed is needed as well as the edit argument, since without the flag no update runs
        // (see flagsUndArgumente).
        t.Changed = true;
        t.SetToDB(*m_dm, false, true, false);
        QCOMPARE(zeilen(kAlleZeilen), vorher);
    }

    void aendern() {
        tTeilnehmer t;
        t.CreateFromDB(*m_dm, 20);
        t.Nachname = QStringLiteral("D'Angelo");
        t.GewichtsklassePK = 2;
        // Setting the start number and year to -1 writes NULL to those columns.
        t.StartNR = -1;
        t.Geburtsjahr = -1;
        t.Meldegelderhoeht = true;
        t.Changed = true;
        t.SetToDB(*m_dm, false, true, false);
        QCOMPARE(zeilen(QStringLiteral(
                     "select Nachname, GewichtsklassePK, StartNR, Geburtsjahr, Meldegelderhoeht, "
                     "StatusAenderung from Teilnehmer where TeilnehmerPK = 20")),
                 QStringList{"D'Angelo|2|<NULL>|<NULL>|1|7"});
    }

    // Which statement runs depends on the flags together with the arguments.
    void flagsUndArgumente_data() {
        // A statement runs only when its flag and its argument are both true; when deleting
        // applies it takes precedence over insert and update.
        QTest::addColumn<bool>("neu");
        QTest::addColumn<bool>("geaendert");
        QTest::addColumn<bool>("geloescht");
        QTest::addColumn<bool>("einfuegen");
        QTest::addColumn<bool>("bearbeiten");
        QTest::addColumn<bool>("loeschen");
        QTest::addColumn<QStringList>("erwartet");
        // Meier's row unchanged under the original name, the result whenever no statement runs.
        const QStringList unveraendert = {"20Meier"};
        QTest::newRow("no flags") << false << false << false << true << true << true << unveraendert;
        QTest::newRow("new without insert")
            << true << false << false << false << true << true << unveraendert;
        QTest::newRow("changed without edit")
            << false << true << false << true << false << true << unveraendert;
        QTest::newRow("deleted without delete")
            << false << false << true << true << true << false << unveraendert;
        QTest::newRow("new") << true << false << false << true << false << false
                             << QStringList{"20Meier", "30Neu"};
        QTest::newRow("changed") << false << true << false << false << true << false << QStringList{"20Neu"};
        QTest::newRow("delete wins") << true << true << true << true << true << true << QStringList{};
    }
    void flagsUndArgumente() {
        QFETCH(bool, neu);
        QFETCH(bool, geaendert);
        QFETCH(bool, geloescht);
        QFETCH(bool, einfuegen);
        QFETCH(bool, bearbeiten);
        QFETCH(bool, loeschen);
        QFETCH(QStringList, erwartet);
        MessageRecorder messages;
        tTeilnehmer t;
        t.CreateFromDB(*m_dm, 20);
        t.Nachname = QStringLiteral("Neu");
        // A new entry gets key 30 so that it lands beside Meier; in every other case the key stays
        // 20, so update and delete act on Meier's row.
        t.PK = neu && !geloescht ? 30 : 20;
        t.New = neu;
        t.Changed = geaendert;
        t.Deleted = geloescht;
        t.SetToDB(*m_dm, einfuegen, bearbeiten, loeschen);
        // Joining key and name in one column shows both which rows exist and whether the rename
        // reached them.
        const QStringList namen = zeilen(QStringLiteral("select TeilnehmerPK || Nachname from Teilnehmer "
                                                        "where TeilnehmerPK in (20, 30) order by 1"));
        QCOMPARE(namen, erwartet);
        // No combination of flags and arguments may produce a message.
        QCOMPARE(messages.count(), 0);
    }

    void loeschenEntferntStartpositionen() {
        // Deleting entry 12 also removes both of its start positions, while those of 10, 11 and 20
        // stay.
        tTeilnehmer t(false, false, true, 12);
        t.SetToDB(*m_dm, false, false, true);
        QCOMPARE(
            m_installation->scalar(QStringLiteral("select count(*) from Teilnehmer where TeilnehmerPK = 12")),
            QVariant(0));
        QCOMPARE(zeilen(kAlleZuordnungen), (QStringList{"1|1|10|1", "1|90|11|6", "1|1|20|4"}));
    }

    // Whichever entry of the person is loaded, all entries come with their classes and statuses.
    void personLaden_data() {
        // Each of the three keys of O'Neill must load the same person.
        QTest::addColumn<int>("pk");
        QTest::newRow("from the weight-class entry") << 10;
        QTest::newRow("from the Allkategorie entry") << 11;
        QTest::newRow("from the Kata entry") << 12;
    }
    // The loaded key stays as PK, and each slot takes its class, its entry's key as PKVorher, the
    // class again as GKPKVorher, its place, weighed mark and class status.
    void personLaden() {
        QFETCH(int, pk);
        tTeilnehmerInBearbeitung t;
        t.CreateFromDB(*m_dm, pk);
        QCOMPARE(t.PK, pk);
        QCOMPARE(t.Nachname, QStringLiteral("O'Neill"));
        QCOMPARE(t.GewichtsklassePK, 1);
        const auto pruefen = [](const tGKEigenschaften& e, int gk, int pkVorher, int platz,
                                const QString& gewogen, int status) {
            QCOMPARE(e.GKPK, gk);
            QCOMPARE(e.GKPKVorher, gk);
            QCOMPARE(e.PKVorher, pkVorher);
            QCOMPARE(e.PlatzPK, platz);
            QCOMPARE(e.Gewogen, gewogen);
            QCOMPARE(e.GKStatus, status);
        };
        pruefen(t.Gewicht, 1, 10, 3, QStringLiteral("x"), 0);
        pruefen(t.Allkategorie, 90, 11, 0, QString(), 1);
        pruefen(t.Kata, 91, 12, 5, QStringLiteral(" "), 2);
    }

    void personNurAllkategorie() {
        // The update also covers Meier's row; only entry 11 remains for O'Neill, so the weight and
        // Kata slots must stay unassigned.
        m_installation->exec({QStringLiteral("delete from Teilnehmer where TeilnehmerPK in (10, 12)"),
                              QStringLiteral("update Teilnehmer set GKTNPK = -1, KataTNPK = -1")});
        tTeilnehmerInBearbeitung t;
        t.CreateFromDB(*m_dm, 11);
        QCOMPARE(t.Gewicht.GKPK, -1);
        QCOMPARE(t.Gewicht.PKVorher, -1);
        QCOMPARE(t.Kata.GKPK, -1);
        QCOMPARE(t.Allkategorie.GKPK, 90);
        QCOMPARE(t.Allkategorie.GKStatus, 1);
        QCOMPARE(t.Kata.GKStatus, -1);
    }

    // Loading a second person must clear the slots the first one filled; here O'Neill's Kata and
    // Allkategorie must not survive into Meier.
    void personNeuLadenSetztEintraegeZurueck() {
        tTeilnehmerInBearbeitung t;
        t.CreateFromDB(*m_dm, 10);
        t.CreateFromDB(*m_dm, 20);
        QCOMPARE(t.Nachname, QStringLiteral("Meier"));
        QCOMPARE(t.Gewicht.PKVorher, 20);
        QCOMPARE(t.Kata.GKPK, -1);
        QCOMPARE(t.Kata.PKVorher, -1);
        QCOMPARE(t.Kata.GKStatus, -1);
        QCOMPARE(t.Allkategorie.GKPK, -1);
    }

    void personGeloescht() {
        MessageRecorder messages;
        tTeilnehmerInBearbeitung t;
        // For a missing person PK becomes -1, one message is shown, and the slots keep their
        // unassigned values.
        t.CreateFromDB(*m_dm, 77);
        QCOMPARE(t.PK, -1);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(t.Gewicht.PKVorher, -1);
    }

    // Saving the whole person without any change touches no row, shows no message and leaves no
    // open transaction.
    void personZurueckschreibenLaesstAllesGleich() {
        const QStringList vorher = zeilen(kAlleZeilen);
        const QStringList zuordnungen = zeilen(kAlleZuordnungen);
        MessageRecorder messages;
        tTeilnehmerInBearbeitung t;
        t.CreateFromDB(*m_dm, 11);
        t.SetToDB(*m_dm);
        QCOMPARE(zeilen(kAlleZeilen), vorher);
        QCOMPARE(zeilen(kAlleZuordnungen), zuordnungen);
        QCOMPARE(messages.count(), 0);
        QVERIFY(!m_dm->inTransaction());
    }

    void personOhneKataSpeichern() {
        tTeilnehmerInBearbeitung t;
        t.CreateFromDB(*m_dm, 10);
        // Dropping the Kata link makes the save delete entry 12 with its two start positions and
        // write -1 as the Kata link into entries 10 and 11.
        t.KataTNPK = -1;
        t.SetToDB(*m_dm);
        QCOMPARE(zeilen(QStringLiteral(
                     "select TeilnehmerPK, GKTNPK, AllkategorieTNPK, KataTNPK, GewichtsklassePK, "
                     "PlatzPK, gewogen from Teilnehmer where Nachname = 'O''Neill' "
                     "order by TeilnehmerPK")),
                 (QStringList{"10|10|11|-1|1|3|x", "11|10|11|-1|90|0|"}));
        QCOMPARE(zeilen(kAlleZuordnungen), (QStringList{"1|1|10|1", "1|90|11|6", "1|1|20|4"}));
    }

    // Meier has no Allkategorie or Kata entry, so saving must not try to delete rows that were
    // never there.
    void nieVorhandenerEintragWirdIgnoriert() {
        const QStringList vorher = zeilen(kAlleZeilen);
        MessageRecorder messages;
        tTeilnehmerInBearbeitung t;
        t.CreateFromDB(*m_dm, 20);
        t.SetToDB(*m_dm);
        QCOMPARE(zeilen(kAlleZeilen), vorher);
        QCOMPARE(messages.count(), 0); // no delete of an absent row was tried
    }

    // The new Kata entry 21 copies the shared start number 4 and weight 65800 and takes class 91,
    // and Meier's row 20 gets the new Kata link.
    void neuenEintragAnlegen() {
        tTeilnehmerInBearbeitung t;
        t.CreateFromDB(*m_dm, 20);
        ::aendern(t, QStringLiteral("Kata anmelden"));
        t.SetToDB(*m_dm);
        QCOMPARE(zeilen(QStringLiteral(
                     "select TeilnehmerPK, GKTNPK, AllkategorieTNPK, KataTNPK, GewichtsklassePK, "
                     "StartNR, GewichtGramm from Teilnehmer where Nachname = 'Meier' "
                     "order by TeilnehmerPK")),
                 (QStringList{"20|20|-1|21|1|4|65800", "21|20|-1|21|91|4|65800"}));
    }

    void neuePerson() {
        // For a new person the entry keys are GKTNPK and AllkategorieTNPK (30 and 31), not the
        // next free key; with no Kata link no Kata row is written.
        tTeilnehmerInBearbeitung t(true, false, false, -1);
        t.AltersgruppePK = 1;
        t.Nachname = QStringLiteral("Neu");
        t.GKTNPK = 30;
        t.AllkategorieTNPK = 31;
        t.Gewicht.GKPK = 1;
        t.Allkategorie.GKPK = 90;
        t.Allkategorie.PlatzPK = 2;
        t.SetToDB(*m_dm);
        QCOMPARE(zeilen(QStringLiteral(
                     "select TeilnehmerPK, GKTNPK, AllkategorieTNPK, KataTNPK, GewichtsklassePK, "
                     "PlatzPK from Teilnehmer where Nachname = 'Neu' order by TeilnehmerPK")),
                 (QStringList{"30|30|31|-1|1|0", "31|30|31|-1|90|2"}));
    }

    // A failing statement anywhere in the save leaves every row as it was, reaches the caller and leaves
    // the object ready to be saved again.
    void fehlerLaesstAllesUnveraendert_data() {
        // Each row gives the person, the change, a statement that makes the save fail, one that
        // removes that cause, and a query followed by the rows it must return after the retry.
        QTest::addColumn<int>("pk");
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("stoerung");
        QTest::addColumn<QString>("behebung");
        QTest::addColumn<QStringList>("danach");
        const QString dieONeills =
            QStringLiteral("select TeilnehmerPK || Nachname || AllkategorieTNPK from Teilnehmer "
                           "where GKTNPK = 10 order by TeilnehmerPK");
        // After a successful retry entries 10 and 12 are renamed with an Allkategorie link of -1,
        // and entry 11 is gone.
        const QStringList umbenannt = {dieONeills, "10Neu-1", "12Neu-1"};
        QTest::newRow("first statement (update of the weight-class entry)")
            << 10 << "umbenennen ohne Allkategorie"
            << "create trigger stoerung before update on Teilnehmer when old.TeilnehmerPK = 10 "
               "begin select raise(abort, 'gesperrt'); end"
            << "drop trigger stoerung" << umbenannt;
        // The delete of row 11 itself succeeds, and the following delete of its start position
        // fails, so the row delete must be rolled back too.
        QTest::newRow("start positions after the row delete")
            << 10 << "umbenennen ohne Allkategorie"
            << "create trigger stoerung before delete on SystemZuordnung begin select raise(abort, "
               "'gesperrt'); end"
            << "drop trigger stoerung" << umbenannt;
        QTest::newRow("last statement (update of the Kata entry)")
            << 10 << "umbenennen ohne Allkategorie"
            << "create trigger stoerung before update on Teilnehmer when old.TeilnehmerPK = 12 "
               "begin select raise(abort, 'gesperrt'); end"
            << "drop trigger stoerung" << umbenannt;
        // The unique index collides with the old row 5 added in the test, so the insert of entry
        // 21 fails; after the retry both 20 and 21 carry Kata link 21.
        QTest::newRow("insert of the new Kata entry (unique index)")
            << 20 << "Kata anmelden"
            << "create unique index stoerung on Teilnehmer (GKTNPK, GewichtsklassePK, Nachname)"
            << "drop index stoerung"
            << QStringList{"select TeilnehmerPK || KataTNPK from Teilnehmer where GKTNPK = 20 order by 1",
                           "2021", "2121"};
    }
    void fehlerLaesstAllesUnveraendert() {
        QFETCH(int, pk);
        QFETCH(QString, aenderung);
        QFETCH(QString, stoerung);
        QFETCH(QString, behebung);
        QFETCH(QStringList, danach);
        // Row 5 is inserted before the index is created, so the index already holds Meier's class
        // 91 and the new entry duplicates it.
        if (aenderung == QLatin1String("Kata anmelden")) {
            // An old Kata row of Meier's stands in the way of the unique index.
            Zeile alt;
            alt.pk = 5;
            alt.nachname = QStringLiteral("Meier");
            alt.gewichtsklasse = 91;
            alt.gkTNPK = 20;
            alt.kataTNPK = 5;
            m_installation->exec({alt.sql()});
        }
        // The snapshots are taken after the trigger or index is in place, so the comparison covers
        // only what the save changed.
        m_installation->exec({stoerung});
        const QStringList vorher = zeilen(kAlleZeilen);
        const QStringList zuordnungen = zeilen(kAlleZuordnungen);

        MessageRecorder messages;
        tTeilnehmerInBearbeitung t;
        t.CreateFromDB(*m_dm, pk);
        ::aendern(t, aenderung);
        const int pkVorher = t.PK;
        const int klasseVorher = t.GewichtsklassePK;
        // The DbError must reach the caller, and the transaction must be closed by rollback, not
        // left open.
        QVERIFY_THROWS_EXCEPTION(DbError, t.SetToDB(*m_dm));
        QVERIFY(!m_dm->inTransaction());
        QCOMPARE(zeilen(kAlleZeilen), vorher);
        QCOMPARE(zeilen(kAlleZuordnungen), zuordnungen);
        // Key, class and flags are back to their loaded values, so the same object can be saved
        // again as if the first attempt had not happened.
        QCOMPARE(t.PK, pkVorher);
        QCOMPARE(t.GewichtsklassePK, klasseVorher);
        QVERIFY(!t.New && !t.Changed && !t.Deleted);

        // Once the cause is gone, the same object saves completely.
        m_installation->exec({behebung});
        // Row 5 would match the query on GKTNPK 20, so it is removed to leave only entries 20 and
        // 21.
        if (aenderung == QLatin1String("Kata anmelden"))
            m_installation->exec({QStringLiteral("delete from Teilnehmer where TeilnehmerPK = 5")});
        t.SetToDB(*m_dm);
        // The first element is the query; the remaining ones are its expected rows.
        QCOMPARE(zeilen(danach.first()), danach.mid(1));
        QCOMPARE(messages.count(), 0);
    }

    // The model works on the connection it is given; a second workstation sees the saved person.
    void zweiVerbindungen() {
        // A second connection to the same installation stands for another workstation.
        auto zweite = m_installation->connect();
        tTeilnehmerInBearbeitung t;
        t.CreateFromDB(*m_dm, 20);
        t.Nachname = QStringLiteral("Schulz");
        // Saving goes through the connection passed in, and the read through m_dm sees the new
        // name.
        t.SetToDB(*zweite);
        tTeilnehmer gelesen;
        gelesen.CreateFromDB(*m_dm, 20);
        QCOMPARE(gelesen.Nachname, QStringLiteral("Schulz"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test, with init and
// cleanup around each.
QTEST_MAIN(TestModelTeilnehmer)
#include "tst_model_teilnehmer.moc"
