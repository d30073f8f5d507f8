#include "stock/opening_stock_window.h"

#include "stock/opening_stock.h"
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
#include <QResizeEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace stock {

namespace {

const QString kOpeningStockWindowTitle = QStringLiteral("Opening Stock");
constexpr int kQty = 3;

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

    flxItem = new QTableWidget(this);
    flxItem->setObjectName(QStringLiteral("flxItem"));
    flxItem->verticalHeader()->hide();
    flxItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxItem->setSelectionMode(QAbstractItemView::SingleSelection);
    outer->addWidget(flxItem, 1);
    pbrItem = new QProgressBar(this);
    pbrItem->hide();
    outer->addWidget(pbrItem);

    txtCell = new QLineEdit(flxItem->viewport());
    txtCell->setObjectName(QStringLiteral("txtCell"));
    txtCell->setAlignment(Qt::AlignRight);
    txtCell->hide();

    connect(cmdUpdate, &QPushButton::clicked, this, &frmCorrectStock::cmdUpdate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(flxItem, &QTableWidget::currentCellChanged, this, [this](int, int column) {
        if (column == kQty)
            PlaceCellEditor();
        else
            txtCell->hide();
    });
    connect(flxItem->verticalScrollBar(), &QScrollBar::valueChanged, txtCell, &QWidget::hide);
    connect(flxItem->horizontalScrollBar(), &QScrollBar::valueChanged, txtCell, &QWidget::hide);
    connect(txtCell, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A text that is no quantity stays as typed, for the save to refuse with why.
        if (QTableWidgetItem* item = flxItem->item(flxItem->currentRow(), kQty))
            item->setText(purchasing::quantityBoxRefusal(text).isEmpty() ? purchasing::typedQuantity(text).toString(3)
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

    ui::runShowingFailure(
        [this] {
            for (const auto& [code, name] : OpeningStock::stockLocations(modMain::gcnMain()))
                cmbLocation->addItem(name, code);
        },
        kOpeningStockWindowTitle);
    PrepareGrid();
    cmbLocation->setCurrentIndex(cmbLocation->count() > 0 ? 0 : -1);
    cmbLocation_Click();
    cmbLocation->setEnabled(false);
    resize(760, 520);
}

void frmCorrectStock::PrepareGrid()
{
    const QSignalBlocker block(flxItem);
    flxItem->clear();
    flxItem->setColumnCount(4);
    flxItem->setRowCount(1);
    flxItem->setHorizontalHeaderLabels(
        {QStringLiteral("Item Code:"), QStringLiteral("Item Name:"), QStringLiteral("Packing:"), QStringLiteral("Quantity")});
    flxItem->horizontalHeaderItem(kQty)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SizeColumns();
    txtCell->hide();
}

void frmCorrectStock::SizeColumns()
{
    // Twelfths of the grid's width: 2, 6, 2 and 2.
    const int share = qMax(480, flxItem->viewport()->width()) / 12;
    for (int column = 0; column < 4; ++column)
        flxItem->setColumnWidth(column, share * (column == 1 ? 6 : 2));
}

void frmCorrectStock::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SizeColumns();
    if (QTableWidgetItem* item = flxItem->item(flxItem->currentRow(), kQty); item && txtCell->isVisible())
        txtCell->setGeometry(flxItem->visualItemRect(item));
}

void frmCorrectStock::cmbLocation_Click()
{
    // Choosing a location only opens the grid for editing.
    cmdUpdate->setEnabled(true);
    txtCell->setReadOnly(false);
    LoadOpeningStock();
}

void frmCorrectStock::LoadOpeningStock()
{
    ui::BusyPointer busy;
    QVector<OpeningStock::Row> rows;
    try {
        rows = OpeningStock::list(modMain::gcnMain());
    } catch (const std::exception& error) {
        ui::showFailure(error, kOpeningStockWindowTitle);
        return;
    }
    PrepareGrid();
    if (!rows.isEmpty()) {
        const QSignalBlocker block(flxItem);
        flxItem->setRowCount(int(rows.size()));
        for (int row = 0; row < rows.size(); ++row) {
            const OpeningStock::Row& item = rows.at(row);
            auto* code = new QTableWidgetItem(QStringLiteral("%1").arg(item.itemCode, 4, 10, QLatin1Char('0')));
            code->setData(Qt::UserRole, item.itemCode);
            flxItem->setItem(row, 0, code);
            flxItem->setItem(row, 1, new QTableWidgetItem(item.itemName));
            flxItem->setItem(row, 2, new QTableWidgetItem(item.packing));
            auto* qty = new QTableWidgetItem(item.qty.toString(3));
            // What was read, so that Update writes only the rows the user changed.
            qty->setData(Qt::UserRole, item.qty.units());
            qty->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            flxItem->setItem(row, kQty, qty);
        }
    }
    flxItem->setCurrentCell(0, kQty);
    PlaceCellEditor();
}

void frmCorrectStock::PlaceCellEditor()
{
    const int row = flxItem->currentRow();
    QTableWidgetItem* item = flxItem->item(row, kQty);
    if (!item) {
        txtCell->hide();
        return;
    }
    txtCell->setGeometry(flxItem->visualItemRect(item));
    txtCell->setText(item->text());
    txtCell->show();
    txtCell->raise();
    txtCell->setFocus();
    txtCell->selectAll();
}

bool frmCorrectStock::SaveOpeningStock()
{
    QVector<QPair<int, Decimal>> quantities;
    for (int row = 0; row < flxItem->rowCount(); ++row) {
        const QTableWidgetItem* code = flxItem->item(row, 0);
        const QTableWidgetItem* qty = flxItem->item(row, kQty);
        if (!code || !qty)
            continue;
        const QString refusal = purchasing::quantityBoxRefusal(qty->text());
        const Decimal typed = purchasing::typedQuantity(qty->text());
        if (refusal.isEmpty() && typed.units() == qty->data(Qt::UserRole).toLongLong())
            continue;
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kOpeningStockWindowTitle);
            moveToRow(row);
            return false;
        }
        quantities.append({code->data(Qt::UserRole).toInt(), typed});
    }
    pbrItem->setRange(0, int(quantities.size()));
    pbrItem->show();
    try {
        OpeningStock::save(modMain::gcnMain(), quantities);
    } catch (const OpeningStockRefused& refusal) {
        pbrItem->hide();
        ui::MsgBox(QString::fromStdString(refusal.what()), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   kOpeningStockWindowTitle);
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
    cmdUpdate->setEnabled(!saved);
    txtCell->setReadOnly(saved);
}

void frmCorrectStock::moveToRow(int row)
{
    flxItem->scrollToItem(flxItem->item(row, 0), QAbstractItemView::PositionAtTop);
    flxItem->setCurrentCell(row, flxItem->currentColumn() < 0 ? kQty : flxItem->currentColumn());
}

void frmCorrectStock::FindGridItem(const QString& letter)
{
    int found = -1;
    for (int row = 0; row < flxItem->rowCount() && found < 0; ++row) {
        const QTableWidgetItem* code = flxItem->item(row, 0);
        const QTableWidgetItem* name = flxItem->item(row, 1);
        if (!code || !name)
            continue;
        if (letter.isEmpty() ? code->data(Qt::UserRole).toInt() == txtCode->text().trimmed().toInt() &&
                                   !txtCode->text().trimmed().isEmpty()
                             : name->text().startsWith(letter, Qt::CaseInsensitive))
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
    if (event->type() == QEvent::FocusIn && (watched == txtCode || watched == txtCell)) {
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtCell && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            const int row = flxItem->currentRow() + (key->key() == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < flxItem->rowCount())
                flxItem->setCurrentCell(row, kQty);
            return true;
        }
        if (watched == flxItem && flxItem->currentColumn() == 1 && !key->text().isEmpty() && key->text().at(0).isLetter()) {
            FindGridItem(key->text().left(1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace stock

#include "moc_opening_stock_window.cpp"
