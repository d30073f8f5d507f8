#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/shown_entries.h"

#include <QString>
#include <QVector>

// The two year-bound tables of the academic structure: the divisions a class
// runs in a year (ClassDivision) and the subjects a class and group take in a
// year (ClassSubjects). Their writers replace the rows of one key as a whole,
// inside the caller's transaction or one of their own.
namespace academic {

struct ClassDivisionRow {
    QString division; // the division's name itself, as in Division.divname
    int groupId = 0;  // 0 when the division teaches no group
};

// A stored division of a class with the name of its group (empty when the
// group no longer exists).
struct StoredClassDivision {
    QString division;
    int groupId = 0;
    QString groupName;
    // The division went under an earlier release: its row is kept, and no
    // new row may name it.
    bool divisionGone = false;
};

// The class's divisions of the year, by division.
QVector<StoredClassDivision> classDivisionsOf(db::Database& database, int yearId, int classId);

// The lists offering a class's divisions for a new row: each division once,
// by name, the name both id and text (columns 0 and 1). A division gone under
// an earlier release, which the class's rows may still name, is offered by
// none of them.
// The class's divisions of a year; filter values: the year id, then the class id.
db::BoundQuery classDivisionNamesQuery();
db::BoundQuery classDivisionNamesQuery(int yearId, int classId);
// The same for the class of that name (names compare as the school reads them).
db::BoundQuery classDivisionNamesQuery(int yearId, const QString& className);
// The divisions the class has run in any year: its pupils may sit in one not
// set up for this year yet.
db::BoundQuery divisionNamesOfAnyYearQuery(int classId);
db::BoundQuery divisionNamesOfAnyYearQuery(const QString& className);

// The classes whose divisions the Class Division window sets up for the year:
// every class (id, name), by id, and each class gone under an earlier release
// whose divisions of that year are still stored, named by db::goneCodeName, so
// that they can be taken off.
db::BoundQuery classesSettingDivisionsQuery(int yearId);

// Deletes the class's divisions of the year and inserts the given ones.
// Refused (db::CodeRefusal), with nothing written, when the class, a division
// or a group was deleted meanwhile, or when a division taken out still holds
// pupils of that year or its class teacher; refused too when the class or a
// group as the window `shown` them has had its number given meanwhile to
// another (db::refuseReplacedEntries).
void replaceClassDivisions(db::Database& database, int yearId, int classId, const QVector<ClassDivisionRow>& rows,
                           const QVector<db::ShownEntry>& shown = {});

// Inside the transaction of the list's taking out of class division rows
// naming a gone class or division (`rows`, a condition over ClassDivision's
// columns with its values): takes each class's divisions' lock as their save
// does, and refuses (db::CodeRefusal) while pupils or a class teacher stand in
// a division taken out, naming them.
void refuseTakingOutOccupiedDivisions(db::Database& database, const db::BoundQuery& rows);

// A row the list's mend changes that names a class and a division of a
// year (a pupil's placement, a class teacher): the class and division it
// names now and after the change, and its other columns asked for.
struct ClassDivisionMended {
    int yearId = 0;
    int classId = 0;
    QString division;
    int classAfter = 0;
    QString divisionAfter;
    QVariantList others;
};

// The rows of `table` the change touches (the rows of change.rows), by year,
// naming their class and division in `classColumn` and `divisionColumn`.
QVector<ClassDivisionMended> classDivisionsMended(db::Database& database, const db::OrphanChange& change,
                                                  const QString& table, const QString& yearColumn,
                                                  const QString& classColumn, const QString& divisionColumn,
                                                  const QStringList& others = {});

// Inside the transaction of a save placing pupils (or a class teacher) in a
// class's division of a year: keeps the class's divisions of that year from
// being replaced until the save commits, and refuses (db::CodeRefusal,
// "...: " + notSaved) when the class runs divisions that year and this is not
// one of them, as when it was removed at another workstation. A class whose
// divisions of the year are not set up passes, and so does a blank division,
// and one the save's own stored row names already (`stored`: a row kept from
// an earlier release is written again as it stands). A division the save
// did not take from the class's own list (`offered` false: the list of rows
// naming deleted entries offers every division) is refused without guessing
// it was removed meanwhile, and refused too where the class runs no division
// that year, as the windows' lists offer none then. A class or division
// gone under an earlier release is passed over: the two are checked together
// when the list gives the rows one that exists in its place.
void refuseRemovedClassDivision(db::Database& database, int yearId, int classId, const QString& division,
                                const QString& notSaved, bool stored = false, bool offered = true);

struct ClassSubjectRow {
    int subjectId = 0;
    double hoursPerWeek = 0;
    bool doublePeriods = false;
    int doubleNos = 0; // stored only with doublePeriods
    bool afterBreak = false;
    int whichBreak = 0; // stored only with afterBreak
    bool isMust = false;
    // The subject's name as the window showed it, which the save checks
    // still goes with subjectId; empty: not checked.
    QString subjectName = {};
};

// A stored subject of a class and group with the subject's name.
struct StoredClassSubject {
    ClassSubjectRow row;
    QString subjectName;
};

// The class and group's subjects of the year, by subject id; a subject gone
// under an earlier release is named by db::goneCodeName.
QVector<StoredClassSubject> classSubjectsOf(db::Database& database, int yearId, int classId, int groupId);

// The lock a save of the class and group's subjects of the year takes alone,
// and every other change of them with it.
QString classSubjectsLock(int yearId, int classId, int groupId);

// Deletes the class and group's subjects of the year and inserts the given
// ones. Refused (db::CodeRefusal), with nothing written, when the class, the
// group or a subject was deleted meanwhile, or when the class
// (`shownClassName`) or a subject (ClassSubjectRow::subjectName) the window
// showed was deleted and its number given to another; a subject gone under
// an earlier release that the stored rows name is written again.
void replaceClassSubjects(db::Database& database, int yearId, int classId, int groupId,
                          const QVector<ClassSubjectRow>& rows, const QString& shownClassName = QString());

// A deleted class's rows of one year; its rows of other years stay.
void deleteClassYearRows(db::Database& database, int classId, int yearId);

} // namespace academic
