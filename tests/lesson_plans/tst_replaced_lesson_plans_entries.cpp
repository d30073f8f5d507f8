// Year Plan Schedule Complete saves a row for each topic its grid lists, by
// the topic's number. While the window is open another workstation deletes a
// topic (nothing names it yet) and makes a new one, which the numbering gives
// the same number: the Save is refused in words naming both, nothing saved.
// The topic renamed meanwhile is the same topic.
#include "plan_fixture.h"

#include "lesson_plans/plans.h"
#include "lesson_plans/schedule_window.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_replaced_lesson_plans_entries {

namespace {

using namespace planfixture;
using lesson_plans::frmYearPlanComplete;
using OpenWindow = testsupport::ShownEntryWindow;
using Family = testsupport::ShownEntryCase;

// Topics Motion 1 to 3 of grade 1's physics; March's year plan of John Smith
// holds the first two.
void seedPlan()
{
    addSchool();
    addTopics(1, 3, kGrade1, kPhysics, QStringLiteral("Motion"));
    lesson_plans::savePlan(modMain::gcnMain(), lesson_plans::PlanKind::Year, 0,
                           {kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()}, {1, 2});
}

// March's schedule with Motion 3 marked on schedule.
void motion3Marked(OpenWindow& open)
{
    auto w = std::make_unique<frmYearPlanComplete>();
    w->show();
    lesson_plans::PlanSelectionPanel& panel = *w->selectionPanel;
    chooseEntry(panel.cmbMonth, QStringLiteral("March"));
    pickId(panel.cmbClass, kGrade1);
    chooseEntry(panel.cmbDiv, QStringLiteral("A"));
    pickId(panel.cmbSubject, kPhysics);
    pickId(panel.cmbTeacher, kSmith);
    QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
    QTableWidget* grid = w->msfGrid;
    QCOMPARE(grid->item(2, frmYearPlanComplete::Topics)->text(), QStringLiteral("Motion 3"));
    const QRect mark = grid->visualItemRect(grid->item(2, frmYearPlanComplete::OnSchedule));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, mark.center());
    QCOMPARE(grid->item(2, frmYearPlanComplete::OnSchedule)->text(), QStringLiteral("Y"));
    auto* window = w.get();
    open.save = [window] { QTest::mouseClick(window->cmdSave, Qt::LeftButton); };
    open.window = std::move(w);
}

QHash<QString, Family> families()
{
    return {
        {QStringLiteral("Year Plan Schedule's topic"),
         {&seedPlan, &motion3Marked, QStringLiteral("Topic"), QStringLiteral("ntopicid"), 3,
          QStringLiteral("INSERT INTO Topic (ntopicid, ttopicname, nsubjectid, nclassid) VALUES (?, 'Waves', 11, 1)"),
          QStringLiteral("UPDATE Topic SET ttopicname = 'Motion three' WHERE ntopicid = ?"),
          QStringLiteral("Topic 3 is now Waves, no longer Motion 3 as this window shows: Motion 3 was deleted and its "
                         "number given again. Choose the topic again: the schedule is not saved."),
          QStringLiteral("SELECT count(*) FROM YearPlanComplete WHERE nTopicId = 3 AND cComplete = 'Y'"),
          QStringLiteral("Record Saved Successfully")}},
    };
}

} // namespace

class ReplacedLessonPlansEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetSharedDatabase(); }

    void theSaveNamesTheTopicShown_data() { testsupport::addShownEntryRows(families().keys()); }
    void theSaveNamesTheTopicShown()
    {
        QFETCH(QString, family);
        QFETCH(QString, meanwhile);
        testsupport::checkSaveNamesShownEntry(families().value(family), meanwhile);
    }
};

} // namespace tst_replaced_lesson_plans_entries

SCHOOL_TEST_MAIN(tst_replaced_lesson_plans_entries::ReplacedLessonPlansEntriesTest)
#include "tst_replaced_lesson_plans_entries.moc"
