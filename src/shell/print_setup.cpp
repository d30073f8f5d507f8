/*
 * Runs a modal print dialog directly on the shared report printer; the dialog deletes itself on
 * closing.
 */
#include "shell/print_setup.h"

#include "platform/report/printer.h"
#include "platform/ui/modal.h"

#include <QPrintDialog>

namespace shell {

void PrintSetup(QWidget* owner)
{
    auto* dialog = new QPrintDialog(&report::sharedPrinter(), owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ui::runModal(dialog);
}

} // namespace shell
