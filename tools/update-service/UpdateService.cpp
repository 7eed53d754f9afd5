/*
 * A local HTTP server that answers the station's update check. newConnection hands each socket to
 * anfrage(), which gathers bytes in a socket property until the head and the announced body are
 * complete. It then routes SOAP posts to soap(), downloads to installer(), and anything else to a
 * 404. soap() records every call in m_aufrufe and, depending on m_dienst, answers normally, with
 * an HTTP error, a SOAP fault, cut-off XML, or not at all. installer() serves m_installer whole,
 * slowly, stalled or cut off, depending on m_download. Whole answers go through antworten(), which
 * closes the connection once the bytes are written.
 */
#include "UpdateService.h"

#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>

namespace {
const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// Name of the dynamic socket property that holds a request's bytes between readyRead calls.
const char* const kPuffer = "rlw6Anfrage";

// Operation "RLCurrentVersion" gives a Body with ns1:RLCurrentVersionResponse holding one return
// element typed xsd:string. writeEndDocument closes every element still open, so no
// writeEndElement calls are needed.
QByteArray antwortUmschlag(const QString& operation, const QString& ergebnis) {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.writeStartDocument();
    xml.writeNamespace(kSoapEnv, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    xml.writeStartElement(kSoapEnv, QStringLiteral("Envelope"));
    xml.writeStartElement(kSoapEnv, QStringLiteral("Body"));
    xml.writeNamespace(QStringLiteral("urn:RL"), QStringLiteral("ns1"));
    xml.writeStartElement(QStringLiteral("urn:RL"), operation + QStringLiteral("Response"));
    xml.writeStartElement(QStringLiteral("return"));
    xml.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type"),
                       QStringLiteral("xsd:string"));
    xml.writeCharacters(ergebnis);
    xml.writeEndDocument();
    return text;
}

// The head of an installer response that announces the whole length, whatever is sent after it.
QByteArray installerKopf(qsizetype laenge) {
    // The announced length is the full installer even for the Stockend and Abbruch modes, so the
    // client can tell that the body it received is too short.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           QByteArray::number(laenge) + "\r\nConnection: close\r\n\r\n";
}

// A SOAP 1.1 fault with code SOAP-ENV:Server and the given text as faultstring.
QByteArray fehlerUmschlag(const QString& meldung) {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.writeStartDocument();
    xml.writeNamespace(kSoapEnv, QStringLiteral("SOAP-ENV"));
    xml.writeStartElement(kSoapEnv, QStringLiteral("Envelope"));
    xml.writeStartElement(kSoapEnv, QStringLiteral("Body"));
    xml.writeStartElement(kSoapEnv, QStringLiteral("Fault"));
    xml.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("SOAP-ENV:Server"));
    xml.writeTextElement(QStringLiteral("faultstring"), meldung);
    xml.writeEndDocument();
    return text;
}
} // namespace

UpdateService::UpdateService(QObject* parent) : QObject(parent) {
    // The installer body is one text line repeated 4096 times. Its size sets the tenth, half and
    // fortieth that the download modes send.
    m_installer = QByteArray("MZ installer of the weigh-in station\n").repeated(4096);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // Each socket deletes itself after disconnecting, so a finished connection leaves
            // nothing behind in the service.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Every readyRead calls anfrage again with whatever has arrived so far.
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { anfrage(socket); });
        }
    });
}

bool UpdateService::starten(quint16 port) {
    // Listens on the loopback interface only.
    return m_server.listen(QHostAddress::LocalHost, port);
}

QString UpdateService::host() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void UpdateService::anfrage(QTcpSocket* socket) {
    // Earlier partial bytes and the new ones are joined and stored again, so a request may arrive
    // in any number of pieces.
    QByteArray puffer = socket->property(kPuffer).toByteArray() + socket->readAll();
    socket->setProperty(kPuffer, puffer);
    const qsizetype kopfEnde = puffer.indexOf("\r\n\r\n");
    if (kopfEnde < 0)
        return;
    // Header names are lowercased, so "Content-Length" and "content-length" match. Lines without a
    // colon, or starting with one, are skipped.
    const QList<QByteArray> zeilen = puffer.left(kopfEnde).split('\n');
    const QList<QByteArray> anfrageZeile = zeilen.value(0).trimmed().split(' ');
    QMap<QByteArray, QByteArray> kopf;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const qsizetype doppelpunkt = zeilen[i].indexOf(':');
        if (doppelpunkt > 0)
            kopf.insert(zeilen[i].left(doppelpunkt).trimmed().toLower(),
                        zeilen[i].mid(doppelpunkt + 1).trimmed());
    }
    // A missing or non-numeric Content-Length counts as 0, so such a request is handled as soon as
    // its head is complete.
    const qsizetype laenge = kopf.value("content-length", "0").toLongLong();
    const QByteArray body = puffer.mid(kopfEnde + 4);
    if (body.size() < laenge)
        return;
    // Once the request is complete the buffer is cleared; bytes beyond the announced length are
    // not kept.
    socket->setProperty(kPuffer, QByteArray());

    const QByteArray methode = anfrageZeile.value(0);
    const QString pfad = QString::fromUtf8(anfrageZeile.value(1));
    if (methode == "POST" && pfad == QLatin1String("/WS/RLService.php")) {
        soap(socket, body.left(laenge), kopf.value("soapaction"));
    } else if (methode == "GET" && pfad.startsWith(QLatin1String("/download/"))) {
        // "/download/" is 10 characters, so "/download/setup.exe" asks for the name "setup.exe".
        installer(socket, pfad.mid(10));
    } else {
        antworten(socket, 404, "Not Found", "text/plain", "not found\n");
    }
}

void UpdateService::soap(QTcpSocket* socket, const QByteArray& body, const QByteArray& soapAction) {
    Aufruf aufruf;
    aufruf.soapAction = QString::fromUtf8(soapAction);
    QXmlStreamReader xml(body);
    // Depth 1 is Envelope, 2 is Body, 3 is the operation element in urn:RL, and 4 holds its
    // parameters, stored by element name.
    int tiefe = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++tiefe;
            if (tiefe == 3 && xml.namespaceUri() == QLatin1String("urn:RL"))
                aufruf.operation = xml.name().toString();
            else if (tiefe == 4) {
                const QString name = xml.name().toString();
                aufruf.teile.insert(name, xml.readElementText()); // reads past the end element
                // readElementText has already consumed the end element, so the end-element branch
                // never sees it and the depth is lowered here.
                --tiefe;
            }
        } else if (xml.isEndElement()) {
            --tiefe;
        }
    }
    // The call is recorded before the mode is checked, so even a silent service keeps a log of the
    // requests it received.
    m_aufrufe.append(aufruf);

    switch (m_dienst) {
    case Dienst::Stumm:
        return; // the station must give up by itself
    case Dienst::HttpFehler:
        antworten(socket, 503, "Service Unavailable", "text/plain", {});
        return;
    case Dienst::KaputtesXml:
        // A 200 answer whose XML stops after the return value with no closing tags, so a reader of
        // it fails partway.
        antworten(
            socket, 200, "OK", "text/xml; charset=utf-8",
            "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" + kSoapEnv.toUtf8() +
                "\"><SOAP-ENV:Body><ns1:RLCurrentVersionResponse xmlns:ns1=\"urn:RL\"><return>6.0.99.0");
        return;
    case Dienst::SoapFehler:
        antworten(socket, 500, "Internal Server Error", "text/xml; charset=utf-8",
                  fehlerUmschlag(QStringLiteral("Edition unbekannt")));
        return;
    case Dienst::Normal:
        break;
    }
    // Only in normal mode: an XML error or an Edition part other than "85" gives a fault, whatever
    // the operation.
    if (xml.hasError() || aufruf.teile.value(QStringLiteral("Edition")) != QLatin1String("85")) {
        antworten(socket, 500, "Internal Server Error", "text/xml; charset=utf-8",
                  fehlerUmschlag(QStringLiteral("Ungültige Anfrage")));
    } else if (aufruf.operation == QLatin1String("RLCurrentVersion")) {
        antworten(socket, 200, "OK", "text/xml; charset=utf-8", antwortUmschlag(aufruf.operation, m_version));
    } else if (aufruf.operation == QLatin1String("RLLink")) {
        // With no m_link set, the link points back to this server's own download path for
        // m_installerName.
        const QString link =
            m_link.isEmpty() ? host() + QStringLiteral("/download/") + m_installerName : m_link;
        antworten(socket, 200, "OK", "text/xml; charset=utf-8", antwortUmschlag(aufruf.operation, link));
    } else {
        antworten(socket, 500, "Internal Server Error", "text/xml; charset=utf-8",
                  fehlerUmschlag(QStringLiteral("Unbekannte Operation")));
    }
}

void UpdateService::installer(QTcpSocket* socket, const QString& name) {
    if (name != m_installerName) {
        // A wrong name is answered with 404 and is not counted as a download.
        antworten(socket, 404, "Not Found", "text/plain", "not found\n");
        return;
    }
    ++m_downloads;
    // Stockend sends the head and a tenth of the body and keeps the connection open, so the client
    // waits for bytes that never come.
    if (m_download == Download::Stockend) {
        socket->write(installerKopf(m_installer.size()));
        socket->write(m_installer.left(m_installer.size() / 10));
        return;
    }
    if (m_download == Download::Abbruch) {
        socket->write(installerKopf(m_installer.size()));
        socket->write(m_installer.left(m_installer.size() / 2));
        // Abbruch flushes half the body and then closes, leaving the client short of the announced
        // length.
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    if (m_download == Download::Langsam) {
        socket->write(installerKopf(m_installer.size()));
        // About forty pieces, one every 100 ms.
        const qsizetype stueck = qMax<qsizetype>(1, m_installer.size() / 40);
        auto* takt = new QTimer(socket);
        auto gesendet = std::make_shared<qsizetype>(0);
        connect(takt, &QTimer::timeout, socket, [this, socket, takt, stueck, gesendet] {
            // mid() past the end returns fewer bytes, so the last piece may be short and nothing
            // is sent twice.
            socket->write(m_installer.mid(*gesendet, stueck));
            *gesendet += stueck;
            if (*gesendet >= m_installer.size()) {
                takt->stop();
                socket->disconnectFromHost();
            }
        });
        takt->start(100);
        return;
    }
    antworten(socket, 200, "OK", "application/octet-stream", m_installer);
}

void UpdateService::antworten(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& typ,
                              const QByteArray& body) {
    // An empty typ leaves out Content-Type, as for the 503 answer with an empty body.
    // Content-Length always matches the body that follows.
    QByteArray kopf = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    if (!typ.isEmpty())
        kopf += "Content-Type: " + typ + "\r\n";
    kopf += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(kopf + body);
    // disconnectFromHost waits for pending data to be written before it closes the connection, so
    // the full answer is still delivered.
    socket->disconnectFromHost();
}
