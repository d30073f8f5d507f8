/*
 * Seeds the generated school with the subjects, target grades and assessment type that the
 * secondary report-card benchmarks share. Each call opens the school in its latest year, but the
 * rows go in only when the assessment type is absent. They are written in one transaction, so a
 * later call finds all of them or none.
 */
#include "secondary_bench_subjects.h"

#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"

namespace bench {

int lastSecondaryClass()
{
    // Class ids run from 1, so the number of classes is also the last id.
    return schoolSize().classes;
}

void openSecondarySchool()
{
    db::Database& database = bench::openSchoolInLatestYear();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ExamTypes WHERE nExamTypeid = ?"), {kSecondaryExamTypeId})
            .toInt() > 0)
        return;
    db::Transaction transaction(database);
    // Only classes without a level are touched, so levels set by other benchmarks stay; class 6
    // becomes level 1, class 7 level 3.
    database.exec(QStringLiteral("UPDATE Classes SET nLevelID = CASE WHEN nclassid > 6 THEN 3 ELSE 1 END "
                                 "WHERE nLevelID IS NULL"));
    database.exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, ?)"),
                  {kSecondaryExamTypeId, QStringLiteral("SECONDARY BENCH")});
    const int lastClass = lastSecondaryClass();
    db::PreparedStatement subject = database.prepare(
        QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, ?)"));
    db::PreparedStatement grade = database.prepare(
        QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nClassId, TermID, nExamTypeID, nSubjectId, sSubGrade) "
                       "VALUES (?, ?, ?, 1, ?, ?, 'B')"));
    // Numbering continues after the highest stored nSNo, or from 1 when SubGrade is empty.
    int gradeId = database.scalar(QStringLiteral("SELECT COALESCE(max(nSNo), 0) FROM SubGrade")).toInt();
    for (int main = kSecondaryFirstMainId; main < kSecondaryFirstMainId + kSecondaryMainSubjects; ++main) {
        subject.exec({main, QStringLiteral("MARKED SUBJECT %1").arg(main), QStringLiteral("M%1").arg(main), 0});
        for (int part = 1; part <= 3; ++part) {
            // Main subject 960 gets parts 9601 to 9603; dividing a part's id by 10 gives back its
            // main subject.
            const int id = main * 10 + part;
            subject.exec({id, QStringLiteral("MARKED SUBJECT %1 PART %2").arg(main).arg(part),
                          QStringLiteral("M%1").arg(id), main});
            grade.exec({++gradeId, modMain::gnYearId, lastClass, kSecondaryExamTypeId, id});
        }
        database.exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                     "VALUES (?, ?, 0, ?, 5)"),
                      {modMain::gnYearId, lastClass, main});
    }
    transaction.commit();
    db::gatherStatistics(database);
}

} // namespace bench
