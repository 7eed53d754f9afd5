/*
 * Downloads one installer per call to starten through a QSaveFile: the bytes go to a temporary
 * file, and only the commit in beenden gives that file the target name. metaDataChanged and
 * readyRead both announce the start, but only once. readyRead streams each chunk to the file, and
 * finished sorts the outcome into a single fertig signal. abbrechen and the destructor detach the
 * reply before aborting it, so a cancelled transfer emits nothing.
 */
#include "update/InstallerDownload.h"

#include "app/Texts.h"
#include "update/RLService.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace {
const QString kAbschnitt = QStringLiteral("OnlineUpdateForm");
}

InstallerDownload::InstallerDownload(QObject* parent) : QObject(parent) {}

InstallerDownload::~InstallerDownload() {
    abbrechen();
}

// A new start first drops any running transfer and its temporary file, then resets the counters
// and the start flag.
void InstallerDownload::starten(const QString& adresse, const QString& zieldatei) {
    abbrechen();
    m_angekuendigt = -1;
    m_empfangen = 0;
    m_begonnen = false;

    const QUrl url(adresse.trimmed(), QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    QString fehler;
    // Addresses that are not http or https, or that have no host, are refused before any file is
    // created.
    if (!url.isValid() || url.host().isEmpty() ||
        (schema != QLatin1String("http") && schema != QLatin1String("https"))) {
        fehler = Uebersetze(kAbschnitt, QStringLiteral("DownloadAdresseUngueltig"),
                            QStringLiteral("Die Download-Adresse \"%1\" kann nicht geladen werden."))
                     .arg(adresse);
    } else {
        m_datei = std::make_unique<QSaveFile>(zieldatei);
        if (!m_datei->open(QIODevice::WriteOnly)) {
            fehler = Uebersetze(kAbschnitt, QStringLiteral("DateiNichtAnlegbar"),
                                QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2"))
                         .arg(zieldatei, m_datei->errorString());
            m_datei.reset();
        }
    }
    if (!fehler.isEmpty()) {
        // The error is sent queued, so code that follows starten runs before fertig, whether the
        // failure happens here or on the network.
        QMetaObject::invokeMethod(
            this, [this, fehler] { emit fertig(false, fehler); }, Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(url);
    // A server that stops sending ends the transfer instead of leaving the dialog waiting for ever.
    request.setTransferTimeout(RLService::zeitlimitMs());
    QNetworkReply* reply = m_netz.get(request);
    m_reply = reply;
    // m_begonnen makes begonnen fire once per transfer, whichever of the two signals arrives
    // first; the length is -1 when the server sends none.
    const auto beginnen = [this, reply] {
        if (m_begonnen)
            return;
        m_begonnen = true;
        const QVariant laenge = reply->header(QNetworkRequest::ContentLengthHeader);
        m_angekuendigt = laenge.isValid() ? laenge.toLongLong() : -1;
        emit begonnen(m_angekuendigt);
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, beginnen);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, beginnen] {
        beginnen();
        const QByteArray daten = reply->readAll();
        // A short write aborts the transfer. The file's error state then makes the finished
        // handler report the write error ahead of the cancellation.
        if (m_datei && m_datei->write(daten) != daten.size()) {
            reply->abort(); // finished() reports it
            return;
        }
        m_empfangen += daten.size();
        emit fortschritt(m_empfangen);
    });
    // m_reply is cleared first, so laeuft is already false when fertig arrives. Data still
    // buffered is written before the checks, so the byte count is complete. The checks run in this
    // order: a file error; a cancelled transfer, which includes the transfer timeout; an HTTP
    // status other than 200; a size that differs from the announced length; any other network
    // error; a reply with no status.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        m_reply.clear();
        reply->deleteLater();
        const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
        if (!rest.isEmpty() && m_datei && m_datei->write(rest) == rest.size())
            m_empfangen += rest.size();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_datei && m_datei->error() != QFileDevice::NoError) {
            beenden(false, m_datei->errorString());
        } else if (reply->error() == QNetworkReply::OperationCanceledError) {
            beenden(false, Uebersetze(kAbschnitt, QStringLiteral("DownloadZeitueberschreitung"),
                                      QStringLiteral(
                                          "Der Download wurde abgebrochen: der Server antwortet nicht.")));
        } else if (status != 0 && status != 200) {
            beenden(false, QStringLiteral("HTTP %1 %2")
                               .arg(status)
                               .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        } else if (m_angekuendigt >= 0 && m_empfangen != m_angekuendigt) {
            beenden(false, Uebersetze(kAbschnitt, QStringLiteral("DownloadUnvollstaendig"),
                                      QStringLiteral("Der Download ist unvollständig: %1 von %2 Bytes."))
                               .arg(m_empfangen)
                               .arg(m_angekuendigt));
        } else if (reply->error() != QNetworkReply::NoError) {
            beenden(false, Uebersetze(kAbschnitt, QStringLiteral("DownloadFehlgeschlagen"),
                                      QStringLiteral("Der Download ist fehlgeschlagen: %1"))
                               .arg(reply->errorString()));
        } else if (status != 200) {
            beenden(false, QStringLiteral("HTTP %1").arg(status));
        } else {
            beenden(true, {});
        }
    });
}

// Disconnecting before the abort keeps finished from reaching the handler, so a cancel produces no
// fertig. cancelWriting discards the temporary file.
void InstallerDownload::abbrechen() {
    if (!m_reply.isNull()) {
        QNetworkReply* reply = m_reply;
        m_reply.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_datei) {
        m_datei->cancelWriting();
        m_datei.reset();
    }
}

// A failed commit turns success into failure and uses the file's error text. On failure the
// temporary file is discarded, so no target file appears.
void InstallerDownload::beenden(bool ok, const QString& fehler) {
    QString text = fehler;
    if (m_datei) {
        if (ok && !m_datei->commit()) {
            ok = false;
            text = m_datei->errorString();
        } else if (!ok) {
            m_datei->cancelWriting();
        }
        m_datei.reset();
    }
    emit fertig(ok, text);
}
