#pragma once

#include "platform/ui/message_box.h"

#include <QString>

namespace bench {

// Answers every message box of a benchmarked window (Yes to a question, OK
// otherwise) and keeps the last text, so a benchmark can end with what went wrong.
class QuietMessages {
public:
    QuietMessages()
    {
        ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& request) {
            last = request.text;
            return request.buttons == ui::MsgButtons::YesNo ? ui::MsgAnswer::Yes : ui::MsgAnswer::Ok;
        });
    }
    ~QuietMessages() { ui::setMessageBoxAnswerer(nullptr); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;
    QString last;
};

} // namespace bench
