// The grade service on a large school's mark sheets: a student's year of
// grades, every grade of every sheet computed and written, and one keystroke's
// grades on a mark sheet, over five years of sheets.
#include "statement_count.h"
#include "exam_sheets.h"
#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "report_cards/grade_service.h"
#include "shell/mod_main.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Five years of sheets: in every year, ten subjects, three terms and two
// assessment types of the benchmark's own (ids apart from those other
// benchmarks use) for every class division of that year's roll, and for a
// class of thirty students whose level has bands.
constexpr int kSubjects = 10;
constexpr int kTerms = 3;
constexpr int kFirstType = 901;
constexpr int kTypes = 2;
constexpr int kBenchClass = 901;
constexpr int kBenchLevel = 901;
constexpr int kBenchStudents = 30;
const QString kStudent = QStringLiteral("G01");

// The benchmark's sheets of every class division of the year: every subject, term and assessment type.
void addSheets(db::Database& database, int yearId, const QList<bench::DivisionRoll>& divisions)
{
    bench::ExamSheetWriter sheets(database);
    for (const bench::DivisionRoll& division : divisions)
        for (int subject = 1; subject <= kSubjects; ++subject)
            for (int term = 1; term <= kTerms; ++term)
                for (int type = kFirstType; type < kFirstType + kTypes; ++type)
                    sheets.add(division.classId, division.division, subject, term, type, yearId, division.students);
    sheets.finish();
}

// The school with the benchmark's sheets, in its latest year; the program's connection.
db::Database& openSchoolGradeService()
{
    db::Database& database = bench::openSchoolInLatestYear();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ExamMarkHDR WHERE nClassID = ?"), {kBenchClass}).toInt() > 0)
        return database;
    db::Transaction transaction(database);
    bench::DivisionRoll benchClass{kBenchClass, QStringLiteral("A"), {}};
    for (int s = 1; s <= kBenchStudents; ++s)
        benchClass.students << QStringLiteral("G%1").arg(s, 2, 10, QLatin1Char('0'));
    database.exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (?, 'GRADE BENCH', ?)"),
                  {kBenchClass, kBenchLevel});
    bench::addGradeBands(database, kBenchLevel, {{100, "A"}, {79, "B"}, {59, "C"}, {39, "D"}, {19, "E"}});
    QList<int> subjects;
    for (int subject = 1; subject <= kSubjects; ++subject)
        subjects << subject;
    bench::addSheetLists(database, subjects, {1, 2, 3}, {kFirstType, kFirstType + 1});
    bench::Rows years(database, QStringLiteral("SELECT nYearID FROM AcademicYear ORDER BY nYearID"));
    while (years.next()) {
        const int yearId = years.value(0).toInt();
        QList<bench::DivisionRoll> divisions = bench::divisionRolls(database, yearId);
        divisions << benchClass;
        addSheets(database, yearId, divisions);
    }
    transaction.commit();
    db::gatherStatistics(database);
    return database;
}

// The sheet the single-sheet benchmarks edit: subject 4 in term 2 under the
// first assessment type.
report_cards::SheetScope editedSheet()
{
    return {kBenchClass, QStringLiteral("A"), 4, 2, kFirstType, modMain::gnYearId, kStudent};
}

// Runs the work on each sheet of the bench student's year in turn: every
// subject, term and assessment type.
template <class Work>
void forEverySheetOfTheYear(Work work)
{
    for (int subject = 1; subject <= kSubjects; ++subject)
        for (int term = 1; term <= kTerms; ++term)
            for (int type = kFirstType; type < kFirstType + kTypes; ++type)
                work(report_cards::SheetScope{kBenchClass, QStringLiteral("A"), subject, term, type, modMain::gnYearId,
                                              kStudent});
}

// Times the writes of `grades` (which returns the year's total grade), one
// transaction an iteration; the run fails when no year grade comes back.
template <class Grades>
void timeGradeWrites(benchmark::State& state, db::Database& database, Grades grades)
{
    QString last;
    const bench::StatementCount statements(state, database);
    for (auto _ : state) {
        db::Transaction transaction(database);
        last = grades();
        transaction.commit();
    }
    if (last.isEmpty())
        state.SkipWithError("no year grade");
}

} // namespace

// Every sheet of the student's year in turn as the edited sheet: its six
// grades computed and the five written, in one transaction, through the
// service's whole-chain calls.
static void BM_StudentYearOfGrades(benchmark::State& state)
{
    db::Database& database = openSchoolGradeService();
    using namespace report_cards;
    timeGradeWrites(state, database, [&] {
        QString yearTotal;
        forEverySheetOfTheYear([&](const SheetScope& sheet) {
            const SheetGrades grades = CalcSheetGrades(database, sheet, {QStringLiteral("37.5"), 50});
            UpdateSheetGrades(database, sheet, grades);
            yearTotal = grades.yearTotal;
        });
        return yearTotal;
    });
}
BENCHMARK(BM_StudentYearOfGrades)->Unit(benchmark::kMillisecond);

// The grade chain of one edited sheet, each grade through its own Calc* and
// Update* call; the year's total grade.
static QString gradeChainOneByOne(db::Database& database, const report_cards::SheetScope& sheet,
                                  const report_cards::EditedMark& edited)
{
    using namespace report_cards;
    CalcExamGrade(database, sheet, edited);
    UpdateTermGrade(database, sheet, CalcTermGrade(database, sheet, edited));
    UpdateYearGrade(database, sheet, CalcYearGrade(database, sheet, edited));
    UpdateExamTotalGrade(database, sheet, CalcExamTotalGrade(database, sheet, edited));
    UpdateTermTotalGrade(database, sheet, CalcTermTotalGrade(database, sheet, edited));
    const QString yearTotal = CalcYearTotalGrade(database, sheet, edited);
    UpdateYearTotalGrade(database, sheet, yearTotal);
    return yearTotal;
}

// The same year, each grade through its own Calc* and Update* call.
static void BM_StudentYearOfGradesOneByOne(benchmark::State& state)
{
    db::Database& database = openSchoolGradeService();
    using namespace report_cards;
    timeGradeWrites(state, database, [&] {
        QString yearTotal;
        forEverySheetOfTheYear([&](const SheetScope& sheet) {
            const EditedMark edited{QStringLiteral("37.5"), 50};
            yearTotal = gradeChainOneByOne(database, sheet, edited);
        });
        return yearTotal;
    });
}
BENCHMARK(BM_StudentYearOfGradesOneByOne)->Unit(benchmark::kMillisecond);

// One edited sheet: the six grades of the grade chain and the five writers.
static void BM_StudentGradeChain(benchmark::State& state)
{
    db::Database& database = openSchoolGradeService();
    using namespace report_cards;
    const SheetScope sheet = editedSheet();
    const EditedMark edited{QStringLiteral("37.5"), 50};
    timeGradeWrites(state, database, [&] { return gradeChainOneByOne(database, sheet, edited); });
}
BENCHMARK(BM_StudentGradeChain)->Unit(benchmark::kMillisecond);

// One keystroke on an exam mark sheet: the six grades of the typed mark, each
// through its own computation under the exam mark sheets' rules, for a student
// with five years of sheets.
static void BM_ExamMarkKeystroke(benchmark::State& state)
{
    db::Database& database = openSchoolGradeService();
    using namespace report_cards;
    const SheetScope sheet = editedSheet();
    const EditedMark edited{QStringLiteral("37.5"), QStringLiteral("50")};
    const GradeRules rules = kExamMarkGradeRules;
    QString last;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcExamGrade(database, sheet, edited, rules));
        benchmark::DoNotOptimize(CalcTermGrade(database, sheet, edited, rules));
        benchmark::DoNotOptimize(CalcYearGrade(database, sheet, edited, rules));
        benchmark::DoNotOptimize(CalcExamTotalGrade(database, sheet, edited, rules));
        benchmark::DoNotOptimize(CalcTermTotalGrade(database, sheet, edited, rules));
        last = CalcYearTotalGrade(database, sheet, edited, rules);
    }
    if (last.isEmpty())
        state.SkipWithError("no year grade");
}
BENCHMARK(BM_ExamMarkKeystroke)->Unit(benchmark::kMillisecond);

// The same keystroke's six grades from one read of the student's sheets.
static void BM_ExamMarkKeystrokeAtOnce(benchmark::State& state)
{
    db::Database& database = openSchoolGradeService();
    using namespace report_cards;
    const SheetScope sheet = editedSheet();
    const EditedMark edited{QStringLiteral("37.5"), QStringLiteral("50")};
    QString last;
    for (auto _ : state)
        last = CalcSheetGrades(database, sheet, edited, kExamMarkGradeRules).yearTotal;
    if (last.isEmpty())
        state.SkipWithError("no year grade");
}
BENCHMARK(BM_ExamMarkKeystrokeAtOnce)->Unit(benchmark::kMillisecond);
