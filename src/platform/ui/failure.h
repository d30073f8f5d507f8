#pragma once

#include "platform/ui/message_box.h"

#include <QString>
#include <exception>
#include <functional>

namespace ui {

// The one way a failure reaches the user: what it says (a refusal of the
// database in the user's terms, with the database's own text in the details)
// in a message box with the given title, the program's title when none is given.
void showFailure(const std::exception& error, const QString& title = QString(),
                 MsgIcon icon = MsgIcon::Exclamation);

// Runs `work` and shows whatever it throws; true when it ran through.
bool runShowingFailure(const std::function<void()>& work, const QString& title = QString(),
                       MsgIcon icon = MsgIcon::Exclamation);

} // namespace ui
