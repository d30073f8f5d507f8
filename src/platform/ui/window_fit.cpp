#include "platform/ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

const char* const kScrollName = "qt_fit_scroll";
const char* const kFitterName = "qt_window_fitter";

QWidget* frameOf(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

// The size the frame adds around the window: title bar and borders, of its
// MDI frame, or of a window of its own once the platform has framed it.
QSize frameExtra(QWidget* window)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub) {
        if (!window->isWindow() || !window->windowHandle())
            return {0, 0};
        const QMargins margins = window->windowHandle()->frameMargins();
        return {margins.left() + margins.right(), margins.top() + margins.bottom()};
    }
    const int margin = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    return {2 * margin, title + margin};
}

QScrollArea* scrollOf(QWidget* window)
{
    return window->findChild<QScrollArea*>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly);
}

// Moves the window's layout, with the widgets it holds, onto a page inside a
// scroll area that becomes the window's only content.
QScrollArea* addScrollArea(QWidget* window)
{
    if (QScrollArea* existing = scrollOf(window))
        return existing;
    QLayout* layout = window->layout();
    if (!layout)
        return nullptr;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("qt_fit_page"));
    page->setLayout(layout); // takes the layout and its widgets off the window
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QLatin1String(kScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return scroll;
}

// What the window's content asks for: its layout's size hint, the page's
// inside a scroll area with room for the scroll bars.
QSize contentHint(QWidget* window)
{
    if (QScrollArea* scroll = scrollOf(window)) {
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        return scroll->widget()->sizeHint() + QSize(bar + 2, bar + 2);
    }
    return window->sizeHint();
}

QSize contentMinimum(QWidget* window)
{
    if (scrollOf(window))
        return {};
    return window->minimumSizeHint().expandedTo(window->minimumSize());
}

// Keeps the window as large as its content asks, within its work area.
class WindowFitter : public QObject {
public:
    WindowFitter(QWidget* window, QSize asked) : QObject(window), m_window(window), m_asked(asked)
    {
        setObjectName(QLatin1String(kFitterName));
        window->installEventFilter(this);
        fit(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window of its own learns its frame when it is shown.
        if ((event->type() == QEvent::LayoutRequest || (event->type() == QEvent::Show && watched == m_window)) && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                if (m_window)
                    fit(false);
            });
        }
        return QObject::eventFilter(watched, event);
    }

    void fit(bool first)
    {
        QWidget* frame = frameOf(m_window);
        if (frame->isMaximized() || frame->isMinimized() || frame->isFullScreen())
            return;
        const QRect area = workArea(m_window);
        if (!area.isValid())
            return;
        const QSize extra = frameExtra(m_window);
        const QSize room = area.size() - extra;
        const QSize minimum = contentMinimum(m_window);
        if (minimum.width() > room.width() || minimum.height() > room.height()) {
            if (QScrollArea* scroll = addScrollArea(m_window))
                scroll->widget()->installEventFilter(this);
        }
        QSize wanted = contentHint(m_window);
        if (first && m_asked.isValid())
            wanted = wanted.expandedTo(m_asked);
        if (!first)
            wanted = wanted.expandedTo(m_window->size());
        wanted = wanted.expandedTo(contentMinimum(m_window)).boundedTo(room);
        // An MDI frame's size holds its title bar and borders; a window of
        // its own is sized without them.
        const QSize frameSize = frame == m_window ? wanted : wanted + extra;
        if (frame->size() != frameSize)
            frame->resize(frameSize);
        keepInside(frame, area);
    }

private:
    static void keepInside(QWidget* frame, const QRect& area)
    {
        // An MDI frame's position is inside its area; a window of its own is on the screen.
        const bool child = qobject_cast<QMdiSubWindow*>(frame) != nullptr;
        const QRect bounds = child ? QRect(QPoint(0, 0), area.size()) : area;
        QRect geometry = child ? frame->geometry() : frame->frameGeometry();
        const int x = qBound(bounds.left(), geometry.left(), qMax(bounds.left(), bounds.right() + 1 - geometry.width()));
        const int y = qBound(bounds.top(), geometry.top(), qMax(bounds.top(), bounds.bottom() + 1 - geometry.height()));
        if (x != geometry.left() || y != geometry.top())
            frame->move(frame->pos() + QPoint(x - geometry.left(), y - geometry.top()));
    }

    QPointer<QWidget> m_window;
    QSize m_asked;
    bool m_pending = false;
};

} // namespace

QRect workArea(const QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && sub->mdiArea())
        return QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size());
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void fitToWorkArea(QWidget* window, QSize asked)
{
    if (!window)
        return;
    if (auto* fitter = window->findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly)) {
        static_cast<WindowFitter*>(fitter)->fit(false);
        return;
    }
    new WindowFitter(window, asked);
}

} // namespace ui
