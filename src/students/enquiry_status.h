#pragma once

#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <optional>

namespace students {

// The statuses an enquiry can be given, stored exactly so (the master reports
// select enquiries by these texts). Any other text records nothing.
inline const QString kStatusFollowUp = QStringLiteral("Follow Up");
inline const QString kStatusCancel = QStringLiteral("Cancel");
inline const QString kStatusConvert = QStringLiteral("Convert to Admission");

// What the status step of a save did.
struct EnquiryStatusOutcome {
    bool statusRecorded = false;
    // The admission number of the student the enquiry became, when this save
    // converted it; empty otherwise.
    QString admissionNumber;
    // False when the enquiry had already become that student earlier.
    bool studentCreated = false;
};

// The status step of an enquiry's save. It runs inside the caller's
// transaction and throws db::DbError on any failure, so the enquiry, its
// status and its student are stored together or not at all. The status
// text is compared exactly; the child's name is trimmed for the student row.
EnquiryStatusOutcome RecordEnquiryStatus(db::Database& database, int enquiryId, const QString& statusText,
                                         const QDate& statusDate, const QString& childName, bool addingNew);

struct EnquiryStatusRow {
    QString status;
    QDate date; // invalid when none is stored
};

// The enquiry's latest status (its row with the largest serial), or nothing
// when the enquiry has no status yet.
std::optional<EnquiryStatusRow> LatestEnquiryStatus(db::Database& database, int enquiryId);

} // namespace students
