/*
 * Reads further pages as the user scrolls: reaching the bar's end calls the reader while m_more
 * holds, and restart sets that before a first reading.
 */
#include "platform/ui/list_pages.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace ui {

void ListPages::follow(QAbstractScrollArea* list, std::function<void()> readMore)
{
    QScrollBar* bar = list->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::valueChanged, list, [this, bar, readMore = std::move(readMore)](int value) {
        if (m_more && value >= bar->maximum())
            readMore();
    });
}

void ListPages::restart()
{
    m_next = 0;
    m_more = true;
}

} // namespace ui
