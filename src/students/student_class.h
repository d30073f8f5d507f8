#pragma once

#include "platform/db/orphan_mends.h"

#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"
#include "students/passed_over.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace students {

// Where a student sits in one academic year: class, division and group.
struct ClassPlacement {
    int classId = 0;
    QString division;
    int groupId = 0;
};

// One student's roll number within class and division (0: none).
struct ClassNumber {
    QString admnNo;
    int classNo = 0;
    // The student's first name as the window showed him: the number given
    // since to another pupil refuses the save (students::refuseReplacedHeldStudents).
    QString shownFirstName = {};
};

// The StudentClass rows: one per student and academic year. The row with
// promoted = 'N' holds the student in that class for that year; promoted = 'Y'
// once the student has left it (promoted, or transferred out). Admission
// numbers are taken as stored. Every operation runs inside the caller's
// transaction when one is open, otherwise in one of its own, throws
// db::DbError on failure having written nothing, and announces StudentClass
// changed.
class StudentClass {
public:
    explicit StudentClass(db::Database& database) : m_database(database) {}

    // The student's current class of the year (the lowest class when old data
    // holds two), or none.
    std::optional<ClassPlacement> current(const QString& admnNo, int yearId);

    // A newly admitted student's row of the year, without a roll number yet;
    // the student's joining class is recorded with it.
    void place(const QString& admnNo, int yearId, const ClassPlacement& placement, int age);

    // Places the student for the year: a row is made when none exists; a new
    // class or division makes the row a current one without a roll number;
    // otherwise only the group and age change. Workstations placing students
    // at once take turns.
    void allocate(const QString& admnNo, int yearId, const ClassPlacement& placement, int age);

    // The steps of the promotion window act on the students it listed: those
    // still on the roll whose row of the year holds them in the From class and
    // division. A student listed who is no longer there (dropped out, left,
    // moved, promoted or transferred meanwhile at another workstation) is
    // passed over, and the outcome says why; a number with no student record
    // behind it is passed over too.

    // Moves the listed students to another division (and class) within the
    // year; a new class becomes the current class on the student's record.
    // Moving them out of a class or division gone under an earlier release
    // leaves no row of theirs naming it.
    // `shown` are the classes as the window showed them: a number given
    // meanwhile to another class refuses the step, nothing done
    // (db::refuseReplacedEntries).
    ClassStepOutcome moveDivision(const QStringList& admnNos, int yearId, int fromClassId, const QString& fromDivision,
                                  int toClassId, const QString& toDivision,
                                  const QVector<db::ShownEntry>& shown = {});

    // Promotes the listed students into the class and division of the next
    // year: each gets a new row there, the current class on the student's
    // record, and loses the fee receipts of the class left; the old rows are
    // marked left.
    ClassStepOutcome promote(const QStringList& admnNos, int yearId, int fromClassId, const QString& fromDivision,
                             int toClassId, const QString& toDivision, const QVector<db::ShownEntry>& shown = {});

    // Marks the listed students' rows of the class and division of the year as left.
    ClassStepOutcome markLeft(const QStringList& admnNos, int yearId, int classId, const QString& division);

    // Writes the roll numbers of the students still in the class and division
    // of the year, all or nothing (those who left the roll keep a row there and
    // are numbered). Those moved out of it meanwhile are passed over.
    ClassStepOutcome setClassNumbers(int yearId, int classId, const QString& division, const QVector<ClassNumber>& numbers);

private:
    db::Database& m_database;
};

// Inside a transaction: the students' rows of the year, held until it ends.
// The class steps and a drop-out take them before they look at the
// students, so that one waits for the other's commit and then finds what it
// left (on SQLite the transaction holds the whole database already).
void lockPlacementsOfYear(db::Database& database, const QStringList& admnNos, int yearId);

// Why a student is not (or no longer) on the roll in the class and division
// of the year as its lists show him: PassedOverReason::Changed when he is.
PassedOver whyNotListed(db::Database& database, const QString& admnNo, int yearId, int classId,
                        const QString& division);

// The locks and checks of the list's mend of pupils' placements naming a gone
// class, division or group (`change`, a condition over StudentClass's
// columns): the placements are locked as Promotion locks them; a class or
// division given must be one the class ran that year; a pupil whose current
// placement moves to another class stands in it.
void checkPlacementMend(db::Database& database, const db::OrphanChange& change);

} // namespace students
