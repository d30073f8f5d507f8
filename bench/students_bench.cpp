// The student records on a large school: generating its data, finding and
// saving a student, and opening the parent master on every parent account.
#include "school_data.h"

#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "students/parent_master_window.h"
#include "students/student_record.h"

#include <QLabel>
#include <benchmark/benchmark.h>

namespace {

void openSchoolStudents()
{
    bench::openSchool();
}

} // namespace

// Generating a whole school (2,000 students with parents, kin and five years
// of classes) into a fresh in-memory database.
static void BM_GenerateSchool(benchmark::State& state)
{
    for (auto _ : state) {
        db::Database database;
        database.open(*db::ConnectionString::parse(QStringLiteral("Driver=SQLite;Database=:memory:")));
        db::MigrationRunner(database).applyAll();
        bench::generateSchool(database, bench::schoolSize());
        benchmark::DoNotOptimize(database.scalar(QStringLiteral("SELECT count(*) FROM Students")).toInt());
    }
}
BENCHMARK(BM_GenerateSchool)->Unit(benchmark::kMillisecond)->Iterations(3);

// The admission window's find: a student typed without leading zeros, with
// the parent account, parents, guardian and kin.
static void BM_FindStudent(benchmark::State& state)
{
    openSchoolStudents();
    students::Student student;
    int i = 0;
    for (auto _ : state) {
        const students::RecordResult result = student.FindStudent(modMain::gcnMain(), bench::studentNumber(i++ * 37));
        if (result.isError())
            state.SkipWithError("student not found");
    }
}
BENCHMARK(BM_FindStudent)->Unit(benchmark::kMicrosecond);

// Saving a found student again: the student, two parents and two kin in one transaction.
static void BM_UpdateStudent(benchmark::State& state)
{
    openSchoolStudents();
    students::Student student;
    student.FindStudent(modMain::gcnMain(), bench::studentNumber(499));
    student.FromClass = student.ToClass = QVariant();
    student.Father().Profession = student.mother().Profession = QVariant(QMetaType::fromType<int>());
    ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::MsgAnswer::Ok; });
    for (auto _ : state) {
        if (student.UpdateStudent(modMain::gcnMain(), bench::studentNumber(499)).isError())
            state.SkipWithError("update failed");
    }
    ui::setMessageBoxAnswerer(nullptr);
}
BENCHMARK(BM_UpdateStudent)->Unit(benchmark::kMillisecond);

// Opening the parent master on 1,500 parent accounts, first row shown.
static void BM_ParentMasterOpen(benchmark::State& state)
{
    openSchoolStudents();
    for (auto _ : state) {
        students::frmParentMaster window;
        benchmark::DoNotOptimize(window.lblStatus->text());
    }
}
BENCHMARK(BM_ParentMasterOpen)->Unit(benchmark::kMillisecond);
