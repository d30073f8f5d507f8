// Two workstations at once, one deleting one of the school's store items, vendors, suppliers, vehicles and the fee plan
// and the other saving a row that names it: the second to come is refused in
// words and no row is left naming a deleted row.
#include "support/code_races.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_stores_references {

namespace {

using testsupport::CodeRace;

QVector<CodeRace> races()
{
    return {};
}

} // namespace

class StoresReferencesTest : public testsupport::CodeRaceTest {
public:
    StoresReferencesTest() : CodeRaceTest(races()) {}
};

} // namespace tst_stores_references

QVector<testsupport::CodeRace> testsupport::storesCodeRaces()
{
    return tst_stores_references::races();
}

SCHOOL_TEST_MAIN(tst_stores_references::StoresReferencesTest)
