#include "code_tables/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"

namespace code_tables {

namespace {

// A state of a gone country is given another, or goes while no pupil lives in it.
void registerCodeListMends()
{
    db::OrphanMend state = db::givenOrDeleted(db::kNeededRowsRank);
    state.deletedIn = QStringLiteral("the State window (the button beside State in Student, Admission): Delete");
    db::registerOrphanMend("State", "nCounID", state);
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeTable("Caste", "Casteid", "Castename", "caste");
    db::registerCodeTable("StudCategory", "Categoryid", "categoryname", "category");
    db::registerCodeTable("Religion", "Religionid", "Religionname", "religion");
    db::registerCodeTable("Country", "nCounID", "tCounName", "country");
    // A student of no state names state 0.
    db::registerCodeTable("State", "nStateId", "tstateName", "state", 0);
    db::registerCodeTable("Profession", "ProfId", "ProfName", "profession");
    db::registerCodeTable("Hobbies", "id", "Name", "hobby");
    db::registerCodeTable("Languages", "nLanguageId", "tLanguage", "language");
    db::registerCodeReference("State", "nCounID", "Country", "states");
    // The states are kept from the admission window.
    shell::registerRowWords("State", shell::nameInWords("State", "nStateId", "tstateName", "state", "r.nStateId"),
                            db::RowWordsForm::Colon, "mnuActAdmn");
    registerCodeListMends();
}

} // namespace code_tables
