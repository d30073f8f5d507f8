#pragma once

#include "platform/db/database_fwd.h"
#include "students/passed_over.h"

#include <QDate>
#include <QString>
#include <optional>

namespace students {

// A student's drop-out from a class and division: when and why.
struct DropOutEntry {
    QDate date;
    QString reason;
};

// The drop-out recorded for the student in the class and division, if any.
// Throws db::DbError.
std::optional<DropOutEntry> FindDropOut(db::Database& database, int classId, const QString& division,
                                        const QString& admnNo);

// What became of a drop-out's save.
struct DropOutSave {
    // Why nothing was written; none when the drop-out was recorded.
    std::optional<PassedOver> refused;
    explicit operator bool() const { return !refused; }
};

// Records the drop-out, all or nothing: the first record of the student in the
// class and division takes the student off the roll; a later save only
// changes its date and reason. Only a student still on the roll in the class
// and division of the year is dropped out (a record there is corrected while
// his row of the year stands there): nothing is written, and the answer says
// why, when the student left the school, was moved, promoted or transferred,
// renumbered or deleted since he was chosen. Throws db::DbError.
//
// `shownFirstName` is the student's first name as the window showed him: the
// number given since to another pupil refuses the save
// (students::refuseReplacedStudents).
DropOutSave SaveDropOut(db::Database& database, int yearId, int classId, const QString& division, const QString& admnNo,
                        const DropOutEntry& entry, const QString& shownFirstName = {});

} // namespace students
