#include "achievements/windows.h"

#include "achievements/list_windows.h"
#include "achievements/proficiency_window.h"
#include "platform/ui/window_registry.h"

namespace achievements {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmProficiency"), [] { return new frmProficiency; });
    registry.registerWindow(QStringLiteral("frmArts"), [] { return new frmArts; });
    registry.registerWindow(QStringLiteral("frmSports"), [] { return new frmSports; });
    registry.registerWindow(QStringLiteral("frmArtsAchievements"), [] { return new frmArtsAchievements; });
    registry.registerWindow(QStringLiteral("frmSportsAchievements"), [] { return new frmSportsAchievements; });
}

} // namespace achievements
