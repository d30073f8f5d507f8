#pragma once

#include "platform/db/database_fwd.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The printed weeks: the work table tmpTimeTableRpt filled for a class
// division or a teacher (this workstation's rows only), and the lists of the
// report window.
namespace timetable {

// Class id and name of every class, by id: the classes the setter lays out
// and the report lists.
QVector<QPair<int, QString>> classesById(db::Database& database);
// The class's divisions in the year, in order.
QStringList reportDivisions(db::Database& database, int yearId, int classId);

// The teachers of the teachers' subjects of every year that Employee holds,
// by code: (code, item text " 101-John Smith").
QVector<QPair<QString, QString>> reportTeachers(db::Database& database);

// The class teacher's name of the division this year: other names, a blank
// and the surname; nothing when there is none or Employee lacks the code.
std::optional<QString> classTeacherName(db::Database& database, int yearId, int classId, const QString& division);

// The division's stored week: one row per day and period, the period's
// lessons one under the other; each period's time; each break once (its
// description on Wednesday).
void fillDivisionWeek(db::Database& database, int classId, const QString& division);

// The teacher's stored week: each lesson as subject, a line break, the class
// name (its id when the class is gone) and division; "FREE" in every described teaching period of a school day
// without a lesson; breaks as for a division.
void fillTeacherWeek(db::Database& database, const QString& teacherCode);

// The parameter that makes a report read this workstation's rows.
QString sessionParameter(db::Database& database);
// The query run A prints: this workstation's rows with the division and
// each period's heading (its description, the number when it has none).
QString divisionWeekQuery();

} // namespace timetable
