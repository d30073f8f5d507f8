#pragma once

#include <QColor>
#include <QString>

class QLabel;

namespace ui {
struct CodeNavigatorBoxes;
}

namespace staff {

// The heading of a staff code window that stands without the coloured band:
// the band's label, renamed, in bold Tahoma of `points` and `color`, on the
// window's own background.
QLabel* headingWithoutBand(const ui::CodeNavigatorBoxes& boxes, const QString& objectName,
                           const QColor& color, qreal points);

} // namespace staff
