#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QChar>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The attendance records (table StudentAbsent): one row per student and
// recorded day, written from the monthly attendance sheet of a class division.
namespace attendance {

// A student of a sheet: the roll number (0 when none), admission number and
// name (first name, last name, initials, each followed or led by one blank).
struct SheetStudent {
    int rollNo = 0;
    QString admnNo;
    QString name;
    QString firstName; // as stored, what a save compares
};

// The students on the roll of a class division in a year, by name.
QVector<SheetStudent> sheetStudents(db::Database& database, int yearId, int classId, const QString& division);

// The school calendar's days of a month in a year's calendar, by day number.
struct CalendarDay {
    bool holiday = false;   // a holiday of any type but the weekly day off
    bool weeklyOff = false; // a weekly day off
};
QHash<int, CalendarDay> calendarDaysOfMonth(db::Database& database, int yearId, int calendarYear, int month);

// The kinds stored for the students on the roll of a class division in a
// year, for the days of one month: admission number -> day -> stored letter
// (blanks trimmed; empty for a row without a kind).
using StoredMonth = QHash<QString, QHash<int, QString>>;
StoredMonth storedKindsOfMonth(db::Database& database, int yearId, int classId, const QString& division,
                               int calendarYear, int month);

// One month of a class division as the sheet holds it.
struct MonthSheet {
    int yearId = 0;
    int termId = 0;
    int classId = 0;
    QString division;
    int calendarYear = 0;
    int month = 0;
    // Per student (admission number), the letter of every day that carries a
    // kind; days the sheet never painted nor marked are absent from the map.
    QVector<QPair<QString, QHash<int, QChar>>> students;
    // The first name the sheet showed each student by (admission number ->
    // name): a student whose number was given meanwhile to another refuses
    // the save. A student with none is not compared.
    QHash<QString, QString> shownFirstNames;
};

// Saves the days of the month up to the last recorded day (see
// lastRecordedDay): the sheet's students' rows of those days are replaced,
// whatever class they were stored under, by one row per day that carries a
// kind. Other students' rows and other days stay. A student whose admission
// number was changed or deleted at another workstation since the sheet was
// read is passed over: `passedOver`, when given, gets their numbers as the
// sheet lists them; one whose number was given to another student since is
// refused (db::CodeRefusal) naming both, nothing saved. Saves listing one
// student's month take turns, whichever
// classes' sheets they come from: the month ends as the later one holds it.
// One transaction: on failure nothing changes. Returns the number of rows
// written.
int saveMonth(db::Database& database, const MonthSheet& sheet, const QDate& today, QStringList* passedOver = nullptr);

// Deletes the class division's rows of the year and month, after a save of
// that month under way.
void resetMonth(db::Database& database, int yearId, int month, int classId, const QString& division);

// Sets the kind of a student's stored day (letter and fraction); changes
// nothing when no row is stored for that day.
void markStoredDay(db::Database& database, const QString& admnNo, const QDate& day, QChar letter);

// A mark taken back: the stored day becomes present, counted as no absence.
void unmarkStoredDay(db::Database& database, const QString& admnNo, const QDate& day);

// Replaces the student's row of the day with one that carries only the
// student, the day and the year, after another write of the student's month
// under way.
void MarkAbsent(db::Database& database, const QString& admnNo, const QDate& day, int yearId);

// Deletes the student's row of the day.
void MarkPresent(db::Database& database, const QString& admnNo, const QDate& day);

// The days a student was absent in a term of a year: the fractions of the
// full-day, morning, afternoon and uniform kinds added up; 0 when none.
double daysAbsentInTerm(db::Database& database, const QString& admnNo, int termId, int yearId);

// The same days as a subquery giving one value, for a statement that reads
// them with other things at once.
db::BoundQuery daysAbsentInTermQuery(const QString& admnNo, int termId, int yearId);

} // namespace attendance
