// The timetable on a large school: generating every class and one class,
// saving the whole school's grid, opening the setter, loading a stored class
// and printing a teacher's week.
#include "../quiet_messages.h"
#include "../school_data.h"
#include "../floor.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "timetable/timetable_reports.h"
#include "timetable/timetable_window.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kMainSubjects = 10;
constexpr int kSubSubjectsEach = 3;

// Eight teaching periods a day, five days (40 a week); every class takes ten
// main subjects of four periods (the first three with a double), each of
// three sub-subjects with a teacher in every division.
QString openTimetableSchool()
{
    const QString failure = bench::openSchool();
    if (!failure.isEmpty())
        return failure;
    db::Database& database = modMain::gcnMain();
    // The year before the latest: the other benchmarks give the classes of the
    // latest year subjects and teachers of their own.
    modMain::gnYearId = bench::schoolSize().years - 1;
    const int year = modMain::gnYearId;
    db::Transaction transaction(database);
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Employee")).toInt() == 0)
        bench::generateStaff(database);
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ClassPeriod")).toInt() == 0)
        for (int period = 1; period <= 15; ++period)
            database.exec(QStringLiteral("INSERT INTO ClassPeriod (nPeriod, Fromto, vPrdDesc) VALUES (?, ?, ?)"),
                          {period, QStringLiteral("%1:00").arg(7 + period), period <= 8 ? QString::number(period) : QStringLiteral("")});
    // The teachers' subjects benchmark writes the same subjects; the others have ids of their own.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Subjects WHERE nsubjectid = 1")).toInt() == 0)
        for (int main = 1; main <= kMainSubjects; ++main) {
            database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, 0)"),
                          {main, QStringLiteral("SUBJECT %1").arg(main), QStringLiteral("S%1").arg(main)});
            for (int sub = 1; sub <= kSubSubjectsEach; ++sub) {
                const int id = main * 100 + sub;
                database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, ?)"),
                              {id, QStringLiteral("SUBJECT %1 PART %2").arg(main).arg(sub), QStringLiteral("P%1").arg(id), main});
            }
        }
    QVector<int> classIds;
    QSqlQuery classRows = database.exec(QStringLiteral("SELECT nclassid FROM Classes WHERE nclassid <= ? ORDER BY nclassid"),
                                        {bench::schoolSize().classes});
    while (classRows.next())
        classIds << classRows.value(0).toInt();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nyearid = ?"), {year}).toInt() == 0)
        for (const int classId : classIds)
            for (int main = 1; main <= kMainSubjects; ++main)
                database.exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                             "VALUES (?, ?, 0, ?, 4)"),
                              {year, classId, main});
    database.exec(QStringLiteral("UPDATE ClassSubjects SET hoursperweek = 4, doubleperiods = CASE WHEN nsubjectid <= 3 THEN 1 ELSE 0 END, "
                                 "doublenos = CASE WHEN nsubjectid <= 3 THEN 1 ELSE 0 END WHERE nyearid = ?"),
                  {year});
    if (database.scalar(QStringLiteral("SELECT count(*) FROM TeacherSubjects WHERE nyearid = ?"), {year}).toInt() == 0) {
        db::PreparedStatement insert = database.prepare(
            QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) VALUES (?, ?, ?, ?, ?, 4)"));
        const int staff = database.scalar(QStringLiteral("SELECT count(*) FROM Employee")).toInt();
        bench::Rows divisions(database, QStringLiteral("SELECT classid, divisionid FROM ClassDivision WHERE nyearid = ? AND classid <= ?"),
                                            {year, bench::schoolSize().classes});
        int n = 0;
        while (divisions.next())
            for (int main = 1; main <= kMainSubjects; ++main)
                for (int sub = 1; sub <= kSubSubjectsEach; ++sub, ++n)
                    insert.exec({year, QString::number(1 + n % staff), divisions.value(0), divisions.value(1), main * 100 + sub});
    }
    transaction.commit();
    return QString();
}

void choose(timetable::frmTimeTableold& window, const QString& name)
{
    window.cmbClass->setCurrentIndex(window.cmbClass->findText(name));
}

QString firstClassName()
{
    return modMain::gcnMain().scalar(QStringLiteral("SELECT sclassname FROM Classes ORDER BY nclassid")).toString().trimmed();
}

int firstClassId()
{
    return modMain::gcnMain().scalar(QStringLiteral("SELECT min(nclassid) FROM Classes")).toInt();
}

int filledCells(const timetable::frmTimeTableold& window)
{
    int filled = 0;
    for (int row = 2; row < window.flxTimeTable->rowCount(); ++row)
        for (int column = 4; column < window.flxTimeTable->columnCount(); ++column)
            if (window.flxTimeTable->item(row, column) && !window.flxTimeTable->item(row, column)->text().isEmpty())
                ++filled;
    return filled;
}

} // namespace

static void BM_TimetableGenerateAll(benchmark::State& state)
{
    const QString failure = openTimetableSchool();
    if (!failure.isEmpty())
        return state.SkipWithError(qPrintable(failure));
    bench::QuietMessages messages;
    timetable::frmTimeTableold window;
    int filled = 0;
    for (auto _ : state) {
        choose(window, QStringLiteral("<ALL>"));
        window.cmdSetTimeTable->click();
        state.PauseTiming();
        filled = filledCells(window);
        state.ResumeTiming();
    }
    state.counters["cells"] = filled;
    if (filled < 60 * 40)
        state.SkipWithError(qPrintable(QStringLiteral("%1 cells filled: ").arg(filled) + messages.last));
}
BENCHMARK(BM_TimetableGenerateAll)->Unit(benchmark::kMillisecond);

static void BM_TimetableGenerateClass(benchmark::State& state)
{
    const QString failure = openTimetableSchool();
    if (!failure.isEmpty())
        return state.SkipWithError(qPrintable(failure));
    bench::QuietMessages messages;
    const int classId = firstClassId();
    timetable::frmTimeTableold window;
    choose(window, firstClassName());
    int filled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM TimeTableDet WHERE nfkTTHDR IN (SELECT nTTHDR FROM TimeTableHdr WHERE nclassid = ?)"),
                                {classId});
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM TimeTableHdr WHERE nclassid = ?"), {classId});
        state.ResumeTiming();
        window.cmdSetTimeTable->click();
        state.PauseTiming();
        filled = filledCells(window);
        state.ResumeTiming();
    }
    if (filled < 5 * 40)
        state.SkipWithError(qPrintable(QStringLiteral("%1 cells filled: ").arg(filled) + messages.last));
}
BENCHMARK(BM_TimetableGenerateClass)->Unit(benchmark::kMillisecond);

static void BM_TimetableSaveSchool(benchmark::State& state)
{
    const QString failure = openTimetableSchool();
    if (!failure.isEmpty())
        return state.SkipWithError(qPrintable(failure));
    bench::QuietMessages messages;
    timetable::frmTimeTableold window;
    choose(window, QStringLiteral("<ALL>"));
    window.cmdSetTimeTable->click();
    bench::BatchClock batch;
    for (auto _ : state) {
        batch.start();
        window.cmdSave->click();
        batch.stop();
    }
    const int stored = modMain::gcnMain().scalar(QStringLiteral("SELECT count(*) FROM TimeTableDet")).toInt();
    state.counters["entries"] = stored;
    // The floor: the school's stored week replaced.
    bench::Floor floor(modMain::gcnMain());
    floor.replaced(QStringLiteral("TimeTableHdr"), QStringLiteral("1 = 1"));
    floor.replaced(QStringLiteral("TimeTableDet"), QStringLiteral("1 = 1"));
    bench::reportFloor(state, batch, floor);
    if (messages.last != QLatin1String("Record Saved Successfully") || stored < 60 * 40)
        state.SkipWithError(qPrintable(QStringLiteral("%1 entries stored: ").arg(stored) + messages.last));
}
BENCHMARK(BM_TimetableSaveSchool)->Unit(benchmark::kMillisecond);

static void BM_TimetableOpenSetter(benchmark::State& state)
{
    const QString failure = openTimetableSchool();
    if (!failure.isEmpty())
        return state.SkipWithError(qPrintable(failure));
    bench::QuietMessages messages;
    for (auto _ : state) {
        auto window = std::make_unique<timetable::frmTimeTableold>();
        benchmark::DoNotOptimize(window->cmbClass->count());
    }
}
BENCHMARK(BM_TimetableOpenSetter)->Unit(benchmark::kMillisecond);

// Loads the class's stored week (saved by the whole-school save, or here).
static void BM_TimetableLoadClass(benchmark::State& state)
{
    const QString failure = openTimetableSchool();
    if (!failure.isEmpty())
        return state.SkipWithError(qPrintable(failure));
    bench::QuietMessages messages;
    timetable::frmTimeTableold window;
    choose(window, firstClassName());
    window.cmdSetTimeTable->click();
    window.cmdSave->click();
    int filled = 0;
    for (auto _ : state) {
        window.cmdSetTimeTable->click();
        state.PauseTiming();
        filled = filledCells(window);
        state.ResumeTiming();
    }
    if (filled < 5 * 40)
        state.SkipWithError(qPrintable(QStringLiteral("%1 cells loaded: ").arg(filled) + messages.last));
}
BENCHMARK(BM_TimetableLoadClass)->Unit(benchmark::kMillisecond);

static void BM_TimetableTeacherReport(benchmark::State& state)
{
    const QString failure = openTimetableSchool();
    if (!failure.isEmpty())
        return state.SkipWithError(qPrintable(failure));
    bench::QuietMessages messages;
    db::Database& database = modMain::gcnMain();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM TimeTableDet")).toInt() == 0) {
        timetable::frmTimeTableold window;
        choose(window, QStringLiteral("<ALL>"));
        window.cmdSetTimeTable->click();
        window.cmdSave->click();
    }
    // The report files of the source tree.
    modMain::setProgramFolder(bench::sourceFolder());
    const QString teacher = database.scalar(QStringLiteral("SELECT min(tempid) FROM TimeTableDet")).toString();
    report::ReportControl control(database);
    int pages = 0;
    for (auto _ : state) {
        timetable::fillTeacherWeek(database, teacher);
        control.reset();
        control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptTeacherwise.rpt")));
        control.setParameterField(0, timetable::sessionParameter(database));
        pages = int(control.build().pages.size());
    }
    if (pages == 0)
        state.SkipWithError(qPrintable(QStringLiteral("nothing printed: ") + messages.last));
}
BENCHMARK(BM_TimetableTeacherReport)->Unit(benchmark::kMillisecond);
