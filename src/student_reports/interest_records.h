#pragma once

#include "platform/db/database_fwd.h"
#include "student_reports/interest_kinds.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace student_reports {

// An item's id as text, or an admission number, and the name it is listed under.
using ListedEntry = QPair<QString, QString>;

// What the student-interest report window reads and the work tables it fills.
namespace InterestRecords {

// The class names in id order.
QStringList ClassNames(db::Database& database);
// Each division letter the class of that name has in any academic year, once
// (academic::divisionNamesOfAnyYearQuery).
QStringList DivisionLetters(db::Database& database, const QString& className);
// Every student on record, whatever the status; the name joins first name,
// middle name, last name and initials with single blanks, a missing part empty.
QVector<ListedEntry> AllStudents(db::Database& database);
// The students recorded in that class and division in any academic year, each once.
QVector<ListedEntry> StudentsOf(db::Database& database, const QString& className, const QString& division);
// Every hobby, language or special-attention area: id and name.
QVector<ListedEntry> Items(db::Database& database, Interest interest);

// Writes this program's rows of the kind's work table, in one transaction:
// for one class, a row per ticked item with the class and division given;
// for every class (allClasses), a row per class, division letter and ticked
// item, in class id, division and list order. Nothing ticked empties it.
void FillItems(db::Database& database, Interest interest, const QVector<int>& itemIds, bool allClasses,
               const QString& className, const QString& division);
// Writes this program's rows of tempStudents: the ticked admission numbers in list order.
void FillStudents(db::Database& database, const QStringList& admissionNumbers);

} // namespace InterestRecords

} // namespace student_reports
