// Age groups and weight classes: loading, bounds in grams, the by-weight order, the bounds text and the
// release of the classes.
#include "app/Meldung.h"
#include "data/Tdm1.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"
#include "model/Teilnehmer.h"
#include "model/Zahlenformat.h"
#include "support/MessageRecorder.h"
#include "support/ModelFixtures.h"
#include "support/TestInstallation.h"

#include <QTest>

using namespace ModelFixtures;

namespace {
// A default QVariant stands for a NULL column in the fixture rows.
const QVariant kNull;

// A class held in memory, bounds in grams.
std::unique_ptr<tGewichtsklasse> klasse(const QString& name, int kleiner, int groesser,
                                        bool geloescht = false) {
    // Builds a class in memory only. The bounds are taken as grams and no database is involved.
    auto k = std::make_unique<tGewichtsklasse>();
    k->Bezeichnung = name;
    k->Gewichtkleiner = kleiner;
    k->GewichtGroesser = groesser;
    k->Deleted = geloescht;
    return k;
}

// "kleiner/groesser" in grams, a trailing " d" marks a deleted class; the name is the text itself.
void klassenAnlegen(tAltersgruppe& ag, const QStringList& klassen) {
    for (const QString& text : klassen) {
        // section(' ', 0, 0) drops a trailing " d" before the split, so "66000/-1 d" gives bounds
        // 66000 and -1.
        const QStringList teile = text.section(QLatin1Char(' '), 0, 0).split(QLatin1Char('/'));
        // The class name keeps the whole text, marker included, so expected lists in the tests use
        // the same strings.
        ag.AddGewichtsklasse(klasse(text, teile.at(0).toInt(), teile.at(1).toInt(), text.endsWith(" d")));
    }
}

QStringList namen(const tGewichtsklassenListe& liste) {
    QStringList result;
    for (const tGewichtsklasse* k : liste)
        result << k->Bezeichnung;
    return result;
}

// Records its release: its key and how many participants it still held.
class ZaehlendeKlasse : public tGewichtsklasse {
public:
    explicit ZaehlendeKlasse(QList<QPair<int, int>>& protokoll) : m_protokoll(protokoll) {}
    // Logs the key and the participant count at destruction. The tests expect 0, so the
    // participant lists are emptied before the classes are destroyed.
    ~ZaehlendeKlasse() override { m_protokoll.append({PK, TeilnehmerList.Count()}); }

private:
    // A reference, so the log list has to outlive every instance.
    QList<QPair<int, int>>& m_protokoll;
};
} // namespace

class TestModelAltersgruppe : public QObject {
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<Tdm1> m_dm;

private slots:
    // Each test gets a fresh installation and connection. The number locale is reset because
    // gewichtsliste changes it.
    void init() {
        Zahlenformat::resetLocale();
        m_installation = std::make_unique<TestInstallation>();
        m_dm = m_installation->connect();
    }

    void cleanup() {
        // The connection is dropped before the installation it came from.
        m_dm.reset();
        m_installation.reset();
        Zahlenformat::resetLocale();
    }

    void neueObjekte() {
        tAltersgruppe ag;
        // A new age group has PK -1, no flags, no classes and an empty bounds text.
        QCOMPARE(ag.PK, -1);
        QVERIFY(!ag.New && !ag.Changed && !ag.Deleted);
        QVERIFY(!ag.Allkategorie && !ag.Kata && !ag.Poolsystem);
        QVERIFY(ag.Bezeichnung.isEmpty());
        QVERIFY(ag.GewichtsklassenList.isEmpty());
        QVERIFY(ag.ViewGewichtsklassenListByGewicht.isEmpty());
        QCOMPARE(ag.Gewichtsliste(false), QString());

        tGewichtsklasse gk;
        QCOMPARE(gk.PK, -1);
        QCOMPARE(gk.WettkampfsystemPK, -1);
        QVERIFY(!gk.New && !gk.Changed && !gk.Deleted);
        QVERIFY(gk.TeilnehmerList.isEmpty() && gk.ViewTeilnehmerListByGewicht.isEmpty());
        // A new class belongs to no age group until AddGewichtsklasse sets the back pointer.
        QCOMPARE(gk.Altersgruppe, nullptr);
    }

    // Bounds as the columns hold them (kilograms, grams) become grams in memory.
    void grenzenInGramm_data() {
        QTest::addColumn<QVariant>("kleiner");
        QTest::addColumn<QVariant>("kleinerGramm");
        QTest::addColumn<QVariant>("groesser");
        QTest::addColumn<QVariant>("groesserGramm");
        QTest::addColumn<int>("erwKleiner");
        QTest::addColumn<int>("erwGroesser");
        // 66 kg and 500 g give 66 * 1000 + 500 = 66500. A NULL upper column gives -1.
        QTest::newRow("66 kg + 500 g") << QVariant(66) << QVariant(500) << kNull << kNull << 66500 << -1;
        // NULL kilograms give -1 even when grams are set.
        QTest::newRow("NULL kg with grams") << kNull << QVariant(300) << kNull << QVariant(200) << -1 << -1;
        // NULL grams count as 0: 73 kg gives 73000 and 60 kg gives 60000.
        QTest::newRow("NULL grams count 0")
            << QVariant(73) << kNull << QVariant(60) << kNull << 73000 << 60000;
        QTest::newRow("lower bound with grams")
            << kNull << kNull << QVariant(100) << QVariant(250) << -1 << 100250;
        // Pool class: 999 kg gives 999000. A bound of 0 kg stays 0, not -1.
        QTest::newRow("pool class") << QVariant(999) << QVariant(0) << QVariant(0) << QVariant(0) << 999000
                                    << 0;
    }
    void grenzenInGramm() {
        QFETCH(QVariant, kleiner);
        QFETCH(QVariant, kleinerGramm);
        QFETCH(QVariant, groesser);
        QFETCH(QVariant, groesserGramm);
        QFETCH(int, erwKleiner);
        QFETCH(int, erwGroesser);
        // A class with PK 4 in age group 1, built from the row's kilogram and gram columns.
        Klasse k{1, 4, QStringLiteral("Klasse"), kleiner, kleinerGramm, groesser, groesserGramm};
        m_installation->exec({altersgruppe(1, QStringLiteral("U18")), k.sql()});

        tGewichtsklasse gk;
        // GetFromDB takes the class key first and the age group key second.
        QVERIFY(gk.GetFromDB(*m_dm, 4, 1));
        QCOMPARE(gk.Gewichtkleiner, erwKleiner);
        QCOMPARE(gk.GewichtGroesser, erwGroesser);
        // The static conversion gives the same result as loading does for the lower pair of
        // columns.
        QCOMPARE(tGewichtsklasse::GrenzeInGramm(kleiner, kleinerGramm), erwKleiner);
    }

    void assignRecordUebernimmtAlleSpalten_data() {
        QTest::addColumn<QString>("nachbessern");
        QTest::addColumn<int>("erwWettkampfsystem");
        QTest::addColumn<int>("erwMaxVorgepoolt");
        QTest::newRow("NULL system and pool size") << QString() << -1 << -1;
        QTest::newRow("system and pool size set")
            << QStringLiteral("update AktGewichtsklasse set WettkampfsystemPK = 5, MaxVorgepoolt = 8") << 5
            << 8;
    }
    void assignRecordUebernimmtAlleSpalten() {
        QFETCH(QString, nachbessern);
        QFETCH(int, erwWettkampfsystem);
        QFETCH(int, erwMaxVorgepoolt);
        // Age group 2, class 7, 66 kg and 0 g below, NULL above, status 3.
        Klasse k{2, 7, QStringLiteral("-66 kg"), 66, 0, kNull, kNull, 3, false};
        m_installation->exec({k.sql()});
        if (!nachbessern.isEmpty())
            m_installation->exec({nachbessern});

        // select * gives AssignRecord the full row. The date, identification and the other DB
        // fields compared below hold the values in the fixture's row.
        const auto q = m_dm->DBNewQuery(QStringLiteral("select * from AktGewichtsklasse"));
        tGewichtsklasse gk;
        gk.AssignRecord(*q);
        QCOMPARE(gk.PK, 7);
        QCOMPARE(gk.AltersgruppePK, 2);
        QCOMPARE(gk.Bezeichnung, QStringLiteral("-66 kg"));
        QCOMPARE(gk.Gewichtkleiner, 66000);
        // The NULL kilogram column becomes -1.
        QCOMPARE(gk.GewichtGroesser, -1);
        QCOMPARE(gk.Status, 3);
        QCOMPARE(gk.DBForReference, false);
        QCOMPARE(gk.DBDatum, QDateTime(QDate(2024, 5, 18), QTime(9, 30)));
        QCOMPARE(gk.DBIdentifikation, QStringLiteral("ID-7"));
        QCOMPARE(gk.DBKampfumPlatz3, -1);
        QCOMPARE(gk.DBKampfUmPlatz5, 0);
        QCOMPARE(gk.DBMaxJGJ, 3);
        QCOMPARE(gk.WettkampfsystemTypPK, 2);
        QCOMPARE(gk.DBWeitermelden, 1);
        // NULL system and pool size come through as -1; set values are taken over as they are.
        QCOMPARE(gk.WettkampfsystemPK, erwWettkampfsystem);
        QCOMPARE(gk.DBMaxVorgepoolt, erwMaxVorgepoolt);
    }

    void getFromDBBrauchtBeideSchluesselteile() {
        m_installation->exec({Klasse{1, 3, QStringLiteral("-60 kg"), 60}.sql(),
                              Klasse{2, 4, QStringLiteral("-73 kg"), 73}.sql()});
        tGewichtsklasse gk;
        // A name set beforehand shows whether a failed lookup touches the object.
        gk.Bezeichnung = QStringLiteral("vorher");
        // The key pair does not match, so GetFromDB returns false and the name and PK keep their
        // values.
        QVERIFY(!gk.GetFromDB(*m_dm, 3, 2)); // class 3 exists only in age group 1
        QCOMPARE(gk.Bezeichnung, QStringLiteral("vorher"));
        QCOMPARE(gk.PK, -1);
        QVERIFY(gk.GetFromDB(*m_dm, 4, 2));
        QCOMPARE(gk.Bezeichnung, QStringLiteral("-73 kg"));
    }

    void sortvalue_data() {
        QTest::addColumn<int>("kleiner");
        QTest::addColumn<int>("groesser");
        QTest::addColumn<int>("erwartet");
        // An upper bound is its own sort key: 66000 gives 66000.
        QTest::newRow("upper bound only") << 66000 << -1 << 66000;
        // A lower bound of 0 counts as none, so the key is still the upper bound.
        QTest::newRow("lower bound 0") << 66000 << 0 << 66000;
        QTest::newRow("no bounds") << -1 << -1 << -1;
        // Any positive lower bound gives 999999, even when an upper bound is set (90000/81000
        // below).
        QTest::newRow("positive lower bound") << -1 << 73000 << 999999;
        QTest::newRow("both bounds") << 90000 << 81000 << 999999;
    }
    void sortvalue() {
        QFETCH(int, kleiner);
        QFETCH(int, groesser);
        QFETCH(int, erwartet);
        QCOMPARE(klasse(QString(), kleiner, groesser)->Sortvalue(), erwartet);
    }

    void sortText_data() {
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("erwartet");
        // Zero-padded to seven characters: 66000 gives "0066000".
        QTest::newRow("66 kg") << 66000 << QStringLiteral("0066000");
        // -1 is padded as text, so the minus sign ends up inside: "00000-1".
        QTest::newRow("no bound") << -1 << QStringLiteral("00000-1");
        QTest::newRow("zero") << 0 << QStringLiteral("0000000");
        QTest::newRow("lower bound key") << 999999 << QStringLiteral("0999999");
        // A seven-digit value is not padded and not cut.
        QTest::newRow("seven digits stay") << 1000000 << QStringLiteral("1000000");
    }
    void sortText() {
        QFETCH(int, wert);
        QFETCH(QString, erwartet);
        QCOMPARE(tAltersgruppe::SortText(wert), erwartet);
    }

    // The view is sorted by the text of the sort key, so the order follows text, not numbers.
    void sortierungNachGewicht_data() {
        QTest::addColumn<QStringList>("klassen");
        QTest::addColumn<QStringList>("erwartet");
        // Keys "0999999", "0073000", "0060000", "0100000" and "0066000" sort as text to 60, 66,
        // 73, 100 kg, then the lower-bound class.
        QTest::newRow("upper bounds ascending, lower bounds last")
            << QStringList{"-1/73000", "73000/-1", "60000/-1", "100000/-1", "66000/-1"}
            << QStringList{"60000/-1", "66000/-1", "73000/-1", "100000/-1", "-1/73000"};
        // "00000-1" sorts before "0000000" because '-' sorts before '0' as text.
        QTest::newRow("no bound before zero")
            << QStringList{"0/-1", "-1/-1", "5000/-1"} << QStringList{"-1/-1", "0/-1", "5000/-1"};
        QTest::newRow("deleted classes left out")
            << QStringList{"66000/-1 d", "60000/-1", "-1/60000 d"} << QStringList{"60000/-1"};
        // "1000000" sorts after the lower-bound key "0999999", so the seven-digit class comes
        // last.
        QTest::newRow("seven-digit bound after lower bounds")
            << QStringList{"1000000/-1", "-1/90000", "90000/-1"}
            << QStringList{"90000/-1", "-1/90000", "1000000/-1"};
    }
    void sortierungNachGewicht() {
        QFETCH(QStringList, klassen);
        QFETCH(QStringList, erwartet);
        tAltersgruppe ag;
        klassenAnlegen(ag, klassen);
        ag.UpdateGewichtsklassenListByGewicht();
        QCOMPARE(namen(ag.ViewGewichtsklassenListByGewicht), erwartet);
        QCOMPARE(namen(ag.GewichtsklassenList), klassen); // load order untouched

        // Rebuilding starts from an empty view.
        ag.UpdateGewichtsklassenListByGewicht();
        QCOMPARE(namen(ag.ViewGewichtsklassenListByGewicht), erwartet);
    }

    void gewichtsliste_data() {
        QTest::addColumn<QStringList>("klassen");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("erwartet");
        // The list follows the by-weight view: upper bounds with '-', lower bounds with '+', in
        // kilograms, joined by commas.
        QTest::newRow("example") << QStringList{"-1/73000", "66000/-1", "73000/-1", "60000/-1"}
                                 << QStringLiteral("de_DE") << QStringLiteral("-60,-66,-73,+73");
        QTest::newRow("no classes") << QStringList{} << QStringLiteral("de_DE") << QString();
        // 66500 g gives 66,5 with the German decimal comma and 66.5 with en_US.
        QTest::newRow("grams, German")
            << QStringList{"66500/-1"} << QStringLiteral("de_DE") << QStringLiteral("-66,5");
        QTest::newRow("grams, English")
            << QStringList{"66500/-1"} << QStringLiteral("en_US") << QStringLiteral("-66.5");
        QTest::newRow("pool class skipped")
            << QStringList{"999000/0", "60000/-1"} << QStringLiteral("de_DE") << QStringLiteral("-60");
        QTest::newRow("larger pool class skipped")
            << QStringList{"1500000/0"} << QStringLiteral("de_DE") << QString();
        QTest::newRow("-999 without lower bound shown")
            << QStringList{"999000/-1"} << QStringLiteral("de_DE") << QStringLiteral("-999");
        QTest::newRow("deleted class skipped")
            << QStringList{"60000/-1 d", "66000/-1"} << QStringLiteral("de_DE") << QStringLiteral("-66");
        // Both bounds set gives two entries, upper bound first.
        QTest::newRow("both bounds") << QStringList{"66000/60000"} << QStringLiteral("de_DE")
                                     << QStringLiteral("-66,+60");
        // 100250 g gives +100,25.
        QTest::newRow("lower bound with grams")
            << QStringList{"-1/100250"} << QStringLiteral("de_DE") << QStringLiteral("+100,25");
        // Classes with -1/-1 or 0/0 add nothing.
        QTest::newRow("classes without bounds add nothing")
            << QStringList{"-1/-1", "0/0", "60000/-1"} << QStringLiteral("de_DE") << QStringLiteral("-60");
    }
    void gewichtsliste() {
        QFETCH(QStringList, klassen);
        QFETCH(QString, locale);
        QFETCH(QString, erwartet);
        Zahlenformat::setLocale(QLocale(locale));
        tAltersgruppe ag;
        klassenAnlegen(ag, klassen);
        ag.UpdateGewichtsklassenListByGewicht();
        QCOMPARE(ag.Gewichtsliste(false), erwartet);
    }

    void gewichtslisteAusDerDatenbank() {
        Zahlenformat::setLocale(QLocale(QLocale::German, QLocale::Germany));
        // 66 kg 500 g above and below, 60 kg, and a Kata class without bounds that adds nothing.
        m_installation->exec(
            {altersgruppe(1, QStringLiteral("U18 m")),
             Klasse{1, 1, QStringLiteral("+66,5 kg"), kNull, kNull, 66, 500}.sql(),
             Klasse{1, 2, QStringLiteral("-66,5 kg"), 66, 500, kNull, kNull}.sql(),
             Klasse{1, 3, QStringLiteral("-60 kg"), 60, kNull, kNull, kNull}.sql(),
             Klasse{1, 9, QStringLiteral("Kata"), kNull, kNull, kNull, kNull, 0, false}.sql()});
        tAltersgruppe ag;
        ag.PK = 1;
        ag.ReadGewichtsklassenFromDB(*m_dm, QString());
        ag.UpdateGewichtsklassenListByGewicht();
        // The German decimal comma makes "-66,5" look like two entries in the list; the list
        // separator is also a comma.
        QCOMPARE(ag.Gewichtsliste(false), QStringLiteral("-60,-66,5,+66,5"));
    }

    void readGewichtsklassen_data() {
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<QStringList>("erwartet");
        // SQLite and SQL Server both put NULL first in ascending order.
        QTest::newRow("all classes") << QString()
                                     << QStringList{"Kata", "-60 kg", "-66 kg", "-73 kg", "+73 kg", "+90 kg"};
        // Status < 2 drops -66 kg (status 3) and +73 kg (status 2).
        QTest::newRow("open for weighing")
            << QStringLiteral(" AND Status < 2 ") << QStringList{"Kata", "-60 kg", "-73 kg", "+90 kg"};
        // ReadOffeneGewichtsklassenFromDB gives the same selection as the Status < 2 condition.
        QTest::newRow("open for weighing, by name")
            << QStringLiteral("<offene>") << QStringList{"Kata", "-60 kg", "-73 kg", "+90 kg"};
    }
    void readGewichtsklassen() {
        QFETCH(QString, bedingung);
        QFETCH(QStringList, erwartet);
        // Class -81 kg of age group 2 must never appear when loading group 1.
        m_installation->exec(
            {altersgruppe(1, QStringLiteral("U18 m")), altersgruppe(2, QStringLiteral("U21 m")),
             Klasse{1, 1, QStringLiteral("+90 kg"), kNull, kNull, 90, kNull, 1}.sql(),
             Klasse{1, 2, QStringLiteral("-73 kg"), 73, kNull, kNull, kNull, 0}.sql(),
             Klasse{1, 3, QStringLiteral("+73 kg"), kNull, kNull, 73, kNull, 2}.sql(),
             Klasse{1, 4, QStringLiteral("-66 kg"), 66, kNull, kNull, kNull, 3}.sql(),
             Klasse{1, 5, QStringLiteral("-60 kg"), 60, kNull, kNull, kNull, 1}.sql(),
             Klasse{1, 6, QStringLiteral("Kata"), kNull, kNull, kNull, kNull, 0, false}.sql(),
             Klasse{2, 7, QStringLiteral("-81 kg"), 81, kNull, kNull, kNull, 0}.sql()});
        tAltersgruppe ag;
        ag.PK = 1;
        if (bedingung == QLatin1String("<offene>"))
            ag.ReadOffeneGewichtsklassenFromDB(*m_dm);
        else
            ag.ReadGewichtsklassenFromDB(*m_dm, bedingung);
        QCOMPARE(namen(ag.GewichtsklassenList), erwartet);
        // Each loaded class points back to the loading age group and carries no New, Changed or
        // Deleted flag.
        for (const tGewichtsklasse* k : ag.GewichtsklassenList) {
            QCOMPARE(k->Altersgruppe, &ag);
            QCOMPARE(k->AltersgruppePK, 1);
            QVERIFY(!k->New && !k->Changed && !k->Deleted);
        }
    }

    void readGewichtsklassenHaengtAn() {
        m_installation->exec({Klasse{1, 1, QStringLiteral("-60 kg"), 60}.sql()});
        tAltersgruppe ag;
        ag.PK = 1;
        ag.AddGewichtsklasse(klasse(QStringLiteral("vorhanden"), 50000, -1));
        // Loading appends to the list; the class added in memory stays first.
        ag.ReadGewichtsklassenFromDB(*m_dm, QString());
        QCOMPARE(namen(ag.GewichtsklassenList), (QStringList{"vorhanden", "-60 kg"}));
    }

    void createFromDB_data() {
        QTest::addColumn<int>("flagWert");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("flag 1") << 1 << true;
        QTest::newRow("flag 0") << 0 << false;
        // Only 1 sets the flags; 2 reads as false.
        QTest::newRow("other values are not set") << 2 << false;
    }
    void createFromDB() {
        QFETCH(int, flagWert);
        QFETCH(bool, erwartet);
        m_installation->exec(
            {altersgruppe(5, QStringLiteral("U18 männlich"), true),
             QStringLiteral("update AktAltersgruppe set Aufruecken = %1, GewichtAnWaageAendern = %1")
                 .arg(flagWert)});
        MessageRecorder messages;
        tAltersgruppe ag;
        // New is set first so the test can see that CreateFromDB clears it.
        ag.New = true;
        QVERIFY(ag.CreateFromDB(*m_dm, 5));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(ag.PK, 5);
        QVERIFY(!ag.New && !ag.Changed && !ag.Deleted);
        QCOMPARE(ag.Bezeichnung, QStringLiteral("U18 männlich"));
        QCOMPARE(ag.gGeschlecht(), 1);
        QCOMPARE(ag.GeschlechtDBValue(), QStringLiteral("m"));
        QCOMPARE(ag.MinJahrgang, 2004);
        QCOMPARE(ag.MaxJahrgang, 2006);
        QCOMPARE(ag.LosverfahrenPK, 1);
        QCOMPARE(ag.Toleranz, 300);
        QVERIFY(ag.AlleTNinErgebnisliste && ag.Allkategorie && ag.Kata && ag.Poolsystem);
        QCOMPARE(ag.Aufruecken, erwartet);
        QCOMPARE(ag.GewichtanWaageaendern, erwartet);
        QCOMPARE(ag.Meldegelder.Gewichtsklassen, 10.0);
        QCOMPARE(ag.Meldegelder.Kata, 11.0);
        QCOMPARE(ag.Meldegelder.Allkategorie, 12.0);
        QCOMPARE(ag.Meldegelder.Gewichtsklassenerhoeht, 13.0);
        QCOMPARE(ag.Meldegelder.kataerhoeht, 14.0);
        QCOMPARE(ag.Meldegelder.Allkategorieerhoeht, 15.0);
        QCOMPARE(ag.KampfzeitMinuten, 4);
        QCOMPARE(ag.KampfzeitSekunden, 0);
        QCOMPARE(ag.GoldenScoreTyp, gtBegrenzt);
        QCOMPARE(ag.GoldenScoreMinuten, 2);
        QCOMPARE(ag.GoldenScoreSekunden, 30);
        // CreateFromDB does not load the weight classes.
        QVERIFY(ag.GewichtsklassenList.isEmpty());
    }

    void createFromDBOhneZeile() {
        MessageRecorder messages;
        tAltersgruppe ag;
        // No row with key 42: the call returns false and reports error 1050, and the fields stay
        // at their defaults.
        QVERIFY(!ag.CreateFromDB(*m_dm, 42));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().type, int(mtError));
        QCOMPARE(
            messages.last().text,
            QStringLiteral("Fehler 1050: Die Altersgruppe 42 kann in der Datenbank nicht gefunden werden."));
        QVERIFY(ag.Bezeichnung.isEmpty());
        QCOMPARE(ag.Toleranz, 0);
    }

    void geschlechtDBValue_data() {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("erwCode");
        QTest::addColumn<bool>("fehler");
        // w, m and g map to codes 0, 1 and 2.
        QTest::newRow("w") << QStringLiteral("w") << 0 << false;
        QTest::newRow("m") << QStringLiteral("m") << 1 << false;
        QTest::newRow("g") << QStringLiteral("g") << 2 << false;
        // The mapping is case-sensitive: "M" is refused.
        QTest::newRow("upper case refused") << QStringLiteral("M") << 2 << true;
        QTest::newRow("other letter refused") << QStringLiteral("x") << 2 << true;
        QTest::newRow("empty refused") << QString() << 2 << true;
    }
    void geschlechtDBValue() {
        QFETCH(QString, wert);
        QFETCH(int, erwCode);
        QFETCH(bool, fehler);
        MessageRecorder messages;
        tAltersgruppe ag;
        // Code 2 set first, so a refused value shows up as the code being left unchanged.
        ag.setGGeschlecht(2);
        ag.setGeschlechtDBValue(wert);
        QCOMPARE(ag.gGeschlecht(), erwCode);
        QCOMPARE(messages.count(), fehler ? 1 : 0);
        if (fehler) {
            QCOMPARE(messages.last().type, int(mtError));
            QCOMPARE(messages.last().text,
                     QStringLiteral("Fehler 1051: Ungültiges Geschlechtkennzeichen ") + wert);
        } else {
            QCOMPARE(ag.GeschlechtDBValue(), wert);
        }
    }

    void cleanupGibtKlassenVonHintenFrei() {
        QList<QPair<int, int>> protokoll;
        // The participants outlive the age group; the classes only hold pointers to them.
        tTeilnehmer a;
        tTeilnehmer b;
        {
            tAltersgruppe ag;
            for (int pk = 1; pk <= 3; ++pk) {
                auto k = std::make_unique<ZaehlendeKlasse>(protokoll);
                k->PK = pk;
                k->TeilnehmerList.Add(&a);
                k->TeilnehmerList.Add(&b);
                ag.AddGewichtsklasse(std::move(k));
            }
            ag.UpdateGewichtsklassenListByGewicht();
            // Cleanup destroys the classes from last to first, with their participant lists
            // already empty, and empties both lists.
            ag.Cleanup();
            QVERIFY(ag.GewichtsklassenList.isEmpty());
            QVERIFY(ag.ViewGewichtsklassenListByGewicht.isEmpty());
            QCOMPARE(protokoll, (QList<QPair<int, int>>{{3, 0}, {2, 0}, {1, 0}}));
            QCOMPARE(ag.Gewichtsliste(false), QString());
        }
        QCOMPARE(protokoll.size(), 3); // nothing released twice
    }

    void klassenLebenBisZumEndeDerAltersgruppe() {
        QList<QPair<int, int>> protokoll;
        {
            tAltersgruppe ag;
            auto k = std::make_unique<ZaehlendeKlasse>(protokoll);
            k->PK = 8;
            // AddGewichtsklasse takes ownership, sets the back pointer and returns the stored
            // class.
            tGewichtsklasse* gk = ag.AddGewichtsklasse(std::move(k));
            QCOMPARE(gk->Altersgruppe, &ag);
            QCOMPARE(ag.GewichtsklassenList.items(0), gk);
            // Nothing is destroyed while the age group lives.
            QVERIFY(protokoll.isEmpty());
        }
        // Destroying the age group destroys its class exactly once.
        QCOMPARE(protokoll, (QList<QPair<int, int>>{{8, 0}}));
    }
};

QTEST_MAIN(TestModelAltersgruppe)
#include "tst_model_altersgruppe.moc"
