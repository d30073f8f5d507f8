// The student-record windows on a large school: promoting a class of 60,
// giving a division of 60 its roll numbers, and the student search following
// the typed beginning of a name.
#include "statement_count.h"
#include "school_data.h"
#include "quiet_messages.h"
#include "floor_counters.h"
#include "window_open.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "students/class_number_window.h"
#include "students/promotion_window.h"
#include "students/student_search_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBenchClassStudentWindows = 90;
constexpr int kClassSize = 60;
const QString kClassName = QStringLiteral("BENCH CLASS");

// A class of 60 in the latest year of the generated school, and a class to promote it to.
void prepareClass()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    modMain::gnYearId = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Classes WHERE nclassid = ?"), {kBenchClassStudentWindows}).toInt() > 0)
        return;
    db::Transaction transaction(database);
    // Of the first level, so that the secondary benchmarks keep to the generated classes.
    database.exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (?, ?, 1), (?, ?, 1)"),
                  {kBenchClassStudentWindows, kClassName, kBenchClassStudentWindows + 1, QStringLiteral("BENCH NEXT")});
    database.exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, 'A', 0),"
                                 " (?, ?, 'A', 0)"),
                  {modMain::gnYearId, kBenchClassStudentWindows, modMain::gnYearId, kBenchClassStudentWindows + 1});
    const QStringList names{"AMANI", "BARAKA", "CHEPKOECH", "DALIA", "EMEKA", "FARAH"};
    for (int i = 0; i < kClassSize; ++i) {
        // Admission numbers 92000.. (the division of sixty of the attendance
        // benchmarks has 90001..90060, the primary mark sheets 97001..).
        const QString number = QString::number(92000 + i);
        database.exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, smiddlename, slastname, sactive)"
                                     " VALUES (?, ?, ?, ?, 'Y')"),
                      {number, names.at(i % names.size()), i % 3 == 0 ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("M")),
                       QStringLiteral("PUPIL %1").arg(i)});
        database.exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid, promoted)"
                                     " VALUES (?, ?, ?, 'A', 0, 'N')"),
                      {number, modMain::gnYearId, kBenchClassStudentWindows});
        database.exec(QStringLiteral("INSERT INTO FeeReceiptHdr (nreceiptno, sadmnno) VALUES (?, ?)"), {900000 + i, number});
        database.exec(QStringLiteral("INSERT INTO FeeReceiptDet (nreceiptno, nSNo) VALUES (?, 1), (?, 2)"),
                      {900000 + i, 900000 + i});
    }
    transaction.commit();
    db::gatherStatistics(database);
}

// Puts the class back where it was before a promotion.
void undoPromotion()
{
    db::Database& database = modMain::gcnMain();
    db::Transaction transaction(database);
    database.exec(QStringLiteral("DELETE FROM StudentClass WHERE nYearID = ? AND nclassid = ?"),
                  {modMain::gnYearId + 1, kBenchClassStudentWindows + 1});
    database.exec(QStringLiteral("UPDATE StudentClass SET promoted = 'N' WHERE nYearID = ? AND nclassid = ?"),
                  {modMain::gnYearId, kBenchClassStudentWindows});
    transaction.commit();
}

} // namespace

// Save on a class of 60: the new rows, the current classes, the receipts and
// the old rows in one transaction, then the window's lists read again.
static void BM_PromoteClassOf60(benchmark::State& state)
{
    prepareClass();
    bench::QuietMessages messages;
    students::frmPromotion window;
    bench::BatchClock batch;
    for (auto _ : state) {
        state.PauseTiming();
        undoPromotion();
        bench::pickText(window.cmbFromClass, kClassName);
        bench::pickText(window.cmbToClass, QStringLiteral("BENCH NEXT"));
        window.cmbTodivision->setEditText(QStringLiteral("A"));
        const int listed = window.lstStudent->count();
        state.ResumeTiming();
        batch.start();
        window.cmdButtons[0]->click();
        batch.stop();
        state.PauseTiming();
        if (listed != kClassSize || messages.last != QLatin1String("Students Promotion Complete "))
            state.SkipWithError(qPrintable(QStringLiteral("listed %1, said %2").arg(listed).arg(messages.last)));
        state.ResumeTiming();
    }
    // The floor: the class's new rows, its old rows left and the students' current class.
    bench::Floor floor(modMain::gcnMain());
    floor.inserted(QStringLiteral("StudentClass"), QStringLiteral("nYearID = ? AND nclassid = ?"),
                   {modMain::gnYearId + 1, kBenchClassStudentWindows + 1});
    floor.updated(QStringLiteral("StudentClass"), {QStringLiteral("sadmnno"), QStringLiteral("nYearID")},
                  {QStringLiteral("promoted")}, QStringLiteral("nYearID = ? AND nclassid = ?"), {modMain::gnYearId, kBenchClassStudentWindows});
    floor.updated(QStringLiteral("Students"), {QStringLiteral("sAdmnNo")}, {QStringLiteral("nCurrentClassId")},
                  QStringLiteral("sAdmnNo IN (SELECT sadmnno FROM StudentClass WHERE nYearID = ? AND nclassid = ?)"),
                  {modMain::gnYearId, kBenchClassStudentWindows});
    bench::reportFloor(state, batch, floor);
    undoPromotion();
}
BENCHMARK(BM_PromoteClassOf60)->Unit(benchmark::kMillisecond);

// Choosing the division lists its 60 students in name order; Process numbers
// them and Save writes the numbers in one transaction.
static void BM_ClassNumbersForDivisionOf60(benchmark::State& state)
{
    prepareClass();
    bench::QuietMessages messages;
    students::frmClassNo window;
    const QString period = modMain::gcnMain()
                               .scalar(QStringLiteral("SELECT speriod FROM AcademicYear WHERE nYearID = ?"), {modMain::gnYearId})
                               .toString();
    window.cmbYear->setCurrentIndex(window.cmbYear->findText(period));
    const bench::StatementCount statements(state, modMain::gcnMain());
    for (auto _ : state) {
        bench::pickText(window.cmbClass, kClassName);
        window.cmdProcess->click();
        window.cmdUpdate->click();
        if (window.studentRows() != kClassSize || messages.last != QLatin1String("Data Saved Successfully"))
            state.SkipWithError("the division was not numbered");
    }
}
BENCHMARK(BM_ClassNumbersForDivisionOf60)->Unit(benchmark::kMillisecond);

// One keystroke in the Name mode: the search runs again and the grid is refilled.
static void BM_SearchByNamePrefix(benchmark::State& state)
{
    prepareClass();
    students::frmSearchMember window;
    window.Option1->click();
    const QStringList prefixes{QStringLiteral("A"), QStringLiteral("AN"), QStringLiteral("B"), QStringLiteral("CH")};
    int i = 0;
    int listed = 0;
    for (auto _ : state) {
        window.txtFindText->setText(prefixes.at(i++ % prefixes.size()));
        listed = window.MSHFlexMemberDetails->model()->rowCount() - 1;
    }
    state.counters["students listed"] = listed;
}
BENCHMARK(BM_SearchByNamePrefix)->Unit(benchmark::kMillisecond);
