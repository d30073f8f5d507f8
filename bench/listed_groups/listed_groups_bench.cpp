// The saves the office makes all day on a school whose list of rows naming
// deleted entries holds groups of the tables they write: Book Return's Check
// In of a loan found by its copy and of one found by its pupil, Book Issue's
// Save of one loan, a division's class teacher, a pupil moved to another
// division, a division's mark sheet and a stock issue, each of rows naming
// entries that stand. The argument is how many groups of the table the save
// writes the list holds (0, the library's 3,000, 12,000): a save costs the
// same whatever the list holds of rows it does not write. Each reports the
// statements it sends ("statements"), the table's groups listed ("groups")
// and the whole list ("listed").
#include "listed_groups/listed_school.h"

#include "school_data.h"
#include "statement_count.h"

#include "library/lending.h"
#include "library/returns.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "report_cards/exam_mark_sheet.h"
#include "shell/mod_main.h"
#include "staff/class_teachers.h"
#include "stock/stock_issue.h"
#include "students/student_class.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace listed_groups {

namespace {

// The groups the benchmark's argument asks for, a tenth of them in a quick run.
int groupsAsked(const benchmark::State& state)
{
    return state.range(0) == 0 ? 0 : bench::scaled(int(state.range(0)));
}

// Book Return's row of a loan it lists, as its window makes it: the loan's
// own number too where the release keeps one.
template <typename Row, typename Loan>
Row returnRowOf(const Loan& loan, const platform::Money& fine)
{
    Row row;
    if constexpr (requires(Row& to, const Loan& from) { to.loan = from.loan; })
        row.loan = loan.loan;
    row.naceno = loan.naceno;
    row.sadmnno = loan.sadmnno;
    row.fine = fine;
    return row;
}

// Runs the benchmark's timed save on the school with the table's groups
// listed: `save` is timed, `putBack` (untimed, its statements not counted)
// makes the school again what the next save finds. The first failure ends it.
void timeSave(benchmark::State& state, const QString& table, const std::function<void(db::Database&)>& prepare,
              const std::function<bool(db::Database&)>& save, const std::function<void(db::Database&)>& putBack = {})
{
    db::Database& database = openListedSchool();
    try {
        const ListedGroups listed(database, table, groupsAsked(state));
        if (prepare)
            prepare(database);
        {
            bench::StatementCount statements(state, database);
            for (auto _ : state) {
                const bool saved = save(database);
                state.PauseTiming();
                statements.pause();
                if (!saved) {
                    state.SkipWithError("the save did not store the row");
                    break;
                }
                if (putBack)
                    putBack(database);
                statements.resume();
                state.ResumeTiming();
            }
        }
        state.counters["groups"] = listed.ofTable();
        state.counters["listed"] = listed.listed();
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
    leaveListedSchool();
}

// Check In of the one open loan of a copy to a pupil, found at Book Return
// by the column searched for a text (`loanOf` gives the text, the copy and
// the pupil of the school's desk rows); the loan is out again after each.
void checkIn(benchmark::State& state, library::BookReturn::SearchColumn column,
             const std::function<std::tuple<QString, QString, QString>(const DeskRows&)>& loanOf)
{
    using namespace library::BookReturn;
    const QDate today = QDate::currentDate();
    ReturnRow row;
    QDate issued;
    QString copy;
    QString pupil;
    const auto find = [&](db::Database& database) {
        QString text;
        std::tie(text, copy, pupil) = loanOf(deskRows());
        for (const Loan& loan : SearchItem(database, column, text, 0))
            if (loan.naceno.trimmed() == copy && loan.sadmnno.trimmed() == pupil) {
                row = returnRowOf<ReturnRow>(loan, CalculateFine(loan.due, today, FineRate(database)));
                issued = loan.issued;
                return;
            }
        throw std::runtime_error("the open loan is not listed at Book Return");
    };
    timeSave(
        state, QStringLiteral("IssueBook"), find,
        [&](db::Database& database) {
            QVector<ReturnRow> returned;
            SaveCheckIn(database, {row}, today, &returned);
            return returned.size() == 1;
        },
        [&](db::Database& database) {
            db::Transaction transaction(database);
            database.exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'I', dreturndate = NULL, nfineamt = 0 "
                                         "WHERE naceno = ? AND sadmnno = ? AND dissuedate = ?"),
                          {copy, pupil, issued});
            database.exec(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = ?"),
                          {library::kCopyIssued, copy});
            transaction.commit();
        });
}

} // namespace

} // namespace listed_groups

static void BM_ListedGroupsCheckInByCopy(benchmark::State& state)
{
    listed_groups::checkIn(state, library::BookReturn::SearchColumn::AceNo, [](const listed_groups::DeskRows& desk) {
        return std::tuple{desk.loanedCopy, desk.loanedCopy, desk.loanedCopyPupil};
    });
}

static void BM_ListedGroupsCheckInByPupil(benchmark::State& state)
{
    listed_groups::checkIn(state, library::BookReturn::SearchColumn::AdmnNo, [](const listed_groups::DeskRows& desk) {
        return std::tuple{desk.pupil, desk.pupilsCopy, desk.pupil};
    });
}

// Book Issue's Save of one copy on the shelf to a pupil with no book out;
// the loan is taken away again after each.
static void BM_ListedGroupsBookIssueSave(benchmark::State& state)
{
    const listed_groups::DeskRows& desk = listed_groups::deskRows();
    const QDate today = QDate::currentDate();
    listed_groups::timeSave(
        state, QStringLiteral("IssueBook"), {},
        [&](db::Database& database) {
            return library::BookIssue::SaveRec(database, desk.borrower, today, today.addDays(14), {desk.shelvedCopy})
                       .lent.size()
                == 1;
        },
        [&](db::Database& database) {
            db::Transaction transaction(database);
            database.exec(QStringLiteral("DELETE FROM IssueBook WHERE naceno = ? AND sadmnno = ? AND cstatus = 'I'"),
                          {desk.shelvedCopy, desk.borrower});
            database.exec(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = ?"),
                          {library::kCopyAvailable, desk.shelvedCopy});
            transaction.commit();
        });
}

// Class Teachers' Save of a division's teacher, as shown from the staff list.
static void BM_ListedGroupsClassTeacherSave(benchmark::State& state)
{
    const listed_groups::DeskRows& desk = listed_groups::deskRows();
    listed_groups::timeSave(state, QStringLiteral("ClassTeacher"), {}, [&](db::Database& database) {
        staff::replaceClassTeacher(database, {modMain::gnYearId, desk.classId, desk.division}, desk.teacher, false, true);
        return true;
    });
}

// Promotion's Save moving one pupil to another division of his class within
// the year; he is put back after each.
static void BM_ListedGroupsPlacementSave(benchmark::State& state)
{
    const listed_groups::DeskRows& desk = listed_groups::deskRows();
    listed_groups::timeSave(
        state, QStringLiteral("StudentClass"), {},
        [&](db::Database& database) {
            return students::StudentClass(database)
                       .moveDivision({desk.movedPupil}, modMain::gnYearId, desk.classId, desk.division, desk.classId,
                                     desk.otherDivision)
                       .done.size()
                == 1;
        },
        [&](db::Database& database) {
            db::Transaction transaction(database);
            database.exec(QStringLiteral("UPDATE StudentClass SET cdivisionid = ? WHERE sadmnno = ? AND nYearID = ?"),
                          {desk.division, desk.movedPupil, modMain::gnYearId});
            transaction.commit();
        });
}

// The mark sheet of the division's pupils in one subject saved again.
static void BM_ListedGroupsMarkSheetSave(benchmark::State& state)
{
    const listed_groups::DeskRows& desk = listed_groups::deskRows();
    report_cards::ExamMarkSelection selection;
    QVector<report_cards::ExamMarkRow> rows;
    listed_groups::timeSave(
        state, QStringLiteral("ExamMarkHDR"),
        [&](db::Database& database) {
            selection.classId = desk.classId;
            selection.division = desk.division;
            selection.subjectId = desk.subjectId;
            selection.termId = desk.termId;
            selection.examTypeId = desk.examTypeId;
            selection.yearId = modMain::gnYearId;
            bench::Rows roll(database,
                             QStringLiteral("SELECT sadmnno FROM StudentClass WHERE nYearID = ? AND nclassid = ? "
                                            "AND cdivisionid = ? AND promoted = 'N' ORDER BY sadmnno"),
                             {selection.yearId, selection.classId, selection.division});
            while (roll.next()) {
                report_cards::ExamMarkRow row;
                row.admnNo = roll.value(0).toString();
                row.mark = QString::number(20 + rows.size() % 30);
                row.attendance = QStringLiteral("p");
                row.examGrade = row.termGrade = row.yearGrade = QStringLiteral("B");
                rows << row;
            }
            // Stored once, so that every timed save writes the sheet again.
            report_cards::saveExamMarkSheet(database, selection, 50, 20, rows);
        },
        [&](db::Database& database) {
            return report_cards::saveExamMarkSheet(database, selection, 50, 20, rows) > 0;
        });
    state.counters["pupils"] = double(rows.size());
}

// Stock Issue's Save of a stored issue of one item to the teacher, edited.
static void BM_ListedGroupsStockIssueSave(benchmark::State& state)
{
    const listed_groups::DeskRows& desk = listed_groups::deskRows();
    stock::IssueData issue;
    listed_groups::timeSave(
        state, QStringLiteral("StockIssueHDR"),
        [&](db::Database&) {
            issue.number = desk.issueNumber;
            issue.date = desk.issueDate;
            issue.staffId = desk.teacher;
            stock::IssueLine line;
            line.itemCode = desk.itemCode;
            line.qty = stores::Decimal::fromInt(1);
            issue.lines = {line};
        },
        [&](db::Database& database) { return stock::StockIssue::save(database, issue) == desk.issueNumber; });
}

BENCHMARK(BM_ListedGroupsCheckInByCopy)->Arg(0)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListedGroupsCheckInByPupil)->Arg(0)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListedGroupsBookIssueSave)->Arg(0)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListedGroupsClassTeacherSave)->Arg(0)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListedGroupsPlacementSave)->Arg(0)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListedGroupsMarkSheetSave)->Arg(0)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListedGroupsStockIssueSave)->Arg(0)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
