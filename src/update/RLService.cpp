/*
 * Builds SOAP request envelopes, posts them to the service endpoint and turns each reply into an
 * Antwort for the caller's callback. RLCurrentVersion and RLLink only name the operation and its
 * string parts. aufrufen first abandons any call still running, then posts the envelope from
 * umschlag and keeps the reply in m_reply until it finishes. The finished handler sorts out
 * time-outs, HTTP 500 faults, network errors and other statuses before antwortLesen parses a 200
 * body. The time-out is one value shared by all instances.
 */
#include "update/RLService.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kSoapEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Shared by every RLService: setZeitlimitMs writes it, and aufrufen reads it for each request's
// transfer time-out.
int g_zeitlimitMs = RLService::kStandardZeitlimitMs;

// The text of an element that holds only text (and of nested elements, joined), with the reader after
// its end.
QString elementText(QXmlStreamReader& xml) {
    return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
}
} // namespace

RLService::RLService(const QString& host, QObject* parent) : QObject(parent), m_host(host.trimmed()) {
    while (m_host.endsWith(QLatin1Char('/')))
        m_host.chop(1);
}

// Abandoning the call here disconnects the reply first, so its finished handler never runs against
// a destroyed object.
RLService::~RLService() {
    abbrechen();
}

int RLService::zeitlimitMs() {
    return g_zeitlimitMs;
}

void RLService::setZeitlimitMs(int ms) {
    // Zero or a negative value restores kStandardZeitlimitMs instead of being passed on to
    // requests.
    g_zeitlimitMs = ms > 0 ? ms : kStandardZeitlimitMs;
}

QUrl RLService::endpoint() const {
    return QUrl(m_host + kPfad);
}

void RLService::RLCurrentVersion(const QString& productCode, Rueckmeldung fertig) {
    aufrufen(QStringLiteral("RLCurrentVersion"),
             {{QStringLiteral("Edition"), kEdition}, {QStringLiteral("ProductCode"), productCode}},
             std::move(fertig));
}

void RLService::RLLink(const QString& version, Rueckmeldung fertig) {
    aufrufen(QStringLiteral("RLLink"),
             {{QStringLiteral("Edition"), kEdition}, {QStringLiteral("Version"), version}},
             std::move(fertig));
}

void RLService::abbrechen() {
    if (m_reply.isNull())
        return;
    // m_reply is cleared and the reply disconnected from this before abort(), because abort()
    // emits finished. Without that, the handler would run the callback of the abandoned call.
    QNetworkReply* reply = m_reply;
    m_reply.clear();
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

// The four namespaces are declared on Envelope with fixed prefixes, and urn:RL is declared as NS1
// on the operation element itself. Each part becomes an unqualified child typed xsd:string, in
// list order.
QByteArray RLService::umschlag(const QString& operation, const QList<QPair<QString, QString>>& teile) {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.writeStartDocument();
    xml.writeNamespace(kSoapEnv, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(kXsd, QStringLiteral("xsd"));
    xml.writeNamespace(kXsi, QStringLiteral("xsi"));
    xml.writeNamespace(kSoapEnc, QStringLiteral("SOAP-ENC"));
    xml.writeStartElement(kSoapEnv, QStringLiteral("Envelope"));
    xml.writeAttribute(kSoapEnv, QStringLiteral("encodingStyle"), kSoapEnc);
    xml.writeStartElement(kSoapEnv, QStringLiteral("Body"));
    xml.writeNamespace(kNamespace, QStringLiteral("NS1"));
    xml.writeStartElement(kNamespace, operation);
    for (const auto& [name, wert] : teile) {
        xml.writeStartElement(name);
        xml.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("xsd:string"));
        xml.writeCharacters(wert);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

// Descends through Envelope into Body, skipping any other element met on the way, such as a
// header, and judges only the first element inside the body.
RLService::Antwort RLService::antwortLesen(const QByteArray& text, const QString& operation) {
    QXmlStreamReader xml(text);
    Antwort antwort;
    bool imBody = false;
    while (xml.readNextStartElement()) {
        if (!imBody) {
            if (xml.name() == QLatin1String("Envelope") && xml.namespaceUri() == kSoapEnv)
                continue; // descend
            if (xml.name() == QLatin1String("Body") && xml.namespaceUri() == kSoapEnv) {
                imBody = true;
                continue;
            }
            xml.skipCurrentElement(); // a header
            continue;
        }
        // The first element of the body: the fault or the operation's response.
        if (xml.name() == QLatin1String("Fault") && xml.namespaceUri() == kSoapEnv) {
            QString meldung;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("faultstring"))
                    meldung = elementText(xml);
                else
                    xml.skipCurrentElement();
            }
            // A failed call always says why in the log: an empty or cut-off fault text is no reason.
            if (xml.hasError())
                antwort.fehler = QStringLiteral("Fehlerhafte Antwort: ") + xml.errorString();
            else
                antwort.fehler = meldung.isEmpty() ? QStringLiteral("SOAP-Fehler") : meldung;
            return antwort;
        }
        if (xml.name() != QString(operation + QStringLiteral("Response"))) {
            antwort.fehler = QStringLiteral("Unerwartete Antwort: ") + xml.name().toString();
            return antwort;
        }
        // The result is the first child of the response element, whatever its name.
        if (!xml.readNextStartElement()) {
            antwort.fehler = QStringLiteral("Antwort ohne Ergebnis");
            return antwort;
        }
        antwort.wert = elementText(xml);
        if (xml.hasError())
            break;
        // Read to the end, so a document broken further on is no answer either.
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            break;
        antwort.ok = true;
        return antwort;
    }
    // Reached when no body element turns up, or on a parse error in or after the result. A parse
    // error decides the message.
    antwort.fehler = xml.hasError() ? QStringLiteral("Fehlerhafte Antwort: ") + xml.errorString()
                                    : QStringLiteral("Antwort ohne SOAP-Body");
    return antwort;
}

void RLService::aufrufen(const QString& operation, const QList<QPair<QString, QString>>& teile,
                         Rueckmeldung fertig) {
    // Only one call runs at a time. A new call abandons the previous one, whose callback then
    // never fires.
    abbrechen();
    if (!konfiguriert()) {
        // Reported from the event loop, as an answer from the network would be.
        QMetaObject::invokeMethod(
            this,
            [fertig] {
                fertig({false, {}, QStringLiteral("Kein Update-Server eingestellt")});
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(endpoint());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    // The header value keeps its double quotes, e.g. "urn:RL#RLLink".
    request.setRawHeader("SOAPAction", (QStringLiteral("\"urn:RL#") + operation + QLatin1Char('"')).toUtf8());
    request.setTransferTimeout(zeitlimitMs());
    QNetworkReply* reply = m_netz.post(request, umschlag(operation, teile));
    m_reply = reply;
    // The handler captures the reply pointer because m_reply is cleared first. deleteLater keeps
    // the reply readable until the handler returns.
    connect(reply, &QNetworkReply::finished, this, [this, reply, operation, fertig] {
        m_reply.clear();
        reply->deleteLater();
        Antwort antwort;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A transfer time-out surfaces as OperationCanceledError, and its body is not read.
        // abbrechen never gets here because it disconnects first.
        const bool abgelaufen = reply->error() == QNetworkReply::OperationCanceledError;
        const QByteArray inhalt = abgelaufen ? QByteArray() : reply->readAll();
        if (abgelaufen) {
            antwort.fehler = QStringLiteral("Zeitüberschreitung");
        } else if (status == 500 && !inhalt.isEmpty()) {
            // A SOAP fault comes with status 500 and names its reason in the envelope.
            antwort = antwortLesen(inhalt, operation);
            // A 500 whose envelope parses as a normal response still counts as a failure.
            if (antwort.ok) {
                antwort.ok = false;
                antwort.fehler = QStringLiteral("HTTP 500");
            }
        } else if (reply->error() != QNetworkReply::NoError) {
            antwort.fehler = reply->errorString();
        } else if (status != 200) {
            antwort.fehler = QStringLiteral("HTTP %1").arg(status);
        } else {
            antwort = antwortLesen(inhalt, operation);
        }
        fertig(antwort);
    });
}
