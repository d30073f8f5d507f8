#pragma once

#include "platform/ui/lookup_combo.h"
#include "platform/ui/operation_row.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace students {

// Gives the students of one class and division new admission numbers, typed
// over the numbers in the grid's first column; Save changes each student's
// number in every table that carries it.
class frmChangeAdmnNo : public QWidget {
    Q_OBJECT
public:
    explicit frmChangeAdmnNo(QWidget* parent = nullptr);

    ui::LookupCombo* dcClass = nullptr;
    ui::LookupCombo* dcDivision = nullptr;
    // The admission number (editable) and the first name; each row keeps the
    // number it was loaded with as the key of its change.
    QTableWidget* msfList = nullptr;
    QLineEdit* txtCell = nullptr;  // the cell editor, laid over a cell of column 0
    ui::OperationRow cmdOprn; // Save, Cancel

    void dcClass_Click();
    void dcDivision_Click();
    void msfList_Click(int row, int column);
    void txtCell_Change();
    void txtCell_KeyPress(int keyCode);
    void cmdOprn_Click(int index);

    // The number a row was loaded with.
    QString loadedNumber(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void FillDivisionList();
    void FillStudentGrid();
    void ShowCellEditor();
    void SaveNumbers();
    void layOutGrid();
    void hideEditor();

    // The cell last clicked or entered.
    int m_editRow = 0;
    int m_editColumn = 0;
    // The cell the editor stands on; typing goes there and nowhere else.
    int m_editorRow = -1;
    int m_editorColumn = -1;
};

} // namespace students
