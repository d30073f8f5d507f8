/*
 * Readies the test program and its database first, then has the benchmarks' generator write a
 * school of fixed sizes through modMain's connection.
 */
#include "sweep/sweep_school.h"

#include "school_data.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

namespace sweep {

void openSmallSchool()
{
    testsupport::initTestProgram();
    testsupport::resetDatabase();
    bench::SchoolSize size;
    size.years = 2;
    size.userTypes = 2;
    size.users = 2;
    size.classes = 4;
    size.divisionsPerClass = 2;
    size.students = 80;
    size.staff = 12;
    bench::generateSchool(modMain::gcnMain(), size);
}

} // namespace sweep
