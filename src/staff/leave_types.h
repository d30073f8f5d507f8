#pragma once

#include "platform/db/database_fwd.h"
#include "platform/records/code_table_record.h"

#include <QVariant>

namespace staff {

// The record class of the payroll's leave types: one object holds one leave
// type (its code, name, the most leave allowed and how leave beyond it is
// deducted) and finds, inserts and updates its row of LeaveTypes. No window
// uses it yet.
//
// An empty nature of deduction, percentage or amount is stored as null; a
// value that is not a number is refused like a failure of the database.
class LeaveTypes {
public:
    explicit LeaveTypes(db::Database& database);

    QVariant LeaveId;
    QVariant LeaveName;
    QVariant NatureOfDeduct; // a whole number
    int MaximumLeave = 0;
    QVariant PercentDed; // a decimal number, read back as its shortest text ("12.5")
    QVariant AmountDed;  // money, read back with two decimals ("150.00")
    QVariant LeaveCode;

    // Stores the properties as a new row under NewLeaveId, the name trimmed
    // and the code as it is; the result is the new id (LeaveId is not set).
    // A failure is rolled back, shown, and given as the error value 200.
    records::RecordResult InsertLeaveType();
    // Writes the properties, none trimmed, into the row of that id; a failure
    // is rolled back, shown, and given as the error value 200.
    records::RecordResult UpdateLeaveType(const QVariant& id);
    // Fills the properties from the row of that id; without one they keep
    // their values. Throws db::DbError.
    void FindLeaveType(const QVariant& id);
    // The id the next insert will take, unless another workstation inserts first.
    int NewLeaveId();

private:
    db::Database& m_database;
};

} // namespace staff
