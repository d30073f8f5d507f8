#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/orphan_mends.h"

#include <QString>
#include <optional>
#include <stdexcept>

// The class teacher of each class division in an academic year (table
// ClassTeacher), with whether the timetable puts that teacher's subjects into
// the first period of the day.
namespace staff {

// The class division a class teacher heads.
struct ClassTeacherKey {
    int yearId = 0;
    int classId = 0;
    QString division;
};

// The stored class teacher of a division. The code is kept even when no
// employee has it: the names are then empty.
struct StoredClassTeacher {
    QString code;
    QString name;
    QString shortName;
    bool assignFirst = false;
    bool isEmployee = false; // an employee has the code
};

// Another division of the same year that a teacher already heads.
struct OtherClassTeacherAssignment {
    QString className; // empty when the class is no longer stored
    QString division;
};

// A class teacher is always saved for one division: without one the row
// would head no division the rest of the program can find.
class NoDivisionChosen : public std::runtime_error {
public:
    NoDivisionChosen();
};

// The division's class teacher; nothing when none is stored.
std::optional<StoredClassTeacher> classTeacherOf(db::Database& database, const ClassTeacherKey& key);
// The statement classTeacherOf reads the row by: columns tempID, assign1st.
db::BoundQuery classTeacherQuery(const ClassTeacherKey& key);

// The first other division of the key's year (by class id, then division)
// that the code heads; assignments of other years do not count. Throws
// NoDivisionChosen for a key without a division.
std::optional<OtherClassTeacherAssignment> otherAssignmentOf(db::Database& database, const ClassTeacherKey& key,
                                                             const QString& typedCode);

// Replaces the division's class teacher, all or nothing, storing the code as
// storedTeacherCode gives it. The code need not belong to an employee, but
// one whose employee the window showed (`employeeShown`: looked up or picked
// from the list) still does when it is stored, and one the record of deleted
// codes holds is refused unless the division's stored row holds it when the
// save reads it. Throws NoDivisionChosen for a key without a division,
// db::CodeRefusal when the class, the division or the employee shown was
// deleted at another workstation, or the code names a member of staff gone;
// and when the class or the employee the window showed by its name
// (`shownClassName`, `shownTeacherName`: Teacher::name) was deleted and its
// number given to another meanwhile.
void replaceClassTeacher(db::Database& database, const ClassTeacherKey& key, const QString& typedCode,
                         bool assignFirst, bool employeeShown, const QString& shownClassName = QString(),
                         const QString& shownTeacherName = QString());

// The locks and checks of the list's mend of class teachers naming a gone
// class or division: each division's lock, as its save takes it, and a
// class division given must be one the class runs that year and that has no
// class teacher yet (the refusal says where room is made).
void checkClassTeacherMend(db::Database& database, const db::OrphanChange& change);

} // namespace staff
