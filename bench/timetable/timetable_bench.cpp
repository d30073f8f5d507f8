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
#include "timetable/generator.h"
#include "timetable/left_out_window.h"
#include "timetable/timetable_reports.h"
#include "timetable/timetable_window.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kMainSubjectsTimetable = 10;
constexpr int kTeachers = 100;

// Eight teaching periods a day, five days (40 a week); every class takes ten
// subjects of four periods (the first three with a double). A hundred
// teachers: each teaches one subject in six divisions (24 periods a week),
// and the divisions that share one set of teachers take it in parallel.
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
        for (int main = 1; main <= kMainSubjectsTimetable; ++main)
            database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, 0)"),
                          {main, QStringLiteral("SUBJECT %1").arg(main), QStringLiteral("S%1").arg(main)});
    QVector<int> classIds;
    QSqlQuery classRows = database.exec(QStringLiteral("SELECT nclassid FROM Classes WHERE nclassid <= ? ORDER BY nclassid"),
                                        {bench::schoolSize().classes});
    while (classRows.next())
        classIds << classRows.value(0).toInt();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nyearid = ?"), {year}).toInt() == 0)
        for (const int classId : classIds)
            for (int main = 1; main <= kMainSubjectsTimetable; ++main)
                database.exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                             "VALUES (?, ?, 0, ?, 4)"),
                              {year, classId, main});
    database.exec(QStringLiteral("UPDATE ClassSubjects SET hoursperweek = 4, doubleperiods = CASE WHEN nsubjectid <= 3 THEN 1 ELSE 0 END, "
                                 "doublenos = CASE WHEN nsubjectid <= 3 THEN 1 ELSE 0 END WHERE nyearid = ?"),
                  {year});
    if (database.scalar(QStringLiteral("SELECT count(*) FROM TeacherSubjects WHERE nyearid = ?"), {year}).toInt() == 0) {
        db::PreparedStatement insert = database.prepare(
            QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) VALUES (?, ?, ?, ?, ?, 4)"));
        bench::Rows divisions(database,
                              QStringLiteral("SELECT classid, divisionid FROM ClassDivision WHERE nyearid = ? AND classid <= ? "
                                             "ORDER BY classid, divisionid"),
                              {year, bench::schoolSize().classes});
        int n = 0;
        for (; divisions.next(); ++n)
            for (int main = 1; main <= kMainSubjectsTimetable; ++main)
                insert.exec({year, QString::number((main - 1) * (kTeachers / kMainSubjectsTimetable) + n % (kTeachers / kMainSubjectsTimetable) + 1),
                             divisions.value(0), divisions.value(1), main});
    }
    transaction.commit();
    return QString();
}

// A school of 30 divisions, six days of eight periods, 1,300 lessons: the
// generator alone. Each division takes eleven subjects (43 or 44 periods);
// a teacher teaches one subject in three to five divisions.
QVector<timetable::ClassLoad> thirtyDivisionSchool()
{
    QVector<timetable::ClassLoad> classes;
    const QVector<int> periods{6, 5, 5, 4, 4, 4, 4, 3, 3, 3, 2};
    int teacher = 0;
    QHash<QPair<int, int>, int> teacherOf; // (subject, division group) -> teacher
    for (int c = 0; c < 10; ++c) {
        timetable::ClassLoad load;
        load.classId = c + 1;
        load.className = QStringLiteral("C%1").arg(c + 1);
        load.weekDays = 6;
        load.columns = {4, 5, 6, 7, 8, 9, 10, 11};
        for (int d = 0; d < 3; ++d) {
            timetable::DivisionLoad division;
            division.division = QString(QChar('A' + d));
            const int index = c * 3 + d;
            for (int s = 0; s < periods.size(); ++s) {
                const int extra = (s == periods.size() - 1 && index % 3 == 0) ? 1 : 0;
                timetable::SubjectLoad subject{s + 1, QStringLiteral("S%1").arg(s + 1), periods[s] + extra, s < 3 ? 1 : 0, {}, 0};
                const int group = index / (periods[s] >= 5 ? 3 : 5);
                const auto key = qMakePair(s, group);
                if (!teacherOf.contains(key))
                    teacherOf.insert(key, ++teacher);
                subject.teachers << timetable::TeacherRef{QString::number(teacherOf.value(key)), QStringLiteral("T%1").arg(teacherOf.value(key))};
                division.subjects << subject;
            }
            load.divisions << division;
        }
        classes << load;
    }
    return classes;
}

void chooseTimetable(timetable::frmTimeTableold& window, const QString& name)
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
        chooseTimetable(window, QStringLiteral("<ALL>"));
        window.cmdSetTimeTable->click();
        state.PauseTiming();
        filled = filledCells(window);
        state.ResumeTiming();
    }
    state.counters["cells"] = filled;
    state.counters["left_out"] = modMain::gcnMain().scalar(QStringLiteral("SELECT count(*) FROM tmpLeftOutPeriods")).toInt();
    // Every division's forty periods.
    if (filled < bench::schoolSize().classes * bench::schoolSize().divisionsPerClass * 40)
        state.SkipWithError(qPrintable(QStringLiteral("%1 cells filled: ").arg(filled) + messages.last));
}
BENCHMARK(BM_TimetableGenerateAll)->Unit(benchmark::kMillisecond);

// The gaps per teacher-day the generator leaves today on the school of each
// size (divisions of each class): a later week with more fails. The
// school's full weeks leave no division a hole.
namespace {
double mostGapsPerTeacherDay(int divisionsPerClass)
{
    static const QMap<int, double> today{{1, 0.0},   {2, 0.039}, {3, 0.167}, {4, 0.294},
                                         {5, 0.572}, {6, 0.614}, {7, 0.588}, {8, 0.184}};
    return today.value(divisionsPerClass, -1.0);
}
} // namespace

// The shape of the week "<ALL>" makes: the teachers' free periods between
// lessons (gaps) per teacher-day and the divisions' (holes) per
// division-day, from the run's summary.
static void BM_TimetableWeekShape(benchmark::State& state)
{
    const QString failure = openTimetableSchool();
    if (!failure.isEmpty())
        return state.SkipWithError(qPrintable(failure));
    bench::QuietMessages messages;
    timetable::frmTimeTableold window;
    chooseTimetable(window, QStringLiteral("<ALL>"));
    for (auto _ : state)
        window.cmdSetTimeTable->click();
    const auto summaries = window.findChildren<timetable::LeftOutLessonsWindow*>();
    if (summaries.isEmpty())
        return state.SkipWithError(qPrintable(QStringLiteral("no summary: ") + messages.last));
    const timetable::WeekShape shape = summaries.last()->shape();
    const double gaps = double(shape.gaps) / std::max(1, shape.teacherDays);
    const double holes = double(shape.holes) / std::max(1, shape.divisionDays);
    state.counters["gaps"] = shape.gaps;
    state.counters["holes"] = shape.holes;
    state.counters["gaps_per_teacher_day"] = gaps;
    state.counters["holes_per_division_day"] = holes;
    const double most = mostGapsPerTeacherDay(bench::schoolSize().divisionsPerClass);
    if ((most >= 0 && gaps > most + 1e-9) || shape.holes > 0)
        state.SkipWithError(qPrintable(QStringLiteral("%1 gaps per teacher-day (at most %2), %3 holes").arg(gaps).arg(most).arg(shape.holes)));
}
BENCHMARK(BM_TimetableWeekShape)->Unit(benchmark::kMillisecond)->Iterations(1);

// The generator alone on 30 divisions and 1,300 lessons.
static void BM_TimetableGenerateThirtyDivisions(benchmark::State& state)
{
    const QVector<timetable::ClassLoad> school = thirtyDivisionSchool();
    int lessons = 0;
    for (const timetable::ClassLoad& load : school)
        for (const timetable::DivisionLoad& division : load.divisions)
            for (const timetable::SubjectLoad& subject : division.subjects)
                lessons += subject.periods;
    int placed = 0;
    for (auto _ : state) {
        placed = 0;
        for (const timetable::ClassTimetable& week : timetable::generateSchool(school))
            placed += int(week.lessons.size());
    }
    state.counters["lessons"] = lessons;
    state.counters["placed"] = placed;
    if (placed < lessons)
        state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 lessons placed").arg(placed).arg(lessons)));
}
BENCHMARK(BM_TimetableGenerateThirtyDivisions)->Unit(benchmark::kMillisecond);

static void BM_TimetableGenerateClass(benchmark::State& state)
{
    const QString failure = openTimetableSchool();
    if (!failure.isEmpty())
        return state.SkipWithError(qPrintable(failure));
    bench::QuietMessages messages;
    const int classId = firstClassId();
    timetable::frmTimeTableold window;
    chooseTimetable(window, firstClassName());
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
    // Each of the class's divisions' forty periods.
    if (filled < bench::schoolSize().divisionsPerClass * 40)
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
    chooseTimetable(window, QStringLiteral("<ALL>"));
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
    if (messages.last != QLatin1String("Record Saved Successfully")
        || stored < bench::schoolSize().classes * bench::schoolSize().divisionsPerClass * 40)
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
    chooseTimetable(window, firstClassName());
    window.cmdSetTimeTable->click();
    window.cmdSave->click();
    int filled = 0;
    for (auto _ : state) {
        window.cmdSetTimeTable->click();
        state.PauseTiming();
        filled = filledCells(window);
        state.ResumeTiming();
    }
    // Each of the class's divisions' forty periods.
    if (filled < bench::schoolSize().divisionsPerClass * 40)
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
        chooseTimetable(window, QStringLiteral("<ALL>"));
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
