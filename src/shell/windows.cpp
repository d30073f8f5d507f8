/*
 * Binds the name of each shell window to a factory in the window registry. The factories are
 * lambdas that run only when they are called, so registering builds no window. Each window made
 * with new here starts without a parent.
 */
#include "shell/windows.h"

#include "platform/ui/window_registry.h"
#include "shell/about_window.h"
#include "shell/backup_window.h"
#include "shell/grid_cell_editor_window.h"
#include "shell/lov_window.h"
#include "shell/orphan_rows_window.h"
#include "shell/preview_parent_window.h"
#include "shell/user_rights_window.h"
#include "shell/user_types_window.h"
#include "shell/users_window.h"
#include "shell/working_date_window.h"

namespace shell {

void registerWindows()
{
    // The name strings are lookup keys that openers pass as text, so a class renamed without its
    // string still compiles, and a changed string breaks only at run time.
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmCurrDate"), [] { return new frmCurrDate; });
    registry.registerWindow(QStringLiteral("frmAbout1"), [] { return new frmAbout1; });
    // This name is bound to the result of a function, not to a class called frmStmt.
    registry.registerWindow(QStringLiteral("frmStmt"), [] { return newPreviewWindow(); });
    registry.registerWindow(QStringLiteral("frmBackup"), [] { return new frmBackup; });
    registry.registerWindow(QStringLiteral("frmUseraccess"), [] { return new frmUseraccess; });
    registry.registerWindow(QStringLiteral("frmUserTypes"), [] { return new frmUserTypes; });
    registry.registerWindow(QStringLiteral("frmUserEntry"), [] { return new frmUserEntry; });
    registry.registerWindow(QStringLiteral("frmLov"), [] { return new frmLov; });
    registry.registerWindow(QStringLiteral("frmGrid"), [] { return new frmGrid; });
    registry.registerWindow(QStringLiteral("frmOrphanRows"), [] { return new frmOrphanRows; });
}

} // namespace shell
