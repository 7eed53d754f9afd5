// Every statement the station sends in SQL Server mode, captured as it would reach the server while the
// real flows run on a tournament file (through the SQLite ODBC driver underneath): lookups, the
// coordination, the model loads and saves, the participant list, weighing in every way, the participant
// and club editors, the weigh lists and the upgrade steps. Each text must be T-SQL the shared server
// takes as the station means it, sent forward only; a T-SQL grammar parses them all at the end.
#include "SchemaScript.h"
#include "app/MessageDialog.h"
#include "data/DatenbankUpdate.h"
#include "data/DbError.h"
#include "data/Koordination.h"
#include "data/Settings.h"
#include "data/SqlDialect.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"
#include "model/TdmLosen.h"
#include "model/Tdmtn.h"
#include "model/Teilnehmer.h"
#include "model/TeilnehmerListeSql.h"
#include "model/Verein.h"
#include "reports/AltersgruppenAuswahlForm.h"
#include "reports/ListenBefehle.h"
#include "reports/RptWiegelisteForm.h"
#include "reports/WiegelisteAbfrage.h"
#include "support/EditorFixture.h"
#include "support/EditorStation.h"
#include "support/ListenFixture.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/SqlServerOnSqlite.h"
#include "support/TestInstallation.h"
#include "support/VereinTurnier.h"
#include "support/WeighingFixture.h"
#include "ui/TeilnehmerBefehle.h"
#include "ui/TeilnehmerForm.h"
#include "ui/TeilnehmerListeModel.h"
#include "ui/VereinDetailForm.h"
#include "weighing/SystemwaagenDialog.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void insertFixture(const TestInstallation& installation) {
    installation.exec({
        "insert into Turnier (Bezeichnung, Ort, Sprachcode, VerbandEbenePK, KuerzelEbenePK, LosEbenePK, "
        "VerbandPK) values ('Pokal', 'Łódź', 'DE', 7, 7, 7, 10)",
        "insert into VerbandEbenePK (EbenePK, Bezeichnung) values (6, 'Land'), (7, 'Bezirk')",
        "insert into Settings (ClientVersionErforderlich, ErsterTNColorScreen) values ('6.0.25.0', 1)",
        "insert into Verband (VerbandPK, Aktiv, Bezeichnung, Kuerzel, EbenePK) values (10, 1, 'NJV', 'NJV', "
        "6), "
        "(20, 1, 'Bezirk O''Hannover', 'HAN', 7)",
        "insert into Verein (VereinPK, Bezeichnung) values (1, 'JC Köln')",
        "insert into VereinVerband (VereinPK, EbenePK, VerbandPK) values (1, 7, 20), (1, 6, 10)",
        "insert into AktAltersgruppe (AltersgruppePK, Bezeichnung, Geschlecht) values (1, 'U18 m', 'm')",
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
            R"(\bROWID\b|\bglob\b|\bON\s+CONFLICT\b|\bpragma_table_info\b|\bcollate\s+deutsch)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// What keeps one text from being T-SQL that the shared server takes as the station means it.
QStringList faults(const QString& text) {
    QStringList found;
    if (MsSqlDialect::nationalLiterals(text) != text)
        found << QStringLiteral("text literal without N");
    if (sqliteOnly().match(text).hasMatch())
        found << QStringLiteral("SQLite syntax");
    // A parameter left for the driver would be bound as 8-bit text.
    if (QRegularExpression(QStringLiteral(R"((^|[\s(,=]):[A-Za-z_])")).match(text).hasMatch())
        found << QStringLiteral("bound parameter");
    // A transaction opened by a text is closed by the same text: a lone Begin or Commit relies on the
    // next call, and a failure between them would leave the transaction open on the server.
    static const QRegularExpression opens(QStringLiteral(R"(\bbegin\s+tran)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (text.contains(opens) && !SqlDialect::unwrapTransaction(text, nullptr))
        found << QStringLiteral("transaction left open by the text");
    return found;
}

// Stands in for the system-scale dialog: the reading falls into the entry's class.
class Systemwaage : public SystemwaagenDialog {
public:
    void initwiegen(const QString&, const QString&, const QString&, int,
                    tAltersgruppe* altersgruppe) override {
        klasse = -1;
        for (const tGewichtsklasse* k : altersgruppe->ViewGewichtsklassenListByGewicht)
            if (k->Gewichtkleiner > 0 && klasse < 0)
                klasse = k->PK;
    }
    int exec() override { return 1; }
    int resiGewichtPK() const override { return klasse; }
    int klasse = -1;
};


QLineEdit* feld(QWidget* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
}
} // namespace

class TestSqlServerStatements : public QObject {
    Q_OBJECT

    // Every captured text by area, in the order sent.
    QMap<QString, QStringList> m_captured;
    QTemporaryDir m_traces;

    // Switches a workstation's data module to SQL Server mode on the same file, with an ODBC trace.
    SqlServerOnSqlite* sqlServer(Tdm1& dm, const TestInstallation& installation, const QString& area) {
        return SqlServerOnSqlite::install(dm, installation.databasePath(),
                                          m_traces.filePath(area + ".trace"));
    }

    // Checks every text an area sent and keeps them for the grammar. The trace is the one of the area's
    // connection (named after the area that opened it).
    void check(const QString& area, const SqlServerOnSqlite* wire, const QString& trace = {}) {
        const QStringList sent = wire->sent();
        QVERIFY2(!sent.isEmpty(), qPrintable(area));
        for (const QString& text : sent) {
            const QStringList found = faults(text);
            QVERIFY2(found.isEmpty(), qPrintable(area + ": " + found.join(", ") + ": " + text));
        }
        // Forward only, as the driver manager saw each statement: a scrollable cursor makes FreeTDS
        // wrap the text in sp_cursoropen, and a transaction begun there is what SQL Server refuses.
        int executed = 0;
        const QStringList scrollable = SqlServerOnSqlite::scrollable(
            m_traces.filePath((trace.isEmpty() ? area : trace) + ".trace"), &executed);
        QVERIFY2(scrollable.isEmpty(), qPrintable(area + ": not forward only: " + scrollable.join("\n")));
        QVERIFY2(executed > 0, qPrintable(area + ": the ODBC trace shows no statement"));
        m_captured[area] += sent;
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
        QVERIFY(m_traces.isValid());
    }

    void lookupsCoordinationModelsAndList() {
        TestInstallation installation;
        insertFixture(installation);
        Tdm1 dm;
        SqlServerOnSqlite* wire = sqlServer(dm, installation, "connection");
        MessageRecorder messages;
        // XACT_ABORT before any work: a failing batch rolls back as a whole.
        QCOMPARE(wire->sent(), QStringList({"use rlw6", "SET XACT_ABORT ON", "SET QUOTED_IDENTIFIER ON",
                                              "SET LOCK_TIMEOUT 3000"}));
        check("connection", wire);
        wire->clear();
        try {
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
            dm.AltersgruppenListe();
            dm.queLimitedAG(0, 10);
            dm.queLimitedGK(1);
            TdmTurnier turnier(dm);
            turnier.VereinPKZaehlerErhoehen();
            tSettings settings;
            settings.Read1(dm);
            check("lookups", wire, "connection");
            wire->clear();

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
            check("coordination", wire, "connection");
            wire->clear();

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
            tAltersgruppe altersgruppe;
            altersgruppe.CreateFromDB(dm, 1);
            dm.SystemZuordnungLoeschen(99);
            check("models", wire, "connection");
            wire->clear();

            Tdmtn tn(dm);
            tn.queTNOpen(TeilnehmerListeBasis(dm.dialect()) + QStringLiteral(" and T.Nachname like 'Ż%'"));
            TAnzeigeOptionen optionen;
            optionen.bGewogeneAnzeigen = false;
            tn.ListeLaden(optionen, QStringLiteral("Nachname, Vorname, TeilnehmerPK"), true, 1);
            optionen.sAltersgruppen = QStringLiteral("1,3");
            tn.ListeLaden(optionen, QStringLiteral("Nachname, Vorname"), false, -1);
            tn.GewogenKennzeichen(1);
            check("list", wire, "connection");
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message() + " in " + e.statement()));
        }
        for (const MessageRecord& m : messages.messages())
            qWarning().noquote() << m.text;
        QCOMPARE(messages.count(), 0);
        // The names reached the texts unchanged.
        const QStringList all = m_captured.value("models") + m_captured.value("lookups");
        QVERIFY(all.filter("N'Łukasz'").size() > 0);
        QVERIFY(all.filter("N'O''Brien-Ślusarz'").size() > 0);
        QVERIFY(all.filter("N'Köln'").size() > 0);
        // And the database holds them as written.
        QCOMPARE(installation.rows("select Nachname, Vorname from Teilnehmer order by TeilnehmerPK"),
                 QStringList({"Żak-Müller|Łukasz", "O'Brien-Ślusarz|Zoë"}));
        QCOMPARE(installation.scalar("select Ort from Verein where VereinPK = 1").toString(),
                 QStringLiteral("Köln"));
    }

    // Manual weighing, the exact weight of a pool class, taking a weighing back and the system scale,
    // each through the flow behind "Wiegen".
    void weighing() {
        WeighingFixture f;
        f.exec({"update Teilnehmer set Nachname = 'Żak', Vorname = 'Łukasz' where TeilnehmerPK = 1"});
        SqlServerOnSqlite* wire = sqlServer(*f.a->dm, f.installation, "weighing");
        MessageRecorder messages;
        messages.answerNext(mrOk);
        // Manual: the entry's class, third place.
        f.a->auswaehlen(WeighingFixture::kMaxGewicht);
        whenModal([](QDialog* d) {
            WeighingDialog::waehle(d, QStringLiteral("cbbQualifikation"), QStringLiteral("3. Platz"));
            WeighingDialog::klicke(d, QStringLiteral("btnOK"));
            if (d->isVisible())
                d->reject();
        });
        f.a->ablauf->WiegenAusfuehren();
        QCOMPARE(f.eintrag(WeighingFixture::kMaxGewicht), QStringLiteral("x|2|3|<NULL>"));
        // Taken back, after the question.
        f.a->auswaehlen(WeighingFixture::kMaxGewicht);
        messages.answerNext(mrOk);
        f.a->ablauf->WiegenAusfuehren();
        QCOMPARE(f.eintrag(WeighingFixture::kMaxGewicht), QStringLiteral(" |2|3|<NULL>"));
        // The pool class: the exact weight.
        f.a->auswaehlen(WeighingFixture::kPaulPool);
        whenModal([](QDialog* d) {
            auto* gewicht = d->findChild<QDoubleSpinBox*>(QStringLiteral("jvspeGewicht"));
            gewicht->selectAll();
            QTest::keyClicks(gewicht, QStringLiteral("66,4"));
            WeighingDialog::klicke(d, QStringLiteral("BtnOk"));
            if (d->isVisible())
                d->reject();
        });
        f.a->ablauf->WiegenAusfuehren();
        QCOMPARE(f.eintrag(WeighingFixture::kPaulPool), QStringLiteral("x|1|0|66400"));
        // The system scale.
        f.a->waage.setPort(3);
        Systemwaage waage;
        f.a->ablauf->setSystemwaagenDialog(&waage);
        f.a->auswaehlen(WeighingFixture::kHansHalter);
        f.a->ablauf->WiegenAusfuehren();
        QCOMPARE(f.eintrag(WeighingFixture::kHansHalter).left(2), QStringLiteral("x|"));
        QCOMPARE(messages.count(), 1); // the take-back question
        QCOMPARE(f.sperrzeilen(), QStringList{});
        check("weighing", wire);
    }

    // "Neu", "Bearbeiten" and "Löschen" on the main window.
    void participantEditor() {
        EditorFixture f;
        SqlServerOnSqlite* wire = sqlServer(*f.a->dm, f.installation, "participant editor");
        f.turnier->Refresh();
        EditorStation a(*f.a, *f.turnier);
        MessageRecorder messages;
        whenModal([](QDialog* editor) {
            Editor::text(editor, QStringLiteral("ediNachname"), QStringLiteral("Ślusarz-O'Neill"));
            Editor::text(editor, QStringLiteral("ediVorname"), QStringLiteral("Zoë"));
            Editor::waehle(editor, QStringLiteral("dbcbbVerein"), QStringLiteral("JC Musterstadt"));
            Editor::waehle(editor, QStringLiteral("dbcbbAltersgruppe"), QStringLiteral("U18 m"));
            Editor::waehle(editor, QStringLiteral("dbcbbGewicht"), QStringLiteral("-73"));
            Editor::waehle(editor, QStringLiteral("cbbQualiGewicht"), QStringLiteral("1. Platz"));
            Editor::haken(editor, QStringLiteral("chbKata"), true);
            Editor::waehle(editor, QStringLiteral("cbbQualiKata"), QStringLiteral("1. Platz"));
            Editor::ok(editor);
            if (editor->isVisible())
                editor->reject(); // a refused entry must not hang the test
        });
        a.befehl("actTeilnehmerNeu");
        QCOMPARE(f.installation.scalar("select count(*) from Teilnehmer where Nachname = 'Ślusarz-O''Neill'")
                     .toInt(),
                 2);
        // Sorted by every column, each one twice (ascending, then descending).
        QHeaderView* titel = a.fenster.grid()->horizontalHeader();
        for (int spalte = 0; spalte < titel->count(); ++spalte)
            for (int mal = 0; mal < 2; ++mal)
                emit titel->sectionClicked(spalte);
        a.waehle(WeighingFixture::kMaxGewicht);
        bool offenGeblieben = false;
        whenModal([&offenGeblieben](QDialog* editor) {
            Editor::text(editor, QStringLiteral("ediVorname"), QStringLiteral("Łukasz"));
            Editor::waehle(editor, QStringLiteral("cbbQualiGewicht"), QStringLiteral("3. Platz"));
            Editor::waehle(editor, QStringLiteral("cbbQualiAllkategorie"), QStringLiteral("1. Platz"));
            Editor::haken(editor, QStringLiteral("chbKata"), false);
            Editor::ok(editor);
            offenGeblieben = editor->isVisible();
            if (offenGeblieben)
                editor->reject();
        });
        messages.answerNext(mrOk);
        a.befehl("actTeilnehmerBearbeiten");
        for (const MessageRecord& m : messages.messages())
            qWarning().noquote() << m.text;
        QVERIFY(!offenGeblieben);
        QCOMPARE(f.installation.rows("select Vorname from Teilnehmer where TeilnehmerPK = 1"),
                 QStringList{"Łukasz"});
        a.waehle(WeighingFixture::kHansHalter);
        messages.answerNext(mrOk);
        a.befehl("actTeilnehmerLoeschen");
        QCOMPARE(f.installation.scalar("select count(*) from Teilnehmer where TeilnehmerPK = 20").toInt(), 0);
        for (const MessageRecord& m : messages.messages())
            QVERIFY2(m.type == mtConfirmation, qPrintable(m.text));
        check("participant editor", wire);
    }

    // A new club and a renamed one, through the entry point of the club button (locks included).
    void clubEditor() {
        VereinTurnier t(9, 9, 7);
        SqlServerOnSqlite* wire = sqlServer(*t.a.dm, t.installation, "club editor");
        t.turnierA->Refresh();
        const VereinEditorUmgebung umgebung{*t.a.dm, *t.turnierA, *t.losenA, *t.a.k};
        MessageRecorder messages;
        whenModal([](QDialog* d) {
            feld(d, "ediBezeichnung")->setText(QStringLiteral("Judo-Club Łódź"));
            emit feld(d, "ediBezeichnung")->editingFinished();
            QTest::keyClicks(feld(d, "ediSuchen"), QStringLiteral("hildes"));
            feld(d, "ediOrt")->setText(QStringLiteral("Łódź"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        const int neu = VereinDetailOeffnen(umgebung, -1);
        QVERIFY(neu > 0);
        whenModal([](QDialog* d) {
            feld(d, "ediBezeichnung")->setText(QStringLiteral("Budōkan Hildesheim"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        QCOMPARE(VereinDetailOeffnen(umgebung, 5), 5);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(t.teilnehmertexte(5), (QStringList{"1|Budōkan Hildesheim|HAN", "2|Budōkan Hildesheim|HAN"}));
        QCOMPARE(t.installation.rows(QStringLiteral("select Ort from Verein where VereinPK = %1").arg(neu)),
                 QStringList{"Łódź"});
        check("club editor", wire);
    }

    // Both weigh lists for one age group and all, the age-group selection and the progress count.
    void weighLists() {
        ListenTurnier t;
        SqlServerOnSqlite* wire = sqlServer(*t.dm, t.installation, "weigh lists");
        t.turnier->Refresh();
        t.settings->Read1(*t.dm);
        for (const WiegelisteParameter& parameter :
             {WiegelisteParameter::eineAltersgruppe(2, true), WiegelisteParameter::eineAltersgruppe(2, false),
              WiegelisteParameter::alleAltersgruppen(true), WiegelisteParameter::alleAltersgruppen(false)}) {
            TrptWiegelisteForm report(*t.dm, *t.turnier, t.settings.get());
            report.oeffnen(parameter);
        }
        QCOMPARE(WiegelisteLesen(*t.dm, WiegelisteParameter::eineAltersgruppe(2, true)).rowCount(), 4);
        Wiegefortschritt::Zaehlen(*t.dm, {});
        QCOMPARE(Wiegefortschritt::Zaehlen(*t.dm, {2, 5}).gesamt, 5);
        whenModal([](QDialog* d) { d->accept(); });
        int ausgabe = 0, altersgruppe = 0;
        AltersgruppenAuswahlAusfuehren(*t.dm, 0, nullptr, ausgabe, altersgruppe);
        check("weigh lists", wire);
    }

    // The upgrade of a database an older version left, every step.
    void upgradeSteps() {
        TestInstallation installation;
        {
            const QString name = QStringLiteral("upgrade-old");
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(installation.databasePath());
            QVERIFY(db.open());
            schema::alsAlteVersion(db, tDatenbankUpdate::kVersion6000);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("upgrade-old"));
        Tdm1 dm;
        SqlServerOnSqlite* wire = sqlServer(dm, installation, "upgrade");
        wire->clear();
        MessageRecorder messages;
        QVERIFY(tDatenbankUpdate(dm).Ausfuehren());
        QCOMPARE(installation.scalar("select ClientVersionErforderlich from Settings").toString(),
                 tDatenbankUpdate::kVersion60250);
        check("upgrade", wire);
    }

    // Each distinct batch that opens a transaction, failing after its statement: the station closes the
    // transaction at once, with and without a time-out, so no lock outlives the failure.
    void transactionBatchesCloseOnError() {
        QStringList batches;
        for (const QStringList& texts : std::as_const(m_captured))
            for (const QString& text : texts)
                if (SqlDialect::unwrapTransaction(text, nullptr) && !batches.contains(text))
                    batches << text;
        QVERIFY(batches.size() >= 3);
        TestInstallation installation;
        insertFixture(installation);
        Tdm1 dm;
        SqlServerOnSqlite* wire = SqlServerOnSqlite::install(dm, installation.databasePath());
        // Every failure here is meant; the log of each would only bury a real one.
        QLoggingCategory::setFilterRules(QStringLiteral("rlw6.data.warning=false"));
        const auto logAgain = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        for (int timeout : {0, 5}) {
            for (const QString& batch : batches) {
                wire->failInsideTransactions(true);
                wire->clear();
                QVERIFY_THROWS_EXCEPTION(DbError, dm.DBExecute(batch, false, {}, timeout));
                wire->failInsideTransactions(false);
                QCOMPARE(wire->sent(), QStringList({batch, "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"}));
                m_captured["rollback after a failed batch"] += wire->sent().mid(1);
                // Nothing is left open: a new transaction can begin on the same connection.
                try {
                    dm.DBExecute("Begin Transaction; update Turnier set Ort = Ort; Commit Transaction");
                } catch (const DbError& e) {
                    QFAIL(qPrintable(QString::number(timeout) + " s, left open by " + batch + ": " +
                                     e.message()));
                }
            }
        }
    }

    // The captured texts through a T-SQL grammar (node-sql-parser, "transactsql").
    void tsqlGrammarParsesEveryStatement() {
#ifndef RLW6_TSQL_CHECK_DIR
        QSKIP("the T-SQL grammar is not installed (configure found no node or no tests/tsql/node_modules)");
#else
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        QVERIFY2(!node.isEmpty(), "node not found");
        QJsonArray statements;
        for (auto it = m_captured.cbegin(); it != m_captured.cend(); ++it)
            for (const QString& text : it.value())
                statements.append(QJsonObject{{"area", it.key()}, {"text", text}});
        QVERIFY(statements.size() > 100);
        QFile file(m_traces.filePath("statements.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(statements).toJson());
        file.close();
        QProcess parser;
        parser.setProcessChannelMode(QProcess::MergedChannels);
        parser.start(node, {QStringLiteral(RLW6_TSQL_CHECK_DIR "/parse.js"), file.fileName()});
        QVERIFY(parser.waitForFinished(120000));
        const QString report = QString::fromUtf8(parser.readAll());
        qInfo().noquote() << report.trimmed();
        QVERIFY2(parser.exitStatus() == QProcess::NormalExit && parser.exitCode() == 0, qPrintable(report));
#endif
    }

    void cleanupTestCase() {
        for (auto it = m_captured.cbegin(); it != m_captured.cend(); ++it)
            qInfo().noquote() << it.key() << ":" << it.value().size() << "statements";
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
