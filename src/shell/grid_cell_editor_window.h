#pragma once

#include <QWidget>

class QLineEdit;
class QTableWidget;

namespace shell {

// A plain grid made editable by a text box floated over its current cell: the
// box takes the cell's place and text, and every keystroke goes straight into
// the cell. Only the third column can be typed into.
class frmGrid : public QWidget {
    Q_OBJECT
public:
    explicit frmGrid(QWidget* parent = nullptr);

    // Row 0 of the grid is its heading; the grid's rows 1 to 3 are the table's rows 0 to 2.
    QTableWidget* flxGrid = nullptr;
    QLineEdit* txtCell = nullptr;

    void Form_Load();
    void flxGrid_EnterCell();
    void txtCell_Change();
    // Key codes as the arrow keys give them: 37 left, 38 up, 39 right, 40 down.
    // True when the current cell moved.
    bool txtCell_KeyDown(int keyCode, int shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeEditor();
};

} // namespace shell
