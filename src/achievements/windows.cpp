/*
 * Maps window names to factories, so that the registry can build an achievements window from its
 * name alone. Four of the five names share one form class and differ only in the list handed to
 * it.
 */
#include "achievements/windows.h"

#include "achievements/list_windows.h"
#include "achievements/proficiency_window.h"
#include "platform/ui/window_registry.h"

namespace achievements {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    // The factories capture nothing, and each call makes a new form.
    registry.registerWindow(QStringLiteral("frmProficiency"), [] { return new frmProficiency; });
    registry.registerWindow(QStringLiteral("frmArts"), [] { return new AchievementListForm(artsList); });
    registry.registerWindow(QStringLiteral("frmSports"), [] { return new AchievementListForm(sportsList); });
    registry.registerWindow(QStringLiteral("frmArtsAchievements"), [] { return new AchievementListForm(artAchievementsList); });
    registry.registerWindow(QStringLiteral("frmSportsAchievements"), [] { return new AchievementListForm(sportsAchievementsList); });
}

} // namespace achievements
