// The older Book Issue desk lends the copies it lists, by accession number
// and title, to the pupil it shows by admission number and name. While it is
// open another workstation deletes that pupil (or copy) and makes a new one,
// given the same number again: the Save must then be refused in words naming
// both, no book issued. The pupil or title renamed meanwhile is the same one,
// and the books are issued as to one left alone.
#include "library/older_issue_window.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/operation_row.h"
#include "shell/mod_main.h"
#include "support/program_database.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace tst_replaced_library_entries {

namespace {

using OpenWindow = testsupport::ShownEntryWindow;
using Family = testsupport::ShownEntryCase;
using programdb::exec;

// AMY (1001) and KOFI (1002), the largest admission number; copy 12 of
// OPTICKS on the shelf, and the title PRINCIPIA.
void seedLibrary()
{
    modMain::gdWorkingDate = QDate(2026, 3, 20);
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES "
                        "('1001', 'AMY', 'BABY', 'Y'), ('1002', 'KOFI', 'MENSAH', 'Y')"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'OPTICKS', 1), (2, 'PRINCIPIA', 1)"));
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus) VALUES ('12', 1, 1)"));
}

void enter(QLineEdit* box, const QString& text)
{
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// ---- Book Issue: copy 12 of OPTICKS for KOFI ----

void opticksForKofi(OpenWindow& open)
{
    auto w = std::make_unique<library::frmBookIssue>();
    w->show();
    enter(w->txtAdmnNo, QStringLiteral("1002"));
    QCOMPARE(w->lblName->text(), QStringLiteral("KOFI MENSAH"));
    enter(w->txtAceNo, QStringLiteral("12"));
    QCOMPARE(w->flxBooks->rowCount(), 1);
    QCOMPARE(w->flxBooks->item(0, 2)->text(), QStringLiteral("OPTICKS"));
    auto* desk = w.get();
    open.save = [desk] { desk->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// Another workstation takes copy 12 off the shelf (OPTICKS) and catalogues a
// copy of PRINCIPIA under accession number 12.
void giveCopy12Again(db::Database& other)
{
    db::runInTransaction(other, [&] {
        other.exec(QStringLiteral("DELETE FROM BooksInfo WHERE naceno = '12' AND nstatus = 1"));
    });
    db::runInTransaction(other, [&] {
        other.exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus) VALUES ('12', 2, 1)"));
    });
}

QHash<QString, Family> families()
{
    Family pupil{&seedLibrary, &opticksForKofi, QStringLiteral("Students"), QStringLiteral("sAdmnNo"), 1002, QString(),
                 QStringLiteral("UPDATE Students SET sfirstname = 'KWAME' WHERE sAdmnNo = CAST(? AS VARCHAR(20))"),
                 QStringLiteral("Pupil 1002 is now AMA, no longer KOFI as this window shows: KOFI was deleted and its "
                                "number given again. Choose the pupil again: no book is issued."),
                 QStringLiteral("SELECT count(*) FROM IssueBook WHERE naceno = '12'")};
    pupil.giveAgain = [](db::Database& other) { testsupport::givePupilAgain(other, QStringLiteral("1002")); };
    Family copy{&seedLibrary, &opticksForKofi, QStringLiteral("BooksInfo"), QStringLiteral("naceno"), 12, QString(),
                QStringLiteral("UPDATE Titles SET stitle = 'OPTICKS, OR A TREATISE' WHERE ntitleid = "
                               "(SELECT ntitleid FROM BooksInfo WHERE naceno = CAST(? AS VARCHAR(20)))"),
                QStringLiteral("Book copy 12 is now PRINCIPIA, no longer OPTICKS as this window shows. Choose the book "
                               "copy again: no book is issued."),
                QStringLiteral("SELECT count(*) FROM IssueBook WHERE naceno = '12'")};
    copy.giveAgain = &giveCopy12Again;
    return {{QStringLiteral("pupil, Book Issue"), pupil}, {QStringLiteral("book copy, Book Issue"), copy}};
}

} // namespace

class ReplacedLibraryEntriesTest : public testsupport::ShownEntryTest {
    Q_OBJECT
public:
    ReplacedLibraryEntriesTest() : ShownEntryTest(tst_replaced_library_entries::families()) {}
};

} // namespace tst_replaced_library_entries

SCHOOL_TEST_MAIN(tst_replaced_library_entries::ReplacedLibraryEntriesTest)
#include "tst_replaced_library_entries.moc"
