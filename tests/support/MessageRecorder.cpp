/*
 * Installs a responder that logs each message and picks its answer; the destructor empties the
 * responder again, so the lambda holding this is never called after the recorder is gone.
 */
#include "support/MessageRecorder.h"

MessageRecorder::MessageRecorder() {
    setMessageResponder([this](const MessageRecord& record) {
        m_messages.append(record);
        if (!m_answers.isEmpty())
            return m_answers.dequeue();
        // OK is checked before Yes, so a message offering both gets mrOk.
        if (record.buttons & mbOK)
            return int(mrOk);
        if (record.buttons & mbYes)
            return int(mrYes);
        return int(mrCancel);
    });
}

MessageRecorder::~MessageRecorder() {
    setMessageResponder({});
}

bool MessageRecorder::contains(const QString& textPart) const {
    for (const MessageRecord& m : m_messages)
        if (m.text.contains(textPart))
            return true;
    return false;
}
