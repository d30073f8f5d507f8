/*
 * Lets the user browse, add and change the kitchen's items on top of the shared record form.
 * showFields copies the loaded ShopItems record into the boxes, and fillFields copies the boxes
 * back once ValidateFields has accepted them. Cost, three tax figures, the tax group and the
 * service mark travel the same way through widgets that are built but hidden, so an edit hands
 * them back as they were loaded. The constructor builds the widgets and fills the lists before it
 * calls Form_Load.
 */
#include "kitchen/kitchen_item_window.h"

#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "purchasing/purchase_amounts.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace kitchen {

namespace {

// Shared by the form's settings and both code checks below, so a taken code is refused in the same
// words.
const QString kCodeInUse = QStringLiteral("Item code Already Exists. Try another one!");

stores::StoresWindowSettings shopItemSettings()
{
    stores::StoresWindowSettings settings;
    settings.windowName = QStringLiteral("frmShopItems");
    settings.caption = QStringLiteral("Items");
    settings.messageTitle = QStringLiteral("Item Details");
    settings.nameMissingMessage = QStringLiteral("Item Name cannot be left blank!");
    settings.notFoundMessage = QStringLiteral("Item not found. Try another one!");
    settings.codeTakenMessage = kCodeInUse;
    settings.deleteQuestion = QStringLiteral("You are about to delete current item details! ");
    settings.codeKeyFilter = false;
    settings.upperCaseName = false;
    settings.lookupGrid = true;
    settings.gridFollowsTyping = false;
    settings.gridHeadings = {QStringLiteral("Code"), QStringLiteral("Name")};
    settings.textCode = true;
    settings.statusLine = true;
    return settings;
}

// The checks took the shown boxes as amounts; the hidden ones hold what was stored.
Money boxAmount(const QLineEdit* box)
{
    return ui::amountOf(box->text()).value_or(Money());
}

} // namespace

QLineEdit* frmShopItems::numberBox(const char* name, bool shown)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(110);
    box->setVisible(shown);
    // The box is captured, not its text, so each key is judged against what the box holds at that
    // moment.
    ui::attachKeyFilter(box, [box](int key) { return modMain::SignedNumberKeyFilter(key, box->text()); });
    return box;
}

frmShopItems::frmShopItems(QWidget* parent) : StoresRecordForm(shopItemSettings(), parent)
{
    flxStatus->setObjectName(QStringLiteral("flexMemberCode"));
    txtCode->setMaxLength(9);

    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setMaximumHeight(70);
    addField(QStringLiteral("Description:"), txtDescription);

    txtRate = numberBox("txtRate", true);
    addField(QStringLiteral("Selling:"), txtRate);
    txtKGST = numberBox("txtKGST", true);
    addField(QStringLiteral("VAT:"), txtKGST);

    txtOpeningStock = numberBox("txtOpeningStock", true);
    txtTax = numberBox("txtTax", true);
    // A selling price, a VAT figure or an opening stock below 0 would make
    // every figure counted from it wrong.
    ui::takesNumbers(txtRate, ui::NumberBox::amount());
    ui::takesNumbers(txtKGST, ui::NumberBox::amount());
    ui::takesNumbers(txtOpeningStock, purchasing::quantityBoxKind());
    auto* stock = new QWidget(this);
    auto* stockRow = new QHBoxLayout(stock);
    stockRow->setContentsMargins(0, 0, 0, 0);
    stockRow->addWidget(txtOpeningStock);
    stockRow->addWidget(txtTax);
    stockRow->addStretch();
    addField(QStringLiteral("Opening Stock:"), stock);

    addGroupAndUnitFields(dbcGroup, dbcUnit);

    // Kept with the item but not shown.
    txtCost = numberBox("txtCost", false);
    txtAST = numberBox("txtAST", false);
    txtCST = numberBox("txtCST", false);
    txtST = numberBox("txtST", false);
    dbcTaxGroup = new ui::LookupCombo(this);
    dbcTaxGroup->setObjectName(QStringLiteral("dbcTaxGroup"));
    dbcTaxGroup->hide();
    chkService = new QCheckBox(QStringLiteral("&Service"), this);
    chkService->setObjectName(QStringLiteral("chkService"));
    chkService->hide();

    // The cost box is not shown, so Enter in the name goes on to the selling price.
    setNameEnterTarget(txtRate);
    // Enter goes from the selling price and from the VAT figure to txtTax, and from there to the
    // group. These filters hand the key back unchanged; which characters a box takes is left to
    // the filter numberBox attached.
    ui::attachKeyFilter(txtRate, [this](int key) {
        modMain::EnterToFocus(key, txtTax);
        return key;
    });
    ui::attachKeyFilter(txtTax, [this](int key) {
        modMain::EnterToFocus(key, dbcGroup);
        return key;
    });
    ui::attachKeyFilter(txtKGST, [this](int key) {
        modMain::EnterToFocus(key, txtTax);
        return key;
    });
    // An exception leaving the constructor would mean no window at all. The steps share one try,
    // so a failure on groups or units leaves the tax groups unlisted too; fillFields then keeps a
    // stored item's tax group.
    try {
        listGroupsAndUnits(dbcGroup, ShopItems::groupList(modMain::gcnMain()), dbcUnit, ShopItems::unitList(modMain::gcnMain()));
        dbcTaxGroup->setSource(modMain::gcnMain(), ShopItems::taxGroupList());
        dbcTaxGroup->refill();
    } catch (const std::exception&) {
        // The window reports the database when its record cannot be read either.
    }
    // Comes last, because the overrides that show a record write to the widgets made above.
    Form_Load();
}

std::unique_ptr<stores::StoresRecord> frmShopItems::createRecord()
{
    return std::make_unique<ShopItems>(modMain::gcnMain());
}

db::BoundQuery frmShopItems::lookupQuery(const QString& typed) const
{
    return ShopItems::codeSearch(typed);
}

void frmShopItems::ShowRecord()
{
    // With no record to show, the boxes are blanked so that none keeps the text of an item shown
    // before.
    if (record().recordcount() == 0) {
        txtCode->clear();
        txtName->clear();
        txtDescription->clear();
        blankFields();
        return;
    }
    StoresRecordForm::ShowRecord();
}

void frmShopItems::showFields()
{
    txtName->setText(items().Name());
    txtDescription->setPlainText(items().Description());
    txtRate->setText(items().Rate().toString());
    txtCost->setText(items().CostPrice().toString());
    txtKGST->setText(items().KGST().toString());
    txtAST->setText(items().AST().toString());
    txtCST->setText(items().CST().toString());
    txtST->setText(items().ST().toString());
    txtOpeningStock->setText(items().OpeningStock().toString(2));
    chkService->setChecked(items().Service() == QLatin1String("1"));
    dbcGroup->selectId(items().Group());
    dbcUnit->selectId(items().Unit());
    dbcTaxGroup->selectId(items().Tax());
}

// An invalid id reads as 0, so a new item, for which BeginNew leaves the hidden tax list without a
// choice, gets tax group 0.
void frmShopItems::fillFields()
{
    items().setName(txtName->text());
    items().setDescription(txtDescription->toPlainText());
    items().setRate(boxAmount(txtRate));
    // The tax groups are listed, unseen, from a table kept outside the
    // program: an item's tax group the list lacks (gone under an earlier
    // release) is kept as it stands, for no one here could have changed it.
    if (Action() == stores::StoresRecord::Adding || dbcTaxGroup->currentId().isValid())
        items().setTax(dbcTaxGroup->currentId().toInt());
    items().setCostPrice(boxAmount(txtCost));
    items().setOpeningStock(purchasing::typedQuantity(txtOpeningStock->text()));
    items().setGroup(dbcGroup->currentId().toInt());
    items().setUnit(dbcUnit->currentId().toInt());
    items().setKGST(boxAmount(txtKGST));
    items().setAST(boxAmount(txtAST));
    items().setCST(boxAmount(txtCST));
    items().setST(boxAmount(txtST));
    // The record reads a service as "1" but writes the letter 'S' only when it holds "S". A stored
    // 'S' thus loads as "1", ticks the box, goes back from here as "S" and is stored as 'S' again;
    // passing "1" would store 'G'.
    items().setService(chkService->isChecked() ? QStringLiteral("S") : QStringLiteral("G"));
}

void frmShopItems::blankFields()
{
    txtDescription->clear();
    // The hidden boxes are reset as well, since fillFields takes over whatever they hold: a cost
    // left from the item before would otherwise pass to the next one.
    for (QLineEdit* box : {txtRate, txtTax, txtCost, txtOpeningStock, txtKGST, txtCST, txtAST, txtST})
        box->setText(QStringLiteral("0.00"));
}

void frmShopItems::BeginNew()
{
    StoresRecordForm::BeginNew();
    // If the form did not go into adding, the choices still belong to the item on show and must
    // stay.
    if (Action() != stores::StoresRecord::Adding)
        return;
    // A new item starts without the choices of the item shown before it.
    dbcGroup->setCurrentIndex(-1);
    dbcUnit->setCurrentIndex(-1);
    dbcTaxGroup->setCurrentIndex(-1);
    chkService->setChecked(false);
    txtCode->setFocus();
}

void frmShopItems::lockFields(bool locked)
{
    for (QLineEdit* box : {txtRate, txtTax, txtCost, txtOpeningStock})
        box->setReadOnly(locked);
    // Qt's combo boxes have no read-only state as line edits do, so they are disabled instead.
    dbcGroup->setEnabled(!locked);
    dbcUnit->setEnabled(!locked);
}

bool frmShopItems::newCodeAccepted()
{
    // A code in use as typed or by its number ('12' for '0012').
    const QString typed = txtCode->text();
    // The number is tried only when the text is not found, and isValidCode first makes sure there
    // are digits to convert. With '12' stored, a typed '0012' fails as text and is looked for as
    // 12.
    const bool taken =
        record().FindText(typed) || (ShopItems::isValidCode(typed) && record().Find(typed.trimmed().toLongLong()));
    if (!taken)
        return true;
    message(kCodeInUse);
    txtCode->setFocus();
    txtCode->selectAll();
    return false;
}

// The checks stop at the first refusal, so the user gets one message at a time. While browsing
// there is nothing to save, and the answer is a silent no.
bool frmShopItems::ValidateFields()
{
    if (Action() == stores::StoresRecord::Browsing)
        return false;
    const QString code = txtCode->text().trimmed();
    if (code.isEmpty())
        return refuse(QStringLiteral("Item Code cannot be left blank!"), txtCode);
    // Only a new item's code is checked: for an edited item codeInUse would count the item's own
    // row and refuse it.
    if (Action() == stores::StoresRecord::Adding) {
        if (!ShopItems::isValidCode(txtCode->text()))
            return refuse(QStringLiteral("Item Code should hold digits only!"), txtCode);
        // The table is asked again although newCodeAccepted has its own test, as another
        // workstation may have taken the code since. When the query fails nobody knows whether the
        // code is free, so the save stops.
        try {
            if (ShopItems::codeInUse(record().database(), code))
                return refuse(kCodeInUse, txtCode);
        } catch (const std::exception& error) {
            showFailure(error);
            return false;
        }
        // Stored as typed but without outer blanks, so look-ups find it.
        txtCode->setText(code);
    }
    if (txtName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Item Name cannot be left blank!"), txtName);
    // Each box is judged by the kind of number takesNumbers gave it in the constructor; an empty
    // refusal means that it passes.
    for (QLineEdit* box : {txtRate, txtKGST, txtOpeningStock})
        if (const QString refusal = ui::typedNumberRefusal(box); !refusal.isEmpty())
            return refuse(refusal, box);
    // Without a choice fillFields would hand over 0 as the group, and likewise as the unit, so
    // both are required.
    if (!dbcGroup->currentId().isValid())
        return refuse(QStringLiteral("Select item group from the list!"), dbcGroup);
    if (!dbcUnit->currentId().isValid())
        return refuse(QStringLiteral("Select item unit from the list!"), dbcUnit);
    return true;
}

} // namespace kitchen

#include "moc_kitchen_item_window.cpp"
