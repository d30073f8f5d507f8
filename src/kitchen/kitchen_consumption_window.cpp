/*
 * Plugs the kitchen into the shared issue window: KitchenConsumption's static functions do the
 * reading and writing, KitchenLookups turns a typed code into items, and the rest is texts and
 * switches.
 */
#include "kitchen/kitchen_consumption_window.h"

#include "kitchen/kitchen_consumption.h"
#include "kitchen/kitchen_lookups.h"

namespace kitchen {

// The designated initializers must keep the order in which IssueSettings declares its members.
// Nine characters is also the longest code ShopItems::isValidCode takes.
const stock::IssueSettings consumptionIssue{
    .windowName = QStringLiteral("frmKitchenConsumption"),
    .save = &KitchenConsumption::save,
    .remove = &KitchenConsumption::remove,
    .find = &KitchenConsumption::find,
    .numbersOn = &KitchenConsumption::numbersOn,
    .heldBy = &KitchenConsumption::heldBy,
    .itemsFromCode = [](db::Database& database,
                        const QString& typed) { return KitchenLookups::itemsFromCode(database, typed, true); },
    .availabilityProcedure = QStringLiteral("spc_kitchenavailqty"),
    .deleteFailed = QStringLiteral("The consumption note was not deleted."),
    .numberLabel = QStringLiteral("No:"),
    .dateLabel = QStringLiteral("Consumption Date:"),
    .codeLength = 9,
    .detailStyle = QString(),
    .issuedToStaff = false,
    .addJoinsLines = true};

} // namespace kitchen
