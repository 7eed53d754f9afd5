// Clubs, the association tree and the lots of associations and clubs.
#include "app/GeneralLog.h"
#include "app/Texts.h"
#include "data/DbError.h"
#include "data/Tdm1.h"
#include "model/TdmLosen.h"
#include "model/Verband.h"
#include "model/Verein.h"
#include "support/ModelFixtures.h"
#include "support/TestInstallation.h"

#include <QFile>
#include <QTest>

using namespace ModelFixtures;

namespace {
// One full club row; the doubled quote in 'JC O''Hara' is SQL escaping, so the name must load with
// a single apostrophe, and Telp is NULL so the test can check that a NULL column loads as an empty
// string.
const QString kVerein17 = QStringLiteral(
    "insert into Verein (VereinPK, Bezeichnung, SortierBezeichnung, Vereinsnummer, Nachname, Vorname, "
    "Strasse, Ort, PLZ, Telp, Teld, Handy, email, fax, StatusAenderung) values (17, 'JC O''Hara', "
    "'Hara', '0815', 'Weiß', 'Eva', 'Hauptstr. 1', 'Hannover', '30159', NULL, '0511 2', '0170 3', "
    "'eva@example.org', '0511 4', 3)");

// The tree as text: key, then the children in parentheses.
QString baumText(const tVerband* v) {
    // Builds the text recursively in list order, so it checks both shape and child order; for
    // example, key 2 with children 10 (holding 100 and 102) and 11 (holding 101) gives
    // "2(10(100,102),11(101))", and a leaf gives just its key.
    QString text = QString::number(v->VerbandPK);
    if (!v->VerbandListe.isEmpty()) {
        QStringList kinder;
        for (int i = 0; i < v->VerbandListe.Count(); ++i)
            kinder << baumText(v->VerbandListe.items(i));
        text += QLatin1Char('(') + kinder.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return text;
}

// "key:level:parent" per association; the name is "V" + key.
QStringList verbaende(const QStringList& zeilen) {
    // Each line must have three colon-separated fields; for example, "10:6:2" becomes the insert
    // for association 10 named "V10" on level 6 under parent 2.
    QStringList sql;
    for (const QString& z : zeilen) {
        const QStringList t = z.split(QLatin1Char(':'));
        sql << verband(t.at(0).toInt(), QStringLiteral("V") + t.at(0), t.at(1).toInt(), t.at(2).toInt());
    }
    return sql;
}
} // namespace

// Every test function, and every data row, gets its own installation and connection from init, so
// no test sees rows left by another.
class TestModelVerein : public QObject {
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<Tdm1> m_dm;

    // Rows of a query as strings; the comparisons below show NULL columns as "<NULL>" and columns
    // joined by "|".
    QStringList zeilen(const QString& sql) const { return ModelFixtures::zeilen(*m_installation, sql); }

private slots:
    void init() {
        m_installation = std::make_unique<TestInstallation>();
        m_dm = m_installation->connect();
    }

    void cleanup() {
        // Releases the connection before the installation it was opened on, the reverse of init.
        m_dm.reset();
        m_installation.reset();
    }

    // Clubs ----------------------------------------------------------------------------------------------

    void vereinLaden() {
        m_installation->exec({kVerein17});
        tVerein v;
        QVERIFY(v.GetFromDB(*m_dm, 17));
        QCOMPARE(v.VereinPK, 17);
        QCOMPARE(v.Bezeichnung, QStringLiteral("JC O'Hara"));
        QCOMPARE(v.SortierBezeichnung, QStringLiteral("Hara"));
        QCOMPARE(v.Vereinsnummer, QStringLiteral("0815"));
        QCOMPARE(v.Nachname, QStringLiteral("Weiß"));
        QCOMPARE(v.Vorname, QStringLiteral("Eva"));
        QCOMPARE(v.Strasse, QStringLiteral("Hauptstr. 1"));
        QCOMPARE(v.Ort, QStringLiteral("Hannover"));
        QCOMPARE(v.PLZ, QStringLiteral("30159"));
        QVERIFY(v.Telefonp.isEmpty()); // NULL phone
        QCOMPARE(v.Telefond, QStringLiteral("0511 2"));
        QCOMPARE(v.Handy, QStringLiteral("0170 3"));
        QCOMPARE(v.Email, QStringLiteral("eva@example.org"));
        QCOMPARE(v.Fax, QStringLiteral("0511 4"));
        // A freshly loaded club is neither new nor changed, so saving it unedited is not required
        // to write anything.
        QVERIFY(!v.New && !v.Changed);
    }

    // A key with no row makes GetFromDB return false and leaves every field untouched, including
    // the default key 0.
    void vereinFehlt() {
        tVerein v;
        v.Bezeichnung = QStringLiteral("bleibt");
        QVERIFY(!v.GetFromDB(*m_dm, 5));
        QCOMPARE(v.Bezeichnung, QStringLiteral("bleibt"));
        QCOMPARE(v.VereinPK, 0);
    }

    void neuerVereinUndZweitesSpeichern() {
        tVerein v;
        QCOMPARE(v.VereinPK, 0);
        // A default club has all three flags cleared, so a caller creating a club must set New and
        // a key itself.
        QVERIFY(!v.New && !v.Changed && !v.Deleted);
        v.New = true;
        v.VereinPK = 18;
        v.Bezeichnung = QStringLiteral("Budokan d'Ouest");
        v.SortierBezeichnung = QStringLiteral("Ouest");
        v.Telefonp = QStringLiteral("040 1");
        v.Fax = QStringLiteral("040 9");
        v.Email = QStringLiteral("info@example.org");
        v.SaveToDB(*m_dm);
        QVERIFY(!v.New && !v.Changed);
        const QString spalten =
            QStringLiteral("select VereinPK, Bezeichnung, SortierBezeichnung, Ort, Telp, email, fax, "
                           "StatusAenderung from Verein");
        // Ort was never set and comes back as an empty string, not NULL, and the insert writes
        // StatusAenderung 0.
        QCOMPARE(zeilen(spalten), QStringList{"18|Budokan d'Ouest|Ouest||040 1|info@example.org|040 9|0"});

        // The main module marks the club; the next save is an update and writes the marker 0 again.
        m_installation->exec({QStringLiteral("update Verein set StatusAenderung = 2")});
        v.Changed = true;
        v.Ort = QStringLiteral("Hamburg");
        v.SaveToDB(*m_dm);
        // The update clears both flags just as the insert did.
        QVERIFY(!v.New && !v.Changed);
        QCOMPARE(zeilen(spalten),
                 QStringList{"18|Budokan d'Ouest|Ouest|Hamburg|040 1|info@example.org|040 9|0"});
    }

    // The second row with key 2 must stay as inserted, which shows the update touches only key 17;
    // "O'Brien" checks quoting on write.
    void vereinAendern() {
        m_installation->exec(
            {kVerein17, QStringLiteral("insert into Verein (VereinPK, Bezeichnung) values (2, 'X')")});
        tVerein v;
        QVERIFY(v.GetFromDB(*m_dm, 17));
        v.Vereinsnummer = QStringLiteral("4711");
        v.Telefonp = QStringLiteral("0511 1");
        v.Nachname = QStringLiteral("O'Brien");
        // Changed is not set here, yet the expected row shows the new values written and
        // StatusAenderung reset from 3 to 0.
        v.SaveToDB(*m_dm);
        QCOMPARE(
            zeilen(QStringLiteral("select * from Verein order by VereinPK")),
            (QStringList{
                "2|X|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|"
                "<NULL>",
                "17|JC O'Hara|Hara|4711|O'Brien|Eva|Hauptstr. 1|Hannover|30159|0511 1|0511 2|0170 3|"
                "eva@example.org|0511 4|0"}));
    }

    // Associations ---------------------------------------------------------------------------------------

    void verbandsbaum_data() {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<int>("wurzel");
        QTest::addColumn<QString>("erwartet");
        // Root 2 on level 2; 10 and 11 on level 6 hang under it, 100 and 102 under 10, and 101
        // under 11.
        QTest::newRow("example") << QStringList{"2:2:0",    "10:6:2",   "11:6:2",
                                                "100:7:10", "101:7:11", "102:7:10"}
                                 << 2 << QStringLiteral("2(10(100,102),11(101))");
        QTest::newRow("children ordered by level, then key")
            << QStringList{"2:2:0", "11:6:2", "105:7:2", "104:7:2"} << 2 << QStringLiteral("2(104,105,11)");
        // Association 3 is a second level-2 root, so 30 under it must not appear in the tree of
        // root 2.
        QTest::newRow("root level after the root stays outside")
            << QStringList{"2:2:0", "3:2:0", "10:6:2", "30:6:3"} << 2 << QStringLiteral("2(10)");
        // Neither 1 nor 2 exists, yet a tree still comes back, rooted at 10 with 100 beneath it.
        QTest::newRow("missing root: attached until one is left")
            << QStringList{"10:6:1", "100:7:10"} << 2 << QStringLiteral("10(100)");
        QTest::newRow("single association") << QStringList{"2:2:0"} << 2 << QStringLiteral("2");
        // Asking for root 10 yields only its own subtree; 11 and 101 are left out.
        QTest::newRow("other root") << QStringList{"2:2:0", "10:6:2", "11:6:2", "100:7:10", "101:7:11"} << 10
                                    << QStringLiteral("10(100)");
    }
    // Runs once per data row, with the rows inserted fresh into that row's installation.
    void verbandsbaum() {
        QFETCH(QStringList, zeilen);
        QFETCH(int, wurzel);
        QFETCH(QString, erwartet);
        m_installation->exec(verbaende(zeilen));
        const std::unique_ptr<tVerband> baum = VerbandsbaumLaden(*m_dm, wurzel);
        QVERIFY(baum);
        QCOMPARE(baumText(baum.get()), erwartet);
    }

    void verbandsbaumFelder() {
        m_installation->exec({verband(2, QStringLiteral("Deutscher Judo-Bund"), 2, 0, QStringLiteral("DJB")),
                              verband(10, QStringLiteral("Niedersachsen"), 6, 2, QStringLiteral("NJV"))});
        const auto baum = VerbandsbaumLaden(*m_dm, 2);
        QCOMPARE(baum->Bezeichnung, QStringLiteral("Deutscher Judo-Bund"));
        QCOMPARE(baum->Kuerzel, QStringLiteral("DJB"));
        // The expected number "N2" is the value the fixture row carries for key 2.
        QCOMPARE(baum->Nummer, QStringLiteral("N2"));
        QCOMPARE(baum->EbenePK, 2);
        const tVerband* kind = baum->VerbandListe.getVerband(0);
        QCOMPARE(kind->VerbandPK, 10);
        // For the child, NaechsteEbenePK holds the parent's key 2, while EbenePK holds its own
        // level 6.
        QCOMPARE(kind->NaechsteEbenePK, 2);
        QCOMPARE(kind->EbenePK, 6);
        QVERIFY(kind->VereinListe.isEmpty());
        QVERIFY(!kind->New && !kind->Changed && !kind->Deleted);
    }

    void verbandsbaumFehler_data() {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("erwartet");
        // The message is a fixed text followed by the name of the offending association, here
        // "V150", whose parent 999 has no row.
        QTest::newRow("parent does not exist") << QStringList{"2:2:0", "10:6:2", "150:7:999"}
                                               << QStringLiteral("Falscher Verband/Wrong OrganizationV150");
        // Association 60 on level 5 hangs under 50 on level 7, so the message names V60.
        QTest::newRow("parent on a lower level") << QStringList{"2:2:0", "50:7:2", "60:5:50"}
                                                 << QStringLiteral("Falscher Verband/Wrong OrganizationV60");
    }
    void verbandsbaumFehler() {
        QFETCH(QStringList, zeilen);
        QFETCH(QString, erwartet);
        m_installation->exec(verbaende(zeilen));
        try {
            VerbandsbaumLaden(*m_dm, 2);
            QFAIL("no error");
        } catch (const VerbandsbaumFehler& e) {
            // text() and what() must carry the same message.
            QCOMPARE(e.text(), erwartet);
            QCOMPARE(QString::fromStdString(e.what()), erwartet);
        }
    }

    // With no associations at all, the loader returns a null pointer instead of throwing.
    void leererVerbandsbaum() { QVERIFY(!VerbandsbaumLaden(*m_dm, 2)); }

    void ebeneName_data() {
        QTest::addColumn<QString>("sprachdatei");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("German") << QStringLiteral("german.ini") << QStringLiteral("Land");
        QTest::newRow("English") << QStringLiteral("english.ini") << QStringLiteral("State");
    }
    void ebeneName() {
        QFETCH(QString, sprachdatei);
        QFETCH(QString, erwartet);
        m_installation->exec(
            {QStringLiteral("insert into VerbandEbenePK values (6, 'Land'), (7, 'Bezirk')")});
        // The name stored as 'Land' comes back as "State" with the English file, so EbeneName
        // passes the stored name through the selected interface language.
        LanguageFiles::setUserInterfaceFile(sprachdatei);
        tVerband v;
        v.EbenePK = 6;
        QCOMPARE(v.EbeneName(*m_dm), erwartet);
    }

    // Lots -----------------------------------------------------------------------------------------------

    void losNummer_data() {
        QTest::addColumn<int>("schluessel");
        QTest::addColumn<int>("erwartet");
        // The three results: -1 when the key has no row in Lose, 0 when its lot number is NULL,
        // and the stored number otherwise.
        QTest::newRow("no lot") << 30 << -1;
        QTest::newRow("lot without number") << 20 << 0;
        QTest::newRow("numbered lot") << 10 << 7;
    }
    void losNummer() {
        QFETCH(int, schluessel);
        QFETCH(int, erwartet);
        m_installation->exec({QStringLiteral("insert into Lose values (10, 7), (20, NULL), (11, 8)")});
        TdmLosen losen(*m_dm);
        // Constructing a TdmLosen registers it as the instance that TdmLosen::instance() returns.
        QCOMPARE(TdmLosen::instance(), &losen);
        QCOMPARE(losen.GetLosNRbyVerbandPK(schluessel), erwartet);
    }

    void loseLoeschen_data() {
        QTest::addColumn<int>("schluessel");
        QTest::addColumn<QStringList>("erwartet");
        // Key 10 has two lots (7 and 9), and both go; key 30 has none, so every row stays.
        QTest::newRow("all lots of the key") << 10 << QStringList{"11|8", "20|<NULL>"};
        QTest::newRow("key without lots") << 30 << QStringList{"10|7", "10|9", "11|8", "20|<NULL>"};
    }
    void loseLoeschen() {
        QFETCH(int, schluessel);
        QFETCH(QStringList, erwartet);
        m_installation->exec(
            {QStringLiteral("insert into Lose values (10, 7), (20, NULL), (11, 8), (10, 9)")});
        // The log is pointed at a file with the Information threshold so that the delete statement
        // is written and can be read back below.
        GeneralLog& log = m_dm->ltfGeneralLog();
        log.setFileName(m_installation->filePath(QStringLiteral("log.txt")));
        log.setActive(true);
        log.setThreshold(GeneralLog::Information);

        TdmLosen losen(*m_dm);
        losen.LoseDeleteByVerband1(schluessel);
        QCOMPARE(zeilen(QStringLiteral("select * from Lose order by VerbandPK, LosNR")), erwartet);
        QFile datei(log.fileName());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // Matches the logged text exactly as the code writes it, including the two spaces after
        // the colon.
        QVERIFY(QString::fromUtf8(datei.readAll())
                    .contains(QStringLiteral("SLQ:  Delete from Lose where VerbandPK = ") +
                              QString::number(schluessel)));
    }

    // With AktLosschemaZeile dropped, constructing TdmLosen throws DbError and no instance is
    // registered; once the table exists again, construction loads the one AktLosSchema row.
    void losSchemaTabellenMuessenDaSein() {
        m_installation->exec({QStringLiteral("insert into AktLosSchema values (1, 7, 10, 'Schema')"),
                              QStringLiteral("drop table AktLosschemaZeile")});
        QVERIFY_THROWS_EXCEPTION(DbError, TdmLosen{*m_dm});
        QCOMPARE(TdmLosen::instance(), nullptr);
        m_installation->exec(
            {QStringLiteral("create table AktLosschemaZeile (LosschemaPK INTEGER, PosPK INTEGER, "
                            "PlatzPK INTEGER, VerbandPK INTEGER)")});
        TdmLosen losen(*m_dm);
        QCOMPARE(losen.tblAktLosSchema().rowCount(), 1);
    }
};

// QTEST_MAIN supplies main, creating the application and running every private slot.
QTEST_MAIN(TestModelVerein)
#include "tst_model_verein.moc"
