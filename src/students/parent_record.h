#pragma once

#include "platform/db/database_fwd.h"
#include "students/record_result.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

namespace students {

// The father ('F'), mother ('M') or guardian ('G') of one student: one row of
// Parent, addressed by the student's admission number and the relation letter.
// Values are written as they are held: a null property as NULL, an empty one
// as ''. Texts are stored exactly once, apostrophes included; callers pass
// them as typed.
//
// The operations run on the shared connection, inside the caller's
// transaction (an insert alone opens one, to hold the lock on its new id). A database failure is shown with
// its description and given back as an error value; a value that cannot be
// written (a profession that is not a number) gives the error value silently.
class Parent {
public:
    // nparentid after FindParent; the Student record keeps the father's parent
    // account code here after a find.
    qint32 ParentId = 0;

    QVariant Pname;
    QVariant ResAddress;
    QVariant Designation;
    QVariant OffAddress;
    QVariant Phone;
    QVariant Mobile;
    QVariant PhoneOff;
    QVariant EmrContact;
    QVariant Income;
    // The profession's id (Profession.ProfId), or null.
    QVariant Profession;
    // 'F', 'M' or 'G': written by InsertParent.
    QVariant Relation;
    QVariant Admnno;
    QVariant Email;
    QVariant RelWithStud;

    // Inserts the row under the next nparentid (the largest plus one, taken
    // under the lock of the key until the caller's transaction ends, so
    // parents inserted together get consecutive ids and two workstations
    // never take one id).
    RecordResult InsertParent(db::Database& database, const QVariant& admnNo);
    // Rewrites the row of that number and relation; a missing row changes
    // nothing and succeeds. A null name is written as ''.
    RecordResult UpdateParent(db::Database& database, const QVariant& admnNo, const QString& relation);
    // Fills the properties from the row; NotFound, leaving them as they were,
    // when there is none.
    RecordResult FindParent(db::Database& database, const QVariant& admnNo, const QString& relation);

    // InsertParent and UpdateParent for a caller holding a transaction: a
    // failure is thrown (db::DbError, or values::ValueError for a value that
    // cannot be written) instead of shown, so that the caller can roll back
    // before the user sees it.
    // `kept`: the professions the rows it replaces held, which it may write again as they stand.
    void insertRow(db::Database& database, const QVariant& admnNo, const QVariantList& kept = {});
    void updateRow(db::Database& database, const QVariant& admnNo, const QString& relation);

    // Whether the student has a row of that relation.
    static bool exists(db::Database& database, const QString& admnNo, const QString& relation);
    // The student's row of that relation, if there is one.
    static std::optional<QSqlRecord> findRow(db::Database& database, const QString& admnNo, const QString& relation);
    // Takes the id and the parent's own columns from a row of Parent; the
    // admission number and relation are left to the caller, which knows them.
    void readRow(const QSqlRecord& row);

private:
    static qint32 NewParentId(db::Database& database);
};

// The parent accounts (ParentMaster) as a student's entry chooses one.
// Failures are thrown as db::DbError.
namespace parentaccounts {
// Code and name of every account, by name.
QString listQuery(db::Database& database);
int count(db::Database& database);
bool exists(db::Database& database, int code);
// Keeps the account's code for this transaction: a student's save naming the
// account and the account's deletion wait for each other, so no student is
// left naming an account deleted meanwhile.
void lock(db::Database& database, qint64 code);
// The account's row; none when no account has the code.
std::optional<QSqlRecord> find(db::Database& database, int code);
// The account's profession id; null or invalid when none.
QVariant professionOf(db::Database& database, const QVariant& code);
} // namespace parentaccounts

} // namespace students
