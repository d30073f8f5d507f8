/*
 * Pushes the wait cursor onto Qt's override stack and pops it on destruction.
 */
#include "platform/ui/busy_pointer.h"

#include <QApplication>
#include <QCursor>

namespace ui {

BusyPointer::BusyPointer()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyPointer::~BusyPointer()
{
    QApplication::restoreOverrideCursor();
}

} // namespace ui
