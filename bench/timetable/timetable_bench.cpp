// The timetable on a large school: generating every class and one class,
// saving the whole school's grid, opening the setter, loading a stored class
// and printing a teacher's week.
#include "../quiet_messages.h"
#include "../school_data.h"
#include "../floor_counters.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"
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
// Subjects of the timetable's own, without sub-subjects: other benchmarks give
// sub-subjects to theirs, and a subject with sub-subjects is taught by the
// sub-subjects' teachers.
constexpr int kFirstSubjectTimetable = 8001;
constexpr int kPeriodsEachTimetable = 4;
constexpr int kTeachers = 100;

// The year the timetable is generated for: the one before the latest, whose
// classes the other benchmarks give no subjects or teachers.
int timetableYear()
{
    return bench::schoolSize().years - 1;
}

// The divisions of the generated classes in the timetable's year.
bench::Rows timetableDivisions(db::Database& database)
{
    return bench::Rows(database,
                       QStringLiteral("SELECT classid, divisionid FROM ClassDivision WHERE nyearid = ? AND classid <= ? "
                                      "ORDER BY classid, divisionid"),
                       {timetableYear(), bench::schoolSize().classes});
}

// The lessons the generation is asked for: every subject's periods in every
// division of the generated classes.
int lessonsAsked(db::Database& database, int classId = 0)
{
    bench::Rows divisions = timetableDivisions(database);
    int count = 0;
    while (divisions.next())
        if (classId == 0 || divisions.value(0).toInt() == classId)
            count += kMainSubjectsTimetable * kPeriodsEachTimetable;
    return count;
}

// Whether the timetable's year holds the class subjects and teachers the
// timetable writes, and no other.
bool timetableInputsStand(db::Database& database)
{
    const QString ours = QStringLiteral("SELECT count(*), COALESCE(sum(CASE WHEN nsubjectid BETWEEN ? AND ? THEN 1 ELSE 0 END), "
                                        "0) FROM %1 WHERE nyearid = ?");
    const QVariantList params{kFirstSubjectTimetable, kFirstSubjectTimetable + kMainSubjectsTimetable - 1, timetableYear()};
    const auto rows = [&](const char* table) {
        const auto row = database.firstRow(ours.arg(QLatin1String(table)), params);
        return row && row->at(0).toInt() > 0 && row->at(0).toInt() == row->at(1).toInt() ? row->at(0).toInt() : -1;
    };
    const int divisions = lessonsAsked(database) / (kMainSubjectsTimetable * kPeriodsEachTimetable);
    return rows("ClassSubjects") == bench::schoolSize().classes * kMainSubjectsTimetable
           && rows("TeacherSubjects") == divisions * kMainSubjectsTimetable;
}

// Eight teaching periods a day, five days (40 a week); every class takes ten
// subjects of four periods (the first three with a double). A hundred
// teachers: each teaches one subject in six divisions (24 periods a week),
// and the divisions that share one set of teachers take it in parallel.
// Whatever the benchmarks before it did, the timetable's year holds these
// and its teachers are on the staff.
QString openTimetableSchool()
{
    const QString failure = bench::openSchool();
    if (!failure.isEmpty())
        return failure;
    db::Database& database = modMain::gcnMain();
    modMain::gnYearId = timetableYear();
    const int year = modMain::gnYearId;
    db::Transaction transaction(database);
    bench::keepGeneratedStaff(database);
    bool generated = false;
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ClassPeriod")).toInt() == 0) {
        generated = true;
        bench::InsertRows periods(database, QStringLiteral("INSERT INTO ClassPeriod (nPeriod, Fromto, vPrdDesc)"),
                                  QStringLiteral("(?, ?, ?)"));
        for (int period = 1; period <= 15; ++period)
            periods.add({period, QStringLiteral("%1:00").arg(7 + period), period <= 8 ? QString::number(period) : QStringLiteral("")});
        periods.finish();
    }
    if (!database.scalar(QStringLiteral("SELECT 1 FROM Subjects WHERE nsubjectid = ?"), {kFirstSubjectTimetable}).isValid()) {
        generated = true;
        bench::InsertRows subjects(database,
                                   QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, "
                                                  "nMainId)"),
                                   QStringLiteral("(?, ?, ?, 0)"));
        for (int main = 1; main <= kMainSubjectsTimetable; ++main)
            subjects.add({kFirstSubjectTimetable + main - 1, QStringLiteral("TIMETABLE SUBJECT %1").arg(main),
                          QStringLiteral("T%1").arg(main)});
        subjects.finish();
    }
    if (!timetableInputsStand(database)) {
        generated = true;
        for (const char* table : {"ClassSubjects", "TeacherSubjects"})
            database.exec(QStringLiteral("DELETE FROM %1 WHERE nyearid = ?").arg(QLatin1String(table)), {year});
        bench::InsertRows classSubjects(database,
                                        QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, "
                                                       "hoursperweek, doubleperiods, doublenos)"),
                                        QStringLiteral("(?, ?, 0, ?, ?, ?, ?)"));
        for (int classId = 1; classId <= bench::schoolSize().classes; ++classId)
            for (int main = 1; main <= kMainSubjectsTimetable; ++main)
                classSubjects.add({year, classId, kFirstSubjectTimetable + main - 1, kPeriodsEachTimetable, main <= 3 ? 1 : 0,
                                   main <= 3 ? 1 : 0});
        classSubjects.finish();
        bench::InsertRows teachers(database,
                                   QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax)"),
                                   QStringLiteral("(?, ?, ?, ?, ?, 4)"));
        bench::Rows divisions = timetableDivisions(database);
        for (int n = 0; divisions.next(); ++n)
            for (int main = 1; main <= kMainSubjectsTimetable; ++main) {
                const int group = kTeachers / kMainSubjectsTimetable;
                teachers.add({year, QString::number((main - 1) * group + n % group + 1), divisions.value(0), divisions.value(1),
                              kFirstSubjectTimetable + main - 1});
            }
        teachers.finish();
    }
    transaction.commit();
    if (generated)
        db::gatherStatistics(database);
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

// A school's server vacuums its tables between a timetabler's saves, which
// come minutes apart; the benchmark's come one after the other at once, so
// it vacuums the stored weeks itself between them, outside the timing.
// Without it each save meets the dead rows of every save before it.
void vacuumStoredWeeks(db::Database& database)
{
    if (database.dialect().driver() == db::Driver::PostgreSQL)
        database.exec(QStringLiteral("VACUUM TimeTableHdr, TimeTableDet"));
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

// The lessons placed in the window's grid: the period cells whose every
// entry has its teacher.
int placedLessons(const timetable::frmTimeTableold& window)
{
    int placed = 0;
    for (int row = 2; row < window.flxTimeTable->rowCount(); ++row)
        for (int column = 4; column < window.flxTimeTable->columnCount(); ++column) {
            const QTableWidgetItem* cell = window.flxTimeTable->item(row, column);
            const QStringList codes =
                cell ? cell->data(timetable::frmTimeTableold::kTeacherCodesRole).toStringList() : QStringList();
            if (!codes.isEmpty() && !codes.contains(QString()))
                ++placed;
        }
    return placed;
}

// The generated classes' lessons the last generation left out (the classes
// of other benchmarks, with no week or no divisions in the year, are left out whole).
int leftOutLessons()
{
    return modMain::gcnMain()
        .scalar(QStringLiteral("SELECT count(*) FROM tmpLeftOutPeriods WHERE nSessionId = ? AND nclassid <= ?"),
                {db::sessionId(modMain::gcnMain()), bench::schoolSize().classes})
        .toInt();
}

// Sets the counters and fails the benchmark unless every lesson asked was placed.
void checkPlaced(benchmark::State& state, int placed, int asked, const QString& said)
{
    state.counters["lessons"] = asked;
    state.counters["placed"] = placed;
    state.counters["left_out"] = leftOutLessons();
    if (placed != asked)
        state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 lessons placed: ").arg(placed).arg(asked) + said));
}

} // namespace

static void BM_TimetableGenerateAll(benchmark::State& state)
{
    const QString failure = openTimetableSchool();
    if (!failure.isEmpty())
        return state.SkipWithError(qPrintable(failure));
    bench::QuietMessages messages;
    timetable::frmTimeTableold window;
    int placed = 0;
    for (auto _ : state) {
        chooseTimetable(window, QStringLiteral("<ALL>"));
        window.cmdSetTimeTable->click();
        state.PauseTiming();
        placed = placedLessons(window);
        state.ResumeTiming();
    }
    checkPlaced(state, placed, lessonsAsked(modMain::gcnMain()), messages.last);
}
BENCHMARK(BM_TimetableGenerateAll)->Unit(benchmark::kMillisecond);

// The gaps per teacher-day the generator leaves today on the school of each
// size (divisions of each class): a later week with more fails. The
// school's full weeks leave no division a hole.
namespace {
double mostGapsPerTeacherDay(int divisionsPerClass)
{
    static const QMap<int, double> today{{1, 0.0},   {2, 0.025}, {3, 0.107}, {4, 0.245},
                                         {5, 0.536}, {6, 0.614}, {7, 0.478}, {8, 0.088}};
    return today.value(divisionsPerClass, -1.0);
}

// The subject-days over their day's limit the generator leaves today: only
// the school of eight divisions a class, whose every teacher's and
// division's week is full, keeps some (the summary names them).
int mostOverLimit(int divisionsPerClass)
{
    static const QMap<int, int> today{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 60}};
    return today.value(divisionsPerClass, -1);
}
} // namespace

// The shape of the week "<ALL>" makes: the teachers' free periods between
// lessons (gaps) per teacher-day and the divisions' (holes) per
// division-day, the divisions with uneven days, the subject-days over their
// limit, the subjects more than two periods in a row and the days with two
// doubles of a subject, from the run's summary. The school's full weeks
// leave no division uneven days.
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
    state.counters["uneven_divisions"] = shape.balance.unevenDivisions.size();
    state.counters["over_limit"] = shape.balance.overLimit.size();
    state.counters["long_runs"] = shape.balance.longRuns.size();
    state.counters["doubles_sharing_day"] = shape.balance.doublesSharingDay.size();
    const double most = mostGapsPerTeacherDay(bench::schoolSize().divisionsPerClass);
    const int mostOver = mostOverLimit(bench::schoolSize().divisionsPerClass);
    const auto overLimit = int(shape.balance.overLimit.size());
    if ((most >= 0 && gaps > most + 1e-9) || shape.holes > 0 || !shape.balance.unevenDivisions.isEmpty()
        || (mostOver >= 0 && overLimit > mostOver))
        state.SkipWithError(qPrintable(QStringLiteral("%1 gaps per teacher-day (at most %2), %3 holes, %4 divisions with uneven days, "
                                                      "%5 subject-days over the limit (at most %6)")
                                           .arg(gaps)
                                           .arg(most)
                                           .arg(shape.holes)
                                           .arg(shape.balance.unevenDivisions.size())
                                           .arg(overLimit)
                                           .arg(mostOver)));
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
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM TimeTableDet WHERE nfkTTHDR IN (SELECT nTTHDR FROM TimeTableHdr WHERE nclassid = ?)"),
                                {classId});
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM TimeTableHdr WHERE nclassid = ?"), {classId});
        state.ResumeTiming();
        window.cmdSetTimeTable->click();
        state.PauseTiming();
        placed = placedLessons(window);
        state.ResumeTiming();
    }
    checkPlaced(state, placed, lessonsAsked(modMain::gcnMain(), classId), messages.last);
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
        state.PauseTiming();
        vacuumStoredWeeks(modMain::gcnMain());
        state.ResumeTiming();
        batch.start();
        window.cmdSave->click();
        batch.stop();
    }
    const int stored = modMain::gcnMain().scalar(QStringLiteral("SELECT count(*) FROM TimeTableDet")).toInt();
    state.counters["entries"] = stored;
    // The floor: the school's stored week replaced, from the same vacuumed tables.
    vacuumStoredWeeks(modMain::gcnMain());
    bench::Floor floor(modMain::gcnMain());
    floor.replaced(QStringLiteral("TimeTableHdr"), QStringLiteral("1 = 1"));
    floor.replaced(QStringLiteral("TimeTableDet"), QStringLiteral("1 = 1"));
    bench::reportFloor(state, batch, floor);
    if (messages.last != QLatin1String("Record Saved Successfully") || stored != lessonsAsked(modMain::gcnMain()))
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
    int placed = 0;
    for (auto _ : state) {
        window.cmdSetTimeTable->click();
        state.PauseTiming();
        placed = placedLessons(window);
        state.ResumeTiming();
    }
    checkPlaced(state, placed, lessonsAsked(modMain::gcnMain(), firstClassId()), messages.last);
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
