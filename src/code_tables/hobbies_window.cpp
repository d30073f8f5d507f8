#include "code_tables/hobbies_window.h"

#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "platform/db/id_limits.h"

#include <QLineEdit>

namespace code_tables {

namespace {

ui::CodeNavigatorSettings hobbySettings()
{
    ui::CodeNavigatorSettings settings;
    settings.windowName = QStringLiteral("frmHobbies");
    settings.caption = QStringLiteral("Hobbies Setup");
    settings.titleStrip = QStringLiteral("Hobbies Setup");
    settings.table = QStringLiteral("Hobbies");
    settings.idColumn = QStringLiteral("id");
    settings.nameColumn = QStringLiteral("Name");
    settings.idLabel = QStringLiteral("Hobby ID :");
    settings.nameLabel = QStringLiteral("Hobby Name :");
    settings.nameMaxLength = 35;
    settings.emptyNamePrompt = QStringLiteral("Enter hobby");
    settings.behaviour.largestId = db::kLargestSmallId;
    settings.behaviour.endOfListTitle = QStringLiteral("Hobbies");
    settings.behaviour.deleteStatusFromList = true;
    settings.behaviour.clearWhenDeletedLast = true;
    return settings;
}

} // namespace

frmHobbies::frmHobbies(QWidget* parent) : ui::CodeNavigatorForm(modMain::gcnMain(), hobbySettings(), parent)
{
    // Both boxes upper-case what is typed; the id box cannot be typed into.
    ui::attachKeyFilter(txtFields[0], modMain::UpperKey);
    ui::attachKeyFilter(txtFields[1], modMain::UpperKey);
    Form_Load();
}

} // namespace code_tables

#include "moc_hobbies_window.cpp"
