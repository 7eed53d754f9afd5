/*
 * Runs the online update: asks the update service for the current version and compares it with the
 * installed one. On Update it asks the service for the installer's address, downloads the
 * installer into the Download folder under the program folder and opens it through the desktop
 * shell. The flow runs on callbacks: VersionAbfragen leads to versionErhalten, and btnUpdateClick
 * leads to the download, whose fertig signal leads to downloadBeendet. m_laedt blocks every way of
 * closing while a download runs. bShutdown tells UpdatePruefen that the installer was started.
 */
#include "update/OnlineUpdateForm.h"

#include "app/HelpViewer.h"
#include "app/MessageDialog.h"
#include "app/Texts.h"
#include "data/Helpers.h"
#include "data/Installation.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/ShellOpen.h"
#include "platform/WorkstationIdentity.h"
#include "update/GEOnlineUpdateForm.h"
#include "update/InstallerDownload.h"
#include "update/RLService.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QVBoxLayout>
#include <climits>

namespace {
const QString kAbschnitt = QStringLiteral("OnlineUpdateForm");

// Looks up a text in this dialog's section, falling back to the German default.
QString text(const char* key, const char* deutsch) {
    return Uebersetze(kAbschnitt, QString::fromUtf8(key), QString::fromUtf8(deutsch));
}

// Four dot-separated numbers, as the service reports a version.
bool istVersion(const QString& version) {
    static const QRegularExpression muster(QStringLiteral(R"(^\d+\.\d+\.\d+\.\d+$)"));
    return muster.match(version).hasMatch();
}

QPushButton* knopf(QWidget* parent, const char* name, const char* beschriftung) {
    auto* button = new QPushButton(QString::fromUtf8(beschriftung), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without auto-default, Enter does not press whichever button has focus.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* anzeige(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}
} // namespace

// Both hosts come from the OnlineUpdate section and are empty when the entry is missing. An empty
// info host keeps the version-information button disabled.
UpdateAdressen UpdateAdressen::ausKonfiguration() {
    const IniFile config(AppPaths::configFilePath());
    return {
        config.readString(QStringLiteral("OnlineUpdate"), QStringLiteral("ServiceHost"), QString()).trimmed(),
        config.readString(QStringLiteral("OnlineUpdate"), QStringLiteral("InfoHost"), QString()).trimmed()};
}

TOnlineUpdateForm::TOnlineUpdateForm(tInstallation& installation, const QString& erforderlicheVersion,
                                     const UpdateAdressen& adressen, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_installation(installation), m_adressen(adressen) {
    setObjectName(QStringLiteral("OnlineUpdateForm"));
    setWindowTitle(QStringLiteral("Online-Update"));

    lblInformation = new QLabel(this);
    lblInformation->setObjectName(QStringLiteral("lblInformation"));
    lblInformation->setWordWrap(true);
    lblInformation->setMinimumHeight(40);
    QFont fett = lblInformation->font();
    fett.setBold(true);
    lblInformation->setFont(fett);

    edtInstallierteVersion = anzeige(this, "edtInstallierteVersion");
    edtErforderlicheVersion = anzeige(this, "edtErforderlicheVersion");
    edtAktuelleVersion = anzeige(this, "edtAktuelleVersion");
    auto* versionen = new QGridLayout;
    const std::pair<const char*, const char*> beschriftungen[] = {
        {"lblInstallierteVersion", "&Installierte Version:"},
        {"lblErforderlicheVersion", "&Erforderliche Version:"},
        {"lblAktuelleVersion", "&Verfügbare Version:"}};
    QLineEdit* felder[] = {edtInstallierteVersion, edtErforderlicheVersion, edtAktuelleVersion};
    // Each label is the buddy of its read-only field, so the label's accelerator moves focus to
    // that field.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(beschriftungen[i].second), this);
        label->setObjectName(QString::fromLatin1(beschriftungen[i].first));
        label->setBuddy(felder[i]);
        versionen->addWidget(label, i, 0);
        versionen->addWidget(felder[i], i, 1);
    }
    versionen->setColumnStretch(1, 1);

    pgbDownload = new QProgressBar(this);
    pgbDownload->setObjectName(QStringLiteral("pgbDownload"));
    pgbDownload->setVisible(false);
    // The bar keeps its room while hidden, so the buttons do not jump when a download starts.
    QSizePolicy platz = pgbDownload->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    pgbDownload->setSizePolicy(platz);

    btnRetry = knopf(this, "btnRetry", "&Retry");
    btnVersionsinformationen = knopf(this, "btnVersionsinformationen", "&Versionsinformationen");
    btnSettings = knopf(this, "btnSettings", "&Einstellungen");
    btnUpdate = knopf(this, "btnUpdate", "&Update");
    btnClose = knopf(this, "btnClose", "&Schließen");
    btnRetry->setEnabled(false);
    btnUpdate->setEnabled(false);
    btnVersionsinformationen->setEnabled(!m_adressen.infoHost.isEmpty());

    auto* knoepfeOben = new QHBoxLayout;
    knoepfeOben->addWidget(btnRetry);
    knoepfeOben->addWidget(btnVersionsinformationen);
    knoepfeOben->addWidget(btnSettings);
    knoepfeOben->addStretch(1);
    auto* knoepfeUnten = new QHBoxLayout;
    knoepfeUnten->addStretch(1);
    knoepfeUnten->addWidget(btnUpdate);
    knoepfeUnten->addWidget(btnClose);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 12, 16, 12);
    spalte->addWidget(lblInformation);
    spalte->addLayout(versionen);
    spalte->addWidget(pgbDownload);
    spalte->addStretch(1);
    spalte->addLayout(knoepfeOben);
    spalte->addLayout(knoepfeUnten);
    setFixedSize(468, 296);

    // Both are children of the dialog and are destroyed with it.
    m_service = new RLService(m_adressen.serviceHost, this);
    m_download = new InstallerDownload(this);

    connect(btnRetry, &QPushButton::clicked, this, &TOnlineUpdateForm::VersionAbfragen);
    connect(btnVersionsinformationen, &QPushButton::clicked, this,
            [this] { HtmlOeffnen(m_adressen.infoHost + QStringLiteral("/software/Versionsinformationen")); });
    connect(btnSettings, &QPushButton::clicked, this,
            [this] { UpdateIntervallEinstellen(m_installation, this); });
    connect(btnUpdate, &QPushButton::clicked, this, &TOnlineUpdateForm::btnUpdateClick);
    connect(btnClose, &QPushButton::clicked, this, &TOnlineUpdateForm::btnCloseClick);
    auto* hilfe = new QShortcut(QKeySequence::HelpContents, this);
    connect(hilfe, &QShortcut::activated, this, [] { HelpViewer::showTopic(kHilfeKontext); });

    FormUebersetzen(this, kAbschnitt);
    edtInstallierteVersion->setText(m_installation.ClientVersion);
    edtErforderlicheVersion->setText(erforderlicheVersion);
}

TOnlineUpdateForm::~TOnlineUpdateForm() = default;

// Retry stays off while the query runs; the answer comes back through the callback to
// versionErhalten.
void TOnlineUpdateForm::VersionAbfragen() {
    btnRetry->setEnabled(false);
    lblInformation->setText(text("VersionWirdErmittelt", "Die aktuelle Version wird ermittelt..."));
    m_service->RLCurrentVersion(WorkstationIdentity::current().installationCode,
                                [this](const RLService::Antwort& a) { versionErhalten(a.ok, a.wert); });
}

// Only a well-formed answer replaces sCurrentVersion. After a failure the field keeps showing the
// last known version, which is empty on the first attempt. Update is enabled only for a newer
// version and is not disabled here; Retry is offered only after a failure.
void TOnlineUpdateForm::versionErhalten(bool ok, const QString& version) {
    if (ok && istVersion(version)) {
        sCurrentVersion = version;
        if (VersionAlsZahl(sCurrentVersion) > VersionAlsZahl(m_installation.ClientVersion)) {
            lblInformation->setText(
                text("NeueVersionVerfügbar", "Eine neue Version des Randolins ist verfügbar."));
            btnUpdate->setEnabled(true);
        } else {
            lblInformation->setText(
                text("AktuelleVersionInstalliert", "Die Installation ist auf dem aktuellen Stand."));
        }
        btnRetry->setEnabled(false);
    } else {
        lblInformation->setText(
            text("AktuelleVersionNichtErmittelbar",
                 "Die aktuelle Version konnte nicht ermittelt werden. Bitte prüfen Sie Ihre "
                 "Internetverbindung."));
        btnRetry->setEnabled(true);
    }
    edtAktuelleVersion->setText(sCurrentVersion);
}

// Retry is not touched here. The version-information button also needs a configured host.
void TOnlineUpdateForm::knoepfeFreigeben(bool frei) {
    btnUpdate->setEnabled(frei);
    btnVersionsinformationen->setEnabled(frei && !m_adressen.infoHost.isEmpty());
    btnSettings->setEnabled(frei);
    btnClose->setEnabled(frei);
}

// While the service is asked for the installer's address, the bar shows busy (range 0 to 0) and
// the buttons are locked. m_laedt also stops Escape and the window's close button.
void TOnlineUpdateForm::btnUpdateClick() {
    m_laedt = true;
    knoepfeFreigeben(false);
    pgbDownload->setRange(0, 0);
    pgbDownload->setValue(0);
    pgbDownload->setVisible(true);
    m_service->RLLink(sCurrentVersion, [this](const RLService::Antwort& a) {
        // A failed address lookup ends like a failed download, with an empty target.
        if (!a.ok) {
            downloadBeendet(false,
                            text("KeinDownloadLink", "Die Download-Adresse konnte nicht ermittelt werden") +
                                QStringLiteral(": ") + a.fehler,
                            {});
            return;
        }
        const QString ordner = AppPaths::programFolder() + QStringLiteral("/Download");
        QDir().mkpath(ordner);
        // The file name comes from the address's path and is placed in the Download folder, which
        // is created when missing.
        const QString ziel = ordner + QLatin1Char('/') + DateinameAusURL(QUrl(a.wert).path());
        // Dropping earlier connections keeps a second attempt from also firing the handlers of the
        // previous attempt.
        disconnect(m_download, nullptr, this, nullptr);
        connect(m_download, &InstallerDownload::begonnen, this, [this](qint64 laenge) {
            // An unknown length shows a busy bar; the position follows the received bytes.
            pgbDownload->setRange(0, laenge > 0 ? static_cast<int>(qMin<qint64>(laenge, INT_MAX)) : 0);
        });
        connect(m_download, &InstallerDownload::fortschritt, this, [this](qint64 empfangen) {
            // In busy mode the value is not set; otherwise it is clamped to the maximum, so
            // 5,000,001 received of 5,000,000 shows a full bar.
            if (pgbDownload->maximum() > 0)
                pgbDownload->setValue(static_cast<int>(qMin<qint64>(empfangen, pgbDownload->maximum())));
        });
        connect(m_download, &InstallerDownload::fertig, this,
                [this, ziel](bool ok, const QString& fehler) { downloadBeendet(ok, fehler, ziel); });
        m_download->starten(a.wert, ziel);
    });
}

void TOnlineUpdateForm::downloadBeendet(bool ok, const QString& fehler, const QString& ziel) {
    // Success needs both a complete file and the shell starting it. The dialog then closes with
    // accept, which bypasses the overridden reject and so stores no next check date.
    if (ok && ShellOpen::open(QDir::toNativeSeparators(ziel))) {
        m_laedt = false;
        bShutdown = true;
        accept();
        return;
    }
    if (!ok) {
        StandardErrorBox(fehler, 0);
    } else {
        // The installer is there but the desktop would not start it: say where it is, so it can be
        // started by hand.
        lblInformation->setText(
            text("InstallerNichtGestartet", "Das Installationsprogramm %1 konnte nicht gestartet werden.")
                .arg(QDir::toNativeSeparators(ziel)));
    }
    // A failure and a shell that would not start the installer both return the dialog to its idle
    // state.
    m_laedt = false;
    pgbDownload->setVisible(false);
    knoepfeFreigeben(true);
    // Update stays offered only while a newer version is known.
    btnUpdate->setEnabled(!sCurrentVersion.isEmpty() &&
                          VersionAlsZahl(sCurrentVersion) > VersionAlsZahl(m_installation.ClientVersion));
}

// The next check is today plus the interval, at midnight. Interval 7 on the 10th gives the 17th at
// 00:00, interval 0 gives today, and -1 leaves the date as it was. The settings are written in
// every case.
void TOnlineUpdateForm::btnCloseClick() {
    if (m_installation.UpdateInterval >= 0)
        m_installation.NextUpdateCheck =
            QDateTime(Clock::today().addDays(m_installation.UpdateInterval), QTime(0, 0));
    m_installation.Write();
    m_service->abbrechen();
    // QDialog::reject is called directly, because the override would call back into this method.
    QDialog::reject();
}

void TOnlineUpdateForm::reject() {
    // Escape and the window's close button are the Close button; while a download runs, nothing closes.
    if (m_laedt)
        return;
    btnCloseClick();
}

// The query starts before exec, so the request is already under way when the dialog appears. The
// return value is true only when the downloaded installer was started.
bool UpdatePruefen(tInstallation& installation, const QString& erforderlicheVersion, QWidget* owner) {
    TOnlineUpdateForm form(installation, erforderlicheVersion, UpdateAdressen::ausKonfiguration(), owner);
    form.VersionAbfragen();
    form.exec();
    return form.bShutdown;
}
