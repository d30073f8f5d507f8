/*
 * Lets the user pick a value for a grid column from the shared list of values. The query runs here
 * to find out whether it has rows, and again when the list fills itself. The choice comes back
 * through modMain::goLovTarget and modMain::gsLovSecond, so both are set before ShowLov.
 */
#include "shell/grid_pick_list.h"

#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/message_box.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"

#include <QLineEdit>
#include <QSqlQuery>

namespace shell {

std::optional<ui::PickedRow> pickGridRow(QWidget* window, const ui::BatchGridPick& pick, const QString& title)
{
    {
        // The inner block ends the busy pointer and the trial query before the list opens.
        ui::BusyPointer busy;
        QSqlQuery rows = modMain::gcnMain().exec(pick.query.sql, pick.query.params);
        if (!rows.next()) {
            ui::MsgBox(QStringLiteral("No Data found"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, title);
            return std::nullopt;
        }
    }
    modMain::SetupLov(pick.query, pick.caption, pick.heading1, pick.heading2, pick.width1, pick.width2, 2, 1);
    QLineEdit chosen;
    modMain::goLovTarget = &chosen;
    modMain::gsLovSecond.clear();
    if (ShowLov(window) != QDialog::Accepted)
        return std::nullopt;
    return ui::PickedRow{chosen.text(), modMain::gsLovSecond};
}

} // namespace shell
