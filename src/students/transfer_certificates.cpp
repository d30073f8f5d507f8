#include "students/transfer_certificates.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/shown_students.h"
#include "students/student_record.h"

namespace students {

QVector<int> IssueTransferCertificates(db::Database& database, const QVector<CertificateRow>& rows, int classId,
                                       const QString& division, const QDate& issueDate, int yearId)
{
    return db::runInTransaction(database, [&] {
        QVector<int> numbers(rows.size(), 0);
        // One run at a time: a second workstation issuing to the same class waits
        // here and then finds the students it would certify gone from the roll.
        // Taking the lock before any student's row keeps two runs over different
        // classes from waiting on each other's rows and the counter crosswise.
        db::lockName(database, QStringLiteral("TCNoCount.nTCNo"));
        db::refuseDeletedCodes(database,
                               {{QStringLiteral("Classes"), {classId}}, {QStringLiteral("Division"), {division}}},
                               QStringLiteral("no certificate is issued."));
        // The marked students as the window showed them, under their numbers'
        // locks, taken before any of their rows as a pupil's deletion takes
        // them; one no pupil holds now is passed over below, as unknown.
        QVector<ShownStudent> shown;
        for (const CertificateRow& entry : rows)
            if (entry.marked)
                shown.push_back({entry.admnNo, entry.shownFirstName});
        refuseReplacedHeldStudents(database, shown, QStringLiteral("no certificate is issued."));
        for (qsizetype row = 0; row < rows.size(); ++row) {
            const CertificateRow& entry = rows[row];
            if (!entry.marked)
                continue;
            // A student who has left already (or is unknown) is passed over and
            // uses up no number; the test and the change are one statement.
            if (!Student::TakeOffRoll(database, entry.admnNo))
                continue;
            // Raising the counter first locks its row until the commit; a second
            // workstation waits here and then reads the number after ours.
            if (database.execAffected(QStringLiteral("UPDATE TCNoCount SET nTCNo = nTCNo + 1 WHERE sTextID = 'TCNO'")) != 1)
                throw db::DbError::other(QStringLiteral("The counter of transfer certificate numbers ('TCNO') is missing."));
            const int number = database.scalar(QStringLiteral("SELECT nTCNo FROM TCNoCount WHERE sTextID = 'TCNO'")).toInt();
            Student::RecordLeaving(database, entry.admnNo, issueDate, number, classId);
            database.exec(QStringLiteral("INSERT INTO TransferCertificateDetails (sAdmnNo, nRollNo, dDateOfIssue, nClassID,"
                                         " sDiv, nYearID, nTCNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {entry.admnNo, entry.rollNo.trimmed().toInt(), issueDate, classId, division, yearId, number});
            numbers[row] = number;
        }
        return numbers;
    });
}

db::BoundQuery issuedCertificatesQuery(int classId, const QString& division, const QDate& issueDate)
{
    return {QStringLiteral("SELECT TransferCertificateDetails.sAdmnNo, TransferCertificateDetails.nRollNo,"
                           " CASE WHEN Students.sAdmnNo IS NULL THEN '' ELSE COALESCE(Students.sfirstname, '') || '  ' ||"
                           " COALESCE(Students.smiddlename, ' ') || '  ' || COALESCE(Students.slastname, '') END"
                           " FROM TransferCertificateDetails LEFT JOIN Students"
                           " ON Students.sAdmnNo = TransferCertificateDetails.sAdmnNo"
                           " WHERE TransferCertificateDetails.nClassID = ? AND TransferCertificateDetails.sDiv = ?"
                           " AND TransferCertificateDetails.dDateOfIssue = ?"
                           " ORDER BY TransferCertificateDetails.nTCNo"),
            {classId, division, issueDate}};
}

} // namespace students
