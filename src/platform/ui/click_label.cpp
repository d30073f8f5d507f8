/*
 * Makes a label act as a button by handling mouse releases and by restyling its font when the
 * pointer enters or leaves.
 */
#include "platform/ui/click_label.h"

#include <QMouseEvent>

namespace ui {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setMinimumWidth(80);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the label and released outside it does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::setEmphasis(bool on)
{
    QFont f = font();
    f.setBold(on);
    f.setUnderline(on);
    setFont(f);
}

void ClickLabel::enterEvent(QEnterEvent* event)
{
    setEmphasis(true);
    QLabel::enterEvent(event);
}

void ClickLabel::leaveEvent(QEvent* event)
{
    setEmphasis(false);
    QLabel::leaveEvent(event);
}

} // namespace ui

#include "moc_click_label.cpp"
