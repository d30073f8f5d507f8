#pragma once

class QPrinter;

namespace report {

// The printer settings every preview and print of the program uses.
QPrinter& sharedPrinter();

} // namespace report
