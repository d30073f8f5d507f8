#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QVector>

// The earlier way of filling a week, kept beside the generator: slots of
// TempSubjects numbered in day and period order, then written into the grid
// one after the other.
namespace timetable {

// For every division of the year, day and teaching column one row per
// sub-subject (or the subject itself when it has none) of the subject whose
// turn it is, each subject taking as many slots as its weekly periods, as this
// workstation's rows of TempSubjects. Returns the rows written.
int InsertTempSubjectsTeachersOld(db::Database& database, int yearId, int classId, int weekDays, const QVector<int>& columns);

struct TempSubjectRow {
    int id = 0;
    int row = 0;
    int column = 0;
    QString shortName;
    double hours = 0;
};

// This workstation's rows of a class division: ordinary subjects by id, or
// last-period subjects (or all) by weekly hours, most first.
enum class TempRows { Ordinary, LastPeriod, All };
QVector<TempSubjectRow> tempSubjectRows(db::Database& database, int classId, const QString& division, TempRows which);
void deleteTempSubjectRow(db::Database& database, int classId, const QString& division, const TempSubjectRow& row);

// The weekly periods of the class's subjects that are not last-period subjects this year.
double ordinaryWeeklyPeriods(db::Database& database, int yearId, int classId);

} // namespace timetable
