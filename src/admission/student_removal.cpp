#include "admission/student_removal.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"

namespace admission {

namespace {

struct Dependent {
    const char* table;   // the rows to remove
    const char* sql;     // their condition, with the student's number bound once
    const char* through; // the registered table they are found through
};

// Rows that carry no admission number themselves go before the rows they are
// found through. A table is visited only once its subsystem registered the
// table it hangs on.
const Dependent kDependents[] = {
    {"FeeReceiptDet", "nreceiptno IN (SELECT nreceiptno FROM FeeReceiptHdr WHERE %1)", "FeeReceiptHdr"},
};

} // namespace

void removeStudent(db::Database& database, const QString& number)
{
    db::Transaction transaction(database);
    const QString stored = students::storedAdmissionNumber(database, number);
    const QString key = stored.isEmpty() ? number.trimmed() : stored;
    const QVector<students::AdmnNoColumn> registry = students::admissionNumberColumns(database);
    for (const Dependent& dependent : kDependents) {
        const QString through = QLatin1String(dependent.through);
        for (const students::AdmnNoColumn& column : registry) {
            if (column.table.compare(through, Qt::CaseInsensitive) != 0)
                continue;
            database.exec(QStringLiteral("DELETE FROM %1 WHERE ")
                              .arg(db::checkedIdentifier(QLatin1String(dependent.table)))
                              + QString::fromLatin1(dependent.sql).arg(students::sameAdmissionNumber(column.column)),
                          {key});
        }
    }
    students::deleteAdmissionNumber(database, key);
    transaction.commit();
}

} // namespace admission
