/*
 * Edits the stores items and finds them by code or by the beginning of the name. The constructor
 * builds the fields and fills the group and unit lists before Form_Load. After that the base form
 * drives the work through the overrides: showFields and fillFields carry values between the Items
 * record and the boxes, ValidateFields decides whether they may be saved, and beforeSave draws the
 * code of a new item.
 */
#include "stores/items_window.h"

#include "stores/unit.h"

#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace stores {

namespace {

StoresWindowSettings itemSettings()
{
    StoresWindowSettings settings;
    settings.windowName = QStringLiteral("frmItems");
    settings.caption = QStringLiteral("Items");
    settings.messageTitle = QStringLiteral("Item Details");
    settings.nameMissingMessage = QStringLiteral("Item Name cannot be left blank!");
    settings.notFoundMessage = QStringLiteral("Item not found. Try another one!");
    settings.deleteQuestion = QStringLiteral("You are about to delete current item details! ");
    settings.firstButtonIndex = 1;
    // The code box must accept letters, because what is typed there may be the beginning of a
    // name.
    settings.codeKeyFilter = false;
    settings.lookupGrid = true;
    settings.gridFollowsTyping = true;
    settings.gridHeadings = {QStringLiteral("itemCode"), QStringLiteral("itemName")};
    return settings;
}

} // namespace

frmItems::frmItems(QWidget* parent) : StoresRecordForm(itemSettings(), parent)
{
    flxStatus->setObjectName(QStringLiteral("Flexrecipecode"));
    txtName->setMaxLength(100);
    cmdCodeDn = new QPushButton(QStringLiteral("v"), this);
    cmdCodeDn->setObjectName(QStringLiteral("cmdCodeDn"));
    cmdCodeDn->setAutoDefault(false);
    cmdCodeDn->setMaximumWidth(24);
    cmdCodeDn->setToolTip(QStringLiteral("List every item"));
    // Position 1 puts the button directly after the row's first widget; the check box below goes
    // to the end of the row.
    codeRow()->insertWidget(1, cmdCodeDn);
    Check1 = new QCheckBox(QStringLiteral("Consumable"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    codeRow()->addWidget(Check1);
    connect(cmdCodeDn, &QPushButton::clicked, this, &frmItems::cmdCodeDn_Click);

    txtRate = new QLineEdit(this);
    txtRate->setObjectName(QStringLiteral("txtRate"));
    txtTax = new QLineEdit(this);
    txtTax->setObjectName(QStringLiteral("txtTax"));
    // The rate is kept to four places (NUMERIC(14,4)); neither it nor the tax is below 0.
    ui::takesNumbers(txtRate, ui::NumberBox::decimal({4, 0, Decimal::kLargestStoredUnits}));
    ui::takesNumbers(txtTax, ui::NumberBox::amount());
    // One container holds both boxes, so that rate and tax share a single field row.
    auto* figures = new QWidget(this);
    auto* row = new QHBoxLayout(figures);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(txtRate);
    auto* taxLabel = new QLabel(QStringLiteral("Tax:"), figures);
    taxLabel->setObjectName(QStringLiteral("lblTax"));
    taxLabel->setBuddy(txtTax);
    row->addWidget(taxLabel);
    row->addWidget(txtTax);
    for (QLineEdit* box : {txtRate, txtTax}) {
        box->setMaximumWidth(110);
        box->setAlignment(Qt::AlignRight);
    }
    row->addStretch();
    addField(QStringLiteral("Rate:"), figures);

    // Both combo pointers are null until this call. The Enter step out of the tax box and the
    // listing below depend on them.
    addGroupAndUnitFields(dbcGroup, dbcUnit);

    setNameEnterTarget(txtRate);
    // The number filter sees the key first, and its result is what EnterToFocus gets and what is
    // returned. Enter thus leads from the name to the rate, then to the tax, then to the group.
    ui::attachKeyFilter(txtRate, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtRate->text());
        modMain::EnterToFocus(key, txtTax);
        return key;
    });
    ui::attachKeyFilter(txtTax, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtTax->text());
        modMain::EnterToFocus(key, dbcGroup);
        return key;
    });
    try {
        listGroupsAndUnits(dbcGroup, Items::groupList(modMain::gcnMain()), dbcUnit, Unit::descriptionList(modMain::gcnMain()));
    } catch (const std::exception&) {
        // The window reports the database when its record cannot be read either.
    }
    // Has to come last: showing a record reaches the overrides of this class, which use the boxes
    // and combos created above.
    Form_Load();
}

std::unique_ptr<StoresRecord> frmItems::createRecord()
{
    return std::make_unique<Items>(modMain::gcnMain());
}

db::BoundQuery frmItems::lookupQuery(const QString& typed) const
{
    return Items::nameSearch(modMain::gcnMain(), typed);
}

void frmItems::cmdCodeDn_Click()
{
    // A second click closes the list again.
    if (flxStatus->isVisible()) {
        hideLookupGrid();
        return;
    }
    // The button lists every item, whatever the code box holds.
    const QSignalBlocker quiet(txtCode);
    // An empty box makes nameSearch return the full list by code. The text is put back while the
    // signals are still blocked, so its return does not narrow the list to the typed name.
    const QString typed = txtCode->text();
    txtCode->clear();
    ShowLookupGrid();
    txtCode->setText(typed);
}

void frmItems::ShowRecord()
{
    // With no items there is no row to show, so the form is emptied instead of going through the
    // base.
    if (record().recordcount() == 0) {
        txtCode->clear();
        txtName->clear();
        blankFields();
        return;
    }
    StoresRecordForm::ShowRecord();
}

void frmItems::showFields()
{
    txtName->setText(items().Name());
    // Four places, as the rate is stored; with fewer, saving an unchanged record could round its
    // rate.
    txtRate->setText(items().Rate().toString(4));
    txtTax->setText(items().Tax().toString());
    // A group or unit that is not listed leaves its list without a choice.
    dbcGroup->selectId(items().Group());
    dbcUnit->selectId(items().Unit());
    // Anything other than exactly "Y" shows as unchecked, and fillFields then writes "N" for it.
    Check1->setChecked(items().Cons() == QLatin1String("Y"));
}

void frmItems::fillFields()
{
    items().setName(txtName->text());
    // The checks took both boxes, whose thousands may be set apart ("1,200.50").
    items().setRate(Decimal::fromText(txtRate->text()).value_or(Decimal()));
    // The fallback to zero is for text that cannot be read as an amount, which ValidateFields
    // refuses through typedNumberRefusal.
    items().setTax(ui::amountOf(txtTax->text()).value_or(platform::Money()));
    // An invalid id would become 0; the checks require a valid choice in both lists.
    items().setGroup(dbcGroup->currentId().toInt());
    items().setUnit(dbcUnit->currentId().toInt());
    items().setCons(Check1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
}

void frmItems::blankFields()
{
    // The starting rate is one that ValidateFields refuses, so a new item cannot be saved until a
    // rate has been entered.
    txtRate->setText(QStringLiteral("0.00"));
    txtTax->setText(QStringLiteral("0.00"));
    dbcGroup->setCurrentIndex(-1);
    dbcUnit->setCurrentIndex(-1);
    Check1->setChecked(false);
}

void frmItems::LockFields(bool locked)
{
    // The base sets the code box along with the rest, so the exception for a new item has to
    // follow this call.
    StoresRecordForm::LockFields(locked);
    // A new item's code is drawn when it is saved.
    if (Action() == StoresRecord::Adding)
        txtCode->setReadOnly(true);
}

void frmItems::lockFields(bool locked)
{
    // The boxes become read-only rather than disabled, so their text can still be selected and
    // copied. Combos and the check box have no such state and are disabled.
    txtRate->setReadOnly(locked);
    txtTax->setReadOnly(locked);
    dbcGroup->setEnabled(!locked);
    dbcUnit->setEnabled(!locked);
    Check1->setEnabled(!locked);
}

bool frmItems::ValidateFields()
{
    // While browsing there is nothing to save, so this fails without a message.
    if (Action() == StoresRecord::Browsing)
        return false;
    if (txtName->text().trimmed().isEmpty())
        return refuse("Item Name cannot be left blank!", txtName);
    // Compares an optional with zero: "0.00" is refused here, but text that gives no number is not
    // equal to zero and passes on to the loop below, which has the fitting message.
    if (Decimal::fromText(txtRate->text()) == Decimal())
        return refuse("Item Rate must be a non zero value!", txtRate);
    for (QLineEdit* box : {txtRate, txtTax})
        if (const QString refusal = ui::typedNumberRefusal(box); !refusal.isEmpty()) {
            message(refusal);
            box->setFocus();
            return false;
        }
    // Validity of the id is tested, not the text, so a group no longer listed has to be chosen
    // anew before the item can be saved.
    if (!dbcGroup->currentId().isValid())
        return refuse("Select item group from the list!", dbcGroup);
    if (!dbcUnit->currentId().isValid())
        return refuse("Select unit from the list!", dbcUnit);
    return true;
}

void frmItems::beforeSave()
{
    // Only a new item draws a code; a changed one keeps the code it has.
    if (Action() == StoresRecord::Adding)
        showOfferedCode(QString::number(record().NewCode()));
}

} // namespace stores

#include "moc_items_window.cpp"
