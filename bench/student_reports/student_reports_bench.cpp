// The student report windows on a large school: opening each launcher, the
// enquiry-against-admission table of a year, the interest work table for every
// class and hobby, and the whole-school student list to its preview.
#include "quiet_messages.h"
#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_preview.h"
#include "shell/mod_main.h"
#include "student_reports/enquiry_admission_table.h"
#include "student_reports/general_report_window.h"
#include "student_reports/interest_records.h"
#include "student_reports/interest_report_window.h"
#include "student_reports/master_reports_window.h"
#include "student_reports/summary_reports_window.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace {

// Used both for filling the tables and for the ids the interest benchmark asks for, so the two
// stay in step.
constexpr int kHobbies = 20;

// Enquiries through the latest year (ten a school day) and hobbies for every student.
bool prepareInterests()
{
    if (!bench::openSchoolForReports().isEmpty())
        return false;
    db::Database& database = modMain::gcnMain();
    // Enquiries serve as the mark that the data is already there. The benchmark library may call a
    // benchmark function several times, and later calls return here. The mark can be relied on
    // because hobbies and enquiries are committed together.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM EnquiryInfo")).toInt() > 0)
        return true;
    // Enquiries are dated from the first day of the current year, the same year that the enquiry
    // table is later filled for.
    const QDate from = database.scalar(QStringLiteral("SELECT dfromdate FROM AcademicYear WHERE nYearID = ?"),
                                       {modMain::gnYearId})
                           .toDate();
    // One transaction spares a commit per statement and lets a failed fill leave nothing behind
    // that would pass for a complete one.
    db::Transaction transaction(database);
    // The admission benchmarks may have written the first hobbies already.
    db::PreparedStatement hobby = database.prepare(
        QStringLiteral("INSERT INTO Hobbies (id, Name) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM Hobbies WHERE id = ?)"));
    // The id is bound twice: once as the value to insert and once for the NOT EXISTS test.
    for (int id = 1; id <= kHobbies; ++id)
        hobby.exec({id, QStringLiteral("HOBBY %1").arg(id), id});
    // Hobbies of the generated roll (numbered from 1001); other benchmarks'
    // students have numbers that are not numeric.
    bench::InsertRows studentHobby(database, QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id)"),
                                   QStringLiteral("(?, ?)"));
    // The divisor runs from 1 to 7, so hobbies differ in how many students they have. Hobbies 7
    // and 14 have divisor 1 and go to every student, hobby 1 goes to even numbers, and hobby 6 to
    // every seventh number.
    for (int id = 1; id <= kHobbies; ++id)
        for (int number = 1001; number < 1001 + bench::schoolSize().students; ++number)
            if (number % (1 + id % 7) == 0)
                studentHobby.add({QString::number(number), id});
    bench::InsertRows enquiry(database,
                              QStringLiteral("INSERT INTO EnquiryInfo (nEnquiryId, denquirydate, vstudclass, "
                                             "vstudname)"),
                              QStringLiteral("(?, ?, ?, ?)"));
    // The day repeats after 300 rows and the class after 12. As 300 is a multiple of 12, the ten
    // enquiries of one day all name the same class: rows 0, 300 and 600 are all Class 1.
    for (int i = 0; i < 3000; ++i)
        enquiry.add({i + 1, from.addDays(i % 300), QStringLiteral("Class %1").arg(1 + i % 12),
                      QStringLiteral("ENQUIRY %1").arg(i)});
    // Both inserters are finished before the commit, so that everything they were given belongs to
    // the transaction.
    studentHobby.finish();
    enquiry.finish();
    transaction.commit();
    db::gatherStatistics(database);
    return true;
}

template <class Window>
void openLauncher(benchmark::State& state)
{
    // Preparing happens before the timed loop, so the large fill does not enter the figures.
    if (!prepareInterests()) {
        state.SkipWithError("the school could not be opened");
        return;
    }
    bench::QuietMessages messages;
    // The window is built and destroyed within each pass, so both are part of the measured time.
    for (auto _ : state) {
        Window window;
        benchmark::DoNotOptimize(&window);
    }
}

} // namespace

static void BM_OpenMasterReports(benchmark::State& state)
{
    openLauncher<student_reports::frmMasterReports>(state);
}
BENCHMARK(BM_OpenMasterReports)->Unit(benchmark::kMillisecond);

static void BM_OpenSummaryReports(benchmark::State& state)
{
    openLauncher<student_reports::frmSummaryReports>(state);
}
BENCHMARK(BM_OpenSummaryReports)->Unit(benchmark::kMillisecond);

static void BM_OpenGeneralReport(benchmark::State& state)
{
    openLauncher<student_reports::frmGeneralReport>(state);
}
BENCHMARK(BM_OpenGeneralReport)->Unit(benchmark::kMillisecond);

static void BM_OpenStudentInterestReport(benchmark::State& state)
{
    openLauncher<student_reports::frmRptHobbies>(state);
}
BENCHMARK(BM_OpenStudentInterestReport)->Unit(benchmark::kMillisecond);

static void BM_FillEnquiriesAgainstAdmissions(benchmark::State& state)
{
    if (!prepareInterests()) {
        state.SkipWithError("the school could not be opened");
        return;
    }
    for (auto _ : state)
        student_reports::FillEnqVsAdm(modMain::gcnMain(), modMain::gnYearId);
}
BENCHMARK(BM_FillEnquiriesAgainstAdmissions)->Unit(benchmark::kMillisecond);

static void BM_FillInterestTableAllClassesAllHobbies(benchmark::State& state)
{
    if (!prepareInterests()) {
        state.SkipWithError("the school could not be opened");
        return;
    }
    // The list is built once, outside the timed loop, and covers every hobby that prepareInterests
    // wrote.
    QVector<int> ids;
    for (int id = 1; id <= kHobbies; ++id)
        ids << id;
    for (auto _ : state)
        student_reports::InterestRecords::FillItems(modMain::gcnMain(), student_reports::Interest::Hobbies, ids, true,
                                                    QString(), QString());
}
BENCHMARK(BM_FillInterestTableAllClassesAllHobbies)->Unit(benchmark::kMillisecond);

// Print by admission number: the year's students laid out into the preview.
static void BM_WholeSchoolStudentList(benchmark::State& state)
{
    if (!prepareInterests()) {
        state.SkipWithError("the school could not be opened");
        return;
    }
    bench::QuietMessages messages;
    // One window serves all passes, so its opening is not measured here, only the click and the
    // layout it starts.
    student_reports::frmGeneralReport window;
    for (auto _ : state) {
        window.cmdprint->click();
        report::ReportPreview* preview = window.rptGeneral.lastPreview();
        if (!preview) {
            // Without a preview the last message kept by QuietMessages becomes the reason shown.
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(qPrintable(messages.last));
            break;
        }
        // Each preview is deleted here so that they do not pile up over the passes, with the clock
        // stopped so that the deletion is not counted.
        state.PauseTiming();
        delete preview;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeSchoolStudentList)->Unit(benchmark::kMillisecond);
