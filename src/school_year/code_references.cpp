/*
 * Registers the Terms table under its key Termid and builds the wording by which messages name a
 * term.
 */
#include "school_year/code_references.h"

#include "platform/db/code_references.h"
#include "shell/code_references.h"

namespace school_year {

void registerCodeReferences()
{
    db::registerCodeTable("Terms", "Termid", "Term", "term", 0);
}

QByteArray termInWords(const QByteArray& column)
{
    return shell::nameInWords("Terms", "Termid", "Term", "term", column);
}

} // namespace school_year
