// Two workstations as two processes saving new participants at the same moment on one database file:
// both succeed, and every key is given out once. The test program starts itself twice with
// "--speichern-peer <database> <name> <count>"; each peer waits for a line on stdin, then saves <count>
// new persons with a weight-class and a Kata entry and answers "<saved> <failed>".
#include "data/DbError.h"
#include "data/Tdm1.h"
#include "model/TeilnehmerInBearbeitung.h"
#include "model/TeilnehmerSpeicher.h"
#include "support/EditorFixture.h"
#include "support/Gegenstelle.h"
#include "support/MessageRecorder.h"

#include <QTextStream>

namespace {
const char* const kPeerSwitch = "--speichern-peer";

int peerMain(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Tdm1 dm;
    dm.openDatabase(QStringLiteral("QSQLITE"), args.value(2));
    MessageRecorder messages;
    QTextStream in(stdin);
    QTextStream out(stdout);
    in.readLine(); // both start together
    int gespeichert = 0;
    int gescheitert = 0;
    const int anzahl = args.value(4).toInt();
    for (int i = 0; i < anzahl; ++i) {
        tTeilnehmerInBearbeitung t(true, false, false, -1);
        t.AltersgruppePK = 1;
        t.VereinPK = 1;
        t.Nachname = args.value(3);
        t.Vorname = QString::number(i);
        t.GradPK = 1;
        t.Gewicht.GKPK = 4;
        t.Kata.GKPK = 91;
        TeilnehmerSpeicher::Eintraege eintraege;
        eintraege.gewicht = true;
        eintraege.kata = true;
        try {
            TeilnehmerSpeicher::Speichern(dm, t, eintraege);
            ++gespeichert;
        } catch (const DbError& e) {
            ++gescheitert;
            QTextStream(stderr) << e.message() << '\n';
        }
    }
    out << gespeichert << ' ' << gescheitert << '\n';
    out.flush();
    return 0;
}

} // namespace

class TstUiTeilnehmerEditorProzesse : public QObject {
    Q_OBJECT
private slots:
    void gleichzeitigNeueTeilnehmer();
};

void TstUiTeilnehmerEditorProzesse::gleichzeitigNeueTeilnehmer() {
    EditorFixture f;
    const int n = 40;
    const QString db = f.installation.databasePath();
    Gegenstelle eins(kPeerSwitch, {db, QStringLiteral("Eins"), QString::number(n)});
    Gegenstelle zwei(kPeerSwitch, {db, QStringLiteral("Zwei"), QString::number(n)});
    QVERIFY(eins.gestartet());
    QVERIFY(zwei.gestartet());
    eins.senden(QStringLiteral("los"));
    zwei.senden(QStringLiteral("los"));
    QCOMPARE(eins.antwort(), QStringLiteral("%1 0").arg(n));
    QCOMPARE(zwei.antwort(), QStringLiteral("%1 0").arg(n));

    // Every person has exactly its two rows, each row is one member of the person's triple, and the
    // tournament's counter stands on the highest key.
    QCOMPARE(f.installation
                 .scalar(QStringLiteral("select count(*) from Teilnehmer where Nachname in ('Eins', "
                                        "'Zwei')"))
                 .toInt(),
             4 * n);
    QCOMPARE(f.installation.rows(
                 QStringLiteral("select count(*) from Teilnehmer where Nachname in ('Eins', 'Zwei') "
                                "group by GKTNPK, KataTNPK having count(*) <> 2")),
             QStringList());
    QCOMPARE(f.installation.rows(
                 QStringLiteral("select TeilnehmerPK from Teilnehmer where Nachname in ('Eins', "
                                "'Zwei') and TeilnehmerPK <> GKTNPK and TeilnehmerPK <> KataTNPK")),
             QStringList());
    QCOMPARE(f.installation.rows(
                 QStringLiteral("select count(distinct Nachname || Vorname) from Teilnehmer group by "
                                "GKTNPK having count(distinct Nachname || Vorname) <> 1")),
             QStringList());
    QCOMPARE(f.aktTNPK(),
             f.installation.scalar(QStringLiteral("select max(TeilnehmerPK) from Teilnehmer")).toInt());
    QCOMPARE(f.aktTNPK(), 30 + 4 * n);
}

int main(int argc, char** argv) {
    return TestOderGegenstelle<TstUiTeilnehmerEditorProzesse>(argc, argv, kPeerSwitch, peerMain);
}

#include "tst_ui_teilnehmereditor_prozesse.moc"
