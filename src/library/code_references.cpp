#include "library/code_references.h"

#include "platform/db/code_references.h"
#include "shell/code_references.h"
#include "students/code_references.h"

namespace library {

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
}

} // namespace library
