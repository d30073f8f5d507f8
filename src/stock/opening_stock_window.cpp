/*
 * Lets the user look through the items with their opening stock, type new quantities and save them
 * together. OpeningStockModel holds the rows; a single line edit, txtCell, is laid over the
 * quantity cell of the current row, and each edit goes straight into the model. Changing the
 * current cell places or hides txtCell. SaveOpeningStock sends only rows whose quantity differs
 * from the one read, and a successful save ends further typing.
 */
#include "stock/opening_stock_window.h"

#include "stock/opening_stock.h"
#include "stock/opening_stock_model.h"
#include "platform/db/code_references.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "purchasing/purchase_amounts.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

namespace {

const QString kOpeningStockWindowTitle = QStringLiteral("Opening Stock");
constexpr int kQty = OpeningStockModel::kQuantityColumn;

} // namespace

frmCorrectStock::frmCorrectStock(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCorrectStock"));
    setWindowTitle(kOpeningStockWindowTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    cmbLocation = new QComboBox(this);
    cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    cmbLocation->setMinimumWidth(200);
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setFixedWidth(90);
    cmdUpdate = new QPushButton(QStringLiteral("Update"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    top->addWidget(new QLabel(QStringLiteral("Location:"), this));
    top->addWidget(cmbLocation);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("Find Item ?"), this));
    top->addWidget(txtCode);
    top->addStretch();
    top->addWidget(cmdUpdate);
    top->addWidget(cmdClose);

    flxItem = new QTableView(this);
    flxItem->setObjectName(QStringLiteral("flxItem"));
    rows = new OpeningStockModel(this);
    // The model must be set before the connections below, because setModel gives the view a new
    // selection model.
    flxItem->setModel(rows);
    flxItem->verticalHeader()->hide();
    flxItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxItem->setSelectionMode(QAbstractItemView::SingleSelection);
    outer->addWidget(flxItem, 1);
    pbrItem = new QProgressBar(this);
    pbrItem->hide();
    outer->addWidget(pbrItem);

    // A child of the viewport, so the cell rectangles visualRect gives can be used as its geometry
    // directly.
    txtCell = new QLineEdit(flxItem->viewport());
    txtCell->setObjectName(QStringLiteral("txtCell"));
    txtCell->setAlignment(Qt::AlignRight);
    txtCell->hide();

    connect(cmdUpdate, &QPushButton::clicked, this, &frmCorrectStock::cmdUpdate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(flxItem->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.column() == kQty)
            PlaceCellEditor();
        else
            txtCell->hide();
    });
    // The editor does not move with the rows, so scrolling hides it before it can cover another
    // item's cell.
    connect(flxItem->verticalScrollBar(), &QScrollBar::valueChanged, txtCell, &QWidget::hide);
    connect(flxItem->horizontalScrollBar(), &QScrollBar::valueChanged, txtCell, &QWidget::hide);
    // textEdited reports only the user's typing, not setText, so PlaceCellEditor can fill the box
    // without marking a row as typed. A typed 5 goes into the model as 5.000 while the box keeps
    // the text as typed.
    connect(txtCell, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A text that is no quantity stays as typed, for the save to refuse with why.
        if (const int row = flxItem->currentIndex().row(); row >= 0)
            rows->setQuantityText(row, purchasing::quantityBoxRefusal(text).isEmpty()
                                           ? purchasing::typedQuantity(text).toString(3)
                                           : text);
    });
    ui::attachKeyFilter(txtCell, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtCell->text());
        if (key == 13) {
            txtCode->setFocus();
            return 0;
        }
        return key;
    });
    ui::attachKeyFilter(txtCode, [this](int key) {
        if (key == 13) {
            FindGridItem(QString());
            return 0;
        }
        return key;
    });
    txtCell->installEventFilter(this);
    txtCode->installEventFilter(this);
    flxItem->installEventFilter(this);
    // The columns share the grid's own width, known only once its layout has placed it.
    flxItem->viewport()->installEventFilter(this);

    ui::runShowingFailure(
        [this] {
            for (const auto& [code, name] : OpeningStock::stockLocations(modMain::gcnMain()))
                cmbLocation->addItem(name, code);
        },
        kOpeningStockWindowTitle);
    PrepareGrid();
    cmbLocation->setCurrentIndex(cmbLocation->count() > 0 ? 0 : -1);
    // Called directly, as no signal of the list is connected to it; this loads the grid. The items
    // are read without regard to the location.
    cmbLocation_Click();
    cmbLocation->setEnabled(false);
    resize(760, 520);
}

void frmCorrectStock::PrepareGrid()
{
    rows->setRows({});
    SizeColumns();
    txtCell->hide();
}

// With a viewport 750 wide a share is 62, the remainder dropped, giving 124, 372, 124 and 124.
// Below 480 the share stays 40, so the grid scrolls sideways instead of squeezing the columns.
void frmCorrectStock::SizeColumns()
{
    // Twelfths of the grid's width: 2, 6, 2 and 2.
    const int share = qMax(480, flxItem->viewport()->width()) / 12;
    for (int column = 0; column < 4; ++column)
        flxItem->setColumnWidth(column, share * (column == 1 ? 6 : 2));
}

void frmCorrectStock::cmbLocation_Click()
{
    // Choosing a location only opens the grid for editing.
    cmdUpdate->setEnabled(true);
    txtCell->setReadOnly(false);
    LoadOpeningStock();
}

// The list is read into a local first, so a failed read leaves the grid and what was typed in it.
// setRows drops the typed texts and the current cell, so the cell is set again afterwards; with no
// items the cell is invalid and PlaceCellEditor hides the box.
void frmCorrectStock::LoadOpeningStock()
{
    ui::BusyPointer busy;
    QVector<OpeningStock::Row> read;
    try {
        read = OpeningStock::list(modMain::gcnMain());
    } catch (const std::exception& error) {
        ui::showFailure(error, kOpeningStockWindowTitle);
        return;
    }
    rows->setRows(std::move(read));
    txtCell->hide();
    SizeColumns();
    setCurrentCell(0, kQty);
    PlaceCellEditor();
}

void frmCorrectStock::PlaceCellEditor()
{
    const QModelIndex cell = flxItem->currentIndex();
    if (!cell.isValid()) {
        txtCell->hide();
        return;
    }
    const int row = cell.row();
    txtCell->setGeometry(flxItem->visualRect(rows->index(row, kQty)));
    txtCell->setText(rows->quantityText(row));
    txtCell->show();
    txtCell->raise();
    txtCell->setFocus();
    txtCell->selectAll();
}

bool frmCorrectStock::SaveOpeningStock()
{
    QVector<QPair<int, Decimal>> quantities;
    QHash<int, QString> shownNames;
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (!rows->wasTyped(row))
            continue;
        const QString text = rows->quantityText(row);
        const QString refusal = purchasing::quantityBoxRefusal(text);
        const Decimal typed = purchasing::typedQuantity(text);
        // A quantity typed back to the value read is no change: 5 typed over 5.000 has the same
        // units and is left out, so another workstation's change to that item is not overwritten.
        if (refusal.isEmpty() && typed.units() == rows->readQuantity(row).units())
            continue;
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kOpeningStockWindowTitle);
            moveToRow(row);
            return false;
        }
        quantities.append({rows->itemCode(row), typed});
        shownNames.insert(rows->itemCode(row), rows->itemName(row));
    }
    pbrItem->setRange(0, int(quantities.size()));
    pbrItem->show();
    try {
        OpeningStock::save(modMain::gcnMain(), quantities, shownNames);
    } catch (const db::CodeRefusal& refusal) {
        // The refusal names the item and what to do: no error to report.
        pbrItem->hide();
        ui::showFailure(refusal, kOpeningStockWindowTitle, ui::MsgIcon::Exclamation);
        return false;
    } catch (const OpeningStockRefused& refusal) {
        // This handler must stand before the one for std::exception, from which
        // OpeningStockRefused also descends, or the refused row would not be shown.
        pbrItem->hide();
        ui::MsgBox(QString::fromStdString(refusal.what()), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   kOpeningStockWindowTitle);
        // The refused item's quantity is shown for correction.
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->itemCode(row) == refusal.itemCode())
                moveToRow(row, kQty);
        return false;
    } catch (const std::exception& error) {
        pbrItem->hide();
        ui::MsgBox(QString::fromUtf8(error.what()) + QStringLiteral("  Unexpected error occured. Stock not updated!"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Critical, kOpeningStockWindowTitle);
        return false;
    }
    pbrItem->setValue(int(quantities.size()));
    pbrItem->hide();
    return true;
}

void frmCorrectStock::cmdUpdate_Click()
{
    ui::BusyPointer busy;
    // A failed save leaves Update on, so the values typed can be saved again.
    const bool saved = SaveOpeningStock();
    // After a save the model still holds the quantities first read, so a second save would compare
    // against old values; Update and the box stay off until the window is opened anew.
    cmdUpdate->setEnabled(!saved);
    txtCell->setReadOnly(saved);
}

// A negative column keeps the current one, or takes the quantity column when there is no current
// cell. Scrolling comes first because it hides the editor; a change to a quantity cell then places
// it where the row now stands.
void frmCorrectStock::moveToRow(int row, int column)
{
    flxItem->scrollTo(rows->index(row, 0), QAbstractItemView::PositionAtTop);
    if (column < 0)
        column = flxItem->currentIndex().column();
    setCurrentCell(row, column < 0 ? kQty : column);
}

void frmCorrectStock::setCurrentCell(int row, int column)
{
    flxItem->setCurrentIndex(rows->index(row, column));
}

// Without a letter the code in txtCode is sought as a number, so 0012 finds item 12 and a blank
// box finds none. With a letter, the first name starting with it is taken, always from the top, so
// repeating a letter leads to the same item.
void frmCorrectStock::FindGridItem(const QString& letter)
{
    int found = -1;
    for (int row = 0; row < rows->rowCount() && found < 0; ++row) {
        if (letter.isEmpty() ? rows->itemCode(row) == txtCode->text().trimmed().toInt() &&
                                   !txtCode->text().trimmed().isEmpty()
                             : rows->itemName(row).startsWith(letter, Qt::CaseInsensitive))
            found = row;
    }
    if (found < 0) {
        ui::MsgBox(QStringLiteral("Item not found!"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kOpeningStockWindowTitle);
        return;
    }
    moveToRow(found);
}

bool frmCorrectStock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flxItem->viewport() && event->type() == QEvent::Resize) {
        SizeColumns();
        if (const QModelIndex cell = flxItem->currentIndex(); cell.column() == kQty && txtCell->isVisible())
            txtCell->setGeometry(flxItem->visualRect(cell));
        return false;
    }
    if (event->type() == QEvent::FocusIn && (watched == txtCode || watched == txtCell)) {
        // Queued so that it runs after the mouse click that gave the focus, which would otherwise
        // place the cursor and undo the selection.
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtCell && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            // At the first row Up gives -1 and at the last Down gives rowCount; the current cell
            // then stays, yet the key is still consumed.
            const int row = flxItem->currentIndex().row() + (key->key() == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < rows->rowCount())
                setCurrentCell(row, kQty);
            return true;
        }
        // A letter typed in the name column jumps to the first such item. moveToRow keeps the
        // column, so another letter can follow at once.
        if (watched == flxItem && flxItem->currentIndex().column() == 1 && !key->text().isEmpty() && key->text().at(0).isLetter()) {
            FindGridItem(key->text().left(1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace stock

#include "moc_opening_stock_window.cpp"
