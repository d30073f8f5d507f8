// The printed attendance sheet of a division of sixty for a whole term.
#include "school_data.h"
#include "quiet_messages.h"

#include "attendance/attendance_calendar.h"
#include "attendance/attendance_print.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "shell/mod_main.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

constexpr int kStudents = 60;
const QString kDivision = QStringLiteral("Z");

// The generated school's latest year and its first term, from September to
// mid-December, with a division of sixty added to class 1 whose every day of
// the term is saved.
attendance::AttendancePrint preparedSheet()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    const int yearId = bench::SchoolSize().years;
    const int classId = 1;
    if (database.scalar(QStringLiteral("SELECT count(*) FROM StudentClass WHERE nYearID = ? AND nclassid = ? "
                                       "AND cdivisionid = ?"),
                        {yearId, classId, kDivision})
            .toInt()
        == 0) {
        db::Transaction transaction(database);
        const QVariant termStart = database.scalar(QStringLiteral("SELECT termStart FROM Terms WHERE Termid = 1"));
        const QVariant termEnd = database.scalar(QStringLiteral("SELECT termEnd FROM Terms WHERE Termid = 1"));
        for (int i = 0; i < kStudents; ++i) {
            const QString admnNo = QString::number(90001 + i);
            database.exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sActive) VALUES (?, ?, ?, 'Y')"),
                          {admnNo, QStringLiteral("PUPIL%1").arg(i + 1), QStringLiteral("SIXTY")});
            database.exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, nClassNo) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {admnNo, yearId, classId, kDivision, i + 1});
            for (QDate date = termStart.toDate(); date <= termEnd.toDate(); date = date.addDays(1)) {
                const bool weekend = date.dayOfWeek() >= Qt::Saturday;
                const bool absent = !weekend && (i + date.day()) % 17 == 0;
                database.exec(QStringLiteral("INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, flag, nHrs, nWeekno, "
                                             "cWeek, nTermID, nMon, fDay, nClassID, DivisionID) "
                                             "VALUES (?, ?, ?, ?, 0, ?, ?, 1, ?, ?, ?, ?)"),
                              {admnNo, date, yearId,
                               weekend  ? QStringLiteral("O")
                               : absent ? QStringLiteral("A")
                                        : QStringLiteral("P"),
                               attendance::weekOfMonth(date), attendance::weekdayAbbreviation(date), date.month(),
                               absent ? 1 : 0, classId, kDivision});
            }
        }
        database.exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (?, ?, ?, '7')"),
                      {yearId, classId, kDivision});
        transaction.commit();
    }
    // The report files of the source tree.
    modMain::setProgramFolder(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("..")));
    return {yearId, classId, kDivision, 1, QStringLiteral("TERM I"), QStringLiteral("September")};
}

} // namespace

// From the Print button to the preview on screen: the class teacher, the
// query through the view, the cross-tab of each month and the preview.
static void BM_AttendanceSheetPrint(benchmark::State& state)
{
    const attendance::AttendancePrint sheet = preparedSheet();
    bench::QuietMessages messages;
    int pages = 0;
    for (auto _ : state) {
        report::ReportControl control(modMain::gcnMain());
        report::ReportPreview* preview = attendance::printAttendanceSheet(control, sheet);
        if (!preview) {
            state.SkipWithError(qPrintable(messages.last));
            break;
        }
        pages = preview->pageCount();
        delete preview;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_AttendanceSheetPrint)->Unit(benchmark::kMillisecond);
