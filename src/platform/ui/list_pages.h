#pragma once

#include "platform/db/row_page.h"

#include <QVector>
#include <functional>

class QAbstractScrollArea;

namespace ui {

// A list that shows a page of rows and reads the next when it is scrolled to
// its end, so that a large table is not read whole when its window opens.
class ListPages {
public:
    static constexpr int kPageRows = 200;

    // `readMore` is called whenever the list is scrolled to its end while more
    // rows follow; it reads them through readOn.
    void follow(QAbstractScrollArea* list, std::function<void()> readMore);
    // The list starts again from its first row.
    void restart();
    bool more() const { return m_more; }

    // The rows of the pages from where the last one ended, until a page's worth
    // is left after the reader's own leaving out, or none follow. `read` takes
    // the db::RowRange to read and gives its db::RowPage.
    template <class Read>
    auto readOn(Read read)
    {
        decltype(read(db::RowRange{}).rows) rows;
        while (m_more && rows.size() < kPageRows) {
            const auto page = read(db::RowRange{m_next, kPageRows});
            rows += page.rows;
            m_next = page.next;
            m_more = page.more;
        }
        return rows;
    }

private:
    int m_next = 0;
    bool m_more = false;
};

} // namespace ui
