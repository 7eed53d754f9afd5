/*
 * Finds out whether this installation is already running and, if it is not, becomes the instance
 * that answers later starts. Both sides meet on a local-socket name built from the installation
 * code. notifyRunningInstance knocks on that name. listen first clears any server still registered
 * under it, so it belongs after a knock that got no answer.
 */
#include "startup/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

SingleInstance::SingleInstance(const QString& installationCode, QObject* parent) : QObject(parent) {
    // The MD5 hex digest gives a name of fixed length made only of hex digits, whatever characters
    // the code holds; equal codes always give equal names.
    const QByteArray hash =
        QCryptographicHash::hash(installationCode.toUtf8(), QCryptographicHash::Md5).toHex();
    m_name = QStringLiteral("rlw6-wiegemodul-") + QString::fromLatin1(hash);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::notifyRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(500))
        return false;
    socket.write("raise\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen(std::function<void()> raise) {
    m_raise = std::move(raise);
    m_server = new QLocalServer(this);
    // A server file left by a crashed run would block the name.
    QLocalServer::removeServer(m_name);
    if (!m_server->listen(m_name))
        return false;
    // Each incoming connection calls raise once; what the later start wrote is never read, and
    // each socket deletes itself when it disconnects.
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (m_raise)
                m_raise();
        }
    });
    return true;
}
