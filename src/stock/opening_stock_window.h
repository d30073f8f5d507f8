#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace stock {

class OpeningStockModel;

// The opening stock of every item, typed into a grid and written back in one
// transaction. The location box only shows the first stock location: the
// opening stock belongs to the item.
class frmCorrectStock : public QWidget {
    Q_OBJECT
public:
    explicit frmCorrectStock(QWidget* parent = nullptr);

    QComboBox* cmbLocation = nullptr;
    QLineEdit* txtCode = nullptr;
    QTableView* flxItem = nullptr;
    OpeningStockModel* rows = nullptr;
    QLineEdit* txtCell = nullptr;
    QProgressBar* pbrItem = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClose = nullptr;

    void LoadOpeningStock();
    // Writes every row; true when it was saved.
    bool SaveOpeningStock();
    void cmdUpdate_Click();
    // An empty text: the row of the find box's code; a letter: the first item
    // whose name begins with it.
    void FindGridItem(const QString& letter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmbLocation_Click();
    void PrepareGrid();
    void SizeColumns();
    void PlaceCellEditor();
    void setCurrentCell(int row, int column);
    // Makes the row the grid's top row and current, in the column given or else the current one.
    void moveToRow(int row, int column = -1);
};

} // namespace stock
