#pragma once

#include "platform/db/bound_query.h"

#include <QString>
#include <QVariant>

namespace db {
class Database;
}

// The payroll contributions (table contribution: ctbrnid, ctbrnname,
// npercent) and the allowances each is computed on (SelectAll).
namespace staff {

// Every contribution's ctbrnid and ctbrnname, in id order.
db::BoundQuery contributionListQuery();

// The contribution and its allowances, in one transaction: a contribution
// added later under the same id starts with none.
void deleteContribution(db::Database& database, int id);

// The percentage stored for a typed text: the number it begins with ("12.5%"
// is 12.5, "1,5" is 1), 0 when it begins with none.
double storedPercent(const QString& typed);

// A stored percentage as shown: without trailing zeros, whichever database
// returned it (12.5000 is 12.5, 150.0000 is 150).
QString percentText(const QVariant& stored);

} // namespace staff
