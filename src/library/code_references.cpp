#include "library/code_references.h"

#include "platform/db/code_references.h"

namespace library {

void registerCodeReferences()
{
    db::registerCodeTable("Authors", "nauthorid", "sfirstname", "author");
    db::registerCodeTable("Publishers", "npubid", "spubname", "publisher");
    db::registerCodeTable("BookCategory", "ncategoryid", "scategoryname", "book category");
    db::registerCodeReference("Titles", "ncategoryid", "BookCategory", "titles");
    db::registerCodeReference("Titles", "npubid", "Publishers", "titles");
    db::registerCodeReference("TitleAuthor", "nauthorid", "Authors", "titles");
}

} // namespace library
