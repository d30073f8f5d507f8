#include "staff/class_teachers.h"

#include "academic/class_lists.h"
#include "academic/class_year_tables.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/transaction.h"
#include "shell/menu_tree.h"
#include "staff/teachers.h"

#include <QSqlQuery>

namespace staff {

namespace {

QString classTeacherLock(int yearId, int classId, const QString& division)
{
    return QStringLiteral("ClassTeacher.%1-%2-%3").arg(yearId).arg(classId).arg(division);
}

// The class teacher row of a year's class division, bound to ofTheDivision.
const QString kOfTheDivision = QStringLiteral("nyearid = ? AND nClassId = ? AND cdivisionId = ?");

QVariantList ofTheDivision(const ClassTeacherKey& key)
{
    return {key.yearId, key.classId, key.division};
}

void refuseWithoutDivision(const ClassTeacherKey& key)
{
    if (key.division.isEmpty())
        throw NoDivisionChosen();
}

// A class division has one class teacher, and no window takes one out: the
// class teachers given a class division that has its own already are told
// where there is room for them.
void refuseHeadedDivision(db::Database& database, const db::OrphanChange& change,
                          const academic::ClassDivisionMended& row)
{
    // The class teacher as the office's messages name him.
    const std::optional<db::RowWords> words =
        db::rowWordsOf(QStringLiteral("ClassTeacher"), QStringLiteral("nClassId"));
    const QVariant heading =
        database.scalar(QStringLiteral("SELECT rtrim(%1) FROM ClassTeacher r WHERE r.nyearid = ? AND r.nClassId = ? "
                                       "AND r.cdivisionId = ? AND NOT (%2)")
                            .arg(words ? words->expression : QStringLiteral("r.tempID"), change.rows.sql),
                        QVariantList{row.yearId, row.classAfter, row.divisionAfter} + change.rows.params);
    if (!heading.isValid())
        return;
    const QVariant name = academic::className(database, row.classAfter);
    throw db::CodeRefusal(
        QStringLiteral("The %1 cannot be given the %2: %3 %4 has its class teacher in that year already, %5, and a "
                       "class division has one. Give them a class and division without one; where none is left, "
                       "first give a class that division in %6, signed in to the rows' year (a class made in %7 where "
                       "every class has it): nothing is changed.")
            .arg(db::orphanGroupInWords(database, change.group),
                 db::orphanEntryInWords(database, change.group, change.entry),
                 name.isValid() ? name.toString().trimmed() : db::goneCodeName(QStringLiteral("Classes"), row.classAfter),
                 row.divisionAfter, heading.toString(), shell::menuPath("mnuClassDivision"),
                 shell::menuPath("mnuSetupClass")));
}

} // namespace

NoDivisionChosen::NoDivisionChosen() : std::runtime_error("Please select a Division") {}

db::BoundQuery classTeacherQuery(const ClassTeacherKey& key)
{
    return {QStringLiteral("SELECT tempID, assign1st FROM ClassTeacher WHERE %1").arg(kOfTheDivision), ofTheDivision(key)};
}

std::optional<StoredClassTeacher> classTeacherOf(db::Database& database, const ClassTeacherKey& key)
{
    const db::BoundQuery query = classTeacherQuery(key);
    QSqlQuery row = database.exec(query.sql, query.params);
    if (!row.next())
        return std::nullopt;
    StoredClassTeacher stored;
    stored.code = row.value(0).toString();
    stored.assignFirst = row.value(1).toString() == QLatin1String("Y");
    if (const std::optional<Teacher> teacher = teacherOfStoredCode(database, stored.code)) {
        stored.code = teacher->code;
        stored.name = teacher->name;
        stored.shortName = teacher->shortName;
        stored.isEmployee = true;
    }
    return stored;
}

std::optional<OtherClassTeacherAssignment> otherAssignmentOf(db::Database& database, const ClassTeacherKey& key,
                                                             const QString& typedCode)
{
    refuseWithoutDivision(key);
    QSqlQuery row = database.exec(QStringLiteral("SELECT nClassId, cdivisionId FROM ClassTeacher "
                                                 "WHERE tempID = ? AND nyearid = ? AND (nClassId <> ? OR cdivisionId <> ?) "
                                                 "ORDER BY nClassId, cdivisionId LIMIT 1"),
                                  {storedTeacherCode(typedCode), key.yearId, key.classId, key.division});
    if (!row.next())
        return std::nullopt;
    const int classId = row.value(0).toInt();
    const QString division = row.value(1).toString();
    row.finish();
    return OtherClassTeacherAssignment{academic::className(database, classId).toString(), division};
}

void replaceClassTeacher(db::Database& database, const ClassTeacherKey& key, const QString& typedCode,
                         bool assignFirst, bool employeeShown, const QString& shownClassName,
                         const QString& shownTeacherName)
{
    refuseWithoutDivision(key);
    db::NamedCodes teacher = namedStaff({storedTeacherCode(typedCode)});
    // A code typed without its employee shown is stored as it stands, unless
    // it names a member of staff deleted (here, at another workstation or
    // under an earlier release); one whose employee was shown must still be
    // on the staff list.
    teacher.mayNameNoEntry = !employeeShown;
    db::runInTransaction(database, [&] {
        // The class, division and teacher first, as the list's mend of a class
        // teacher naming one gone takes its lock before the division's.
        QVector<db::NamedCodes> named{{QStringLiteral("Classes"), {key.classId}},
                                      {QStringLiteral("Division"), {key.division}},
                                      teacher};
        db::lockNamedCodes(database, named);
        // One save of a division's class teacher at a time: a second workstation
        // waits, then replaces what the first stored.
        db::lockName(database, classTeacherLock(key.yearId, key.classId, key.division));
        // The division's row stored now, written again, may keep a class,
        // division or teacher gone under an earlier release as it stands:
        // read under the locks, as the list's mend of it left it, so that a
        // window showing a gone teacher since given another does not write
        // him back.
        const QString& rows = kOfTheDivision;
        const QVariantList division = ofTheDivision(key);
        const QVariantList keptClasses =
            db::storedCodes(database, QStringLiteral("ClassTeacher"), QStringLiteral("nClassId"), rows, division);
        named[0].kept = keptClasses;
        named[1].kept = db::storedCodes(database, QStringLiteral("ClassTeacher"), QStringLiteral("cdivisionId"), rows,
                                        division);
        named[2].kept = storedStaff(database, QStringLiteral("ClassTeacher"), QStringLiteral("tempID"), rows, division);
        db::refuseDeletedCodes(database, named, QStringLiteral("the class teacher is not saved."));
        db::refuseReplacedEntries(database,
                                  {{QStringLiteral("Classes"), key.classId, shownClassName},
                                   shownTeacher(typedCode, shownTeacherName)},
                                  QStringLiteral("the class teacher is not saved."));
        // Nor is a division taken off the class's year meanwhile given a class
        // teacher; one the division has already keeps it.
        academic::refuseRemovedClassDivision(database, key.yearId, key.classId, key.division,
                                             QStringLiteral("the class teacher is not saved."), !keptClasses.isEmpty());
        database.exec(QStringLiteral("DELETE FROM ClassTeacher WHERE %1").arg(rows), division);
        database.exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {key.yearId, key.classId, key.division, storedTeacherCode(typedCode),
                       assignFirst ? QStringLiteral("Y") : QStringLiteral("N")});
        database.announceChange(QStringLiteral("ClassTeacher"));
    });
}

void checkClassTeacherMend(db::Database& database, const db::OrphanChange& change)
{
    const QVector<academic::ClassDivisionMended> rows =
        academic::classDivisionsMended(database, change, QStringLiteral("ClassTeacher"), QStringLiteral("nyearid"),
                                       QStringLiteral("nClassId"), QStringLiteral("cdivisionId"));
    // The divisions the rows leave and join, as their window's Save locks
    // each, in one order.
    QStringList locks;
    for (const academic::ClassDivisionMended& row : rows)
        locks << classTeacherLock(row.yearId, row.classId, row.division)
              << classTeacherLock(row.yearId, row.classAfter, row.divisionAfter);
    locks.removeDuplicates();
    locks.sort();
    db::lockNames(database, locks);
    for (const academic::ClassDivisionMended& row : rows) {
        if (row.classAfter == row.classId && row.divisionAfter == row.division)
            continue;
        academic::refuseRemovedClassDivision(database, row.yearId, row.classAfter, row.divisionAfter,
                                             QStringLiteral("nothing is changed."), false, false);
        refuseHeadedDivision(database, change, row);
    }
}

} // namespace staff
