#include "lesson_plans/plan_commands.h"

#include "platform/ui/record_navigator.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace lesson_plans {

void addPlanCommands(QWidget* strip, QHBoxLayout* row, QPushButton*& edit, QPushButton*& remove, QPushButton*& save,
                     QPushButton*& cancel, QPushButton*& close)
{
    edit = ui::addCommandButton(strip, row, "cmdEdit", QStringLiteral("&Edit"), QStyle::SP_FileDialogDetailedView);
    remove = ui::addCommandButton(strip, row, "cmdDelete", QStringLiteral("&Delete"), QStyle::SP_TrashIcon);
    save = ui::addCommandButton(strip, row, "cmdSave", QStringLiteral("&Save"), QStyle::SP_DialogSaveButton);
    cancel = ui::addCommandButton(strip, row, "cmdCancel", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton);
    close = ui::addCommandButton(strip, row, "cmdClose", QStringLiteral("E&xit"), QStyle::SP_DialogCloseButton);
}

} // namespace lesson_plans
