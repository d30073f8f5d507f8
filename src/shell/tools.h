#pragma once

namespace Tools {

// Brings a running calculator forward or starts one.
void OpenCalculator();

} // namespace Tools
