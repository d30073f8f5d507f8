/*
 * Makes the hobbies window from the general navigator form, with no window class of its own: the
 * settings name the table and its columns, and the key filters are attached from outside once the
 * form exists.
 */
#include "code_tables/hobbies_window.h"

#include "code_tables/code_table_settings.h"
#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QLineEdit>

namespace code_tables {

namespace {

ui::CodeNavigatorSettings hobbySettings()
{
    ui::CodeNavigatorSettings settings =
        codeNavigatorSettings("frmHobbies", "Hobbies Setup", "Hobbies Setup", "Hobbies", "id", "Name", "Hobby ID :",
                              "Hobby Name :", "Enter hobby", "Hobbies");
    // Set on the returned copy, after the shared settings are filled in, so other navigator
    // windows keep their own name length.
    settings.nameMaxLength = 35;
    return settings;
}

} // namespace

ui::CodeNavigatorForm* hobbiesWindow(QWidget* parent)
{
    auto* window = new ui::CodeNavigatorForm(modMain::gcnMain(), hobbySettings(), parent);
    // Both boxes upper-case what is typed; the id box cannot be typed into.
    ui::attachKeyFilter(window->navigator().txtFields[0], modMain::UpperKey);
    ui::attachKeyFilter(window->navigator().txtFields[1], modMain::UpperKey);
    return window;
}

} // namespace code_tables
