// The online update against a real local HTTP service: the SOAP calls, the version check with its
// failures, the download with its progress and its interruptions, and the interval dialog.
#include "data/Koordination.h"
#include "data/Tdm1.h"
#include "platform/Clock.h"
#include "platform/WorkstationIdentity.h"
#include "support/ModalDriver.h"
#include "support/UpdateUmgebung.h"
#include "update/GEOnlineUpdateForm.h"
#include "update/OnlineUpdateForm.h"
#include "update/RLService.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>

namespace {
// The three status texts the form writes into lblInformation; versionCheck and the retry test
// compare against them literally, so any change in the form's wording has to be made here as well.
const QString kAktuell = QStringLiteral("Die Installation ist auf dem aktuellen Stand.");
const QString kNeu = QStringLiteral("Eine neue Version des Randolins ist verfügbar.");
const QString kNichtErmittelbar = QStringLiteral(
    "Die aktuelle Version konnte nicht ermittelt werden. Bitte prüfen Sie Ihre Internetverbindung.");

// If the file cannot be opened, readAll on the closed device returns an empty array, so a missing
// installer shows up as a content mismatch in the caller's QCOMPARE rather than as an error here.
QByteArray dateiInhalt(const QString& pfad) {
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An address on which nothing listens.
QString totesZiel() {
    // Port 0 lets the system choose a free port; closing the server frees it again, so a
    // connection to that port is normally refused straight away.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Builds and shows the update form for one test, passing the same service host as both entries of
// the address pair; show() is needed because the tests check isVisible on the form and its
// progress bar.
struct Dialog {
    explicit Dialog(UpdateUmgebung& u, const QString& serviceHost, const QString& erforderlich = "6.0.0.0")
        : form(u.record, erforderlich, {serviceHost, serviceHost}) {
        form.show();
    }
    // Held by value, so the form lives exactly as long as the Dialog on the test's stack.
    TOnlineUpdateForm form;
};
} // namespace

class TestUpdate : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function; this identity is why the version check must send
    // "RLW6-UPD-0001" as ProductCode.
    void init() {
        WorkstationIdentity::setCurrent({QStringLiteral("RLW6-UPD-0001"), QStringLiteral("PC-UPD")});
    }

    void envelopeOfAnRpcCall() {
        // The ProductCode holds a non-ASCII letter and the XML specials &, < and >, so reading it
        // back unchanged proves the envelope escapes them and is really UTF-8.
        const QByteArray text =
            RLService::umschlag("RLCurrentVersion", {{"Edition", "85"}, {"ProductCode", "RLW6-Ä&<1>"}});
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QXmlStreamReader xml(text);
        // pfad is a stack of "namespace#name" entries for the open elements: depth 3 is Envelope,
        // Body and the operation, and depth 4 are the parameters.
        QStringList pfad;
        QMap<QString, QString> teile;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                pfad << xml.namespaceUri().toString() + "#" + xml.name().toString();
                // At depth 4, readElementText consumes the text and the matching end element, so
                // the end-element branch never sees it; the entry is popped here instead, or the
                // stack would grow by one for each parameter.
                if (pfad.size() == 4) {
                    const QString name = xml.name().toString();
                    teile.insert(name, xml.readElementText()); // reads past the end element
                    pfad.removeLast();
                }
            } else if (xml.isEndElement()) {
                pfad.removeLast();
            }
            // Checked after every token: whenever three elements are open they must be exactly
            // this chain, which pins both namespaces and the operation name.
            if (pfad.size() == 3)
                QCOMPARE(pfad, QStringList({"http://schemas.xmlsoap.org/soap/envelope/#Envelope",
                                            "http://schemas.xmlsoap.org/soap/envelope/#Body",
                                            "urn:RL#RLCurrentVersion"}));
        }
        // The loop also stops at atEnd on a malformed or truncated document, so hasError is what
        // turns such a document into a failure.
        QVERIFY(!xml.hasError());
        QCOMPARE(teile.value("Edition"), QStringLiteral("85"));
        QCOMPARE(teile.value("ProductCode"), QStringLiteral("RLW6-Ä&<1>"));
    }

    // Each row is a raw response body, whether antwortLesen must accept it, and the value it must
    // return; rejected rows only need a non-empty error text.
    void readingAnswers_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("wert");
        const QByteArray kopf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                                "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">";
        QTest::newRow("answer") << kopf +
                                       "<SOAP-ENV:Header><x/></SOAP-ENV:Header><SOAP-ENV:Body>"
                                       "<ns1:RLCurrentVersionResponse xmlns:ns1=\"urn:RL\"><return> 6.0.25.0 "
                                       "</return></ns1:RLCurrentVersionResponse></SOAP-ENV:Body>"
                                       "</SOAP-ENV:Envelope>"
                                << true << "6.0.25.0";
        // A SOAP Fault is a failure even though the document is well-formed.
        QTest::newRow("fault")
            << kopf + "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>x</faultcode><faultstring>"
                      "kaputt</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>"
            << false << "";
        // A response element for RLLink is rejected when RLCurrentVersion was asked for, so the
        // reader checks the response's operation name.
        QTest::newRow("other operation")
            << kopf + "<SOAP-ENV:Body><ns1:RLLinkResponse xmlns:ns1=\"urn:RL\"><return>x</return>"
                      "</ns1:RLLinkResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>"
            << false << "";
        // The return value is complete but Body and Envelope are never closed; the answer is still
        // rejected, so a value is only reported once the whole document has parsed.
        QTest::newRow("cut off") << kopf +
                                        "<SOAP-ENV:Body><ns1:RLCurrentVersionResponse xmlns:ns1=\"urn:RL\">"
                                        "<return>6.0.25.0</return>"
                                 << false << "";
        // Found by fuzzing: a fault whose text is cut off or empty still gives the log a reason.
        QTest::newRow("fault cut off in its text")
            << kopf + "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>x</faultcode><faultstring>kaput" << false
            << "";
        // A faultstring of only a blank must still give a non-empty fehler.
        QTest::newRow("fault with an empty text")
            << kopf + "<SOAP-ENV:Body><SOAP-ENV:Fault><faultstring> </faultstring></SOAP-ENV:Fault>"
                      "</SOAP-ENV:Body></SOAP-ENV:Envelope>"
            << false << "";
        // Well-formed XML that is not SOAP at all, and below an empty body, are both rejected.
        QTest::newRow("no soap") << QByteArray("<html><body>Wartung</body></html>") << false << "";
        QTest::newRow("empty") << QByteArray() << false << "";
    }
    void readingAnswers() {
        QFETCH(QByteArray, xml);
        QFETCH(bool, ok);
        QFETCH(QString, wert);
        const RLService::Antwort a = RLService::antwortLesen(xml, "RLCurrentVersion");
        QCOMPARE(a.ok, ok);
        // On a failure the row's wert is not used; only the presence of an error text is checked.
        if (ok)
            QCOMPARE(a.wert, wert);
        else
            QVERIFY(!a.fehler.isEmpty());
    }

    // What the dialog shows for each answer of the service.
    void versionCheck_data() {
        QTest::addColumn<int>("dienst");
        QTest::addColumn<QString>("serverVersion");
        QTest::addColumn<QString>("host"); // "service", "none", "dead"
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("angezeigt");
        // The Dienst values are carried as int in the data table and cast back in versionCheck.
        const int normal = int(UpdateService::Dienst::Normal);
        QTest::newRow("equal") << normal << "6.0.9.0"
                               << "service" << kAktuell << false << "6.0.9.0";
        QTest::newRow("6.0.25.0 is newer than 6.0.9.0") << normal << "6.0.25.0"
                                                        << "service" << kNeu << true << "6.0.25.0";
        QTest::newRow("older") << normal << "6.0.8.9"
                               << "service" << kAktuell << false << "6.0.8.9";
        QTest::newRow("soap fault") << int(UpdateService::Dienst::SoapFehler) << "6.0.25.0"
                                    << "service" << kNichtErmittelbar << false << "";
        QTest::newRow("http error") << int(UpdateService::Dienst::HttpFehler) << "6.0.25.0"
                                    << "service" << kNichtErmittelbar << false << "";
        QTest::newRow("broken xml") << int(UpdateService::Dienst::KaputtesXml) << "6.0.25.0"
                                    << "service" << kNichtErmittelbar << false << "";
        // A version text that cannot be parsed counts as not determinable and leaves the field
        // empty.
        QTest::newRow("no version") << normal << "demnächst"
                                    << "service" << kNichtErmittelbar << false << "";
        // An empty host means no request is made at all; dead points to a port that refuses
        // connections.
        QTest::newRow("no service configured") << normal << "6.0.25.0"
                                               << "none" << kNichtErmittelbar << false << "";
        QTest::newRow("unreachable") << normal << "6.0.25.0"
                                     << "dead" << kNichtErmittelbar << false << "";
    }
    void versionCheck() {
        QFETCH(int, dienst);
        QFETCH(QString, serverVersion);
        QFETCH(QString, host);
        QFETCH(QString, status);
        QFETCH(bool, update);
        QFETCH(QString, angezeigt);
        // A fresh environment per row, so the service's call list starts empty.
        UpdateUmgebung u;
        u.service.setDienst(UpdateService::Dienst(dienst));
        u.service.setAktuelleVersion(serverVersion);
        const QString adresse = host == "service" ? u.service.host()
                                : host == "dead"  ? totesZiel()
                                                  : QString();
        Dialog d(u, adresse, "6.0.5.0");
        d.form.VersionAbfragen();
        // QTRY keeps the event loop running while it polls, which lets the asynchronous request
        // finish; 20 s leaves room for the failing cases.
        QTRY_COMPARE_WITH_TIMEOUT(d.form.lblInformation->text(), status, 20000);
        QCOMPARE(d.form.btnUpdate->isEnabled(), update);
        // Retry is enabled exactly when the version could not be determined.
        QCOMPARE(d.form.btnRetry->isEnabled(), status == kNichtErmittelbar);
        QCOMPARE(d.form.edtAktuelleVersion->text(), angezeigt);
        QCOMPARE(d.form.edtInstallierteVersion->text(), QStringLiteral("6.0.9.0"));
        QCOMPARE(d.form.edtErforderlicheVersion->text(), QStringLiteral("6.0.5.0"));
        QCOMPARE(d.form.pgbDownload->isVisible(), false);
        // Only the real service records calls: exactly one RLCurrentVersion call with Edition 85
        // and the workstation's product code.
        if (host == "service") {
            QCOMPARE(u.service.aufrufe().size(), 1);
            const UpdateService::Aufruf& a = u.service.aufrufe().first();
            QCOMPARE(a.operation, QStringLiteral("RLCurrentVersion"));
            // The SOAPAction value carries its own double quotes.
            QCOMPARE(a.soapAction, QStringLiteral("\"urn:RL#RLCurrentVersion\""));
            QCOMPARE(a.teile.value("Edition"), QStringLiteral("85"));
            QCOMPARE(a.teile.value("ProductCode"), QStringLiteral("RLW6-UPD-0001"));
        }
        // None of these outcomes opens a message box; failures only appear in the label.
        QCOMPARE(u.messages.count(), 0);
    }

    // A host that accepts and never answers: the station keeps running (its alive counter advances) and
    // gives up after the time-out with Retry, which then succeeds.
    void silentServiceTimesOutWhileTheStationLives() {
        UpdateUmgebung u;
        // A short time-out so the silent service is given up on quickly.
        RLService::setZeitlimitMs(1500);
        u.service.setDienst(UpdateService::Dienst::Stumm);
        // Registers a client and starts its alive timer, which updates Clients.Zeit; comparing
        // Zeit before and after the wait shows the event loop kept turning while the request hung.
        auto dm = u.installation.connect();
        Koordination k(*dm, WorkstationIdentity::current());
        QVERIFY(k.ClientAnmelden());
        dm->setAliveUpdate([&k] { return k.ClientAlive(); });
        dm->tmrAlive().start();
        const int vorher = u.installation.scalar("select Zeit from Clients").toInt();

        Dialog d(u, u.service.host());
        d.form.VersionAbfragen();
        QTRY_COMPARE_WITH_TIMEOUT(d.form.lblInformation->text(), kNichtErmittelbar, 20000);
        // Zeit grew during the wait, so the alive timer fired and the pending request did not
        // block.
        QVERIFY(u.installation.scalar("select Zeit from Clients").toInt() > vorher);
        QVERIFY(d.form.btnRetry->isEnabled());

        // The service answers normally again before Retry, so the same form now reaches the newer
        // version.
        u.service.setDienst(UpdateService::Dienst::Normal);
        QTest::mouseClick(d.form.btnRetry, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(d.form.lblInformation->text(), kNeu, 20000);
        QVERIFY(!d.form.btnRetry->isEnabled());
        QVERIFY(d.form.btnUpdate->isEnabled());
        // Stops the timer so it cannot call into k once k is destroyed at the end of the test.
        dm->tmrAlive().stop();
    }

    void downloadStartsTheInstaller() {
        UpdateUmgebung u;
        // 600000 bytes, sent slowly by the service so the progress bar gets many intermediate
        // values.
        const QByteArray installer = QByteArray("MZ").repeated(300000);
        u.service.setInstaller("RLW6Setup_6.0.25.0.exe", installer);
        u.service.setDownload(UpdateService::Download::Langsam);
        Dialog d(u, u.service.host());
        d.form.VersionAbfragen();
        QTRY_VERIFY_WITH_TIMEOUT(d.form.btnUpdate->isEnabled(), 20000);
        QList<int> staende;
        // Records every progress value, to check below that they rise step by step to the full
        // length.
        connect(d.form.pgbDownload, &QProgressBar::valueChanged, this, [&](int wert) { staende << wert; });
        QTest::mouseClick(d.form.btnUpdate, Qt::LeftButton);
        // Checked synchronously right after the click: Close and Settings are locked and the bar
        // is shown before any data arrives.
        QVERIFY(!d.form.btnClose->isEnabled());
        QVERIFY(!d.form.btnSettings->isEnabled());
        QVERIFY(d.form.pgbDownload->isVisible());
        // bShutdown is set once the installer has been opened; the form is then accepted and
        // hidden.
        QTRY_VERIFY_WITH_TIMEOUT(d.form.bShutdown, 20000);
        QCOMPARE(d.form.result(), int(QDialog::Accepted));
        QVERIFY(!d.form.isVisible());

        const QString ziel = u.downloadOrdner() + "/RLW6Setup_6.0.25.0.exe";
        QCOMPARE(u.downloadDateien(), QStringList{"RLW6Setup_6.0.25.0.exe"});
        QCOMPARE(dateiInhalt(ziel), installer);
        // The installer is opened by its path with native separators.
        QCOMPARE(u.geoeffnet, QStringList{QDir::toNativeSeparators(ziel)});
        QCOMPARE(d.form.pgbDownload->maximum(), int(installer.size()));
        // The bar followed the transfer piece by piece, up to the whole length.
        QVERIFY2(staende.size() > 10, qPrintable(QString::number(staende.size())));
        QVERIFY(std::is_sorted(staende.begin(), staende.end()));
        QCOMPARE(staende.last(), int(installer.size()));
        // The download link comes from a final RLLink call that carries the new version and the
        // edition.
        QCOMPARE(u.service.aufrufe().last().operation, QStringLiteral("RLLink"));
        QCOMPARE(u.service.aufrufe().last().teile.value("Version"), QStringLiteral("6.0.25.0"));
        QCOMPARE(u.service.aufrufe().last().teile.value("Edition"), QStringLiteral("85"));
        QCOMPARE(u.messages.count(), 0);
    }

    // Every failing download leaves no installer, starts nothing, shows the error and gives the buttons
    // back.
    void failedDownloadLeavesNothing_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");
        // The service closes the connection mid-transfer; the message prefix is followed by
        // details, hence startsWith below.
        QTest::newRow("connection closed half-way") << "abbruch"
                                                    << "Der Download ist unvollständig: ";
        // The shortened time-out also applies when the transfer stalls after it has started.
        QTest::newRow("server stops sending")
            << "stockend"
            << "Der Download wurde abgebrochen: der Server antwortet nicht.";
        // ftp and file links are refused before any transfer, so the service counts no download
        // for them.
        QTest::newRow("ftp address") << "ftp"
                                     << "Die Download-Adresse \"ftp://";
        QTest::newRow("file address") << "file"
                                      << "Die Download-Adresse \"file://";
        // The link points to a path the service does not serve, giving HTTP 404.
        QTest::newRow("missing file") << "404"
                                      << "HTTP 404";
        QTest::newRow("no link") << "link"
                                 << "Die Download-Adresse konnte nicht ermittelt werden: ";
    }
    void failedDownloadLeavesNothing() {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        UpdateUmgebung u;
        if (fall == "abbruch")
            u.service.setDownload(UpdateService::Download::Abbruch);
        else if (fall == "stockend") {
            u.service.setDownload(UpdateService::Download::Stockend);
            RLService::setZeitlimitMs(1500);
        } else if (fall == "ftp")
            u.service.setLink("ftp://127.0.0.1/RLW6Setup.exe");
        else if (fall == "file")
            u.service.setLink("file:///etc/RLW6Setup.exe");
        else if (fall == "404")
            u.service.setLink(u.service.host() + "/download/Anderes.exe");
        Dialog d(u, u.service.host());
        d.form.VersionAbfragen();
        QTRY_VERIFY_WITH_TIMEOUT(d.form.btnUpdate->isEnabled(), 20000);
        // The SOAP fault is switched on only after the version check has succeeded, so only the
        // RLLink call fails.
        if (fall == "link")
            u.service.setDienst(UpdateService::Dienst::SoapFehler);
        QTest::mouseClick(d.form.btnUpdate, Qt::LeftButton);
        // Waits for exactly one standard message box, which carries the error.
        QTRY_COMPARE_WITH_TIMEOUT(u.messages.count(), 1, 20000);
        QCOMPARE(u.messages.last().kind, MessageRecord::StandardBox);
        QVERIFY2(u.messages.last().text.startsWith(meldung), qPrintable(u.messages.last().text));
        QVERIFY(u.downloadDateien().isEmpty());
        QVERIFY(u.geoeffnet.isEmpty());
        QVERIFY(!d.form.bShutdown);
        QVERIFY(d.form.isVisible());
        QVERIFY(!d.form.pgbDownload->isVisible());
        // All four buttons must be usable again; objectName identifies the failing one.
        for (QPushButton* b :
             {d.form.btnUpdate, d.form.btnVersionsinformationen, d.form.btnSettings, d.form.btnClose})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // Only the cases where a transfer actually began count a download on the service.
        QCOMPARE(u.service.downloads(), fall == "abbruch" || fall == "stockend" ? 1 : 0);
    }

    void installerThatCannotStartKeepsTheDialog() {
        UpdateUmgebung u;
        // Opening the installer fails, but geoeffnet still records the attempted path, which is
        // what the test waits for.
        u.oeffnenGelingt = false;
        Dialog d(u, u.service.host());
        d.form.VersionAbfragen();
        QTRY_VERIFY_WITH_TIMEOUT(d.form.btnUpdate->isEnabled(), 20000);
        QTest::mouseClick(d.form.btnUpdate, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(u.geoeffnet.size(), 1, 20000);
        // The label names the path of the installer that could not be started.
        QCOMPARE(d.form.lblInformation->text(),
                 "Das Installationsprogramm " + u.geoeffnet.first() + " konnte nicht gestartet werden.");
        QVERIFY(d.form.isVisible());
        QVERIFY(!d.form.bShutdown);
        QVERIFY(d.form.btnClose->isEnabled());
        QVERIFY(!d.form.pgbDownload->isVisible());
    }

    void versionInformationPage() {
        UpdateUmgebung u;
        // With an empty second address the version information button is disabled; with a base
        // address, clicking it opens base + "/software/Versionsinformationen".
        TOnlineUpdateForm ohne(u.record, "6.0.0.0", {u.service.host(), QString()});
        QVERIFY(!ohne.btnVersionsinformationen->isEnabled());
        TOnlineUpdateForm mit(u.record, "6.0.0.0", {u.service.host(), "https://randolin.example"});
        QTest::mouseClick(mit.btnVersionsinformationen, Qt::LeftButton);
        QCOMPARE(u.geoeffnet, QStringList{"https://randolin.example/software/Versionsinformationen"});
    }

    // Closing writes the schedule: today plus the interval, or the old date for -1.
    void closingStoresTheNextCheck_data() {
        QTest::addColumn<int>("intervall");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("naechste");
        // The clock is fixed at 10 March 2026, 14:30; interval 0 gives today at midnight, and the
        // time of day is dropped.
        QTest::newRow("0: today") << 0 << false << "D2026-03-10-00:00:00:0000";
        // 10 March + 3 days = 13 March.
        QTest::newRow("3 days") << 3 << false << "D2026-03-13-00:00:00:0000";
        // Escape closes like Close: 10 March + 30 days = 9 April.
        QTest::newRow("escape, 30 days") << 30 << true << "D2026-04-09-00:00:00:0000";
        // -1 leaves the stored date, including its 12:00, untouched.
        QTest::newRow("-1: unchanged") << -1 << false << "D2027-01-02-12:00:00:0000";
    }
    void closingStoresTheNextCheck() {
        QFETCH(int, intervall);
        QFETCH(bool, escape);
        QFETCH(QString, naechste);
        Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(14, 30)));
        UpdateUmgebung u;
        u.zeitplanSchreiben(intervall, "D2027-01-02-12:00:00:0000");
        // Loads the stored schedule into the record before the form is built from it.
        u.record.Read();
        // No host, since only closing is tested.
        Dialog d(u, QString());
        if (escape)
            QTest::keyClick(&d.form, Qt::Key_Escape);
        else
            QTest::mouseClick(d.form.btnClose, Qt::LeftButton);
        QVERIFY(!d.form.isVisible());
        QCOMPARE(u.konfiguration("NextUpdateCheck"), naechste);
        // Closing writes the interval back as it was.
        QCOMPARE(u.konfiguration("UpdateInterval"), QString::number(intervall));
        Clock::setFixed({});
    }

    void intervalDialog_data() {
        // gespeichert is the stored interval, gewaehlt the radio expected to be checked, wahl the
        // radio to click, tage the days to enter, ok whether OK is pressed, and danach the
        // interval expected afterwards.
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<QString>("gewaehlt");
        QTest::addColumn<QString>("wahl");
        QTest::addColumn<int>("tage");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("danach");
        // -1 shows no check; choosing regular with 12 days stores 12.
        QTest::newRow("-1, then every 12 days") << -1 << "rbKeinePruefung"
                                                << "rbRegelmaessig" << 12 << true << 12;
        // 0 shows every start; choosing none stores -1.
        QTest::newRow("0, then none") << 0 << "rbBeiJedemStart"
                                      << "rbKeinePruefung" << 0 << true << -1;
        QTest::newRow("7, then every start") << 7 << "rbRegelmaessig"
                                             << "rbBeiJedemStart" << 0 << true << 0;
        // Cancel leaves the stored 30 in place.
        QTest::newRow("30, cancelled") << 30 << "rbRegelmaessig"
                                       << "rbKeinePruefung" << 0 << false << 30;
        // 45 is rejected with error 8501 and no radio is checked; OK then writes 45 back
        // unchanged.
        QTest::newRow("45 gives 8501, OK keeps it") << 45 << ""
                                                    << "" << 0 << true << 45;
    }
    void intervalDialog() {
        QFETCH(int, gespeichert);
        QFETCH(QString, gewaehlt);
        QFETCH(QString, wahl);
        QFETCH(int, tage);
        QFETCH(bool, ok);
        QFETCH(int, danach);
        UpdateUmgebung u;
        u.zeitplanSchreiben(gespeichert, "D2027-01-02-12:00:00:0000");
        // If the handler never runs, angezeigt stays "-" and no expected value matches it.
        QString angezeigt = "-";
        bool tageFrei = false;
        int tageWert = 0;
        QString titel;
        // Registered before UpdateIntervallEinstellen, because that call blocks in the modal
        // dialog and the handler has to act from inside it.
        whenModal([&](QDialog* dialog) {
            titel = dialog->windowTitle();
            angezeigt.clear();
            for (auto* radio : dialog->findChildren<QRadioButton*>())
                if (radio->isChecked())
                    angezeigt = radio->objectName();
            auto* spin = dialog->findChild<QSpinBox*>("speTage");
            tageFrei = spin->isEnabled();
            tageWert = spin->value();
            if (!wahl.isEmpty())
                QTest::mouseClick(dialog->findChild<QRadioButton*>(wahl), Qt::LeftButton, {}, QPoint(5, 5));
            if (tage > 0) {
                // The day field is editable only once regular checking is chosen.
                QVERIFY(spin->isEnabled());
                spin->setValue(tage);
            }
            QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? "btnOK" : "btnCancel"), Qt::LeftButton);
        });
        UpdateIntervallEinstellen(u.record);
        QCOMPARE(titel, QStringLiteral("Online Update Einstellungen"));
        QCOMPARE(angezeigt, gewaehlt);
        QCOMPARE(tageFrei, gewaehlt == "rbRegelmaessig");
        // The field shows the stored days only for regular checking, and 1 otherwise.
        QCOMPARE(tageWert, gewaehlt == "rbRegelmaessig" ? gespeichert : 1);
        if (gespeichert == 45) {
            QCOMPARE(u.messages.count(), 1);
            QCOMPARE(u.messages.last().text,
                     QStringLiteral("Fehler 8501: Ungültiges UpdateInterval in INIFile gespeichert."));
        } else {
            QCOMPARE(u.messages.count(), 0);
        }
        QCOMPARE(u.record.UpdateInterval, danach);
        QCOMPARE(u.konfiguration("UpdateInterval"), QString::number(danach));
        // The settings dialog never changes the next check date.
        QCOMPARE(u.konfiguration("NextUpdateCheck"), QStringLiteral("D2027-01-02-12:00:00:0000"));
    }

    // The update dialog opened modally: both dialogs as the user sees them, with their texts.
    void dialogsTranslated() {
        UpdateUmgebung u;
        // Empty address pair: only the texts and the size are checked.
        TOnlineUpdateForm form(u.record, "6.0.0.0", {});
        QCOMPARE(form.windowTitle(), QStringLiteral("Online-Update"));
        QCOMPARE(form.size(), QSize(468, 296));
        QCOMPARE(form.btnClose->text(), QStringLiteral("&Schließen"));
        QCOMPARE(form.findChild<QLabel*>("lblAktuelleVersion")->text(),
                 QStringLiteral("&Verfügbare Version:"));
        TGEOnlineUpdateForm intervall;
        QCOMPARE(intervall.size(), QSize(408, 185));
        // The blanks in the label leave the gap where the day field sits.
        QCOMPARE(intervall.rbRegelmaessig->text(), QStringLiteral("&Alle                           Tage"));
        // Shown so the geometries checked below come from the laid-out widgets.
        intervall.show();
        // The day field sits inside the third choice, between its two words.
        const QRect feld = intervall.speTage->geometry();
        const QRect wahl = intervall.rbRegelmaessig->geometry();
        QVERIFY(wahl.contains(QPoint(feld.left(), wahl.center().y())));
        QVERIFY(feld.right() < wahl.left() + wahl.width());
    }
};

// Creates the widget application and runs the private slots in declaration order, with init before
// each one.
QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
