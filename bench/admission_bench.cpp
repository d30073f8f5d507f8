// The admission window on a large school: opening it with its lists, finding
// and showing a student, and saving a full new student.
#include "school_data.h"
#include "quiet_messages.h"

#include "admission/admission_window.h"
#include "admission/student_removal.h"
#include "platform/db/database.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

// Builds on the shared school and adds what the admission window lists; the benchmarks below call
// this one, not bench::openSchool directly.
void openSchool()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    // Set on each call, ahead of the check below, so the program works in the latest year even
    // when the lists are already filled.
    modMain::gnYearId = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
    // An empty Languages table stands for all three lists being unfilled; twelve entries are then
    // written with ids 1 to 12.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Languages")).toInt() == 0) {
        for (int id = 1; id <= 12; ++id) {
            database.exec(QStringLiteral("INSERT INTO Languages (nLanguageId, tLanguage) VALUES (?, ?)"),
                          {id, QStringLiteral("LANGUAGE %1").arg(id)});
            // The interest report benchmarks may have written the first hobbies already.
            database.exec(
                QStringLiteral("INSERT INTO Hobbies (id, Name) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM Hobbies WHERE id = ?)"),
                {id, QStringLiteral("HOBBY %1").arg(id), id});
            database.exec(QStringLiteral("INSERT INTO SplAttn (id, Name, flag) VALUES (?, ?, '1')"),
                          {id, QStringLiteral("AREA %1").arg(id)});
        }
    }
}

// Fills the window for one new student and saves nothing. The caller must have pressed New first,
// and presses Save afterwards.
void fillNewStudent(admission::frmAdmission& window)
{
    window.txtfname->setText(QStringLiteral("BENCH"));
    window.txtLname->setText(QStringLiteral("PUPIL"));
    window.txtHouse->setText(QStringLiteral("HOUSE"));
    window.txtPO->setText(QStringLiteral("POST"));
    window.txtIHouse->setText(QStringLiteral("HOUSE"));
    window.txtIPO->setText(QStringLiteral("POST"));
    window.txtPFname->setText(QStringLiteral("FATHER"));
    window.txtPMname->setText(QStringLiteral("MOTHER"));
    window.txtPMEmrPhone->setText(QStringLiteral("999"));
    window.txtPGname->setText(QStringLiteral("GUARDIAN"));
    window.txtKinName1->setText(QStringLiteral("KIN"));
    // Positions count from 0: the fourth entry of the class list and the second of the division
    // list.
    window.dcClass->setCurrentIndex(3);
    window.cmbDiv->setCurrentIndex(1);
    window.FillParent(QStringLiteral("5"));
    // The list is filled before an entry is chosen from it, and the choice is made before the Add
    // button takes it over.
    window.PopulateLanguage();
    window.cmbProficiency->setCurrentIndex(1);
    window.cmdAddLang->click();
    window.PopulateAttnArea();
    window.txtAttnDescription->setText(QStringLiteral("NEEDS HELP"));
    window.cmdSplAttn->click();
    // The third hobby. QListWidget gives null for a row past its end, so the list must hold at
    // least three.
    window.lstHobbies->item(2)->setSelected(true);
}

} // namespace

static void BM_AdmissionOpen(benchmark::State& state)
{
    openSchool();
    bench::QuietMessages messages;
    for (auto _ : state) {
        admission::frmAdmission window;
        // Reading a value from the finished window keeps the compiler from treating it as unused.
        benchmark::DoNotOptimize(window.hsMove->maximum());
    }
    if (!messages.last.isEmpty())
        state.SkipWithError(qPrintable(messages.last));
}
BENCHMARK(BM_AdmissionOpen)->Unit(benchmark::kMillisecond);

static void BM_AdmissionFindAndShow(benchmark::State& state)
{
    openSchool();
    bench::QuietMessages messages;
    admission::frmAdmission window;
    // Find is pressed once, outside the timing; the passes then only enter numbers.
    window.cmdOprn[window.FindButton]->click();
    int next = 0;
    for (auto _ : state) {
        // The argument goes 0, 37, 74 and so on, so successive passes do not ask for the same
        // student over and over.
        window.txtAdmnNo->setText(bench::studentNumber(next++ * 37));
        window.txtAdmnNo_KeyDown(13, 0);
    }
    // Checked once after the loop, so the name tested is the one the last pass left in the window.
    if (!messages.last.isEmpty() || window.txtfname->text().isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("nothing shown: ") + messages.last));
}
BENCHMARK(BM_AdmissionFindAndShow)->Unit(benchmark::kMillisecond);

// Filling the window and removing the student happen with the clock stopped; only the click on
// Save is timed.
static void BM_AdmissionSaveNewStudent(benchmark::State& state)
{
    openSchool();
    bench::QuietMessages messages;
    admission::frmAdmission window;
    for (auto _ : state) {
        state.PauseTiming();
        window.cmdOprn.newButton()->click();
        fillNewStudent(window);
        state.ResumeTiming();
        window.cmdOprn.saveButton()->click();
        state.PauseTiming();
        // Read back from the window, since fillNewStudent enters no admission number and the
        // removal below needs it.
        const QString saved = window.txtAdmnNo->text();
        // A good save shows no message, leaves a number in the window and sets intOprn back to 0.
        if (!messages.last.isEmpty() || saved.isEmpty() || window.intOprn != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + messages.last));
            break;
        }
        // The school keeps its size from one round to the next.
        admission::removeStudent(modMain::gcnMain(), saved);
        // The next pass begins with PauseTiming, which expects a running clock.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdmissionSaveNewStudent)->Unit(benchmark::kMillisecond);
