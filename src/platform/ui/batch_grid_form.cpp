/*
 * Runs a dialog that edits the rows of one table in a grid and saves them in one go. The rows come
 * either from a record that reads them without a key or from one that reads those of the key
 * chosen in lists above the grid; the constructor used decides which. The button handlers first
 * commit what is being typed and check the current row, then act and set the mode, which governs
 * buttons, editing and cell buttons. Stored and previous values live in item roles beside the
 * text. m_filling is raised around loading and bookkeeping, so that the itemChanged handler passes
 * over those writes.
 */
#include "platform/ui/batch_grid_form.h"

#include "platform/db/db_error.h"
#include "platform/db/name_key.h"
#include "platform/money.h"
#include "platform/ui/batch_grid_cells.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/entry_grid.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace ui {

using records::BatchGridChanges;
using records::BatchGridRecord;
using records::BatchGridRow;
using records::KeyedGridRecord;
using records::NameTaken;
using records::RelatedRowsRefusal;

namespace {

// The value a cell held when its row was read.
constexpr int StoredRole = Qt::UserRole + 1;
// The text a cell held before its latest change was accepted.
constexpr int PreviousRole = Qt::UserRole + 2;
// Set on the first cell of the new row offered for adding while nothing was put into it.
constexpr int OfferedRole = Qt::UserRole + 3;
// The value of a cell that is not typed (hidden, stamped, or an id a pick list put there).
constexpr int ValueRole = Qt::UserRole + 4;

} // namespace

// Builds the banner alone. The two other constructors delegate here first, so they must read
// m_settings: their own settings parameter has been moved from by the time their bodies run.
BatchGridForm::BatchGridForm(BatchGridSettings settings, QWidget* parent)
    : QDialog(parent), m_settings(std::move(settings))
{
    setObjectName(m_settings.windowName);
    setWindowTitle(m_settings.caption);
    // Closing reads the rows afresh at the next opening (for the year then signed in).
    setAttribute(Qt::WA_DeleteOnClose);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(m_settings.bannerName);
    paintBanner(Picture1);
    auto* stripLayout = new QHBoxLayout(Picture1);
    // A scale of 0 or less means a plain label in a fixed bold font instead of a scaled heading.
    if (m_settings.headingScale > 0) {
        Label1 = makeHeading(m_settings.headingName, m_settings.heading, Picture1, m_settings.headingScale);
    } else {
        Label1 = new QLabel(m_settings.heading, Picture1);
        Label1->setObjectName(m_settings.headingName);
        QFont headingFont(QStringLiteral("Arial"));
        headingFont.setPointSize(14);
        headingFont.setBold(true);
        Label1->setFont(headingFont);
        Label1->setAlignment(Qt::AlignCenter);
    }
    stripLayout->addWidget(Label1);
}

BatchGridForm::BatchGridForm(BatchGridSettings settings, std::unique_ptr<BatchGridRecord> record, QWidget* parent)
    : BatchGridForm(std::move(settings), parent)
{
    m_record = std::move(record);
    // A name the grid refuses when its cell is left is refused at Save too,
    // compared the same way, whatever another workstation saved meanwhile.
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const BatchGridColumn& column = m_settings.columns.at(c);
        if (!column.duplicateMessage.isEmpty())
            m_record->requireUniqueNames(c, m_settings.table + QLatin1Char('.') + column.column, column.duplicateMessage);
    }
    // There is no key to choose, so the grid counts as loaded from the start; without this
    // showKeyRows would answer false and New, Edit and Delete would do nothing. The rows
    // themselves are read in Form_Load.
    m_loaded = true;
    makeGrid(nullptr);
    // Only after makeGrid, since setMode works on the grid and the buttons made there.
    setMode(Mode::Browsing);
}

BatchGridForm::BatchGridForm(BatchGridSettings settings, std::unique_ptr<KeyedGridRecord> record, QWidget* parent)
    : BatchGridForm(std::move(settings), parent)
{
    // The rows of a keyed grid carry no key of their own, so deletions could not be collected by
    // key for a later save, and sending only the changes would go through m_record, which is null
    // here.
    if (m_settings.rowDeletion != RowDeletion::AtOnce || m_settings.saveSends != SaveSends::EveryRow)
        throw std::logic_error("a keyed grid record deletes at once and saves every row of its key");
    m_keyedRecord = std::move(record);
    makeGrid(makeKeyLists(*m_keyedRecord));
    setMode(Mode::Browsing);
    // This comes last because an entry chosen by openOn fires keyList_Changed, which fills the
    // grid. The lists are taken in order, so an earlier one can be set before a later one is
    // checked against it.
    for (int position = 0; position < m_settings.keyLists.size(); ++position)
        if (m_settings.keyLists.at(position).openOn)
            m_settings.keyLists.at(position).openOn(*m_keyLists.at(position));
}

BatchGridForm::~BatchGridForm() = default;

// Makes one combo for each key list and returns the frame without placing it; makeGrid puts it
// between the banner and the grid. A position in m_keyLists is also the position in
// m_settings.keyLists, which the key, the messages and openOn all count on.
QWidget* BatchGridForm::makeKeyLists(KeyedGridRecord& record)
{
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* keyLayout = new QHBoxLayout(Frame1);
    for (const BatchGridKeyList& keyList : m_settings.keyLists) {
        auto* label = new QLabel(keyList.label, Frame1);
        label->setObjectName(keyList.labelName);
        auto* combo = new LookupCombo(Frame1);
        combo->setObjectName(keyList.comboName);
        combo->setMinimumWidth(160);
        combo->setSource(record.database(), keyList.query);
        runShowingFailure([combo] { combo->refill(); }, m_settings.messageTitle, MsgIcon::Critical);
        // No entry is chosen at first. The signals are connected only further down, so neither
        // this nor the refill reaches keyList_Changed while m_grid does not exist yet.
        combo->setCurrentIndex(-1);
        label->setBuddy(combo);
        keyLayout->addWidget(label);
        keyLayout->addWidget(combo);
        keyLayout->addSpacing(20);
        m_keyLists << combo;
        const int position = int(m_keyLists.size()) - 1;
        connect(combo, &QComboBox::currentIndexChanged, this, [this, position] { keyList_Changed(position); });
        // Choosing the shown entry again brings the stored rows back after Cancel.
        connect(combo, &QComboBox::activated, this, [this, position] {
            // currentIndexChanged stays silent when the index is the same, as after a Cancel that
            // emptied the grid. The test keeps a choice that has just loaded its rows from reading
            // them a second time.
            if (!m_loaded)
                keyList_Changed(position);
        });
    }
    keyLayout->addStretch();
    return Frame1;
}

// Makes the grid, the buttons and the dialog's layout, to be called once by each public
// constructor. With keyLists null the grid follows the banner directly.
void BatchGridForm::makeGrid(QWidget* keyLists)
{
    auto* frame = new QGroupBox(m_settings.gridCaption, this);
    auto* frameLayout = new QVBoxLayout(frame);
    // Stays an empty function unless some column has a pick list. When set, it still looks at the
    // current column at each key press, because other columns of the same grid may have no list.
    std::function<void()> onListKey;
    for (const BatchGridColumn& column : m_settings.columns)
        if (column.pick)
            onListKey = [this] {
                if (m_grid->currentColumn() >= 0 && m_settings.columns.at(m_grid->currentColumn()).pick)
                    cellButton_Click(m_grid->currentColumn());
            };
    m_grid = new EntryGrid([this] { moveDown(); }, onListKey, frame);
    m_grid->setObjectName(m_settings.gridName);
    m_grid->setColumnCount(int(m_settings.columns.size()));
    int shownWidth = 0;
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const BatchGridColumn& column = m_settings.columns.at(c);
        m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(column.heading));
        m_grid->setColumnWidth(c, column.width);
        // Hidden columns are still grid columns, so an index into m_settings.columns is the grid's
        // column index throughout.
        const bool hidden = column.hidden || column.stamp.isValid();
        m_grid->setColumnHidden(c, hidden);
        if (!column.column.isEmpty())
            feedsColumn(m_grid, c, m_settings.table, column.column);
        if (!hidden)
            shownWidth += column.width;
    }
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    BatchGridCells::Hooks hooks{[this] { moveDown(); }, [this] { return m_mode != Mode::Browsing; },
                                [this](int row, int column) {
                                    // cellButton_Click writes into the current row, so the clicked
                                    // cell has to become current first.
                                    m_grid->setCurrentCell(row, column);
                                    cellButton_Click(column);
                                }};
    m_grid->setItemDelegate(new BatchGridCells(m_settings.columns, m_settings.messageTitle, hooks, m_grid));
    m_grid->setMinimumSize(shownWidth + 60, m_settings.minimumGridHeight);
    frameLayout->addWidget(m_grid);
    // An accepted change makes the row a real one, so the offered mark is taken off its first
    // cell. That is itself a change of an item and would come back here without m_filling.
    // keepEmptyRowLast runs after it, because only then can it see that the last row is no longer
    // the offered one and add the next.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || !acceptChangedCell(item))
            return;
        m_filling = true;
        if (QTableWidgetItem* first = m_grid->item(item->row(), 0))
            first->setData(OfferedRole, QVariant());
        m_filling = false;
        keepEmptyRowLast();
    });

    auto* buttons = new QHBoxLayout;
    QWidget* buttonParent = this;
    QWidget* buttonStrip = nullptr;
    if (!m_settings.buttonStripName.isEmpty()) {
        buttonStrip = new QFrame(this);
        buttonStrip->setObjectName(m_settings.buttonStripName);
        buttonStrip->setLayout(buttons);
        buttonParent = buttonStrip;
    }
    addGridCommandButtons(buttonParent, buttons, cmdNew, cmdEdit, cmdDelete, cmdSave, cmdCancel);
    connect(cmdNew, &QPushButton::clicked, this, &BatchGridForm::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &BatchGridForm::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &BatchGridForm::cmdDelete_Click);
    connect(cmdSave, &QPushButton::clicked, this, &BatchGridForm::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &BatchGridForm::cmdCancel_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    if (keyLists)
        layout->addWidget(keyLists);
    layout->addWidget(frame, 1);
    if (buttonStrip)
        layout->addWidget(buttonStrip);
    else
        layout->addLayout(buttons);
}

// The window is left in Browsing even when the reading failed; readRows has then shown the failure
// itself.
void BatchGridForm::Form_Load()
{
    readRows(m_settings.openTitle);
    setMode(Mode::Browsing);
}

// Replaces all rows with those stored, and so also serves Cancel and the refresh after a save. The
// grid is emptied before the record is asked, so a reading that throws leaves no rows and gives
// false.
bool BatchGridForm::readRows(const QString& title)
{
    BusyPointer busy;
    // The rows marked for deletion come back with the reading, so their keys must not go along
    // with the next save.
    m_deletedKeys.clear();
    m_filling = true;
    m_grid->setRowCount(0);
    bool read = true;
    try {
        // A keyed grid has no rows but those of the key chosen (loadKeyRows).
        if (!m_record)
            throw std::logic_error("The rows of this window are read for the choice made above it.");
        const QVector<BatchGridRow> rows = m_record->readRows();
        for (const BatchGridRow& row : rows)
            addRow(row.key, row.values);
    } catch (const std::exception& error) {
        read = false;
        showFailure(error, title, MsgIcon::Critical);
    }
    // Stands after the catch so that a failure also ends the filling; otherwise later typing would
    // pass unchecked.
    m_filling = false;
    // The first row is current, as after any reading; the last rows are in view.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, firstVisibleColumn());
    // Follows setCurrentCell, which scrolls to the cell it makes current and would undo this.
    m_grid->scrollToBottom();
    return read;
}

// With no key lists at all the answer is true.
bool BatchGridForm::keyChosen() const
{
    for (const LookupCombo* combo : m_keyLists)
        if (combo->currentIndex() < 0)
            return false;
    return true;
}

// Gives one id per list, in the order of m_keyLists. It does not check that an entry is chosen, so
// callers make sure of that with keyChosen or by the rows being loaded.
QVariantList BatchGridForm::chosenKey() const
{
    QVariantList key;
    for (const LookupCombo* combo : m_keyLists)
        key << combo->currentId();
    return key;
}

// Rows are read only once every list has an entry. With three lists, a choice in the third (index
// 2) while the second is empty passes over list 0, shows the message, moves the focus to list 1
// and reads nothing. A choice in the first while later ones are empty finds no earlier gap, fails
// keyChosen and empties the grid.
void BatchGridForm::keyList_Changed(int index)
{
    if (m_keyLists.at(index)->currentIndex() < 0) {
        clearRows();
        return;
    }
    for (int earlier = 0; earlier < index; ++earlier) {
        if (m_keyLists.at(earlier)->currentIndex() >= 0)
            continue;
        if (!m_settings.earlierKeyMessage.isEmpty())
            MsgBox(m_settings.earlierKeyMessage, MsgButtons::Ok, MsgIcon::Critical, m_settings.messageTitle);
        m_keyLists.at(earlier)->setFocus();
        return;
    }
    if (!keyChosen()) {
        // The rows shown belong to a key no longer chosen.
        clearRows();
        return;
    }
    loadKeyRows();
}

// Reads the rows of the key now chosen. The old rows go first and m_loaded is set only after the
// new ones are in, so a failed reading leaves an empty grid that does not count as loaded.
void BatchGridForm::loadKeyRows()
{
    BusyPointer busy;
    clearRows();
    const QVariantList key = chosenKey();
    QVector<QVariantList> rows;
    try {
        rows = m_keyedRecord->readRows(key);
    } catch (const std::exception& error) {
        showFailure(error, m_settings.messageTitle, MsgIcon::Critical);
        return;
    }
    m_filling = true;
    for (const QVariantList& row : rows)
        addRow(QVariant(), row);
    m_filling = false;
    m_loaded = true;
    // Save and delete use this copy and not the lists, so they act on the key whose rows are
    // shown.
    m_loadedKey = key;
    // Only lists with a code table add an entry here, so this list can be shorter than the key and
    // its positions need not match.
    m_loadedShown.clear();
    for (int position = 0; position < m_keyLists.size(); ++position)
        if (const QString& codeTable = m_settings.keyLists.at(position).codeTable; !codeTable.isEmpty())
            m_loadedShown << chosenEntry(m_keyLists.at(position), codeTable);
    // Unsaved edits are gone; the state stays as it was.
    keepEmptyRowLast();
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, firstVisibleColumn());
}

// Empties the grid and forgets its key, but leaves the mode and the key lists alone. With m_loaded
// false, the buttons read the rows again or refuse.
void BatchGridForm::clearRows()
{
    m_filling = true;
    m_grid->setRowCount(0);
    m_filling = false;
    m_loaded = false;
    m_loadedKey.clear();
    m_loadedShown.clear();
}

// Appends one row; an empty values list makes it the new row offered for adding. The first cell
// carries the row's key and the offered mark, even when its column is hidden, so the settings need
// at least one column.
void BatchGridForm::addRow(const QVariant& key, const QVariantList& values)
{
    // The old state is put back at the end, not simply false, because readRows and loadKeyRows
    // call this in a loop while they are filling.
    const bool filling = m_filling;
    m_filling = true;
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const BatchGridColumn& column = m_settings.columns.at(c);
        auto* item = new QTableWidgetItem;
        if (!column.typed || column.stamp.isValid() || column.hidden)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // The item goes into the grid before its value is set, since setCellValue finds it by row
        // and column.
        m_grid->setItem(row, c, item);
        // A new row (no values) takes the stamps.
        const QVariant value = values.isEmpty() && column.stamp.isValid() ? column.stamp : values.value(c);
        // A list too short for column c gives an invalid value, which is shown as a blank cell.
        setCellValue(row, c, value);
        item->setData(StoredRole, value);
        item->setData(PreviousRole, item->text());
        if (c == 0 && key.isValid())
            item->setData(KeyRole, key);
    }
    if (values.isEmpty())
        m_grid->item(row, 0)->setData(OfferedRole, true);
    m_filling = filling;
}

// Sets both the text and the value behind it. Typing later changes the text alone, so ValueRole is
// read back only for hidden and stamped columns and for the ids of a pick list.
void BatchGridForm::setCellValue(int row, int column, const QVariant& value)
{
    QTableWidgetItem* item = m_grid->item(row, column);
    QString text;
    if (!value.isNull())
        text = m_settings.columns.at(column).money ? platform::Money::fromValue(value).toString() : value.toString();
    item->setData(ValueRole, value);
    item->setText(text);
}

// New stays enabled while adding and Delete while deleting, so several rows can be added or
// removed before one Save. The other buttons that start something wait until Save or Cancel brings
// the form back to Browsing.
void BatchGridForm::setMode(Mode mode)
{
    m_mode = mode;
    cmdNew->setEnabled(mode == Mode::Browsing || mode == Mode::Adding);
    cmdEdit->setEnabled(mode == Mode::Browsing);
    cmdDelete->setEnabled(mode == Mode::Browsing || mode == Mode::Deleting);
    cmdSave->setEnabled(mode != Mode::Browsing);
    cmdCancel->setEnabled(mode != Mode::Browsing);
    m_grid->setEditTriggers(mode == Mode::Browsing
                                ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                      | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    if (mode == Mode::Browsing)
        dropEmptyRowLast();
    // The cell buttons show only while rows are edited.
    m_grid->viewport()->update();
}

// Gives a column the cursor can be seen in; 0 when every column is hidden.
int BatchGridForm::firstVisibleColumn() const
{
    for (int c = 0; c < m_grid->columnCount(); ++c)
        if (!m_grid->isColumnHidden(c))
            return c;
    return 0;
}

// A row is new when its first cell has no key. Stamped columns are passed over because addRow
// fills them at once: a row holding nothing but its stamp is still empty. Blanks typed into a cell
// count as text here.
bool BatchGridForm::isEmptyNewRow(int row) const
{
    const QTableWidgetItem* first = m_grid->item(row, 0);
    if (!first || first->data(KeyRole).isValid())
        return false;
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        if (m_settings.columns.at(c).stamp.isValid())
            continue;
        const QTableWidgetItem* cell = m_grid->item(row, c);
        if (cell && !cell->text().isEmpty())
            return false;
    }
    return true;
}

// Where only changes are sent, being empty decides, so a new row typed into and cleared again
// counts as offered once more. Where every row is sent, the mark decides: the first accepted
// change removes it for good, and the row is then saved even if it is cleared afterwards.
bool BatchGridForm::isOfferedRow(int row) const
{
    if (m_settings.saveSends == SaveSends::Changes)
        return isEmptyNewRow(row);
    const QTableWidgetItem* first = m_grid->item(row, 0);
    return first && first->data(OfferedRole).toBool();
}

// Keeps an offered row at the end while adding. It is called after each accepted change and adds
// nothing when the last row is still untouched, so offered rows do not pile up.
void BatchGridForm::keepEmptyRowLast()
{
    if (m_mode != Mode::Adding || !m_loaded)
        return;
    const int rows = m_grid->rowCount();
    if (rows == 0 || !isOfferedRow(rows - 1))
        addRow(QVariant(), {});
}

void BatchGridForm::dropEmptyRowLast()
{
    const int last = m_grid->rowCount() - 1;
    if (last >= 0 && isOfferedRow(last)) {
        m_filling = true;
        m_grid->removeRow(last);
        m_filling = false;
    }
}

// Looks for the name in the other rows of the grid, then in the database. The loop also gathers
// the keys of all stored rows shown, which join the deleted ones, because the grid knows better
// than the database what those rows now hold. If a stored "Oak" was renamed "Elm" here and not yet
// saved, "Oak" is free for another row.
bool BatchGridForm::holdsDuplicate(int row, int column, const QString& text)
{
    QVariantList keys = m_deletedKeys;
    // Names compare as the database compares them: without case or accents.
    const QString name = db::nameKey(text.trimmed());
    for (int other = 0; other < m_grid->rowCount(); ++other) {
        const QTableWidgetItem* cell = m_grid->item(other, column);
        if (other != row && cell && db::nameKey(cell->text().trimmed()) == name)
            return true;
        const QVariant key = m_grid->item(other, 0) ? m_grid->item(other, 0)->data(KeyRole) : QVariant();
        if (key.isValid())
            keys << key;
    }
    // The rows of the grid were looked at as they stand now; the database is
    // asked only about rows stored since they were read.
    try {
        return m_record->valueStored(column, text, keys);
    } catch (const std::exception& error) {
        showFailure(error, m_settings.messageTitle, MsgIcon::Critical);
        // When the database cannot answer, the name is let through for now; the record was told in
        // the constructor to refuse a taken name at Save.
        return false;
    }
}

// Puts a refused text back and remembers an accepted one. A cell read as "Oak" and changed to
// "Ash" has "Ash" as its previous text, so a refused "Elm" after that returns to "Ash", not to
// "Oak". Blank cells are never taken for duplicates of each other.
bool BatchGridForm::acceptChangedCell(QTableWidgetItem* item)
{
    const BatchGridColumn& column = m_settings.columns.at(item->column());
    const QString text = item->text().trimmed();
    if (!column.duplicateMessage.isEmpty() && !text.isEmpty() && holdsDuplicate(item->row(), item->column(), text)) {
        MsgBox(column.duplicateMessage, MsgButtons::Ok, MsgIcon::Critical, column.duplicateTitle);
        // Writing the old text back changes the item again; without the flag it would be checked
        // as if typed.
        m_filling = true;
        item->setText(item->data(PreviousRole).toString());
        m_filling = false;
        return false;
    }
    m_filling = true;
    item->setData(PreviousRole, item->text());
    m_filling = false;
    return true;
}

// On the last row nothing moves. With no current cell the row is -1, so the cursor goes to row 0
// in the first visible column.
void BatchGridForm::moveDown()
{
    const int row = m_grid->currentRow();
    if (row + 1 < m_grid->rowCount())
        m_grid->setCurrentCell(row + 1, m_grid->currentColumn() >= 0 ? m_grid->currentColumn() : firstVisibleColumn());
}

// The cast holds because makeGrid creates m_grid as an EntryGrid.
void BatchGridForm::commitTyping()
{
    static_cast<EntryGrid*>(m_grid)->commitTyping();
}

// False keeps the user in the row and stops the button that asked. The typing is committed first,
// so that the check sees the text of a cell still being edited. Under the other setting of
// requiredCheck, collectChanges looks for the missing values at Save.
bool BatchGridForm::leaveRow()
{
    commitTyping();
    if (m_settings.requiredCheck != RequiredCheck::CurrentRowOnLeaving || m_mode == Mode::Browsing)
        return true;
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount())
        return true;
    // The new row untouched is no row yet: it never keeps the user from a button.
    if (isOfferedRow(row))
        return true;
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const QString& message = m_settings.columns.at(c).requiredMessage;
        if (message.isEmpty() || !m_grid->item(row, c)->text().trimmed().isEmpty())
            continue;
        MsgBox(message, MsgButtons::Ok, MsgIcon::Critical, m_settings.requiredTitle);
        m_grid->setFocus();
        return false;
    }
    return true;
}

// Reads the rows again when a Cancel emptied the grid but the lists still show a full key, so the
// buttons work without a new choice. A grid already loaded is left as it is.
bool BatchGridForm::showKeyRows()
{
    if (!m_loaded && m_keyedRecord && keyChosen())
        loadKeyRows();
    return m_loaded;
}

// The row is checked before any loading, since loading replaces the rows. An empty
// notLoadedMessage makes the refusal silent.
bool BatchGridForm::rowsShownForButton()
{
    if (!leaveRow())
        return false;
    if (!showKeyRows()) {
        if (!m_settings.notLoadedMessage.isEmpty())
            MsgBox(m_settings.notLoadedMessage, MsgButtons::Ok, MsgIcon::Critical, m_settings.messageTitle);
        return false;
    }
    return true;
}

// Opens the pick list of the column and puts the entry picked into the current row. Nothing
// changes when the list gives no entry or one with an empty text.
void BatchGridForm::cellButton_Click(int column)
{
    const std::optional<BatchGridPick>& pick = m_settings.columns.at(column).pick;
    const int row = m_grid->currentRow();
    if (!pick || !m_settings.pickList || m_mode == Mode::Browsing || row < 0)
        return;
    // What is typed goes in first; the row is checked when it is left for a button.
    commitTyping();
    runShowingFailure(
        [&] {
            const std::optional<PickedRow> picked = m_settings.pickList(this, *pick, m_settings.messageTitle);
            if (!picked || picked->text.isEmpty())
                return;
            // A negative idColumn means that the pick fills only the text of its own column.
            if (pick->idColumn >= 0) {
                const QVariant id = picked->second.toInt();
                if (!pick->takenMessage.isEmpty()) {
                    for (int other = 0; other < m_grid->rowCount(); ++other) {
                        if (sameId(m_grid->item(other, pick->idColumn)->data(ValueRole), id)) {
                            MsgBox(pick->takenMessage, MsgButtons::Ok, MsgIcon::Critical, m_settings.messageTitle);
                            return;
                        }
                    }
                }
                // Written without m_filling, so the itemChanged handler treats picked values as
                // typed ones and may append the next empty row. That row goes to the end, so the
                // number in row still holds for the text below.
                setCellValue(row, pick->idColumn, id);
            }
            setCellValue(row, column, picked->text);
        },
        m_settings.messageTitle, MsgIcon::Critical);
}

void BatchGridForm::cmdNew_Click()
{
    if (!leaveRow())
        return;
    // The missing list is looked for before showKeyRows, so that the message can be the one of
    // that list; the general message stands in when it has none.
    for (int position = 0; position < m_keyLists.size(); ++position) {
        if (m_keyLists.at(position)->currentIndex() >= 0)
            continue;
        const QString& own = m_settings.keyLists.at(position).addWithoutMessage;
        MsgBox(own.isEmpty() ? m_settings.addWithoutKeyMessage : own, MsgButtons::Ok, MsgIcon::Critical,
               m_settings.messageTitle);
        return;
    }
    if (!showKeyRows())
        return;
    // The mode comes first because keepEmptyRowLast does nothing outside Adding.
    setMode(Mode::Adding);
    keepEmptyRowLast();
    // The last row is now the offered one. With three stored rows last is 3: LastStoredRow puts
    // the cursor on row 2, the other setting on row 3.
    const int last = m_grid->rowCount() - 1;
    if (m_settings.addRowCursor == AddRowCursor::LastStoredRow)
        // With no stored row, the new row.
        m_grid->setCurrentCell(last > 0 ? last - 1 : 0, firstVisibleColumn());
    else
        m_grid->setCurrentCell(last, firstVisibleColumn());
    m_grid->setFocus();
}

void BatchGridForm::cmdEdit_Click()
{
    if (!rowsShownForButton())
        return;
    // Editing offers no new row; keepEmptyRowLast acts only while adding.
    setMode(Mode::Editing);
    m_grid->setFocus();
}

// Depending on rowDeletion, the row is deleted in the database at once or only taken out of the
// grid until Save. In the second case Cancel brings it back by reading the rows again.
void BatchGridForm::cmdDelete_Click()
{
    if (!rowsShownForButton())
        return;
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount() || isOfferedRow(row)) {
        MsgBox(m_settings.nothingToDelete, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    if (MsgBox(m_settings.deleteQuestion, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    if (m_settings.rowDeletion == RowDeletion::AtOnce) {
        deleteRowNow(row);
        return;
    }
    // The key is taken before removeRow destroys the item holding it. A row without a key was
    // never stored, so the save has nothing to hear about it.
    const QVariant key = m_grid->item(row, 0)->data(KeyRole);
    if (key.isValid())
        m_deletedKeys << key;
    m_grid->removeRow(row);
    setMode(Mode::Deleting);
}

// The row is named to the record by the loaded key and its own values. This way of deleting does
// not enter the Deleting mode, so the button works only while browsing and the reload loses no
// typing. After a failure the grid stays as it was.
void BatchGridForm::deleteRowNow(int row)
{
    try {
        m_keyedRecord->deleteRow(m_loadedKey, rowValues(row, false));
    } catch (const std::exception& error) {
        showFailure(error, m_settings.messageTitle, MsgIcon::Critical);
        return;
    }
    MsgBox(m_settings.deletedMessage, MsgButtons::Ok, MsgIcon::Information, m_settings.messageTitle);
    loadKeyRows();
}

// Gives one value per column in the order of the settings, hidden ones included. An empty cell
// becomes a null string rather than an empty one, and text other than amounts keeps its blanks.
QVariantList BatchGridForm::rowValues(int row, bool isNew) const
{
    QVariantList values;
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const BatchGridColumn& column = m_settings.columns.at(c);
        const QTableWidgetItem* cell = m_grid->item(row, c);
        // An amount is read without the blanks around it.
        const QString text = column.money ? cell->text().trimmed() : cell->text();
        // A new row takes its stamp from the settings, a stored one keeps the stamp it was read
        // with. saveEveryRow passes false for added rows too, which works because addRow has
        // already put the stamp into their ValueRole.
        if (column.stamp.isValid() && isNew)
            values << column.stamp;
        else if (column.stamp.isValid() || column.hidden)
            values << cell->data(ValueRole);
        else if (text.isEmpty())
            values << QVariant(QMetaType(QMetaType::QString));
        else
            values << text;
    }
    return values;
}

// Compares the texts with the values read, a null counting as empty text. A name changed and then
// typed back as it was is no change. Ids put in by a pick list are noticed as well, since
// setCellValue also writes them as text.
bool BatchGridForm::rowChanged(int row) const
{
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const QTableWidgetItem* cell = m_grid->item(row, c);
        const QVariant stored = cell->data(StoredRole);
        if (cell->text() != (stored.isNull() ? QString() : stored.toString()))
            return true;
    }
    return false;
}

// Sorts the rows into deleted, new and changed. On false a required value is missing and changes
// is only partly filled, so it must not be sent.
bool BatchGridForm::collectChanges(BatchGridChanges& changes)
{
    changes.deletedKeys = m_deletedKeys;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QVariant key = m_grid->item(row, 0)->data(KeyRole);
        const bool isNew = !key.isValid();
        // The empty row offered for adding is no row yet.
        if (isNew ? isEmptyNewRow(row) : !rowChanged(row))
            continue;
        // Rows without changes have been passed over by now, so a stored row that lacks a required
        // value does not block the save until it is edited.
        for (int c = 0; c < m_settings.columns.size(); ++c) {
            const BatchGridColumn& column = m_settings.columns.at(c);
            if (column.requiredMessage.isEmpty() || m_settings.requiredCheck != RequiredCheck::RowsSaved
                || !m_grid->item(row, c)->text().trimmed().isEmpty())
                continue;
            MsgBox(column.requiredMessage, MsgButtons::Ok, MsgIcon::Critical, m_settings.requiredTitle);
            m_grid->setCurrentCell(row, c);
            m_grid->setFocus();
            return false;
        }
        if (isNew)
            changes.newRows << rowValues(row, true);
        else
            changes.changedRows << BatchGridRow{key, rowValues(row, false)};
    }
    return true;
}

void BatchGridForm::cmdSave_Click()
{
    if (!leaveRow())
        return;
    if (m_settings.saveSends == SaveSends::EveryRow) {
        if (!saveEveryRow())
            return;
        // The rows are not read again here: all of them were sent as shown, and this kind of save
        // compares nothing with StoredRole.
        m_grid->scrollToBottom();
    } else {
        BatchGridChanges changes;
        if (!collectChanges(changes))
            return;
        try {
            BusyPointer busy;
            m_record->save(changes);
        } catch (const RelatedRowsRefusal& refusal) {
            // The window's message, then what keeps the row when the record says.
            const QString reason = refusal.reason().isEmpty() ? QString() : QLatin1Char('\n') + refusal.reason();
            MsgBox(m_settings.relatedRowsMessage + reason, MsgButtons::Ok, MsgIcon::Critical);
            // Reading the rows again brings back those whose deletion was refused, and drops the
            // other pending changes with them.
            cmdCancel_Click();
            return;
        } catch (const NameTaken& taken) {
            // The changes stay pending, the cursor on the first row holding the name.
            const BatchGridColumn& column = m_settings.columns.at(taken.column());
            MsgBox(taken.text(), MsgButtons::Ok, MsgIcon::Critical, column.duplicateTitle);
            for (int row = 0; row < m_grid->rowCount(); ++row) {
                const QTableWidgetItem* cell = m_grid->item(row, taken.column());
                if (cell && cell->text().trimmed() == taken.name()) {
                    m_grid->setCurrentCell(row, taken.column());
                    break;
                }
            }
            return;
        } catch (const std::exception& error) {
            // The changes stay pending: the user may correct them and save again, or cancel.
            showFailure(error, m_settings.messageTitle, MsgIcon::Critical);
            return;
        }
        // The new rows are shown with the keys the database gave them.
        readRows(m_settings.messageTitle);
    }
    // Failed saves have returned before this. A failed reading after a good save still comes here:
    // the changes are stored, and readRows has shown its own message.
    setMode(Mode::Browsing);
    MsgBox(m_settings.savedMessage, MsgButtons::Ok, MsgIcon::Information, m_settings.messageTitle);
}

// Sends all rows of the loaded key, changed or not, and leaves out the offered one: two stored
// rows, one typed and the offered one make three. When no row is left, an empty list is still
// sent.
bool BatchGridForm::saveEveryRow()
{
    if (!keyChosen() || !m_loaded) {
        MsgBox(m_settings.saveWithoutKeyMessage, MsgButtons::Ok, MsgIcon::Critical, m_settings.messageTitle);
        return false;
    }
    QVector<QVariantList> rows;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (!isOfferedRow(row))
            rows << rowValues(row, false);
    try {
        BusyPointer busy;
        m_keyedRecord->setShownKey(m_loadedShown);
        m_keyedRecord->saveRows(m_loadedKey, rows);
    } catch (const db::DbError& error) {
        showFailure(error, m_settings.messageTitle, MsgIcon::Critical);
        // A row the database's rules refuse: the entry is dropped, as Cancel does.
        if (error.kind() == db::DbError::Kind::DuplicateKey || error.kind() == db::DbError::Kind::IntegrityRule)
            cmdCancel_Click();
        return false;
    } catch (const std::exception& error) {
        // Nothing was written: the rows stay open to be corrected and saved again.
        showFailure(error, m_settings.messageTitle, MsgIcon::Critical);
        return false;
    }
    return true;
}

// Drops the pending changes by reading the stored rows again or, where the settings ask for it or
// no full key is chosen, by emptying the grid.
void BatchGridForm::cmdCancel_Click()
{
    if (!leaveRow())
        return;
    if (m_settings.cancelLeaves == CancelLeaves::EmptyGrid)
        clearRows();
    else if (!m_keyedRecord)
        readRows(m_settings.messageTitle);
    else if (keyChosen())
        loadKeyRows();
    else
        clearRows();
    // Comes last: loadKeyRows still runs in the old mode and, while adding, appends an offered
    // row, which the change to Browsing removes.
    setMode(Mode::Browsing);
}

void BatchGridForm::closeEvent(QCloseEvent* event)
{
    // The mode alone decides, so closing is refused even when nothing was typed since New or Edit.
    if (m_mode != Mode::Browsing) {
        MsgBox(m_settings.closeRefusal, MsgButtons::Ok, MsgIcon::Critical);
        event->ignore();
        return;
    }
    event->accept();
    // QWidget's handler is called on purpose: QDialog's would call reject, which here calls close
    // again.
    QWidget::closeEvent(event);
}

// QDialog's own reject would end the dialog without letting closeEvent refuse.
void BatchGridForm::reject()
{
    // Escape and the close box go through the same refusal as closing.
    close();
}

} // namespace ui

#include "moc_batch_grid_form.cpp"
