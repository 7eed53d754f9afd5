/*
 * Runs the peer workstation as a second copy of this same test executable. Lines go to it over its
 * standard input and come back over its standard output, while its standard error is passed
 * through to the test's.
 */
#include "support/Gegenstelle.h"

#include <QCoreApplication>

Gegenstelle::Gegenstelle(const char* schalter, const QStringList& argumente) {
    m_process.setProgram(QCoreApplication::applicationFilePath());
    m_process.setArguments(QStringList{QString::fromLatin1(schalter)} + argumente);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
}

Gegenstelle::~Gegenstelle() {
    // A killed peer skips its exit path, just like a power loss.
    if (m_process.state() != QProcess::NotRunning)
        absturz();
}

bool Gegenstelle::gestartet() {
    return m_process.waitForStarted();
}

void Gegenstelle::senden(const QString& zeile) {
    m_process.write(zeile.toUtf8() + '\n');
}

QString Gegenstelle::antwort(int timeoutMs) {
    // Waits until a whole line is buffered, because output can arrive in pieces. Each wait has its
    // own timeout, so the total wait can be longer.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(timeoutMs))
            return QStringLiteral("<keine Antwort>");
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString Gegenstelle::befehl(const QString& zeile) {
    senden(zeile);
    return antwort();
}

void Gegenstelle::absturz() {
    m_process.kill();
    m_process.waitForFinished();
}

bool Gegenstelle::beendet(int* exitCode) {
    // Uses QProcess's default wait. On a timeout, exitCode is left untouched.
    if (!m_process.waitForFinished())
        return false;
    *exitCode = m_process.exitCode();
    return m_process.exitStatus() == QProcess::NormalExit;
}
