/*
 * Restyles widgets that a window has already built, setting fonts, palette and fill on them in
 * place and creating none.
 */
#include "staff/navigator_heading.h"

#include "platform/ui/master_form.h"

#include <QLabel>
#include <QPushButton>

namespace staff {

QLabel* headingWithoutBand(const ui::CodeNavigatorBoxes& boxes, const QString& objectName,
                           const QColor& color, qreal points)
{
    // An unfilled box paints no background of its own, so what lies behind it shows around the
    // heading.
    boxes.Picture1->setAutoFillBackground(false);
    QLabel* heading = boxes.Label3;
    heading->setObjectName(objectName);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(true);
    heading->setFont(font);
    QPalette palette = heading->palette();
    // Only the text colour changes in this copy; the palette's other roles go back as they were.
    palette.setColor(QPalette::WindowText, color);
    heading->setPalette(palette);
    return heading;
}

void makeBoldTahoma(QWidget* widget)
{
    QFont font(QStringLiteral("Tahoma"), widget->font().pointSize());
    font.setBold(true);
    widget->setFont(font);
}

void makeButtonsBoldTahoma(const ui::MasterForm& window)
{
    for (QPushButton* button : {window.cmdAdd, window.cmdEdit, window.cmdDelete, window.cmdUpdate, window.cmdCancel,
                                window.cmdClose})
        makeBoldTahoma(button);
}

} // namespace staff
