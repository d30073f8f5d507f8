// Lending and returning on a large school: 5,000 titles in twenty categories
// with 10,000 copies, of which 2,000 are on loan to the school's students;
// the report of the fines charged over years of returned loans.
#include "quiet_messages.h"
#include "school_data.h"

#include "library/book_issue_window.h"
#include "library/book_return_window.h"
#include "library/lending.h"
#include "library/returns.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "platform/report/report_layout.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"

#include <QListWidget>
#include <QSqlQuery>
#include <QVector>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

// Each title has two copies, LNn-1 and LNn-2, with n from 0 to 4999.
constexpr int kTitles = 5000;
// The second copies of the first 2,000 titles are the ones on loan. Copies of later titles stay on
// the shelf, and BM_LendFiveCopies relies on that.
constexpr int kLoans = 2000;
// Returned loans of the library's copies over the years before the loans out
// now, one copy after another; a fine on every tenth.
constexpr int kReturnedLoans = 100000;
// These two days both spread the returned loans and pick the rows to delete afterwards, so no loan
// that should stay may be issued between them.
const QDate kFirstReturned(2010, 1, 4);
const QDate kLastReturned(2015, 12, 31);

// Readies the school for the lending benchmarks and adds the library's rows on the first call.
// Later calls find copies whose number begins with LN and leave the rows alone.
void openLending()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    // The year is set ahead of the early return, because the benchmarks need it even when the rows
    // are already stored.
    modMain::gnYearId = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM BooksInfo WHERE naceno LIKE 'LN%'")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    // New numbers go on from the highest one stored. An empty table gives 0 through COALESCE, so
    // the first title is then number 1.
    const int category = database.scalar(QStringLiteral("SELECT COALESCE(MAX(ncategoryid), 0) FROM BookCategory")).toInt();
    const int author = database.scalar(QStringLiteral("SELECT COALESCE(MAX(nauthorid), 0) FROM Authors")).toInt();
    const int firstTitle = database.scalar(QStringLiteral("SELECT COALESCE(MAX(ntitleid), 0) FROM Titles")).toInt() + 1;
    bench::InsertRows categories(database, QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname)"),
                                 QStringLiteral("(?, ?)"));
    for (int i = 1; i <= 20; ++i)
        categories.add({category + i, QStringLiteral("LEND CATEGORY %1").arg(i)});
    bench::InsertRows authors(database, QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname, slastname)"),
                              QStringLiteral("(?, ?, 'LENDER')"));
    for (int i = 1; i <= 200; ++i)
        authors.add({author + i, QStringLiteral("AUTHOR%1").arg(i)});
    // The lists are stored before the titles that name them.
    categories.finish();
    authors.finish();
    // The title's name is bound twice, once as it stands and once for name_key, which the database
    // works out itself.
    bench::InsertRows title(database,
                            QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncategoryid, ncopies, stitlekey)"),
                            QStringLiteral("(?, ?, ?, 2, name_key(?))"));
    bench::InsertRows link(database, QStringLiteral("INSERT INTO TitleAuthor (ntitleid, nauthorid)"),
                           QStringLiteral("(?, ?)"));
    bench::InsertRows copy(database, QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype)"),
                           QStringLiteral("(?, ?, ?, 'X')"));
    bench::InsertRows loan(database,
                           QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus)"),
                           QStringLiteral("(?, ?, ?, ?, ?, 'I')"));
    int loanNumber = database.scalar(QStringLiteral("SELECT COALESCE(max(nloanid), 0) FROM IssueBook")).toInt();
    QStringList students;
    // The fixed order hands the same loans to the same students whenever the rows are generated
    // from the same roll.
    QSqlQuery roll = database.exec(QStringLiteral("SELECT sadmnno FROM StudentClass WHERE nyearid = ? ORDER BY sadmnno"),
                                   {modMain::gnYearId});
    while (roll.next())
        students << roll.value(0).toString();
    // A loan runs for 14 days, so on the day the rows are generated the loans are already six days
    // overdue.
    const QDate issued = QDate::currentDate().addDays(-20);
    // The titles are stored before the rows that name them, the copies before their loans.
    for (int i = 0; i < kTitles; ++i) {
        const QString name = QStringLiteral("LENDING TITLE %1").arg(i, 4, 10, QLatin1Char('0'));
        // The titles go round the twenty categories, 250 to each: titles 0 and 20 share the first
        // one, title 19 is in the last.
        title.add({firstTitle + i, name, category + 1 + i % 20, name});
    }
    title.finish();
    // Loans are collected here while the copies are being added, and go to the database only after
    // copy.finish().
    QVector<QVariantList> loans;
    for (int i = 0; i < kTitles; ++i) {
        const int id = firstTitle + i;
        link.add({id, author + 1 + i % 200});
        // Every third title has a second author, seven places further on. Title 0 has the first
        // and the eighth of the new authors; the two never coincide, as 7 is less than 200.
        if (i % 3 == 0)
            link.add({id, author + 1 + (i + 7) % 200});
        for (int c = 1; c <= 2; ++c) {
            const QString naceno = QStringLiteral("LN%1-%2").arg(i).arg(c);
            // Without students nothing is lent, which also keeps the i % students.size() below
            // from dividing by zero.
            const bool lent = c == 2 && i < kLoans && !students.isEmpty();
            copy.add({naceno, id, lent ? library::kCopyIssued : library::kCopyAvailable});
            if (lent)
                loans.append({++loanNumber, students.at(i % students.size()), issued, issued.addDays(14), naceno});
        }
    }
    link.finish();
    copy.finish();
    for (const QVariantList& values : std::as_const(loans))
        loan.add(values);
    loan.finish();
    transaction.commit();
    db::gatherStatistics(database);
}

} // namespace

// The window is built and destroyed in every pass but never shown, so no painting is included.
static void BM_IssueWindowOpen(benchmark::State& state)
{
    openLending();
    bench::QuietMessages quiet;
    for (auto _ : state) {
        library::frmBookSelect window;
        benchmark::DoNotOptimize(window.lvwTitles->topLevelItemCount());
    }
}
BENCHMARK(BM_IssueWindowOpen)->Unit(benchmark::kMillisecond);

// One window serves all passes, so only the change of the filter is timed and not the opening.
static void BM_IssueWindowFilterChange(benchmark::State& state)
{
    openLending();
    bench::QuietMessages quiet;
    library::frmBookSelect window;
    QListWidgetItem* category = window.lstCategory->item(0);
    for (auto _ : state) {
        // The tick is flipped each time, because setting the state an item already has changes
        // nothing in Qt. Passes with the category ticked and unticked therefore alternate.
        category->setCheckState(category->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        benchmark::DoNotOptimize(window.lvwTitles->topLevelItemCount());
    }
}
BENCHMARK(BM_IssueWindowFilterChange)->Unit(benchmark::kMillisecond);

// Times the filling of the list alone: the window is built once, before the loop.
static void BM_ReturnDeskList(benchmark::State& state)
{
    openLending();
    bench::QuietMessages quiet;
    library::frmReturnBook window;
    for (auto _ : state)
        window.LoadflxDisplay();
}
BENCHMARK(BM_ReturnDeskList)->Unit(benchmark::kMillisecond);

// Times the saving of five loans to one student. What a pass stores is undone with the clock
// stopped, so that the next pass finds the same copies on the shelf.
static void BM_LendFiveCopies(benchmark::State& state)
{
    openLending();
    db::Database& database = modMain::gcnMain();
    // Five more books stay within the limit only for a student with none out: the
    // student with the fewest has them back for the run, and out again after it.
    const QString student =
        database
            .scalar(QStringLiteral("SELECT c.sadmnno FROM StudentClass c WHERE c.nyearid = ? ORDER BY "
                                   "(SELECT count(*) FROM IssueBook b WHERE b.sadmnno = c.sadmnno AND b.cstatus = 'I'), c.sadmnno "
                                   "LIMIT 1"),
                    {modMain::gnYearId})
            .toString();
    QStringList heldCopies;
    QSqlQuery held = database.exec(QStringLiteral("SELECT naceno FROM IssueBook WHERE sadmnno = ? AND cstatus = 'I'"), {student});
    while (held.next())
        heldCopies << held.value(0).toString();
    // Only the loan's status is changed, and the copy numbers are kept in heldCopies so that the
    // loans can be set back to 'I' after the loop.
    for (const QString& copy : heldCopies)
        database.exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'R' WHERE sadmnno = ? AND naceno = ? AND cstatus = 'I'"),
                      {student, copy});
    // These are first copies, of titles beyond the 2,000 that have a loan, so openLending stored
    // them as available.
    const QStringList copies{"LN4990-1", "LN4991-1", "LN4992-1", "LN4993-1", "LN4994-1"};
    for (auto _ : state) {
        const auto result = library::BookIssue::SaveRec(database, student, QDate::currentDate(),
                                                        QDate::currentDate().addDays(14), copies);
        state.PauseTiming();
        if (result.lent.size() != 5)
            state.SkipWithError("not every copy was lent");
        // Both tables have to be put back: the loans are deleted here, and the copies get their
        // status again below. With either left as it was, the next pass would not start from the
        // same library.
        database.exec(QStringLiteral("DELETE FROM IssueBook WHERE naceno IN (?, ?, ?, ?, ?)"),
                      {copies[0], copies[1], copies[2], copies[3], copies[4]});
        database.exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 1 WHERE naceno IN (?, ?, ?, ?, ?)"),
                      {copies[0], copies[1], copies[2], copies[3], copies[4]});
        state.ResumeTiming();
    }
    for (const QString& copy : heldCopies)
        database.exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'I' WHERE sadmnno = ? AND naceno = ? AND cstatus = 'R'"),
                      {student, copy});
}
BENCHMARK(BM_LendFiveCopies)->Unit(benchmark::kMillisecond);

// The years of returned loans the fines report reads, for one benchmark: taken
// away after it, so that the benchmarks after it read the library as before.
class ReturnedLoans {
public:
    // Needs openLending to have run, for the year and for the copies the loans name, and at least
    // one student in that year, since the students are taken in turn by i % students.size().
    ReturnedLoans()
    {
        db::Database& database = modMain::gcnMain();
        // Rows left behind by a run that was broken off are cleared first, so that the loans are
        // not stored twice.
        remove();
        QStringList students;
        QSqlQuery roll = database.exec(QStringLiteral("SELECT sadmnno FROM StudentClass WHERE nyearid = ? ORDER BY sadmnno"),
                                       {modMain::gnYearId});
        while (roll.next())
            students << roll.value(0).toString();
        db::Transaction transaction(database);
        bench::InsertRows loan(database,
                               QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, "
                                              "cstatus, dreturndate, nfineamt)"),
                               QStringLiteral("(?, ?, ?, ?, ?, 'R', ?, ?)"));
        int loanNumber = database.scalar(QStringLiteral("SELECT COALESCE(max(nloanid), 0) FROM IssueBook")).toInt();
        const int copies = kTitles * 2;
        const int loans = bench::scaled(kReturnedLoans);
        for (int i = 0; i < loans; ++i) {
            // The issue days rise evenly over 2,157 days, the whole span less 30. With 100,000
            // loans, loan 50,000 is issued on day 1,078. Multiplying before dividing keeps steps
            // smaller than a day from being lost, and the 30 days leave room for the latest
            // return, 22 days after issue.
            const QDate issued = kFirstReturned.addDays(qint64(i) * (kFirstReturned.daysTo(kLastReturned) - 30) / loans);
            const bool fined = i % 10 == 0;
            // The copy number takes i % copies first and halves it after: loans 0 and 1 are of
            // LN0-1 and LN0-2, loan 2 is of LN1-1, and loan 10,000 is of LN0-1 again. A fined loan
            // comes back 14 to 22 days after its issue, the others after 10.
            loan.add({++loanNumber, students.at(i % students.size()), issued, issued.addDays(14),
                      QStringLiteral("LN%1-%2").arg(i % copies / 2).arg(i % 2 + 1),
                      issued.addDays(fined ? 14 + i % 9 : 10), fined ? QStringLiteral("1.50") : QStringLiteral("0")});
        }
        loan.finish();
        transaction.commit();
        // Only this table has changed, so only its statistics are gathered again.
        db::gatherStatistics(database, {QStringLiteral("IssueBook")});
    }
    // The rows go when the object does, however the benchmark function returns. No transaction may
    // be open at that point, as PostgreSQL refuses VACUUM inside one.
    ~ReturnedLoans()
    {
        remove();
        db::Database& database = modMain::gcnMain();
        // The server's room of the rows taken away is made free at once.
        if (database.driver() == db::Driver::PostgreSQL)
            database.exec(QStringLiteral("VACUUM ANALYZE IssueBook"));
    }
    // A copy would delete the rows in its own destructor while the first object still needs them.
    ReturnedLoans(const ReturnedLoans&) = delete;
    ReturnedLoans& operator=(const ReturnedLoans&) = delete;

private:
    // Deletes by day of issue, both end days included, and not by loan number. The constructor and
    // the destructor share it.
    static void remove()
    {
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM IssueBook WHERE dissuedate BETWEEN ? AND ?"),
                                {kFirstReturned, kLastReturned});
    }
};

// The report of the fines charged (Book Return, the report button beside
// Fines) over 100,000 returned loans, built for its preview.
static void BM_ReturnDeskFinesReport(benchmark::State& state)
{
    openLending();
    // Made after openLending, whose year and copies it uses, and kept to the end of the function,
    // so that the loans are there for every build.
    const ReturnedLoans returned;
    library::BookReturn::registerFinesReport();
    modMain::setProgramFolder(bench::sourceFolder());
    db::Database& database = modMain::gcnMain();
    int pages = 0;
    for (auto _ : state) {
        report::ReportControl control(database);
        control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptLoanFines.rpt")));
        pages = int(control.build().pages.size());
    }
    // The counter shows the length of the last report built, which tells whether the loans reached
    // it.
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReturnDeskFinesReport)->Unit(benchmark::kMillisecond);
