#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace students {

// One row of the transfer-certificate grid.
struct CertificateRow {
    QString admnNo;  // as stored
    QString rollNo;  // as shown; its number value is recorded
    bool marked = false;
    // The student's first name as the window showed him: the number given
    // since to another pupil refuses the issue (students::refuseReplacedStudents).
    QString shownFirstName = {};
};

// Issues a certificate to every marked student who is still on the roll, in
// the rows' order, each numbered on from the 'TCNO' counter: the student leaves
// the roll and the certificate is recorded. The counter is raised and read in
// the same transaction as the rest, so two workstations never give out one
// number. Returns the number given to each row, 0 for a row passed over.
// Throws db::DbError with nothing written when any step fails.
QVector<int> IssueTransferCertificates(db::Database& database, const QVector<CertificateRow>& rows, int classId,
                                       const QString& division, const QDate& issueDate, int yearId);

// The certificates issued to the class and division on that date, by
// certificate number: admission number, roll number, the student's name
// ('' when the student is no longer recorded).
db::BoundQuery issuedCertificatesQuery(int classId, const QString& division, const QDate& issueDate);

} // namespace students
