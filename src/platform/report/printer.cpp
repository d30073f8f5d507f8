/*
 * Creates one high-resolution QPrinter on first call and returns it thereafter.
 */
#include "platform/report/printer.h"

#include <QPrinter>

namespace report {

QPrinter& sharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

} // namespace report
