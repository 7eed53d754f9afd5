#pragma once

#include <QByteArray>

// Progress of the frame being assembled.
enum eMsgState { msNone, msStarted, msEnded, msDone };

// Assembles received bytes into messages that begin with a start character and end with an end character,
// optionally followed by a fixed number of further characters. Bytes outside a frame are dropped; a start
// character inside a frame starts it anew. The state survives a re-open of the port, so a frame cut by a
// re-open is continued by the bytes that follow.
class MessageFramer {
public:
    char MessageStartChar = 2;
    char MessageEndChar = 3;
    quint16 MessageAppendCount = 0;
    static constexpr int kMaxFrame = 65536;

    // Takes one byte; true when it completed a message, which message() then holds.
    bool feed(char c);

    eMsgState state() const { return FMessageState; }
    const QByteArray& message() const { return FMessage; }

private:
    eMsgState FMessageState = msNone;
    quint16 FMessageAppendLeft = 0;
    QByteArray FMessage;
};
