#pragma once

#include <QString>

class QAbstractItemView;
class QWidget;

namespace ui {

// A text box takes the length of the column it feeds as its limit: a line
// edit (or an editable combo's line) as its maxLength, a box of several lines
// by cutting what goes beyond. The length comes from the migrated schema
// (db::columnLength); a narrower limit the box has already is kept. The
// window families name the columns of their bound boxes themselves.
void feedsColumn(QWidget* box, const QString& table, const QString& column);
// A column of a grid: every cell editor opened in it takes the column's length.
void feedsColumn(QAbstractItemView* grid, int gridColumn, const QString& table, const QString& column);
// Every text box of the window named after one column of the table feeds
// that column, unless it names another one already: the box's name without
// its small-letter prefix is the column's ("txtRegNo": RegNo), or the column's
// after one letter of type ("txtNotes": snotes), or the column's end
// ("txtAddress": VendorAddress); a name that fits two columns feeds none.
// Boxes made later are taken when the window is shown.
void feedsTable(QWidget* window, const QString& table);

// A limit set by hand (0: none), kept with the column's when that is narrower.
void limitText(QWidget* box, int limit);

// "table.column" of the column the box (or grid column) feeds; empty when none.
QString fedColumn(const QWidget* box);
QString fedColumn(const QAbstractItemView* grid, int gridColumn);
// The most characters the box takes now; 0: no limit.
int textLimit(const QWidget* box);
// Gives an editor opened in the grid's column that column's limit (for delegates).
void limitCellEditor(QWidget* editor, const QAbstractItemView* grid, int gridColumn);

} // namespace ui
