#pragma once

#include "core/MessageSink.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ovl::test {

struct RecordedMessage {
    std::string text;
    MessageIcon icon = MessageIcon::Information;

    bool operator==(const RecordedMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RecordedMessage& message) {
    static constexpr const char* kIcons[] = {"exclamation", "error", "information", "question"};
    return out << '[' << kIcons[static_cast<int>(message.icon)] << "] " << message.text;
}

// A message sink that keeps every message and question instead of showing them; questions
// get the answer set in m_bAnswer.
class RecordingMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageIcon icon) override {
        m_messages.push_back({text, icon});
        if (m_onShow)
            m_onShow(m_messages.back());
    }
    bool AskYesNo(const std::string& text) override {
        m_messages.push_back({text, MessageIcon::Question});
        return m_bAnswer;
    }

    std::vector<RecordedMessage> m_messages;
    bool m_bAnswer = true;
    // Called as each message is shown, for a test that looks at what shows beside the box.
    std::function<void(const RecordedMessage&)> m_onShow;
};

} // namespace ovl::test
