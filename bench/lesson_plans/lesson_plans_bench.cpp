// The plan windows on a large school with 2,000 topics and a year of plans:
// opening a plan window and choosing a teacher (one with no plan for the
// month, and one whose stored plan is shown), and saving a plan of 50 topics.
#include "statement_count.h"
#include "quiet_messages.h"
#include "window_open.h"
#include "school_data.h"

#include "lesson_plans/plan_windows.h"
#include "lesson_plans/plans.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

// The main subject and its sub-subjects take the numbers 9400 to 9410. openPlans deletes whatever
// subjects hold them before adding its own.
constexpr int kMainSubject = 9400;
constexpr int kSubjectsLessonPlans = 10; // sub-subjects 9401..9410 of every class
constexpr int kTopicsLessonPlans = 2000;
constexpr int kBusyTopics = 200; // of class 1 and subject 9401
// Has to differ from planningTeacher(1, 0, 1), whose plan for March is stored; otherwise the first
// benchmark would open a stored plan too.
constexpr int kTeacherLessonPlans = 7;

// The teacher of a class, division (0 for A) and sub-subject (1..10) who has a
// plan for every month.
int planningTeacher(int classId, int division, int subject)
{
    // The remainder keeps the code between 1 and the number of staff. Class 1, division A and
    // sub-subject 1 give 1 + 51 % staff, which is teacher 52 in a school of 100.
    return 1 + (classId * 50 + division * 10 + subject) % bench::schoolSize().staff;
}

// A school without any year gives 0, since the maximum is then null.
int yearId()
{
    return modMain::gcnMain().scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
}

// The latest year's classes take one main subject of ten sub-subjects, each
// class, division and sub-subject has a teacher, and every one of them has a
// plan for every month of the year with a few topics.
void openPlans()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    modMain::gnYearId = yearId();
    // The year is set above, before this return, because every benchmark needs it and not only the
    // one that generates the rows.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Topic")).toInt() >= kTopicsLessonPlans)
        return;
    const bench::SchoolSize& size = bench::schoolSize();
    db::Transaction transaction(database);
    bench::keepGeneratedStaff(database);
    database.exec(QStringLiteral("DELETE FROM Subjects WHERE nsubjectid BETWEEN ? AND ?"),
                  {kMainSubject, kMainSubject + kSubjectsLessonPlans});
    database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (?, 'PLANNED', 0)"),
                  {kMainSubject});
    bench::InsertRows subjects(database, QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId)"),
                               QStringLiteral("(?, ?, ?)"));
    for (int s = 1; s <= kSubjectsLessonPlans; ++s)
        subjects.add({kMainSubject + s, QStringLiteral("PLANNED %1").arg(s), kMainSubject});
    subjects.finish();
    bench::InsertRows classSubject(database,
                                   QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek)"),
                                   QStringLiteral("(?, ?, 0, ?, 4)"));
    bench::InsertRows teacher(database,
                              QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid)"),
                              QStringLiteral("(?, ?, ?, ?, ?)"));
    bench::InsertRows topic(database, QStringLiteral("INSERT INTO Topic (ntopicid, ttopicname, nsubjectid, nclassid)"),
                            QStringLiteral("(?, ?, ?, ?)"));
    bench::InsertRows header(database,
                             QStringLiteral("INSERT INTO YearPlanHdr (YPlanID, nYearID, nClassID, div, nSubjectID, TEmpID, tMonth)"),
                             QStringLiteral("(?, ?, ?, ?, ?, ?, ?)"));
    // The detail rows name plans whose headers are added in the same loop, so the header rows are
    // passed along with them.
    bench::InsertRows detail(database, QStringLiteral("INSERT INTO YearPlanDtls (YPlanID, nTopicID)"),
                             QStringLiteral("(?, ?)"), header);
    // Topics: 200 of class 1 and the first sub-subject, the rest spread.
    QHash<QPair<int, int>, QVector<int>> topicsOf;
    for (int id = 1; id <= kTopicsLessonPlans; ++id) {
        // After the first 200, class and sub-subject both follow from the topic's number: with 12
        // classes, topic 201 goes to class 10 and subject 9402. Some of the later topics can also
        // fall to class 1 and subject 9401, so that pair has 200 or more.
        const int classId = id <= kBusyTopics ? 1 : 1 + id % size.classes;
        const int subject = kMainSubject + (id <= kBusyTopics ? 1 : 1 + id % kSubjectsLessonPlans);
        topic.add({id, QStringLiteral("TOPIC %1").arg(id, 4, 10, QLatin1Char('0')), subject, classId});
        topicsOf[{classId, subject}] << id;
    }
    topic.finish();
    int plan = 0;
    for (int c = 1; c <= size.classes; ++c) {
        classSubject.add({modMain::gnYearId, c, kMainSubject});
        for (int d = 0; d < size.divisionsPerClass; ++d) {
            const QString division(QChar('A' + d));
            for (int s = 1; s <= kSubjectsLessonPlans; ++s) {
                const int code = planningTeacher(c, d, s);
                teacher.add({modMain::gnYearId, QString::number(code), c, division, kMainSubject + s});
                // A class and sub-subject without topics gives an empty list, and its plans are
                // then stored as headers alone.
                const QVector<int>& topics = topicsOf.value({c, kMainSubject + s});
                for (int month = 1; month <= 12; ++month) {
                    header.add({++plan, modMain::gnYearId, c, division, kMainSubject + s, code, month});
                    // Each month takes the next four topics, going round the list: March starts at
                    // position 12, which is topic 13 for class 1 and subject 9401. The second
                    // condition stops a short list from naming a topic twice in one plan, and an
                    // empty one from dividing by zero.
                    for (int t = 0; t < 4 && t < topics.size(); ++t)
                        detail.add({plan, topics.at((month * 4 + t) % topics.size())});
                }
            }
        }
    }
    // The benchmarked teacher of class 1, division A and the first sub-subject.
    teacher.add({modMain::gnYearId, QString::number(kTeacherLessonPlans), 1, QStringLiteral("A"), kMainSubject + 1});
    // The order matters here: the headers are finished before the details that name them.
    for (bench::InsertRows* rows : {&classSubject, &teacher, &header, &detail})
        rows->finish();
    transaction.commit();
    db::gatherStatistics(database);
}

// Makes the choices on the panel in the order a user would: month, class, division, subject and
// last the teacher. The teachers are loaded once the others are chosen, and only then is the
// teacher looked up by number. Class 1, division A and subject 9401 are the combination with the
// most topics.
void chooseLessonPlans(lesson_plans::TopicPlanForm& window, int teacher = kTeacherLessonPlans)
{
    lesson_plans::PlanSelectionPanel& panel = *window.selectionPanel;
    bench::pickText(panel.cmbMonth, QStringLiteral("March"));
    bench::pickAt(panel.cmbClass, panel.cmbClass->indexOfId(1));
    bench::pickText(panel.cmbDiv, QStringLiteral("A"));
    bench::pickAt(panel.cmbSubject, panel.cmbSubject->indexOfId(kMainSubject + 1));
    panel.LoadTeachers();
    bench::pickAt(panel.cmbTeacher, panel.cmbTeacher->indexOfId(teacher));
}

void BM_PlanWindowOpenAndTeacher(benchmark::State& state)
{
    openPlans();
    bench::QuietMessages quiet;
    for (auto _ : state) {
        lesson_plans::TopicPlanForm window(lesson_plans::yearPlanSettings());
        chooseLessonPlans(window);
        // The check is for fewer than 200 and not for an exact number, as further topics may
        // belong to the same class and subject.
        if (window.lstTopic->count() < kBusyTopics) {
            state.SkipWithError("the topics were not listed");
            break;
        }
    }
}
BENCHMARK(BM_PlanWindowOpenAndTeacher)->Unit(benchmark::kMillisecond);

// The same with the teacher whose plan of March is stored: its topics ticked.
void BM_PlanWindowOpenStoredPlan(benchmark::State& state)
{
    openPlans();
    bench::QuietMessages quiet;
    for (auto _ : state) {
        lesson_plans::TopicPlanForm window(lesson_plans::yearPlanSettings());
        // The arguments stand for the same class, division and sub-subject that chooseLessonPlans
        // picks, so this teacher has a plan there for March.
        chooseLessonPlans(window, planningTeacher(1, 0, 1));
        int ticked = 0;
        for (int row = 0; row < window.lstTopic->count(); ++row)
            ticked += window.lstTopic->item(row)->checkState() == Qt::Checked ? 1 : 0;
        // A plan number alone is not enough: at least one topic must be ticked as well, which
        // shows that the plan's details were read.
        if (window.txtPlanID->text().isEmpty() || ticked == 0) {
            state.SkipWithError("the stored plan was not shown");
            break;
        }
    }
}
BENCHMARK(BM_PlanWindowOpenStoredPlan)->Unit(benchmark::kMillisecond);

// Times the save alone. A single window is edited and saved over and over, and both the clock and
// the statement count are stopped while the ticks are set.
void BM_PlanSave50Topics(benchmark::State& state)
{
    openPlans();
    bench::QuietMessages quiet;
    lesson_plans::TopicPlanForm window(lesson_plans::yearPlanSettings());
    chooseLessonPlans(window);
    int round = 0;
    bench::StatementCount statements(state, modMain::gcnMain());
    for (auto _ : state) {
        state.PauseTiming();
        statements.pause();
        window.cmdEdit_Click();
        // Even rounds tick rows 0 to 49 and odd rounds rows 1 to 50. There are always 50 topics,
        // yet each save differs from the one before by two, so there is something to write every
        // time.
        for (int row = 0; row < window.lstTopic->count(); ++row)
            window.lstTopic->item(row)->setCheckState(row < 50 + round % 2 && row >= round % 2 ? Qt::Checked : Qt::Unchecked);
        ++round;
        statements.resume();
        state.ResumeTiming();
        window.cmdSave_Click();
        // A save has gone through when the window is back to browsing and no message was raised.
        // Otherwise the message becomes the reason given for the skipped benchmark.
        if (window.mode() != ui::EntryMode::Browsing || !quiet.last.isEmpty()) {
            state.SkipWithError(qPrintable(quiet.last));
            break;
        }
    }
}
BENCHMARK(BM_PlanSave50Topics)->Unit(benchmark::kMillisecond);

} // namespace
