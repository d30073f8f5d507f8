// The report-card window on a large school: opening it, and choosing a
// student's card so that it loads.
#include "school_data.h"
#include "quiet_messages.h"
#include "window_open.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/exam_mark_window.h"
#include "shell/mod_main.h"

#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCommentsExamMarkWindow = 200;
constexpr int kExamTypesExamMarkWindow = 6;
// Main subjects of their own ids, each with two sub-subjects, taken by every class.
constexpr int kMainSubjectsExamMarkWindow = 8;
constexpr int kFirstMainId = 1100;

// The generated school with secondary levels for the upper half of its
// classes, a list of comments and assessment types, and subjects for its cards.
void openSchoolExamMarkWindow()
{
    db::Database& database = bench::openSchoolInLatestYear();
    // Other benchmarks add comments and assessment types of their own ids.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Subjects WHERE nsubjectid = ?"), {kFirstMainId}).toInt() > 0)
        return;
    db::Transaction transaction(database);
    database.exec(QStringLiteral("UPDATE Classes SET nLevelID = CASE WHEN nclassid > 6 THEN 3 ELSE 1 END "
                                 "WHERE nLevelID IS NULL"));
    db::PreparedStatement comment =
        database.prepare(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (?, ?)"));
    for (int id = 1; id <= kCommentsExamMarkWindow; ++id)
        comment.exec({id, QStringLiteral("Comment number %1 on the term's work").arg(id)});
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ExamTypes WHERE nExamTypeid = 1")).toInt() == 0) {
        db::PreparedStatement type =
            database.prepare(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, ?)"));
        for (int id = 1; id <= kExamTypesExamMarkWindow; ++id)
            type.exec({id, QStringLiteral("ASSESSMENT %1").arg(id)});
    }
    db::PreparedStatement subject = database.prepare(
        QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, ?)"));
    db::PreparedStatement classSubject = database.prepare(
        QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                       "SELECT ?, nclassid, 0, ?, 5 FROM Classes WHERE nclassid <= ?"));
    for (int main = kFirstMainId; main < kFirstMainId + kMainSubjectsExamMarkWindow; ++main) {
        subject.exec({main, QStringLiteral("CARD SUBJECT %1").arg(main), QStringLiteral("C%1").arg(main), 0});
        for (int part = 1; part <= 2; ++part)
            subject.exec({main * 10 + part, QStringLiteral("CARD SUBJECT %1 PART %2").arg(main).arg(part),
                          QStringLiteral("C%1").arg(main * 10 + part), main});
        classSubject.exec({modMain::gnYearId, main, bench::schoolSize().classes});
    }
    transaction.commit();
    db::gatherStatistics(database);
}

} // namespace

static void BM_ExamMarkWindowOpen(benchmark::State& state)
{
    openSchoolExamMarkWindow();
    bench::measureWindowOpen<report_cards::frmExamMarkII>(state, [](auto& window) { return window.dbcClass; }, "classes");
}
BENCHMARK(BM_ExamMarkWindowOpen)->Unit(benchmark::kMillisecond);

static void BM_ExamMarkCardLoad(benchmark::State& state)
{
    openSchoolExamMarkWindow();
    bench::QuietMessages messages;
    report_cards::frmExamMarkII window;
    bench::pickAt(window.dbcClass, 0);
    bench::pickAt(window.dbcDivision, 0);
    bench::pickAt(window.dbcSubject, 0);
    bench::pickAt(window.dbcExamType, 0);
    bench::pickInTurn(state, window.dbcSubject, window.dbcSubject->count());
    const int rows = window.flxGrid->rowCount() - 1;
    // The class's subjects of the other benchmarks are on its card too.
    if (!messages.last.isEmpty() || rows < 2 * kMainSubjectsExamMarkWindow)
        state.SkipWithError(qPrintable(QStringLiteral("%1 subjects loaded: ").arg(rows) + messages.last));
}
BENCHMARK(BM_ExamMarkCardLoad)->Unit(benchmark::kMillisecond);
