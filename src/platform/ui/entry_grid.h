#pragma once

#include <QTableWidget>
#include <functional>

class QKeyEvent;

namespace ui {

// A grid whose rows are typed into in place: Enter moves to the next row (the
// window says how), F4 opens the current cell's list where the window gives
// one, and the cell being typed into can be written before a button acts on
// the rows.
class EntryGrid : public QTableWidget {
public:
    EntryGrid(std::function<void()> onEnter, std::function<void()> onListKey, QWidget* parent);

    void commitTyping();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onEnter;
    std::function<void()> m_onListKey;
};

} // namespace ui
