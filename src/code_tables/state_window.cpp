#include "code_tables/state_window.h"

#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "platform/db/id_limits.h"

#include <QLineEdit>

namespace code_tables {

namespace {

ui::CodeNavigatorSettings stateSettings()
{
    ui::CodeNavigatorSettings settings;
    settings.windowName = QStringLiteral("frmState");
    settings.caption = QStringLiteral("State");
    settings.titleStrip = QStringLiteral("State");
    settings.table = QStringLiteral("State");
    settings.idColumn = QStringLiteral("nStateId");
    settings.nameColumn = QStringLiteral("tstateName");
    settings.idLabel = QStringLiteral("State ID :");
    settings.nameLabel = QStringLiteral("State :");
    settings.emptyNamePrompt = QStringLiteral("Enter state");
    settings.foreignKey = QStringLiteral("nCounID");
    settings.lookupTable = QStringLiteral("Country");
    settings.lookupKey = QStringLiteral("nCounID");
    settings.lookupName = QStringLiteral("tCounName");
    settings.lookupLabel = QStringLiteral("Country :");
    settings.lookupBoxName = QStringLiteral("cmbCountry");
    settings.behaviour.largestId = db::kLargestSmallId;
    settings.behaviour.endOfListTitle = QStringLiteral("State");
    // A new state stays shown, with "Add record", after it is saved.
    settings.behaviour.reloadAfterInsert = false;
    settings.behaviour.cancelClears = true;
    settings.behaviour.deleteStatusFromList = true;
    settings.behaviour.clearWhenDeletedLast = true;
    return settings;
}

} // namespace

frmState::frmState(QWidget* parent) : ui::CodeNavigatorForm(modMain::gcnMain(), stateSettings(), parent)
{
    cmbCountry = lookupBox();
    ui::attachKeyFilter(txtFields[1], modMain::UpperKey);
    // A country is chosen from the list only: typed characters are dropped.
    ui::attachKeyFilter(cmbCountry, [](int) { return 0; });
    Form_Load();
}

} // namespace code_tables

#include "moc_state_window.cpp"
