#include "library/code_references.h"

#include "library/list_mends.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "students/code_references.h"

namespace library {

namespace {

// How the library's rows naming a gone entry are mended: a title is given
// another category or publisher (its window refuses a title without one),
// another author or goes without him; the authors of a gone title go, and
// its copies on the shelf, or are given another title. A loan is never
// deleted: an open one is checked in at Book Return or given another copy of
// the same title; one returned is kept naming no copy, with its fine.
void registerLibraryMends()
{
    db::registerOrphanMend("Titles", "*", db::givenOnly(db::kNeededRowsRank));
    db::OrphanMend author = db::givenOrDeleted();
    author.deletedIn = QStringLiteral("Library, Book Titles: choose the title, click Edit, right-click the author's "
                                      "row, then click Save");
    db::registerOrphanMend("TitleAuthor", "nauthorid", author);
    db::OrphanMend authors = db::deletedOnly();
    authors.deletedIn = QStringLiteral("Library, Book Titles: choose the title, click Delete and answer Yes; its "
                                       "authors go with it");
    db::registerOrphanMend("TitleAuthor", "ntitleid", authors);
    db::OrphanMend copies = db::givenOrDeleted(db::kNeededRowsRank);
    copies.check = checkCopyMend;
    copies.deletedIn = QStringLiteral("Library, Book Titles: choose the title, click Delete and answer Yes; its copies "
                                      "on the shelf that no loan names go with it");
    db::registerOrphanMend("BooksInfo", "ntitleid", copies);

    db::registerKeptRows("IssueBook", "loans and their fines");
    db::OrphanMend loan;
    loan.give = true;
    loan.takeOut = db::OrphanTakeOut::ClearKey;
    loan.check = checkLoanMend;
    loan.offered = copiesOfTheGoneCopysTitle;
    // A loan open ('I' on loan, 'M' missing) goes on naming a copy; any
    // other, returned, is history that no desk changes.
    loan.givesRowsWhere = QStringLiteral("cstatus IN ('I', 'M')");
    loan.takesOutRowsWhere = QStringLiteral("cstatus NOT IN ('I', 'M')");
    loan.givesWhich = QStringLiteral("the open loans");
    loan.takesOutWhich = QStringLiteral("the returned loans");
    loan.noneLeftToGive = QStringLiteral("The loans of the %1 were checked in meanwhile: none is left open to give "
                                         "another copy; Take Out keeps returned loans with their fines, naming no copy");
    loan.keptWordsColumn = QStringLiteral("sGoneCopy");
    // One copy goes out on one loan: the office chooses which.
    loan.givesOneRowBy = QStringLiteral("nloanid");
    loan.rowsToChoose = openLoansInWords;
    // What the list itself does with them follows these words, once.
    loan.window = QStringLiteral(
        "Book Return, which the Library menu holding Book Selection opens. There, choose Issued Books, or Missing "
        "Books for a loan marked missing, and type the pupil's admission number in the Admn No. box. Set the Check "
        "In Date and double-click the loan whose title reads \"book copy ... - no longer exists\": its fine is worked "
        "out from that date. Then click Check In, which charges the fine. Returned loans are kept with their fines "
        "and the copy's accession number; their fines are listed, with the copy's number, by the Fines report of "
        "Book Return (the button beside Fines)");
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
