/*
 * Entry window for notes that move item quantities to another location. An item code typed in the
 * entry row is looked up together with the quantity available on the note's date, and the lines
 * then gathered in the grid are handed with the header to QuantityNote::save. Stored notes come
 * back through showStoredNote and showNote, which fill the same controls. A destination missing
 * from the list is held in m_keptLocation, so validating, saving and showing each have to consult
 * it beside the combo box.
 */
#include "stock/quantity_note_window.h"

#include "stock/quantity_notes.h"
#include "stock/transfer_note_header.h"
#include "stores/stock_quantities.h"
#include "platform/db/procedures.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace stock {

namespace {

const QString kQuantityNoteWindowTitle = QStringLiteral("Goods  Transfer Note");

} // namespace

frmTranStock::frmTranStock(QWidget* parent)
    : StoresDocumentForm(
          [] {
              // The base constructor takes finished settings, so the one text that differs from
              // the shared transfer note settings is replaced here, before the base is built.
              Settings s = transferNoteSettings(
                  QStringLiteral("Stock Transfer Note"), QStringLiteral("&Save && Print"),
                  QStringLiteral("You are about to delete current goods transfer note. Do you wish to continue ?"));
              s.itemNotFound = QStringLiteral("Item not found. Verify item code!");
              return s;
          }(),
          parent)
{
    setObjectName(QStringLiteral("frmTranStock"));
    // The header comes first: ClearAll and the calls after it work on controls that buildHeader
    // creates, such as dbcLoc and txtRemark.
    buildHeader();
    fmeDetail->setTitle(QStringLiteral("Bill Details:"));
    txtCode->setMaxLength(5);
    TxtItemName->setReadOnly(true);
    TxtItemName->setFocusPolicy(Qt::NoFocus);
    addEntryColumn(QStringLiteral("Item Code:"), txtCode, 70);
    addEntryColumn(QStringLiteral("Item Name:"), TxtItemName, 280);
    addEntryColumn(QStringLiteral("Unit:"), lblUnit, 100);
    addEntryColumn(QStringLiteral("Tranfer Qty:"), txtQty, 90);
    useQuantityEntry({QStringLiteral("Available Qty:"), QString(), 3});
    // Lines are taken by Enter in the quantity box alone.
    cmdAddFlex->hide();
    // Column 3 is the quantity, the same column that receives the text with three decimals in
    // showNote.
    setLineColumns({72, 282, 102, 92}, {3});
    ClearAll();
    LoadNoteList();
    CancelAction();
    resize(760, 480);
}

void frmTranStock::buildHeader()
{
    TransferNoteHeader header(fmeHeader, headerLayout);
    QGridLayout* grid = header.grid;
    txtGTNNo = header.number;
    dtpGTN = header.date;
    dbcLoc = new QComboBox(fmeHeader);
    dbcLoc->setObjectName(QStringLiteral("dbcLoc"));
    dbcLoc->setMinimumWidth(180);
    txtRemark = new QLineEdit(fmeHeader);
    txtRemark->setMaxLength(100);
    ui::feedsColumn(txtRemark, QStringLiteral("StockTransfer"), QStringLiteral("remarks"));
    lblStatus = new QLabel(fmeHeader);
    // The base window gets its list of numbers and its cancel action from these two functions, so
    // it needs no knowledge of the tables behind them.
    useNoteList(txtGTNNo, dtpGTN, {QuantityNote::numbersOn, QuantityNote::cancel});
    header.finish(dbcNote, QStringLiteral("STN No:"), QStringLiteral("STN Date:"));
    grid->addWidget(new QLabel(QStringLiteral("To Location:"), fmeHeader), 0, 4);
    grid->addWidget(dbcLoc, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Notes:"), fmeHeader), 1, 0);
    grid->addWidget(txtRemark, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Status:"), fmeHeader), 1, 4);
    grid->addWidget(lblStatus, 1, 5);
    // A failed read is shown as a message and leaves the destination list empty, while the window
    // still opens.
    ui::runShowingFailure(
        [this] {
            // The name is the entry's text and the code its data; showNote finds a destination
            // again by that data.
            for (const auto& [code, name] : QuantityNote::destinations(modMain::gcnMain()))
                dbcLoc->addItem(name, code);
        },
        kQuantityNoteWindowTitle);
    // Qt delivers mouse presses to the table's viewport but key presses to the table itself, so
    // the filter has to sit on both.
    flxDetail->viewport()->installEventFilter(this);
    flxDetail->installEventFilter(this);
}

void frmTranStock::ClearHeader()
{
    StoresDocumentForm::ClearHeader();
    // A kept destination left in place would still satisfy ValidateNote and be saved with the next
    // note.
    m_keptLocation.forget(dbcLoc);
    dbcLoc->setCurrentIndex(-1);
    txtRemark->clear();
}

bool frmTranStock::ValidateNote()
{
    if (!StoresDocumentForm::ValidateNote())
        return false;
    // Index -1 alone does not mean that nothing is chosen: a kept destination is not in the list,
    // so it is asked for separately.
    if (dbcLoc->currentIndex() < 0 && !m_keptLocation.chosen(dbcLoc).isValid()) {
        message(QStringLiteral("Select location to where items to be transfered!"));
        dbcLoc->setFocus();
        return false;
    }
    return true;
}

void frmTranStock::SaveNote()
{
    QuantityNoteData note;
    // Read before the save so that the closing call is told whether the note was new when saving
    // began.
    const bool adding = mode() == Adding;
    note.number = numberToSave();
    note.date = dtpGTN->date();
    note.remarks = txtRemark->text();
    note.location = m_keptLocation.idOf(dbcLoc).toInt();
    // The location's name as the list shows it, which the save checks; a
    // kept location gone is shown in words.
    if (!m_keptLocation.chosen(dbcLoc).isValid())
        note.locationName = dbcLoc->currentText();
    note.lines = typedLines<QuantityLine>();
    // The number returned by the save becomes the loaded note, which the next line shows; for a
    // new note it is known only now.
    setLoaded(QuantityNote::save(modMain::gcnMain(), note));
    showSavedTransferNumber(txtGTNNo, loadedNote(), adding);
}

void frmTranStock::showStoredNote(int number)
{
    // When no note is found under the number, the window keeps what it shows.
    if (const auto note = QuantityNote::find(modMain::gcnMain(), number))
        showNote(*note);
}

void frmTranStock::showNote(const QuantityNoteData& note)
{
    showNumberAndDate(note.number, note.date);
    lblStatus->setText(note.cancelled ? QStringLiteral("GTN CANCELLED") : QStringLiteral("NOT CANCELLED"));
    txtRemark->setText(note.remarks);
    m_keptLocation.forget(dbcLoc);
    // findData gives -1 for a code not in the list. Location 0 then simply clears the selection,
    // while a location such as 7 that the list lacks is shown by its stored words and kept with
    // its code, so that saving again does not lose it.
    if (const int listed = dbcLoc->findData(note.location); listed >= 0 || note.location == 0)
        dbcLoc->setCurrentIndex(listed);
    else
        m_keptLocation.show(dbcLoc, note.locationName, note.location);
    flxDetail->setRowCount(0);
    for (const QuantityLine& line : note.lines)
        showQuantityLine(line, fourDigitCode(line.itemCode), line.qty.toString(3));
}

bool frmTranStock::CodeEntered()
{
    const QString code = txtCode->text().trimmed();
    // Only a code of exactly four characters is looked up; any other length empties the box and
    // counts as handled.
    if (code.size() != 4) {
        txtCode->clear();
        hideItemList();
        return true;
    }
    try {
        const auto item = QuantityNote::item(modMain::gcnMain(), code.toInt());
        if (!item) {
            TxtItemName->clear();
            lblUnit->clear();
            message(settings().itemNotFound, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            return true;
        }
        // The stock is read for the date in the header at this moment, so a later change of the
        // date does not alter the quantity shown until the code is entered again.
        const QVariant qty =
            db::callProcedure(modMain::gcnMain(), QStringLiteral("spc_availqty"), {dtpGTN->date(), code.toInt()}).value();
        // The row is filled only after both reads have succeeded, so a failure in either leaves
        // the name and unit as they were.
        TxtItemName->setText(item->first);
        lblUnit->setText(item->second);
        showAvailableQuantity(quantityOf(qty));
        hideItemList();
        txtQty->setFocus();
        txtQty->selectAll();
    } catch (const std::exception& error) {
        ui::showFailure(error, kQuantityNoteWindowTitle);
    }
    return true;
}

int frmTranStock::lineCode() const
{
    return txtCode->text().trimmed().toInt();
}

bool frmTranStock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtCode && key->key() == Qt::Key_Down) {
            QVector<purchasing::ItemRow> rows;
            // The rows are appended only once the whole query has been read, so after a failure
            // the list is shown empty and not cut short.
            ui::runShowingFailure(
                [&] {
                    for (const QuantityLine& line : QuantityNote::items(modMain::gcnMain()))
                        rows.append({line.itemCode, line.itemName, line.unit});
                },
                kQuantityNoteWindowTitle);
            showItemList(rows);
            return true;
        }
        // No key takes a line out of this note.
        if (watched == flxDetail && key->key() == Qt::Key_Delete)
            return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched == flxDetail->viewport() &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // A right click only selects the line.
        const int row = flxDetail->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        // rowAt gives -1 for a click below the last line, which leaves the selection alone.
        if (row >= 0)
            flxDetail->selectRow(row);
        // Returning true ends the event here, so neither the table nor the base window acts on the
        // right click.
        return true;
    }
    return StoresDocumentForm::eventFilter(watched, event);
}

} // namespace stock

#include "moc_quantity_note_window.cpp"
