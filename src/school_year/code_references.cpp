#include "school_year/code_references.h"

#include "platform/db/code_references.h"

namespace school_year {

void registerCodeReferences()
{
    db::registerCodeTable("Terms", "Termid", "Term", "term", 0);
}

} // namespace school_year
