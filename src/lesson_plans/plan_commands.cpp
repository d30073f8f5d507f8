/*
 * Builds the command buttons of a plan window's strip and stores their pointers in the caller's
 * struct. No click is connected here, so the caller wires the buttons after this returns.
 */
#include "lesson_plans/plan_commands.h"

#include "platform/ui/record_navigator.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace lesson_plans {

void addPlanCommands(QWidget* strip, QHBoxLayout* row, PlanCommands& commands)
{
    commands.cmdEdit = ui::addCommandButton(strip, row, "cmdEdit", QStringLiteral("&Edit"), QStyle::SP_FileDialogDetailedView);
    commands.cmdDelete = ui::addCommandButton(strip, row, "cmdDelete", QStringLiteral("&Delete"), QStyle::SP_TrashIcon);
    commands.cmdSave = ui::addCommandButton(strip, row, "cmdSave", QStringLiteral("&Save"), QStyle::SP_DialogSaveButton);
    commands.cmdCancel =
        ui::addCommandButton(strip, row, "cmdCancel", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton);
    // The mnemonic is on the x because Alt+E already belongs to Edit.
    commands.cmdClose = ui::addCommandButton(strip, row, "cmdClose", QStringLiteral("E&xit"), QStyle::SP_DialogCloseButton);
}

} // namespace lesson_plans
