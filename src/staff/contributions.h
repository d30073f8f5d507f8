#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/ui/typed_number.h"

#include <QString>
#include <QVariant>

// The payroll contributions (table contribution: ctbrnid, ctbrnname,
// npercent) and the allowances each is computed on (SelectAll).
namespace staff {

// Every contribution's ctbrnid and ctbrnname, in id order.
db::BoundQuery contributionListQuery();

// The contribution and its allowances, in one transaction: a contribution
// added later under the same id starts with none. A save of its allowances
// at another workstation meanwhile is refused, or its rows go with it.
void deleteContribution(db::Database& database, int id);

// A contribution's percentage: four decimals, up to the 99999.9999 either
// way that the column holds. A text refused ("12.5%", "1,5") reads as 0.
inline constexpr ui::DecimalColumn kContributionPercent = ui::DecimalColumn::eitherSign(4, 999999999);

// A stored percentage as shown: without trailing zeros, whichever database
// returned it (12.5000 is 12.5, 150.0000 is 150).
QString percentText(const QVariant& stored);

} // namespace staff
