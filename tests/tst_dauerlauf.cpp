// Several workstations as processes on one database file, weighing, taking back and editing the same few
// persons as fast as they can. Each workstation writes down every operation it completed, stamped while it
// still held the person's lock, so the operations on one person can be put in their true order. Afterwards
// the rows must be exactly what replaying those operations gives: nothing lost, nothing doubled, no lock
// or registration left.
//
// The test program starts itself with "--arbeitsplatz <database> <code> <pc> <operations> <seed> <log>".
// Size: "tst_dauerlauf --stationen 4 --operationen 1000" for a long run by hand; CI runs 4 × 100.
#include "app/AppState.h"
#include "data/DbError.h"
#include "data/Koordination.h"
#include "data/Sperren.h"
#include "data/Tdm1.h"
#include "support/MessageRecorder.h"
#include "support/WeighingFixture.h"
#include "weighing/SystemwaagenDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <QtTest>
#include <chrono>
#include <optional>

namespace {
const char* const kArbeitsplatzSchalter = "--arbeitsplatz";
int g_stationen = 4;
int g_operationen = 100;

// The persons the stations fight over: entries weighed on the scale, and entries edited (Max Muster's
// Allkategorie entry shares his lock with his weight-class entry).
const QList<int> kGewogen{WeighingFixture::kMaxGewicht, WeighingFixture::kHansHalter,
                          WeighingFixture::kRolfRhein};
const QList<int> kBearbeitet{WeighingFixture::kMaxAllkategorie, WeighingFixture::kHansHalter,
                             WeighingFixture::kRolfRhein};

// Nanoseconds on the machine's monotonic clock, which all processes share.
qint64 jetzt() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The scale found one of the age group's real classes, chosen at random.
class Waage : public SystemwaagenDialog {
public:
    explicit Waage(QRandomGenerator& zufall) : m_zufall(zufall) {}
    void initwiegen(const QString&, const QString&, const QString&, int, tAltersgruppe*) override {}
    int exec() override {
        m_klasse = 1 + int(m_zufall.bounded(3));
        gewogen = true;
        return 1;
    }
    int resiGewichtPK() const override { return m_klasse; }
    bool gewogen = false;

private:
    QRandomGenerator& m_zufall;
    int m_klasse = 0;
};

// Stamps the moment the weighing was committed: the reload after the write runs under the lock.
class Liste : public WeighingTestListe {
public:
    Liste(Tdmtn& tn, std::function<void()> nachSchreiben)
        : WeighingTestListe(tn), m_nach(std::move(nachSchreiben)) {}
    void AktualisiereTabellenEintraege(int teilnehmerPK) override {
        if (m_nach)
            m_nach();
        WeighingTestListe::AktualisiereTabellenEintraege(teilnehmerPK);
    }

private:
    std::function<void()> m_nach;
};

int arbeitsplatzMain(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int operationen = args.value(5).toInt();
    QRandomGenerator zufall(args.value(6).toUInt());
    QFile protokoll(args.value(7));
    if (!protokoll.open(QIODevice::WriteOnly | QIODevice::Text))
        return 2;
    QTextStream log(&protokoll);

    Tdm1 dm;
    dm.openDatabase(QStringLiteral("QSQLITE"), args.value(2));
    const WorkstationIdentity ich{args.value(3), args.value(4)};
    Koordination k(dm, ich);
    Tdmtn tn(dm);
    Waagenstatus waagenstatus;
    waagenstatus.setPort(3);
    Waage waage(zufall);
    MessageRecorder messages;
    WiegenAblauf* ablaufZeiger = nullptr;
    std::optional<qint64> festgeschrieben;
    Liste liste(tn, [&] {
        // The last reload of an operation that committed is the one after its write.
        if (ablaufZeiger != nullptr && !ablaufZeiger->gespeichertFuer().isEmpty())
            festgeschrieben = jetzt();
    });
    WiegenAblauf ablauf(tn, liste, k, waagenstatus);
    ablauf.setSystemwaagenDialog(&waage);
    ablaufZeiger = &ablauf;

    // Registering and leaving are tried again while the others keep the database busy: what is
    // measured is the operations, not a start that a user would simply repeat.
    int wiederholt = 0;
    const auto beharrlich = [&](const std::function<void()>& schritt) {
        for (int versuch = 1;; ++versuch) {
            try {
                schritt();
                return;
            } catch (const DbError& e) {
                if (e.art() != DbFehlerArt::Belegt || versuch == 10)
                    throw;
                ++wiederholt;
            }
        }
    };
    bool gesperrt = false;
    beharrlich([&] { gesperrt = k.AnmeldungGesperrt(); });
    if (gesperrt)
        return 3;
    beharrlich([&] { k.ClientAnmelden(); });
    dm.setAliveUpdate([&k] { return k.ClientAlive(); });
    dm.tmrAlive().start();

    int fertig = 0;
    int fehler = 0;
    // One operation on a random person; a completed one is written down with its stamp.
    const auto operation = [&](int nummer) {
        festgeschrieben.reset();
        waage.gewogen = false;
        int pk = -1;
        bool gewogenOderZurueck = false;
        try {
            if (zufall.bounded(3) < 2) {
                pk = kGewogen.at(int(zufall.bounded(kGewogen.size())));
                liste.AktualisiereTabellenEintraege(pk);
                if (tn.aktuellerTeilnehmerPK() != pk)
                    return;
                gewogenOderZurueck = true;
                ablauf.WiegenAusfuehren();
            } else {
                pk = kBearbeitet.at(int(zufall.bounded(kBearbeitet.size())));
                const ResultSet zeile = dm.DBSelect(
                    QStringLiteral("select GKTNPK, AllkategorieTNPK, KataTNPK from Teilnehmer where "
                                   "TeilnehmerPK = ") +
                    QString::number(pk));
                TeilnehmerSperre sperre(k, zeile.asInteger(QStringLiteral("GKTNPK")),
                                        zeile.asInteger(QStringLiteral("AllkategorieTNPK")),
                                        zeile.asInteger(QStringLiteral("KataTNPK")),
                                        QStringLiteral("Person"));
                if (!sperre.sperren())
                    return;
                const QString text = QStringLiteral("%1-%2").arg(ich.computerName).arg(nummer);
                dm.DBExecute(
                    QStringLiteral("update Teilnehmer set Bemerkung = :Bemerkung where TeilnehmerPK = ") +
                        QString::number(pk),
                    false, {{QStringLiteral("Bemerkung"), text}});
                log << jetzt() << " B " << pk << ' ' << text << '\n';
                log.flush();
                ++fertig;
                sperre.freigeben();
                return;
            }
        } catch (const DbError& e) {
            ++fehler;
            QTextStream(stderr) << ich.computerName << ": " << e.message() << '\n';
        }
        if (gewogenOderZurueck && !ablauf.gespeichertFuer().isEmpty()) {
            // The flow committed: a weighing when the scale was asked, else a take-back.
            log << (festgeschrieben ? *festgeschrieben : jetzt()) << (waage.gewogen ? " W " : " Z ") << pk
                << ' ' << (waage.gewogen ? waage.resiGewichtPK() : 0) << '\n';
            log.flush();
            ++fertig;
        }
    };
    for (int i = 1; i <= operationen && !AppState::terminationRequested(); ++i) {
        operation(i);
        liste.protokollLeeren();
        QCoreApplication::processEvents(); // the alive tick
    }
    dm.tmrAlive().stop();
    // Every lock must be gone before the exit path, which would remove any lock of this station anyway:
    // a release left for later runs with the next good alive update.
    for (int versuch = 0; versuch < 20 && k.nachzuholendeFreigaben() > 0; ++versuch) {
        k.ClientAlive();
        QThread::msleep(200);
    }
    int gestrandet = 0;
    beharrlich([&] {
        gestrandet =
            dm.DBSelect(QStringLiteral("select count(*) as Anzahl from Locking where Produktcode = ") +
                        Tdm1::Quoted(ich.installationCode))
                .asInteger(QStringLiteral("Anzahl"));
    });
    beharrlich([&] { k.AlleSperrenFreigeben(); });
    beharrlich([&] { k.ClientAbmelden(); });
    if (AppState::terminationRequested())
        return 4; // ended with 9600

    QMap<QString, int> ablehnungen;
    for (const MessageRecord& m : messages.messages()) {
        QString art = QStringLiteral("sonstige");
        if (m.text.contains(QStringLiteral("wird an dem PC")))
            art = QStringLiteral("gesperrt");
        else if (m.text.contains(QStringLiteral("an einem anderen PC")))
            art = QStringLiteral("anderswo_geaendert");
        else if (m.text.startsWith(QStringLiteral("Fehler 96")))
            art = QStringLiteral("datenbank_belegt");
        else if (m.type == mtConfirmation)
            continue; // the take-back question
        ablehnungen[art]++;
    }
    QTextStream out(stdout);
    out << "fertig " << fertig << " datenbankfehler " << fehler << " gestrandet " << gestrandet
        << " wiederholt " << wiederholt;
    for (auto it = ablehnungen.cbegin(); it != ablehnungen.cend(); ++it)
        out << ' ' << it.key() << ' ' << it.value();
    out << '\n';
    return 0;
}
} // namespace

class TstDauerlauf : public QObject {
    Q_OBJECT
private slots:
    void arbeitsplaetzeImWettlauf();
};

void TstDauerlauf::arbeitsplaetzeImWettlauf() {
    WeighingFixture f;
    f.a.reset();
    f.b.reset();
    f.turnier.reset();
    QTemporaryDir dir;
    const auto ausgangsstand = f.alleEintraege();

    std::vector<std::unique_ptr<QProcess>> stationen;
    for (int i = 0; i < g_stationen; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({QString::fromLatin1(kArbeitsplatzSchalter), f.installation.databasePath(),
                         QStringLiteral("RLW6-D-%1").arg(i, 4, 10, QLatin1Char('0')),
                         QStringLiteral("PC-%1").arg(i), QString::number(g_operationen),
                         QString::number(1000 + i), dir.filePath(QStringLiteral("station%1.log").arg(i))});
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        QVERIFY(p->waitForStarted());
        stationen.push_back(std::move(p));
    }
    QMap<QString, int> summe;
    for (auto& p : stationen) {
        QVERIFY(p->waitForFinished(-1));
        QCOMPARE(p->exitCode(), 0);
        const QStringList teile =
            QString::fromUtf8(p->readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        for (int i = 0; i + 1 < teile.size(); i += 2)
            summe[teile.at(i)] += teile.at(i + 1).toInt();
    }

    // All completed operations in their true order (per person, the lock orders them).
    struct Op {
        qint64 zeit;
        QString art;
        int pk;
        QString wert;
    };
    QList<Op> ops;
    for (int i = 0; i < g_stationen; ++i) {
        QFile file(dir.filePath(QStringLiteral("station%1.log").arg(i)));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        while (!file.atEnd()) {
            const QStringList t = QString::fromUtf8(file.readLine()).simplified().split(QLatin1Char(' '));
            if (t.size() == 4)
                ops.append({t.at(0).toLongLong(), t.at(1), t.at(2).toInt(), t.at(3)});
        }
    }
    std::sort(ops.begin(), ops.end(), [](const Op& a, const Op& b) { return a.zeit < b.zeit; });

    // Replay on the starting state: weighed mark, class, grams, remark per entry.
    struct Stand {
        QString gewogen;
        QString klasse;
        QString gramm;
        QString bemerkung = QStringLiteral("<NULL>");
    };
    QMap<int, Stand> erwartet;
    for (const QString& zeile : ausgangsstand) { // "pk|gewogen|klasse|platz|gramm"
        const QStringList t = zeile.split(QLatin1Char('|'));
        erwartet[t.at(0).toInt()] = {t.at(1), t.at(2), t.at(4)};
    }
    int anomalien = 0;
    QMap<QString, int> anzahl;
    for (const Op& op : ops) {
        Stand& s = erwartet[op.pk];
        anzahl[op.art]++;
        if (op.art == QLatin1String("W")) {
            if (s.gewogen == QLatin1String("x")) { // weighed twice without a take-back between
                ++anomalien;
                qWarning() << "doppelt gewogen:" << op.pk;
            }
            s.gewogen = QStringLiteral("x");
            s.klasse = op.wert;
        } else if (op.art == QLatin1String("Z")) {
            if (s.gewogen != QLatin1String("x")) {
                ++anomalien;
                qWarning() << "zurückgenommen ohne Wiegen:" << op.pk;
            }
            s.gewogen = QStringLiteral(" ");
            s.gramm = QStringLiteral("<NULL>");
        } else {
            s.bemerkung = op.wert;
        }
    }
    const QStringList endstand = f.installation.rows(
        QStringLiteral(
            "select TeilnehmerPK, gewogen, GewichtsklassePK, GewichtGramm, Bemerkung from Teilnehmer "
            "order by TeilnehmerPK"),
        QStringLiteral("<NULL>"));
    QCOMPARE(endstand.size(), ausgangsstand.size());
    for (const QString& zeile : endstand) {
        const QStringList t = zeile.split(QLatin1Char('|'));
        const Stand& s = erwartet[t.at(0).toInt()];
        const QString soll =
            QStringList{t.at(0), s.gewogen, s.klasse, s.gramm, s.bemerkung}.join(QLatin1Char('|'));
        if (zeile != soll) {
            ++anomalien;
            qWarning() << "Endstand" << zeile << "erwartet" << soll;
        }
    }
    anomalien += summe.value(QStringLiteral("gestrandet"));
    const int sperren = f.installation.scalar(QStringLiteral("select count(*) from Locking")).toInt();
    const int anmeldungen = f.installation.scalar(QStringLiteral("select count(*) from Clients")).toInt();
    anomalien += sperren + anmeldungen;

    QString zahlen = QStringLiteral("Dauerlauf: %1 Stationen x %2 Operationen; abgeschlossen %3 (gewogen %4, "
                                    "zurückgenommen %5, bearbeitet %6); Ablehnungen:")
                         .arg(g_stationen)
                         .arg(g_operationen)
                         .arg(ops.size())
                         .arg(anzahl.value(QStringLiteral("W")))
                         .arg(anzahl.value(QStringLiteral("Z")))
                         .arg(anzahl.value(QStringLiteral("B")));
    for (auto it = summe.cbegin(); it != summe.cend(); ++it)
        if (it.key() != QLatin1String("fertig") && it.key() != QLatin1String("gestrandet"))
            zahlen += QStringLiteral(" %1 %2").arg(it.key()).arg(it.value());
    zahlen += QStringLiteral("; gestrandete Sperren %1, übrige Sperren %2, Anmeldungen %3; Anomalien %4")
                  .arg(summe.value(QStringLiteral("gestrandet")))
                  .arg(sperren)
                  .arg(anmeldungen)
                  .arg(anomalien);
    qInfo().noquote() << zahlen;
    QCOMPARE(summe.value(QStringLiteral("fertig")), int(ops.size()));
    QCOMPARE(anomalien, 0);
    // Contention really happened.
    QVERIFY(ops.size() > g_stationen * g_operationen / 4);
}

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], kArbeitsplatzSchalter) == 0)
        return arbeitsplatzMain(argc, argv);
    // The size options are ours; the rest goes to QtTest.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i + 1 < argc && qstrcmp(argv[i], "--stationen") == 0)
            g_stationen = std::max(1, atoi(argv[++i]));
        else if (i + 1 < argc && qstrcmp(argv[i], "--operationen") == 0)
            g_operationen = std::max(1, atoi(argv[++i]));
        else
            rest.push_back(argv[i]);
    }
    int restArgc = int(rest.size());
    QApplication app(restArgc, rest.data());
    TstDauerlauf test;
    return QTest::qExec(&test, restArgc, rest.data());
}

#include "tst_dauerlauf.moc"
