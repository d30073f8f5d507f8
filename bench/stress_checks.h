#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>
#include <span>

namespace stress {

struct Tally;

// What the database holds after a run, against what must always hold.
struct Findings {
    // Rows that share a key, admission numbers that name one student by value,
    // a student admitted twice, two certificates for one student; a purchase
    // invoice posted twice, a parent billed twice for a term, a name twice in
    // a code table, a timetable day or an attendance day stored twice.
    qint64 duplicates = 0;
    // Saves a worker told as committed whose rows are not there (or not as written).
    qint64 lostSaves = 0;
    // Students without the rows an admission writes or a certificate leaves,
    // a counter unequal to the rows it numbered, a damaged SQLite file; a
    // stock below zero on some date, an open loan of a copy that is gone.
    qint64 brokenRows = 0;
    // One line for each kind of fault found.
    QStringList notes;
};

Findings checkSchool(db::Database& database, const Tally& tally);

// A statement that counts rows in fault, and what those rows are.
struct FaultCount {
    const char* sql;
    const char* meaning;
};

// Adds `count` faults to the figure (one of the findings' own), with a note
// of them when there are any.
void addFaults(Findings& findings, qint64& figure, qint64 count, const QString& meaning);
// Runs each count and adds its faults to the figure.
void addFaultCounts(db::Database& database, Findings& findings, qint64& figure, std::span<const FaultCount> counts);
// The rows of the table beyond the first of each value of `columns` (a list of
// column expressions): the rows stored twice.
qint64 rowsBeyondTheFirst(db::Database& database, const QString& table, const QString& columns);

} // namespace stress
