#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <optional>

namespace student_reports {

// The lists the report launchers offer, and the little they read besides.
namespace ReportLists {

// Every class: id, name.
db::BoundQuery Classes();
// The subjects that belong to a main subject: id, name.
db::BoundQuery SubSubjects();

// The parameter that lets a report read this program's rows of its work table.
QString WorkSessionParameter(db::Database& database);

} // namespace ReportLists

} // namespace student_reports
