/*
 * Reads, lists, saves and deletes enquiries in EnquiryInfo. An enquiry's details travel as a plain
 * list of values whose order is that of one shared column list, used alike for reading, inserting
 * and updating. A save also records the enquiry's status in the same transaction, and saves and
 * deletions announce the change to the table.
 */
#include "students/enquiry_record.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/student_window_parts.h"

#include <QSqlQuery>
#include <QStringList>

namespace students {

namespace {

const QString kEnquiryInfo = QStringLiteral("EnquiryInfo");

// Position is the only link between a value and its column: details[0] is denquirydate,
// details[20] dfollowupdate. The 21 names here must agree with kEnquiryDetailCount, and callers'
// lists with both.
const QString kColumns = QStringLiteral(
    "denquirydate, venpersonname, venpersonaddress, venphoneres, venphoneoff, venphonemobile, venemail,"
    " vstudname, vstudage, vstudcurrschool, vstudclass, vcallrelstud, vparentname, vparentaddress,"
    " vparentphoneres, vparentphoneoff, vparentphonemobile, vparentemail, getschoolinfo, vfollowupname,"
    " dfollowupdate");

// Statuses may outlive their enquiry, so a new id passes both tables' largest.
// Taken under the lock of EnquiryInfo's key, inside the save's transaction.
int newEnquiryId(db::Database& database)
{
    // Locked before the maximum is read; otherwise two saves could read the same one and choose
    // the same id.
    db::lockName(database, QStringLiteral("EnquiryInfo.nEnquiryId"));
    const QVariant largest = database.scalar(
        QStringLiteral("SELECT max(n) FROM (SELECT max(nEnquiryId) AS n FROM EnquiryInfo"
                       " UNION ALL SELECT max(nEnquiryId) AS n FROM EnquiryAdmStatus) ids"));
    // With enquiries up to 7 and statuses up to 9 the new id is 10. The maximum is null only when
    // both tables are empty, and numbering then starts at 1.
    return largest.isNull() ? 1 : largest.toInt() + 1;
}

} // namespace

std::optional<QVariantList> FindEnquiry(db::Database& database, int enquiryId)
{
    QSqlQuery row =
        database.exec(QStringLiteral("SELECT %1 FROM EnquiryInfo WHERE nEnquiryId = ?").arg(kColumns), {enquiryId});
    if (!row.next())
        return std::nullopt;
    QVariantList details;
    for (int column = 0; column < kEnquiryDetailCount; ++column)
        details << row.value(column);
    return details;
}

db::BoundQuery enquiryPickListQuery(db::Database& database)
{
    // A missing name is listed and sorted as empty text, and equal names follow their ids.
    return {QStringLiteral("SELECT nEnquiryId, COALESCE(vEnPersonName, '') AS vEnPersonName FROM EnquiryInfo"
                           " ORDER BY %1, nEnquiryId")
                .arg(database.dialect().nameOrder(QStringLiteral("COALESCE(vEnPersonName, '')"))),
            {}};
}

EnquirySaveOutcome SaveEnquiry(db::Database& database, bool adding, int enquiryId, const QVariantList& details,
                               const QString& statusText, const QDate& statusDate, const QString& childName)
{
    return db::runInTransaction(database, [&] {
        EnquirySaveOutcome outcome;
        if (adding) {
            outcome.enquiryId = newEnquiryId(database);
            // Two placeholders beyond the details: the id in front and cActive at the end.
            database.exec(QStringLiteral("INSERT INTO EnquiryInfo (nenquiryid, %1, cActive) VALUES (%2)")
                              .arg(kColumns, placeholders(kEnquiryDetailCount + 2)),
                          QVariantList{outcome.enquiryId} + details + QVariantList{QStringLiteral("Y")});
        } else {
            outcome.enquiryId = enquiryId;
            // The shared column list becomes "denquirydate = ?, venpersonname = ?" and so on; the
            // id is bound last, for the WHERE.
            QStringList assignments;
            for (const QString& column : kColumns.split(QLatin1Char(',')))
                assignments << column.trimmed() + QStringLiteral(" = ?");
            outcome.vanished = database.execAffected(QStringLiteral("UPDATE EnquiryInfo SET %1 WHERE nenquiryid = ?")
                                                         .arg(assignments.join(QStringLiteral(", "))),
                                                     details + QVariantList{enquiryId})
                == 0;
            // No row matched, so the enquiry is gone: leaving here keeps a status from being
            // recorded for it.
            if (outcome.vanished)
                return outcome;
        }
        outcome.status = RecordEnquiryStatus(database, outcome.enquiryId, statusText, statusDate, childName, adding);
        database.announceChange(kEnquiryInfo);
        return outcome;
    });
}

// Only the enquiry's row is removed here, not its statuses, which is why newEnquiryId looks at
// both tables. An id that matches no row deletes nothing, yet the change is still announced.
void DeleteEnquiry(db::Database& database, int enquiryId)
{
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("DELETE FROM EnquiryInfo WHERE nenquiryid = ?"), {enquiryId});
        database.announceChange(kEnquiryInfo);
    });
}

} // namespace students
