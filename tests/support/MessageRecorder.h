#pragma once

#include "app/Meldung.h"

#include <QList>
#include <QQueue>

// Records every message the program shows and answers it without a window. Answers are taken from the
// queue in order; with the queue empty, a question gets OK / Yes and everything else its only button.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();

    void answerNext(int result) { m_answers.enqueue(result); }
    const QList<MessageRecord>& messages() const { return m_messages; }
    int count() const { return static_cast<int>(m_messages.size()); }
    const MessageRecord& last() const { return m_messages.last(); }
    bool contains(const QString& textPart) const;
    void clear() { m_messages.clear(); }

private:
    QList<MessageRecord> m_messages;
    QQueue<int> m_answers;
};
