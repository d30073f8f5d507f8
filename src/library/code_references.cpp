#include "library/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "students/code_references.h"

namespace library {

namespace {

// How the library's rows naming a gone entry are mended: a title is given
// another category, publisher or author, or goes without; the authors and
// copies of a gone title go (a copy on loan stays until returned); a loan of
// a gone copy is returned in Book Return, or taken out from the list.
void registerLibraryMends()
{
    db::registerOrphanMend("Titles", "*", db::givenOrCleared(db::kNeededRowsRank));
    db::registerOrphanMend("TitleAuthor", "nauthorid", db::givenOrDeleted());
    db::registerOrphanMend("TitleAuthor", "ntitleid", db::deletedOnly());
    db::registerOrphanMend("BooksInfo", "ntitleid", db::givenOrDeleted(db::kNeededRowsRank));
    db::OrphanMend loan = db::deletedOnly();
    loan.window = QStringLiteral(
        "Library, Book Return: type the pupil's Admn No, double-click the loan marked \"book copy ... - no longer "
        "exists\" (tick Missing Books first for a loan marked missing), then Check In, which charges its fine; a "
        "returned loan keeps naming the copy, so take the returned ones out here afterwards");
    db::registerOrphanMend("IssueBook", "naceno", loan);
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeTable("Authors", "nauthorid", "sfirstname", "author");
    db::registerCodeTable("Publishers", "npubid", "spubname", "publisher");
    db::registerCodeTable("BookCategory", "ncategoryid", "scategoryname", "book category");
    db::registerCodeReference("Titles", "ncategoryid", "BookCategory", "titles");
    db::registerCodeReference("Titles", "npubid", "Publishers", "titles");
    db::registerCodeReference("TitleAuthor", "nauthorid", "Authors", "titles");
    // A title's copies and authors go with it (Title::DeleteRecord); a copy
    // stays while loans name it.
    db::registerCodeTable("Titles", "ntitleid", "stitle", "title");
    db::registerCodeTable("BooksInfo", "naceno", "naceno", "book copy");
    db::registerSchemaReference("TitleAuthor", "ntitleid", "Titles", "titles");
    db::registerSchemaReference("BooksInfo", "ntitleid", "Titles", "book copies");
    db::registerSchemaReference("IssueBook", "naceno", "BooksInfo", "loans");

    using db::RowWordsForm;
    const QByteArray title = shell::nameInWords("Titles", "ntitleid", "stitle", "title", "r.ntitleid");
    shell::registerRowWords("Titles", title, RowWordsForm::Colon, "mnuTitles");
    shell::registerRowWords("TitleAuthor", title, RowWordsForm::Colon, "mnuTitles");
    shell::registerRowWordsOf("TitleAuthor", "ntitleid",
                              shell::nameInWords("Authors", "nauthorid", "sfirstname", "author", "r.nauthorid"),
                              RowWordsForm::Colon);
    shell::registerRowWords("BooksInfo", "trim(r.naceno)", RowWordsForm::Colon, "mnuTitles");
    shell::registerRowWords("IssueBook", students::pupilInWords("r.sadmnno"), RowWordsForm::Colon, "mnuLibBookReturn");
    registerLibraryMends();
}

} // namespace library
