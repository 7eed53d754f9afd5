#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class RLService;
class InstallerDownload;
class tInstallation;

// Where the update check asks and what it shows: the service host and the host of the version
// information page, both from [OnlineUpdate] of the configuration file (ServiceHost, InfoHost).
struct UpdateAdressen {
    QString serviceHost;
    QString infoHost;
    static UpdateAdressen ausKonfiguration();
};

// The update dialog: installed, required and available version, the query of the vendor's service, and
// the download and start of a newer installer.
class TOnlineUpdateForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 113;

    TOnlineUpdateForm(tInstallation& installation, const QString& erforderlicheVersion,
                      const UpdateAdressen& adressen, QWidget* owner = nullptr);
    ~TOnlineUpdateForm() override;

    // Asks the service for the current version (also the action of btnRetry). The answer arrives while
    // the event loop runs.
    void VersionAbfragen();

    QString sCurrentVersion;
    bool bShutdown = false;

    QLabel* lblInformation = nullptr;
    QLineEdit* edtInstallierteVersion = nullptr;
    QLineEdit* edtErforderlicheVersion = nullptr;
    QLineEdit* edtAktuelleVersion = nullptr;
    QPushButton* btnRetry = nullptr;
    QPushButton* btnVersionsinformationen = nullptr;
    QPushButton* btnSettings = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnClose = nullptr;
    QProgressBar* pgbDownload = nullptr;

    void reject() override;

private:
    void versionErhalten(bool ok, const QString& version);
    void btnUpdateClick();
    void downloadBeendet(bool ok, const QString& fehler, const QString& ziel);
    void btnCloseClick();
    void knoepfeFreigeben(bool frei);

    tInstallation& m_installation;
    UpdateAdressen m_adressen;
    RLService* m_service = nullptr;
    InstallerDownload* m_download = nullptr;
    bool m_laedt = false;
};

// Opens the update dialog modally. True when the program is to end now (a downloaded installer was
// started).
bool UpdatePruefen(tInstallation& installation, const QString& erforderlicheVersion,
                   QWidget* owner = nullptr);
