#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Database;
}

// What the steps that rearrange a generated week read: the class teacher's
// wanted first periods, the class's subjects with their flags, and the break
// columns kept in the settings.
namespace timetable {

// A subject the class teacher of a division takes there and wants in the
// first period of `days` days (its weekly periods, at most six).
struct FirstPeriodWish {
    QString division;
    QString shortName;
    int days = 0;
};

// The wishes of the class's divisions whose class teacher takes the first
// period this year (activities and last-period subjects left out), by subject id.
QVector<FirstPeriodWish> firstPeriodWishes(db::Database& database, int yearId, int classId);

// Whether a class teacher of the class this year takes the first period.
bool classTeacherTakesFirst(db::Database& database, int yearId, int classId);

// A subject of the class this year: the short names its cells show (its own
// and its sub-subjects'), its doubles and its flags.
struct ClassSubjectInfo {
    QString shortName;
    QStringList shortNames;
    int doubles = 0;
    bool doublePeriods = false;
    bool lastPeriod = false;
    bool activity = false;
};
QVector<ClassSubjectInfo> classSubjectInfo(db::Database& database, int yearId, int classId);

// The grid columns named by the settings 'break1' to 'break3' ("0" for none).
QVector<int> settingsBreakColumns(db::Database& database);

} // namespace timetable
