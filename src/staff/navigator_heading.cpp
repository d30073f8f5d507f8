#include "staff/navigator_heading.h"

#include "platform/ui/master_form.h"

#include <QLabel>

namespace staff {

QLabel* headingWithoutBand(const ui::CodeNavigatorBoxes& boxes, const QString& objectName,
                           const QColor& color, qreal points)
{
    boxes.Picture1->setAutoFillBackground(false);
    QLabel* heading = boxes.Label3;
    heading->setObjectName(objectName);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(true);
    heading->setFont(font);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, color);
    heading->setPalette(palette);
    return heading;
}

} // namespace staff
