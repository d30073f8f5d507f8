// The score sheet and the exam mark-sheet report launcher on a large school:
// opening each window, building the class score sheet of a class of sixty,
// and printing the mark list, the score chart and the exam mark sheet.
#include "exam_sheets.h"
#include "school_data.h"
#include "quiet_messages.h"
#include "window_open.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_preview.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/exam_mark_report_window.h"
#include "report_cards/score_sheet_window.h"
#include "shell/mod_main.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

// Ids of the benchmark's own, apart from those other benchmarks use.
constexpr int kClass = 7001;
constexpr int kLevel = 7001;
constexpr int kFirstSubjectScoreSheet = 7001;
constexpr int kSubjectsScoreSheet = 10;
constexpr int kFirstTerm = 7001;
constexpr int kTermsScoreSheet = 3;
constexpr int kFirstTypeScoreSheet = 7001;
constexpr int kTypesScoreSheet = 2;
constexpr int kStudents = 60;
const QString kClassNameScoreSheet = QStringLiteral("SCORE BENCH");

// The generated school with, in every year, sheets of ten subjects in three
// terms and two assessment types for a class of sixty, and in the latest year
// sheets of the ten subjects in its three terms for every class division.
void openSchoolScoreSheet()
{
    bench::openSchoolForReports();
    db::Database& database = modMain::gcnMain();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Classes WHERE nclassid = ?"), {kClass}).toInt() > 0)
        return;
    db::Transaction transaction(database);
    database.exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (?, ?, ?)"),
                  {kClass, kClassNameScoreSheet, kLevel});
    bench::addGradeBands(database, kLevel, {{100, "A"}, {79, "B"}, {59, "C"}, {49, "D"}});
    for (int type = kFirstTypeScoreSheet; type < kFirstTypeScoreSheet + kTypesScoreSheet; ++type)
        database.exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, ?)"),
                      {type, QStringLiteral("SCORE ASSESSMENT %1").arg(type)});
    for (int term = 0; term < kTermsScoreSheet; ++term)
        database.exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (?, ?, ?, ?, ?)"),
                      {kFirstTerm + term, QStringLiteral("SCORE TERM %1").arg(term + 1), QDate(2026, 1 + 4 * term, 1),
                       QDate(2026, 3 + 4 * term, 28), modMain::gnYearId});
    db::PreparedStatement subject = database.prepare(
        QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname) VALUES (?, ?, ?)"));
    db::PreparedStatement setup = database.prepare(QStringLiteral(
        "INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) VALUES (?, ?, 0, ?, 50, 20)"));
    db::PreparedStatement classSubject = database.prepare(QStringLiteral(
        "INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES (?, ?, 0, ?, 5)"));
    for (int id = kFirstSubjectScoreSheet; id < kFirstSubjectScoreSheet + kSubjectsScoreSheet; ++id) {
        subject.exec({id, QStringLiteral("SCORE SUBJECT %1").arg(id), QStringLiteral("S%1").arg(id % 100)});
        for (int type = kFirstTypeScoreSheet; type < kFirstTypeScoreSheet + kTypesScoreSheet; ++type)
            setup.exec({type, kClass, id});
        classSubject.exec({modMain::gnYearId, kClass, id});
    }

    QList<int> years;
    QSqlQuery yearRows = database.exec(QStringLiteral("SELECT nYearID FROM AcademicYear ORDER BY nYearID"));
    while (yearRows.next())
        years << yearRows.value(0).toInt();
    QStringList students;
    db::PreparedStatement student = database.prepare(
        QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES (?, ?, 'BENCH', 'Y')"));
    db::PreparedStatement roll = database.prepare(QStringLiteral(
        "INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid, promoted) VALUES (?, ?, ?, 'A', 0, 'N')"));
    for (int s = 1; s <= kStudents; ++s) {
        students << QStringLiteral("SB%1").arg(s, 2, 10, QLatin1Char('0'));
        student.exec({students.last(), QStringLiteral("PUPIL %1").arg(s)});
        for (const int year : years)
            roll.exec({students.last(), year, kClass});
    }
    for (const int year : years)
        database.exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, 'A', 0)"),
                      {year, kClass});

    bench::ExamSheetWriter sheets(database, QStringLiteral("B"));
    const auto addSheets = [&](int classId, const QString& division, const QStringList& pupils, int year, int types) {
        for (int id = kFirstSubjectScoreSheet; id < kFirstSubjectScoreSheet + kSubjectsScoreSheet; ++id)
            for (int term = kFirstTerm; term < kFirstTerm + kTermsScoreSheet; ++term)
                for (int type = kFirstTypeScoreSheet; type < kFirstTypeScoreSheet + types; ++type)
                    sheets.add(classId, division, id, term, type, year, pupils);
    };
    for (const int year : years)
        addSheets(kClass, QStringLiteral("A"), students, year, kTypesScoreSheet);
    for (const bench::DivisionRoll& roll : bench::divisionRolls(database, modMain::gnYearId, kClass))
        addSheets(roll.classId, roll.division, roll.students, modMain::gnYearId, 1);
    sheets.finish();
    transaction.commit();
    db::gatherStatistics(database);
}

// A score sheet window on the bench class's first assessment type, every subject.
void chooseClass(report_cards::frmScoreSheet& window)
{
    bench::pickText(window.cmbExam, QStringLiteral("SCORE ASSESSMENT %1").arg(kFirstTypeScoreSheet));
    bench::pickText(window.cmbSubject, QStringLiteral("<All Subjects>"));
    bench::pickText(window.cmbClass, kClassNameScoreSheet);
}

void closePreview(report::ReportControl& control)
{
    delete control.lastPreview();
}

// Division A of the bench's class chosen on the score sheet; each iteration
// runs the command that shows one of its reports and closes the preview.
template <class ShowReport>
void measureScoreSheetReport(benchmark::State& state, ShowReport showReport)
{
    openSchoolScoreSheet();
    bench::QuietMessages messages;
    report_cards::frmScoreSheet window;
    chooseClass(window);
    bench::pickText(window.cmbDivision, QStringLiteral("A"));
    int pages = 0;
    for (auto _ : state) {
        showReport(window);
        pages = window.rptMarkSheet.lastPreview() ? 1 : 0;
        closePreview(window.rptMarkSheet);
    }
    if (!messages.last.isEmpty() || pages == 0)
        state.SkipWithError(qPrintable(QStringLiteral("no preview: ") + messages.last));
}

} // namespace

static void BM_ScoreSheetWindowOpen(benchmark::State& state)
{
    openSchoolScoreSheet();
    bench::measureWindowOpen<report_cards::frmScoreSheet>(state, [](auto& window) { return window.cmbClass; }, "classes");
}
BENCHMARK(BM_ScoreSheetWindowOpen)->Unit(benchmark::kMillisecond);

static void BM_ExamMarkReportWindowOpen(benchmark::State& state)
{
    openSchoolScoreSheet();
    bench::measureWindowOpen<report_cards::frmRPTExamMark>(state, [](auto& window) { return window.dbcTerm; }, "terms");
}
BENCHMARK(BM_ExamMarkReportWindowOpen)->Unit(benchmark::kMillisecond);

// Choosing the division builds the class score sheet of sixty students and ten subjects.
static void BM_ClassScoreSheet60(benchmark::State& state)
{
    openSchoolScoreSheet();
    bench::QuietMessages messages;
    report_cards::frmScoreSheet window;
    chooseClass(window);
    for (auto _ : state)
        bench::pickText(window.cmbDivision, QStringLiteral("A"));
    const int rows = window.MSHFScoreSheet->rowCount();
    const QString rank = rows > 0 ? window.MSHFScoreSheet->item(0, 3 + kSubjectsScoreSheet + 4)->text() : QString();
    if (!messages.last.isEmpty() || rows != kStudents || rank != QLatin1String("1"))
        state.SkipWithError(qPrintable(QStringLiteral("%1 students, first rank %2: ").arg(rows).arg(rank) + messages.last));
}
BENCHMARK(BM_ClassScoreSheet60)->Unit(benchmark::kMillisecond);

// A double-click on a student's row: the mark list printed to its preview.
static void BM_MarkListReport(benchmark::State& state)
{
    measureScoreSheetReport(state, [](report_cards::frmScoreSheet& window) { window.MSHFScoreSheet_DblClick(0); });
}
BENCHMARK(BM_MarkListReport)->Unit(benchmark::kMillisecond);

// "&View Chart" for the class of sixty: its whole query handed to the report.
static void BM_ScoreChartReport(benchmark::State& state)
{
    measureScoreSheetReport(state, [](report_cards::frmScoreSheet& window) { window.cmdViewScoreSheet->click(); });
}
BENCHMARK(BM_ScoreChartReport)->Unit(benchmark::kMillisecond);

// "&Print" of the launcher: one student's exam mark sheet of a term and type.
static void BM_ExamMarkSheetReport(benchmark::State& state)
{
    openSchoolScoreSheet();
    bench::QuietMessages messages;
    report_cards::frmRPTExamMark window;
    bench::pickText(window.dbcClass, kClassNameScoreSheet);
    window.cmbStud->setCurrentIndex(0);
    bench::pickText(window.dbcTerm, QStringLiteral("SCORE TERM 2"));
    bench::pickText(window.dbcExamType, QStringLiteral("SCORE ASSESSMENT %1").arg(kFirstTypeScoreSheet));
    int pages = 0;
    for (auto _ : state) {
        window.cmdPrint->click();
        pages = window.rptRep.lastPreview() ? 1 : 0;
        closePreview(window.rptRep);
    }
    if (!messages.last.isEmpty() || pages == 0)
        state.SkipWithError(qPrintable(QStringLiteral("no preview: ") + messages.last));
}
BENCHMARK(BM_ExamMarkSheetReport)->Unit(benchmark::kMillisecond);
