#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Admission numbers are text and keep the form they were stored in; a typed
// number finds its student by numeric value ("42" finds "00000042"). Every
// column that carries a student's number is listed in AdmnNoColumns, so that
// a change of number or the deletion of a student reaches every subsystem's
// rows. Rows that hang on a registered table's rows through a key of their
// own (a receipt's lines) are listed in AdmnNoDependents and go before them.
// Each function here runs inside the caller's transaction when one is
// open (a savepoint of it), otherwise in a transaction of its own, and throws
// db::DbError on any failure, having written nothing.
namespace students {

// One registered column; the migration that registers it also indexes the
// column's numbers by value (ltrim(column, '0')), through which a renumbering
// or a deletion finds the student's rows. ownsRow: the row belongs to the student and goes
// with the student; otherwise it only refers to the student and its column is
// emptied when the student is deleted. rowCondition, when not empty, narrows
// the rows the student's number reaches in that table (a shared account table
// whose search code carries the number only on the student's own account):
// one or more `column = 'text'` comparisons joined by AND, the columns
// checked and the texts bound when the condition is applied.
struct AdmnNoColumn {
    QString table;
    QString column;
    bool ownsRow = true;
    QString rowCondition;
};

// The SQL condition matching `column` against one bound admission number by
// numeric value. `column` must be a plain column name. A blank number or one
// made only of zeros stands for no number and matches nothing.
QString sameAdmissionNumber(const QString& column);

// The registered columns, Students first.
QVector<AdmnNoColumn> admissionNumberColumns(db::Database& database);

// How many rows of the registered columns (their row conditions applied)
// name a number, compared by value, that no student holds.
qint64 rowsNamingNoStudent(db::Database& database);

// The stored numbers of Students that match a typed number by value, the one
// stored exactly as typed first. Empty when the typed text is blank or no
// student has that number.
QStringList matchingAdmissionNumbers(db::Database& database, const QString& typed);

// The stored form of the student with that number, or an empty text when no
// student has it (the exact form wins when old data holds two forms).
QString storedAdmissionNumber(db::Database& database, const QString& typed);

// Keeps every other workstation from choosing, checking or changing the
// admission number `number` (by value: "42" and "0042" are one number) until
// the open transaction ends, so that "is the number free? then store it"
// holds for the one that stores it. Other numbers stay free: two admissions
// of different numbers never wait for each other. A plain edit of a student
// takes no number's lock. Refused outside a transaction.
void lockAdmissionNumber(db::Database& database, const QString& number);
// The name of a number's lock: one per value, and one per stored form of a
// number made only of zeros.
QString admissionNumberLock(const QString& number);

// Inside the transaction of a save naming students by the numbers a list
// read before it showed: keeps those numbers from being changed or deleted at
// another workstation until the transaction ends (saves naming the same
// students go on together), and gives the ones a student still holds, as
// listed; the others were changed or deleted since the list was read.
QStringList holdAdmissionNumbers(db::Database& database, const QStringList& listed);

// The largest numeric admission number plus one, 1001 for the first student,
// padded with zeros to `width` digits (0: no padding). Inside a transaction it
// is taken under its lockAdmissionNumber, so it stays this workstation's until
// the transaction ends; a number another workstation's open save holds is
// passed over without waiting, so several workstations admitting at once get
// consecutive numbers. Outside a transaction it is only a proposal, which the
// save checks again.
QString nextAdmissionNumber(db::Database& database, int width = 0);

// Gives the student numbered `oldNumber` the number `newNumber` in every
// registered column. Refused when no student or more than one has the old
// number, when the new number is blank or only zeros, or when another student
// has it. Takes the lockAdmissionNumber of both numbers; each registered
// table's rows are found through its index of the numbers' values.
void renameAdmissionNumber(db::Database& database, const QString& oldNumber, const QString& newNumber);

// One student's change of number: the stored old number and the new one,
// and the first name the window showed beside the old number.
struct AdmissionNumberChange {
    QString oldNumber;
    QString newNumber;
    QString shownFirstName = {};
};

// Gives several students new numbers at once, all or nothing; two of them
// may swap their numbers. An old number given meanwhile to another pupil than
// the one shown refuses every change (db::CodeRefusal), as
// refuseReplacedHeldStudents words it; one no pupil holds now is refused as
// renameAdmissionNumber refuses it.
void renameAdmissionNumbers(db::Database& database, const QVector<AdmissionNumberChange>& changes);

// Removes the student numbered `number` from every registered table: the
// student's own rows are deleted with the rows that hang on them, references
// to the student are emptied. Refused when more than one student matches the
// number. Takes the number's lock, and waits for a save of the student that
// is under way, so that none of its rows is left behind.
void deleteAdmissionNumber(db::Database& database, const QString& number);

// Deletes the rows of one registered table that belong to the students whose
// numbers, as stored, are `numbers`, with the rows that hang on them; the
// students stay. Nothing happens for an empty list.
void deleteStudentRows(db::Database& database, const QString& table, const QStringList& numbers);

} // namespace students
