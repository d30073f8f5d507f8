#pragma once

#include <QColor>

namespace report_cards {

// A mark below its bar, and one at or above it.
inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);

} // namespace report_cards
