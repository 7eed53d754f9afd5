#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP server on the loopback interface that answers as the vendor's RLService does
// (RLCurrentVersion, RLLink; SOAP 1.1, RPC style) and serves the installer under /download/<name>.
// Its behaviour can be switched to the failures the station must survive.
class UpdateService : public QObject {
    Q_OBJECT
public:
    enum class Dienst {
        Normal,      // answers both operations
        Stumm,       // accepts the connection and never answers
        SoapFehler,  // a SOAP fault with HTTP 500
        HttpFehler,  // HTTP 503 without a body
        KaputtesXml, // status 200 with a broken envelope
    };
    enum class Download {
        Normal,
        Abbruch,  // announces the whole length, sends half and closes the connection
        Langsam,  // sends the installer in small pieces over a few seconds (to watch the progress)
        Stockend, // sends the first piece and then nothing more, keeping the connection open
    };

    struct Aufruf {
        QString operation;
        QString soapAction;
        QMap<QString, QString> teile;
    };

    explicit UpdateService(QObject* parent = nullptr);

    // Listens on 127.0.0.1 (port 0: any free port). False when that fails.
    bool starten(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    QString host() const; // "http://127.0.0.1:<port>"

    void setAktuelleVersion(const QString& version) { m_version = version; }
    void setInstaller(const QString& name, const QByteArray& inhalt) {
        m_installerName = name;
        m_installer = inhalt;
    }
    // Replaces the address RLLink reports (for addresses the station must refuse).
    void setLink(const QString& link) { m_link = link; }
    void setDienst(Dienst dienst) { m_dienst = dienst; }
    void setDownload(Download download) { m_download = download; }

    const QList<Aufruf>& aufrufe() const { return m_aufrufe; }
    int downloads() const { return m_downloads; }

private:
    void anfrage(QTcpSocket* socket);
    void soap(QTcpSocket* socket, const QByteArray& body, const QByteArray& soapAction);
    void installer(QTcpSocket* socket, const QString& name);
    static void antworten(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& typ,
                          const QByteArray& body);

    QTcpServer m_server;
    QString m_version = QStringLiteral("6.0.25.0");
    QString m_installerName = QStringLiteral("RLW6Setup.exe");
    QByteArray m_installer;
    QString m_link;
    Dienst m_dienst = Dienst::Normal;
    Download m_download = Download::Normal;
    QList<Aufruf> m_aufrufe;
    int m_downloads = 0;
};
