#pragma once

#include "platform/db/database_fwd.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <QVariant>
#include <QVector>
#include <optional>

// The teacher groups (table TeacherGroup): a class, one of its subjects, a
// teacher of the staff master and a group number from 1 to 10.
namespace timetable {

struct TeacherGroupRow {
    int classId = 0;
    QString className;
    int subjectId = 0;
    QString subjectName;
    QString teacherCode;
    QString teacherName;
    int groupNo = 0;
    // The row names a class, subject or teacher gone under an earlier release,
    // named by db::goneCodeName: saved again, it stands as it is.
    bool namesGone = false;
};

// The stored entries, in stored order.
QVector<TeacherGroupRow> storedTeacherGroups(db::Database& database);

// Replaces the table by the rows, in order, in one transaction; each
// teacher's code stored as staff::storedTeacherCode gives it ("007" is "7").
// Refused (db::CodeRefusal) when a row's class, subject or teacher, by the
// name it shows, is no longer the one its number names.
void saveTeacherGroups(db::Database& database, const QVector<TeacherGroupRow>& typedRows);

// The teacher's shown name: title, first and last name joined without blanks.
// Lists: classes (id, name); a class's subjects of the year (id, name; filter
// values class id then year id); teaching staff (code, shown name).
using IdNames = QVector<QPair<QVariant, QString>>;
IdNames groupClasses(db::Database& database);
IdNames groupSubjects(db::Database& database, int classId, int yearId);
IdNames teachingStaff(db::Database& database);

// The code of the first staff member (by code) with the shown name.
std::optional<QString> staffCodeByShownName(db::Database& database, const QString& shownName);

} // namespace timetable
