/*
 * Keeps an enquiry's status history in EnquiryAdmStatus, one row per recorded status, with a
 * serial that grows within the enquiry. Recording first looks for the same status on the same
 * date, then takes the next serial under a lock; a cancellation also marks the enquiry inactive,
 * and a conversion finds or creates the student. Reading back relies on those serials: the row
 * with the largest one counts as the latest, whatever the dates say.
 */
#include "students/enquiry_status.h"

#include "platform/db/database.h"
#include "students/admission_numbers.h"
#include "students/student_record.h"

#include <QSqlQuery>

namespace students {

namespace {

// Conversions pad the admission number to this many digits.
constexpr int kAdmissionNumberWidth = 8;

// The student an earlier conversion of this enquiry made, as that student's
// number is stored now; empty when there is none (or it is gone).
QString earlierStudent(db::Database& database, int enquiryId)
{
    // Newest conversion first: a number whose student is gone comes back empty, and the loop goes
    // on to an older one.
    QSqlQuery rows = database.exec(QStringLiteral("SELECT vAdmnNo FROM EnquiryAdmStatus"
                                                  " WHERE nEnquiryId = ? AND vAdmnNo IS NOT NULL ORDER BY nSno DESC"),
                                   {enquiryId});
    while (rows.next()) {
        const QString stored = storedAdmissionNumber(database, rows.value(0).toString());
        if (!stored.isEmpty())
            return stored;
    }
    return QString();
}

} // namespace

EnquiryStatusOutcome RecordEnquiryStatus(db::Database& database, int enquiryId, const QString& statusText,
                                         const QDate& statusDate, const QString& childName, bool addingNew)
{
    EnquiryStatusOutcome outcome;
    // Saving an enquiry again with its status and date unchanged must not add a second row. The
    // outcome then keeps its defaults, so the caller sees no admission number.
    const bool alreadyRecorded =
        database
            .exec(QStringLiteral("SELECT nSno FROM EnquiryAdmStatus"
                                 " WHERE nEnquiryId = ? AND vEnquiryStatus = ? AND dStatusDate = ?"),
                  {enquiryId, statusText.trimmed(), statusDate})
            .next();
    if (alreadyRecorded) {
        if (statusText == kStatusCancel)
            database.exec(QStringLiteral("UPDATE EnquiryInfo SET cActive = 'N' WHERE nEnquiryId = ?"), {enquiryId});
        return outcome;
    }
    if (statusText != kStatusConvert && statusText != kStatusCancel && statusText != kStatusFollowUp)
        return outcome;

    // Serial numbers are taken one workstation at a time, until the save's transaction ends.
    db::lockName(database, QStringLiteral("EnquiryAdmStatus.nSno"));
    // Read only once the lock is held; otherwise two workstations could see the same maximum and
    // take the same serial.
    const QVariant largestSerial =
        database.scalar(QStringLiteral("SELECT max(nSno) FROM EnquiryAdmStatus WHERE nEnquiryId = ?"), {enquiryId});
    const bool none = largestSerial.isNull();
    const int largest = none ? 0 : largestSerial.toInt();

    if (statusText == kStatusConvert) {
        // A child that this enquiry already enrolled keeps that one record.
        QString admissionNumber = earlierStudent(database, enquiryId);
        outcome.studentCreated = admissionNumber.isEmpty();
        if (outcome.studentCreated)
            admissionNumber = nextAdmissionNumber(database, kAdmissionNumberWidth);
        // A conversion skips one serial: after a largest of 1 it is stored as 3, and as 1 when the
        // enquiry has no history.
        const int serial = none ? 1 : largest + 2;
        database.exec(QStringLiteral("INSERT INTO EnquiryAdmStatus (nSno, vAdmnNo, nEnquiryId, vEnquiryStatus, dStatusDate)"
                                     " VALUES (?, ?, ?, ?, ?)"),
                      {serial, admissionNumber, enquiryId, statusText, statusDate});
        // Converting again only adds a status row that points at the existing student; the student
        // row is inserted just for a fresh number.
        if (outcome.studentCreated)
            Student::InsertFromEnquiry(database, admissionNumber, childName.trimmed());
        outcome.statusRecorded = true;
        outcome.admissionNumber = admissionNumber;
        return outcome;
    }

    int serial = largest + 1;
    // An empty history starts at 0, or at 1 when an existing enquiry is cancelled; with a largest
    // serial of 3 the next is 4.
    if (none)
        serial = (statusText == kStatusCancel && !addingNew) ? 1 : 0;
    database.exec(QStringLiteral("INSERT INTO EnquiryAdmStatus (nSno, nEnquiryId, vEnquiryStatus, dStatusDate)"
                                 " VALUES (?, ?, ?, ?)"),
                  {serial, enquiryId, statusText, statusDate});
    if (statusText == kStatusCancel)
        database.exec(QStringLiteral("UPDATE EnquiryInfo SET cActive = 'N' WHERE nEnquiryId = ?"), {enquiryId});
    outcome.statusRecorded = true;
    return outcome;
}

std::optional<EnquiryStatusRow> LatestEnquiryStatus(db::Database& database, int enquiryId)
{
    QSqlQuery row = database.exec(QStringLiteral("SELECT vEnquiryStatus, dStatusDate FROM EnquiryAdmStatus"
                                                 " WHERE nEnquiryId = ? ORDER BY nSno DESC LIMIT 1"),
                                  {enquiryId});
    if (!row.next())
        return std::nullopt;
    return EnquiryStatusRow{row.value(0).isNull() ? QString() : row.value(0).toString(), db::toDate(row.value(1))};
}

} // namespace students
