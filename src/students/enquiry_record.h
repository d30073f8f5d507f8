#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "students/enquiry_status.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace students {

// An enquiry's details in the order of EnquiryInfo's columns: enquiry date;
// the enquirer's name, address, home, office and mobile phone, e-mail; the
// child's name, age, current school, class sought, the enquirer's relation
// to the child; the parent's name, address, home, office and mobile phone,
// e-mail; how the school became known, the follow-up person and date.
constexpr int kEnquiryDetailCount = 21;

// The enquiry's details (dates as stored), or nothing when no enquiry has
// the number. Throws db::DbError.
std::optional<QVariantList> FindEnquiry(db::Database& database, int enquiryId);

// The pick list of enquiries by enquirer's name: number, name.
db::BoundQuery enquiryPickListQuery(db::Database& database);

// What a save did.
struct EnquirySaveOutcome {
    int enquiryId = 0;
    // The enquiry was deleted meanwhile at another workstation: nothing was stored.
    bool vanished = false;
    EnquiryStatusOutcome status;
};

// Stores a new enquiry (numbered above every enquiry and status history,
// since the history of a deleted enquiry stays) or rewrites the enquiry
// `enquiryId`, with its status and the student it may become, all or
// nothing. Throws db::DbError.
EnquirySaveOutcome SaveEnquiry(db::Database& database, bool adding, int enquiryId, const QVariantList& details,
                               const QString& statusText, const QDate& statusDate, const QString& childName);

// Deletes the enquiry; its status history stays. Throws db::DbError.
void DeleteEnquiry(db::Database& database, int enquiryId);

} // namespace students
