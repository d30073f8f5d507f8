#include "assessment/exam_types.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace assessment {

db::BoundQuery ExamTypes::ListQuery()
{
    return {QStringLiteral("SELECT nexamtypeid, sexamtypename FROM ExamTypes ORDER BY nexamtypeid"), {}};
}

void ExamTypes::AddToExamMark(db::Database& database, int examTypeId)
{
    // One statement: the seeding is whole or not at all. Rows kept from an
    // earlier release may name a class, group or subject gone since: the new
    // rows name only those that exist.
    db::runInTransaction(database, [&] {
        database.exec(
            QStringLiteral(
                "INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) "
                "SELECT DISTINCT CAST(? AS INTEGER), m.nclassid, m.ngroupid, h.nSubjectid, 0, 0 "
                "FROM (SELECT DISTINCT nclassid, ngroupid FROM ExamMark) m "
                "JOIN ExamMarkHDR h ON h.nclassid = m.nclassid AND h.nGroupid = m.ngroupid "
                "JOIN Classes c ON c.nclassid = m.nclassid JOIN Groups g ON g.ngroupid = m.ngroupid "
                "JOIN Subjects s ON s.nsubjectid = h.nSubjectid "
                "WHERE NOT EXISTS (SELECT 1 FROM ExamMark e WHERE e.nexamtypeid = ? "
                "AND e.nclassid = m.nclassid AND e.ngroupid = m.ngroupid AND e.nsubjectid = h.nSubjectid)"),
            {examTypeId, examTypeId});
        database.announceChange(QStringLiteral("ExamMark"));
    });
}

} // namespace assessment
