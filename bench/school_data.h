#pragma once

#include "insert_rows.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace bench {

// The size of a large school. Later subsystems add their own rows here.
struct SchoolSize {
    int years = 5;
    int userTypes = 8;
    int users = 60;
    // Classes 1..classes, each with divisions A, B, ... in every year.
    int classes = 12;
    int divisionsPerClass = 5;
    // Students on the roll in the latest year (admission numbers from 1001),
    // each with a class row for every year since joining, a father, a mother,
    // sometimes a guardian, two kin rows and a parent account shared by siblings.
    int students = 2000;
    // Staff of the Employee copy, codes 1..staff.
    int staff = 150;
    // Items of the stores, codes 1..items.
    int items = 5000;
    // The latest year has one term (id 1, September to mid-December) whose
    // every day is in StudentAbsent for every student on the roll.
    // The latest year has class fees of four fee types with their ledger
    // accounts, terms 'September', 'January' and 'May', and an 'INVOICE'
    // counter; every parent account has a ledger (200000 + nParentCode),
    // every second one an opening balance due on 1 October of that year.
};

// The school of this run: the large one, or a small one for a quick run
// (one iteration of each benchmark, to show that the whole suite runs).
const SchoolSize& schoolSize();

// The rows of a statement read to the end at once, walked as a query is, so
// that statements can run while they are walked: PostgreSQL gives a result
// row by row and drops what is left of it when the next statement runs.
class Rows {
public:
    Rows(db::Database& database, const QString& sql, const QVariantList& params = {});
    bool next() { return ++m_at < m_rows.size(); }
    QVariant value(int column) const { return m_rows.at(m_at).at(column); }

private:
    QVector<QVariantList> m_rows;
    qsizetype m_at = -1;
};

// The source tree, whose Reports/ folder the benchmarks print with.
QString sourceFolder();

// The rows a benchmark generates for itself: `count` in a full run, a tenth
// of it (at least one) in a quick run.
int scaled(int count);

// The admission number of the index-th student of the generated roll
// (taken round the roll when beyond its end).
QString studentNumber(int index);

// The admission numbers on the roll of the year.
QStringList yearRoll(db::Database& database, int year);

// Admission number, class id and division of every student on the roll of
// the year, in admission number order.
Rows rollPlaces(db::Database& database, int year);

// Where one student stands on a year's roll.
struct RollPlace {
    QString admnNo;
    int classId = 0;
    QString division;
};

// The student in the middle of the year's roll (by admission number) of a
// school of schoolSize().
RollPlace middleOfTheRoll(db::Database& database, int year);

// Main subjects with ids from firstId on, named "<namePrefix> 0", "<namePrefix> 1", ...
// and short names "<shortPrefix>0", ...
void addSubjects(db::Database& database, int firstId, int count, const QString& namePrefix, const QString& shortPrefix);

// Writes primary report cards (PrimaryRepHdr) and their subject rows
// (PrimaryRepDet) for the benchmarks: every card carries the same remarks and
// signatures, every subject a B + against a target grade of A. finish()
// writes the last of them.
class PrimaryCardWriter {
public:
    explicit PrimaryCardWriter(db::Database& database);
    // A card of the student on `place` (admission number, class id, division,
    // as rollPlaces gives them).
    void addCard(int markId, const Rows& place, int term, int examType, int year);
    void addSubject(int markId, int subjectId, int commentId, int teacherCode);
    void finish();

private:
    InsertRows m_card;
    InsertRows m_subject;
};

// Employee 7 as class teacher of every division on the year's roll that has none.
void giveEveryDivisionAClassTeacher(db::Database& database, int year);

// Fills an empty, migrated database with a large school's data.
void generateSchool(db::Database& database, const SchoolSize& size = SchoolSize());

// Adds the staff of a large school to Employee (codes 1..size.staff).
void generateStaff(db::Database& database, const SchoolSize& size = SchoolSize());

// The staff of schoolSize() generated again when another benchmark replaced
// it with a payroll copy of its own; inside the caller's transaction.
void keepGeneratedStaff(db::Database& database);

// A folder with database.ini for the run's school database (see
// bench_options.h): a SQLite file, or the run's own schema on PostgreSQL,
// which every connection of the program works in. Created, migrated and
// filled with schoolSize() on first use; the folder is removed when the
// benchmark program ends.
QString schoolFolder();

// The shared connection on the generated school, opened (again) when it is not
// open. Returns the failure text, empty when the school is open.
QString openSchool();

// openSchool, then the latest year signed in (modMain::gnYearId); the
// program's connection.
db::Database& openSchoolInLatestYear();

// openSchool, then the report files read from the source tree and the latest
// year signed in (modMain::gnYearId).
QString openSchoolForReports();

} // namespace bench
