#include "kitchen/kitchen_consumption_window.h"

#include "kitchen/kitchen_consumption.h"
#include "kitchen/kitchen_lookups.h"

#include "stores/stock_quantities.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableWidget>

namespace kitchen {

namespace {

stock::IssueForm::Records consumptionRecords()
{
    return {&KitchenConsumption::save,
            &KitchenConsumption::remove,
            &KitchenConsumption::find,
            &KitchenConsumption::numbersOn,
            &KitchenConsumption::heldBy,
            [](db::Database& database, const QString& typed) {
                return KitchenLookups::itemsFromCode(database, typed, true);
            },
            QStringLiteral("spc_kitchenavailqty")};
}

} // namespace

frmKitchenConsumption::frmKitchenConsumption(QWidget* parent)
    : IssueForm(consumptionRecords(),
                {QStringLiteral("The consumption note was not deleted."), QStringLiteral("No:"),
                 QStringLiteral("Consumption Date:"), 9},
                parent)
{
    setObjectName(QStringLiteral("frmKitchenConsumption"));
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtQty->setObjectName(QStringLiteral("txtQty"));
    headerRow()->addStretch();
    start();
}

void frmKitchenConsumption::cmdAddFlex_Click()
{
    const int code = entryCode();
    if (!CheckQty(linesQuantity(code, settings().quantityColumn)))
        return;
    if (txtCode->text().trimmed().isEmpty() || TxtItemName->text().trimmed().isEmpty())
        return;
    const int row = lineOfItem(code);
    if (row < 0) {
        AddLine();
        return;
    }
    addToLineQuantity(row, purchasing::typedQuantity(txtQty->text()));
    ClearItemEntry();
    txtCode->setFocus();
}

} // namespace kitchen

#include "moc_kitchen_consumption_window.cpp"
