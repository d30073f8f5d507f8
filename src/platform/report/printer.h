#pragma once

class QPrinter;

namespace report {

// The printer settings every preview and print of the program uses.
QPrinter& sharedPrinter();

// The printer at the screen's resolution that previews draw their pages on;
// made once, since making one asks the print system for its default printer.
QPrinter& previewPrinter();

} // namespace report
