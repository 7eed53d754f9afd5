/*
 * Simulates a scale on a pseudo-terminal. start() opens a master/slave pair, puts the slave into
 * raw mode and watches the master with a read notifier and a write notifier. Outgoing bytes
 * collect in m_ausgang, and schreiben() drains them as far as the terminal takes them, arming the
 * write notifier only while bytes remain. Incoming bytes are scanned for "<F>" requests; for types
 * 1 and 3 each request schedules an answer after m_verzoegerung ms. m_takt sends on its own for
 * types 2, 4 and 5. nachricht() formats the weight per type, and befehl() maps text commands onto
 * these calls.
 */
#include "ScaleSimulator.h"

#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr char STX = 2;
constexpr char ETX = 3;
constexpr char LF = 10;
constexpr char CR = 13;

// Truncates to tenths and writes kilograms with one decimal: 7256 gives 725 tenths and "72.5".
QByteArray zehntelText(int hundertstel) {
    const int zehntel = hundertstel / 10;
    return QByteArray::number(zehntel / 10) + '.' + QByteArray::number(std::abs(zehntel % 10));
}

// Pads on the left with blanks up to breite and leaves longer text as it is: "72.5" at width 5
// becomes " 72.5".
QByteArray rechtsbuendig(const QByteArray& text, int breite) {
    return text.size() >= breite ? text : QByteArray(breite - text.size(), ' ') + text;
}

// Four integer digits and two decimals: 7250 becomes "0072.50", and 505 becomes "0005.05".
QByteArray hundertstelText(int hundertstel) {
    return QByteArray::number(hundertstel / 100).rightJustified(4, '0') + '.' +
           QByteArray::number(hundertstel % 100).rightJustified(2, '0');
}
} // namespace

ScaleSimulator::ScaleSimulator(int typ, QObject* parent)
    : QObject(parent), m_typ(typ), m_takt(new QTimer(this)) {
    connect(m_takt, &QTimer::timeout, this, &ScaleSimulator::sendeJetzt);
    // Only the continuously sending types get a default interval. For the others the timer keeps
    // interval 0, and start() does not run it.
    if (m_typ == 2 || m_typ == 4 || m_typ == 5)
        m_takt->setInterval(200);
}

ScaleSimulator::~ScaleSimulator() {
    stop();
}

bool ScaleSimulator::start() {
    // A second start() first closes the old terminal pair and notifiers rather than opening a
    // second set beside them.
    stop();
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    // Short-circuit evaluation means grantpt and unlockpt run only on a valid master. errno from
    // the first failing call becomes the error text.
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        m_error = QString::fromLocal8Bit(strerror(errno));
        stop();
        return false;
    }
    m_devicePath = QString::fromLocal8Bit(ptsname(m_master));
    // If opening the slave fails, start() still succeeds; only the raw settings are skipped.
    m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slave >= 0) {
        termios t{};
        tcgetattr(m_slave, &t);
        // In raw mode there is no echo and no line editing or CR/LF translation, so the frame
        // bytes reach the reader unchanged.
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
    }
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ScaleSimulator::lesen);
    m_schreibNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // The write notifier stays off until schreiben() is left with bytes the terminal would not
    // take. On a writable descriptor it would otherwise fire continuously.
    m_schreibNotifier->setEnabled(false);
    connect(m_schreibNotifier, &QSocketNotifier::activated, this, &ScaleSimulator::schreiben);
    // The interval check keeps a type 2, 4 or 5 scale set to interval 0 from sending in a tight
    // loop.
    if (m_takt->interval() > 0 && (m_typ == 2 || m_typ == 4 || m_typ == 5))
        m_takt->start();
    return true;
}

void ScaleSimulator::stop() {
    m_takt->stop();
    // Notifiers are deleted before their descriptors are closed.
    delete m_notifier;
    m_notifier = nullptr;
    delete m_schreibNotifier;
    m_schreibNotifier = nullptr;
    // Pending output belonged to the closed terminal and is dropped.
    m_ausgang.clear();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = -1;
    m_master = -1;
}

void ScaleSimulator::setSendeIntervall(int ms) {
    m_takt->setInterval(ms);
    // An interval of 0 or less stops periodic sending. A positive value restarts the timer at once
    // only while the terminal is open, whatever the type. Before start() the value is just stored.
    if (ms <= 0)
        m_takt->stop();
    else if (isRunning())
        m_takt->start();
}

QByteArray ScaleSimulator::nachricht() const {
    return nachricht(m_typ, m_gewicht);
}

QByteArray ScaleSimulator::nachricht(int typ, int hundertstel) {
    // Weight 7250 gives: type 1 STX "0001W1  72.5 kg\r\n" ETX; type 2 STX "A 0725\r\n" ETX; type 4
    // LF "0072.50" CR; type 5 LF "S0072.50" CR. Unknown types give an empty message.
    switch (typ) {
    case 1: // "0001W1" + blank + weight in 5 + " kg"
        return STX + QByteArray("0001W1 ") + rechtsbuendig(zehntelText(hundertstel), 5) + " kg\r\n" + ETX;
    case 2: // "A" + blank + tenths in 4 digits
        return STX + QByteArray("A ") + QByteArray::number(hundertstel / 10).rightJustified(4, '0') + "\r\n" +
               ETX;
    case 3: // " 0001W1" + "  N" + weight in 6 + " kg"
        return STX + QByteArray(" 0001W1  N") + rechtsbuendig(zehntelText(hundertstel), 6) + " kg\r\n" + ETX;
    case 4:
        return LF + hundertstelText(hundertstel) + CR;
    case 5:
        return LF + QByteArray("S") + hundertstelText(hundertstel) + CR;
    default:
        return {};
    }
}

void ScaleSimulator::sendeRoh(const QByteArray& bytes) {
    if (m_master < 0)
        return;
    m_ausgang.append(bytes);
    // Bounded like a real line: what a full terminal cannot take any more is lost.
    if (m_ausgang.size() > kAusgangMax)
        m_ausgang = m_ausgang.right(kAusgangMax);
    schreiben();
}

void ScaleSimulator::schreiben() {
    while (m_master >= 0 && !m_ausgang.isEmpty()) {
        // Writes as much as the terminal accepts. A partial write removes only the bytes written,
        // and the loop tries again with the rest.
        const ssize_t n = ::write(m_master, m_ausgang.constData(), m_ausgang.size());
        if (n > 0) {
            m_ausgang.remove(0, n);
            continue;
        }
        // An interrupted write is retried. A return of 0 or any other error, such as EAGAIN,
        // leaves the rest for the write notifier.
        if (n < 0 && errno == EINTR)
            continue;
        break; // full (EAGAIN): the write notifier goes on when there is room
    }
    // The notifier is re-armed exactly when bytes remain, so it also switches itself off once the
    // backlog is gone.
    if (m_schreibNotifier)
        m_schreibNotifier->setEnabled(!m_ausgang.isEmpty());
}

void ScaleSimulator::sendeJetzt() {
    sendeRoh(nachricht());
}

void ScaleSimulator::sendeMuell(int n) {
    QByteArray muell(n, Qt::Uninitialized);
    for (char& c : muell)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    sendeRoh(muell);
}

void ScaleSimulator::lesen() {
    char puffer[256];
    // The master is non-blocking; a read that returns nothing or fails is ignored until the next
    // notification.
    const ssize_t n = ::read(m_master, puffer, sizeof puffer);
    if (n <= 0)
        return;
    m_empfangen.append(puffer, n);
    qsizetype pos = 0;
    // Each "<F>" is removed together with everything before it, so two requests in one read give
    // two counts and two answers.
    while ((pos = m_empfangen.indexOf("<F>")) >= 0) {
        m_empfangen.remove(0, pos + 3);
        ++m_anfragen;
        emit anfrageErhalten();
        if (m_typ == 1 || m_typ == 3)
            QTimer::singleShot(m_verzoegerung, this, &ScaleSimulator::sendeJetzt);
    }
    // Once the buffer holds more than 16 bytes without a request, only its last two bytes are
    // kept. That bounds memory while keeping a "<F" split across two reads.
    if (m_empfangen.size() > 16)
        m_empfangen = m_empfangen.right(2);
}

bool ScaleSimulator::befehl(const QString& zeile) {
    // Runs of blanks collapse, and leading or trailing blanks vanish: "  garbage   50 " gives the
    // words "garbage" and "50".
    const QStringList teile = zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (teile.isEmpty())
        return true;
    const QString wort = teile.at(0).toLower();
    // A missing or non-numeric second word gives 0, so "garbage" alone sends 100 bytes and
    // "interval" alone stops sending.
    const int zahl = teile.size() > 1 ? teile.at(1).toInt() : 0;
    if (wort == QLatin1String("send")) {
        sendeJetzt();
    } else if (wort == QLatin1String("garbage")) {
        sendeMuell(zahl > 0 ? zahl : 100);
    } else if (wort == QLatin1String("interval")) {
        setSendeIntervall(zahl);
    } else if (wort == QLatin1String("delay")) {
        setAntwortVerzoegerung(zahl);
    } else if (wort == QLatin1String("stop")) {
        setSendeIntervall(0);
    } else {
        bool ok = false;
        // Any other first word is read as kilograms, with a comma or a dot: "72,45" gives 72.45
        // and m_gewicht 7245. Negative values, values above 9999 and non-numbers return false and
        // leave the weight unchanged.
        const double kg = QString(teile.at(0)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || kg < 0 || kg > 9999)
            return false;
        m_gewicht = qRound(kg * 100);
    }
    return true;
}
