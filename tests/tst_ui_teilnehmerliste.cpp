// The participant list below the window: query text, filters, order, the weight display, the search
// and the list model.
#include "data/DeutscheSortierung.h"
#include "data/SqlDialect.h"
#include "data/Tdm1.h"
#include "model/AnzeigeOptionen.h"
#include "model/Tdmtn.h"
#include "model/TeilnehmerListeSql.h"
#include "support/UiTurnier.h"
#include "ui/TeilnehmerFormat.h"
#include "ui/TeilnehmerListeModel.h"
#include "ui/TeilnehmerSortierung.h"
#include "ui/TeilnehmerSpalten.h"
#include "ui/TeilnehmerSuche.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

// Checks the participant list in layers. First come the SQL text builders under both dialects,
// plus the sort and search helpers and the German comparison, none of which need a database. Then
// come the list query, the search, the requery and TeilnehmerListeModel on a UiTurnier database
// whose ten entries have fixed keys.
class TstUiTeilnehmerliste : public QObject {
    Q_OBJECT

private:
    // Collects TeilnehmerPK row by row in list order. The tests compare these lists and use
    // indexOf on them to find a participant's row.
    static QList<int> schluessel(const ResultSet& r) {
        QList<int> pks;
        for (int i = 0; i < r.rowCount(); ++i)
            pks << r.value(i, QStringLiteral("TeilnehmerPK")).toInt();
        return pks;
    }
    // Builds the SQLite list query for the given options and order, always ascending.
    static QString liste(const TAnzeigeOptionen& o, const QString& ordnung = QStringLiteral("TeilnehmerPK")) {
        SqliteDialect d;
        return TeilnehmerListeSql(d, o, ordnung, false);
    }

private slots:
    // Under MsSqlDialect the base query is compared word for word, with + joining texts. Under
    // SQLite the same Waage text must use || and the query must contain no + at all.
    void baseQueryIsTheSharedDatabaseText() {
        MsSqlDialect d;
        QCOMPARE(
            TeilnehmerListeBasis(d),
            QStringLiteral(
                "select T.Nachname+', '+T.Vorname as Name , T.Nachname, T.Vorname, T.GradPK, T.PlatzPK, "
                "T.GKTNPK, T.AllkategorieTNPK, T.KataTNPK, DP.Kuerzel as Qualifikation, AA.Bezeichnung as "
                "Altersgruppe, AA.Toleranz, AA.Gewichtanwaageaendern, AA.LosverfahrenPK, Geburtsjahr as "
                "Jahrgang, G.Bezeichnung as Grad, T.REDAusgeschrieben as Verein, T.VereinPK, T.REDKuerzel as "
                "Verband, Gewogen, AG.Bezeichnung as Gewicht, AG.Gewichtkleiner, AG.GewichtGroesser,  "
                "AG.Bezeichnung+' '+Gewogen as Waage, AG.Status as GKStatus,AG.GewichtsklassePK, "
                "AG.KampfUmPlatz3,AG.KampfUmPlatz5, cast(T.GewichtGramm as float)/100 as Kg, TeilnehmerPK, "
                "T.AltersgruppePK  from AktAltersgruppe as AA, Teilnehmer as T, DefGrad as G,  "
                "AKTGewichtsklasse as AG,  DefPlatz as DP  where T.AltersgruppePK = AA.AltersgruppePK  and "
                "G.GradPK = T.GradPK  and T.GewichtsklassePK= AG.GewichtsklassePK  and T.AltersgruppePK= "
                "AG.AltersgruppePK  and T.PlatzPK = DP.PlatzPK "));
        SqliteDialect s;
        QVERIFY(TeilnehmerListeBasis(s).contains(QStringLiteral("AG.Bezeichnung||' '||Gewogen as Waage")));
        QVERIFY(!TeilnehmerListeBasis(s).contains(QStringLiteral("+")));
    }

    // The query has four newline-separated lines: the base query, the weighed filter, the age
    // group filter and the order. Under SQLite each order expression is bracketed, given the
    // RLW6_DEUTSCH collation and desc. Default options leave the weighed line empty and the age
    // group line a single blank.
    void queryLinesInOrder() {
        TAnzeigeOptionen o;
        o.bGewogeneAnzeigen = false;
        o.sAltersgruppen = QStringLiteral("12,3");
        SqliteDialect d;
        const QStringList zeilen =
            TeilnehmerListeSql(d, o, QStringLiteral("Nachname, Vorname"), true).split('\n');
        QCOMPARE(zeilen.size(), 4);
        // The filter keeps NULL marks, so only an 'x' hides an entry.
        QCOMPARE(zeilen.at(1), QStringLiteral(" and (Gewogen is null or not (Gewogen = 'x')) "));
        QCOMPARE(zeilen.at(2), QStringLiteral(" and AG.AltersgruppePK in (12,3)"));
        QCOMPARE(zeilen.at(3), QStringLiteral(" order by  (Nachname) collate RLW6_DEUTSCH desc, (Vorname) "
                                              "collate RLW6_DEUTSCH desc"));
        MsSqlDialect server; // the server's own collation sorts: the order as it is written
        QCOMPARE(TeilnehmerListeSql(server, o, QStringLiteral("Nachname, Vorname"), true).split('\n').at(3),
                 QStringLiteral(" order by Nachname desc, Vorname desc"));
        o = TAnzeigeOptionen();
        const QStringList alle = TeilnehmerListeSql(d, o, QStringLiteral("Nachname"), false).split('\n');
        QCOMPARE(alle.at(1), QString());
        QCOMPARE(alle.at(2), QStringLiteral(" "));
    }

    // SortierFolge with true appends desc to each comma-separated expression at top level. A comma
    // inside quotes or brackets does not split, so " Nachname||', '||Vorname" gets only one desc.
    // With false the text comes back unchanged, leading blanks included.
    void descendingReversesEveryExpression_data() {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("absteigend");
        QTest::newRow("name") << "Nachname, Vorname"
                              << "Nachname desc, Vorname desc";
        QTest::newRow("weight class")
            << " AG.Gewichtgroesser, AG.Gewichtkleiner,GewichtsklassePK,Nachname,Vorname"
            << " AG.Gewichtgroesser desc, AG.Gewichtkleiner desc,GewichtsklassePK desc,Nachname desc,Vorname "
               "desc";
        QTest::newRow("one expression") << "T.GradPK"
                                        << "T.GradPK desc";
        QTest::newRow("comma in a text") << " Nachname||', '||Vorname"
                                         << " Nachname||', '||Vorname desc";
        QTest::newRow("comma in brackets") << "coalesce(Kg, 0), Name"
                                           << "coalesce(Kg, 0) desc, Name desc";
    }
    void descendingReversesEveryExpression() {
        QFETCH(QString, ausdruck);
        QFETCH(QString, absteigend);
        QCOMPARE(SortierFolge(ausdruck, false), ausdruck);
        QCOMPARE(SortierFolge(ausdruck, true), absteigend);
    }

    // Only comma-separated integers, with optional blanks around them, are accepted. An empty
    // item, a trailing comma, words or SQL text yield no keys at all rather than the readable
    // part. The filter is then a single blank, which means no age group filter.
    void storedAgeGroupListMustBeIntegers_data() {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QList<int>>("erwartet");
        QTest::newRow("two keys") << "12,3" << QList<int>{12, 3};
        QTest::newRow("blanks") << " 12 , 3 " << QList<int>{12, 3};
        QTest::newRow("empty") << "" << QList<int>{};
        QTest::newRow("sql") << "1) or (1=1" << QList<int>{};
        QTest::newRow("statement") << "1); delete from Teilnehmer; --" << QList<int>{};
        QTest::newRow("empty item") << "1,,2" << QList<int>{};
        QTest::newRow("words") << "U15,U18" << QList<int>{};
        QTest::newRow("trailing comma") << "4," << QList<int>{};
    }
    void storedAgeGroupListMustBeIntegers() {
        QFETCH(QString, gespeichert);
        QFETCH(QList<int>, erwartet);
        QCOMPARE(AltersgruppenSchluessel(gespeichert), erwartet);
        TAnzeigeOptionen o;
        o.sAltersgruppen = gespeichert;
        // The filter is rebuilt from the parsed keys through AltersgruppenText, never taken from
        // the stored text.
        const QString filter = AltersgruppenFilter(o);
        if (erwartet.isEmpty())
            QCOMPARE(filter, QStringLiteral(" "));
        else
            QCOMPARE(filter,
                     QStringLiteral(" and AG.AltersgruppePK in (") + AltersgruppenText(erwartet) + ")");
    }

    // The factor is the font's character width divided by 5, never below 1: width 6 gives 1.2,
    // width 8 gives 1.6, and width 4 stays at 1.0.
    void columnWidthsGrowWithTheFont_data() {
        QTest::addColumn<int>("zeichenbreite");
        QTest::addColumn<double>("faktor");
        QTest::newRow("design font") << 5 << 1.0;
        QTest::newRow("narrower font keeps the widths") << 4 << 1.0;
        QTest::newRow("wider font") << 6 << 1.2;
        QTest::newRow("much wider font") << 8 << 1.6;
    }
    void columnWidthsGrowWithTheFont() {
        QFETCH(int, zeichenbreite);
        QFETCH(double, faktor);
        QCOMPARE(TeilnehmerSpaltenFaktor(zeichenbreite), faktor);
    }

    // Kg holds GewichtGramm / 100, as in the base query, so 665.0 means 66,5 kg: the value is
    // divided by ten and shown with one decimal and a comma. 0.5 is 0.05 kg and rounds up to 0,1.
    // 730.4 is 73.04 kg and gives 73,0. NULL shows nothing.
    void kgShowsTenthsWithComma_data() {
        QTest::addColumn<QVariant>("kg");
        QTest::addColumn<QString>("text");
        QTest::newRow("66500 g") << QVariant(665.0) << "66,5";
        QTest::newRow("100 g") << QVariant(1.0) << "0,1";
        QTest::newRow("0 g") << QVariant(0.0) << "0,0";
        QTest::newRow("50 g rounds away from zero") << QVariant(0.5) << "0,1";
        QTest::newRow("73040 g") << QVariant(730.4) << "73,0";
        QTest::newRow("120000 g") << QVariant(1200.0) << "120,0";
        QTest::newRow("NULL") << QVariant() << "";
    }
    // Runs under an English and then a German default locale to show that the comma does not come
    // from the locale; the previous default is restored at the end.
    void kgShowsTenthsWithComma() {
        QFETCH(QVariant, kg);
        QFETCH(QString, text);
        const QLocale vorher;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(KgText(kg), text);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(KgText(kg), text);
        QLocale::setDefault(vorher);
    }

    // The whole list query on the database: joins, the Waage text and the two filters.
    void listOnTheDatabase_data() {
        QTest::addColumn<bool>("gewogeneAnzeigen");
        QTest::addColumn<QString>("altersgruppen");
        QTest::addColumn<QList<int>>("erwartet");
        // Expected keys are in ascending order because liste sorts by TeilnehmerPK. "both" applies
        // the weighed filter and age group 1 together. The garbage list is dropped, so it lists
        // everything, exactly as "all" does.
        QTest::newRow("all") << true << "" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
        // A NULL mark is not weighed: entry 3 stays listed.
        QTest::newRow("weighed hidden") << false << "" << QList<int>{2, 3, 4, 6, 7, 9, 12};
        QTest::newRow("age groups 12,3") << true << "12,3" << QList<int>{1, 2, 4, 5, 7, 8, 9, 12};
        QTest::newRow("both") << false << "1" << QList<int>{3, 6};
        QTest::newRow("garbage list means all")
            << true << "0) or (1=1" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
    }
    void listOnTheDatabase() {
        QFETCH(bool, gewogeneAnzeigen);
        QFETCH(QString, altersgruppen);
        QFETCH(QList<int>, erwartet);
        UiTurnier t;
        TAnzeigeOptionen o;
        o.bGewogeneAnzeigen = gewogeneAnzeigen;
        o.sAltersgruppen = altersgruppen;
        t.tn->queTNOpen(liste(o));
        QCOMPARE(schluessel(t.tn->queTN()), erwartet);
    }

    // Waage joins the class name, a blank and the mark. A NULL mark therefore makes the whole text
    // NULL, an empty mark leaves one trailing blank, and a blank mark leaves two.
    void waageIsNullWithoutMark_data() {
        QTest::addColumn<int>("pk");
        QTest::addColumn<QVariant>("waage");
        QTest::newRow("NULL mark") << 3 << QVariant();
        QTest::newRow("empty mark") << 6 << QVariant(QStringLiteral("-50 kg "));
        QTest::newRow("blank mark") << 4 << QVariant(QStringLiteral("-57 kg  "));
        QTest::newRow("weighed") << 1 << QVariant(QStringLiteral("-52 kg x"));
    }
    void waageIsNullWithoutMark() {
        QFETCH(int, pk);
        QFETCH(QVariant, waage);
        UiTurnier t;
        t.tn->queTNOpen(liste(TAnzeigeOptionen()));
        const ResultSet& r = t.tn->queTN();
        // Finds the participant's row by key, since the list is not ordered to match the test
        // rows.
        const int zeile = schluessel(r).indexOf(pk);
        QVERIFY(zeile >= 0);
        // Null-ness is compared first, because toString gives an empty text both for NULL and for
        // an empty string.
        QCOMPARE(r.value(zeile, QStringLiteral("Waage")).isNull(), waage.isNull());
        if (!waage.isNull())
            QCOMPARE(r.value(zeile, QStringLiteral("Waage")).toString(), waage.toString());
        QCOMPARE(r.value(zeile, QStringLiteral("Name")).toString(),
                 r.value(zeile, QStringLiteral("Nachname")).toString() + ", " +
                     r.value(zeile, QStringLiteral("Vorname")).toString());
    }

    // Each row opens the list in the given order and direction, searches the given column, and
    // expects the participant with key pk at the row found. Text columns compare German-style and
    // ignore case, Jahrgang compares as a number, and Kg compares by its shown text with either
    // comma or point. A text beyond every value still yields a row rather than -1.
    void searchPositions_data() {
        QTest::addColumn<QString>("ordnung");
        QTest::addColumn<bool>("absteigend");
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pk");
        // Umlauts count as their base letter, as in the list's order: "Mueller" is the first name not
        // smaller than "Mü", and the last one greater than it in descending order.
        QTest::newRow("Mü ascending") << "Nachname, Vorname" << false << "Name"
                                      << "Mü" << 6;
        QTest::newRow("Mü descending") << "Nachname, Vorname" << true << "Name"
                                       << "Mü" << 6;
        QTest::newRow("Mül ascending") << "Nachname, Vorname" << false << "Name"
                                       << "Mül" << 1;
        QTest::newRow("MUEN upper case") << "Nachname, Vorname" << false << "Name"
                                         << "MÜN" << 4;
        QTest::newRow("lower case") << "Nachname, Vorname" << false << "Name"
                                    << "na" << 7;
        QTest::newRow("a quote is text") << "Nachname, Vorname" << false << "Name"
                                         << "O'B" << 12;
        QTest::newRow("quote descending") << "Nachname, Vorname" << true << "Name"
                                          << "O'" << 12;
        QTest::newRow("behind the last") << "Nachname, Vorname" << false << "Name"
                                         << "Zz" << 5;
        QTest::newRow("before the first, descending") << "Nachname, Vorname" << true << "Name"
                                                      << "A" << 3;
        QTest::newRow("year as number") << "Geburtsjahr" << false << "Jahrgang"
                                        << "1995" << 9;
        QTest::newRow("grade by key") << "T.GradPK, TeilnehmerPK" << false << "T.GradPK"
                                      << "5" << 1;
        QTest::newRow("weight as shown") << "GewichtGramm" << false << "Kg"
                                         << "66,5" << 8;
        QTest::newRow("weight with point") << "GewichtGramm" << false << "Kg"
                                           << "66.6" << 5;
    }
    // The search is given the list's direction so that it walks the rows in the same order the
    // list uses.
    void searchPositions() {
        QFETCH(QString, ordnung);
        QFETCH(bool, absteigend);
        QFETCH(QString, spalte);
        QFETCH(QString, text);
        QFETCH(int, pk);
        UiTurnier t;
        SqliteDialect d;
        t.tn->queTNOpen(TeilnehmerListeSql(d, TAnzeigeOptionen(), ordnung, absteigend));
        const int zeile = TeilnehmerSuchen(t.tn->queTN(), spalte, text, absteigend);
        QVERIFY(zeile >= 0);
        QCOMPARE(t.tn->queTN().value(zeile, QStringLiteral("TeilnehmerPK")).toInt(), pk);
    }

    // German names in the order of the shared database's German case-insensitive collation.
    void deutscherVergleich_data() {
        // DeutschVergleichen returns -1, 0 or 1 and must be antisymmetric, which the test checks
        // by swapping the arguments. Letters with umlaut or accent sort with their base letter and
        // only break ties. ß counts as ss, case is ignored, and a prefix comes first, so "Mü"
        // sorts before "Mueller".
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("umlaut with its base letter") << "Öztürk"
                                                     << "Zimmermann" << -1;
        QTest::newRow("ä before w") << "Schäfer"
                                    << "Schwarz" << -1;
        QTest::newRow("case ignored") << "müller"
                                      << "MÜLLER" << 0;
        QTest::newRow("plain letter before the umlaut") << "Muller"
                                                        << "Müller" << -1;
        QTest::newRow("ß as ss") << "Strauß"
                                 << "Strausz" << -1;
        QTest::newRow("ß equals ss but for the accent") << "Strasse"
                                                        << "Straße" << -1;
        QTest::newRow("accent") << "René"
                                << "Renz" << -1;
        QTest::newRow("prefix first") << "Mü"
                                      << "Mueller" << -1;
        QTest::newRow("empty") << ""
                               << "A" << -1;
    }
    void deutscherVergleich() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, erwartet);
        QCOMPARE(DeutschVergleichen(a, b), erwartet);
        QCOMPARE(DeutschVergleichen(b, a), -erwartet);
    }

    // The list on the embedded database in the order the shared database gives, both directions; the
    // file stays readable without the station's collation.
    void deutscheNamenInListenordnung_data() {
        QTest::addColumn<bool>("absteigend");
        QTest::newRow("ascending") << false;
        QTest::newRow("descending") << true;
    }
    // Deletes every participant and inserts the fifteen names with keys 100 to 114. The list order
    // is then checked against reihenfolge, which is the expected German order, reversed when
    // descending.
    void deutscheNamenInListenordnung() {
        QFETCH(bool, absteigend);
        const QStringList reihenfolge{"Abel, Zoe",   "Ärmel, Udo",   "Becker, Jan",      "Böhm, Ida",
                                      "Bohn, Kai",   "Müller, Anna", "Müller, bernd",    "Mustermann, Max",
                                      "Ozturk, Ali", "Öztürk, Emre", "Schäfer, Lena",    "Schwarz, Tom",
                                      "Strauß, Eva", "Strobel, Ute", "Zimmermann, Lukas"};
        UiTurnier t;
        t.alleTeilnehmerLoeschen();
        QStringList einfuegen;
        int pk = 100;
        // Inserted in a scrambled order so that neither insertion nor key order can pass the test.
        for (int i : {7, 3, 14, 0, 9, 5, 12, 1, 10, 8, 2, 13, 6, 4, 11}) {
            // Splits each name at the comma and blank of the expected Name text into Nachname and
            // Vorname.
            const QStringList name = reihenfolge.at(i).split(", ");
            einfuegen << QStringLiteral(
                             "insert into Teilnehmer (TeilnehmerPK, Nachname, Vorname, "
                             "AltersgruppePK, GewichtsklassePK, gewogen, GradPK, PlatzPK, VereinPK, "
                             "GKTNPK, AllkategorieTNPK, KataTNPK) values (%1, '%2', '%3', 3, 1, '', "
                             "5, 0, 1, %1, -1, -1)")
                             .arg(pk)
                             .arg(name.at(0), name.at(1));
            ++pk;
        }
        t.installation.exec(einfuegen);
        // zuruecksetzen sets the default order for the dialect, and the list is expected in name
        // order with it.
        TeilnehmerSortierung sortierung;
        sortierung.zuruecksetzen(t.dm->dialect());
        t.tn->queTNOpen(TeilnehmerListeSql(t.dm->dialect(), TAnzeigeOptionen(), sortierung.SortierAusdruck(),
                                           absteigend));
        QStringList gelistet;
        const ResultSet& r = t.tn->queTN();
        for (int i = 0; i < r.rowCount(); ++i)
            gelistet << r.value(i, QStringLiteral("Name")).toString();
        QStringList erwartet = reihenfolge;
        if (absteigend)
            std::reverse(erwartet.begin(), erwartet.end());
        QCOMPARE(gelistet, erwartet);
        // The same order through a title click on the name column, and the search finds by it.
        sortierung.titelKlick(TeilnehmerListeModel::spalteVonFeld(QStringLiteral("Name")));
        // A second click on the same column turns the order descending, and absteigend() passes
        // that direction to the query.
        if (absteigend)
            sortierung.titelKlick(TeilnehmerListeModel::spalteVonFeld(QStringLiteral("Name")));
        t.tn->queTNOpen(TeilnehmerListeSql(t.dm->dialect(), TAnzeigeOptionen(), sortierung.SortierAusdruck(),
                                           sortierung.absteigend()));
        QStringList nachKlick;
        // r still refers to the list's result set, which queTNOpen refilled, so this loop reads
        // the new rows.
        for (int i = 0; i < r.rowCount(); ++i)
            nachKlick << r.value(i, QStringLiteral("Name")).toString();
        QCOMPARE(nachKlick, erwartet);
        // Typed "Öz" lands where the O names begin (ascending) or end (descending).
        const int zeile = TeilnehmerSuchen(r, QStringLiteral("Name"), QStringLiteral("Öz"), absteigend);
        QCOMPARE(r.value(zeile, QStringLiteral("Name")).toString(), QStringLiteral("Ozturk, Ali"));
        // Nothing of the collation is in the file: another SQLite tool reads and sorts it as it is.
        QCOMPARE(t.installation.scalar("select count(*) from sqlite_master where sql like '%RLW6_DEUTSCH%'")
                     .toInt(),
                 0);
        // An order by on the file through the fixture's own connection works and returns all
        // fifteen rows.
        QCOMPARE(t.installation.rows("select Nachname from Teilnehmer order by Nachname").size(), 15);
    }

    // The search returns -1 when the text does not convert for a number column, when the column is
    // not in the result, or when the result set is empty.
    void searchThatCannotCompareStays() {
        UiTurnier t;
        t.tn->queTNOpen(liste(TAnzeigeOptionen(), QStringLiteral("Geburtsjahr")));
        QCOMPARE(TeilnehmerSuchen(t.tn->queTN(), QStringLiteral("Jahrgang"), QStringLiteral("abc"), false),
                 -1);
        QCOMPARE(TeilnehmerSuchen(t.tn->queTN(), QStringLiteral("Unbekannt"), QStringLiteral("a"), false),
                 -1);
        QCOMPARE(TeilnehmerSuchen(ResultSet(), QStringLiteral("Name"), QStringLiteral("a"), false), -1);
    }

    // The model starts empty with nine columns and resets once for each open, requery and close of
    // the list. Column 0 shows Waage, 1 the weight, 2 the name and 6 the club. A NULL Waage or Kg
    // shows as an empty text.
    void modelFollowsReloads() {
        UiTurnier t;
        TeilnehmerListeModel model(*t.tn);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 9);
        // The spy starts after the model is built, so the counts below are resets caused by the
        // list alone.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        t.tn->queTNOpen(liste(TAnzeigeOptionen()));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 10);
        const int zeile = schluessel(t.tn->queTN()).indexOf(8);
        QCOMPARE(model.data(model.index(zeile, 1)).toString(), QStringLiteral("66,5"));
        QCOMPARE(model.data(model.index(zeile, 0)).toString(), QStringLiteral("-73 kg x"));
        QCOMPARE(model.data(model.index(zeile, 2)).toString(), QStringLiteral("Mayer, Ben"));
        QCOMPARE(model.data(model.index(zeile, 6)).toString(), QStringLiteral("Budokan Essen"));
        const int ohneMarke = schluessel(t.tn->queTN()).indexOf(3);
        QCOMPARE(model.data(model.index(ohneMarke, 0)).toString(), QString());
        QCOMPARE(model.data(model.index(ohneMarke, 1)).toString(), QString());

        t.alleTeilnehmerLoeschen();
        t.tn->queTNRequery();
        QCOMPARE(resets.count(), 2);
        QCOMPARE(model.rowCount(), 0);
        t.tn->queTNClose();
        QCOMPARE(resets.count(), 3);
        // A header text can be replaced per column, here for column 7.
        model.setHeaderData(7, Qt::Horizontal, QStringLiteral("Bezirk"));
        QCOMPARE(model.headerData(7, Qt::Horizontal).toString(), QStringLiteral("Bezirk"));
    }

    // A reload that throws leaves the model on its ten previous rows and keeps the previous query
    // text.
    void failedReloadLeavesModelUsable() {
        UiTurnier t;
        TeilnehmerListeModel model(*t.tn);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        t.tn->queTNOpen(liste(TAnzeigeOptionen()));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 t.tn->queTNOpen(QStringLiteral("select * from KeineTabelle")));
        QCOMPARE(model.rowCount(), 10);
        QCOMPARE(t.tn->queTNSql(), liste(TAnzeigeOptionen()));
    }

    // Requery keeps the current entry by TeilnehmerPK, not by row number. Deleting key 2 moves key
    // 9 up one row, and key 9 stays current.
    void requeryReturnsToTheSameEntry() {
        UiTurnier t;
        t.tn->queTNOpen(liste(TAnzeigeOptionen()));
        const int zeile = schluessel(t.tn->queTN()).indexOf(9);
        t.tn->setAktuelleZeile(zeile);
        // An entry before it goes away: the same participant, now one row further up.
        t.installation.exec({QStringLiteral("delete from Teilnehmer where TeilnehmerPK = 2")});
        t.tn->queTNRequery();
        QCOMPARE(t.tn->aktuellerTeilnehmerPK(), 9);
    }

    // The weigh command reads only the current entry's row again; the row shows what the database holds
    // now, or, when the entry left the list, nothing changes and the caller reads the whole list.
    void currentRowReadAgain_data() {
        // Each case loads the list on key 9, changes row 2 as well, runs the other station's
        // statement, and then reads the current row again.
        QTest::addColumn<bool>("gewogeneAnzeigen");
        QTest::addColumn<QString>("anderswo"); // statement run by another workstation
        QTest::addColumn<bool>("gelesen");
        QTest::addColumn<QString>("gewogen"); // the current row's mark afterwards
        QTest::newRow("weighed elsewhere, weighed shown")
            << true << "update Teilnehmer set Gewogen = 'x', Nachname = 'Neu' where TeilnehmerPK = 9" << true
            << "x";
        QTest::newRow("nothing changed") << false << "" << true << "";
        QTest::newRow("weighed elsewhere, weighed hidden")
            << false << "update Teilnehmer set Gewogen = 'x' where TeilnehmerPK = 9" << false << "";
        QTest::newRow("deleted elsewhere")
            << true << "delete from Teilnehmer where TeilnehmerPK = 9" << false << "";
    }
    void currentRowReadAgain() {
        QFETCH(bool, gewogeneAnzeigen);
        QFETCH(QString, anderswo);
        QFETCH(bool, gelesen);
        QFETCH(QString, gewogen);
        UiTurnier t;
        TeilnehmerListeModel model(*t.tn);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TAnzeigeOptionen optionen;
        optionen.bGewogeneAnzeigen = gewogeneAnzeigen;
        // ListeLaden builds the query from the options, order and direction and puts the cursor on
        // key 9.
        t.tn->ListeLaden(optionen, QStringLiteral("TeilnehmerPK"), false, 9);
        QCOMPARE(t.tn->aktuellerTeilnehmerPK(), 9);
        const int zeile = t.tn->queTN().row();
        const QList<int> vorher = schluessel(t.tn->queTN());
        // Another entry changed as well: only the current row is read.
        t.installation.exec(
            {QStringLiteral("update Teilnehmer set Nachname = 'Anders' where TeilnehmerPK = 2")});
        if (!anderswo.isEmpty())
            t.installation.exec({anderswo});
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy geaendert(&model, &QAbstractItemModel::dataChanged);

        // When the row is read, the model emits one dataChanged from column 0 to the last column
        // of the current row, and no reset. Either way, the key list and the current row stay the
        // same.
        QCOMPARE(t.tn->aktuelleZeileNeuLesen(), gelesen);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(geaendert.count(), gelesen ? 1 : 0);
        QCOMPARE(schluessel(t.tn->queTN()), vorher);
        QCOMPARE(t.tn->queTN().row(), zeile);
        // Without a read the row keeps its old values, so the mark stays empty even where another
        // station set it to 'x'.
        QCOMPARE(t.tn->queTN().asString(QStringLiteral("Gewogen")), gewogen);
        const bool umbenannt = anderswo.contains(QStringLiteral("'Neu'"));
        QCOMPARE(t.tn->queTN().asString(QStringLiteral("Nachname")),
                 umbenannt ? QStringLiteral("Neu") : QStringLiteral("Müller"));
        QCOMPARE(model.data(model.index(zeile, 2)).toString(),
                 umbenannt ? QStringLiteral("Neu, Bernd") : QStringLiteral("Müller, Bernd"));
        // Row 2's new name "Anders" is not seen, because only the current row was read.
        const int zwei = vorher.indexOf(2);
        QCOMPARE(t.tn->queTN().value(zwei, QStringLiteral("Nachname")).toString(),
                 QStringLiteral("Mustermann"));
        if (gelesen) {
            QCOMPARE(geaendert.first().at(0).toModelIndex(), model.index(zeile, 0));
            QCOMPARE(geaendert.first().at(1).toModelIndex(), model.index(zeile, model.columnCount() - 1));
        }
    }

    // After queTNOpen with a query text, rather than ListeLaden, the current row cannot be read
    // again and the call returns false.
    void rowReadAgainNeedsTheListsOwnQuery() {
        UiTurnier t;
        t.tn->queTNOpen(liste(TAnzeigeOptionen()));
        t.tn->setAktuelleZeile(schluessel(t.tn->queTN()).indexOf(9));
        QVERIFY(!t.tn->aktuelleZeileNeuLesen());
    }
};

QTEST_MAIN(TstUiTeilnehmerliste)
#include "tst_ui_teilnehmerliste.moc"
