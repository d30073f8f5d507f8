#include "admission/student_removal.h"

#include "platform/db/database.h"
#include "students/admission_numbers.h"

namespace admission {

void removeStudent(db::Database& database, const QString& number)
{
    // The registry walk runs in one transaction of its own.
    students::deleteAdmissionNumber(database, number.trimmed());
}

} // namespace admission
