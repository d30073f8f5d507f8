#pragma once

#include <QString>

namespace db {
class Database;
}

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
    // The latest year has one term (id 1, September to mid-December) whose
    // every day is in StudentAbsent for every student on the roll.
    // The latest year has class fees of four fee types with their ledger
    // accounts, terms 'September', 'January' and 'May', and an 'INVOICE'
    // counter; every parent account has a ledger (200000 + nParentCode),
    // every second one an opening balance due on 1 October of that year.
};

// Fills an empty, migrated database with a large school's data.
void generateSchool(db::Database& database, const SchoolSize& size = SchoolSize());

// Adds the staff of a large school to Employee (codes 1..size.staff).
void generateStaff(db::Database& database, const SchoolSize& size = SchoolSize());

// A folder with database.ini for a file-based SQLite school database, created
// and filled on first use; removed when the benchmark program ends.
QString schoolFolder();

// The shared connection on the generated school, opened (again) when it is not
// open. Returns the failure text, empty when the school is open.
QString openSchool();

} // namespace bench
