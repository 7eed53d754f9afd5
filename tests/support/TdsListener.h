#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <thread>

// A small SQL Server stand-in for tests: it listens on the loopback interface on a free port, speaks
// enough TDS 7.4 for FreeTDS to log in and run statements, and records every request as it arrived on
// the wire (language batches as their Unicode text, remote procedure calls by name). It runs on a thread
// of its own, because the ODBC driver blocks the test's thread while it waits for an answer, and it
// stops by itself after a while even if a test forgets it.
class TdsListener {
public:
    enum class Behaviour {
        Answer,           // answers every request
        Silent,           // accepts connections and never sends a byte
        RequireEncryption // answers the pre-login asking for encryption, then closes
    };

    // What a query answers: column names and rows (int, string or null values).
    struct Table {
        QStringList columns;
        QList<QVariantList> rows;
    };
    using Answerer = std::function<std::optional<Table>(const QString& statement)>;

    explicit TdsListener(Behaviour behaviour = Behaviour::Answer, int lifetimeMs = 60000);
    ~TdsListener();
    TdsListener(const TdsListener&) = delete;
    TdsListener& operator=(const TdsListener&) = delete;

    quint16 port() const { return m_port; }

    // Answers for statements that return rows; without one, a select gets one integer column
    // "Maximum" with the value 0.
    void setAnswerer(Answerer answerer);
    // A batch whose text contains this fails with a run-time error (number 547, as a violated
    // constraint would); the batch is aborted there, as SQL Server aborts it.
    void failBatchesContaining(const QString& text);
    // From now on the listener reads requests and never answers them (a server that hangs).
    void stopAnswering() { m_hang = true; }
    // Closes every open connection at once (a server that went away) and refuses new ones.
    void dropConnections() { m_drop = true; }

    // Requests received so far: "BATCH <text>", "RPC <name>", "ATTENTION", "TRANSACTION <type>",
    // "PRELOGIN", "LOGIN".
    QStringList requests() const;
    QStringList batches() const;
    void clear();

private:
    void run(int lifetimeMs);
    void record(const QString& entry);

    Behaviour m_behaviour;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hang{false};
    std::atomic<bool> m_drop{false};
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QStringList m_requests;
    Answerer m_answerer;
    QString m_failWhen;
    std::promise<quint16>* m_portPromise = nullptr;
    std::thread m_thread;
};
