/*
 * Checks lending and returning of library books, both through the calls that store loans and
 * through the issue and return windows built on them. Before a test runs, the database is reset
 * and filled with one small library, so expected lists and counts can be written out in full. A
 * loan goes out through SaveRec, may be marked through SaveMissed and is closed by SaveCheckIn;
 * the tests then read the loan and its copy back together, because the two states must move in
 * step. Tests of windows set up the message log before the window, so that messages shown while it
 * opens are caught too.
 */
#include "library/book_issue_window.h"
#include "library/book_return_window.h"
#include "library/lending.h"
#include "library/returns.h"
#include "platform/ui/lookup_combo.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/passing_lock.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "platform/ui/window_placement.h"
#include "support/heading_checks.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <optional>

namespace tst_lending {

using library::BookIssue::CopyFilter;
using library::BookReturn::ReturnRow;
using platform::Money;

namespace {

// The same year is written as a plain 3 in the SQL of addLibrary; change both together, or no
// student has a class row in the year searched.
constexpr int kYear = 3;
// The due date lies 14 days after the issue date, as many days as the LoanDays setting gives after
// a reset. The issue window's test relies on this: it finds a loan stored with kDue by asking for
// kIssued plus 14 days.
const QDate kIssued(2026, 3, 2);
const QDate kDue(2026, 3, 16);

using programdb::exec;

using programdb::column;

// Two categories, three authors, four titles (one with two authors), seven
// copies (one on loan), two students of the year (one stored padded) and one
// without a class row this year.
void addLibrary()
{
    // The windows are given no year by the tests, so the program's current year is set here,
    // before a test opens one.
    modMain::gnYearId = kYear;
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'ONE'), (2, 'TWO')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (3, 1, 'A', 0)"));
    // The students differ on purpose: 00001001 is stored padded, 1002 has an underscore in the
    // name to try searches with, 1003 has a class row for year 2 alone, and 1004 has one for this
    // year but is not active.
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, smiddlename, slastname, sinitials, sactive) VALUES "
                        "('00001001', 'AMY', NULL, 'BABY', NULL, 'Y'), ('1002', 'JO_E', NULL, NULL, NULL, 'Y'), "
                        "('1003', 'OLD', NULL, NULL, NULL, 'Y'), ('1004', 'GONE', NULL, NULL, NULL, 'N')"));
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                        "('00001001', 3, 1, 'A'), ('1002', 3, 1, 'A'), ('1003', 2, 1, 'A'), ('1004', 3, 1, 'A')"));
    exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'SCIENCE'), (2, 'FICTION')"));
    exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname, slastname) VALUES "
                        "(1, 'ISAAC', 'NEWTON'), (2, 'MARY', 'SHELLEY'), (3, 'CARL', NULL)"));
    // The percent sign in ZEBRA 100% is there for the searches, which must take it as a plain
    // character and not as a wildcard.
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncategoryid, ncopies) VALUES "
                        "(1, 'OPTICKS', 1, 2), (2, 'FRANKENSTEIN', 2, 2), (3, 'COSMOS', 1, 2), (4, 'ZEBRA 100%', 2, 1)"));
    exec(QStringLiteral("INSERT INTO TitleAuthor (ntitleid, nauthorid) VALUES (1, 1), (2, 2), (3, 3), (3, 1), (4, 2)"));
    // Six copies have status 1 and can be lent; FRA2 has status 0 to agree with the open loan
    // stored below. Many expected lists count on these six, so a copy added here changes them.
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES "
                        "('OPT1', 1, 1, 'X'), ('OPT2', 1, 1, 'X'), ('FRA1', 2, 1, 'X'), ('FRA2', 2, 0, 'X'), "
                        "('COS1', 3, 1, 'X'), ('COS2', 3, 1, 'X'), ('ZEB1', 4, 1, 'X')"));
    // This loan has number 1, and rows passed to SaveMissed and SaveCheckIn name it by that
    // number. Loans lent later in a test are numbered on from it.
    exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) VALUES "
                        "(1, '1002', ?, ?, 'FRA2', 'I')"),
         {kIssued, kDue});
}

// Keeps the order of the rows, so that comparing the result checks the sorting as well as the
// content.
QStringList acenos(const QVector<library::BookIssue::CopyRow>& rows)
{
    QStringList list;
    for (const auto& row : rows)
        list << row.naceno;
    return list;
}

// Gives the loan's state and its copy's status as one text, such as I/0 for a copy on loan or R/1
// for one returned; several loans of a copy are joined by commas, oldest issue first. The text is
// empty when the copy has no loan, and also when the copy's own row is gone, since the join then
// finds nothing.
QString loanState(const QString& naceno)
{
    return column(QStringLiteral("SELECT i.cstatus || '/' || CAST(b.nstatus AS VARCHAR(5)) FROM IssueBook i "
                                 "JOIN BooksInfo b ON b.naceno = i.naceno WHERE i.naceno = ? ORDER BY i.dissuedate"),
                  {naceno})
        .join(QLatin1Char(','));
}

// Turns 1,3 into the numbers 1 and 3. Empty parts are skipped so that an empty text gives an empty
// list, which the filters take as nothing checked; otherwise it would give the single number 0.
QList<int> ids(const QString& text)
{
    QList<int> list;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << part.toInt();
    return list;
}

// Reads the accession numbers from the first column, in the order shown and with no sorting, so
// that comparisons check the order too.
QStringList listed(const QTreeWidget* list)
{
    QStringList acenos;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        acenos << list->topLevelItem(row)->text(0);
    return acenos;
}

// Needs an item in each cell of the column asked for: a cell without one gives a null pointer,
// which is used here unchecked.
QStringList cells(const QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

// Makes the copy current before calling the double-click handler, which takes no row. A copy not
// in the list clears the current item instead, so that the handler does not act on one left over
// from an earlier call.
void choose(library::frmBookSelect& window, const QString& naceno)
{
    const auto found = window.lvwTitles->findItems(naceno, Qt::MatchExactly, 0);
    window.lvwTitles->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    window.lvwTitles_DblClick();
}

// The name must be in the list, because the first match is taken unchecked. Setting the check
// state makes the list signal the change, as a click of the user would.
void check(QListWidget* list, const QString& name)
{
    list->findItems(name, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
}

} // namespace

// Qt Test runs the private slots as tests. Those ending in _data fill the table of rows for the
// test of the same name, which then runs once for each row.
class LendingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and before each row of a table, so a loan stored for one
    // row is not there for the next.
    void init()
    {
        testsupport::resetDatabase();
        addLibrary();
    }

    void copyListFollowsTheFilters_data()
    {
        QTest::addColumn<QString>("categories");
        QTest::addColumn<QString>("authors");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("listed");
        // Empty lists of categories and authors do not narrow the list. Status 1 leaves out FRA2,
        // which is on loan.
        QTest::newRow("nothing checked") << "" << "" << 1 << QStringList()
                                         << QStringList{"COS1", "COS2", "FRA1", "OPT1", "OPT2", "ZEB1"};
        QTest::newRow("category") << "1" << "" << 1 << QStringList() << QStringList{"COS1", "COS2", "OPT1", "OPT2"};
        QTest::newRow("category and author") << "1" << "3" << 1 << QStringList() << QStringList{"COS1", "COS2"};
        // Author 1 wrote OPTICKS and shares COSMOS, which gives four copies; OPT2 is already
        // chosen and is left out, so three remain.
        QTest::newRow("author of two titles") << "" << "1" << 1 << QStringList{"OPT2"}
                                              << QStringList{"COS1", "COS2", "OPT1"};
        QTest::newRow("issued copies") << "" << "" << 0 << QStringList() << QStringList{"FRA2"};
        // Both filters must hold at once: CARL wrote COSMOS alone, which is in category 1, so
        // category 2 with author 3 leaves nothing.
        QTest::newRow("no match") << "2" << "3" << 1 << QStringList() << QStringList();
    }
    void copyListFollowsTheFilters()
    {
        QFETCH(QString, categories);
        QFETCH(QString, authors);
        QFETCH(int, status);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, listed);
        CopyFilter filter{ids(categories), ids(authors), status, chosen};
        QCOMPARE(acenos(library::BookIssue::LoadCopyList(modMain::gcnMain(), filter)), listed);
    }

    // Read page by page, the list is the whole list: no copy lost or twice at a page's
    // edge, chosen copies left out, each copy with its own title's authors.
    void copyPagesMakeTheWholeList_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("chosen");
        // The six available copies are read in pages that divide them evenly (1, 2), leave a short
        // last page (4), hold them exactly (6) and are larger than the list (7).
        for (const int limit : {1, 2, 4, 6, 7})
            QTest::addRow("pages of %d", limit) << limit << QStringList();
        QTest::newRow("chosen copy at a page's edge") << 2 << QStringList{"FRA1"};
    }
    void copyPagesMakeTheWholeList()
    {
        QFETCH(int, limit);
        QFETCH(QStringList, chosen);
        const CopyFilter filter{{}, {}, 1, chosen};
        const auto whole = library::BookIssue::LoadCopyList(modMain::gcnMain(), filter);
        QVector<library::BookIssue::CopyRow> paged;
        int offset = 0;
        for (bool more = true; more;) {
            const auto page = library::BookIssue::LoadCopyPage(modMain::gcnMain(), filter, offset, limit);
            // A page may hold fewer rows than the limit, as chosen copies are left out of it, but
            // never more.
            QVERIFY(page.rows.size() <= limit);
            // The next offset counts places among all six available copies, the chosen one
            // included. With pages of 2 and FRA1 chosen it runs 2, 4, 6 although five copies are
            // listed, so a caller must go on from next and not from the number of rows received.
            QCOMPARE(page.next, offset + limit > 6 ? 6 : offset + limit);
            paged += page.rows;
            offset = page.next;
            more = page.more;
        }
        // This comparison comes before the loop below because it also settles that both lists are
        // equally long; the loop reads both by the same index.
        QCOMPARE(acenos(paged), acenos(whole));
        for (qsizetype i = 0; i < whole.size(); ++i)
            QCOMPARE(paged.at(i).authors, whole.at(i).authors);
    }

    // A library larger than a page: the window lists the first copies and reads more
    // as the list is scrolled to its end, until every copy is listed once.
    void issueWindowReadsCopiesAsItScrolls()
    {
        db::PreparedStatement copy = modMain::gcnMain().prepare(
            QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES (?, 1, 1, 'X')"));
        // The numbers are padded to three digits, OPX000 to OPX449, so that their order as text is
        // their order as numbers.
        for (int i = 0; i < 450; ++i)
            copy.exec({QStringLiteral("OPX%1").arg(i, 3, 10, QLatin1Char('0'))});
        const QStringList whole =
            acenos(library::BookIssue::LoadCopyList(modMain::gcnMain(), CopyFilter{{}, {}, 1, {}}));
        // The 450 copies added here and the six available ones of addLibrary.
        QCOMPARE(whole.size(), 456);

        testsupport::MessageLog log;
        library::frmBookSelect window;
        window.show();
        // The scroll bar has a range to move through only after the window is laid out, so the
        // test waits until it is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.lvwTitles->topLevelItemCount() < whole.size());
        // Whatever the size of the first page, its copies must be the beginning of the whole list,
        // in the same order.
        QCOMPARE(listed(window.lvwTitles), whole.mid(0, window.lvwTitles->topLevelItemCount()));
        // The number of turns is bounded so that a window which stops reading more fails the
        // comparison below instead of looping for ever. Events are processed after each scroll, so
        // that reading which waits for the event loop is done before the rows are counted again.
        for (int turn = 0; turn < 10 && window.lvwTitles->topLevelItemCount() < whole.size(); ++turn) {
            QScrollBar* bar = window.lvwTitles->verticalScrollBar();
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        QCOMPARE(listed(window.lvwTitles), whole);
        QVERIFY(log.texts().isEmpty());
    }

    // A copy with two authors is listed once with both, also when one is checked.
    void copyShowsEveryAuthorOnce()
    {
        // Only CARL, author 3, is checked, yet both authors must be shown: the filter picks the
        // title but must not trim its list of authors.
        const auto rows = library::BookIssue::LoadCopyList(modMain::gcnMain(), CopyFilter{{}, {3}, 1, {}});
        QCOMPARE(rows.size(), 2);
        // ISAAC NEWTON stands first although the link to CARL was stored first. CARL has no last
        // name, and no blank is left in its place.
        QCOMPARE(rows.at(0).authors, QStringLiteral("ISAAC NEWTON & CARL"));
        QCOMPARE(rows.at(0).category, QStringLiteral("SCIENCE"));
    }

    // An author is listed once however many titles match: ISAAC NEWTON has two in category 1 and
    // MARY SHELLEY two in category 2. The names are in alphabetical order, not in the order of
    // their numbers.
    void authorsNarrowToTheCheckedCategories()
    {
        auto names = [](const QList<int>& categories) {
            QStringList list;
            for (const auto& row : library::BookIssue::LoadAuthors(modMain::gcnMain(), categories))
                list << row.name;
            return list;
        };
        QCOMPARE(names({}), (QStringList{"CARL", "ISAAC NEWTON", "MARY SHELLEY"}));
        QCOMPARE(names({1}), (QStringList{"CARL", "ISAAC NEWTON"}));
        QCOMPARE(names({2}), QStringList{"MARY SHELLEY"});
    }

    void borrowerFoundByNumericValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("unpadded") << "1001" << "00001001";
        QTest::newRow("padded") << "00001001" << "00001001";
        QTest::newRow("other padding") << " 01001" << "00001001";
        // The match works both ways: the stored number may be the one without zeros and the typed
        // one the padded one. What comes back is the number as stored, here 1002.
        QTest::newRow("stored unpadded, typed padded") << "00001002" << "1002";
        // The student exists and is active but has a class row for year 2 alone, so is not found
        // for year 3.
        QTest::newRow("no class row this year") << "1003" << "";
        QTest::newRow("unknown") << "7" << "";
        QTest::newRow("blank") << "" << "";
    }
    void borrowerFoundByNumericValue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Blanks around the typed number are removed here, before the call; FindMember is left to
        // deal with the leading zeros.
        const auto member = library::BookIssue::FindMember(modMain::gcnMain(), typed.trimmed(), kYear);
        QCOMPARE(member.found, !stored.isEmpty());
        QCOMPARE(member.sadmnno, stored);
        if (member.found)
            QCOMPARE(member.active, QStringLiteral("Y"));
    }

    // The empty beginning lists the whole class, but without 1004, who has a class row in it and
    // is not active. As a wildcard the underscore in a_ would find AMY, and the percent sign would
    // find both students; taken literally they find nobody, while jo_ still finds JO_E.
    void nameSearchIsLiteralAndIgnoresCase()
    {
        auto found = [](const QString& start) {
            QStringList list;
            for (const auto& row : library::BookIssue::FindByName(modMain::gcnMain(), start, "ONE", "A", kYear))
                list << row.sadmnno + QLatin1Char('=') + row.name;
            return list;
        };
        QCOMPARE(found(""), (QStringList{"00001001=AMY BABY", "1002=JO_E"}));
        QCOMPARE(found("am"), QStringList{"00001001=AMY BABY"});
        QCOMPARE(found("jo_"), QStringList{"1002=JO_E"});
        QCOMPARE(found("a_"), QStringList());
        QCOMPARE(found("%"), QStringList());
    }

    // Loans store the student's stored number and dates; a copy no longer
    // available is left out and named, the rest lent in one go. A lock of
    // another workstation met as the loans commit changes none of it.
    void lendingTakesOnlyAvailableCopies_data()
    {
        QTest::addColumn<bool>("passingLock");
        QTest::newRow("lent at once") << false;
        QTest::newRow("lent again after a passing lock") << true;
    }
    void lendingTakesOnlyAvailableCopies()
    {
        QFETCH(bool, passingLock);
        // The loan must carry the number as stored, 00001001, not as typed, so it is fetched first
        // and passed on.
        const QString stored = library::BookIssue::FindMember(modMain::gcnMain(), "1001", kYear).sadmnno;
        // The optional keeps the lock alive from here to the end of the test, so that it is in
        // place while SaveRec runs; for the row without a lock it stays empty.
        std::optional<testsupport::PassingLockOnce> lock;
        if (passingLock)
            lock.emplace();
        // OPT1 is asked for twice and FRA2 is already out. The repeated copy is lent once and is
        // not reported as left out, while FRA2 is.
        const auto result = library::BookIssue::SaveRec(modMain::gcnMain(), stored, kIssued, kDue,
                                                        {"OPT1", "FRA2", "COS2", "OPT1"});
        // Checks that the lock really was met in the row that sets one; without this the row could
        // pass without having tried the repeat at all.
        QCOMPARE(lock && lock->met(), passingLock);
        QCOMPARE(result.lent, (QStringList{"OPT1", "COS2"}));
        QCOMPARE(result.leftOut, QStringList{"FRA2"});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE sadmnno = '00001001' AND "
                                                   "cstatus = 'I' AND dissuedate = ? AND dtoreturn = ?"),
                                    {kIssued, kDue}),
                 2);
        QCOMPARE(loanState("OPT1"), QStringLiteral("I/0"));
        QCOMPARE(loanState("FRA2"), QStringLiteral("I/0"));
        // The refused copy keeps its one earlier loan and gets no second one.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE naceno = 'FRA2'")), 1);
    }

    void twoWorkstationsLendOneCopyOnce()
    {
        // Takes the place of the database init prepared, with one the two workers share, so the
        // library has to be added again.
        testsupport::resetSharedDatabase();
        addLibrary();
        // Sized before the work starts, so that each worker writes its own element and neither has
        // to append.
        QVector<library::BookIssue::LendResult> results(2);
        const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
            results[place] = library::BookIssue::SaveRec(modMain::gcnMain(), place == 0 ? "00001001" : "1002",
                                                         kIssued, kDue, {"ZEB1"});
        });
        // Two empty texts mean that neither call failed: the workstation that comes second is told
        // through leftOut, not by an error.
        QCOMPARE(outcomes, QStringList(2));
        // Which of the two wins is not fixed, so the results are added up: one copy lent and one
        // left out between them.
        QCOMPARE(results[0].lent.size() + results[1].lent.size(), 1);
        QCOMPARE(results[0].leftOut.size() + results[1].leftOut.size(), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE naceno = 'ZEB1'")), 1);
        QCOMPARE(loanState("ZEB1"), QStringLiteral("I/0"));
    }

    // Without its setting neither the loan period nor the fine rate falls back on a default; both
    // throw, so that the desk can name the setting that is missing.
    void missingSettingsAreNamed()
    {
        QCOMPARE(library::BookIssue::LoanDays(modMain::gcnMain()), 14);
        exec(QStringLiteral("DELETE FROM SysParams WHERE SysKey IN ('libholddays', 'libfineamt')"));
        QVERIFY_THROWS_EXCEPTION(library::MissingSetting, library::BookIssue::LoanDays(modMain::gcnMain()));
        QVERIFY_THROWS_EXCEPTION(library::MissingSetting, library::BookReturn::FineRate(modMain::gcnMain()));
    }

    // Missing then returned: loan and copy move together, the fine and the
    // date stored; a loan listed twice returns once.
    void returnMovesLoanAndCopyTogether()
    {
        const QVector<ReturnRow> row{{1, "FRA2", "1002", Money()}};
        QCOMPARE(library::BookReturn::SaveMissed(modMain::gcnMain(), row), 1);
        QCOMPARE(loanState("FRA2"), QStringLiteral("M/3"));
        // The second argument is the status to list: 0 for loans that are out and 3 for missing
        // ones. The loan has moved from one list to the other.
        QCOMPARE(library::BookReturn::LoadflxDisplay(modMain::gcnMain(), 0).size(), 0);
        QCOMPARE(library::BookReturn::LoadflxDisplay(modMain::gcnMain(), 3).size(), 1);
        // A loan already marked missing is not marked again, and the count returned tells so.
        QCOMPARE(library::BookReturn::SaveMissed(modMain::gcnMain(), row), 0);

        const QDate back(2026, 3, 20);
        // The fine is given in the row and stored as given; SaveCheckIn is not asked to work it
        // out. Two equal rows must still store it once, as 4.00 and not 8.00.
        const QVector<ReturnRow> twice{{1, "FRA2", "1002", Money::fromCents(400)}, {1, "FRA2", "1002", Money::fromCents(400)}};
        QCOMPARE(library::BookReturn::SaveCheckIn(modMain::gcnMain(), twice, back), 1);
        QCOMPARE(loanState("FRA2"), QStringLiteral("R/1"));
        QCOMPARE(column(QStringLiteral("SELECT nfineamt FROM IssueBook WHERE naceno = 'FRA2' AND dreturndate = ?"),
                        {back})
                     .size(),
                 1);
        // No condition is needed, as the library holds this one loan.
        QCOMPARE(Money::fromValue(modMain::gcnMain().scalar(QStringLiteral("SELECT nfineamt FROM IssueBook"))),
                 Money::fromCents(400));
    }

    // A loan closed elsewhere leaves its copy with the borrower who has it now.
    void closedLoanKeepsItsCopy()
    {
        const QVector<ReturnRow> old{{1, "FRA2", "1002", Money()}};
        QCOMPARE(library::BookReturn::SaveCheckIn(modMain::gcnMain(), old, kDue), 1);
        // FRA2 now goes out again on a new loan to another student, while the old row still names
        // loan 1, which is closed.
        QCOMPARE(library::BookIssue::SaveRec(modMain::gcnMain(), "00001001", kDue, kDue.addDays(14), {"FRA2"}).lent.size(), 1);
        // Had the copy been matched by its number alone, this late check-in would put FRA2 back on
        // the shelf while the second student has it. Both calls must change nothing, so the copy
        // keeps status 0 and one loan stays open.
        QCOMPARE(library::BookReturn::SaveCheckIn(modMain::gcnMain(), old, kDue), 0);
        QCOMPARE(library::BookReturn::SaveMissed(modMain::gcnMain(), old), 0);
        QCOMPARE(column(QStringLiteral("SELECT nstatus FROM BooksInfo WHERE naceno = 'FRA2'")), QStringList{"0"});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE cstatus = 'I'")), 1);
    }

    void finesOverDaysLate_data()
    {
        QTest::addColumn<int>("daysLate");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("fine");
        QTest::newRow("early") << -3 << "2" << "0.00";
        QTest::newRow("on the due date") << 0 << "2" << "0.00";
        QTest::newRow("one day") << 1 << "2" << "2.00";
        // The days are multiplied by the rate first and the product is then rounded to a whole
        // amount, a half going to the even neighbour: 3 times 2.5 is 7.5 and gives 8, while 5
        // times 0.5 is 2.5 and gives 2.
        QTest::newRow("7.5 to even 8") << 3 << "2.5" << "8.00";
        QTest::newRow("2.5 to even 2") << 5 << "0.5" << "2.00";
        QTest::newRow("1.5 to even 2") << 6 << "0.25" << "2.00";
        QTest::newRow("0.5 to even 0") << 1 << "0.50" << "0.00";
        QTest::newRow("just above a half") << 1 << "0.51" << "1.00";
        // The rate is read from the digits the setting begins with, so 3abc counts as 3 and two
        // days cost 6.00; a setting that begins with no digit, or is empty, charges nothing.
        QTest::newRow("leading number") << 2 << "3abc" << "6.00";
        QTest::newRow("no number") << 9 << "abc" << "0.00";
        QTest::newRow("empty") << 9 << "" << "0.00";
        QTest::newRow("fraction over a year") << 400 << "0.35" << "140.00";
        // From 16 March, 31 days later is 16 April: the days are counted across the month end, and
        // 31 times 1.1 is 34.1, rounded to 34.
        QTest::newRow("past a month end") << 31 << "1.1" << "34.00";
    }
    void finesOverDaysLate()
    {
        QFETCH(int, daysLate);
        QFETCH(QString, rate);
        QFETCH(QString, fine);
        exec(QStringLiteral("UPDATE SysParams SET SysValue = ? WHERE SysKey = 'libfineamt'"), {rate});
        const Money perDay = library::BookReturn::FineRate(modMain::gcnMain());
        QCOMPARE(library::BookReturn::CalculateFine(kDue, kDue.addDays(daysLate), perDay).toString(), fine);
    }

    // A search drops no loan: those whose searched column begins with the text come first and the
    // rest follow.
    void searchListsMatchesFirstLiterally()
    {
        library::BookIssue::SaveRec(modMain::gcnMain(), "00001001", kIssued, kDue, {"ZEB1", "OPT1"});
        auto order = [](library::BookReturn::SearchColumn searched, const QString& text) {
            QStringList list;
            for (const auto& loan : library::BookReturn::SearchItem(modMain::gcnMain(), searched, text, 0))
                list << loan.naceno;
            return list;
        };
        using library::BookReturn::SearchColumn;
        QCOMPARE(order(SearchColumn::Title, "zebra 100%"), (QStringList{"ZEB1", "FRA2", "OPT1"}));
        // ZEBRA 100% contains the percent sign but does not begin with it, so it is not moved to
        // the front.
        QCOMPARE(order(SearchColumn::Title, "%"), (QStringList{"FRA2", "OPT1", "ZEB1"}));
        QCOMPARE(order(SearchColumn::FirstName, "jo_"), (QStringList{"FRA2", "OPT1", "ZEB1"}));
        // As a wildcard this would match JO_E and put FRA2 first. Taken literally it matches
        // nobody, and the loans stand by first name, AMY before JO_E.
        QCOMPARE(order(SearchColumn::FirstName, "j%"), (QStringList{"OPT1", "ZEB1", "FRA2"}));
        const auto loans = library::BookReturn::LoadflxDisplay(modMain::gcnMain(), 0);
        QCOMPARE(loans.size(), 3);
        QCOMPARE(loans.first().due, kDue);
        // JO_E has no middle or last name, and the blanks that stand for them stay in the text; a
        // comparison with the bare name would fail.
        QCOMPARE(loans.first().name, QStringLiteral("JO_E      "));
    }

    // Filters, choosing and taking back copies, the borrower by a short
    // number, and a save that leaves out a copy lent meanwhile elsewhere.
    void issueWindowLendsTheChosenCopies()
    {
        testsupport::MessageLog log;
        library::frmBookSelect window;
        QCOMPARE(listed(window.lvwTitles), (QStringList{"COS1", "COS2", "FRA1", "OPT1", "OPT2", "ZEB1"}));
        QCOMPARE(window.dbcStatus->currentText(), QStringLiteral("Available"));
        QCOMPARE(window.dtpToReturn->date(), QDate::currentDate().addDays(14));
        check(window.lstCategory, "SCIENCE");
        QCOMPARE(window.lstAuthor->count(), 2);
        QCOMPARE(listed(window.lvwTitles), (QStringList{"COS1", "COS2", "OPT1", "OPT2"}));
        // No borrower is entered yet, so the copy must be refused and the list of chosen copies
        // stay empty.
        choose(window, "OPT1");
        QCOMPARE(log.last(), QStringLiteral("Select Student first"));
        QCOMPARE(window.flxSelect->rowCount(), 0);

        window.txtAdmnNo->setText("1001");
        window.txtAdmnNo_Enter();
        // The box is filled with the stored number in place of the short one typed, so that the
        // loan is saved under the right number.
        QCOMPARE(window.txtAdmnNo->text(), QStringLiteral("00001001"));
        QCOMPARE(window.txtName->text(), QStringLiteral("AMY"));
        QCOMPARE(window.dbcClass->currentText(), QStringLiteral("ONE"));
        QCOMPARE(window.dbcDivision->currentText(), QStringLiteral("A"));
        QVERIFY(window.FlexName->isHidden());

        for (const char* naceno : {"COS1", "OPT1", "OPT2"})
            choose(window, naceno);
        QCOMPARE(cells(window.flxSelect, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(listed(window.lvwTitles), QStringList{"COS2"});
        // Taking back the first copy numbers the remaining rows again from 1 and puts COS1 back
        // among the copies on offer.
        window.flxSelect_RightClick(0);
        QCOMPARE(cells(window.flxSelect, 0), (QStringList{"1", "2"}));
        QCOMPARE(cells(window.flxSelect, 1), (QStringList{"OPT1", "OPT2"}));
        QCOMPARE(listed(window.lvwTitles), (QStringList{"COS1", "COS2"}));

        // Stands for another desk lending one copy this window has chosen, OPT1, and one it still
        // offers, COS2. The offered list follows without any call on the window; the chosen OPT1
        // is found to be gone only at the save.
        library::BookIssue::SaveRec(modMain::gcnMain(), "1002", kIssued, kDue, {"OPT1", "COS2"});
        QCOMPARE(listed(window.lvwTitles), QStringList{"COS1"});
        window.dtpIssue->setDate(kIssued);
        QCOMPARE(window.dtpToReturn->date(), kIssued.addDays(14));
        log.clear();
        window.cmdSave->click();
        QCOMPARE(log.texts().first(), QStringLiteral("Do You want to Save?"));
        // The save goes on with what it can lend and names the copy it left out.
        QVERIFY(log.last().contains(QStringLiteral("OPT1")));
        QCOMPARE(column(QStringLiteral("SELECT naceno || '=' || sadmnno FROM IssueBook WHERE naceno IN ('OPT1', 'OPT2') "
                                       "AND dissuedate = ? AND dtoreturn = ? ORDER BY naceno"),
                        {kIssued, kIssued.addDays(14)}),
                 (QStringList{"OPT1=1002", "OPT2=00001001"}));
        QCOMPARE(loanState("OPT2"), QStringLiteral("I/0"));
        QCOMPARE(window.flxSelect->rowCount(), 0);
        QVERIFY(window.txtAdmnNo->text().isEmpty());
        // The category filter is cleared with the rest of the form, so the fiction copies FRA1 and
        // ZEB1 are listed again beside COS1, the other copies being on loan.
        QCOMPARE(listed(window.lvwTitles), (QStringList{"COS1", "FRA1", "ZEB1"}));
    }

    void issueWindowRefusals()
    {
        testsupport::MessageLog log;
        library::frmBookSelect window;
        window.cmdSave->click();
        QCOMPARE(log.last(), QStringLiteral("Select atleast one book to Save!!!"));
        // 1004 is found but not active and gets a message of its own; 1003, with no class row this
        // year, is reported as not found.
        window.txtAdmnNo->setText("1004");
        window.txtAdmnNo_Enter();
        QCOMPARE(log.last(), QStringLiteral("Student is Not A Valid Member been transferred "));
        QVERIFY(window.txtAdmnNo->text().isEmpty());
        window.txtAdmnNo->setText("1003");
        window.txtAdmnNo_Enter();
        QCOMPARE(log.last(), QStringLiteral("Admission No: not found. Verify input data!!"));

        // By class, division and the beginning of the first name.
        window.dbcClass->setCurrentIndex(window.dbcClass->findText("ONE"));
        // The handlers are called directly because setting an index from code is not a click. The
        // class comes first, then the division, then the name, as the name is searched within
        // both.
        window.dbcClass_Click();
        window.dbcDivision->setCurrentIndex(window.dbcDivision->findText("A"));
        window.txtName->setText("jo");
        QCOMPARE(cells(window.FlexName, 0), QStringList{"1002"});
        window.FlexName_Click(0);
        QCOMPARE(window.txtAdmnNo->text(), QStringLiteral("1002"));

        window.dbcStatus->selectId(0);
        // With copies on loan listed, a double-click must not choose one: FRA2 is already out.
        window.dbcStatus_Click();
        QCOMPARE(listed(window.lvwTitles), QStringList{"FRA2"});
        choose(window, "FRA2");
        QCOMPARE(log.last(), QStringLiteral("Check Status"));
        window.dbcStatus->selectId(1);
        window.dbcStatus_Click();

        // The setting is removed before the second window is created, so that the window meets its
        // absence both while opening and again when saving.
        exec(QStringLiteral("DELETE FROM SysParams WHERE SysKey = 'libholddays'"));
        log.clear();
        library::frmBookSelect unset;
        QVERIFY(log.last().contains(QStringLiteral("libholddays")));
        unset.txtAdmnNo->setText("1001");
        unset.txtAdmnNo_Enter();
        choose(unset, "ZEB1");
        unset.cmdSave->click();
        QVERIFY(log.last().contains(QStringLiteral("libholddays")));
        // An empty state means that no loan was stored for the copy.
        QCOMPARE(loanState("ZEB1"), QString());
    }

    // With loans listed, of long titles and names, every heading of the
    // two lists stays whole in the window as it opens.
    void returnDeskHeadingsWhole()
    {
        // A long name competes with the headings for width; a short one could hide a heading that
        // is cut.
        exec(QStringLiteral("UPDATE Students SET sfirstname = 'Alexandrina Bartholomew-Fitzgerald' WHERE sAdmnNo = '1002'"));
        library::BookIssue::SaveRec(modMain::gcnMain(), "00001001", kIssued, kDue, {"OPT1", "ZEB1"});
        library::BookIssue::SaveRec(modMain::gcnMain(), "1002", kIssued, kDue, {"COS2"});
        testsupport::MessageLog log;
        library::frmReturnBook window;
        ui::fitToWorkArea(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.flxDisplay->rowCount(), 4);
        window.flxDisplay_DblClick(0);
        QCOMPARE(window.flxReturn->rowCount(), 1);
        // Layout changes are posted as events, so they are delivered now; otherwise the column
        // widths measured below could be those from before the loan was moved.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QTableWidget* grid : {window.flxDisplay, window.flxReturn}) {
            const QStringList cut = testsupport::cutHeadings(grid);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        }
    }

    // The fine shown on the check-in date, check-in (which tells the fine it
    // charged) and "Book Missed" from the window; a loan moved to the return
    // list is not listed again by a search, so it is moved once.
    void returnDeskChecksInAndMarksMissing()
    {
        // Loan 1 exists already, so these become loans 2 and 3 and COS2 below becomes loan 4, the
        // number its check-in names.
        library::BookIssue::SaveRec(modMain::gcnMain(), "00001001", kIssued, kDue, {"OPT1", "ZEB1"});
        exec(QStringLiteral("UPDATE SysParams SET SysValue = '2.5' WHERE SysKey = 'libfineamt'"));
        testsupport::MessageLog log;
        library::frmReturnBook window;
        QCOMPARE(window.flxDisplay->rowCount(), 3);
        library::BookIssue::SaveRec(modMain::gcnMain(), "1002", kIssued, kDue, {"COS2"});
        // The window lists loans stored and closed elsewhere without being told to, so the count
        // goes to 4 here and back to 3 after the check-in.
        QCOMPARE(window.flxDisplay->rowCount(), 4);
        library::BookReturn::SaveCheckIn(modMain::gcnMain(), {{4, "COS2", "1002", Money()}}, kDue);
        QCOMPARE(window.flxDisplay->rowCount(), 3);
        QVERIFY(!window.cmdOprn.at(window.CheckInButton)->isEnabled());
        // A disabled button ignores click, so it is enabled by force to reach the handler's own
        // check for an empty list.
        window.cmdOprn.at(window.CheckInButton)->setEnabled(true);
        window.cmdOprn.at(window.CheckInButton)->click();
        QCOMPARE(log.last(), QStringLiteral("Atleast one book must be seleted to CheckIn."));

        // The date is set before the loan is moved: three days late at 2.5 a day is 7.5, shown as
        // 8.00 in the fine column.
        window.dtpCheckinDate->setDate(kDue.addDays(3));
        window.SearchItem(0, "ZEB");
        QCOMPARE(cells(window.flxDisplay, 0).first(), QStringLiteral("ZEB1"));
        window.flxDisplay_DblClick(0);
        window.SearchItem(0, "ZEB");
        QVERIFY(!cells(window.flxDisplay, 0).contains(QStringLiteral("ZEB1")));
        QCOMPARE(cells(window.flxReturn, 6), QStringList{"8.00"});
        QCOMPARE(cells(window.flxReturn, 5).first(), QStringLiteral("16/Mar/2026"));
        log.clear();
        window.cmdOprn.at(window.CheckInButton)->click();
        QCOMPARE(log.texts(), QStringList{"1 book(s) checked in.\nFine charged: 8.00\nZEB1 ZEBRA 100%: 8.00"});
        QCOMPARE(window.flxReturn->rowCount(), 0);
        QCOMPARE(loanState("ZEB1"), QStringLiteral("R/1"));
        QCOMPARE(Money::fromValue(modMain::gcnMain().scalar(
                     QStringLiteral("SELECT nfineamt FROM IssueBook WHERE naceno = 'ZEB1' AND dreturndate = ?"),
                     {kDue.addDays(3)})),
                 Money::fromCents(800));

        window.ClearflxReturn();
        QCOMPARE(cells(window.flxDisplay, 0).size(), 2);
        // The row is looked up by accession number, because the search above has changed the order
        // of the list.
        const int row = int(cells(window.flxDisplay, 0).indexOf("OPT1"));
        window.flxDisplay_DblClick(row);
        QCOMPARE(cells(window.flxDisplay, 0).size(), 1);
        // Puts the loan back among those listed; with the return list empty again, Book Missed
        // must be disabled.
        window.flxReturn_RightClick(0);
        QVERIFY(!window.cmdOprn.at(window.BookMissedButton)->isEnabled());
        QCOMPARE(cells(window.flxDisplay, 0).size(), 2);
        window.flxDisplay_DblClick(int(cells(window.flxDisplay, 0).indexOf("OPT1")));
        window.cmdOprn.at(window.BookMissedButton)->click();
        QCOMPARE(loanState("OPT1"), QStringLiteral("M/3"));

        // The view of missing copies offers check-in but not Book Missed, as its loans are marked
        // missing already.
        window.optMiss->click();
        QCOMPARE(cells(window.flxDisplay, 0), QStringList{"OPT1"});
        window.flxDisplay_DblClick(0);
        QVERIFY(window.cmdOprn.at(window.CheckInButton)->isEnabled());
        QVERIFY(!window.cmdOprn.at(window.BookMissedButton)->isEnabled());
        // The loan is put back and moved again after the date is changed. On the due date itself
        // nothing is owed, which leads to the message without a fine.
        window.dtpCheckinDate->setDate(kDue);
        window.ClearflxReturn();
        window.flxDisplay_DblClick(0);
        log.clear();
        window.cmdOprn.at(window.CheckInButton)->click();
        QCOMPARE(log.texts(), QStringList{"1 book(s) checked in. No fine charged."});
        QCOMPARE(loanState("OPT1"), QStringLiteral("R/1"));
    }

    void returnDeskChecksInLoansOfGoneCopies_data()
    {
        QTest::addColumn<QString>("naceno");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("deletedTable");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("title");
        QTest::newRow("issued, copy gone")
            << "COS1" << "I" << "BooksInfo" << "naceno = 'COS1'" << "book copy COS1 - no longer exists";
        QTest::newRow("missing, copy gone")
            << "COS1" << "M" << "BooksInfo" << "naceno = 'COS1'" << "book copy COS1 - no longer exists";
        // Here the copy still stands and only its title is gone, so the words name the title by
        // its number.
        QTest::newRow("issued, title gone") << "ZEB1" << "I" << "Titles" << "ntitleid = 4" << "title 4 - no longer exists";
    }
    // A loan of a copy (or a copy's title) deleted under an earlier release is
    // listed in its view, found by the pupil's number, marked, and checked in
    // with its fine like any other; "Book Missed" refuses a copy that is gone
    // and stores nothing.
    void returnDeskChecksInLoansOfGoneCopies()
    {
        QFETCH(QString, naceno);
        QFETCH(QString, state);
        QFETCH(QString, deletedTable);
        QFETCH(QString, deleted);
        QFETCH(QString, title);
        // The copy's status is made to agree with the loan, which is stored directly and not
        // through the lending call that would set both.
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = ?"),
             {state == QLatin1String("M") ? library::kCopyMissing : library::kCopyIssued, naceno});
        exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) VALUES "
                            "(2, '1002', ?, ?, ?, ?)"),
             {kIssued, kDue, naceno, state});
        // The loan is stored while its copy and title still stand, and the deletion comes after
        // it; this leaves the loan naming something that is gone.
        testsupport::deleteAsEarlierRelease(deletedTable, deleted);
        // The school upgraded, its rows naming what went listed.
        db::scanOrphanRows(modMain::gcnMain());
        exec(QStringLiteral("UPDATE SysParams SET SysValue = '2.5' WHERE SysKey = 'libfineamt'"));
        testsupport::MessageLog log;
        library::frmReturnBook window;
        window.dtpCheckinDate->setDate(kDue.addDays(3));
        // Missing loans are in a view of their own, so it has to be chosen before the search.
        if (state == QLatin1String("M"))
            window.optMiss->click();
        QTest::keyClicks(window.txtAdmnNo, QStringLiteral("1002"));
        // The same pupil also has FRA2 on loan, so the row is found by the copy's number and not
        // taken to be the first.
        const int row = int(cells(window.flxDisplay, 0).indexOf(naceno));
        QVERIFY(row >= 0);
        QCOMPARE(window.flxDisplay->item(row, 1)->text(), title);
        QCOMPARE(window.flxDisplay->item(row, 2)->text(), QStringLiteral("1002"));
        window.flxDisplay_DblClick(row);
        QCOMPARE(cells(window.flxReturn, 6), QStringList{"8.00"});

        // Limited to this case because a copy whose title alone is gone can still be marked
        // missing, and in the missing view the button is disabled.
        if (deletedTable == QLatin1String("BooksInfo") && state == QLatin1String("I")) {
            window.cmdOprn.at(window.BookMissedButton)->click();
            QCOMPARE(log.texts(), QStringList{"The book copy " + naceno
                                              + " no longer exists: it cannot be marked missing, only checked in. "
                                                "Nothing is saved."});
            // Reads the loan alone: loanState joins the copy's row, which is gone, and would give
            // an empty text.
            QCOMPARE(column(QStringLiteral("SELECT cstatus FROM IssueBook WHERE naceno = ?"), {naceno}),
                     QStringList{"I"});
            // After the refusal the loan stays in the return list, so the check-in below needs no
            // second double-click.
            QCOMPARE(window.flxReturn->rowCount(), 1);
            log.clear();
        }
        window.cmdOprn.at(window.CheckInButton)->click();
        QCOMPARE(log.texts(), QStringList{"1 book(s) checked in.\nFine charged: 8.00\n" + naceno + " " + title + ": 8.00"});
        QCOMPARE(column(QStringLiteral("SELECT cstatus FROM IssueBook WHERE naceno = ? AND dreturndate = ?"),
                        {naceno, kDue.addDays(3)}),
                 QStringList{"R"});
        QCOMPARE(Money::fromValue(modMain::gcnMain().scalar(
                     QStringLiteral("SELECT nfineamt FROM IssueBook WHERE naceno = ?"), {naceno})),
                 Money::fromCents(800));
        QVERIFY(!cells(window.flxDisplay, 0).contains(naceno));
        // The other loan stays out.
        QCOMPARE(loanState("FRA2"), QStringLiteral("I/0"));
    }

    // More loans than a page: the desk lists the first page, a search finds a
    // loan beyond it to return, and scrolling reads every other loan once.
    void returnDeskReadsLoansAPageAtATime()
    {
        db::PreparedStatement copy = modMain::gcnMain().prepare(
            QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES (?, 1, 0, 'X')"));
        db::PreparedStatement loan = modMain::gcnMain().prepare(QStringLiteral(
            "INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) VALUES (?, '1002', ?, ?, ?, 'I')"));
        // The loan numbers start at 100 to stay clear of loan 1, and the copies are padded to
        // three digits so that RET249 is the last of them as text too.
        for (int i = 0; i < 250; ++i) {
            const QString naceno = QStringLiteral("RET%1").arg(i, 3, 10, QLatin1Char('0'));
            copy.exec({naceno});
            loan.exec({100 + i, kIssued, kDue.addDays(1), naceno});
        }
        const auto acenosOf = [](const QVector<library::BookReturn::Loan>& loans) {
            QStringList list;
            for (const auto& loan : loans)
                list << loan.naceno;
            return list;
        };
        // The 250 loans added here and the loan of FRA2. This call reads the whole list, whereas
        // the window must start with fewer.
        QCOMPARE(acenosOf(library::BookReturn::LoadflxDisplay(modMain::gcnMain(), 0)).size(), 251);

        testsupport::MessageLog log;
        library::frmReturnBook window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.flxDisplay->rowCount() < 251);
        QVERIFY(!cells(window.flxDisplay, 0).contains(QStringLiteral("RET249")));
        // The search must look through the stored loans and not just the rows already read, since
        // RET249 is not among them.
        window.SearchItem(0, QStringLiteral("RET249"));
        QCOMPARE(cells(window.flxDisplay, 0).first(), QStringLiteral("RET249"));
        window.flxDisplay_DblClick(0);
        window.cmdOprn.at(window.CheckInButton)->click();
        QCOMPARE(loanState(QStringLiteral("RET249")), QStringLiteral("R/1"));

        const QStringList open = acenosOf(library::BookReturn::LoadflxDisplay(modMain::gcnMain(), 0));
        QCOMPARE(open.size(), 250);
        // The turns are bounded so that a list which stops growing fails the comparison below and
        // does not hang the test.
        for (int turn = 0; turn < 10 && window.flxDisplay->rowCount() < open.size(); ++turn) {
            QScrollBar* bar = window.flxDisplay->verticalScrollBar();
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        // The search put RET249 at the front and the check-in took it out; reading on from there
        // must neither skip a loan nor list one twice, and must keep the order of the full list.
        QCOMPARE(cells(window.flxDisplay, 0), open);
        QCOMPARE(log.texts().size(), 1);
        // The check-in date is not set in this test, so the fine is not fixed by it, and only the
        // beginning of the message is compared.
        QVERIFY2(log.last().startsWith(QStringLiteral("1 book(s) checked in.")), qPrintable(log.last()));
    }
};

} // namespace tst_lending

SCHOOL_TEST_MAIN(tst_lending::LendingTest)
#include "tst_lending.moc"
