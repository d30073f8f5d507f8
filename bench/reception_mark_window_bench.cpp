// The reception mark sheet on a large school: opening the window, and
// choosing a student so that the stored sheet loads.
#include "school_data.h"
#include "quiet_messages.h"
#include "window_open.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/reception_mark_sheet.h"
#include "report_cards/reception_mark_window.h"
#include "shell/mod_main.h"

#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

// The sheets saved in BM_ReceptionSheetLoad have this many topics too, and that benchmark fails
// unless the window shows exactly this many rows.
constexpr int kTopics = 15;
constexpr int kExamTypes = 6;

// The generated school with its lower classes at the reception levels, the
// reception topics and assessment types.
void openSchoolReceptionMarkWindow()
{
    db::Database& database = bench::openSchoolInLatestYear();
    // A benchmark function can run more than once while the library settles its iteration count,
    // so topics already stored end the set-up here.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM RecpMstr")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    // Fills in only classes without a level: class 6 gets level 1 and class 7 gets level 3, while
    // a level already set is kept.
    database.exec(QStringLiteral("UPDATE Classes SET nLevelID = CASE WHEN nclassid > 6 THEN 3 ELSE 1 END "
                                 "WHERE nLevelID IS NULL"));
    db::PreparedStatement topic =
        database.prepare(QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES (?, ?, ?)"));
    for (int id = 1; id <= kTopics; ++id)
        topic.exec({id, QStringLiteral("Early years topic %1").arg(id), QStringLiteral("What topic %1 covers").arg(id)});
    // Type 1 stands for the whole set: if it is there, none of the six is inserted.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ExamTypes WHERE nExamTypeid = 1")).toInt() == 0) {
        db::PreparedStatement type =
            database.prepare(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, ?)"));
        for (int id = 1; id <= kExamTypes; ++id)
            type.exec({id, QStringLiteral("ASSESSMENT %1").arg(id)});
    }
    transaction.commit();
    db::gatherStatistics(database);
}

} // namespace

static void BM_ReceptionWindowOpen(benchmark::State& state)
{
    openSchoolReceptionMarkWindow();
    bench::measureWindowOpen<report_cards::frmRecp>(state, [](auto& window) { return window.dbcClass; }, "classes");
}
BENCHMARK(BM_ReceptionWindowOpen)->Unit(benchmark::kMillisecond);

// Every student of the first reception division has a sheet of every topic;
// each iteration chooses the next student.
static void BM_ReceptionSheetLoad(benchmark::State& state)
{
    openSchoolReceptionMarkWindow();
    // Declared before the window and so destroyed after it, which keeps message boxes answered for
    // the window's whole life.
    bench::QuietMessages messages;
    report_cards::frmRecp window;
    // The class, division and assessment type are settled before the students are counted, because
    // the count and the keys below are read from the window's own boxes.
    bench::pickAt(window.dbcClass, 0);
    bench::pickAt(window.dbcDivision, 0);
    bench::pickAt(window.dbcExamType, 0);
    const int students = window.dbcStudent->count();
    // The box gives only the term's name, but a sheet is keyed by id. Without an id for that name
    // in the current year no sheet can be saved, so the run stops.
    const std::optional<int> term =
        report_cards::termIdInYear(modMain::gcnMain(), window.dbcTerm->currentText(), modMain::gnYearId);
    if (!term) {
        state.SkipWithError("the first term listed is not the year's");
        return;
    }
    // Untimed preparation: choosing each student in turn lets the key be read from the window, so
    // the sheet is saved under the values the window itself holds.
    for (int i = 0; i < students; ++i) {
        window.dbcStudent->setCurrentIndex(i);
        QVector<report_cards::ReceptionTopicComment> rows;
        // The topics are handed over from 15 down to 1, the reverse of their ids.
        for (int topic = kTopics; topic >= 1; --topic)
            rows.append({QStringLiteral("Early years topic %1").arg(topic), QStringLiteral("Comment on topic %1").arg(topic)});
        report_cards::ReportCardKey key;
        key.classId = window.dbcClass->currentId().toInt();
        key.division = window.dbcDivision->currentText();
        key.termId = *term;
        key.admnNo = window.dbcStudent->currentId().toString();
        key.examTypeId = window.dbcExamType->currentId().toInt();
        key.yearId = modMain::gnYearId;
        report_cards::saveReceptionSheet(modMain::gcnMain(), key, {QStringLiteral("Settled in"), QStringLiteral("A child"),
                                                                   QStringLiteral("-"), QStringLiteral("A teacher")},
                                         rows);
    }
    bench::pickInTurn(state, window.dbcStudent, students);
    const int rows = window.sheetRowCount();
    // The messages cover everything since the window was built, including the choices made during
    // preparation, but the row count is that of the last sheet loaded. With no students the timing
    // would mean nothing, so that is an error as well.
    if (!messages.last.isEmpty() || students == 0 || rows != kTopics)
        state.SkipWithError(qPrintable(QStringLiteral("%1 students, %2 topics loaded: ").arg(students).arg(rows)
                                       + messages.last));
}
BENCHMARK(BM_ReceptionSheetLoad)->Unit(benchmark::kMillisecond);
