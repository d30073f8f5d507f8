#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QVector>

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
    int subjectId = 0;
    double hours = 0; // the subject's weekly hours in the class
};

// The wishes of the class's divisions whose class teacher takes the first
// period this year (activities and last-period subjects left out), by subject id.
QVector<FirstPeriodWish> firstPeriodWishes(db::Database& database, int yearId, int classId);

// The wishes of the class, also kept as this workstation's rows of
// TempSelect (one row per wanted first period, numbered from 1).
QVector<FirstPeriodWish> SetFirstPeriod(db::Database& database, int yearId, int classId);

// Whether a class teacher of the class this year takes the first period.
bool classTeacherTakesFirst(db::Database& database, int yearId, int classId);

// A subject a division takes this year (its group's, or the class's subjects
// without a group when its group has none): the short names its cells show
// (its own and its sub-subjects'), its weekly periods, its doubles and its flags.
struct ClassSubjectInfo {
    int subjectId = 0;
    QString shortName;
    QStringList shortNames;
    int periods = 0;
    int doubles = 0;
    bool doublePeriods = false;
    bool lastPeriod = false;
    bool activity = false;
};
// The subjects of each division of the class (every class when 0), by class
// and division, each list by subject id.
using DivisionSubjects = QHash<QPair<int, QString>, QVector<ClassSubjectInfo>>;
DivisionSubjects divisionSubjectInfo(db::Database& database, int yearId, int classId);

// The main subject a cell belongs to: the subject of its first entry, named
// by its main subject's short name when it is one of the subjects given.
class SubjectNames {
public:
    explicit SubjectNames(const QVector<ClassSubjectInfo>& subjects);
    QString mainOf(const QString& shortName) const;
    const ClassSubjectInfo* info(const QString& mainName) const;
    bool isDouble(const QString& mainName) const;

private:
    QVector<ClassSubjectInfo> m_subjects;
    QHash<QString, int> m_index;
};

// The grid columns named by the settings 'break1' to 'break3' ("0" for none).
QVector<int> settingsBreakColumns(db::Database& database);

} // namespace timetable

namespace timetable {

// Sub-subjects (id, short name), by id.
QVector<QPair<int, QString>> subSubjects(db::Database& database);

// Whether the class takes the subject (or, for a sub-subject, its main subject) this year.
bool CheckClassSubject(db::Database& database, int yearId, int classId, int subjectId);

// The class's subjects of the year with their weekly hours (short name, hours).
QVector<QPair<QString, double>> LoadClassSubjectHours(db::Database& database, int yearId, int classId);

// The teachers of a subject in the class this year: (code, short name), by code.
QVector<QPair<QString, QString>> classSubjectTeachers(db::Database& database, int yearId, int classId, int subjectId);

// The teacher groups of the class: for each subject short name of a group,
// every pair of the class's groups that hold it (subject short name,
// teacher short name, teacher code), by group and entry order.
struct GroupPair {
    QString subject;
    QString teacher;
    QString code;
};
QHash<QString, QVector<GroupPair>> classGroupPairs(db::Database& database, int classId);

// Whether a subject (by short name) is an activity.
QSet<QString> activityShortNames(db::Database& database);

// The alternative generator's slots: for every division of the year, day and
// teaching column one TempSubjects row of this workstation; the class
// teacher (first period) and the teachers of last-period subjects (last
// period, and the one before for a double) written in.
int writeAlternativeSlots(db::Database& database, int yearId, int classId, int weekDays, const QVector<int>& columns);

} // namespace timetable

namespace timetable {
// The period after which the class's last break falls (ClassBreaks); 1 when
// the class has no break rows.
int lastBreakAfter(db::Database& database, int classId);
} // namespace timetable
