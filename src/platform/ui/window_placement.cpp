/*
 * Centres a window by moving its MDI frame within the viewport, or the window itself over its
 * parent's top-level window, else on the primary screen.
 */
#include "platform/ui/window_placement.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace ui {

void centerInClientArea(QWidget* window)
{
    if (!window)
        return;
    QWidget* frame = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame = sub;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea()) {
        const QSize area = sub->mdiArea()->viewport()->size();
        // In an 800-wide viewport a 600-wide frame goes to x = 100; a 1000-wide one would get
        // -100, which qMax raises to 0.
        sub->move(qMax(0, (area.width() - sub->width()) / 2), qMax(0, (area.height() - sub->height()) / 2));
        return;
    }
    QRect host;
    if (frame->parentWidget())
        host = frame->parentWidget()->window()->geometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        host = screen->availableGeometry();
    if (host.isValid())
        frame->move(host.center() - QPoint(frame->width() / 2, frame->height() / 2));
}

} // namespace ui
