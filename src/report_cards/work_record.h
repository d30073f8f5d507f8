#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/report/report_fwd.h"

#include <QDate>
#include <QString>
#include <optional>

// The record of work (table WorkRecord): one free text per class, student,
// day and academic year, what the student worked on that day. Every
// statement on the table, and its print.
namespace report_cards {

// The four values that name one record.
struct WorkRecordKey {
    int classId = 0;
    QString admnNo;  // the student's admission number, as stored
    QDate date;
    int yearId = 0;
};

// The stored text of the key's record, an empty text for a stored null;
// nothing when no record is stored.
std::optional<QString> findWorkRecord(db::Database& database, const WorkRecordKey& key);

// The class and the pupil as the window showed them: the class's name and
// the pupil's first name.
struct WorkRecordShown {
    QString className;
    QString firstName;
};

// Replaces the key's record by one with this division and text, in one
// transaction: on a failure the record stored before stays. Refused
// (db::CodeRefusal) when the class or pupil `shown` no longer holds its
// number (deleted, or the number given since to another). Throws db::DbError.
void saveWorkRecord(db::Database& database, const WorkRecordKey& key, const QString& division, const QString& work,
                    const WorkRecordShown& shown = {});

// Deletes the key's record; nothing happens when there is none.
void deleteWorkRecord(db::Database& database, const WorkRecordKey& key);

// Columns sAdmnno, Name, sfirstname of the active students on the roll of a
// class division in a year, by admission number; the name is the initials,
// ".", the first name, a space, the middle name, a space, the last name (a
// missing part empty), and the first name the words a save compares. Placeholders, in order: year id, class id, division letter.
db::BoundQuery workRecordStudentsQuery();

// What "&Print" prints: the record of one student, day, class and division.
struct WorkRecordSelection {
    QString admnNo;
    QDate date;
    int classId = 0;
    QString division;
};

// Prints the one record in rptWorkrecord.rpt. A failure is shown with the
// critical icon and the title "RECORD OF WORK"; then nullptr comes back.
report::ReportPreview* PrintWorkRecord(report::ReportControl& control, const WorkRecordSelection& selection);

// Prints every stored record, of every class, student, day and year.
report::ReportPreview* PrintAllWorkRecords(report::ReportControl& control);

} // namespace report_cards
