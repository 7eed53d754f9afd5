#include "data/SqlServerProbe.h"

#include "data/LinkFile.h"

#include <QByteArray>
#include <QDeadlineTimer>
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

int remaining(const QDeadlineTimer& deadline) {
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

// Asks the SQL Server Browser for the TCP port of a named instance; 0 when it does not say in time.
quint16 instancePort(const QString& host, const QString& instance, const QDeadlineTimer& deadline) {
    QUdpSocket socket;
    QByteArray request("\x04", 1);
    request.append(instance.toUtf8()).append('\0');
    socket.connectToHost(host, kBrowserPort);
    if (!socket.waitForConnected(remaining(deadline)))
        return 0;
    socket.write(request);
    if (!socket.waitForReadyRead(remaining(deadline)))
        return 0;
    const QString answer = QString::fromLatin1(socket.receiveDatagram().data());
    const QStringList parts = answer.split(QLatin1Char(';'));
    const int tcp = parts.indexOf(QStringLiteral("tcp"));
    return tcp >= 0 && tcp + 1 < parts.size() ? parts.at(tcp + 1).toUShort() : 0;
}
} // namespace

QString SqlServerProbe::pruefen(const QString& dataSource, int deadlineMs) {
    const QDeadlineTimer deadline(deadlineMs);
    const SqlServerAddress address = SqlServerAddress::parse(dataSource);
    if (!address.valid())
        return QString();
    quint16 port = address.port;
    if (port == 0 && !address.instance.isEmpty()) {
        // Half the time for the browser, so that the server itself still gets its turn.
        port = instancePort(address.host, address.instance, QDeadlineTimer(deadlineMs / 2));
        if (port == 0)
            return QString(); // the driver asks the browser itself and reports what it finds
    }
    if (port == 0)
        port = kDefaultPort;

    QTcpSocket socket;
    socket.connectToHost(address.host, port);
    if (!socket.waitForConnected(remaining(deadline))) {
        if (socket.error() != QAbstractSocket::SocketTimeoutError)
            return QString(); // refused or unknown: the driver fails at once and says why
        return QStringLiteral("Der Server %1 ist nicht erreichbar: keine Antwort auf den Verbindungsaufbau "
                              "zu %2, Port %3, innerhalb von %4 s")
            .arg(dataSource, address.host)
            .arg(port)
            .arg(deadlineMs / 1000.0, 0, 'g', 2);
    }
    socket.write(preLoginPacket());
    while (socket.bytesAvailable() == 0) {
        if (socket.state() != QAbstractSocket::ConnectedState)
            return QString(); // the server ended the conversation (it may insist on encryption)
        if (deadline.hasExpired())
            return QStringLiteral("Der Server %1 nimmt Verbindungen an, antwortet aber nicht (keine Antwort "
                                  "innerhalb von %2 s)")
                .arg(dataSource)
                .arg(deadlineMs / 1000.0, 0, 'g', 2);
        socket.waitForReadyRead(qMin(remaining(deadline), 100));
    }
    return QString();
}
