#include "kitchen/kitchen_consumption_window.h"

#include "kitchen/kitchen_consumption.h"
#include "kitchen/kitchen_lookups.h"

namespace kitchen {

const stock::IssueSettings consumptionIssue{
    QStringLiteral("frmKitchenConsumption"),
    &KitchenConsumption::save,
    &KitchenConsumption::remove,
    &KitchenConsumption::find,
    &KitchenConsumption::numbersOn,
    &KitchenConsumption::heldBy,
    [](db::Database& database, const QString& typed) { return KitchenLookups::itemsFromCode(database, typed, true); },
    QStringLiteral("spc_kitchenavailqty"),
    QStringLiteral("The consumption note was not deleted."),
    QStringLiteral("No:"),
    QStringLiteral("Consumption Date:"),
    9,
    QString(),
    false,
    true};

} // namespace kitchen
