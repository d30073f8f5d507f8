#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/shown_entries.h"
#include "platform/records/batch_grid_record.h"
#include "platform/records/keyed_grid_record.h"

#include <QDialog>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace ui {

class LookupCombo;

// A list of the database opened from a column's cell button (or F4) while
// rows are edited: the first column of the row chosen goes into the cell, its
// second (an id) into `idColumn` when one is given.
struct BatchGridPick {
    db::BoundQuery query;
    QString caption;
    QString heading1;
    QString heading2;
    int width1 = 1500; // twips; 0 hides the column
    int width2 = 0;
    int idColumn = -1;
    // Non-empty: an id that a row of the grid already has is refused with this message.
    QString takenMessage;
};

// The row chosen in a pick list: its first column and its second.
struct PickedRow {
    QString text;
    QString second;
};

// Shows the pick list over the window; nothing when none was chosen. The
// program gives its list of values (shell::pickGridRow). Throws what the
// database throws.
using PickListRunner = std::function<std::optional<PickedRow>(QWidget* window, const BatchGridPick& pick, const QString& title)>;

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
    // empty (see BatchGridSettings::requiredCheck).
    QString requiredMessage;
    // Valid: every new row is written with this value (such as the signed-in
    // year); the column is hidden and never typed.
    QVariant stamp;
    bool hidden = false;
    // False: the cell is set only through its pick list (or never).
    bool typed = true;
    // An amount: a text that is no amount is refused with why; amounts are
    // shown with two decimals.
    bool money = false;
    std::optional<BatchGridPick> pick;
    // Non-empty: a text typed into this column that another row of the grid,
    // or a row stored meanwhile, already holds (trimmed, without case or
    // accents: db::nameKey) is refused with this message under
    // duplicateTitle, and the cell takes back the text it had. Save refuses
    // it again, with the name, when another workstation stored it since
    // (records::BatchGridRecord::requireUniqueNames, the lock's scope the
    // settings' table and this column).
    QString duplicateMessage;
    QString duplicateTitle;
};

// A list above the grid that chooses the key whose rows the grid shows.
struct BatchGridKeyList {
    QString labelName;
    QString label;
    QString comboName;
    db::BoundQuery query; // id, name
    // Chooses the entry the list opens on; none: the list opens empty.
    std::function<void(LookupCombo&)> openOn;
    // Add Row while this list is the first not chosen ("": addWithoutKeyMessage).
    QString addWithoutMessage;
    // The list of codes (registered with db::registerCodeTable) whose entry
    // the list chooses, where a deleted entry's number may be given again: a
    // save refuses the rows when the number names another entry than the one
    // shown as they were read. Empty: not compared.
    QString codeTable = {};
};

// When Del Row writes: with the other changes at Save (the grid's rows carry
// their stored keys), or at once, asking and reading the rows again.
enum class RowDeletion { AtSave, AtOnce };
// What Save sends: the rows added, changed and deleted (and the rows are read
// again), or every row of the key the rows were read for (and the rows stay
// as shown). Under EveryRow a row once typed into is a row of the key even
// when emptied again; only the untouched new row is not.
enum class SaveSends { Changes, EveryRow };
// What Cancel leaves: the stored rows read again, or an empty grid until a
// key list is chosen again or a button needs the rows of the key shown.
enum class CancelLeaves { StoredRows, EmptyGrid };
// When a column's requiredMessage is shown: for the first row Save would
// write with the column blank (the cursor put on the cell), or whenever the
// user leaves the current row for a button with it blank. A pick list opened
// from a cell never asks: any cell of a row may be filled first.
enum class RequiredCheck { RowsSaved, CurrentRowOnLeaving };
// Where Add Row puts the cursor: on the new row, or on the last stored row.
enum class AddRowCursor { NewRow, LastStoredRow };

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
    QString deletedMessage = QStringLiteral("Record Deleted Successfully");
    QString deleteQuestion = QStringLiteral("Do you want to delete this record?");
    QString nothingToDelete = QStringLiteral("There are no records to delete");
    QString relatedRowsMessage = QStringLiteral("Related Records Exists.Cannot Delete");
    QString closeRefusal = QStringLiteral("Save or cancel the changes before closing the window.");

    RowDeletion rowDeletion = RowDeletion::AtSave;
    SaveSends saveSends = SaveSends::Changes;
    CancelLeaves cancelLeaves = CancelLeaves::StoredRows;
    RequiredCheck requiredCheck = RequiredCheck::RowsSaved;
    AddRowCursor addRowCursor = AddRowCursor::NewRow;

    // The lists that choose the key, left to right; none: every row of the table.
    QVector<BatchGridKeyList> keyLists;
    // A later list chosen while an earlier one is not ("" tells nothing).
    QString earlierKeyMessage;
    // Edit or Del Row while no rows are shown; "" does nothing.
    QString notLoadedMessage;
    // Add Row and Save while a key list is not chosen.
    QString addWithoutKeyMessage;
    QString saveWithoutKeyMessage;
    // Opens the pick lists of the columns that have one.
    PickListRunner pickList;

    // Object names of the strip across the top, its heading and the strip of
    // buttons ("": the buttons stand in the window itself).
    QString bannerName = QStringLiteral("Picture1");
    QString headingName = QStringLiteral("Label1");
    QString buttonStripName;
    // 0: the heading is Arial 14 bold; else the program's heading font at this scale.
    qreal headingScale = 0;
    int minimumGridHeight = 260;
};

// A modal window over one table whose rows are edited in a grid.
//
// Buttons and states:
//   Browsing  (opening, Save, Cancel)  Add Row, Edit, Del Row    grid read-only
//   Adding    (Add Row)                Add Row, Save, Cancel     editable, an empty row last
//   Editing   (Edit)                   Save, Cancel              editable
//   Deleting  (Del Row answered Yes)   Del Row, Save, Cancel     editable
// The window closes only while browsing. In the grid, Enter moves to the next
// row; while adding, the empty last row becomes a new row once something is
// typed into it, and a new empty row follows it.
//
// With the default settings the rows of the whole table are read through a
// BatchGridRecord and kept as pending changes (rows added, cells edited, rows
// deleted) until Save sends them all in one transaction; Cancel throws them
// away and reads the rows again. Before a save every row that the batch
// writes is checked against the columns' rules; new rows take the stamp
// columns' values. A deletion refused for the rows that refer to it shows
// relatedRowsMessage and reads the rows again; any other failure shows the
// database's message and leaves the changes pending. The stored key of a row
// is the item data of its first cell (KeyRole); a new row has none.
//
// With key lists the rows of the key chosen are read through a
// KeyedGridRecord (again at every change of a list), and the settings say how
// Del Row, Save, Cancel and the required columns behave. A save the
// database's rules refuse (a duplicate, a broken rule) drops the entry as
// Cancel does; any other failure leaves it open.
//
// The record's values are in the order of the columns.
class BatchGridForm : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browsing, Adding, Editing, Deleting };
    static constexpr int KeyRole = Qt::UserRole;

    BatchGridForm(BatchGridSettings settings, std::unique_ptr<records::BatchGridRecord> record, QWidget* parent = nullptr);
    // Opens with each key list on the entry its openOn chooses, showing the rows of that key.
    BatchGridForm(BatchGridSettings settings, std::unique_ptr<records::KeyedGridRecord> record, QWidget* parent = nullptr);
    ~BatchGridForm() override;

    QWidget* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    QTableWidget* grid() const { return m_grid; }
    // The key lists, in the settings' order.
    const QVector<LookupCombo*>& keyLists() const { return m_keyLists; }
    Mode mode() const { return m_mode; }
    const BatchGridSettings& settings() const { return m_settings; }

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    // The cell button of a column with a pick list, on the current row.
    void cellButton_Click(int column);

protected:
    // Reads the rows and shows them, browsing. Members call it last in their constructor.
    void Form_Load();
    records::BatchGridRecord& record() const { return *m_record; }

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    explicit BatchGridForm(BatchGridSettings settings, QWidget* parent);
    QWidget* makeKeyLists(records::KeyedGridRecord& record);
    // Lays out the grid and its buttons below the strip and the key lists (null: none).
    void makeGrid(QWidget* keyLists);

    // Reads the rows afresh; false when that failed (the failure is shown under `title`).
    bool readRows(const QString& title);
    void keyList_Changed(int index);
    bool keyChosen() const;
    QVariantList chosenKey() const;
    // The rows of the key chosen, read afresh; the state stays as it was.
    void loadKeyRows();
    void clearRows();
    void setMode(Mode mode);
    void addRow(const QVariant& key, const QVariantList& values);
    void setCellValue(int row, int column, const QVariant& value);
    // Enter in the grid: the next row, same column.
    void moveDown();
    // While adding, the last row stays an empty new row.
    void keepEmptyRowLast();
    void dropEmptyRowLast();
    // The new row offered for adding, which is no row yet.
    bool isOfferedRow(int row) const;
    bool isEmptyNewRow(int row) const;
    // The cell being typed into is written to the grid.
    void commitTyping();
    // Leaving the current row for a button: false when its required column is
    // blank (the message has been shown). The untouched new row is no row yet.
    bool leaveRow();
    // Edit and Del Row need rows shown; the user is told when there are none.
    bool rowsShownForButton();
    // The rows of the key the lists show, read when none are shown (after
    // Cancel emptied the grid); false when there are still none.
    bool showKeyRows();
    // A changed cell: false when its column refuses the text as a duplicate
    // (the message has been shown and the cell holds its previous text again).
    bool acceptChangedCell(QTableWidgetItem* item);
    bool holdsDuplicate(int row, int column, const QString& text);
    // The rows the batch writes, checked; false when a row breaks a column's rule.
    bool collectChanges(records::BatchGridChanges& changes);
    QVariantList rowValues(int row, bool isNew) const;
    bool rowChanged(int row) const;
    int firstVisibleColumn() const;
    void deleteRowNow(int row);
    // Save under SaveSends::EveryRow; false when nothing was saved.
    bool saveEveryRow();

    BatchGridSettings m_settings;
    std::unique_ptr<records::BatchGridRecord> m_record;
    std::unique_ptr<records::KeyedGridRecord> m_keyedRecord;
    QTableWidget* m_grid = nullptr;
    QVector<LookupCombo*> m_keyLists;
    Mode m_mode = Mode::Browsing;
    // Keys of the stored rows deleted since the last save or cancel.
    QVariantList m_deletedKeys;
    // Rows are shown: always without key lists, else those of m_loadedKey.
    bool m_loaded = false;
    QVariantList m_loadedKey;
    // The key's entries as the lists showed them when its rows were read.
    QVector<db::ShownEntry> m_loadedShown;
    bool m_filling = false;
};

} // namespace ui
