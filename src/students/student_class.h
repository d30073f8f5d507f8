#pragma once

#include "platform/db/database_fwd.h"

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

    // Moves the students' current rows of the year to another division (and
    // class) within the same year.
    void moveDivision(const QStringList& admnNos, int yearId, int classId, const QString& division);

    // Promotes those of the students who sit in the class and division of the
    // year into the class and division of the next year: each gets a new row
    // there, the current class on the student's record, and loses the fee
    // receipts of the class left; the old rows are marked left. Gives the
    // numbers promoted, in the order of their characters; a student found
    // elsewhere (moved meanwhile at another workstation) is passed over.
    QStringList promote(const QStringList& admnNos, int yearId, int fromClassId, const QString& fromDivision,
                        int toClassId, const QString& toDivision);

    // Marks the students' rows of the class and division of the year as left.
    void markLeft(const QStringList& admnNos, int yearId, int classId, const QString& division);

    // Writes the roll numbers of the year, all or nothing.
    void setClassNumbers(int yearId, const QVector<ClassNumber>& numbers);

private:
    db::Database& m_database;
};

} // namespace students
