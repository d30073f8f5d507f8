#pragma once

class QWidget;

namespace shell {

// The printer set-up dialog; what is chosen applies to every later print.
void PrintSetup(QWidget* owner);

} // namespace shell
