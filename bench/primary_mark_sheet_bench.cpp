// The primary mark sheet on a large school: opening the window, choosing a
// student so that the stored sheet loads, saving a sheet of fifteen subjects,
// and filling and rendering the student's report card.
#include "school_data.h"
#include "quiet_messages.h"
#include "window_open.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_preview.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/primary_mark_sheet.h"
#include "report_cards/primary_mark_window.h"
#include "shell/mod_main.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

using report_cards::frmPrimaryMark;

namespace {

// Must equal kMainSubjectsPrimaryMarkSheet times the three parts of each: 5 * 3 = 15. The load
// benchmark compares the window's row count with it.
constexpr int kSubjectsPrimaryMarkSheet = 15;
constexpr int kStudentsPrimaryMarkSheet = 40;
// A primary class of its own, taking five main subjects of three
// sub-subjects each, under an assessment type of its own.
constexpr int kClassId = 60;
// Main subjects are 980 to 984, and a part's id is main * 10 + part, so 980 has 9801, 9802 and
// 9803. Changing the base moves the ids of the parts too.
constexpr int kFirstMainIdPrimaryMarkSheet = 980;
constexpr int kMainSubjectsPrimaryMarkSheet = 5;
constexpr int kExamTypeIdPrimaryMarkSheet = 91;

// Opens the school and, the first time, adds the bench's class with its division, subjects,
// students and one stored sheet for each student. The benchmarks below call it directly or through
// openDivisionPrimaryMarkSheet, in whatever order they are run.
void openSchoolPrimaryMarkSheet()
{
    bench::openSchoolForReports();
    db::Database& database = modMain::gcnMain();
    // The class row stands for the whole set: it is written in the same transaction as the rest,
    // so if it is there the others are too, and inserting again would duplicate them.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Classes WHERE nclassid = ?"), {kClassId}).toInt() > 0)
        return;
    db::Transaction transaction(database);
    const int year = modMain::gnYearId;
    database.exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (?, 'STD BENCH', 2)"),
                  {kClassId});
    database.exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, 'A', 0)"),
                  {year, kClassId});
    database.exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, 'PRIMARY BENCH')"),
                  {kExamTypeIdPrimaryMarkSheet});
    // Added only where the school has no such row, so existing details are kept.
    if (!database.scalar(QStringLiteral("SELECT schoolid FROM SchoolInfo")).isValid())
        database.exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, prnc_name, HOPName, HOSName, HODName) "
                                     "VALUES (1, 'HALVERIN', 'PRINCIPAL', 'PRIMARY HEAD', 'SECONDARY HEAD', 'DEPT HEAD')"));
    database.exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (?, ?, 'A', '7')"),
                  {year, kClassId});
    // Prepared once and run for twenty rows: five main subjects, whose nMainId is 0, and fifteen
    // parts naming their main subject.
    db::PreparedStatement subject = database.prepare(
        QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, ?)"));
    for (int main = kFirstMainIdPrimaryMarkSheet; main < kFirstMainIdPrimaryMarkSheet + kMainSubjectsPrimaryMarkSheet; ++main) {
        subject.exec({main, QStringLiteral("PRIMARY SUBJECT %1").arg(main), QStringLiteral("Q%1").arg(main), 0});
        for (int part = 1; part <= 3; ++part)
            subject.exec({main * 10 + part, QStringLiteral("PRIMARY SUBJECT %1 PART %2").arg(main).arg(part),
                          QStringLiteral("Q%1").arg(main * 10 + part), main});
        // Only the main subject is given to the class; its parts are reached through nMainId.
        database.exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                     "VALUES (?, ?, 0, ?, 5)"),
                      {year, kClassId, main});
    }
    for (int i = 0; i < kStudentsPrimaryMarkSheet; ++i) {
        // Admission numbers run from 97001 to 97040, with class numbers 1 to 40 in the same order.
        const QString admnNo = QString::number(97001 + i);
        database.exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES (?, ?, 'BENCH', 'Y')"),
                      {admnNo, QStringLiteral("PUPIL%1").arg(i + 1)});
        database.exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, nClassNo) "
                                     "VALUES (?, ?, ?, 'A', ?)"),
                      {admnNo, year, kClassId, i + 1});
        // One row for each part and none for the main subjects, which makes the fifteen rows of a
        // sheet.
        QVector<report_cards::PrimarySheetRow> rows;
        for (int main = kFirstMainIdPrimaryMarkSheet; main < kFirstMainIdPrimaryMarkSheet + kMainSubjectsPrimaryMarkSheet; ++main)
            for (int part = 1; part <= 3; ++part)
                rows.append({main * 10 + part, QString(), 7, QString(), QStringLiteral("Steady progress"),
                             QStringLiteral("B +"), QStringLiteral("A")});
        // The class, division, term 1 and assessment type here must match what
        // chooseDivisionPrimaryMarkSheet picks, or the window would look for a sheet under another
        // key than the stored one.
        report_cards::savePrimarySheet(database, {kClassId, QStringLiteral("A"), 1, admnNo, kExamTypeIdPrimaryMarkSheet, year}, true,
                                       {QStringLiteral("Works well"), QStringLiteral("5 May"), QStringLiteral("4 May")},
                                       rows);
    }
    transaction.commit();
    // Gathered after the commit, so the statistics take in the new rows.
    db::gatherStatistics(database);
}

// The bench's class, its division, the year's first term and the bench's
// assessment type; the students of the division listed.
bool chooseDivisionPrimaryMarkSheet(frmPrimaryMark& window)
{
    // findData gives -1 for a class that is not listed, which ends the set-up with false before
    // anything is picked.
    const int classIndex = window.dbcClass->findData(kClassId);
    if (classIndex < 0)
        return false;
    bench::pickAt(window.dbcClass, classIndex);
    const int term = window.dbcTerm->findData(1);
    const int type = window.dbcExamType->findData(kExamTypeIdPrimaryMarkSheet);
    // The division list is checked after the class is picked. Index 0 is enough there, as the
    // bench's class was given the single division A.
    if (term < 0 || type < 0 || window.dbcDivision->count() == 0)
        return false;
    bench::pickAt(window.dbcTerm, term);
    bench::pickAt(window.dbcDivision, 0);
    bench::pickAt(window.dbcExamType, type);
    // dbcSubject lists the students on this window, so the count expected is 40, not the number of
    // subjects. Any other count makes the set-up fail, as the benchmarks step through exactly that
    // many entries.
    return window.dbcSubject->count() == kStudentsPrimaryMarkSheet;
}

// The window on the bench's division (chooseDivisionPrimaryMarkSheet); nullptr, the run
// skipped, when the division is not there.
std::unique_ptr<frmPrimaryMark> openDivisionPrimaryMarkSheet(benchmark::State& state)
{
    openSchoolPrimaryMarkSheet();
    // The chooser is handed over as the set-up step; its false result becomes the skip with this
    // text, and callers must test the pointer before using it.
    return bench::setUpWindowOrSkip<frmPrimaryMark>(state, chooseDivisionPrimaryMarkSheet, "the bench's division is not listed");
}

} // namespace

static void BM_PrimaryMarkSheetOpen(benchmark::State& state)
{
    // Done before the measuring starts, so seeding the class on a first run does not count as
    // opening time.
    openSchoolPrimaryMarkSheet();
    bench::measureWindowOpen<frmPrimaryMark>(state, [](auto& window) { return window.dbcClass; }, "classes");
}
BENCHMARK(BM_PrimaryMarkSheetOpen)->Unit(benchmark::kMillisecond);

// Each iteration chooses the next student, whose stored sheet of fifteen subjects loads.
static void BM_PrimaryMarkSheetLoad(benchmark::State& state)
{
    // Declared before the window, so it outlives it and still holds the last message when the
    // result is checked.
    bench::QuietMessages messages;
    const std::unique_ptr<frmPrimaryMark> window = openDivisionPrimaryMarkSheet(state);
    if (!window)
        return;
    bench::pickInTurn(state, window->dbcSubject, kStudentsPrimaryMarkSheet);
    // Looks at the sheet left by the last pick: a message or a row count other than fifteen turns
    // the run into a skip, so a load that brought nothing is not reported as a fast one.
    const int rows = window->sheetRowCount();
    if (!messages.last.isEmpty() || rows != kSubjectsPrimaryMarkSheet)
        state.SkipWithError(qPrintable(QStringLiteral("%1 subjects loaded: ").arg(rows) + messages.last));
}
BENCHMARK(BM_PrimaryMarkSheetLoad)->Unit(benchmark::kMillisecond);

// Each iteration saves the next student's sheet of fifteen subjects through the window.
static void BM_PrimaryMarkSheetSave(benchmark::State& state)
{
    bench::QuietMessages messages;
    const std::unique_ptr<frmPrimaryMark> window = openDivisionPrimaryMarkSheet(state);
    if (!window)
        return;
    // Edit and Save are the window's own buttons, and a save counts as done once mbEditing is
    // false again. The empty function means nothing is changed on the sheet between the two.
    const int saved = bench::saveInTurn(
        state, window->dbcSubject, kStudentsPrimaryMarkSheet, window->cmdOprn.at(frmPrimaryMark::EditButton),
        window->cmdOprn.at(frmPrimaryMark::SaveButton), [] {}, [&] { return !window->mbEditing; });
    // Each iteration must have ended in a save; fewer saves than iterations, or any message, skips
    // the run with the count reached.
    if (!messages.last.isEmpty() || saved != int(state.iterations()))
        state.SkipWithError(qPrintable(QStringLiteral("%1 sheets saved: ").arg(saved) + messages.last));
}
BENCHMARK(BM_PrimaryMarkSheetSave)->Unit(benchmark::kMillisecond);

// Score Sheet: the work rows filled for this program and the card rendered.
static void BM_PrimaryReportCardPrint(benchmark::State& state)
{
    bench::QuietMessages messages;
    const std::unique_ptr<frmPrimaryMark> window = openDivisionPrimaryMarkSheet(state);
    if (!window)
        return;
    // One student is chosen before the loop, so the iterations print the same card and the choice
    // itself is not timed.
    bench::pickAt(window->dbcSubject, 0);
    int pages = 0;
    for (auto _ : state) {
        window->PrintReportCard();
        // No preview after printing means the card was not produced; the last message is passed on
        // as the reason.
        if (!window->lastPreview) {
            state.SkipWithError(qPrintable(QStringLiteral("no preview: ") + messages.last));
            break;
        }
        pages = window->lastPreview->pageCount();
        // Deleted and cleared in each pass, so previews do not pile up and the null test above
        // cannot be met by one from an earlier pass. The deletion falls inside the timed loop.
        delete window->lastPreview;
        window->lastPreview = nullptr;
    }
    // Page count of the last card rendered, or 0 if none was.
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrimaryReportCardPrint)->Unit(benchmark::kMillisecond);
