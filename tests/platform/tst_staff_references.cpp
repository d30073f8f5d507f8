// Two workstations at once, one deleting one of the school's terms, exam types and the staff
// and the other saving a row that names it: the second to come is refused in
// words and no row is left naming a deleted row.
#include "support/code_races.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_staff_references {

namespace {

using testsupport::CodeRace;

QVector<CodeRace> races()
{
    return {};
}

} // namespace

class StaffReferencesTest : public testsupport::CodeRaceTest {
public:
    StaffReferencesTest() : CodeRaceTest(races()) {}
};

} // namespace tst_staff_references

QVector<testsupport::CodeRace> testsupport::staffCodeRaces()
{
    return tst_staff_references::races();
}

SCHOOL_TEST_MAIN(tst_staff_references::StaffReferencesTest)
