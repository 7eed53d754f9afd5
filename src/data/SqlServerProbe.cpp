#include "data/SqlServerProbe.h"

#include <QByteArray>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

namespace {
constexpr quint16 kDefaultPort = 1433;
constexpr quint16 kBrowserPort = 1434;

// A minimal TDS pre-login packet: version and "encryption not supported".
QByteArray preLoginPacket() {
    const QByteArray payload = QByteArray::fromHex("00000B0006"   // VERSION at 11, 6 bytes
                                                   "0100110001"   // ENCRYPTION at 17, 1 byte
                                                   "FF"           // end of options
                                                   "090000000000" // version data
                                                   "02");         // encryption: not supported
    QByteArray header = QByteArray::fromHex("1201");
    const int length = 8 + payload.size();
    header.append(char(length >> 8)).append(char(length & 0xFF));
    header.append(QByteArray::fromHex("00000000"));
    return header + payload;
}

// Asks the SQL Server Browser for the TCP port of a named instance; 0 when it does not say.
quint16 instancePort(const QString& host, const QString& instance, int timeoutMs) {
    QUdpSocket socket;
    QByteArray request("\x04", 1);
    request.append(instance.toLocal8Bit()).append('\0');
    socket.connectToHost(host, kBrowserPort);
    if (!socket.waitForConnected(timeoutMs))
        return 0;
    socket.write(request);
    if (!socket.waitForReadyRead(timeoutMs))
        return 0;
    const QString answer = QString::fromLocal8Bit(socket.receiveDatagram().data());
    const QStringList parts = answer.split(QLatin1Char(';'));
    const int tcp = parts.indexOf(QStringLiteral("tcp"));
    return tcp >= 0 && tcp + 1 < parts.size() ? parts.at(tcp + 1).toUShort() : 0;
}
} // namespace

QString SqlServerProbe::pruefen(const QString& dataSource, int timeoutMs) {
    QString host = dataSource.trimmed();
    quint16 port = kDefaultPort;
    if (const qsizetype comma = host.lastIndexOf(QLatin1Char(',')); comma > 0) {
        port = host.mid(comma + 1).trimmed().toUShort();
        host = host.left(comma).trimmed();
    } else if (const qsizetype slash = host.indexOf(QLatin1Char('\\')); slash > 0) {
        port = instancePort(host.left(slash), host.mid(slash + 1), timeoutMs);
        host = host.left(slash);
        if (port == 0)
            return QString(); // the driver asks the browser itself and reports what it finds
    }
    if (host.isEmpty() || host == QLatin1String("(local)") || host == QLatin1String("."))
        host = QStringLiteral("127.0.0.1");

    QTcpSocket socket;
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(timeoutMs))
        return QStringLiteral("Der Server %1 ist nicht erreichbar (%2)")
            .arg(dataSource, socket.errorString());
    socket.write(preLoginPacket());
    socket.waitForBytesWritten(timeoutMs);
    if (!socket.waitForReadyRead(timeoutMs))
        return QStringLiteral("Der Server %1 antwortet nicht (Zeitüberschreitung nach %2 s)")
            .arg(dataSource)
            .arg(timeoutMs / 1000);
    return QString();
}
