#pragma once

#include "platform/report/report_layout.h"

#include <QRectF>
#include <QVector>

namespace report {

// Places the school's heading from `top` down and gives the height it takes.
// The emblem stands at the left; the name and the address are centred in the
// room beside it (as much room is left free on the right, so they stand in
// the middle of the page) and never run over it. A long name is set smaller
// and then wrapped, never cut.
double placeLetterhead(const Letterhead& letterhead, const QRectF& content, double top, QVector<PageItem>& items);

} // namespace report
