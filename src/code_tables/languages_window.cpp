/*
 * Makes the languages window in the same way as the hobbies window: the general navigator form,
 * driven by settings for the table Languages, with a key filter added afterwards.
 */
#include "code_tables/languages_window.h"

#include "code_tables/code_table_settings.h"
#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QLineEdit>

namespace code_tables {

namespace {

ui::CodeNavigatorSettings languageSettings()
{
    ui::CodeNavigatorSettings settings =
        codeNavigatorSettings("frmLanguage", "Language Setup", "Language Setup", "Languages", "nLanguageId", "tLanguage",
                              "Language Id :", "Language :", "Enter language", "Languages");
    settings.nameMaxLength = 35;
    return settings;
}

} // namespace

ui::CodeNavigatorForm* languagesWindow(QWidget* parent)
{
    auto* window = new ui::CodeNavigatorForm(modMain::gcnMain(), languageSettings(), parent);
    // Field 1 is the name box. The id box, field 0, gets no filter here, unlike in the hobbies
    // window.
    ui::attachKeyFilter(window->navigator().txtFields[1], modMain::UpperKey);
    return window;
}

} // namespace code_tables
