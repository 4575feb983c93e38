#pragma once

#include "core/MessageSink.h"

namespace ovl::gui {

// Messages as modal boxes with their icon; questions with Yes and No. The buttons speak the
// user's language; Yes and No answer to their first letter, and Escape answers No.
class WxMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    bool AskYesNo(const std::string& text) override;
};

} // namespace ovl::gui
