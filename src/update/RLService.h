#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;

// The vendor's web service RLService: SOAP 1.1, RPC style, UTF-8, all parts strings. Two operations,
// RLCurrentVersion and RLLink, on the endpoint host + "/WS/RLService.php".
//
// Calls never block the event loop: the answer comes through the callback once the reply is in, and a
// host that accepts but stays silent ends the call after the time-out. A SOAP fault, an HTTP error,
// a time-out or malformed XML all come back as a failed call with a text for the log.
class RLService : public QObject {
    Q_OBJECT
public:
    struct Antwort {
        bool ok = false;
        QString wert;   // the result part when ok
        QString fehler; // what went wrong otherwise
    };
    using Rueckmeldung = std::function<void(const Antwort&)>;

    static inline const QString kEdition = QStringLiteral("85");
    static inline const QString kNamespace = QStringLiteral("urn:RL");
    static inline const QString kPfad = QStringLiteral("/WS/RLService.php");
    static constexpr int kStandardZeitlimitMs = 15000;

    // host: "http://name[:port]" without a path; empty means no service is configured.
    explicit RLService(const QString& host, QObject* parent = nullptr);
    ~RLService() override;

    QUrl endpoint() const;
    bool konfiguriert() const { return !m_host.isEmpty(); }

    // The current version of the module for this product code.
    void RLCurrentVersion(const QString& productCode, Rueckmeldung fertig);
    // The download address of the installer of that version.
    void RLLink(const QString& version, Rueckmeldung fertig);
    // Abandons a running call; its callback is not called.
    void abbrechen();
    bool laeuft() const { return !m_reply.isNull(); }

    // Time-out of a call (and of a download's silence); tests shorten it.
    static int zeitlimitMs();
    static void setZeitlimitMs(int ms);

    // The request envelope of an RPC call and the reading of a response, for the service and its tests.
    static QByteArray umschlag(const QString& operation, const QList<QPair<QString, QString>>& teile);
    static Antwort antwortLesen(const QByteArray& xml, const QString& operation);

private:
    void aufrufen(const QString& operation, const QList<QPair<QString, QString>>& teile, Rueckmeldung fertig);

    QString m_host;
    QNetworkAccessManager m_netz;
    QPointer<QNetworkReply> m_reply;
};
