/*
 * Sends each modal dialog and context menu to an installed runner, whose return value is passed
 * straight back; while none is installed, Qt's own blocking exec is used.
 */
#include "platform/ui/modal.h"

#include <QDialog>
#include <QMenu>

namespace ui {

namespace {
ModalRunner g_runner;
PopupMenuRunner g_popupRunner;
}

void setModalRunner(ModalRunner runner)
{
    g_runner = std::move(runner);
}

int runModal(QDialog* dialog)
{
    if (g_runner)
        return g_runner(dialog);
    return dialog->exec();
}

void setPopupMenuRunner(PopupMenuRunner runner)
{
    g_popupRunner = std::move(runner);
}

QAction* runPopupMenu(QMenu* menu, const QPoint& position)
{
    if (g_popupRunner)
        return g_popupRunner(menu, position);
    return menu->exec(position);
}

} // namespace ui
