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

// Why a typed percentage cannot be stored (no number, "12.5%", "1,5", or
// beyond the 99999.9999 either way that the column holds); empty when it can.
QString percentRefusal(const QString& typed);
// The percentage stored for a typed text, its whole text read to four
// decimals; 0 for a blank text or one that percentRefusal refuses.
double storedPercent(const QString& typed);

// A stored percentage as shown: without trailing zeros, whichever database
// returned it (12.5000 is 12.5, 150.0000 is 150).
QString percentText(const QVariant& stored);

} // namespace staff
