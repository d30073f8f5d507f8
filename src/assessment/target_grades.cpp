/*
 * Reads, stores and deletes the SubGrade rows of one class, term, assessment type and year. Of
 * returns either stored rows or blank ones for the class's subjects, and the sno in each, set or
 * null, later tells Save whether to update or insert. Save and Delete each run in one transaction
 * and announce the SubGrade change inside it.
 */
#include "assessment/target_grades.h"

#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

#include <limits>

namespace assessment {

namespace {

const QString kSubGrade = QStringLiteral("SubGrade");

// The order matches the placeholders in the WHERE clauses of Of and Delete. All four are plain
// integers, so a changed order would select the wrong rows without an error.
QVariantList keysOf(const TargetGradeSelection& selection)
{
    return {selection.classId, selection.termId, selection.examTypeId, selection.yearId};
}

} // namespace

db::BoundQuery TargetGrades::ClassChoices()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

db::BoundQuery TargetGrades::TermChoices(int yearId)
{
    return {QStringLiteral("SELECT Termid, Term FROM Terms WHERE nYearID = ? ORDER BY Termid"), {yearId}};
}

QList<TargetGrade> TargetGrades::Of(db::Database& database, const TargetGradeSelection& selection)
{
    const QVariantList keys = keysOf(selection);
    const QString where = QStringLiteral("g.nClassId = ? AND g.TermID = ? AND g.nExamTypeID = ? AND g.nYearid = ?");
    // The join leaves out grades whose subject is no longer in Subjects, so a selection holding
    // only such rows counts as not stored.
    const bool stored =
        database
            .scalar(QStringLiteral("SELECT count(*) FROM SubGrade g JOIN Subjects s ON s.nsubjectid = g.nSubjectId WHERE ")
                        + where,
                    keys)
            .toInt()
        > 0;
    // The subject id settles the order of subjects that share a name.
    const QString bySubjectName =
        QStringLiteral(" ORDER BY %1, s.nsubjectid").arg(database.dialect().nameOrder(QStringLiteral("s.ssubjectname")));
    // Both queries return the same four columns, so one loop reads either result. A single stored
    // row is enough to choose the first, which lists only subjects that have a row of their own.
    QSqlQuery rows =
        stored ? database.exec(QStringLiteral("SELECT s.ssubjectname, g.sSubGrade, g.nSNo, s.nsubjectid FROM Subjects s "
                                              "JOIN SubGrade g ON s.nsubjectid = g.nSubjectId WHERE ")
                                   + where + bySubjectName,
                               keys)
               : database.exec(QStringLiteral("SELECT s.ssubjectname, NULL, NULL, s.nsubjectid FROM Subjects s "
                                              "WHERE s.nMainId IN (SELECT c.nsubjectid FROM ClassSubjects c "
                                              "WHERE c.nclassid = ?)")
                                   + bySubjectName,
                               {selection.classId});
    QList<TargetGrade> grades;
    while (rows.next())
        grades.append({rows.value(0).toString(), rows.value(1).toString(),
                       rows.value(2).isNull() ? QVariant() : rows.value(2), rows.value(3).toInt()});
    return grades;
}

void TargetGrades::Save(db::Database& database, const TargetGradeSelection& selection, const QList<TargetGrade>& grades)
{
    db::runInTransaction(database, [&] {
        // Comes before the first write and inside the transaction, so a refusal leaves no grade
        // half saved.
        db::refuseReplacedEntries(database, selection.shown, QStringLiteral("the target grades are not saved."));
        // Taken once, under the lock of the key, for every row this save inserts.
        int next = db::nextId(database, kSubGrade, QStringLiteral("nSNo"), std::numeric_limits<int>::max());
        for (const TargetGrade& grade : grades) {
            // Only new rows use up a number: if next is 41, two unsaved subjects get 41 and 42
            // whatever stored rows lie between them.
            if (grade.sno.isNull()) {
                database.exec(QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nSubjectId, nClassId, TermID, "
                                             "nExamTypeID, sSubGrade) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {next++, selection.yearId, grade.subjectId, selection.classId, selection.termId,
                               selection.examTypeId, grade.grade.isEmpty() ? QStringLiteral("-") : grade.grade});
            } else {
                // The row is found by nSNo alone; the selection's class, term, type and year play
                // no part in an update.
                database.exec(QStringLiteral("UPDATE SubGrade SET sSubGrade = ? WHERE nSNo = ?"),
                              {grade.grade.isEmpty() ? QStringLiteral("") : grade.grade, grade.sno.toInt()});
            }
        }
        database.announceChange(kSubGrade);
    });
}

int TargetGrades::Delete(db::Database& database, const TargetGradeSelection& selection)
{
    return db::runInTransaction(database, [&] {
        const int deleted = database.execAffected(
            QStringLiteral("DELETE FROM SubGrade WHERE nClassId = ? AND TermID = ? AND nExamTypeID = ? AND nYearid = ?"),
            keysOf(selection));
        // Announced even when no row matched and 0 is returned.
        database.announceChange(kSubGrade);
        return deleted;
    });
}

} // namespace assessment
