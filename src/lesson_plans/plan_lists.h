#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"
#include "platform/month_names.h"
#include "shell/academic_years.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the plan windows choose from: academic years and their months,
// classes, divisions, subjects and the teachers of a class, division and
// subject. Failures are thrown as db::DbError.
namespace lesson_plans {

// Every academic year: id and period ('xxxx-yyyy'), by first day.
db::BoundQuery academicYearsQuery();
using YearSpan = shell::academic_years::YearDays;

// The English name of a month number (1 "January" .. 12 "December", empty
// for any other number) and the number of a name exactly as written (0 for any other text).
using platform::monthName;
using platform::monthNumber;
// The months of an academic year, each as its number: from the month of its
// first day to December, then January to the month of its last day; a year
// within one calendar year, from its first month to its last.
QList<int> yearMonths(const YearSpan& span);
// The days of a month of an academic year whose period reads 'xxxx-yyyy':
// January to May fall in its second calendar year, June to December in its
// first. 0 when the month or the period cannot be read.
int daysOfMonth(int month, const QString& period);

// Every class: id and name, in id order.
db::BoundQuery planClassesQuery();
// The divisions of a class in any year, each once, by name (id and name are
// the name); filter value: the class id.
db::BoundQuery classDivisionsQuery();
// The teachers of a class, division and sub-subject in any year, each once, by name:
// employee code and "short name-other names surname"; filter values: class
// id, division, subject id.
db::BoundQuery subjectTeachersQuery(db::Database& database);
// The teacher of that code as subjectTeachersQuery listed him by `label`,
// for a save to compare with the member of staff the code names then.
db::ShownEntry shownSubjectTeacher(const QVariant& code, const QString& label);

} // namespace lesson_plans
