/*
 * Gives the window registry a name and a factory for each window of these small lists. Nothing is
 * built at registration; a window comes into being when its factory is called, and each call makes
 * a new one without a parent.
 */
#include "code_tables/windows.h"

#include "code_tables/caste.h"
#include "code_tables/category_religion.h"
#include "code_tables/country_profession.h"
#include "code_tables/hobbies_window.h"
#include "code_tables/languages_window.h"
#include "code_tables/state_window.h"
#include "platform/ui/window_registry.h"

namespace code_tables {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmCaste"), [] { return new frmCaste; });
    registry.registerWindow(QStringLiteral("frmCategory"), [] { return new frmCategory; });
    registry.registerWindow(QStringLiteral("frmReligion"), [] { return new frmReligion; });
    registry.registerWindow(QStringLiteral("frmCountry"), [] { return new frmCountry; });
    registry.registerWindow(QStringLiteral("frmProfession"), [] { return new frmProfession; });
    registry.registerWindow(QStringLiteral("frmState"), [] { return new frmState; });
    // Hobbies and languages have no class to construct, so their factories call the functions that
    // configure a general navigator form.
    registry.registerWindow(QStringLiteral("frmHobbies"), [] { return hobbiesWindow(); });
    registry.registerWindow(QStringLiteral("frmLanguage"), [] { return languagesWindow(); });
}

} // namespace code_tables
