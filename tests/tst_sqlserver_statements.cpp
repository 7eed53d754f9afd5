// Every statement the station sends in SQL Server mode, captured as it would reach the server while the
// lookups, the coordination, the model loads and saves and the participant list run on a tournament
// file (through the SQLite ODBC driver underneath). Each text must be T-SQL the shared server takes.
#include "data/DbError.h"
#include "data/Koordination.h"
#include "data/SqlDialect.h"
#include "data/Tdm1.h"
#include "model/Tdmtn.h"
#include "model/Teilnehmer.h"
#include "model/Verein.h"
#include "support/MessageRecorder.h"
#include "support/SqlServerOnSqlite.h"
#include "support/TestInstallation.h"
#include "model/TeilnehmerListeSql.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTest>

namespace {
void insertFixture(const TestInstallation& installation) {
    installation.exec({
        "insert into Turnier (Bezeichnung, Ort, Sprachcode, VerbandEbenePK, KuerzelEbenePK, LosEbenePK, "
        "VerbandPK) values ('Pokal', 'Łódź', 'DE', 7, 7, 7, 10)",
        "insert into VerbandEbenePK (EbenePK, Bezeichnung) values (6, 'Land'), (7, 'Bezirk')",
        "insert into Verband (VerbandPK, Aktiv, Bezeichnung, Kuerzel, EbenePK) values (10, 1, 'NJV', 'NJV', "
        "6), "
        "(20, 1, 'Bezirk O''Hannover', 'HAN', 7)",
        "insert into Verein (VereinPK, Bezeichnung) values (1, 'JC Köln')",
        "insert into VereinVerband (VereinPK, EbenePK, VerbandPK) values (1, 7, 20), (1, 6, 10)",
        "insert into AktAltersgruppe (AltersgruppePK, Bezeichnung) values (1, 'U18 m')",
        "insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, GewichtKleiner, "
        "GewichtGroesser, Status, ForReference) values (1, 1, '-60 kg', 60, NULL, 2, 1), "
        "(1, 3, 'Allkategorie', NULL, NULL, 0, 0), (1, 4, 'Kata', NULL, NULL, 0, 0)",
        "insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, VereinPK, Nachname, Vorname, "
        "GewichtsklassePK, "
        "PlatzPK, GKTNPK, AllkategorieTNPK, KataTNPK) values (1, 1, 1, 'Żak-Müller', 'Łukasz', 1, 1, 1, -1, "
        "-1)",
    });
}

// Constructs of SQLite that SQL Server does not take.
const QRegularExpression& sqliteOnly() {
    static const QRegularExpression pattern(
        QStringLiteral(
            R"(\|\||\bBEGIN\s+IMMEDIATE\b|\bPRAGMA\b|\bLIMIT\s+\d|\bAUTOINCREMENT\b|\bINSERT\s+OR\b|)"
            R"(\bIFNULL\s*\(|\bGROUP_CONCAT\b|\bstrftime\b|\bCOLLATE\s+NOCASE\b|\bsubstr\s*\(|)"
            R"(\bROWID\b|\bglob\b|\bON\s+CONFLICT\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}
} // namespace

class TestSqlServerStatements : public QObject {
    Q_OBJECT

    // Runs the station's database work in SQL Server mode and returns every text it sent.
    static QStringList captureAll(const TestInstallation& installation) {
        Tdm1 dm;
        SqlServerOnSqlite* wire = SqlServerOnSqlite::install(dm, installation.databasePath());
        dm.dialect().prepareConnection(dm.database());
        MessageRecorder messages;

        // Lookups.
        dm.EbenenBezeichnung(7);
        dm.GewichtsklasseStatus(1, 1);
        dm.DefVerbandBezeichnung(5);
        dm.VereinVerbandKuerzel(1);
        dm.VereinVerbandBezeichnung(1);
        int kleiner = 0, groesser = 0;
        dm.GewichtsklasseGrenzen(1, 1, kleiner, groesser);
        QString name, verband;
        dm.PlatzBereitsVergeben(1, 1, 2, 1, 1, name, verband);
        dm.AnzahlGleicherTeilnehmer(1, 1, 2, -999, -999, QStringLiteral("Łukasz"),
                                    QStringLiteral("Żak-Müller"));
        dm.VereinHatVerbandAufEbene(1, 7);
        dm.VereinImTurnierverband(1);
        dm.KataGewichtsklasse(1);
        dm.AllkategorieGewichtsklasse(1);
        dm.LoseStatus();
        dm.LosAnhaengen(20);
        dm.MaxVereinPK();
        dm.MaxTeilnehmerPK();
        dm.TeilnehmerExistiert(1);
        dm.QueGewichtsklassen(1);
        dm.queLimitedAG(0, 10);
        dm.queLimitedGK(1);

        // Coordination.
        Koordination koordination(dm, {QStringLiteral("CODE-1"), QStringLiteral("WAAGE-Ż")});
        koordination.AnmeldungGesperrt();
        koordination.ClientAnmelden();
        koordination.ClientAlive();
        koordination.TeilnehmerSperren(1, -1, -1, QStringLiteral("Łukasz Żak-Müller"));
        koordination.TeilnehmerFreigeben(1, -1, -1);
        koordination.VereinSperren(1, QStringLiteral("JC Köln"));
        koordination.VereinFreigeben(1);
        koordination.TeilnehmerErfassungSperren();
        koordination.TeilnehmerErfassungFreigeben();
        koordination.VereinErfassungSperren();
        koordination.VereinErfassungFreigeben();
        koordination.AlleSperrenFreigeben();
        koordination.ClientAbmelden();

        // Model loads and saves.
        tTeilnehmer entry;
        entry.CreateFromDB(dm, 1);
        entry.Bemerkung = QStringLiteral("wiegt in Łódź");
        entry.Changed = true;
        entry.SetToDB(dm, false, true, false);
        tTeilnehmer neu(true, true, false, dm.MaxTeilnehmerPK() + 1);
        neu.Nachname = QStringLiteral("O'Brien-Ślusarz");
        neu.Vorname = QStringLiteral("Zoë");
        neu.AltersgruppePK = 1;
        neu.GewichtsklassePK = 1;
        neu.VereinPK = 1;
        neu.SetToDB(dm, true, false, false);
        tVerein verein;
        verein.GetFromDB(dm, 1);
        verein.Ort = QStringLiteral("Köln");
        verein.Changed = true;
        verein.SaveToDB(dm);

        // The participant list.
        Tdmtn tn(dm);
        tn.queTNOpen(TeilnehmerListeBasis(dm.dialect()) + QStringLiteral(" and T.Nachname like 'Ż%'"));
        dm.SystemZuordnungLoeschen(99);

        if (messages.count() != 0)
            qWarning() << "messages:" << messages.messages().size();
        return wire->sent();
    }

private slots:
    void initTestCase() {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("Qt's ODBC driver is not installed");
        TestInstallation installation;
        Tdm1 dm;
        try {
            SqlServerOnSqlite::install(dm, installation.databasePath());
        } catch (const DbError& e) {
            QSKIP(qPrintable("SQLite ODBC driver not usable: " + e.message()));
        }
    }

    void everyStatementIsTSql() {
        TestInstallation installation;
        insertFixture(installation);
        QStringList sent;
        try {
            sent = captureAll(installation);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message() + " in " + e.statement()));
        }
        QVERIFY(sent.size() > 40);
        // XACT_ABORT before any work: a failing batch rolls back as a whole.
        QVERIFY(sent.indexOf("SET XACT_ABORT ON") >= 0);
        QVERIFY(sent.indexOf("SET XACT_ABORT ON") < 3);
        for (const QString& text : sent) {
            // Every text literal is a Unicode literal.
            QVERIFY2(MsSqlDialect::nationalLiterals(text) == text, qPrintable("literal without N: " + text));
            QVERIFY2(!sqliteOnly().match(text).hasMatch(), qPrintable("SQLite syntax: " + text));
            // No parameter is left for the driver to bind as 8-bit text.
            QVERIFY2(!QRegularExpression(R"((^|[\s(,=]):[A-Za-z_])").match(text).hasMatch(),
                     qPrintable("bound parameter: " + text));
            // A transaction opened by a text is closed by the same text: a lone Begin or Commit would
            // rely on the next call, and the server cannot roll it back for the station.
            const bool opens = text.contains(
                QRegularExpression(R"(\bbegin\s+tran)", QRegularExpression::CaseInsensitiveOption));
            if (opens)
                QVERIFY2(SqlDialect::unwrapTransaction(text, nullptr),
                         qPrintable("open transaction: " + text));
        }
        // The names reached the texts unchanged.
        QVERIFY(sent.filter("N'Łukasz'").size() > 0);
        QVERIFY(sent.filter("N'O''Brien-Ślusarz'").size() > 0);
        QVERIFY(sent.filter("N'Köln'").size() > 0);
        // And the database holds them as written.
        QCOMPARE(installation.rows("select Nachname, Vorname from Teilnehmer order by TeilnehmerPK"),
                 QStringList({"Żak-Müller|Łukasz", "O'Brien-Ślusarz|Zoë"}));
        QCOMPARE(installation.scalar("select Ort from Verein where VereinPK = 1").toString(),
                 QStringLiteral("Köln"));
    }

    void textTooLongForItsColumnFails() {
        // The tournament file declares SQL Server's lengths: a name of 41 characters fails here as it
        // would on the server, instead of being stored and breaking the shared database later.
        TestInstallation installation;
        insertFixture(installation);
        auto dm = installation.connect();
        tTeilnehmer entry;
        entry.CreateFromDB(*dm, 1);
        entry.Nachname = QString(41, QChar(u'Ż'));
        entry.Changed = true;
        QVERIFY_THROWS_EXCEPTION(DbError, entry.SetToDB(*dm, false, true, false));
        entry.Nachname = QString(40, QChar(u'Ż'));
        entry.SetToDB(*dm, false, true, false);
        QCOMPARE(installation.scalar("select Nachname from Teilnehmer where TeilnehmerPK = 1").toString(),
                 QString(40, QChar(u'Ż')));
    }
};

QTEST_MAIN(TestSqlServerStatements)
#include "tst_sqlserver_statements.moc"
