// The sick report window on a large school: 20,000 stored visits of the
// 2,000 students, each with symptoms, an escort and two bill lines.
#include "quiet_messages.h"
#include "lov_popup.h"
#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "shell/windows.h"
#include "sick_bay/sick_report_window.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTime>

#include <benchmark/benchmark.h>

namespace {

// The benchmarks pass this through bench::scaled() too, so the entry numbers they load stay within
// the rows written.
constexpr int kVisits = 20000;

// Each benchmark calls this before its timed loop. Visits already stored in sufficient number are
// kept; a smaller set is deleted and written anew with ids counting from 1, which the load and
// save benchmarks rely on to find a visit by number.
void openSickBay()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    // Set ahead of the early return, so the year is known on runs that find the visits already
    // stored as well.
    modMain::gnYearId = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM StudSickReport")).toInt() >= bench::scaled(kVisits))
        return;
    // The deletes and all the new rows share one transaction, so a fill that breaks off half way
    // does not leave a partial set of visits to be counted by the next run.
    db::Transaction transaction(database);
    // Rows that carry a visit's id go before the visits, and the visits before the kinds, symptoms
    // and doctors they refer to. Hospital is not in the list, because the medical record's
    // benchmark uses those rows too.
    for (const char* table : {"studsymptoms", "studstaff", "studguardian", "StudSickBill", "StudSickReport",
                              "consultation", "symptoms", "doctor"})
        database.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    database.exec(QStringLiteral("INSERT INTO consultation (nid, tDescription, nFlag) VALUES (1, 'HOSPITAL', 1), "
                                 "(2, 'DOCTOR', 2), (3, 'HOME', 3)"));
    // Read once before the loop: asked again inside it, the count would stop being 0 after the
    // first hospital and the other 39 would be left out.
    const bool addHospitals = database.scalar(QStringLiteral("SELECT count(*) FROM Hospital")).toInt() == 0;
    // Ids 1 to 40 are the range that 1 + id % 40 gives below, so each symptom, doctor or hospital
    // a visit names is among them.
    for (int i = 1; i <= 40; ++i) {
        database.exec(QStringLiteral("INSERT INTO symptoms (nsymid, tDescription) VALUES (?, ?)"),
                      {i, QStringLiteral("SYMPTOM %1").arg(i)});
        database.exec(QStringLiteral("INSERT INTO doctor (ndoctorid, tName, tAddr, tPhone) VALUES (?, ?, 'Main Road', '')"),
                      {i, QStringLiteral("DR. %1").arg(i)});
        // The same hospitals as the medical record's benchmark makes.
        if (addHospitals)
            database.exec(QStringLiteral("INSERT INTO Hospital (nHospitalId, tName, tAddr, tPhone) VALUES (?, ?, '', '')"),
                          {i, QStringLiteral("HOSPITAL %1").arg(i)});
    }
    // The visits pick their student with id % roll.size(), so the year must have at least one
    // student on its roll.
    const QStringList roll = bench::yearRoll(database, modMain::gnYearId);
    const int firstStaff = database.scalar(QStringLiteral("SELECT min(Emp_Code) FROM Employee")).toInt();
    // The fixed amount of 150.50 is the sum of the two bill lines written for each visit, 100.00
    // and 50.50.
    bench::InsertRows visit(database,
                            QStringLiteral("INSERT INTO StudSickReport (id, admnno, dDate, time, tadvice, tsummary, "
                                           "nhospitalid, ndoctorid, refno, amount, nflag, disflag, staffflag, ntypeid)"),
                            QStringLiteral("(?, ?, ?, ?, 'Rest', '', ?, ?, ?, 150.50, 0, 0, 1, ?)"));
    bench::InsertRows symptom(database, QStringLiteral("INSERT INTO studsymptoms (id, symptomid)"),
                              QStringLiteral("(?, ?)"));
    bench::InsertRows escort(database, QStringLiteral("INSERT INTO studstaff (id, tempid)"), QStringLiteral("(?, ?)"));
    bench::InsertRows line(database, QStringLiteral("INSERT INTO StudSickBill (id, BillID, Amount)"),
                           QStringLiteral("(?, ?, ?)"));
    // The visits first: their symptoms, escorts and bills name them.
    for (int id = 1; id <= bench::scaled(kVisits); ++id) {
        // The kinds take turns: visit 1 gets 2, visit 2 gets 3 and visit 3 gets 1, matching the
        // three consultation rows above.
        const int type = 1 + id % 3;
        // A hospital is named for kind 1 and a doctor for kind 2, with 0 standing for none; kind 3
        // has neither. Visit 4, for example, is of kind 2 with doctor 5, on 5 January 2026 at
        // 13:15.
        visit.add({id, roll.at(id % roll.size()), QDate(2026, 1, 1).addDays(id % 300), QTime(9 + id % 8, 15),
                    type == 1 ? 1 + id % 40 : 0, type == 2 ? 1 + id % 40 : 0, QStringLiteral("R%1").arg(id), type});
    }
    visit.finish();
    for (int id = 1; id <= bench::scaled(kVisits); ++id) {
        symptom.add({id, 1 + id % 40});
        // Seven further on in the cycle of 40, so the two symptoms of a visit always differ: visit
        // 35 has 36 and 3.
        symptom.add({id, 1 + (id + 7) % 40});
        escort.add({id, firstStaff});
        line.add({id, 1, QStringLiteral("100.00")});
        line.add({id, 2, QStringLiteral("50.50")});
    }
    for (bench::InsertRows* rows : {&symptom, &escort, &line})
        rows->finish();
    transaction.commit();
    db::gatherStatistics(database);
}

} // namespace

// Opening the sick report window: bill types, symptoms, staff, kinds and the first kind applied.
static void BM_SickReportOpen(benchmark::State& state)
{
    openSickBay();
    bench::QuietMessages quiet;
    for (auto _ : state) {
        sick_bay::frmSickReport window;
        benchmark::DoNotOptimize(window.flxBill->rowCount());
    }
    // A message raised while the window opened marks the run as failed, so its time is not taken
    // for that of a normal opening.
    if (!quiet.last.isEmpty())
        state.SkipWithError(qPrintable(quiet.last));
}
BENCHMARK(BM_SickReportOpen)->Unit(benchmark::kMillisecond);

// Loading a stored visit by its entry number.
static void BM_SickReportLoad(benchmark::State& state)
{
    openSickBay();
    bench::QuietMessages quiet;
    sick_bay::frmSickReport window;
    for (auto _ : state) {
        // One past the middle, 10001 of 20,000, so this is not the visit that the save benchmark
        // edits.
        window.txtId->setText(QString::number(bench::scaled(kVisits) / 2 + 1));
        window.txtId_KeyPress();
    }
    // The edit button is the sign that a visit was loaded; the last quiet message is added to say
    // why it was not.
    if (!window.cmdOprn.editButton()->isEnabled())
        state.SkipWithError(qPrintable(QStringLiteral("not loaded: ") + quiet.last));
}
BENCHMARK(BM_SickReportLoad)->Unit(benchmark::kMillisecond);

// Saving an edited visit with its symptoms, escort and bill in one transaction.
static void BM_SickReportSave(benchmark::State& state)
{
    openSickBay();
    bench::QuietMessages quiet;
    sick_bay::frmSickReport window;
    window.txtId->setText(QString::number(bench::scaled(kVisits) / 2));
    // The first round needs a loaded visit to edit. Later rounds get theirs from the reload at the
    // end of the loop.
    window.txtId_KeyPress();
    for (auto _ : state) {
        window.EditRecord();
        // Rows and columns count from 0, so this is the third cell of the third row. QTableWidget
        // gives null for a cell without an item, so the loaded bill must have filled it.
        window.flxBill->item(2, 2)->setText(QStringLiteral("12.50"));
        window.SaveRecord();
        // Loading the visit again prepares the next round and is no part of a save, so the clock
        // stands still for it.
        state.PauseTiming();
        window.txtId->setText(QString::number(bench::scaled(kVisits) / 2));
        window.txtId_KeyPress();
        state.ResumeTiming();
    }
    if (!quiet.last.isEmpty())
        state.SkipWithError(qPrintable(quiet.last));
}
BENCHMARK(BM_SickReportSave)->Unit(benchmark::kMillisecond);

// The list of entries: from the button to the pick list on screen with 20,000 rows.
static void BM_SickReportList(benchmark::State& state)
{
    openSickBay();
    shell::registerWindows();
    bench::QuietMessages quiet;
    // The list is shown and 0 returned at once, without waiting for a choice. That lets
    // cmdList_Click() come back while the list is still open, for closeLovPopup() to count its
    // rows and close it.
    ui::setModalRunner([](QDialog* dialog) {
        dialog->show();
        return 0;
    });
    sick_bay::frmSickReport window;
    window.show();
    int rows = 0;
    for (auto _ : state) {
        window.cmdList_Click();
        // Lets the list just shown handle its pending events, painting among them, inside the
        // round.
        QCoreApplication::processEvents();
        rows = bench::closeLovPopup(state);
    }
    // The runner is set for the whole program, so it is taken out again before another benchmark
    // opens a dialog.
    ui::setModalRunner(nullptr);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SickReportList)->Unit(benchmark::kMillisecond);
