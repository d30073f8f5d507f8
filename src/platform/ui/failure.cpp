/*
 * Turns a caught exception into a message box; runShowingFailure wraps the work, hands what it
 * catches to showFailure and tells its caller by the result.
 */
#include "platform/ui/failure.h"

#include "platform/db/db_error.h"

namespace ui {

void showFailure(const std::exception& error, const QString& title, MsgIcon icon)
{
    MsgBox(MessageBoxRequest{db::describe(error), MsgButtons::Ok, icon, title, db::details(error)});
}

bool runShowingFailure(const std::function<void()>& work, const QString& title, MsgIcon icon)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        showFailure(error, title, icon);
        return false;
    }
}

} // namespace ui
