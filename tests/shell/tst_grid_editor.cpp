/*
 * Drives a grid window whose single line edit floats over the current cell, checking where that
 * editor stands, when it accepts typing and how typed text reaches the grid. The helpers translate
 * between the window's row numbers, which count the heading as row 0, and the table's own rows,
 * which start at 0 with the first data row. Each test, and each data row of a test, gets a freshly
 * shown window, so cell contents, current cell and editor settings don't carry over. Keys are sent
 * to the editor rather than the grid, while results are read back from the grid's items and
 * current cell.
 */
#include "platform/ui/window_registry.h"
#include "shell/grid_cell_editor_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

namespace tst_grid_editor {

using shell::frmGrid;

namespace {

// Grid rows as the window counts them: row 0 is the heading, data rows are 1 to 3.
QRect cellRect(const frmGrid& window, int row, int column)
{
    QTableWidget* grid = window.flxGrid;
    // The rectangle comes back in viewport coordinates. It is mapped to the window below so that
    // it can be compared with the editor's rectangle.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
    return QRect(grid->viewport()->mapTo(&window, cell.topLeft()), cell.size());
}

// Where the editor stands in the window.
QRect editorRect(const frmGrid& window)
{
    return QRect(window.txtCell->mapTo(&window, QPoint(0, 0)), window.txtCell->size());
}

void clickCell(frmGrid& window, int row, int column)
{
    QTableWidget* grid = window.flxGrid;
    // Item views take mouse events on their viewport, so the click goes there, and the cell's
    // rectangle needs no mapping.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, column)).center());
}

QString cell(const frmGrid& window, int row, int column)
{
    const QTableWidgetItem* item = window.flxGrid->item(row - 1, column);
    // A cell that was never filled has no item and reads as an empty string, which lets the tests
    // compare untouched cells with QString().
    return item ? item->text() : QString();
}

void setCell(frmGrid& window, int row, int column, const QString& text)
{
    // The table takes ownership of the new item and deletes the one it replaces, so a cell may be
    // set twice.
    window.flxGrid->setItem(row - 1, column, new QTableWidgetItem(text));
}

} // namespace

class GridEditorTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<frmGrid> m_window;

private slots:
    void init()
    {
        m_window = std::make_unique<frmGrid>();
        m_window->show();
        // Cell geometry and mouse clicks need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void opensByName()
    {
        std::unique_ptr<QWidget> window(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmGrid")));
        auto* grid = qobject_cast<frmGrid*>(window.get());
        QVERIFY(grid);
        QCOMPARE(grid->windowTitle(), QStringLiteral("Form1"));
        // The table's row count leaves out the heading: 3 data rows + 1 = 4.
        QCOMPARE(grid->flxGrid->rowCount() + 1, 4); // with the heading row
        QCOMPARE(grid->flxGrid->columnCount(), 4);
    }

    // A click on a cell puts the editor on it; typing then goes into the cell.
    void clickAndType_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("right");
        QTest::newRow("column 0: shown only") << 0 << false << false;
        QTest::newRow("column 1: shown only") << 1 << false << false;
        QTest::newRow("column 2: typed, right-aligned") << 2 << true << true;
    }
    void clickAndType()
    {
        QFETCH(int, column);
        QFETCH(bool, editable);
        QFETCH(bool, right);
        frmGrid& window = *m_window;
        setCell(window, 2, column, QStringLiteral("45"));
        clickCell(window, 2, column);
        QCOMPARE(editorRect(window), cellRect(window, 2, column));
        QVERIFY(window.txtCell->isVisible());
        QVERIFY(window.txtCell->hasFocus());
        QCOMPARE(window.txtCell->text(), QStringLiteral("45"));
        QCOMPARE(bool(window.txtCell->alignment() & Qt::AlignRight), right);
        QCOMPARE(window.txtCell->isReadOnly(), !editable);
        // Puts the cursor behind "45" with nothing selected, so that 6 is appended instead of
        // replacing the text.
        window.txtCell->end(false);
        QTest::keyClick(window.txtCell, Qt::Key_6);
        // Read straight after the key, without Enter or a change of focus: the cell must follow
        // each keystroke. In column 2 the text goes 45, 456, then 4 after two backspaces; in the
        // read-only columns it stays 45.
        QCOMPARE(cell(window, 2, column), editable ? QStringLiteral("456") : QStringLiteral("45"));
        QTest::keyClick(window.txtCell, Qt::Key_Backspace);
        QTest::keyClick(window.txtCell, Qt::Key_Backspace);
        QCOMPARE(cell(window, 2, column), editable ? QStringLiteral("4") : QStringLiteral("45"));
        // Other cells are left alone.
        QCOMPARE(cell(window, 1, column), QString());
        QCOMPARE(cell(window, 3, column), QString());
    }

    // Column 3 has no read-only state or alignment of its own: the editor keeps what the column
    // visited just before gave it. Coming from column 2 it is editable and right-aligned, coming
    // from column 0 it is read-only and left-aligned.
    void fourthColumnKeepsTheSettingBefore()
    {
        frmGrid& window = *m_window;
        clickCell(window, 1, 2);
        QTest::keyClick(window.txtCell, Qt::Key_Right);
        QCOMPARE(window.flxGrid->currentColumn(), 3);
        QCOMPARE(editorRect(window), cellRect(window, 1, 3));
        QVERIFY(!window.txtCell->isReadOnly());
        QVERIFY(window.txtCell->alignment() & Qt::AlignRight);
        QTest::keyClicks(window.txtCell, QStringLiteral("x"));
        QCOMPARE(cell(window, 1, 3), QStringLiteral("x"));

        clickCell(window, 3, 0);
        // A direct click skips column 2, whose settings would otherwise be the ones carried over.
        clickCell(window, 3, 3);
        QVERIFY(window.txtCell->isReadOnly());
        QVERIFY(window.txtCell->alignment() & Qt::AlignLeft);
        QTest::keyClicks(window.txtCell, QStringLiteral("y"));
        QCOMPARE(cell(window, 3, 3), QString());
    }

    // Arrow keys in the editor move the current cell; a move past the edge is refused.
    void arrowKeys_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toColumn");
        QTest::newRow("down") << 1 << 2 << int(Qt::Key_Down) << 2 << 2;
        QTest::newRow("up") << 3 << 1 << int(Qt::Key_Up) << 2 << 1;
        QTest::newRow("right") << 2 << 0 << int(Qt::Key_Right) << 2 << 1;
        QTest::newRow("left") << 2 << 3 << int(Qt::Key_Left) << 2 << 2;
        QTest::newRow("down in the last row") << 3 << 2 << int(Qt::Key_Down) << 3 << 2;
        QTest::newRow("up onto the heading") << 1 << 2 << int(Qt::Key_Up) << 1 << 2;
        QTest::newRow("right in the last column") << 2 << 3 << int(Qt::Key_Right) << 2 << 3;
        QTest::newRow("left in the first column") << 2 << 0 << int(Qt::Key_Left) << 2 << 0;
    }
    void arrowKeys()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, key);
        QFETCH(int, toRow);
        QFETCH(int, toColumn);
        frmGrid& window = *m_window;
        setCell(window, toRow, toColumn, QStringLiteral("there"));
        // Set after the destination on purpose: when the move is refused both are the same cell,
        // and "here" must be the text that remains.
        setCell(window, row, column, QStringLiteral("here"));
        clickCell(window, row, column);
        QTest::keyClick(window.txtCell, Qt::Key(key));
        QCOMPARE(window.flxGrid->currentRow() + 1, toRow);
        QCOMPARE(window.flxGrid->currentColumn(), toColumn);
        QCOMPARE(editorRect(window), cellRect(window, toRow, toColumn));
        const bool stayed = row == toRow && column == toColumn;
        // The editor must reload its text from the cell it lands on, not carry the old text along.
        QCOMPARE(window.txtCell->text(), stayed ? QStringLiteral("here") : QStringLiteral("there"));
        // Moving never changes what the cells hold.
        QCOMPARE(cell(window, row, column), QStringLiteral("here"));
        QCOMPARE(cell(window, toRow, toColumn), stayed ? QStringLiteral("here") : QStringLiteral("there"));
    }

    // No click comes first: the editor must already stand on the first data cell once the window
    // is shown, with column 0's read-only setting applied.
    void startsOnTheFirstCell()
    {
        frmGrid& window = *m_window;
        QCOMPARE(window.flxGrid->currentRow() + 1, 1);
        QCOMPARE(window.flxGrid->currentColumn(), 0);
        QCOMPARE(editorRect(window), cellRect(window, 1, 0));
        QVERIFY(window.txtCell->isReadOnly());
        QTest::keyClicks(window.txtCell, QStringLiteral("z"));
        QCOMPARE(cell(window, 1, 0), QString());
    }
};

} // namespace tst_grid_editor

SCHOOL_TEST_MAIN(tst_grid_editor::GridEditorTest)
#include "tst_grid_editor.moc"
