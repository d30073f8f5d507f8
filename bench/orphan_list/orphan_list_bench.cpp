// The list of rows naming deleted entries on a school whose library was
// weeded under an earlier release: 5,000 copies of 1,000 titles lent 100,000
// times (and 400,000, to see the list grow with the rows), 3,000 of the copies
// deleted while their loans still named them, and 1,000 deleted subjects
// named by class subjects and teacher subjects: some 5,000 groups listed.
// Times Scan Again, the upgrade's scan, a mend of a one-loan group, the
// window's refill, a page of its list told in words as it is scrolled into
// view, and the count school-setup tells. The run's school is analysed by
// hand once the library is written; the same library written on a school of
// the release before and upgraded by the program's start ("upgraded") is
// planned on what the upgrade left alone.
#include "orphan_list/upgraded_school.h"
#include "quiet_messages.h"
#include "school_data.h"

#include "library/lending.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/stored_keys.h"
#include "platform/db/transaction.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "shell/orphan_rows_list.h"
#include "shell/orphan_rows_window.h"
#include "support/earlier_release.h"

#include "statement_count.h"

#include <QScrollBar>
#include <QTableWidget>

#include <benchmark/benchmark.h>

// Named apart: the benchmarks are compiled as one batch.
namespace orphan_list {

// The newest schema file of the release before this one.
constexpr int kReleaseBefore = 171;
constexpr int kTitles = 1000;
constexpr int kCopiesATitle = 5;
// Copies 1..kGoneCopiesATitle of every title went under the earlier release.
constexpr int kGoneCopiesATitle = 3;
constexpr int kGoneSubjects = 1000;
constexpr int kFirstGoneSubject = 80001;
// Titles whose first copy's loans are stored with trailing blanks, then
// titles whose second copy's loans are stored in lower case.
constexpr int kPaddedTitles = 120;
constexpr int kLowerCaseTitles = 120;
// Teachers gone while their subjects named them by a zero-padded code.
constexpr int kGoneTeachers = 100;
constexpr int kFirstGoneTeacher = 9001;
// The copy whose one open loan the mend benchmark gives the title's other copy.
const QString kMendedCopy = QStringLiteral("OLM1-1");
const QString kGivenCopy = QStringLiteral("OLM1-2");
// The same for a loan that stores its copy's number in lower case with
// trailing blanks.
const QString kPaddedMendedCopy = QStringLiteral("OLM2-1");
const QString kPaddedMendedLoan = QStringLiteral("olm2-1  ");
const QString kPaddedGivenCopy = QStringLiteral("OLM2-2");

// The rows this benchmark writes, apart from the rest of the school.
void removeListedLibrary(db::Database& database)
{
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("DELETE FROM IssueBook WHERE upper(COALESCE(naceno, sGoneCopy)) LIKE 'OL%'"));
        database.exec(QStringLiteral("DELETE FROM BooksInfo WHERE naceno LIKE 'OL%'"));
        database.exec(QStringLiteral("DELETE FROM Titles WHERE stitle LIKE 'ORPHAN LIST TITLE %'"));
        database.exec(QStringLiteral("DELETE FROM ClassSubjects WHERE nsubjectid >= ?"), {kFirstGoneSubject});
        database.exec(QStringLiteral("DELETE FROM TeacherSubjects WHERE nsubjectid >= ?"), {kFirstGoneSubject});
        database.exec(QStringLiteral("DELETE FROM Employee WHERE Emp_Code >= ?"), {kFirstGoneTeacher});
        database.exec(QStringLiteral("DELETE FROM SchemaOrphans"));
    });
}

int listedLoans(db::Database& database)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM IssueBook WHERE upper(naceno) LIKE 'OL%'")).toInt();
}

// Whether the school's loans carry numbers of their own: the release before
// kept none, the upgrade gives them.
enum class LoanNumbers { Kept, NotKept };

// The weeded library with `loans` loans, written as the earlier release
// left it on the school open in its latest year.
void writeWeededLibrary(db::Database& database, int loans, LoanNumbers loanNumbers)
{
    const bool numbered = loanNumbers == LoanNumbers::Kept;
    // A loan's columns and values, its number first where the school keeps one.
    const QString numberColumn = numbered ? QStringLiteral("nloanid, ") : QString();
    const QString numberValue = numbered ? QStringLiteral("?, ") : QString();
    const auto withNumber = [numbered](int number, QVariantList values) {
        if (numbered)
            values.prepend(number);
        return values;
    };
    const int titles = bench::scaled(kTitles);
    const int goneSubjects = bench::scaled(kGoneSubjects);
    const QStringList roll = bench::yearRoll(database, modMain::gnYearId);
    db::Transaction transaction(database);
    const int firstTitle = database.scalar(QStringLiteral("SELECT COALESCE(MAX(ntitleid), 0) FROM Titles")).toInt() + 1;
    bench::InsertRows title(database, QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies, stitlekey)"),
        QStringLiteral("(?, ?, ?, name_key(?))"));
    for (int t = 0; t <= titles + 1; ++t) {
        const QString name = QStringLiteral("ORPHAN LIST TITLE %1").arg(t, 4, 10, QLatin1Char('0'));
        title.add({firstTitle + t, name, kCopiesATitle, name});
    }
    title.finish();
    bench::InsertRows copy(database, QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype)"),
        QStringLiteral("(?, ?, ?, 'X')"));
    for (int t = 0; t < titles; ++t)
        for (int c = 1; c <= kCopiesATitle; ++c)
            copy.add({QStringLiteral("OL%1-%2").arg(t).arg(c), firstTitle + t, library::kCopyAvailable});
    // The title of the mended loan: its first copy out, its second on the shelf.
    copy.add({kMendedCopy, firstTitle + titles, library::kCopyIssued});
    copy.add({kGivenCopy, firstTitle + titles, library::kCopyAvailable});
    copy.add({kPaddedMendedCopy, firstTitle + titles + 1, library::kCopyIssued});
    copy.add({kPaddedGivenCopy, firstTitle + titles + 1, library::kCopyAvailable});
    copy.finish();
    // Years of returned loans, each copy lent in turn, a fine now and then.
    bench::InsertRows loan(database,
        QStringLiteral("INSERT INTO IssueBook (%1sadmnno, dissuedate, dtoreturn, naceno, cstatus, dreturndate, nfineamt)")
            .arg(numberColumn),
        QStringLiteral("(%1?, ?, ?, ?, 'R', ?, ?)").arg(numberValue));
    int loanNumber =
        numbered ? database.scalar(QStringLiteral("SELECT COALESCE(max(nloanid), 0) FROM IssueBook")).toInt() : 0;
    const int copies = titles * kCopiesATitle;
    const QDate first(2016, 1, 4);
    for (int i = 0; i < loans; ++i) {
        const int at = i % copies;
        const QDate issued = first.addDays(i / copies);
        loan.add(withNumber(++loanNumber, {roll.at(i % roll.size()), issued, issued.addDays(14),
            QStringLiteral("OL%1-%2").arg(at / kCopiesATitle).arg(at % kCopiesATitle + 1), issued.addDays(10),
            i % 10 == 0 ? QStringLiteral("1.50") : QStringLiteral("0")}));
    }
    loan.finish();
    // Teachers whose codes the earlier release kept with leading zeros.
    bench::InsertRows teacher(database,
        QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name)"),
        QStringLiteral("(?, 'MR', 'GONE', ?, ?)"));
    for (int t = 0; t < kGoneTeachers; ++t)
        teacher.add({kFirstGoneTeacher + t, QStringLiteral("TEACHER %1").arg(t), QStringLiteral("GT%1").arg(t)});
    teacher.finish();
    transaction.commit();
    for (const QString& copyNamed : {kMendedCopy, kPaddedMendedLoan})
        testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
            QStringLiteral("INSERT INTO IssueBook (%1sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                           "VALUES (%2?, ?, ?, ?, 'I')")
                .arg(numberColumn, numberValue),
            withNumber(++loanNumber, {roll.constFirst(), QDate(2026, 1, 5), QDate(2026, 1, 19), copyNamed}));
    // The copies' numbers as the earlier release stored them on the loans:
    // the first copy of the first titles with trailing blanks, on every other
    // day's loans; the second copy of the next titles in lower case; the
    // last copy, which stands, in either form now and then.
    const auto numbers = [](int from, int to, int copy) {
        QStringList named;
        for (int t = from; t < to; ++t)
            named << QStringLiteral("OL%1-%2").arg(t).arg(copy);
        return db::textListValue(named);
    };
    const QString list = database.dialect().textList();
    const QString ofCopies = QStringLiteral("naceno IN (SELECT k.t FROM %1 k)").arg(list);
    testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
        QStringLiteral("UPDATE IssueBook SET naceno = naceno || '  ' WHERE %1 AND day(dissuedate) % 2 = 0").arg(ofCopies),
        {numbers(0, std::min(titles, kPaddedTitles), 1)});
    testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
        QStringLiteral("UPDATE IssueBook SET naceno = lower(naceno) WHERE %1").arg(ofCopies),
        {numbers(std::min(titles, kPaddedTitles), std::min(titles, kPaddedTitles + kLowerCaseTitles), 2)});
    testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
        QStringLiteral("UPDATE IssueBook SET naceno = CASE WHEN day(dissuedate) % 3 = 0 THEN lower(naceno) "
                       "ELSE naceno || ' ' END WHERE %1 AND day(dissuedate) % 3 <> 2").arg(ofCopies),
        {numbers(0, titles, kCopiesATitle)});
    // Subjects deleted while a class and a teacher still named each, as the
    // earlier release left them: one statement a table.
    QStringList classRows;
    QStringList teacherRows;
    QVariantList classValues;
    QVariantList teacherValues;
    for (int s = 0; s < goneSubjects; ++s) {
        classRows << QStringLiteral("(?, ?, 0, ?, 1)");
        classValues << modMain::gnYearId << 1 + s % 12 << kFirstGoneSubject + s;
        // Standing teachers named now and then with leading zeros, a
        // division in lower case with a trailing blank.
        teacherRows << QStringLiteral("(?, ?, ?, ?, ?, 1)");
        teacherValues << modMain::gnYearId
                      << (s % 4 == 0 ? QStringLiteral("00%1").arg(1 + s % 100) : QString::number(1 + s % 100))
                      << 1 + s % 12 << (s % 4 == 1 ? QStringLiteral("a ") : QStringLiteral("A")) << kFirstGoneSubject + s;
    }
    // Subjects of the gone teachers, named with leading zeros.
    for (int t = 0; t < kGoneTeachers; ++t) {
        teacherRows << QStringLiteral("(?, ?, ?, 'A', ?, 1)");
        teacherValues << modMain::gnYearId << QStringLiteral("00%1").arg(kFirstGoneTeacher + t) << 1 + t % 12
                      << 1 + t % 10;
    }
    testsupport::writeAsEarlierRelease(QStringLiteral("ClassSubjects"),
        QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, "
                       "nsubjectid, hoursperweek) VALUES %1")
            .arg(classRows.join(QStringLiteral(", "))),
        classValues);
    testsupport::writeAsEarlierRelease(QStringLiteral("TeacherSubjects"),
        QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, "
                       "divisionid, nsubjectid, nmax) VALUES %1")
            .arg(teacherRows.join(QStringLiteral(", "))),
        teacherValues);
    // The weeded copies, their loans kept.
    testsupport::deleteAsEarlierRelease(QStringLiteral("BooksInfo"),
        QStringLiteral("naceno IN (?, ?) OR (naceno LIKE 'OL%' AND naceno NOT LIKE 'OLM%' "
                       "AND CAST(substr(naceno, length(naceno), 1) AS INTEGER) <= ?)"),
        {kMendedCopy, kPaddedMendedCopy, kGoneCopiesATitle});
    testsupport::deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code >= ?"),
                                        {kFirstGoneTeacher});
}

// The run's school with `loans` loans of the weeded library, analysed and
// listed as the upgrade lists it; made again when another size was asked for
// before.
db::Database& openWeededLibrary(int loans)
{
    db::Database& database = bench::openSchoolInLatestYear();
    loans = bench::scaled(loans);
    if (listedLoans(database) == loans + 2)
        return database;
    removeListedLibrary(database);
    writeWeededLibrary(database, loans, LoanNumbers::Kept);
    db::gatherStatistics(database);
    upgradeRowsOfEarlierReleases(database);
    return database;
}
enum class School { Analysed, Upgraded };

// The weeded library of the benchmark's size (its first argument) on the
// school asked for, open on the shared connection while the benchmark runs.
class WeededLibrary {
public:
    WeededLibrary(const benchmark::State& state, School school)
        : m_upgraded(school == School::Upgraded),
          m_database(m_upgraded ? bench::openUpgradedSchool(QStringLiteral("upgraded_%1").arg(state.range(0)),
                                                            kReleaseBefore,
                                                            [loans = bench::scaled(int(state.range(0)))](
                                                                db::Database& database) {
                                                                writeWeededLibrary(database, loans,
                                                                                   LoanNumbers::NotKept);
                                                            })
                                : openWeededLibrary(int(state.range(0))))
    {
    }
    ~WeededLibrary()
    {
        if (m_upgraded)
            bench::leaveUpgradedSchool();
    }
    WeededLibrary(const WeededLibrary&) = delete;
    WeededLibrary& operator=(const WeededLibrary&) = delete;

    db::Database& database() const { return m_database; }

private:
    bool m_upgraded;
    db::Database& m_database;
};


void reportSize(benchmark::State& state, db::Database& database)
{
    state.counters["groups"] = database.scalar(QStringLiteral("SELECT count(*) FROM SchemaOrphans")).toDouble();
    state.counters["loans"] = listedLoans(database);
}

// The listed group of the one open loan of the gone copy.
db::OrphanRows mendedGroup(db::Database& database, const QString& copy)
{
    for (const db::OrphanRows& group : db::listedOrphanRows(database))
        if (group.table.compare(QLatin1String("IssueBook"), Qt::CaseInsensitive) == 0
            && db::textKeyOf(group.missingKey) == db::textKeyOf(copy))
            return group;
    return {};
}

// The one open loan of a gone copy given the title's copy on the shelf, as
// the list's Give Another does it; put back as the upgrade wrote it between
// the runs.
void mendOneLoan(benchmark::State& state, School school, const QString& copy, const QString& given)
{
    const WeededLibrary library(state, school);
    db::Database& database = library.database();
    const db::OrphanRows group = mendedGroup(database, copy);
    if (group.table.isEmpty()) {
        state.SkipWithError("the gone copy's loan is not listed");
        return;
    }
    const db::QueryRows listed =
        database.readAll(QStringLiteral("SELECT * FROM SchemaOrphans WHERE sMissingKey = ?"), {group.missingKey});
    for (auto _ : state) {
        if (db::giveOrphanRows(database, group, given) != 1)
            state.SkipWithError("the loan was not given the copy");
        state.PauseTiming();
        testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
                                           QStringLiteral("UPDATE IssueBook SET naceno = ? WHERE naceno = ?"),
                                           {group.missingKey, given});
        db::runInTransaction(database, [&] {
            database.exec(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = ?"),
                          {library::kCopyAvailable, given});
            database.exec(QStringLiteral("DELETE FROM SchemaOrphans WHERE sMissingKey = ?"), {group.missingKey});
            for (const QVariantList& row : listed.rows)
                database.exec(QStringLiteral("INSERT INTO SchemaOrphans (%1) VALUES (%2)")
                                  .arg(listed.columns.join(QStringLiteral(", ")), db::placeholders(row.size())),
                              row);
        });
        state.ResumeTiming();
    }
}

} // namespace orphan_list

static void BM_OrphanListScanAgain(benchmark::State& state)
{
    db::Database& database = orphan_list::openWeededLibrary(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(db::scanOrphanRows(database, db::OrphanScan::Again));
    orphan_list::reportSize(state, database);
}

// The scan as the upgrade runs it, inside the upgrade's one transaction.
static void BM_OrphanListUpgradeScan(benchmark::State& state)
{
    db::Database& database = orphan_list::openWeededLibrary(int(state.range(0)));
    for (auto _ : state)
        db::runInTransaction(database, [&] { benchmark::DoNotOptimize(db::scanOrphanRows(database)); });
    orphan_list::reportSize(state, database);
}

static void BM_OrphanListMendOneLoan(benchmark::State& state)
{
    orphan_list::mendOneLoan(state, orphan_list::School::Analysed, orphan_list::kMendedCopy, orphan_list::kGivenCopy);
}

// The same where an earlier release stored the loan's copy number in lower
// case with trailing blanks.
static void BM_OrphanListMendPaddedLoan(benchmark::State& state, orphan_list::School school)
{
    orphan_list::mendOneLoan(state, school, orphan_list::kPaddedMendedCopy, orphan_list::kPaddedGivenCopy);
}

static void BM_OrphanListRefill(benchmark::State& state, orphan_list::School school)
{
    const orphan_list::WeededLibrary library(state, school);
    bench::QuietMessages quiet;
    shell::frmOrphanRows window;
    for (auto _ : state) {
        window.Refill();
        benchmark::DoNotOptimize(window.grdRows->rowCount());
    }
    state.counters["rows"] = window.grdRows->rowCount();
}

// The list read down page by page: each iteration scrolls the window to the
// first group not yet told, which tells the page then in view (and the page
// beyond it) in words, as the office meets it. Read to the end, the list is
// filled again with the timing paused.
static void BM_OrphanListPageInWords(benchmark::State& state, orphan_list::School school)
{
    const orphan_list::WeededLibrary library(state, school);
    db::Database& database = library.database();
    bench::QuietMessages quiet;
    shell::frmOrphanRows window;
    window.resize(1000, 700);
    window.show();
    QTableWidget* grid = window.grdRows;
    QScrollBar* bar = grid->verticalScrollBar();
    const auto untold = [&] {
        for (int row = std::max(0, grid->rowAt(0)); row < grid->rowCount(); ++row)
            if (!grid->item(row, 0))
                return row;
        return -1;
    };
    int told = 0;
    bench::StatementCount statements(state, database);
    for (auto _ : state) {
        int row = untold();
        if (row < 0) {
            state.PauseTiming();
            statements.pause();
            window.Refill();
            bar->setValue(0);
            row = untold();
            statements.resume();
            state.ResumeTiming();
        }
        const int before = told;
        bar->setValue(row);
        for (int at = row; at < grid->rowCount() && grid->item(at, 0); ++at)
            ++told;
        if (told == before) {
            state.SkipWithError("no group was told in words");
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["groups_a_page"] = double(told) / double(state.iterations());
    orphan_list::reportSize(state, database);
}

// What school-setup counts on a school whose office has not been told yet.
static void BM_OrphanListSetupCount(benchmark::State& state, orphan_list::School school)
{
    const orphan_list::WeededLibrary library(state, school);
    db::Database& database = library.database();
    db::runInTransaction(database, [&] { database.exec(QStringLiteral("UPDATE SchemaOrphans SET bTold = 0")); });
    for (auto _ : state)
        benchmark::DoNotOptimize(shell::orphan_rows::untold(database));
}

// The run's school under the names the release before gave these benchmarks.
static void BM_OrphanListMendPaddedLoan(benchmark::State& state)
{
    BM_OrphanListMendPaddedLoan(state, orphan_list::School::Analysed);
}
static void BM_OrphanListRefill(benchmark::State& state)
{
    BM_OrphanListRefill(state, orphan_list::School::Analysed);
}
static void BM_OrphanListSetupCount(benchmark::State& state)
{
    BM_OrphanListSetupCount(state, orphan_list::School::Analysed);
}
static void BM_OrphanListPageInWords(benchmark::State& state)
{
    BM_OrphanListPageInWords(state, orphan_list::School::Analysed);
}

// The larger library last, so that the run's school is made again once.
BENCHMARK(BM_OrphanListScanAgain)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListUpgradeScan)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListMendOneLoan)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListMendPaddedLoan)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListRefill)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListSetupCount)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListPageInWords)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListScanAgain)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListUpgradeScan)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListMendPaddedLoan)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListRefill)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListSetupCount)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListPageInWords)->Arg(400000)->Unit(benchmark::kMillisecond);
// Each size of the upgraded school is made once.
BENCHMARK_CAPTURE(BM_OrphanListMendPaddedLoan, upgraded, orphan_list::School::Upgraded)
    ->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrphanListRefill, upgraded, orphan_list::School::Upgraded)
    ->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrphanListSetupCount, upgraded, orphan_list::School::Upgraded)
    ->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrphanListPageInWords, upgraded, orphan_list::School::Upgraded)
    ->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
