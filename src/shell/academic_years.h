#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace shell {

// The academic years a user signs in for (AcademicYear), read by the sign-in
// window before any subsystem's windows are open. Each throws db::DbError.
namespace academic_years {

// The periods ("2024-25") in year order; the period is the entry's id.
db::BoundQuery periodsQuery();
// The id of the first year with this period, compared trimmed and without
// regard to case; invalid when none has it.
QVariant idOfPeriod(db::Database& database, const QString& period);

struct YearDays {
    QDate from;
    QDate to;
};
// The first and last day of the year with this id; nothing when it is not stored.
std::optional<YearDays> daysOfYear(db::Database& database, int yearId);

} // namespace academic_years

} // namespace shell
