/*
 * Lets the user tick kitchen items, choose a period and launch the stock report for them. The
 * check marks in the list are the whole selection: a code entered in the box, the two radio
 * buttons and clicks on the rows all change them, and nothing else records what was chosen.
 * Printing reads the marks, stores the ticked codes through KitchenStock and only then starts the
 * report with the two dates. The list is read from the database once, while the window is being
 * built.
 */
#include "kitchen/kitchen_stock_report_window.h"

#include "kitchen/kitchen_stock.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kitchen {

namespace {
const QString kKitchenStockReportWindowTitle = QStringLiteral("Stock Reports");
}

// The report control is given the same connection that cmdprint_Click passes to setReportItems,
// which matters because the ticked codes are stored under a session number. The widgets must exist
// before FillList runs at the end.
frmShopStockReport::frmShopStockReport(QWidget* parent) : QWidget(parent), rptShopstockItemwise(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmShopStockReport"));
    setWindowTitle(kKitchenStockReportWindowTitle);
    // Closing destroys the window along with its child widgets and its report control, so it has
    // to be created with new and no pointer to it may be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* period = new QGroupBox(QStringLiteral("Stock report for the period:"), this);
    auto* periodRow = new QHBoxLayout(period);
    dtpFromdate = shell::proposedDatePicker(period);
    dtpFromdate->setObjectName(QStringLiteral("dtpFromdate"));
    dtpToDate = shell::proposedDatePicker(period);
    dtpToDate->setObjectName(QStringLiteral("dtpToDate"));
    periodRow->addWidget(new QLabel(QStringLiteral("From:"), period));
    periodRow->addWidget(dtpFromdate);
    periodRow->addWidget(new QLabel(QStringLiteral("To:"), period));
    periodRow->addWidget(dtpToDate);
    periodRow->addStretch();
    layout->addWidget(period);

    lvwItems = new QTreeWidget(this);
    lvwItems->setObjectName(QStringLiteral("lvwItems"));
    lvwItems->setHeaderLabels({QStringLiteral("Item Code"), QStringLiteral("Item Name")});
    lvwItems->setRootIsDecorated(false);
    lvwItems->setColumnWidth(0, 110);
    layout->addWidget(lvwItems, 1);

    auto* codeRow = new QHBoxLayout;
    txtItemCode = new QLineEdit(this);
    txtItemCode->setObjectName(QStringLiteral("txtItemCode"));
    txtItemCode->setMaximumWidth(110);
    lblItemName = new QLabel(this);
    lblItemName->setObjectName(QStringLiteral("lblItemName"));
    codeRow->addWidget(new QLabel(QStringLiteral("Item Code:"), this));
    codeRow->addWidget(txtItemCode);
    codeRow->addWidget(lblItemName, 1);
    layout->addLayout(codeRow);

    auto* select = new QGroupBox(QStringLiteral("Select Items:"), this);
    auto* selectRow = new QHBoxLayout(select);
    optSelect[0] = new QRadioButton(QStringLiteral("Select &All"), select);
    optSelect[1] = new QRadioButton(QStringLiteral("&Deselect All"), select);
    for (int i = 0; i < 2; ++i) {
        optSelect[i]->setObjectName(QStringLiteral("optSelect%1").arg(i));
        selectRow->addWidget(optSelect[i]);
    }
    selectRow->addStretch();
    layout->addWidget(select);

    auto* buttons = new QHBoxLayout;
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral("Print the selected report"));
    CancelButton = new QPushButton(QStringLiteral("&Close"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setToolTip(QStringLiteral("Close this screen"));
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    connect(cmdPrint, &QPushButton::clicked, this, &frmShopStockReport::cmdprint_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
    // The clicked signal also fires on a button that is already chosen, so Select All can be
    // pressed again after single rows were unticked by hand; toggled would stay silent then.
    connect(optSelect[0], &QRadioButton::clicked, this, [this] { tickAll(true); });
    connect(optSelect[1], &QRadioButton::clicked, this, [this] { tickAll(false); });
    connect(txtItemCode, &QLineEdit::textChanged, this, &frmShopStockReport::codeChanged);
    txtItemCode->installEventFilter(this);
    // Enter (13) is handled here and answered with 0, as are refused keys; backspace (8) and the
    // digits are returned unchanged.
    ui::attachKeyFilter(txtItemCode, [this](int key) {
        if (key == 13) {
            codeEntered();
            return 0;
        }
        if (key == 8 || (key >= '0' && key <= '9'))
            return key;
        QApplication::beep();
        return 0;
    });
    FillList();
    resize(520, 520);
}

// Items are fetched completely before the first row is added, so a failed read leaves an empty
// list and a message, and the exception does not escape into the constructor. Clearing deletes the
// old rows, which makes earlier pointers from findCode invalid.
void frmShopStockReport::FillList()
{
    ui::BusyPointer busy;
    lvwItems->clear();
    try {
        for (const KitchenStock::Item& item : KitchenStock::items(modMain::gcnMain())) {
            auto* row = new QTreeWidgetItem(lvwItems, {item.code, item.name});
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            // A row shows a check box only once a state is set, so even the unticked state has to
            // be given.
            row->setCheckState(0, Qt::Unchecked);
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, kKitchenStockReportWindowTitle);
    }
}

// Compares codes as text, not as numbers: for a stored "0012", typing "12" finds nothing. Spaces
// around the typed code are ignored, an empty box gives null, and the first match wins. The list
// keeps ownership of the row returned.
QTreeWidgetItem* frmShopStockReport::findCode(const QString& code) const
{
    const QString typed = code.trimmed();
    if (typed.isEmpty())
        return nullptr;
    for (int i = 0; i < lvwItems->topLevelItemCount(); ++i)
        if (lvwItems->topLevelItem(i)->text(0) == typed)
            return lvwItems->topLevelItem(i);
    return nullptr;
}

// Runs on every change of the box, including clear() from code. Typing "12" looks up "1" first and
// then "12". With no match the name goes blank but the current row stays where it was.
void frmShopStockReport::codeChanged()
{
    QTreeWidgetItem* row = findCode(txtItemCode->text());
    if (row)
        lvwItems->setCurrentItem(row);
    lblItemName->setText(row ? row->text(1) : QString());
}

// Enter only ever adds a tick, so entering the same code twice does no harm. An unknown code is
// left selected in the box, ready to be overtyped.
void frmShopStockReport::codeEntered()
{
    QTreeWidgetItem* row = findCode(txtItemCode->text());
    if (!row) {
        ui::MsgBox(QStringLiteral("Item not found"), ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Message"));
        txtItemCode->selectAll();
        txtItemCode->setFocus();
        return;
    }
    lvwItems->scrollToItem(row);
    row->setCheckState(0, Qt::Checked);
    lvwItems->setCurrentItem(row);
    lblItemName->setText(row->text(1));
    txtItemCode->clear();
    txtItemCode->setFocus();
}

void frmShopStockReport::tickAll(bool ticked)
{
    if (ticked) {
        // Clearing the box blanks the name through codeChanged only if there was text to remove,
        // so the label is cleared separately.
        txtItemCode->clear();
        lblItemName->clear();
    }
    for (int i = 0; i < lvwItems->topLevelItemCount(); ++i)
        lvwItems->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void frmShopStockReport::cmdprint_Click()
{
    ui::BusyPointer busy;
    // A code typed but not confirmed with Enter is dropped here; only ticked rows are printed.
    txtItemCode->clear();
    QStringList codes;
    for (int i = 0; i < lvwItems->topLevelItemCount(); ++i)
        if (lvwItems->topLevelItem(i)->checkState(0) == Qt::Checked)
            codes << lvwItems->topLevelItem(i)->text(0);
    // The ticked codes must be stored before the report starts. If that fails, the method stops
    // here, so no report is launched on an incomplete selection.
    try {
        KitchenStock::setReportItems(modMain::gcnMain(), codes);
    } catch (const std::exception& error) {
        ui::showFailure(error, kKitchenStockReportWindowTitle);
        return;
    }
    rptShopstockItemwise.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptShopstockitemwise.rpt")));
    // Parameter 0 is the first day and 1 the last, passed as year-month-day text so that the
    // workstation's regional date format plays no part.
    rptShopstockItemwise.setStoredProcParam(0, dtpFromdate->date().toString(QStringLiteral("yyyy-MM-dd")));
    rptShopstockItemwise.setStoredProcParam(1, dtpToDate->date().toString(QStringLiteral("yyyy-MM-dd")));
    rptShopstockItemwise.setWindowState(report::ReportControl::WindowState::Maximised);
    shell::launchReport(rptShopstockItemwise, kKitchenStockReportWindowTitle);
    txtItemCode->clear();
    lblItemName->clear();
}

// Selects the old code when the box gains focus, so that typing replaces it. The event still goes
// on to the base class, and the box handles its focus as usual.
bool frmShopStockReport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtItemCode && event->type() == QEvent::FocusIn)
        modMain::SelectAllText(txtItemCode);
    return QWidget::eventFilter(watched, event);
}

} // namespace kitchen

#include "moc_kitchen_stock_report_window.cpp"
