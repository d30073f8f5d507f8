/*
 * Turns the pupils a window showed into entries that the shared replaced-entry check can compare
 * with the database. Both refusing functions end in that check: one hands over the whole list, the
 * other first narrows it to the numbers still held. The locks matter only within a transaction, so
 * the caller has one open around the check and its own writes.
 */
#include "students/shown_students.h"

#include "platform/db/code_references.h"
#include "platform/db/shown_entries.h"
#include "students/admission_numbers.h"

#include <QStringList>

namespace students {

namespace {

// The numbers of the pupils shown by a name; one shown by none is passed over.
QStringList namedNumbers(const QVector<ShownStudent>& shown)
{
    QStringList numbers;
    for (const ShownStudent& student : shown)
        if (!student.firstName.trimmed().isEmpty())
            numbers << student.number;
    return numbers;
}

} // namespace

// The three-argument arg() fills %1 to %3 in one pass, so a percent sign in a pupil's name is not
// taken for a marker.
QVector<db::ShownEntry> shownStudentEntries(const QVector<ShownStudent>& shown, const QString& notSaved)
{
    const db::CodeTable pupils{QStringLiteral("Students"), QStringLiteral("sAdmnNo"), QStringLiteral("sfirstname"),
                               QStringLiteral("pupil"), QVariant()};
    QVector<db::ShownEntry> entries;
    for (const ShownStudent& student : shown) {
        if (student.firstName.trimmed().isEmpty())
            continue;
        // The pupils' own lock: deleting a pupil takes the number's lock alone.
        entries << db::ShownEntry{pupils.table,
                                  student.number,
                                  student.firstName,
                                  QString(),
                                  pupils,
                                  admissionNumberLock(student.number),
                                  QStringLiteral("No pupil holds admission number %1 now: %2 was deleted or given "
                                                 "another number meanwhile. Choose the pupil again: %3")
                                      .arg(student.number.trimmed(), student.firstName.trimmed(), notSaved)};
    }
    return entries;
}

void refuseReplacedStudents(db::Database& database, const QVector<ShownStudent>& shown, const QString& notSaved)
{
    db::refuseReplacedEntries(database, shownStudentEntries(shown, notSaved), notSaved);
}

void refuseReplacedHeldStudents(db::Database& database, const QVector<ShownStudent>& shown, const QString& notSaved)
{
    const QStringList numbers = namedNumbers(shown);
    // With no named pupil there is nothing to compare, so no lock is taken.
    if (numbers.isEmpty())
        return;
    // The numbers are locked before they are compared, so the answer still holds when the
    // comparison runs. Shown 1005, 1006 and a nameless 1007, with 1006 deleted since: 1005 and
    // 1006 are asked for, 1005 comes back, and it alone is compared.
    const QStringList held = holdAdmissionNumbers(database, numbers);
    QVector<ShownStudent> heldShown;
    for (const ShownStudent& student : shown)
        if (held.contains(student.number))
            heldShown << student;
    refuseReplacedStudents(database, heldShown, notSaved);
}

} // namespace students
