/*
 * Plays a minimal TDS server on a loopback port in a thread of its own. The constructor blocks
 * until run() publishes the port. run() polls its sockets, joins packets into messages and answers
 * each one by its type, recording one text line per request under a mutex. The answers are built
 * from small encoders for little-endian numbers, UCS-2 text, tokens and packet headers. Behaviour
 * and the flags m_stop, m_drop and m_hang, which the loop reads, decide whether it answers,
 * refuses or stops. Tests read the record through requests() and batches() and steer batch answers
 * with setAnswerer and failBatchesContaining.
 */
#include "support/TdsListener.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <future>
#include <memory>
#include <vector>

namespace {
// Type bytes of the packet header: incoming messages are dispatched on them, and every answer goes
// out as kReply.
enum PacketType : quint8 {
    kBatch = 0x01,
    kRpc = 0x03,
    kReply = 0x04,
    kAttention = 0x06,
    kTransaction = 0x0E,
    kLogin = 0x10,
    kPreLogin = 0x12,
};

// Low byte first: putLe16(out, 0x1234) appends 0x34 and then 0x12.
void putLe16(QByteArray& out, quint16 value) {
    out.append(char(value & 0xFF)).append(char(value >> 8));
}
void putLe32(QByteArray& out, quint32 value) {
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}
void putLe64(QByteArray& out, quint64 value) {
    for (int i = 0; i < 8; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}
// Each QChar becomes its 16-bit code unit, low byte first, so "Ab" gives the bytes 41 00 62 00; a
// character outside the BMP stays as its two surrogate units.
QByteArray ucs2(const QString& text) {
    QByteArray out;
    for (const QChar c : text)
        putLe16(out, c.unicode());
    return out;
}
// An odd trailing byte is dropped, since a unit needs both of its bytes.
QString fromUcs2(const QByteArray& data) {
    QString text;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        text.append(QChar(char16_t(quint8(data[i]) | (quint8(data[i + 1]) << 8))));
    return text;
}
// The longest run of printable UCS-2 text in the parameters of a remote procedure call (the statement
// of sp_cursoropen, sp_executesql, ...), found without decoding each parameter's type.
QString longestText(const QByteArray& data) {
    QString best;
    // The text may start on either byte parity, so both alignments are scanned and the longest run
    // found in either is kept.
    for (int start = 0; start < 2; ++start) {
        QString run;
        for (qsizetype i = start; i + 1 < data.size(); i += 2) {
            const QChar c(char16_t(quint8(data[i]) | (quint8(data[i + 1]) << 8)));
            if (c.isPrint() && c.unicode() < 0x0250) { // Latin scripts: names and statements
                run.append(c);
                continue;
            }
            if (run.size() > best.size())
                best = run;
            run.clear();
        }
        if (run.size() > best.size())
            best = run;
    }
    // Runs shorter than four characters count as no text, so a few stray bytes that happen to be
    // printable are not reported as a statement.
    return best.size() >= 4 ? best : QString();
}
// B_VARCHAR: a length in characters (one byte), then UCS-2.
QByteArray bVarchar(const QString& text) {
    // The length byte is text.size() cut to eight bits, so this suits texts of at most 255 units;
    // "rlw6" gives 04 followed by eight bytes.
    return QByteArray(1, char(text.size())) + ucs2(text);
}

const QByteArray kCollation = QByteArray::fromHex("0904D00034"); // Latin1_General_CI_AS

// Writes a one-byte token, the 16-bit body length and the body, which is the type byte followed by
// the new value and then the old one, each already encoded by the caller.
QByteArray envChange(quint8 type, const QByteArray& newValue, const QByteArray& oldValue) {
    QByteArray body(1, char(type));
    body += newValue + oldValue;
    QByteArray out(1, char(0xE3));
    putLe16(out, quint16(body.size()));
    return out + body;
}

// Always twelve bytes: the token, the status, a zero 16-bit field and the 64-bit row count. The
// RPC answer passes its own token in place of the default.
QByteArray done(quint16 status, quint64 rows, quint8 token = 0xFD) {
    QByteArray out(1, char(token));
    putLe16(out, status);
    putLe16(out, 0);
    putLe64(out, rows);
    return out;
}

// Builds an error token with number 547 and closes it with a done of status 0x0002, so the batch
// ends with this message. The message length is counted in UCS-2 units, not in bytes.
QByteArray errorAnswer(const QString& message) {
    QByteArray body;
    putLe32(body, 547);
    body += char(1);  // state
    body += char(16); // class: a user error that aborts the statement
    putLe16(body, quint16(message.size()));
    body += ucs2(message);
    body += bVarchar(QStringLiteral("TDSLISTENER"));
    body += bVarchar(QString());
    putLe32(body, 1);
    QByteArray out(1, char(0xAA));
    putLe16(out, quint16(body.size()));
    return out + body + done(0x0002, 0);
}

// Answers every login alike. It sends three environment changes (database master to rlw6, the
// collation, a value of 4096 for both new and old), then the acknowledgement naming the server,
// then a done.
QByteArray loginAnswer() {
    QByteArray out;
    out += envChange(1, bVarchar(QStringLiteral("rlw6")), bVarchar(QStringLiteral("master")));
    out += envChange(7, QByteArray(1, char(kCollation.size())) + kCollation, QByteArray(1, '\0'));
    out += envChange(4, bVarchar(QStringLiteral("4096")), bVarchar(QStringLiteral("4096")));
    QByteArray ack(1, char(1));
    ack += QByteArray::fromHex("74000004");
    ack += bVarchar(QStringLiteral("Microsoft SQL Server"));
    ack += QByteArray::fromHex("10000FA0");
    out += char(0xAD);
    putLe16(out, quint16(ack.size()));
    out += ack;
    out += done(0, 0);
    return out;
}

// Each option entry takes five bytes: the token, then a 16-bit offset and a 16-bit length, both
// big-endian. Five entries plus the 0xFF terminator make the 26-byte table, so the first data
// starts at offset 26, the second at 32, and so on.
QByteArray preLoginAnswer(bool requireEncryption) {
    // VERSION, ENCRYPTION, INSTOPT, THREADID, MARS, then their data.
    const int table = 5 * 5 + 1;
    QByteArray options;
    QByteArray data;
    auto option = [&](quint8 token, const QByteArray& value) {
        options.append(char(token));
        const int offset = table + data.size();
        options.append(char(offset >> 8)).append(char(offset & 0xFF));
        options.append(char(value.size() >> 8)).append(char(value.size() & 0xFF));
        data += value;
    };
    option(0x00, QByteArray::fromHex("10000FA00000"));
    // This is the only option that depends on the behaviour; with RequireEncryption the loop also
    // closes the connection after sending this answer, so no login follows on it.
    option(0x01, QByteArray(1, char(requireEncryption ? 0x03 : 0x02)));
    option(0x02, QByteArray(1, '\0'));
    option(0x03, QByteArray(4, '\0'));
    option(0x04, QByteArray(1, '\0'));
    options.append(char(0xFF));
    return options + data;
}

// Writes the column metadata first, then one row token per row, then a done carrying the row
// count; every column is declared nullable.
QByteArray resultSet(const TdsListener::Table& table) {
    QByteArray out(1, char(0x81));
    putLe16(out, quint16(table.columns.size()));
    // A column is an integer when its first non-null value is one; otherwise Unicode text.
    QList<bool> integer;
    // A column with only nulls, or a table with no rows, counts as integer. Rows {null, "x"} make
    // a text column, while {3, "x"} make an integer column in which "x" is then sent as toInt(),
    // which is 0.
    for (int c = 0; c < table.columns.size(); ++c) {
        bool isInt = true;
        for (const QVariantList& row : table.rows)
            if (!row.value(c).isNull()) {
                isInt =
                    row.value(c).typeId() == QMetaType::Int || row.value(c).typeId() == QMetaType::LongLong;
                break;
            }
        integer.append(isInt);
        putLe32(out, 0);
        putLe16(out, 0x0001); // nullable
        if (isInt) {
            out += QByteArray::fromHex("2604");
        } else {
            out += char(0xE7);
            putLe16(out, 8000);
            out += kCollation;
        }
        out += bVarchar(table.columns.at(c));
    }
    for (const QVariantList& row : table.rows) {
        out += char(0xD1);
        for (int c = 0; c < table.columns.size(); ++c) {
            const QVariant value = row.value(c);
            if (integer.at(c)) {
                // Integer cells carry a length byte: 0 for NULL, or 4 followed by the 32-bit
                // value.
                if (value.isNull()) {
                    out += char(0);
                } else {
                    out += char(4);
                    putLe32(out, quint32(value.toInt()));
                }
            } else if (value.isNull()) {
                putLe16(out, 0xFFFF);
            } else {
                const QByteArray text = ucs2(value.toString());
                putLe16(out, quint16(text.size()));
                out += text;
            }
        }
    }
    out += done(0x0010, quint64(table.rows.size()));
    return out;
}

// Cuts the payload into packets of at most 4096 bytes: an 8-byte header, then up to 4088 payload
// bytes. The header holds the type, a status whose low bit marks the last packet, the big-endian
// length, two fixed bytes, an id counting from 1 and a zero. 5000 bytes become packets of 4096 and
// 920 bytes, and only the second is marked last; an empty payload still gives one header-only last
// packet.
QByteArray packets(quint8 type, const QByteArray& payload) {
    QByteArray out;
    constexpr int kMax = 4096 - 8;
    quint8 id = 1;
    qsizetype pos = 0;
    do {
        const QByteArray part = payload.mid(pos, kMax);
        pos += part.size();
        const int length = 8 + int(part.size());
        out += char(type);
        out += char(pos >= payload.size() ? 0x01 : 0x00);
        out += char(length >> 8);
        out += char(length & 0xFF);
        out += QByteArray::fromHex("0033");
        out += char(id++);
        out += char(0);
        out += part;
    } while (pos < payload.size());
    return out;
}

// Skips the ALL_HEADERS block that leads batches, calls and transaction requests.
QByteArray withoutHeaders(const QByteArray& payload) {
    if (payload.size() < 4)
        return payload;
    const quint32 total = quint8(payload[0]) | (quint8(payload[1]) << 8) | (quint8(payload[2]) << 16) |
                          (quint32(quint8(payload[3])) << 24);
    return total <= quint32(payload.size()) ? payload.mid(total) : payload;
}

// Reads past the end as 0, so the request parsers never index outside a short message.
quint8 byteAt(const QByteArray& data, qsizetype i) {
    return i < data.size() ? quint8(data[i]) : 0;
}

// Per-client state: buffer holds received bytes not yet cut into packets, and message gathers the
// payloads of a multi-packet message until its last packet arrives.
struct Connection {
    std::unique_ptr<QTcpSocket> socket;
    QByteArray buffer;
    QByteArray message;
};
} // namespace

// Blocks until the thread has tried to listen. m_port is 0 when listening failed, and in that case
// the thread has already returned from run().
TdsListener::TdsListener(Behaviour behaviour, int lifetimeMs) : m_behaviour(behaviour) {
    std::promise<quint16> port;
    std::future<quint16> ready = port.get_future();
    m_thread = std::thread([this, lifetimeMs, p = std::move(port)]() mutable {
        // The port is published from inside run(), once the server listens.
        m_portPromise = &p;
        run(lifetimeMs);
    });
    m_port = ready.get();
}

// m_stop is read at the top of each pass of the polling loop, so join waits at most for the pass
// in progress, including any write still waiting.
TdsListener::~TdsListener() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void TdsListener::failBatchesContaining(const QString& text) {
    QMutexLocker lock(&m_mutex);
    m_failWhen = text;
}

void TdsListener::setAnswerer(Answerer answerer) {
    QMutexLocker lock(&m_mutex);
    m_answerer = std::move(answerer);
}

QStringList TdsListener::requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

// Strips the "BATCH " prefix that run() writes, so each entry is the batch text alone.
QStringList TdsListener::batches() const {
    QStringList result;
    for (const QString& request : requests())
        if (request.startsWith(QLatin1String("BATCH ")))
            result.append(request.mid(6));
    return result;
}

void TdsListener::clear() {
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

void TdsListener::record(const QString& entry) {
    QMutexLocker lock(&m_mutex);
    m_requests.append(entry);
}

// Port 0 lets the system pick a free port on localhost. The promise is set before the early
// return, so the constructor gets a value in both cases.
void TdsListener::run(int lifetimeMs) {
    QTcpServer server;
    const bool listening = server.listen(QHostAddress::LocalHost, 0);
    m_portPromise->set_value(listening ? server.serverPort() : 0);
    m_portPromise = nullptr;
    if (!listening)
        return;

    std::vector<Connection> connections;
    const QDeadlineTimer lifetime(lifetimeMs);
    while (!m_stop && !lifetime.hasExpired()) {
        if (server.waitForNewConnection(10)) {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                // Taken out of the server's ownership, so the unique_ptr is the socket's only
                // owner and closing or destroying the server cannot delete a socket still held
                // here.
                socket->setParent(nullptr);
                connections.push_back({std::unique_ptr<QTcpSocket>(socket), {}, {}});
            }
        }
        // Dropping destroys every socket and stops listening; the loop keeps running until stop or
        // lifetime, but no new client is accepted.
        if (m_drop) {
            connections.clear();
            server.close();
            continue;
        }
        for (auto it = connections.begin(); it != connections.end();) {
            QTcpSocket& socket = *it->socket;
            socket.waitForReadyRead(5);
            it->buffer += socket.readAll();
            // A socket that is no longer connected is kept while bytes remain in its buffer, so
            // requests that arrived just before the close are still processed.
            if (socket.state() != QAbstractSocket::ConnectedState && it->buffer.isEmpty()) {
                it = connections.erase(it);
                continue;
            }
            bool closeIt = false;
            while (it->buffer.size() >= 8) {
                // Bytes 2 and 3 hold the packet length, big-endian and including the header; a
                // packet not yet fully received waits for the next pass.
                const int length = (quint8(it->buffer[2]) << 8) | quint8(it->buffer[3]);
                if (length < 8 || it->buffer.size() < length)
                    break;
                const quint8 type = quint8(it->buffer[0]);
                const bool last = (quint8(it->buffer[1]) & 0x01) != 0;
                it->message += it->buffer.mid(8, length - 8);
                it->buffer.remove(0, length);
                // Only the packet with the last flag completes a message; earlier packets just add
                // their payload to message.
                if (!last)
                    continue;
                const QByteArray payload = it->message;
                it->message.clear();
                // Silent and hanging listeners still record each complete message with its type
                // number, but they send nothing back.
                if (m_behaviour == Behaviour::Silent || m_hang) {
                    record(QStringLiteral("UNANSWERED %1").arg(type));
                    continue;
                }
                QByteArray answer;
                switch (type) {
                case kPreLogin:
                    record(QStringLiteral("PRELOGIN"));
                    answer = preLoginAnswer(m_behaviour == Behaviour::RequireEncryption);
                    closeIt = m_behaviour == Behaviour::RequireEncryption;
                    break;
                case kLogin:
                    record(QStringLiteral("LOGIN"));
                    answer = loginAnswer();
                    break;
                case kBatch: {
                    const QString text = fromUcs2(withoutHeaders(payload));
                    record(QStringLiteral("BATCH ") + text);
                    std::optional<Table> table;
                    bool fail = false;
                    {
                        QMutexLocker lock(&m_mutex);
                        // A matching failure text takes precedence: the answerer is not asked
                        // about that batch. An empty failure text matches nothing.
                        fail = !m_failWhen.isEmpty() && text.contains(m_failWhen);
                        if (m_answerer && !fail)
                            table = m_answerer(text);
                    }
                    if (fail) {
                        answer = errorAnswer(QStringLiteral("The statement conflicted with a constraint."));
                        break;
                    }
                    // Without a table from the answerer, any select gets one row with a single
                    // column Maximum holding 0; other batches get a done reporting one row.
                    if (!table && text.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
                        table = Table{{QStringLiteral("Maximum")}, {{QVariant(0)}}};
                    answer = table ? resultSet(*table) : done(0x0010, 1);
                    break;
                }
                case kRpc: {
                    const QByteArray body = withoutHeaders(payload);
                    // The procedure name is either UCS-2 text after its length in characters or,
                    // when the length is 0xFFFF, a numeric id. The id is recorded as "#" and its
                    // low byte, so id 2 is recorded as "RPC #2", and the parameters start after
                    // four bytes.
                    const quint16 nameLength = byteAt(body, 0) | (byteAt(body, 1) << 8);
                    const QString name = nameLength == 0xFFFF ? QStringLiteral("#%1").arg(byteAt(body, 2))
                                                              : fromUcs2(body.mid(2, nameLength * 2));
                    // The parameters after the name are scanned for their longest text, so the
                    // record shows the statement the call carried without decoding parameter
                    // types.
                    const QString text = longestText(body.mid(nameLength == 0xFFFF ? 4 : 2 + nameLength * 2));
                    record(QStringLiteral("RPC ") + name +
                           (text.isEmpty() ? QString() : QLatin1Char(' ') + text));
                    answer = done(0x0010, 1, 0xFE);
                    break;
                }
                case kAttention:
                    record(QStringLiteral("ATTENTION"));
                    answer = done(0x0020, 0);
                    break;
                case kTransaction: {
                    const QByteArray body = withoutHeaders(payload);
                    // The first byte after the headers is recorded as the request's type number.
                    record(QStringLiteral("TRANSACTION %1").arg(byteAt(body, 0)));
                    answer = done(0, 0);
                    break;
                }
                default:
                    record(QStringLiteral("UNKNOWN %1").arg(type));
                    answer = done(0x0002, 0);
                    break;
                }
                // Each answer is written as reply packets and given up to one second to go out
                // before the next message in this buffer is handled.
                socket.write(packets(kReply, answer));
                socket.waitForBytesWritten(1000);
            }
            // The socket is closed only after its whole buffer has been processed, so the answer
            // to the prelogin goes out first.
            if (closeIt) {
                socket.disconnectFromHost();
                it = connections.erase(it);
                continue;
            }
            ++it;
        }
    }
}
