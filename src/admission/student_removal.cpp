#include "admission/student_removal.h"

#include "library/student_loans.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"

namespace admission {

void removeStudent(db::Database& database, const QString& number)
{
    // The loan check and the registry walk run in one transaction, so a
    // student with a copy still out keeps every row.
    db::runInTransaction(database, [&] {
        library::refuseDeletingWithOpenLoans(database, number.trimmed());
        students::deleteAdmissionNumber(database, number.trimmed());
    });
}

} // namespace admission
