#pragma once

#include "platform/records/batch_grid_record.h"

#include <QDialog>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace ui {

// One column of a batch-edited grid.
struct BatchGridColumn {
    QString heading;
    int width = 160;
    // Most characters a cell takes; 0: no limit. A column that names the
    // column it is saved into takes that column's length (or this, if narrower).
    int maxLength = 0;
    QString column;
    // What is typed is kept in capitals.
    bool upperCase = false;
    // Non-empty: a row is not saved while this column's text, trimmed, is
    // empty; Save shows this message and puts the cursor on the cell.
    QString requiredMessage;
    // Valid: every new row is written with this value (such as the signed-in
    // year); the column is hidden and never typed.
    QVariant stamp;
    bool hidden = false;
    // Non-empty: a text typed into this column that another row of the grid,
    // or a row stored meanwhile, already holds (trimmed, without regard to
    // case) is refused with this message under duplicateTitle, and the cell
    // takes back the text it had.
    QString duplicateMessage;
    QString duplicateTitle;
};

// What a member of the batch-edited grid family sets. The texts are shown
// exactly as given; an empty title is the program's title.
struct BatchGridSettings {
    QString windowName;   // e.g. "frmWrkHabits"
    QString caption;
    QString heading;      // the heading label on the strip across the top
    QString gridName;     // e.g. "dgdWrkHabits"
    QString gridCaption;  // the caption above the grid
    QVector<BatchGridColumn> columns;
    // The table the columns that name one are saved into.
    QString table;
    // Title of failures while the rows are read on opening.
    QString openTitle;
    // Title of "Record Saved Successfully" and of the other failures.
    QString messageTitle;
    QString requiredTitle;
    QString savedMessage = QStringLiteral("Record Saved Successfully");
    QString deleteQuestion = QStringLiteral("Do you want to delete this record?");
    QString nothingToDelete = QStringLiteral("There are no records to delete");
    QString relatedRowsMessage = QStringLiteral("Related Records Exists.Cannot Delete");
    QString closeRefusal = QStringLiteral("Save or cancel the changes before closing the window.");
};

// A modal window over one table whose rows are edited in a grid and kept as
// pending changes (rows added, cells edited, rows deleted) until Save sends
// them all in one transaction through the member's BatchGridRecord; Cancel
// throws them away and reads the rows again.
//
// Buttons and states:
//   Browsing  (opening, Save, Cancel)  Add Row, Edit, Del Row    grid read-only
//   Adding    (Add Row)                Add Row, Save, Cancel     editable, an empty row last
//   Editing   (Edit)                   Save, Cancel              editable
//   Deleting  (Del Row answered Yes)   Del Row, Save, Cancel     editable
// The window closes only while browsing. In the grid, Enter moves to the next
// row; while adding, the empty last row becomes a new row once something is
// typed into it, and a new empty row follows it. Before a save every row that
// the batch writes is checked against the columns' rules; new rows take the
// stamp columns' values. A deletion refused for the rows that refer to it
// shows relatedRowsMessage and reads the rows again; any other failure shows
// the database's message and leaves the changes pending.
//
// A member passes its settings and its record class; the record's values are
// in the order of the columns. The stored key of a row is the item data of its
// first cell (KeyRole); a new row has none.
class BatchGridForm : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browsing, Adding, Editing, Deleting };
    static constexpr int KeyRole = Qt::UserRole;

    BatchGridForm(BatchGridSettings settings, std::unique_ptr<records::BatchGridRecord> record, QWidget* parent = nullptr);
    ~BatchGridForm() override;

    QWidget* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    QTableWidget* grid() const { return m_grid; }
    Mode mode() const { return m_mode; }
    const BatchGridSettings& settings() const { return m_settings; }

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    // Reads the rows and shows them, browsing. Members call it last in their constructor.
    void Form_Load();
    records::BatchGridRecord& record() const { return *m_record; }

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Reads the rows afresh; false when that failed (the failure is shown under `title`).
    bool readRows(const QString& title);
    void setMode(Mode mode);
    void addRow(const records::BatchGridRow* stored);
    // Enter in the grid: the next row, same column.
    void moveDown();
    // While adding, the last row stays an empty new row.
    void keepEmptyRowLast();
    bool isEmptyNewRow(int row) const;
    // The cell being typed into is written to the grid.
    void commitTyping();
    // A changed cell: false when its column refuses the text as a duplicate
    // (the message has been shown and the cell holds its previous text again).
    bool acceptChangedCell(QTableWidgetItem* item);
    bool holdsDuplicate(int row, int column, const QString& text);
    // The rows the batch writes, checked; false when a row breaks a column's rule.
    bool collectChanges(records::BatchGridChanges& changes);
    QVariantList rowValues(int row, bool isNew) const;
    bool rowChanged(int row) const;
    int firstVisibleColumn() const;

    BatchGridSettings m_settings;
    std::unique_ptr<records::BatchGridRecord> m_record;
    QTableWidget* m_grid = nullptr;
    Mode m_mode = Mode::Browsing;
    // Keys of the stored rows deleted since the last save or cancel.
    QVariantList m_deletedKeys;
    bool m_filling = false;
};

} // namespace ui
