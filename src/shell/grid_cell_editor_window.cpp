/*
 * Edits a table through one line edit laid over the current cell. An arrow key pressed in the box
 * is caught by eventFilter and passed to txtCell_KeyDown, which moves the current cell; the
 * table's signal then runs flxGrid_EnterCell, which places the box and loads the cell's text. Each
 * text change is written by txtCell_Change to whichever cell is current, so the current cell must
 * move before the box's text is replaced.
 */
#include "shell/grid_cell_editor_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

// 0 stands for any key that does not move the cell; eventFilter leaves those to the editor.
int keyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return kKeyLeft;
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Right:
        return kKeyRight;
    case Qt::Key_Down:
        return kKeyDown;
    default:
        return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    // The modifiers are packed as bits: Shift 1, Control 2, Alt 4, so Shift with Alt gives 5.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

frmGrid::frmGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGrid"));
    setWindowTitle(QStringLiteral("Form1"));

    flxGrid = new QTableWidget(this);
    flxGrid->setObjectName(QStringLiteral("flxGrid"));
    flxGrid->verticalHeader()->hide();
    flxGrid->horizontalHeader()->setHighlightSections(false);
    // The table's own editors stay off because txtCell does the editing.
    flxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    flxGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flxGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Not in the layout: it floats over whichever cell is current, inside the grid.
    txtCell = new QLineEdit(QStringLiteral("TEXT"), flxGrid->viewport());
    txtCell->setObjectName(QStringLiteral("txtCell"));
    // The filter sees the arrow keys before the line edit uses them to move its caret.
    txtCell->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flxGrid);

    // The table reports -1 when no cell is current, and there is then nothing to place the box on.
    connect(flxGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column >= 0)
            flxGrid_EnterCell();
    });
    connect(txtCell, &QLineEdit::textChanged, this, &frmGrid::txtCell_Change);

    // Runs after the connections are made, since its setCurrentCell(0, 0) relies on the signal to
    // load the first cell in place of the starting "TEXT".
    Form_Load();
}

void frmGrid::Form_Load()
{
    // Four grid rows, the first of them the heading; no fixed column.
    flxGrid->setColumnCount(4);
    flxGrid->setRowCount(3);
    // Blank labels replace the column numbers the table would show by default.
    flxGrid->setHorizontalHeaderLabels(QStringList(4, QString()));

    // With both scroll bars off, the fixed size has to hold the frame on both sides, the heading
    // and all the rows and columns, or the last cells would be cut off.
    int width = 2 * flxGrid->frameWidth();
    for (int column = 0; column < flxGrid->columnCount(); ++column)
        width += flxGrid->columnWidth(column);
    int height = 2 * flxGrid->frameWidth() + flxGrid->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < flxGrid->rowCount(); ++row)
        height += flxGrid->rowHeight(row);
    flxGrid->setFixedSize(width, height);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The editor starts on the first cell, so typing never goes to a cell it is not over.
    flxGrid->setCurrentCell(0, 0);
}

void frmGrid::placeEditor()
{
    const int row = flxGrid->currentRow();
    const int column = flxGrid->currentColumn();
    if (row < 0 || column < 0)
        return;
    // visualRect gives viewport coordinates and the box is a child of the viewport, so no mapping
    // is needed.
    txtCell->setGeometry(flxGrid->visualRect(flxGrid->model()->index(row, column)));
    txtCell->raise();
}

void frmGrid::flxGrid_EnterCell()
{
    const int row = flxGrid->currentRow();
    const int column = flxGrid->currentColumn();
    placeEditor();
    const QTableWidgetItem* item = flxGrid->item(row, column);
    // If the text differs, this fires txtCell_Change, which writes the new cell's own text back to
    // it; the cell just left is not touched.
    txtCell->setText(item ? item->text() : QString());
    // The first two columns are shown, not typed into; from the fourth on the
    // editor keeps the setting of the cell before.
    if (column == 0 || column == 1) {
        txtCell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        txtCell->setReadOnly(true);
    } else if (column == 2) {
        txtCell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtCell->setReadOnly(false);
    }
    txtCell->show();
    txtCell->setFocus();
}

void frmGrid::txtCell_Change()
{
    const int row = flxGrid->currentRow();
    const int column = flxGrid->currentColumn();
    if (row < 0 || column < 0)
        return;
    // Cells start without an item; one is made the first time text is written to the cell.
    QTableWidgetItem* item = flxGrid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        flxGrid->setItem(row, column, item);
    }
    item->setText(txtCell->text());
}

bool frmGrid::txtCell_KeyDown(int keyCode, int shift)
{
    Q_UNUSED(shift);
    // The target is worked out first and checked before anything moves: Down from row 2 gives 3,
    // which equals rowCount(), so the move is refused.
    int row = flxGrid->currentRow();
    int column = flxGrid->currentColumn();
    switch (keyCode) {
    case kKeyDown:
        ++row;
        break;
    case kKeyUp:
        --row;
        break;
    case kKeyRight:
        ++column;
        break;
    case kKeyLeft:
        --column;
        break;
    default:
        return false;
    }
    // Past the edge (the heading row included) the move is refused and the cell stays.
    if (row < 0 || row >= flxGrid->rowCount() || column < 0 || column >= flxGrid->columnCount())
        return false;
    // The signal runs flxGrid_EnterCell within this call, so the box is already over the new cell
    // on return.
    flxGrid->setCurrentCell(row, column);
    return true;
}

bool frmGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCell && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = keyCodeOf(key->key());
        // A refused move leaves the key to the editor (the caret still moves).
        if (code != 0 && txtCell_KeyDown(code, shiftOf(key->modifiers())))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed again because the cell's position may have been worked out before the window was laid
    // out.
    placeEditor();
    txtCell->setFocus();
}

void frmGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeEditor();
}

} // namespace shell

#include "moc_grid_cell_editor_window.cpp"
