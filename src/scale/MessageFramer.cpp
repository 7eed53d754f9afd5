#include "scale/MessageFramer.h"

bool MessageFramer::feed(char c) {
    // The first matching rule applies: the characters after the end character belong to the message
    // whatever they are, even start or end characters.
    if (FMessageState == msEnded) {
        FMessage.append(c);
        if (FMessageAppendLeft > 0)
            --FMessageAppendLeft;
        if (FMessageAppendLeft == 0) {
            FMessageState = msDone;
            return true;
        }
        return false;
    }
    if (c == MessageStartChar) {
        FMessageState = msStarted;
        FMessage = QByteArray(1, c);
        return false;
    }
    if (c == MessageEndChar) {
        if (FMessageState != msStarted)
            return false; // an end without a start is dropped
        FMessage.append(c);
        FMessageState = msEnded;
        if (MessageAppendCount == 0) {
            FMessageState = msDone;
            return true;
        }
        FMessageAppendLeft = MessageAppendCount;
        return false;
    }
    if (FMessageState == msStarted) {
        FMessage.append(c);
        // A line that never ends (noise, a wrong baud rate) must not grow without bound: no scale sends
        // frames anywhere near this long.
        if (FMessage.size() > kMaxFrame) {
            FMessageState = msNone;
            FMessage.clear();
        }
    }
    return false;
}
