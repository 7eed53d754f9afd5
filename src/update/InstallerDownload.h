#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkReply;
class QSaveFile;

// Fetches an installer with an HTTP GET without blocking the event loop. The bytes go to a temporary
// file beside the target; only a transfer that completed (no error, HTTP 200, as many bytes as announced
// when a length was announced) is renamed to the target's name. So an interrupted download never leaves
// a file that looks like an installer. Only http and https addresses are fetched.
class InstallerDownload : public QObject {
    Q_OBJECT
public:
    explicit InstallerDownload(QObject* parent = nullptr);
    ~InstallerDownload() override;

    // Starts the transfer; the result comes as fertig(). An address that cannot be fetched is reported
    // from the event loop as well.
    void starten(const QString& adresse, const QString& zieldatei);
    void abbrechen();
    bool laeuft() const { return !m_reply.isNull(); }

signals:
    // Length announced by the server (-1 when none) at the start of the transfer.
    void begonnen(qint64 laenge);
    void fortschritt(qint64 empfangen);
    // ok: the target file is complete; otherwise fehler says why and no target file was written.
    void fertig(bool ok, const QString& fehler);

private:
    void beenden(bool ok, const QString& fehler);

    QNetworkAccessManager m_netz;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_datei;
    qint64 m_angekuendigt = -1;
    qint64 m_empfangen = 0;
    bool m_begonnen = false;
};
