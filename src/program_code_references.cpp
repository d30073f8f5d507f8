/*
 * Gathers the code references of the subsystems into one list and hands the migration runner a
 * step that works through them. Registration only fills the list; the upgrade step reads it later,
 * so the references must be registered before an upgrade runs. The step itself can also be called
 * directly on a database.
 */
#include "program_code_references.h"

#include "academic/code_references.h"
#include "achievements/code_references.h"
#include "admission/code_references.h"
#include "attendance/code_references.h"
#include "assessment/code_references.h"
#include "code_tables/code_references.h"
#include "fees/code_references.h"
#include "kitchen/code_references.h"
#include "platform/db/migrations.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/spelled_keys.h"
#include "platform/db/transaction.h"
#include "lesson_plans/code_references.h"
#include "library/code_references.h"
#include "medical/code_references.h"
#include "purchasing/code_references.h"
#include "report_cards/code_references.h"
#include "school_year/code_references.h"
#include "shell/code_references.h"
#include "sick_bay/code_references.h"
#include "staff/code_references.h"
#include "stock/code_references.h"
#include "stores/code_references.h"
#include "students/code_references.h"
#include "timetable/code_references.h"
#include "transport/code_references.h"
#include "vehicles/code_references.h"

void registerProgramCodeReferences()
{
    // The school's structure and its staff first: a code's users are named
    // in this order.
    shell::registerCodeReferences();
    // A call's place in this list decides where its subsystem appears when a code's users are
    // named, so moving one changes that text.
    school_year::registerCodeReferences();
    academic::registerCodeReferences();
    staff::registerCodeReferences();
    timetable::registerCodeReferences();
    assessment::registerCodeReferences();
    report_cards::registerCodeReferences();
    lesson_plans::registerCodeReferences();
    achievements::registerCodeReferences();
    code_tables::registerCodeReferences();
    students::registerCodeReferences();
    admission::registerCodeReferences();
    attendance::registerCodeReferences();
    fees::registerCodeReferences();
    library::registerCodeReferences();
    medical::registerCodeReferences();
    sick_bay::registerCodeReferences();
    vehicles::registerCodeReferences();
    transport::registerCodeReferences();
    stores::registerCodeReferences();
    purchasing::registerCodeReferences();
    stock::registerCodeReferences();
    kitchen::registerCodeReferences();
}

void upgradeRowsOfEarlierReleases(db::Database& database)
{
    // Keys in other forms are written as their entries spell them before the
    // list is made, which then compares exactly.
    db::runInTransaction(database, [&] {
        // Run the other way round, the scan would list a row whose key differs from its entry only
        // in spelling as naming nothing, though the entry exists. One transaction holds both, so
        // they are written together.
        db::spellStoredKeysAsEntries(database);
        db::scanOrphanRows(database);
    });
}

void listRowsNamingNothingAtUpgrades()
{
    // Only the function is handed over here; no database is touched until the runner calls it.
    db::MigrationRunner::setUpgradeStep(upgradeRowsOfEarlierReleases);
}
