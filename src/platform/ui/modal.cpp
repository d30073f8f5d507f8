#include "platform/ui/modal.h"

#include <QDialog>

namespace ui {

namespace {
ModalRunner g_runner;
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

} // namespace ui
