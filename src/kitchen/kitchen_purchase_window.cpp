/*
 * Runs the entry window for the kitchen's purchase invoices. A line starts when AcceptItem sets
 * m_itemCode, and Enter in the rate box turns the entry boxes into a row of flxDetail.
 * invoiceOnScreen gathers header, lines and charges into one ShopPurchaseData, which ValidateNote
 * checks and SaveNote stores; a stored invoice comes back through ShopPurchase::find and
 * showInvoice. The invoice total box is shared state: RecomputeTotals writes it, and
 * ShowGrandTotal then reads it to add the charges.
 */
#include "kitchen/kitchen_purchase_window.h"

#include "purchasing/line_entry.h"

#include "kitchen/kitchen_lookups.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "shell/signed_in_year.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kitchen {

using purchasing::ItemRow;
using purchasing::typedAmount;
using purchasing::typedQuantity;
using purchasing::PurchaseLookups;
using purchasing::quantityText;
using purchasing::StoresDocumentForm;

namespace {

const QString kKitchenPurchaseWindowTitle = QStringLiteral("Shop Purchases");
const QString kDateFormat = QStringLiteral("dd-MM-yyyy");

StoresDocumentForm::Settings shopPurchaseSettings()
{
    // Starts from the settings common to purchase invoices and replaces only the caption, the
    // title and the button texts.
    StoresDocumentForm::Settings s = StoresDocumentForm::purchaseInvoiceSettings();
    s.caption = QStringLiteral("ShopPurchase");
    s.title = kKitchenPurchaseWindowTitle;
    s.buttonCaptions = {QStringLiteral("New"),    QStringLiteral("Edit"),   QStringLiteral("Delete"),
                        QStringLiteral("&Save && Print"), QStringLiteral("Cancel"), QStringLiteral("Close")};
    return s;
}

QLineEdit* amountBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(100);
    return box;
}

// Selects the text on focus and writes it "0.00" on leaving.
class AmountBoxWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast holds because the watcher is installed on line edits only; keep it so when
        // adding boxes.
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn)
            modMain::SelectAllText(box);
        else if (event->type() == QEvent::FocusOut)
            modMain::FormatTwoDecimals(box);
        // Returning false lets the box handle the focus event itself as well.
        return false;
    }
};

} // namespace

frmShopPurchase::frmShopPurchase(QWidget* parent)
    : StoresDocumentForm(shopPurchaseSettings(), parent), rptShopPurchase(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmShopPurchase"));
    fmeDetail->setTitle(QStringLiteral("Bill Details:"));
    // The three build calls come first because ClearAll and LockEntry write to the boxes they
    // make. The window then opens locked, with only the invoice number box free for a search.
    buildHeader();
    buildEntryRow();
    buildCharges();
    ClearAll();
    SetActionButtons(ActionButtons::NothingShown);
    LockEntry(true);
    resize(760, 600);
}

void frmShopPurchase::buildHeader()
{
    auto* grid = new QGridLayout;
    headerLayout->addLayout(grid);
    txtInvNo = new QLineEdit(fmeHeader);
    txtInvNo->setObjectName(QStringLiteral("txtInvNo"));
    txtInvdate = new QLineEdit(fmeHeader);
    txtInvdate->setObjectName(QStringLiteral("txtInvdate"));
    txtInvdate->setToolTip(QStringLiteral("dd-mm-yyyy"));
    txtBillNo = new QLineEdit(fmeHeader);
    txtBillNo->setObjectName(QStringLiteral("txtBillNo"));
    txtBillNo->setMaxLength(15);
    ui::feedsColumn(txtBillNo, QStringLiteral("ShopPurchase"), QStringLiteral("SupplierinvoiceNo"));
    dtpInvoice = new QDateEdit(fmeHeader);
    dtpInvoice->setObjectName(QStringLiteral("dtpInvoice"));
    dtpInvoice->setDisplayFormat(kDateFormat);
    dtpInvoice->setCalendarPopup(true);
    txtSupplier = new QLineEdit(fmeHeader);
    txtSupplier->setObjectName(QStringLiteral("txtSupplier"));
    // A caption and its box take two grid columns, so column 1 here means grid columns 2 and 3.
    // The buddy lets the caption's shortcut key reach the box.
    auto place = [&](int row, int column, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, fmeHeader);
        label->setBuddy(box);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1);
    };
    place(0, 0, QStringLiteral("Invoice &No:"), txtInvNo);
    place(0, 1, QStringLiteral("&Invoice Date:"), txtInvdate);
    place(1, 0, QStringLiteral("Bill &No:"), txtBillNo);
    place(1, 1, QStringLiteral("Bill &Date:"), dtpInvoice);
    place(2, 0, QStringLiteral("&Supplier Code:"), txtSupplier);

    flxVendor = purchasing::popupList(this, 2);
    flxVendor->setObjectName(QStringLiteral("flxVendor"));

    // Key 13 is Enter. It looks up an invoice only while browsing; in the other modes the key is
    // handed back unchanged.
    ui::attachKeyFilter(txtInvNo, [this](int key) {
        if (key == 13 && mode() == Browsing) {
            FindShopInvoice();
            return 0;
        }
        return key;
    });
    ui::attachKeyFilter(txtBillNo, [this](int key) {
        if (key == 13) {
            txtSupplier->setFocus();
            return 0;
        }
        return modMain::UpperKey(key);
    });
    ui::attachKeyFilter(txtSupplier, [this](int key) {
        if (key == 13) {
            vendorEntered();
            return 0;
        }
        return modMain::UpperKey(key);
    });
    // The textEdited signal comes from the user's typing and not from setText, so filling the box
    // from code does not open the vendor list.
    connect(txtSupplier, &QLineEdit::textEdited, this, &frmShopPurchase::loadVendors);
    // Rows of the list match m_vendors by position. The clicked id is written into the box and
    // read back by vendorEntered, so a click and Enter take a vendor the same way.
    connect(flxVendor, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row < 0 || row >= m_vendors.size())
            return;
        const QSignalBlocker quiet(txtSupplier);
        txtSupplier->setText(QString::number(m_vendors.at(row).id));
        vendorEntered();
    });
}

void frmShopPurchase::buildEntryRow()
{
    txtCode->setObjectName(QStringLiteral("txtCode"));
    TxtItemName->setObjectName(QStringLiteral("TxtItemName"));
    lblUnit->setObjectName(QStringLiteral("lblUnit"));
    txtQty->setObjectName(QStringLiteral("txtQty"));
    txtDisc = amountBox(fmeDetail, "txtDisc");
    txtRate = amountBox(fmeDetail, "txtRate");
    for (QLineEdit* box : {txtDisc, txtRate})
        ui::takesNumbers(box, purchasing::amountBoxKind());
    lblAmount = purchasing::lineAmountLabel(fmeDetail, false);
    lblAmount->setObjectName(QStringLiteral("lblAmount"));
    // The same seven widths go to the entry boxes and to the table below, so that they line up. In
    // the table, 3 to 6 are the positions of quantity, discount, rate and amount in a row as
    // AddEntryLine writes it.
    addInvoiceEntryColumns(txtDisc, txtRate, lblAmount, {70, 220, 90, 70, 80, 80, 90});
    setLineColumns({70, 220, 90, 70, 80, 80, 90}, {3, 4, 5, 6});
    flxDetail->setObjectName(QStringLiteral("flxDetail"));

    auto* watcher = new AmountBoxWatcher(this);
    for (QLineEdit* box : {txtDisc, txtRate})
        box->installEventFilter(watcher);
    // Enter in the quantity goes straight to the rate, past the discount, which keeps its 0.00
    // unless the user visits it. Enter in the rate completes the line.
    purchasing::onNumberEnter(txtQty, [this] { txtRate->setFocus(); });
    purchasing::onNumberEnter(txtDisc, [this] { txtRate->setFocus(); });
    purchasing::onNumberEnter(txtRate, [this] { rateEntered(); });
    purchasing::onEnter(TxtItemName, [this] { nameEntered(); });
    purchasing::followLineAmount(lblAmount, txtQty, txtRate, txtDisc);
    // The quantity box is filtered by the window rather than by the watcher, because its focus
    // must also close the item list; see eventFilter.
    txtQty->installEventFilter(this);
    connect(flxDetail, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { removeLine(row); });
}

void frmShopPurchase::buildCharges()
{
    fmeOther = new QGroupBox(QStringLiteral("Charges && Discounts:"), this);
    fmeOther->setObjectName(QStringLiteral("fmeOther"));
    auto* grid = new QGridLayout(fmeOther);
    // Each box with its control name and caption, made in this order and laid
    // out three to a column.
    const struct {
        // Points at the window's own member, so that the loop can store the new box in it.
        QLineEdit** box;
        const char* name;
        const char* caption;
    } boxes[] = {{&txtSaleTax, "txtSaleTax", "VAT:"},
                 {&txtOtherChrg, "txtOtherChrg", "&Round off:"},
                 {&txtLoad, "txtLoad", "&Loading:"},
                 {&txtUnload, "txtUnload", "&Unloading:"},
                 {&txtFrieght, "txtFrieght", "&Frieght:"},
                 {&txtDiscount, "txtDiscount", "&Disc Recieved:"},
                 {&txtInvTotal, "txtInvTotal", "Invoice Total:"},
                 {&txtGrdTotal, "txtGrdTotal", "Grand Total:"}};
    int i = 0;
    for (const auto& entry : boxes) {
        QLineEdit* box = *entry.box = amountBox(fmeOther, entry.name);
        auto* label = new QLabel(QString::fromLatin1(entry.caption), fmeOther);
        label->setBuddy(box);
        // Boxes run down three rows, then start the next pair of columns: the seventh, i = 6,
        // lands in row 0, grid columns 4 and 5.
        grid->addWidget(label, i % 3, (i / 3) * 2);
        grid->addWidget(box, i % 3, (i / 3) * 2 + 1);
        ++i;
    }
    // The two totals are worked out and not typed, so they stay disabled whatever LockEntry does
    // to the group around them.
    for (QLineEdit* total : {txtInvTotal, txtGrdTotal}) {
        total->setEnabled(false);
        QFont bold = total->font();
        bold.setBold(true);
        total->setFont(bold);
    }
    belowDetail->addWidget(fmeOther);

    auto* watcher = new AmountBoxWatcher(this);
    // Enter walks round off, discount received, loading, unloading and freight to the save button.
    const std::pair<QLineEdit*, QWidget*> chain[] = {{txtOtherChrg, txtDiscount}, {txtDiscount, txtLoad},
                                                     {txtLoad, txtUnload},        {txtUnload, txtFrieght},
                                                     {txtFrieght, cmdOprn.saveButton()}};
    // The capture copies the pointer under its own name, since a structured binding cannot be
    // captured directly before C++20.
    for (const auto& [box, next] : chain)
        purchasing::onNumberEnter(box, [next = next] { next->setFocus(); });
    ui::attachKeyFilter(txtSaleTax, [this](int key) { return modMain::SignedNumberKeyFilter(key, txtSaleTax->text()); });
    for (QLineEdit* box : {txtSaleTax, txtOtherChrg, txtLoad, txtUnload, txtFrieght, txtDiscount}) {
        // The round off, taken off the bill, may be below zero; no other charge may.
        ui::takesNumbers(box, ui::NumberBox::amount(box == txtOtherChrg));
        box->installEventFilter(watcher);
        // Unlike textEdited, textChanged also fires when code fills a box, so ClearHeader and
        // showInvoice set off ShowGrandTotal too. It reads all six charge boxes and the invoice
        // total, so connect only once these exist.
        connect(box, &QLineEdit::textChanged, this, &frmShopPurchase::ShowGrandTotal);
    }
}

// ---- states ----

void frmShopPurchase::LockEntry(bool locked)
{
    // The invoice number works the other way round from the rest: open while entry is locked, to
    // search by, and read-only while an invoice is being typed.
    txtInvNo->setReadOnly(!locked);
    txtBillNo->setReadOnly(locked);
    txtSupplier->setReadOnly(locked);
    dtpInvoice->setEnabled(!locked);
    fmeDetail->setEnabled(!locked);
    fmeOther->setEnabled(!locked);
}

void frmShopPurchase::ClearHeader()
{
    // The loaded number and both remembered vendors go together. A vendor left over from the
    // former invoice would let ValidateNote skip its lookup, or send a wrong name along with the
    // next save.
    setLoaded(0);
    m_shownVendorId = 0;
    m_takenVendor = {};
    txtBillNo->clear();
    txtInvNo->clear();
    const QDate proposed = shell::proposedDate();
    txtInvdate->setText(proposed.toString(kDateFormat));
    dtpInvoice->setDate(proposed);
    txtSupplier->clear();
    // Setting a charge box can run ShowGrandTotal, so the grand total comes last in the list and
    // ends at 0.00.
    for (QLineEdit* box : {txtSaleTax, txtOtherChrg, txtDiscount, txtLoad, txtUnload, txtFrieght, txtInvTotal, txtGrdTotal})
        box->setText(QStringLiteral("0.00"));
    flxVendor->hide();
}

void frmShopPurchase::ClearItemEntry()
{
    StoresDocumentForm::ClearItemEntry();
    // An empty m_itemCode is how rateEntered knows that no item has been accepted for the line.
    m_itemCode.clear();
    txtDisc->setText(QStringLiteral("0.00"));
    txtRate->setText(QStringLiteral("0.00"));
    lblAmount->setText(QStringLiteral("0.00"));
}

void frmShopPurchase::AfterNew()
{
    txtBillNo->setFocus();
}

void frmShopPurchase::AfterSave()
{
    if (message(QStringLiteral("Do you want to print invoice ?"), ui::MsgButtons::YesNo, ui::MsgIcon::Question)
        == ui::MsgAnswer::Yes)
        PrintShopInvoice();
}

void frmShopPurchase::AfterDelete()
{
    // Nothing is left on view to edit or delete.
    SetActionButtons(ActionButtons::NothingShown);
}

// ---- vendor ----

void frmShopPurchase::loadVendors(const QString& typed)
{
    // A failed query leaves m_vendors and the list as they were, still matching row for row.
    try {
        m_vendors = PurchaseLookups::vendorsByCodeOrName(modMain::gcnMain(), typed.trimmed());
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
        return;
    }
    purchasing::fillVendorList(flxVendor, m_vendors, false);
    flxVendor->setColumnWidth(0, 230);
    flxVendor->setColumnWidth(1, 70);
    purchasing::placeUnder(flxVendor, txtSupplier, this, 320);
    // An empty list is not shown.
    flxVendor->setVisible(!m_vendors.isEmpty());
}

void frmShopPurchase::vendorEntered()
{
    // The box holds a vendor's id, and only an existing vendor is taken.
    const std::optional<int> id = ui::typedIdOf(txtSupplier->text());
    // Stays empty both for text that is no id and for an id not found, so the two cases get the
    // same message.
    std::optional<purchasing::VendorRow> vendor;
    try {
        if (id)
            vendor = PurchaseLookups::vendor(modMain::gcnMain(), *id);
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
        return;
    }
    if (!vendor) {
        message(QStringLiteral("Vendor not found. Verify vendor code!"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtSupplier->setFocus();
        return;
    }
    txtSupplier->setText(QString::number(vendor->id));
    // The whole row is kept, so that invoiceOnScreen can send the name along with the id and the
    // save can check that they still belong together.
    m_takenVendor = *vendor;
    flxVendor->hide();
    TxtItemName->setFocus();
}

// ---- items and lines ----

QVector<ItemRow> frmShopPurchase::SearchItemsByCode(const QString& typed)
{
    // The short unit is not asked for, so the list shows the unit's description.
    return listedItems([&](db::Database& database) { return KitchenLookups::itemsFromCode(database, typed); });
}

QVector<ItemRow> frmShopPurchase::SearchItemsByName(const QString& typed)
{
    return listedItems([&](db::Database& database) { return KitchenLookups::itemsByName(database, typed); });
}

void frmShopPurchase::AcceptItem(const ItemRow& item)
{
    db::Database& db = modMain::gcnMain();
    // The list gives the code as a number, such as 12, while a purchase line keeps the stored
    // text, such as '0012'. Setting m_itemCode here is what allows rateEntered to add the line.
    m_itemCode = KitchenLookups::codeText(db, item.code);
    showEntryItem(item);
    // Only a proposal: the line takes whatever the rate box holds when Enter is pressed in it.
    txtRate->setText(KitchenLookups::defaultRate(db, item.code).toString());
    hideItemList();
    txtQty->setFocus();
}

void frmShopPurchase::nameEntered()
{
    const QVector<ItemRow> rows = SearchItemsByName(TxtItemName->text());
    if (rows.isEmpty()) {
        // When no name matches, entry moves on to the charges, unless the code box holds a
        // four-character code; then nothing changes.
        if (txtCode->text().trimmed().size() != 4)
            LeaveLineEntry();
        return;
    }
    // The search goes by the beginning of the name, but only a full name is taken, case aside, and
    // only the first row is compared. With Rice as the one match, 'rice' is accepted while 'ric'
    // gets the not-found message.
    if (rows.first().name.compare(TxtItemName->text().trimmed(), Qt::CaseInsensitive) != 0) {
        message(settings().itemNotFound, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    AcceptItem(rows.first());
}

bool frmShopPurchase::CodeEntered()
{
    // Item codes are four characters: any other code (an empty box above all)
    // ends the lines at the VAT box, whatever the item list holds.
    if (txtCode->text().trimmed().size() == 4)
        return false;
    // An empty box or '12' ends up here and returns true; '0012' has returned false above and
    // leaves the line entry open.
    LeaveLineEntry();
    return true;
}

void frmShopPurchase::LeaveLineEntry()
{
    txtCode->clear();
    hideItemList();
    txtSaleTax->setFocus();
}

void frmShopPurchase::rateEntered()
{
    // Enter on a line with no rate or no quantity yet does nothing; a box
    // holding no number is refused below with why.
    const std::optional<qint64> rateCents = ui::decimalOf(txtRate->text(), 2);
    // Both values are scaled whole numbers: a rate of 12.50 is 1250 and a quantity of 1.5 is 1500.
    // An optional without a value is not equal to 0, so text that is no number passes the next
    // test and reaches lineBoxesTaken, which tells the user why.
    const std::optional<qint64> qty = ui::decimalOf(txtQty->text(), 3);
    if (rateCents == 0 || qty == 0)
        return;
    // A negative rate is stopped here with its own message, before the general check of the three
    // boxes.
    if (rateCents && *rateCents < 0) {
        message(QStringLiteral(" Rate Must be Entered "));
        txtRate->selectAll();
        return;
    }
    if (!purchasing::lineBoxesTaken({txtQty, txtDisc, txtRate}, kKitchenPurchaseWindowTitle))
        return;
    // Typing a code or name is not enough: the item must have gone through AcceptItem, or the line
    // would be stored without a code.
    if (m_itemCode.isEmpty()) {
        message(settings().itemNotFound, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtCode->setFocus();
        return;
    }
    AddEntryLine();
    RecomputeTotals();
    // AddEntryLine leaves the focus in the code box; this later call wins, so the next line starts
    // at the name.
    TxtItemName->setFocus();
}

void frmShopPurchase::AddEntryLine()
{
    // The quantity is turned into its shown text and read back from it, so the line holds exactly
    // the figure the table shows.
    const QString shownQty = quantityText(typedQuantity(txtQty->text()));
    // The unit cost stays zero because it depends on the whole bill; ShopPurchase::save works it
    // out for every line.
    const ShopPurchaseLine line{m_itemCode.trimmed(), TxtItemName->text().trimmed(), lblUnit->text(),
                                typedQuantity(shownQty), typedAmount(txtDisc->text()), typedAmount(txtRate->text()),
                                Decimal()};
    // Row 0 puts the newest line on top. The texts are for display, while the line passed last
    // carries the values that typedLines gives back to invoiceOnScreen.
    insertLine(0,
               {m_itemCode, line.itemName, line.unit, shownQty, line.discount.toString(), line.rate.toString(),
                lblAmount->text()},
               line);
    ClearItemEntry();
    txtCode->setFocus();
}

void frmShopPurchase::LinesChanged()
{
    RecomputeTotals();
}

ShopCharges frmShopPurchase::charges() const
{
    ShopCharges c;
    c.vat = purchasing::typedAmount(txtSaleTax->text());
    // Keeps the sign as typed; asInvoiceCharges turns it round. A round off of 0.40 takes a bill
    // of 100.00 down to 99.60, and -0.40 takes it up to 100.40.
    c.roundOff = purchasing::typedAmount(txtOtherChrg->text());
    c.loading = purchasing::typedAmount(txtLoad->text());
    c.unloading = purchasing::typedAmount(txtUnload->text());
    c.freight = purchasing::typedAmount(txtFrieght->text());
    c.discount = purchasing::typedAmount(txtDiscount->text());
    return c;
}

ShopPurchaseData frmShopPurchase::invoiceOnScreen() const
{
    ShopPurchaseData invoice;
    // The save takes 0 as a new invoice and draws a number for it; any other number rewrites that
    // stored invoice.
    invoice.number = numberToSave();
    invoice.billNo = txtBillNo->text().trimmed();
    invoice.billDate = dtpInvoice->date();
    invoice.vendorId = txtSupplier->text().trimmed().toInt();
    // The name goes along only while the box still holds the id that was taken. After another id
    // is typed without Enter it stays empty, and the save then does not compare names.
    if (invoice.vendorId == m_takenVendor.id)
        invoice.vendorName = m_takenVendor.name;
    invoice.charges = charges();
    // Text in another format gives an invalid date here; ValidateNote parses the same text with
    // the same format and refuses it before a save.
    invoice.invoiceDate = QDate::fromString(txtInvdate->text().trimmed(), kDateFormat);
    invoice.lines = typedLines<ShopPurchaseLine>();
    return invoice;
}

void frmShopPurchase::RecomputeTotals()
{
    // The invoice total must be in its box before ShowGrandTotal runs, because that method reads
    // the box and does not add up the lines.
    txtInvTotal->setText(invoiceOnScreen().invoiceTotal().toString());
    ShowGrandTotal();
}

void frmShopPurchase::ShowGrandTotal()
{
    // Only the charges of this invoice are filled in, so typing in a charge box does not gather
    // the lines again. An invoice total of 500.00 with loading 20.00 and discount received 15.00
    // shows 505.00.
    ShopPurchaseData invoice;
    invoice.charges = charges();
    const Money total = typedAmount(txtInvTotal->text());
    txtGrdTotal->setText(purchasing::grandTotal(total, invoice.charges.asInvoiceCharges(), Money()).toString());
}

// ---- finding, saving, deleting, printing ----

void frmShopPurchase::FindShopInvoice()
{
    // Text that is no number is looked up as 0.
    const int number = txtInvNo->text().trimmed().toInt();
    std::optional<ShopPurchaseData> invoice;
    try {
        invoice = ShopPurchase::find(modMain::gcnMain(), number);
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
        return;
    }
    if (!invoice) {
        // ClearAll empties the number box, so the text is saved first and put back for the user to
        // correct.
        const QString typed = txtInvNo->text();
        ClearAll();
        message(QStringLiteral("Purchase invoice not found. Verify invoice number and try again!"));
        txtInvNo->setText(typed);
        return;
    }
    // Restores the user's own typing over the formatted number that showInvoice writes.
    const QString typed = txtInvNo->text();
    showInvoice(*invoice);
    txtInvNo->setText(typed);
    SetActionButtons(ActionButtons::DocumentShown);
}

void frmShopPurchase::showInvoice(const ShopPurchaseData& invoice)
{
    // Clearing must come first: it resets the loaded number and the shown vendor, which are set
    // again just below.
    ClearAll();
    setLoaded(invoice.number);
    txtInvNo->setText(purchasing::documentNumberText(invoice.number));
    txtInvdate->setText(invoice.invoiceDate.toString(kDateFormat));
    txtBillNo->setText(invoice.billNo);
    dtpInvoice->setDate(invoice.billDate);
    txtSupplier->setText(QString::number(invoice.vendorId));
    // Lets ValidateNote accept this vendor without a lookup as long as the user leaves it
    // unchanged. The taken vendor stays cleared, since the user has not entered one.
    m_shownVendorId = invoice.vendorId;
    txtLoad->setText(invoice.charges.loading.toString());
    txtUnload->setText(invoice.charges.unloading.toString());
    txtFrieght->setText(invoice.charges.freight.toString());
    txtSaleTax->setText(invoice.charges.vat.toString());
    txtDiscount->setText(invoice.charges.discount.toString());
    txtOtherChrg->setText(invoice.charges.roundOff.toString());
    // Lines in code order, the first on top.
    for (int i = int(invoice.lines.size()) - 1; i >= 0; --i) {
        const ShopPurchaseLine& line = invoice.lines.at(i);
        // Each insert at row 0 pushes the earlier ones down, so the loop runs backwards: for lines
        // A, B, C it inserts C, then B, then A, and A ends on top. The quantity passes through its
        // shown text, as in AddEntryLine.
        insertLine(0,
                   {line.itemCode, line.itemName, line.unit, quantityText(line.qty), line.discount.toString(),
                    line.rate.toString(), line.amount().toString()},
                   ShopPurchaseLine{line.itemCode.trimmed(), line.itemName, line.unit,
                                    typedQuantity(quantityText(line.qty)), line.discount, line.rate, Decimal()});
    }
    // Filling the charge boxes above ran ShowGrandTotal before this total was in place. The figure
    // it left is replaced by the stored one, so the grand total has to be written after the
    // charges.
    txtInvTotal->setText(invoice.invoiceTotal().toString());
    // The grand total as stored.
    txtGrdTotal->setText(invoice.storedTotal.toString());
    flxVendor->hide();
}

void frmShopPurchase::ViewHeader()
{
    try {
        // Reads the loaded invoice afresh, so unsaved changes on screen are replaced by what is
        // stored. If it is no longer found, the screen stays as it is.
        if (const auto invoice = ShopPurchase::find(modMain::gcnMain(), loadedNote()))
            showInvoice(*invoice);
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
    }
}

bool frmShopPurchase::ValidateNote()
{
    // The checks stop at the first failure, each naming the box to correct.
    if (txtBillNo->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Bill No: cannot be left blank!"), txtBillNo);
    if (txtSupplier->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Vendor No: cannot be left blank!"), txtSupplier);
    const std::optional<int> vendorId = ui::typedIdOf(txtSupplier->text());
    try {
        // The vendor a stored invoice names, gone under an earlier release or
        // not, is kept while it stands.
        const bool kept = numberToSave() != 0 && vendorId == m_shownVendorId;
        // The order of the tests matters: the id is read only once it is known to exist, and a
        // kept vendor is not looked up at all.
        if (!vendorId || (!kept && !PurchaseLookups::vendor(modMain::gcnMain(), *vendorId)))
            return refuse(QStringLiteral("Vendor not found. Verify vendor code!"), txtSupplier);
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
        return false;
    }
    if (flxDetail->rowCount() == 0)
        return refuse(QStringLiteral("Atleast one item should be in item details!"), txtCode);
    // The invoice date is free text, unlike the bill date with its picker, so it has to be parsed
    // before the save relies on it.
    if (!QDate::fromString(txtInvdate->text().trimmed(), kDateFormat).isValid())
        return refuse(QStringLiteral("Invoice date must be a date written dd-mm-yyyy!"), txtInvdate);
    // A charge typed with a slip ("12-5") would otherwise count as its leading digits.
    for (QLineEdit* box : {txtSaleTax, txtOtherChrg, txtDiscount, txtLoad, txtUnload, txtFrieght})
        if (const QString refusal = ui::typedNumberRefusal(box); !refusal.isEmpty())
            return refuse(refusal, box);
    // Runs after the checks of the single boxes, since it works on amounts already read from them.
    // It covers the invoice as a whole, such as charges on lines that add up to 0.00.
    if (const QString refusal = ShopPurchase::refusalOf(invoiceOnScreen()); !refusal.isEmpty())
        return refuse(refusal, txtSaleTax);
    return true;
}

void frmShopPurchase::SaveNote()
{
    // A refusal or a database error leaves this method as an exception, before the loaded number
    // or the boxes are touched.
    const int number = ShopPurchase::save(modMain::gcnMain(), invoiceOnScreen());
    // For a new invoice this is the first time the number is known here; printing and deleting go
    // by the loaded number.
    setLoaded(number);
    txtInvNo->setText(purchasing::documentNumberText(number));
    // A grand total shown as stored gives way to one worked out from the lines and charges, as the
    // save has just written it.
    RecomputeTotals();
}

void frmShopPurchase::DeleteNote()
{
    // Throws when the kitchen's stock of an item would fall below zero without this invoice; the
    // caller deals with it.
    ShopPurchase::remove(modMain::gcnMain(), loadedNote());
}

void frmShopPurchase::PrintShopInvoice()
{
    QDate day = QDate::fromString(txtInvdate->text().trimmed(), kDateFormat);
    if (!day.isValid())
        day = QDate::currentDate();
    // The invoice's own date, so that the printout shows it whatever day it is printed.
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    // The report object is a member used for every print, so it is reset before the file and
    // parameters are set.
    rptShopPurchase.reset();
    rptShopPurchase.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptshoppurchase.rpt")));
    rptShopPurchase.setStoredProcParam(0, date);
    rptShopPurchase.setStoredProcParam(1, date);
    // Comes from the loaded number and not from txtInvNo, so text typed into that box since does
    // not change which invoice is printed.
    rptShopPurchase.setStoredProcParam(2, QString::number(loadedNote()));
    shell::launchReport(rptShopPurchase, kKitchenPurchaseWindowTitle);
}

bool frmShopPurchase::eventFilter(QObject* watched, QEvent* event)
{
    // Closes the item list however the focus arrived, by Enter, Tab or a click. The event still
    // goes on to the base form's filter below.
    if (watched == txtQty && event->type() == QEvent::FocusIn) {
        hideItemList();
        modMain::SelectAllText(txtQty);
    }
    return StoresDocumentForm::eventFilter(watched, event);
}

} // namespace kitchen

#include "moc_kitchen_purchase_window.cpp"
