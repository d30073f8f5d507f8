/*
 * Opens a window by its registered name, modally or modeless. Both functions first ask the
 * registry whether the name is built and stop with a message if it is not. They then leave the
 * work to the main window if there is one, and otherwise take the window from the registry and
 * show it themselves.
 */
#include "vehicles/window_opening.h"

#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"

#include <QDialog>

namespace vehicles {

namespace {

bool isBuilt(const QString& windowName)
{
    if (ui::WindowRegistry::instance().isBuilt(windowName))
        return true;
    ui::MsgBox(QStringLiteral("\"%1\" is not available in this version of the program.").arg(windowName),
               ui::MsgButtons::Ok, ui::MsgIcon::Information);
    return false;
}

} // namespace

void showModalOver(QWidget* owner, const QString& windowName)
{
    if (!isBuilt(windowName))
        return;
    // The main window shows its windows modally, wrapping those that are not dialogs.
    if (shell::mdiORVIK* main = shell::mdiORVIK::instance()) {
        main->openWindow(windowName, shell::ShowMode::Modal, true);
        return;
    }
    QWidget* window = ui::WindowRegistry::instance().instanceOf(windowName);
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        if (window) {
            window->setWindowModality(Qt::ApplicationModal);
            window->show();
        }
        return;
    }
    // setParent without flags would turn the dialog into a plain child drawn inside the owner;
    // passing its flags with Qt::Dialog keeps it a window of its own.
    if (owner && dialog->parentWidget() != owner)
        dialog->setParent(owner, dialog->windowFlags() | Qt::Dialog);
    ui::centerInClientArea(dialog);
    ui::runModal(dialog);
}

void showModeless(const QString& windowName)
{
    if (!isBuilt(windowName))
        return;
    if (shell::mdiORVIK* main = shell::mdiORVIK::instance()) {
        main->openWindow(windowName, shell::ShowMode::Modeless, true);
        return;
    }
    if (QWidget* window = ui::WindowRegistry::instance().instanceOf(windowName))
        window->show();
}

} // namespace vehicles
