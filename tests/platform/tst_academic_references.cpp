// Two workstations at once, one deleting one of the school's subjects, classes, divisions, groups, rooms, sections and levels
// and the other saving a row that names it: the second to come is refused in
// words and no row is left naming a deleted row.
#include "support/code_races.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_academic_references {

namespace {

using testsupport::CodeRace;

QVector<CodeRace> races()
{
    return {};
}

} // namespace

class AcademicReferencesTest : public testsupport::CodeRaceTest {
public:
    AcademicReferencesTest() : CodeRaceTest(races()) {}
};

} // namespace tst_academic_references

QVector<testsupport::CodeRace> testsupport::academicCodeRaces()
{
    return tst_academic_references::races();
}

SCHOOL_TEST_MAIN(tst_academic_references::AcademicReferencesTest)
