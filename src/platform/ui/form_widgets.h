#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <initializer_list>

class QBoxLayout;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Widgets that many windows build the same way, so that they look and
// behave alike wherever they appear.
namespace ui {

// Makes a label's font the bold heading font, `scale` times the usual size.
void setHeadingFont(QLabel* label, qreal scale);
// A centred heading label with that font.
QLabel* makeHeading(const QString& objectName, const QString& text, QWidget* parent, qreal scale);

// A label naming `box`: the letter after "&" is its shortcut, which moves to the box.
QLabel* makeCaption(const QString& text, QWidget* box, QWidget* parent);

// A command button with its object name and tool tip that Enter in another
// box never presses.
QPushButton* makeCommandButton(const char* objectName, const QString& caption, const QString& toolTip, QWidget* parent);
// The same button, added at the end of `row`.
QPushButton* appendCommandButton(QBoxLayout* row, const char* objectName, const QString& caption,
                                 const QString& toolTip, QWidget* parent);

// The small "v" button (cmdAddFlex) that adds the typed entry as a row of the grid below it.
QPushButton* makeAddBelowButton(QWidget* parent);

// The coloured strip across the top of a window: white text on the banner's
// navy, unless another colour is given.
void paintBanner(QWidget* strip, const QColor& colour = QColor(0x1f, 0x3a, 0x68));

// The five commands of a window that edits a grid of rows: cmdNew ("&Add
// Row"), cmdEdit, cmdDelete ("&Del Row"), cmdSave and cmdCancel, made in that
// order and centred in `row`. Enter in a cell never presses one of them.
void addGridCommandButtons(QWidget* parent, QHBoxLayout* row, QPushButton*& add, QPushButton*& edit,
                           QPushButton*& remove, QPushButton*& save, QPushButton*& cancel);

// Edit, Delete, Save and Cancel of a window that edits its grid in place,
// under the names its members and tests use, captioned and tipped as the
// usual operation row (OperationRow::standardButtons) is. The window
// connects them to its own steps.
struct GridEditCommands {
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Makes the four under `parent` and appends them to `row` in that order;
    // Enter in another box presses none of them.
    void addGridEditCommands(QWidget* parent, QBoxLayout* row);
};

// A report window's Print and Close buttons (cmdPrint, cmdClose),
// right-aligned in one row; Enter in a box presses neither.
QHBoxLayout* printCloseRow(QWidget* parent, const QString& printCaption, const QString& closeCaption,
                           QPushButton*& print, QPushButton*& close);

// A date box with a calendar, dates shown day first (dd/MM/yyyy).
QDateEdit* makeDatePicker(QWidget* parent);

// A grid cell the user can select but not edit.
QTableWidgetItem* readOnlyCell(const QString& text);

// Widens each shown column of the grid that is narrower than its heading
// (shown bold while its column holds the selection) to the heading's width.
void widenToHeadings(QTableView* grid);

// Tab moves through the widgets in the order given.
void setTabChain(std::initializer_list<QWidget*> widgets);

// Leaves none of the radio buttons chosen, which their exclusive group does
// not let a click do.
void clearChoice(const QList<QRadioButton*>& options);

// Ticks or unticks every top-level row of a tick list (in its first column).
void tickAllRows(QTreeWidget* list, bool ticked);
// The top-level rows of a tick list ticked in their first column, in order.
QList<QTreeWidgetItem*> tickedRows(const QTreeWidget* list);

} // namespace ui
