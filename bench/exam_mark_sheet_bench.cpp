// The exam mark window on a large school: opening it, and saving a sheet of
// sixty students with the grades passed on to their other sheets.
#include "school_data.h"
#include "quiet_messages.h"
#include "window_open.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo.h"
#include "exam_sheets.h"
#include "report_cards/exam_mark_sheet.h"
#include "report_cards/exam_mark_sheet_window.h"
#include "shell/mod_main.h"

#include <benchmark/benchmark.h>

namespace {

// This is both the limit of the roll query and the count BM_ExamMarkSheetSave expects, so a
// shorter roll makes that benchmark report an error instead of the time of a smaller sheet.
constexpr int kSheetStudents = 60;
constexpr int kBenchType = 951;

// Sixty students of the signed-in year's roll and a sheet of theirs in each
// of three other subjects and terms, so that every save passes grades on.
QVector<report_cards::ExamMarkRow> openSchoolExamMarkSheet(report_cards::ExamMarkSelection& selection)
{
    db::Database& database = bench::openSchoolInLatestYear();
    // The fixed order gives the same students on each call, so a repeated setup names the same
    // sheets again. When the first division holds fewer than sixty, the rest come from the next
    // ones, and all of them go under the class and division of the first row.
    QSqlQuery roll = database.exec(QStringLiteral("SELECT nclassid, cdivisionid, sadmnno FROM StudentClass WHERE nYearID = ? "
                                                  "ORDER BY nclassid, cdivisionid, sadmnno LIMIT ?"),
                                   {modMain::gnYearId, kSheetStudents});
    QVector<report_cards::ExamMarkRow> rows;
    while (roll.next()) {
        if (rows.isEmpty()) {
            selection.classId = roll.value(0).toInt();
            selection.division = roll.value(1).toString();
        }
        report_cards::ExamMarkRow row;
        row.admnNo = roll.value(2).toString();
        // The size is read before the row is appended: the first student gets 10, the fortieth 49
        // and the forty-first 10 again, so marks stay under the 50 passed to each save.
        row.mark = QString::number(10 + rows.size() % 40);
        row.attendance = QStringLiteral("p");
        row.examGrade = row.termGrade = row.yearGrade = row.examTotalGrade = row.termTotalGrade = row.yearTotalGrade =
            QStringLiteral("B");
        rows << row;
    }
    selection.subjectId = 1;
    selection.termId = 1;
    selection.examTypeId = kBenchType;
    selection.yearId = modMain::gnYearId;
    bench::addSheetLists(database, {1, 2, 3, 4}, {1, 2, 3}, {kBenchType});
    // Subjects 2, 3 and 4 go to terms 1, 2 and 3. A sheet already stored is left alone, so a
    // repeated setup writes none of the three again.
    for (int other = 2; other <= 4; ++other) {
        report_cards::ExamMarkSelection sheet = selection;
        sheet.subjectId = other;
        sheet.termId = other - 1;
        if (!report_cards::findExamMarkSheet(database, sheet))
            report_cards::saveExamMarkSheet(database, sheet, 50, 20, rows);
    }
    return rows;
}

} // namespace

static void BM_ExamMarkSheetOpen(benchmark::State& state)
{
    bench::openSchool();
    bench::measureWindowOpen<report_cards::frmExamMark>(state, [](auto& window) { return window.dbcClass; }, "classes");
}
BENCHMARK(BM_ExamMarkSheetOpen)->Unit(benchmark::kMillisecond);

static void BM_ExamMarkSheetSave(benchmark::State& state)
{
    report_cards::ExamMarkSelection selection;
    const QVector<report_cards::ExamMarkRow> rows = openSchoolExamMarkSheet(selection);
    db::Database& database = modMain::gcnMain();
    // Every pass saves under the same selection, so from the second one on it works on a sheet
    // that is already stored.
    for (auto _ : state)
        report_cards::saveExamMarkSheet(database, selection, 50, 20, rows);
    state.counters["students"] = double(rows.size());
    if (rows.size() != kSheetStudents)
        state.SkipWithError("fewer students than a sheet of sixty");
}
BENCHMARK(BM_ExamMarkSheetSave)->Unit(benchmark::kMillisecond);

static void BM_ExamMarkSheetLoad(benchmark::State& state)
{
    report_cards::ExamMarkSelection selection;
    openSchoolExamMarkSheet(selection);
    db::Database& database = modMain::gcnMain();
    // The sheet is stored ahead of the timed loop, so loading finds it whether or not the save
    // benchmark ran first.
    report_cards::saveExamMarkSheet(database, selection, 50, 20, openSchoolExamMarkSheet(selection));
    int shown = 0;
    for (auto _ : state)
        shown = int(report_cards::loadExamMarkSheet(database, selection).rows.size());
    state.counters["rows"] = shown;
}
BENCHMARK(BM_ExamMarkSheetLoad)->Unit(benchmark::kMillisecond);
