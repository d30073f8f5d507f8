/*
 * Runs the working cycle shared by the stores document windows: an entry row, a grid of lines, a
 * drop-down list of items and a row of operation buttons. Derived windows supply searching,
 * checking, saving and display through overridden methods. m_mode controls the cycle: NewDocument
 * and EditDocument open the entry, SaveDocument and CancelAction bring it back to Browsing, and
 * closeEvent keeps the window open until then. Typing a code or name refills m_items and flxItem
 * together, and Enter or a pick from the list leads to codeEntered, which hands the matching item
 * to AcceptItem.
 */
#include "purchasing/stores_document_form.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPair>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

namespace purchasing {

namespace {

QTableWidget* makeGrid(QWidget* parent, int columns)
{
    auto* grid = new QTableWidget(0, columns, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // showItemList works out the height of the drop-down list from this row height, so the two
    // values of 22 have to change together.
    grid->verticalHeader()->setDefaultSectionSize(22);
    return grid;
}

} // namespace

StoresDocumentForm::Settings StoresDocumentForm::purchaseInvoiceSettings()
{
    Settings s;
    s.itemNotFound = QStringLiteral("Item not found. Verify item code!");
    s.deleteQuestion = QStringLiteral("You are about to delete current purchase details. Do you wish to continue ?");
    s.deleteFailed = QStringLiteral("Unexpected error on deleting purchase invoice. Entry not deleted!");
    return s;
}

StoresDocumentForm::StoresDocumentForm(Settings settings, QWidget* parent)
    : QWidget(parent), m_settings(std::move(settings))
{
    // The parameter was moved into m_settings by the initializer, so this body must read
    // m_settings only.
    setWindowTitle(m_settings.caption);
    // A closed window is unloaded: the next opening starts afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);

    fmeHeader = new QGroupBox(this);
    headerLayout = new QVBoxLayout(fmeHeader);
    outer->addWidget(fmeHeader);

    fmeDetail = new QGroupBox(this);
    auto* detail = new QVBoxLayout(fmeDetail);
    m_detailLayout = detail;
    m_entryCaptions = new QHBoxLayout;
    m_entryBoxes = new QHBoxLayout;
    m_entryCaptions->setSpacing(2);
    m_entryBoxes->setSpacing(2);
    detail->addLayout(m_entryCaptions);
    detail->addLayout(m_entryBoxes);
    flxDetail = makeGrid(fmeDetail, 9);
    // Rows come and go through insertLine, removeLine and the clearing of
    // the grid alike; the typed lines follow every one of them.
    connect(flxDetail->model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Keeps m_lineValues index for index with the grid rows. Inserting one row at 2 reports
        // first and last as 2, so one empty value goes in at index 2.
        m_lineValues.insert(first, last - first + 1, std::any());
    });
    connect(flxDetail->model(), &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        // Clearing a grid of three rows reports first 0 and last 2, which removes three values
        // from index 0.
        m_lineValues.remove(first, last - first + 1);
    });
    flxDetail->setObjectName(QStringLiteral("flxDetail"));
    flxDetail->setMinimumHeight(150);
    detail->addWidget(flxDetail);
    outer->addWidget(fmeDetail, 1);

    belowDetail = new QVBoxLayout;
    outer->addLayout(belowDetail);
    buttonRow = new QHBoxLayout;
    outer->addLayout(buttonRow);
    using Role = ui::OperationRow::Role;
    // Roles are given by position, so the captions in the settings must follow this order; a
    // seventh caption and later ones get the role Other. The connections below need the first six
    // buttons to exist.
    const Role roles[] = {Role::New, Role::Edit, Role::Delete, Role::Save, Role::Cancel, Role::Exit};
    for (int i = 0; i < m_settings.buttonCaptions.size(); ++i) {
        auto* button = new QPushButton(m_settings.buttonCaptions.at(i), this);
        button->setObjectName(QStringLiteral("cmdOprn_%1").arg(i));
        cmdOprn.append(button, i < int(std::size(roles)) ? roles[i] : Role::Other);
        buttonRow->addWidget(button);
    }
    connect(cmdOprn.newButton(), &QPushButton::clicked, this, &StoresDocumentForm::NewDocument);
    connect(cmdOprn.editButton(), &QPushButton::clicked, this, &StoresDocumentForm::EditDocument);
    connect(cmdOprn.deleteButton(), &QPushButton::clicked, this, &StoresDocumentForm::DeleteDocument);
    connect(cmdOprn.saveButton(), &QPushButton::clicked, this, &StoresDocumentForm::SaveDocument);
    connect(cmdOprn.cancelButton(), &QPushButton::clicked, this, &StoresDocumentForm::CancelAction);
    connect(cmdOprn.exitButton(), &QPushButton::clicked, this, &QWidget::close);

    // The entry boxes belong to fmeDetail but are in no layout yet; addEntryColumn puts them in
    // the entry row, in the order the window asks for.
    txtCode = new QLineEdit(fmeDetail);
    txtCode->setMaxLength(5);
    TxtItemName = new QLineEdit(fmeDetail);
    lblUnit = new QLabel(fmeDetail);
    lblUnit->setAlignment(Qt::AlignCenter);
    lblUnit->setFrameShape(QFrame::Box);
    lblUnit->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
    txtQty = new QLineEdit(fmeDetail);
    txtQty->setAlignment(Qt::AlignRight);
    ui::takesNumbers(txtQty, quantityBoxKind());

    // The item list stays out of the layouts because it floats over the line grid; showItemList
    // sets its position and size each time it is shown.
    flxItem = makeGrid(fmeDetail, 3);
    flxItem->setObjectName(QStringLiteral("flxItem"));
    flxItem->hide();

    ui::attachKeyFilter(txtCode, [this](int key) {
        // The filter runs first, so Enter (13) reaches codeEntered only if the filter lets it
        // through.
        key = modMain::SignedNumberKeyFilter(key, txtCode->text());
        if (key == 13) {
            codeEntered();
            return 0;
        }
        return key;
    });
    // textChanged also fires when code sets the text, not only on typing. ItemChosen depends on
    // this to refill m_items, while showEntryItem has to block it.
    connect(txtCode, &QLineEdit::textChanged, this, [this](const QString& text) { showItemList(SearchItemsByCode(text)); });
    connect(TxtItemName, &QLineEdit::textChanged, this,
            [this](const QString& text) { showItemList(SearchItemsByName(text)); });
    connect(flxItem, &QTableWidget::cellClicked, this, [this](int row, int) { chooseListRow(row); });
    for (QWidget* watched : {static_cast<QWidget*>(txtCode), static_cast<QWidget*>(TxtItemName),
                             static_cast<QWidget*>(flxItem), static_cast<QWidget*>(flxDetail)})
        watched->installEventFilter(this);
    // Mouse presses on a table arrive at its viewport rather than at the table, so the right-click
    // removal needs this second filter.
    flxDetail->viewport()->installEventFilter(this);
}

// Captions and boxes sit in two separate layouts, so only the equal fixed widths and spacing keep
// each caption above its box.
void StoresDocumentForm::addEntryColumn(const QString& caption, QWidget* box, int width)
{
    auto* label = new QLabel(caption, fmeDetail);
    label->setFixedWidth(width);
    box->setFixedWidth(width);
    m_entryCaptions->addWidget(label);
    m_entryBoxes->addWidget(box);
}

// widths must hold seven entries, one for each column in the order below, since at() does not
// accept an index past the end.
void StoresDocumentForm::addInvoiceEntryColumns(QWidget* discount, QWidget* rate, QWidget* amount,
                                                const QVector<int>& widths)
{
    const QVector<QPair<QString, QWidget*>> columns{
        {QStringLiteral("Item Code"), txtCode}, {QStringLiteral("Item Name"), TxtItemName},
        {QStringLiteral("Unit"), lblUnit},      {QStringLiteral("Qty"), txtQty},
        {QStringLiteral("Discount"), discount}, {QStringLiteral("Rate"), rate},
        {QStringLiteral("Amount"), amount}};
    for (int i = 0; i < columns.size(); ++i)
        addEntryColumn(columns.at(i).first, columns.at(i).second, widths.at(i));
}

// A width of 0 hides the column but keeps its cells: widths of 60, 0 and 80 make three columns,
// and cell(row, 1) still reads the hidden one. Call this after the entry columns are added,
// because the stretches at its end must come last to hold the entry row to the left.
void StoresDocumentForm::setLineColumns(const QVector<int>& widths, const QVector<int>& numberColumns)
{
    m_numberColumns = numberColumns;
    flxDetail->setColumnCount(int(widths.size()));
    for (int i = 0; i < widths.size(); ++i) {
        flxDetail->setColumnWidth(i, widths.at(i));
        flxDetail->setColumnHidden(i, widths.at(i) == 0);
    }
    m_entryCaptions->addStretch();
    m_entryBoxes->addStretch();
}

// The column count must be set beforehand. insertRow fires rowsInserted, so m_lineValues already
// has an empty value for the row when this returns. A list of cells shorter than the grid leaves
// the remaining columns blank.
void StoresDocumentForm::insertLine(int row, const QStringList& cells)
{
    flxDetail->insertRow(row);
    for (int column = 0; column < flxDetail->columnCount(); ++column)
        flxDetail->setItem(row, column, new QTableWidgetItem(cells.value(column)));
    for (int column : m_numberColumns)
        if (flxDetail->item(row, column))
            flxDetail->item(row, column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString StoresDocumentForm::cell(int row, int column) const
{
    const QTableWidgetItem* item = flxDetail->item(row, column);
    return item ? item->text() : QString();
}

// Gives one code per row in grid order, repeats included. Text that is not a number gives 0 rather
// than being skipped, so the positions still match the rows.
QVector<int> StoresDocumentForm::lineItemCodes() const
{
    QVector<int> codes;
    for (int row = 0; row < flxDetail->rowCount(); ++row)
        codes << cell(row, 0).trimmed().toInt();
    return codes;
}

// A lookup that throws gives an empty list, so a caller cannot tell it from a search without
// matches.
QVector<ItemRow> StoresDocumentForm::listedItems(const std::function<QVector<ItemRow>(db::Database&)>& lookUp)
{
    try {
        return lookUp(modMain::gcnMain());
    } catch (const std::exception&) {
        return {};
    }
}

void StoresDocumentForm::showEntryItem(const ItemRow& item)
{
    {
        // Without the blockers each setText would start a search and could open the list again
        // over an item that was just accepted.
        const QSignalBlocker code(txtCode);
        const QSignalBlocker name(TxtItemName);
        txtCode->setText(fourDigitCode(item.code));
        TxtItemName->setText(item.name);
    }
    lblUnit->setText(item.unit);
}

void StoresDocumentForm::showItemList(const QVector<ItemRow>& rows)
{
    // m_items and the rows of flxItem must stay in the same order, because chooseListRow uses the
    // grid's row number as an index into m_items.
    m_items = rows;
    if (rows.isEmpty() && m_settings.hideEmptyItemList) {
        flxItem->setRowCount(0);
        hideItemList();
        return;
    }
    flxItem->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        flxItem->setItem(row, 0, new QTableWidgetItem(fourDigitCode(rows.at(row).code)));
        flxItem->setItem(row, 1, new QTableWidgetItem(rows.at(row).name));
        flxItem->setItem(row, 2, new QTableWidgetItem(rows.at(row).unit));
    }
    // The list drops down over the line grid, under the entry row.
    flxItem->setColumnWidth(0, txtCode->width());
    flxItem->setColumnWidth(1, TxtItemName->width());
    flxItem->setColumnWidth(2, lblUnit->width());
    // The corner is mapped to fmeDetail because that is the list's parent, and setGeometry takes
    // the parent's coordinates. With boxes 60, 200 and 50 wide, the list is 330 wide and 180 high,
    // which is eight rows and a margin of 4.
    const QPoint corner = txtCode->mapTo(fmeDetail, QPoint(0, txtCode->height()));
    flxItem->setGeometry(corner.x(), corner.y(), txtCode->width() + TxtItemName->width() + lblUnit->width() + 20,
                         8 * 22 + 4);
    flxItem->setVisible(true);
    // The list and the line grid are siblings, so it must be raised to be drawn on top.
    flxItem->raise();
}

void StoresDocumentForm::hideItemList()
{
    flxItem->hide();
}

void StoresDocumentForm::removeLine(int row)
{
    // currentRow() gives -1 when no row is current, and callers pass it on unchecked.
    if (row < 0 || row >= flxDetail->rowCount())
        return;
    // LineRemoving runs while the row and its typed value still exist; LinesChanged runs once they
    // are gone.
    LineRemoving(row);
    flxDetail->removeRow(row);
    LinesChanged();
}

void StoresDocumentForm::codeEntered()
{
    // A true result means the window has dealt with the code itself, and nothing below runs.
    if (CodeEntered())
        return;
    if (!m_items.isEmpty()) {
        const ItemRow first = m_items.first();
        // Only the first listed item is compared, so SearchItemsByCode must put an exact match
        // first. Typing 12 matches a first row of item 12, but a first row of item 120 gives the
        // not found message. Text that yields no number counts as 0.
        if (first.code != ui::typedIdOf(txtCode->text()).value_or(0)) {
            message(m_settings.itemNotFound, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            if (m_settings.unknownCodeRefused)
                txtCode->selectAll();
            return;
        }
        hideItemList();
        AcceptItem(first);
        return;
    }
    if (m_settings.unknownCodeRefused) {
        if (!txtCode->text().trimmed().isEmpty()) {
            message(m_settings.itemNotFound, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            txtCode->selectAll();
        }
        return;
    }
    // Reached when nothing is listed and unknown codes are not refused. Any length other than
    // four, a blank box included, ends line entry; four characters stay in the box as typed.
    if (txtCode->text().trimmed().size() != 4) {
        txtCode->clear();
        hideItemList();
        LeaveLineEntry();
    }
}

void StoresDocumentForm::ItemChosen(const ItemRow& item)
{
    // Changing the text runs the code search, which replaces m_items before codeEntered reads it.
    // The item may refer to an element of the old list, so do not use it after this line.
    txtCode->setText(fourDigitCode(item.code));
    codeEntered();
}

void StoresDocumentForm::chooseListRow(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    ItemChosen(m_items.at(row));
}

void StoresDocumentForm::ClearItemEntry()
{
    txtCode->clear();
    TxtItemName->clear();
    lblUnit->clear();
    txtQty->setText(QStringLiteral("0"));
    // Not every window has this box, so the pointer may be null.
    if (txtAvailQty)
        txtAvailQty->setText(QStringLiteral("0"));
    // Hiding comes last because clearing the boxes above fires their searches, which can show the
    // list again.
    hideItemList();
}

void StoresDocumentForm::ClearAll()
{
    ClearHeader();
    ClearItemEntry();
    // This empties m_lineValues too, through rowsRemoved. LineRemoving and LinesChanged are not
    // called here, unlike in removeLine.
    flxDetail->setRowCount(0);
}

void StoresDocumentForm::SetActionButtons(ActionButtons state)
{
    using Role = ui::OperationRow::Role;
    switch (state) {
    case ActionButtons::Entering:
        cmdOprn.setMode(Editing); // adding turns on the same buttons
        break;
    case ActionButtons::NothingShown:
        cmdOprn.setMode(Browsing, false);
        // Edit opens the list of the documents to choose one from.
        cmdOprn.setEnabled(Role::Edit, m_settings.editInIdleStates);
        break;
    case ActionButtons::DocumentShown:
        cmdOprn.setMode(Browsing);
        break;
    }
}

void StoresDocumentForm::NewDocument()
{
    SetActionButtons(ActionButtons::Entering);
    LockEntry(false);
    ClearAll();
    m_mode = Adding;
    AfterNew();
}

void StoresDocumentForm::EditDocument()
{
    SetActionButtons(ActionButtons::Entering);
    m_mode = Editing;
    LockEntry(false);
    // A window with a list of documents opens it here to choose from. The document on display is
    // not cleared, so it can be edited straight away.
    if (dbcNote)
        showNoteList(true);
    AfterEdit();
}

void StoresDocumentForm::CancelAction()
{
    // Remembered because m_mode is reset before AfterCancel needs it. A cancelled edit shows the
    // document again, while a cancelled new one leaves an empty form.
    const bool editing = m_mode == Editing;
    if (editing) {
        SetActionButtons(ActionButtons::DocumentShown);
        ViewHeader();
        ClearItemEntry();
    } else {
        SetActionButtons(ActionButtons::NothingShown);
        ClearAll();
    }
    m_mode = Browsing;
    LockEntry(true);
    AfterCancel(editing);
    cmdOprn.newButton()->setFocus();
}

void StoresDocumentForm::SaveDocument()
{
    // The mode is tested first, so ValidateNote shows no messages while nothing is being entered.
    if (m_mode == Browsing || !ValidateNote())
        return;
    try {
        // The busy pointer lives only inside the try block, so it is gone before a handler shows
        // its message.
        ui::BusyPointer busy;
        SaveNote();
    } catch (const SaveRefused& refusal) {
        // A refusal shows its own text alone and, like a failure, returns with m_mode unchanged so
        // that the user can correct the entry.
        message(refusal.text(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    } catch (const std::exception& error) {
        // Nothing was written: the mode and the entries stay for correction.
        ui::showFailure(error, QString(), ui::MsgIcon::None);
        message(m_settings.saveFailed, ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        return;
    }
    // The mode is reset before AfterSave, so closeEvent would already let the window close from
    // there.
    m_mode = Browsing;
    SetActionButtons(ActionButtons::NothingShown);
    LockEntry(true);
    cmdOprn.newButton()->setFocus();
    AfterSave();
}

void StoresDocumentForm::DeleteDocument()
{
    const QString title = m_settings.deleteTitle.isEmpty() ? m_settings.title : m_settings.deleteTitle;
    if (ui::MsgBox(m_settings.deleteQuestion, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, title) !=
        ui::MsgAnswer::Yes)
        return;
    try {
        ui::BusyPointer busy;
        DeleteNote();
    } catch (const SaveRefused& refusal) {
        ui::MsgBox(refusal.text(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
        return;
    } catch (const std::exception& error) {
        ui::showFailure(error, title, ui::MsgIcon::Information);
        ui::MsgBox(m_settings.deleteFailed, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
        return;
    }
    // Reached only after a successful deletion, since both handlers return; AfterDelete therefore
    // finds the form already empty.
    ClearAll();
    AfterDelete();
}

ui::MsgAnswer StoresDocumentForm::message(const QString& text, ui::MsgButtons buttons, ui::MsgIcon icon)
{
    return ui::MsgBox(text, buttons, icon, m_settings.title);
}

bool StoresDocumentForm::vendorAndLinesGiven(QLineEdit* vendorBox, const QLineEdit* vendorName, int vendorId)
{
    if (vendorBox->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Vendor No: cannot be left blank!"), vendorBox);
    // A vendor number typed without being accepted is caught here, because the name is still blank
    // or the id still 0.
    if (vendorName->text().trimmed().isEmpty() || vendorId == 0)
        return refuse(QStringLiteral("Enter Valid Vendor ID and Press Enter Key!"), vendorBox);
    if (flxDetail->rowCount() == 0)
        return refuse(QStringLiteral("Atleast one item should be in item details!"), txtCode);
    return true;
}

// Pads but does not cut: 37 becomes 0037 and 12345 stays 12345.
QString StoresDocumentForm::fourDigitCode(int code)
{
    return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
}

// The result is false in every case, so a check can show its message, move the focus and fail in
// one return statement.
bool StoresDocumentForm::refuse(const QString& text, QWidget* focus)
{
    message(text);
    focus->setFocus();
    return false;
}

void StoresDocumentForm::closeEvent(QCloseEvent* event)
{
    if (m_mode != Browsing) {
        ui::MsgBox(QStringLiteral("Pending Operations found. Save or Cancel changes made!"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information,
                   m_settings.closeTitle.isEmpty() ? m_settings.title : m_settings.closeTitle);
        // Ignoring the event keeps the window open and so also prevents its deletion on close. The
        // Exit button calls close() and passes through here as well.
        event->ignore();
        return;
    }
    event->accept();
}

bool StoresDocumentForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtCode || watched == TxtItemName) {
            // Down moves from the typing boxes into the list and selects its first row. Returning
            // true keeps the key from the box itself.
            if (key->key() == Qt::Key_Down && flxItem->rowCount() > 0) {
                flxItem->show();
                flxItem->setFocus();
                flxItem->setCurrentCell(0, 0);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                hideItemList();
                return true;
            }
        } else if (watched == flxItem) {
            if (key->key() == Qt::Key_Escape) {
                hideItemList();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                chooseListRow(flxItem->currentRow());
                return true;
            }
        } else if (watched == flxDetail && key->key() == Qt::Key_Delete) {
            removeLine(flxDetail->currentRow());
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == flxDetail->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The row under the pointer is made current first, so that a right click removes the line
        // clicked rather than the one selected before. Other buttons go on to the grid's normal
        // handling.
        const int row = flxDetail->rowAt(mouse->position().toPoint().y());
        if (row >= 0)
            flxDetail->setCurrentCell(row, 0);
        if (mouse->button() == Qt::RightButton) {
            removeLine(flxDetail->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace purchasing

#include "moc_stores_document_form.cpp"
