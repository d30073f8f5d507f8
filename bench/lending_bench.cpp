// Lending and returning on a large school: 5,000 titles in twenty categories
// with 10,000 copies, of which 2,000 are on loan to the school's students.
#include "quiet_messages.h"
#include "school_data.h"

#include "library/book_issue_window.h"
#include "library/book_return_window.h"
#include "library/lending.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"

#include <QListWidget>
#include <QSqlQuery>
#include <QVector>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTitles = 5000;
constexpr int kLoans = 2000;

void openLending()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    modMain::gnYearId = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM BooksInfo WHERE naceno LIKE 'LN%'")).toInt() > 0)
        return;
    db::Transaction transaction(database);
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
    QSqlQuery roll = database.exec(QStringLiteral("SELECT sadmnno FROM StudentClass WHERE nyearid = ? ORDER BY sadmnno"),
                                   {modMain::gnYearId});
    while (roll.next())
        students << roll.value(0).toString();
    const QDate issued = QDate::currentDate().addDays(-20);
    // The titles are stored before the rows that name them, the copies before their loans.
    for (int i = 0; i < kTitles; ++i) {
        const QString name = QStringLiteral("LENDING TITLE %1").arg(i, 4, 10, QLatin1Char('0'));
        title.add({firstTitle + i, name, category + 1 + i % 20, name});
    }
    title.finish();
    QVector<QVariantList> loans;
    for (int i = 0; i < kTitles; ++i) {
        const int id = firstTitle + i;
        link.add({id, author + 1 + i % 200});
        if (i % 3 == 0)
            link.add({id, author + 1 + (i + 7) % 200});
        for (int c = 1; c <= 2; ++c) {
            const QString naceno = QStringLiteral("LN%1-%2").arg(i).arg(c);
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

static void BM_IssueWindowFilterChange(benchmark::State& state)
{
    openLending();
    bench::QuietMessages quiet;
    library::frmBookSelect window;
    QListWidgetItem* category = window.lstCategory->item(0);
    for (auto _ : state) {
        category->setCheckState(category->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        benchmark::DoNotOptimize(window.lvwTitles->topLevelItemCount());
    }
}
BENCHMARK(BM_IssueWindowFilterChange)->Unit(benchmark::kMillisecond);

static void BM_ReturnDeskList(benchmark::State& state)
{
    openLending();
    bench::QuietMessages quiet;
    library::frmReturnBook window;
    for (auto _ : state)
        window.LoadflxDisplay();
}
BENCHMARK(BM_ReturnDeskList)->Unit(benchmark::kMillisecond);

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
    for (const QString& copy : heldCopies)
        database.exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'R' WHERE sadmnno = ? AND naceno = ? AND cstatus = 'I'"),
                      {student, copy});
    const QStringList copies{"LN4990-1", "LN4991-1", "LN4992-1", "LN4993-1", "LN4994-1"};
    for (auto _ : state) {
        const auto result = library::BookIssue::SaveRec(database, student, QDate::currentDate(),
                                                        QDate::currentDate().addDays(14), copies);
        state.PauseTiming();
        if (result.lent.size() != 5)
            state.SkipWithError("not every copy was lent");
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
