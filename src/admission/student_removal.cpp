#include "admission/student_removal.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"

namespace admission {

void removeStudent(db::Database& database, const QString& number)
{
    db::Transaction transaction(database);
    students::deleteAdmissionNumber(database, number.trimmed());
    transaction.commit();
}

} // namespace admission
