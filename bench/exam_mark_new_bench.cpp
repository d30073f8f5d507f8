// The mark sheet with comments on a large school: opening the window, and
// choosing a student so that the card loads (every other student's stored).
#include "school_data.h"
#include "secondary_bench_subjects.h"
#include "quiet_messages.h"
#include "window_open.h"

#include "platform/db/database.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/comment_sheet_windows.h"
#include "report_cards/report_card.h"
#include "shell/mod_main.h"

#include <benchmark/benchmark.h>

namespace {

// The generated school with the secondary benchmarks' subjects: its last
// secondary class takes five subjects under an assessment type of its own.
void openSchoolExamMarkNew()
{
    bench::openSecondarySchool();
}

} // namespace

static void BM_ExamMarkNewOpen(benchmark::State& state)
{
    openSchoolExamMarkNew();
    bench::measureWindowOpen<report_cards::CommentSheetForm>(state, [](auto& window) { return window.dbcClass; }, "classes",
                                                            report_cards::cardCommentSheet());
}
BENCHMARK(BM_ExamMarkNewOpen)->Unit(benchmark::kMillisecond);

// Each iteration chooses the next student of the first division.
static void BM_ExamMarkNewLoad(benchmark::State& state)
{
    openSchoolExamMarkNew();
    bench::QuietMessages messages;
    report_cards::CommentSheetForm window(report_cards::cardCommentSheet());
    const int lastClass = modMain::gcnMain()
                              .scalar(QStringLiteral("SELECT max(nclassid) FROM ClassSubjects WHERE nyearid = ?"),
                                      {modMain::gnYearId})
                              .toInt();
    bench::pickAt(window.dbcClass, window.dbcClass->findData(lastClass));
    bench::pickAt(window.dbcExamType, window.dbcExamType->findData(bench::kSecondaryExamTypeId));
    const int students = window.dbcSubject->count();
    if (students == 0 || window.dbcExamType->currentIndex() < 0) {
        state.SkipWithError("no student or assessment type listed");
        return;
    }
    // Every other student has a stored card with a comment on each subject.
    bench::pickAt(window.dbcSubject, 0);
    QVector<report_cards::CardSubjectComment> comments;
    for (int row = 0; row < window.sheetRowCount(); ++row)
        comments.append({window.cellId(row, report_cards::CommentSheetForm::SubjectIdColumn).toInt(), 0});
    for (int i = 0; i < students; i += 2) {
        window.dbcSubject->setCurrentIndex(i);
        report_cards::ReportCardKey key;
        key.classId = window.dbcClass->currentId().toInt();
        key.division = window.dbcDivision->currentText();
        key.termId = report_cards::termIdInYear(modMain::gcnMain(), window.dbcTerm->currentText(), modMain::gnYearId)
                         .value_or(0);
        key.admnNo = window.dbcSubject->currentId().toString();
        key.examTypeId = window.dbcExamType->currentId().toInt();
        key.yearId = modMain::gnYearId;
        report_cards::saveCardComments(modMain::gcnMain(), key, QStringLiteral("A bench card"), comments);
    }
    bench::pickInTurn(state, window.dbcSubject, students);
    if (!messages.last.isEmpty() || window.sheetRowCount() == 0)
        state.SkipWithError(qPrintable(QStringLiteral("%1 subjects loaded: ").arg(window.sheetRowCount()) + messages.last));
}
BENCHMARK(BM_ExamMarkNewLoad)->Unit(benchmark::kMillisecond);
