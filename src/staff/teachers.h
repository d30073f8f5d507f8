#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/code_references.h"
#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class SqlDialect;
}

// The one teacher look-up of the program: teachers are the staff of the
// Employee copy, named in every other table by their code as text.
namespace staff {

struct Teacher {
    QString code;       // the stored form: digits without leading zeros
    QString name;       // other names, two blanks, surname
    QString shortName;  // empty when the employee has none
};

// The code as the teacher tables store it: trimmed, and a code of digits
// without its leading zeros ("0207" is "207", "000" is "0"); any other text
// stays as typed (trimmed).
QString storedTeacherCode(const QString& typed);

// The members of the staff list (Employee) that stored codes name, for the
// look-ups of the code references (db::refuseDeletedCodes): each code in its
// stored form ("0207" names 207). A blank code names nobody and is passed
// over; a code that is no employee's number (a text, a number beyond the
// list's range) is named by its key as read, so that one the record of
// deleted codes holds is refused unless the rows written again hold it.
db::NamedCodes namedStaff(const QStringList& storedCodes);

// A member of staff a window showed by code and name, for a save's check
// that the code still belongs to that member of staff
// (db::refuseReplacedEntries): the name as Teacher::name or
// plainNameOfStoredCode give it (runs of blanks compare as one), or, with
// `titled`, as titledName does. A code that is no employee's number shows
// nobody, as an empty name does.
db::ShownEntry shownTeacher(const QString& code, const QString& name, bool titled = false);

// The members of staff that the stored rows of `table` matching `where` (with
// its bound values) name in `column`, in namedStaff's form: those a save
// writing those rows again keeps (db::NamedCodes::kept).
QVariantList storedStaff(db::Database& database, const QString& table, const QString& column, const QString& where,
                         const QVariantList& params);

// The employee of a typed code, the whole text read as the number it holds
// (blanks around and leading zeros taken: " 0207 " is employee 207); nothing
// when the text is no code ("12X" finds nobody) or no employee has it.
std::optional<Teacher> findTeacher(db::Database& database, const QString& typedCode);

// The employee of a code as stored in a teacher table; nothing when the code
// is not a number or no employee has it.
std::optional<Teacher> teacherOfStoredCode(db::Database& database, const QString& storedCode);

// The name printed on class sheets: the title and a full stop, the other names
// and one space, then the surname ("Mrs.Ann Lee"); a part left null is left
// out with its full stop or space.
QString titledName(const QVariant& title, const QVariant& otherNames, const QVariant& surname);

// The employee of a code as stored in a teacher table, named as titledName
// gives it; nothing when the code is not a number or no employee has it.
std::optional<QString> titledNameOfStoredCode(db::Database& database, const QString& storedCode);
// The same for many stored codes in one query, by stored code; a code that is not a
// number or that no employee has is left out.
QHash<QString, QString> titledNamesOfStoredCodes(db::Database& database, const QStringList& storedCodes);
// The stored codes among these that name no employee (one gone under an
// earlier release, or a code that is no number), in their order.
QStringList codesNamingNoOne(db::Database& database, const QStringList& storedCodes);

// Rows store a member of staff's code as the digits of his number
// (storedTeacherCode), and are compared with it as they stand.
//
// The condition that the code stored in `codeColumn` names the employee whose
// Emp_Code is `empCodeColumn`, read as saves write codes ('7'; any other text
// names nobody): the join of a stored code to Employee inside a larger
// statement, a search of Employee's key.
QString namesEmployeeSql(const db::SqlDialect& dialect, const QString& codeColumn, const QString& empCodeColumn);
// The column itself, compared with staffCodeKey of a typed code.
QString staffCodeKeySql(const db::SqlDialect& dialect, const QString& codeColumn);
QString staffCodeKey(const QString& code);
// The employee number of a code as stored in a teacher table; nothing when
// it is not one (no number, or one beyond the range of Emp_Code).
std::optional<qlonglong> storedCodeNumber(const QString& storedCode);

// The employee of a stored code named without title: the trimmed other names
// and one space, then the trimmed surname (a null part left out with its
// space); nothing when the code is not a number or no employee has it.
std::optional<QString> plainNameOfStoredCode(db::Database& database, const QString& storedCode);

// The employees whose other names begin with the text (case ignored, the
// text matched literally, % and _ included), by other names: columns code,
// name and short name. An empty text lists everybody.
db::BoundQuery teachersByNamePrefix(db::Database& database, const QString& prefix);
std::vector<Teacher> findTeachersByNamePrefix(db::Database& database, const QString& prefix);

// One employee as the sick bay's escort list shows them.
struct StaffMember {
    int code = 0;
    QString name; // the title run together with the other names, a blank, the surname ("Mr.Ann Lee")
};

// Every employee in code order, named for the escort list (a missing part is
// taken as empty text).
std::vector<StaffMember> staffMembers(db::Database& database);
// A member of staff the escort list showed, as a save compares him
// (db::refuseReplacedEntries): his words as staffMembers gives them.
db::ShownEntry shownStaffMember(const StaffMember& member);

// Every member of the staff master by code: the code (tempid), the entry
// the staff lists show, the code, seven blanks and the first name, and the
// first name alone (the words shownStaffMaster compares).
db::BoundQuery staffMasterEntries();
// The member of staff a staff master list showed by code and first name, as
// a save compares him (db::refuseReplacedEntries): the staff master is the
// Employee list under another name (the view Emp_Master), so the entry is
// Employee's of that number.
db::ShownEntry shownStaffMaster(const QString& code, const QString& firstName);

} // namespace staff
