// The secondary mark sheet on a large school: opening the window, choosing a
// student so that the stored sheet loads, and saving a sheet of fifteen
// subjects with the student's report card.
#include "quiet_messages.h"
#include "window_open.h"
#include "secondary_bench_subjects.h"

#include "platform/db/database.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/secondary_mark_sheet.h"
#include "report_cards/secondary_mark_sheet_window.h"
#include "shell/mod_main.h"

#include <QPushButton>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

using report_cards::frmSecondaryMarkSheet;

namespace {

constexpr int kSubjectsSecondaryMarkSheet = bench::kSecondarySubjects;
constexpr int kFirstMainIdSecondaryMarkSheet = bench::kSecondaryFirstMainId;
constexpr int kMainSubjectsSecondaryMarkSheet = bench::kSecondaryMainSubjects;
constexpr int kExamTypeId = bench::kSecondaryExamTypeId;

void openSchoolSecondaryMarkSheet()
{
    bench::openSecondarySchool();
}

// The last secondary class, its first division, the year's first term and
// the bench's assessment type; the students of the division listed.
bool chooseDivisionSecondaryMarkSheet(frmSecondaryMarkSheet& window)
{
    bench::pickAt(window.dbcClass, window.dbcClass->findData(bench::lastSecondaryClass()));
    const int term = window.dbcTerm->findData(1);
    const int type = window.dbcExamType->findData(kExamTypeId);
    if (term < 0 || type < 0 || window.dbcDivision->count() == 0)
        return false;
    bench::pickAt(window.dbcTerm, term);
    bench::pickAt(window.dbcDivision, 0);
    bench::pickAt(window.dbcExamType, type);
    return window.dbcSubject->count() > 0;
}

report_cards::ReportCardKey keyOf(const frmSecondaryMarkSheet& window, int student)
{
    return report_cards::ReportCardKey{window.dbcClass->currentId().toInt(),
                                       window.dbcDivision->currentText(),
                                       1,
                                       window.dbcSubject->itemData(student).toString(),
                                       kExamTypeId,
                                       modMain::gnYearId};
}

// The window on the bench's division (chooseDivisionSecondaryMarkSheet); nullptr, the run
// skipped, when the division is not there.
std::unique_ptr<frmSecondaryMarkSheet> openDivisionSecondaryMarkSheet(benchmark::State& state)
{
    openSchoolSecondaryMarkSheet();
    return bench::setUpWindowOrSkip<frmSecondaryMarkSheet>(state, chooseDivisionSecondaryMarkSheet, "no secondary division with students");
}

} // namespace

static void BM_SecondaryMarkSheetOpen(benchmark::State& state)
{
    openSchoolSecondaryMarkSheet();
    bench::measureWindowOpen<frmSecondaryMarkSheet>(state, [](auto& window) { return window.dbcClass; }, "classes");
}
BENCHMARK(BM_SecondaryMarkSheetOpen)->Unit(benchmark::kMillisecond);

// Every student of the division has a stored sheet of fifteen subjects; each
// iteration chooses the next student.
static void BM_SecondaryMarkSheetLoad(benchmark::State& state)
{
    bench::QuietMessages messages;
    const std::unique_ptr<frmSecondaryMarkSheet> window = openDivisionSecondaryMarkSheet(state);
    if (!window)
        return;
    const int students = window->dbcSubject->count();
    for (int student = 0; student < students; ++student) {
        QVector<report_cards::SecondaryMarkRow> rows;
        for (int main = kFirstMainIdSecondaryMarkSheet; main < kFirstMainIdSecondaryMarkSheet + kMainSubjectsSecondaryMarkSheet; ++main)
            for (int part = 1; part <= 3; ++part)
                rows.append({main * 10 + part, QString(), 0, QString(), 40.0 + part + student % 50, 100});
        report_cards::saveSecondaryMarkSheet(modMain::gcnMain(), keyOf(*window, student), rows);
    }
    bench::pickInTurn(state, window->dbcSubject, students);
    const int rows = window->sheetRowCount();
    if (!messages.last.isEmpty() || rows != kSubjectsSecondaryMarkSheet)
        state.SkipWithError(qPrintable(QStringLiteral("%1 subjects loaded: ").arg(rows) + messages.last));
}
BENCHMARK(BM_SecondaryMarkSheetLoad)->Unit(benchmark::kMillisecond);

// Each iteration saves the next student's sheet of fifteen subjects through
// the window, the student's report card taking the target grades.
static void BM_SecondaryMarkSheetSave(benchmark::State& state)
{
    bench::QuietMessages messages;
    const std::unique_ptr<frmSecondaryMarkSheet> window = openDivisionSecondaryMarkSheet(state);
    if (!window)
        return;
    const int students = window->dbcSubject->count();
    db::Database& database = modMain::gcnMain();
    for (int student = 0; student < students; ++student) {
        const report_cards::ReportCardKey key = keyOf(*window, student);
        if (!report_cards::findCardId(database, key))
            database.exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, "
                                         "nExamTypeID, nYearID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {report_cards::NextMarkId(database), key.classId, key.division, key.admnNo, key.termId,
                           key.examTypeId, key.yearId});
    }
    const int saved = bench::saveInTurn(
        state, window->dbcSubject, students, window->cmdOprn.at(frmSecondaryMarkSheet::EditButton),
        window->cmdOprn.at(frmSecondaryMarkSheet::SaveButton),
        [&] {
            // Only this bench's subjects are saved, whatever else the class takes.
            while (window->sheetRowCount() > kSubjectsSecondaryMarkSheet)
                window->flxGrid->removeRow(0);
            for (int row = 0; row < window->sheetRowCount(); ++row) {
                window->setCell(row, frmSecondaryMarkSheet::MarkColumn, QString::number(30 + row));
                window->setCell(row, frmSecondaryMarkSheet::MaxMarkColumn, QStringLiteral("100"));
            }
        },
        [&] { return !window->mbEditing; });
    if (!messages.last.isEmpty() || saved != int(state.iterations()))
        state.SkipWithError(qPrintable(QStringLiteral("%1 sheets saved: ").arg(saved) + messages.last));
}
BENCHMARK(BM_SecondaryMarkSheetSave)->Unit(benchmark::kMillisecond);
