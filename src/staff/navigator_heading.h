#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace ui {
struct CodeNavigatorBoxes;
class MasterForm;
}

namespace staff {

// The heading of a staff code window that stands without the coloured band:
// the band's label, renamed, in bold Tahoma of `points` and `color`, on the
// window's own background.
QLabel* headingWithoutBand(const ui::CodeNavigatorBoxes& boxes, const QString& objectName,
                           const QColor& color, qreal points);

// Bold Tahoma at the widget's own size, as the labels and buttons of the
// staff code windows that stand without the band.
void makeBoldTahoma(QWidget* widget);
// The six command buttons of such a window.
void makeButtonsBoldTahoma(const ui::MasterForm& window);

} // namespace staff
