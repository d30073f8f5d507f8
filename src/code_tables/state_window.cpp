#include "code_tables/state_window.h"

#include "code_tables/code_table_settings.h"
#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QLineEdit>

namespace code_tables {

namespace {

ui::CodeNavigatorSettings stateSettings()
{
    ui::CodeNavigatorSettings settings =
        codeNavigatorSettings("frmState", "State", "State", "State", "nStateId", "tstateName", "State ID :", "State :",
                              "Enter state", "State");
    settings.foreignKey = QStringLiteral("nCounID");
    settings.lookupTable = QStringLiteral("Country");
    settings.lookupKey = QStringLiteral("nCounID");
    settings.lookupName = QStringLiteral("tCounName");
    settings.lookupLabel = QStringLiteral("Country :");
    settings.lookupBoxName = QStringLiteral("cmbCountry");
    // A new state stays shown, with "Add record", after it is saved.
    settings.behaviour.reloadAfterInsert = false;
    return settings;
}

} // namespace

frmState::frmState(QWidget* parent) : ui::MasterForm(parent)
{
    useCodeNavigator(modMain::gcnMain(), stateSettings());
    cmbCountry = navigator().lookupBox;
    ui::attachKeyFilter(navigator().txtFields[1], modMain::UpperKey);
    // A country is chosen from the list only: typed characters are dropped.
    ui::attachKeyFilter(cmbCountry, [](int) { return 0; });
    Form_Load();
}

void frmState::cmdCancel_Click()
{
    // What was typed goes, also when no state is left to show in its place.
    clearRow();
    ui::MasterForm::cmdCancel_Click();
}

} // namespace code_tables

#include "moc_state_window.cpp"
