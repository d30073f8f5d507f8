#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QString>

// The students of a class as the student windows list them and pick from
// them: queries over StudentClass and Students for a list, grid or pick list.

namespace students {

// The classes that hold students in the year: name (column 0) and id (column 1).
// A class gone under an earlier release in which pupils on the roll are still
// placed that year is listed too, named by db::goneCodeName, so that they can
// be moved out of it.
db::BoundQuery classesWithStudentsQuery(int yearId);

// The divisions of the class the promotion window moves pupils from: those the
// class has run in any year (academic::divisionNamesOfAnyYearQuery), and
// those in which pupils on the roll are still placed that year where the
// division or the class went under an earlier release, a gone division named
// by db::goneCodeName: the division (column 0) and as shown (column 1).
db::BoundQuery promotionFromDivisionsQuery(int yearId, int classId);

// The active students still in the class and division of the year, by first
// name: first name (column 0) and admission number (column 1).
db::BoundQuery promotableStudentsQuery(db::Database& database, int classId, const QString& division, int yearId);

// Everyone of the class and division in the year, left ones included, by
// name: class id, admission number, division, roll number, first, middle and last name.
db::BoundQuery classNumberSheetQuery(db::Database& database, int yearId, int classId, const QString& division);

// Each student who ever sat in the class (by name) and division, once, by
// number: admission number (sadmnno) and first name (sfirstname).
db::BoundQuery studentsEverInClassQuery(const QString& className, const QString& division);

// The pick list of a class and division of the year (only active students
// when asked): roll number ('' for none), admission number, full name.
db::BoundQuery leavingPickListQuery(db::Database& database, int yearId, int classId, const QString& division, bool activeOnly);

// The full name and the first name of that student of the class and
// division of the year (only an active one when asked); no row when the
// student is not there.
db::BoundQuery leavingStudentNameQuery(int yearId, int classId, const QString& division, const QString& admnNo,
                                       bool activeOnly);

// Every student of the class and division of the year, by roll number then
// name: admission number, full name, year, class, division, roll number.
db::BoundQuery transferCandidatesQuery(db::Database& database, int classId, const QString& division, int yearId);

} // namespace students
