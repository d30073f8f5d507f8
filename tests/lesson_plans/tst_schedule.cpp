#include "plan_fixture.h"

#include "lesson_plans/plans.h"
#include "lesson_plans/schedule.h"
#include "lesson_plans/schedule_window.h"
#include "platform/db/db_error.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_schedule {

using namespace lesson_plans;
using namespace planfixture;

namespace {

using Grid = frmYearPlanComplete;

void choose(frmYearPlanComplete& window, int teacher)
{
    PlanSelectionPanel& panel = *window.selectionPanel;
    chooseEntry(panel.cmbMonth, QStringLiteral("March"));
    pickId(panel.cmbClass, kGrade1);
    chooseEntry(panel.cmbDiv, QStringLiteral("A"));
    pickId(panel.cmbSubject, kPhysics);
    pickId(panel.cmbTeacher, teacher);
}

QString cell(const frmYearPlanComplete& window, int row, int column)
{
    return window.msfGrid->item(row, column)->text();
}

QStringList rows(const frmYearPlanComplete& window)
{
    QStringList lines;
    for (int row = 0; row < window.msfGrid->rowCount(); ++row) {
        QStringList cells;
        for (int column = Grid::SNo; column <= Grid::Remarks; ++column)
            cells << cell(window, row, column);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

QStringList stored(int planId)
{
    QSqlQuery query = modMain::gcnMain().exec(QStringLiteral("SELECT nSno, nTopicId, cComplete, vReason FROM YearPlanComplete "
                                                             "WHERE nYearPlanID = ? ORDER BY nSno"),
                                              {planId});
    QStringList lines;
    while (query.next())
        lines << QStringLiteral("%1|%2|%3|%4").arg(query.value(0).toString(), query.value(1).toString(),
                                                  query.value(2).toString(), query.value(3).toString());
    return lines;
}

// One round: March's year plan (with a later month's plan saved after it) and
// its schedule, then the plan saved again meeting a save of the schedule as
// the window read it. The schedule ends under the plan that stands, with
// the marks of the save that went through; a save refused says why.
bool scheduleMetAPlanSave(testsupport::Meeting meeting, int round)
{
    for (const char* table : {"YearPlanComplete", "YearPlanDtls", "YearPlanHdr"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    const PlanSelection march{kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()};
    const int plan = savePlan(modMain::gcnMain(), PlanKind::Year, 0, march, {1, 2});
    // March's plan saved again takes a new id.
    savePlan(modMain::gcnMain(), PlanKind::Year, 0, {kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 5, QString()},
             {1});
    saveSchedule(modMain::gcnMain(), plan, {{1, QString(), QStringLiteral("N"), QString()}});
    int replaced = 0;
    const QStringList outcomes = testsupport::meet(
        meeting, [&] { replaced = savePlan(modMain::gcnMain(), PlanKind::Year, plan, march, {1, 2}); },
        [&] { saveSchedule(modMain::gcnMain(), plan, {{1, QString(), QStringLiteral("Y"), QStringLiteral("late")}}); });
    const QString refusal = QStringLiteral("The year plan was saved again at another workstation: the schedule is not "
                                           "saved. Choose the plan again to see its schedule.");
    const QStringList marks = stored(replaced);
    const bool held =
        outcomes.at(0).isEmpty()
        && count(QStringLiteral("SELECT count(*) FROM YearPlanComplete WHERE nYearPlanID <> ?"), {replaced}) == 0
        && ((outcomes.at(1).isEmpty() && marks.size() == 1 && marks.first().endsWith(QLatin1String("|1|Y|late")))
            || (outcomes.at(1) == refusal && marks.size() == 1 && marks.first().endsWith(QLatin1String("|1|N|"))));
    if (!held)
        qWarning() << "round" << round << outcomes << marks;
    return held;
}

} // namespace

class ScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        addSchool();
        addTopics(1, 3, kGrade1, kPhysics, QStringLiteral("Motion"));
    }

    // The topics are listed unmarked until a schedule is saved; in edit mode a
    // click on "On Schedule?" runs empty, Y, N, Y, N emptying the remark; a
    // remark opens only on a row marked Y; Save stores every row with row
    // numbers after the largest, and the saved schedule comes back.
    void markSaveAndReload()
    {
        db::Database& database = modMain::gcnMain();
        const int plan =
            savePlan(database, PlanKind::Year, 0, {kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()},
                     {1, 2});
        // Another plan's rows already hold the lowest row numbers.
        exec(QStringLiteral("INSERT INTO YearPlanComplete (nSno, nYearPlanID, nTopicId, cComplete, vReason) "
                            "VALUES (1, 99, 3, 'Y', 'other')"));
        testsupport::MessageLog log;
        frmYearPlanComplete window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Year Plan Schedule Complete"));
        QVERIFY(!window.cmdDelete->isEnabled());
        QVERIFY(!window.cmdSave->isEnabled() && !window.cmdCancel->isEnabled());
        choose(window, kSmith);
        QCOMPARE(rows(window), (QStringList{"1|Motion 1||", "2|Motion 2||", "3|Motion 3||"}));

        window.msfGrid_Click(0, Grid::OnSchedule); // not editing: nothing
        QCOMPARE(cell(window, 0, Grid::OnSchedule), QString());
        window.cmdEdit_Click();
        QVERIFY(window.editing());
        QVERIFY(!window.cmdClose->isEnabled());
        window.msfGrid_Click(0, Grid::OnSchedule);
        QCOMPARE(cell(window, 0, Grid::OnSchedule), QStringLiteral("Y"));
        window.msfGrid->setCurrentCell(0, Grid::Remarks);
        window.ShowCellEditor();
        QVERIFY(window.msfGrid->item(0, Grid::Remarks)->flags() & Qt::ItemIsEditable);
        window.msfGrid->item(0, Grid::Remarks)->setText(QStringLiteral("late start"));
        window.msfGrid_Click(0, Grid::OnSchedule);
        QCOMPARE(cell(window, 0, Grid::OnSchedule), QStringLiteral("N"));
        QCOMPARE(cell(window, 0, Grid::Remarks), QString());
        QVERIFY(!(window.msfGrid->item(0, Grid::Remarks)->flags() & Qt::ItemIsEditable));
        window.msfGrid_Click(0, Grid::OnSchedule);
        window.msfGrid->item(0, Grid::Remarks)->setText(QStringLiteral("  on time, O'Neil's class  "));
        window.msfGrid_Click(1, Grid::OnSchedule);
        window.msfGrid_Click(1, Grid::OnSchedule);
        window.msfGrid_Click(2, Grid::Topics); // another column: nothing
        QCOMPARE(rows(window), (QStringList{"1|Motion 1|Y|  on time, O'Neil's class  ", "2|Motion 2|N|", "3|Motion 3||"}));

        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{"Record Saved Successfully"});
        QCOMPARE(log.messages().first().title, QStringLiteral("YEAR PALN COMPLETE"));
        QVERIFY(!window.editing());
        QCOMPARE(stored(plan), (QStringList{"2|1|Y|on time, O'Neil's class", "3|2|N|", "4|3||"}));
        QCOMPARE(stored(99).size(), 1);

        // Picked again: the saved rows; saved again: replaced, numbered after the largest left.
        pickId(window.selectionPanel->cmbTeacher, kSmith);
        QCOMPARE(rows(window), (QStringList{"1|Motion 1|Y|on time, O'Neil's class", "2|Motion 2|N|", "3|Motion 3||"}));
        window.cmdEdit_Click();
        window.msfGrid_Click(2, Grid::OnSchedule);
        window.cmdSave_Click();
        QCOMPARE(stored(plan), (QStringList{"2|1|Y|on time, O'Neil's class", "3|2|N|", "4|3|Y|"}));
    }

    // A scheduled topic gone under an earlier release shows its words and is
    // saved again with its marks as they stand.
    void goneTopicKeptByItsWords()
    {
        const int plan = savePlan(modMain::gcnMain(), PlanKind::Year, 0,
                                  {kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()}, {1, 2});
        saveSchedule(modMain::gcnMain(), plan,
                     {{1, QString(), QStringLiteral("Y"), QStringLiteral("done")},
                      {2, QString(), QStringLiteral("Y"), QStringLiteral("half")}});
        testsupport::deleteAsEarlierRelease(QStringLiteral("Topic"), QStringLiteral("ntopicid = 2"));
        testsupport::MessageLog log;
        frmYearPlanComplete window;
        window.show();
        choose(window, kSmith);
        QCOMPARE(rows(window), (QStringList{"1|Motion 1|Y|done", "2|topic 2 - no longer exists|Y|half"}));
        window.cmdEdit_Click();
        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{"Record Saved Successfully"});
        QCOMPARE(stored(plan), (QStringList{"3|1|Y|done", "4|2|Y|half"}));
    }

    // A year plan saved again takes its month's schedule to its new id: the
    // marks of its topics stay, the schedule window shows them; a second
    // plan of the selection shown replaced with it gives only the topics the
    // first did not schedule.
    void aPlanSavedAgainKeepsItsSchedule()
    {
        db::Database& database = modMain::gcnMain();
        const PlanSelection march{kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()};
        const PlanSelection april{kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 4, QString()};
        const int first = savePlan(database, PlanKind::Year, 0, march, {1, 2});
        saveSchedule(database, first, {{1, QString(), QStringLiteral("Y"), QStringLiteral("done")},
                                       {2, QString(), QStringLiteral("N"), QString()}});
        const int shown = savePlan(database, PlanKind::Year, 0, april, {2, 3});
        saveSchedule(database, shown, {{2, QString(), QStringLiteral("Y"), QStringLiteral("April's")},
                                       {3, QString(), QStringLiteral("Y"), QString()}});
        // A later month's plan: the plans saved again take new ids.
        savePlan(database, PlanKind::Year, 0, {kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 5, QString()}, {1});
        // April's plan shown, saved for March: March's stored plan is replaced too.
        const int again = savePlan(database, PlanKind::Year, shown, march, {1, 2, 3});
        QVERIFY(again != first && again != shown);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM YearPlanComplete WHERE nYearPlanID <> ?"), {again}), 0);
        QCOMPARE(stored(again), (QStringList{"1|1|Y|done", "2|2|N|", "4|3|Y|"}));

        testsupport::MessageLog log;
        frmYearPlanComplete window;
        choose(window, kSmith);
        QCOMPARE(rows(window), (QStringList{"1|Motion 1|Y|done", "2|Motion 2|N|", "3|Motion 3|Y|"}));
    }

    // A schedule saved while its year plan is saved again at another
    // workstation, whichever comes first, one held open while the other runs,
    // or both at once: the schedule ends under the plan that stands, with the
    // marks of the one saved last, or its save is refused in words; never
    // under a plan that is gone.
    void scheduleAndPlanSavedAtOnce_data() { testsupport::addMeetings("plan saved again", "schedule save"); }
    void scheduleAndPlanSavedAtOnce()
    {
        QFETCH(int, meeting);
        testsupport::resetSharedDatabase();
        addSchool();
        addTopics(1, 3, kGrade1, kPhysics, QStringLiteral("Motion"));
        QCOMPARE(testsupport::heldRounds(
                     [&](int round) { return scheduleMetAPlanSave(testsupport::Meeting(meeting), round); }),
                 testsupport::raceRounds());
    }

    // In edit mode a remark opens when its cell becomes current on a row
    // marked Y; Enter moves to the next row but on the last, Ctrl+Down and
    // Ctrl+Up move a row, plain arrows move nothing.
    void remarkEditorKeys()
    {
        savePlan(modMain::gcnMain(), PlanKind::Year, 0,
                 {kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()}, {1, 2});
        testsupport::MessageLog log;
        frmYearPlanComplete window;
        window.show();
        choose(window, kSmith);
        window.cmdEdit_Click();
        for (int row : {0, 2})
            window.msfGrid_Click(row, Grid::OnSchedule);
        window.msfGrid_Click(1, Grid::OnSchedule);
        window.msfGrid_Click(1, Grid::OnSchedule);
        QTableWidget* grid = window.msfGrid;
        const auto editor = [grid]() -> QLineEdit* {
            for (QLineEdit* box : grid->findChildren<QLineEdit*>())
                if (box->isVisible())
                    return box;
            return nullptr;
        };
        grid->setCurrentCell(0, Grid::Remarks);
        QTRY_VERIFY(editor());
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::NoModifier)},
                                             std::pair{Qt::Key_Up, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                             std::pair{Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier}}) {
            QTest::keyClick(editor(), key, modifiers);
            QCOMPARE(grid->currentRow(), 0);
            QVERIFY(editor());
        }
        QTest::keyClicks(editor(), QStringLiteral("late"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QCOMPARE(grid->currentRow(), 1);
        QTRY_VERIFY(!editor()); // marked N: no remark
        QCOMPARE(cell(window, 0, Grid::Remarks), QStringLiteral("late"));

        grid->setCurrentCell(2, Grid::Remarks);
        QTRY_VERIFY(editor());
        QTest::keyClick(editor(), Qt::Key_Return); // the last row stays
        QCOMPARE(grid->currentRow(), 2);
        QTest::keyClick(editor(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(grid->currentRow(), 1);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(grid->currentRow(), 0);
        QTRY_VERIFY(editor());
        QCOMPARE(editor()->text(), QStringLiteral("late"));
        window.cmdSave_Click();
        QCOMPARE(log.last(), QStringLiteral("Record Saved Successfully"));
    }

    // Without a year plan of the teacher for the month nothing is saved.
    void refusedWithoutAYearPlan()
    {
        savePlan(modMain::gcnMain(), PlanKind::Year, 0,
                 {kYear, kGrade1, QStringLiteral("A"), kPhysics, kDoe, 3, QString()}, {1});
        testsupport::MessageLog log;
        frmYearPlanComplete window;
        choose(window, kSmith);
        window.cmdEdit_Click();
        window.msfGrid_Click(0, Grid::OnSchedule);
        window.cmdSave_Click();
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(log.last().contains(QStringLiteral("no year plan")));
        QVERIFY(window.editing());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM YearPlanComplete")), 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, saveSchedule(modMain::gcnMain(), 0, {}));
    }

    // Edit needs the six choices; Cancel and closing in edit mode ask first.
    void cancelAndCloseAsk()
    {
        savePlan(modMain::gcnMain(), PlanKind::Year, 0,
                 {kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()}, {1});
        testsupport::MessageLog log;
        QPointer<frmYearPlanComplete> window = new frmYearPlanComplete;
        window->show();
        window->cmdEdit_Click();
        QVERIFY(!window->editing());
        choose(*window, kSmith);
        window->cmdEdit_Click();
        window->msfGrid_Click(1, Grid::OnSchedule);
        log.answerNext(ui::MsgAnswer::No);
        window->cmdCancel_Click();
        QCOMPARE(cell(*window, 1, Grid::OnSchedule), QStringLiteral("Y"));
        window->cmdCancel_Click();
        QCOMPARE(log.texts(), (QStringList{"You are about to lose the changes made. Discard changes?",
                                           "You are about to lose the changes made. Discard changes?"}));
        QVERIFY(!window->editing());
        QCOMPARE(cell(*window, 1, Grid::OnSchedule), QString());

        log.clear();
        window->cmdEdit_Click();
        log.answerNext(ui::MsgAnswer::No);
        window->close();
        QVERIFY(window && window->isVisible());
        QCOMPARE(log.texts(), QStringList{"You are about to lose the changes made. Do you want to proceed?"});
        window->close();
        QTRY_VERIFY(!window);
    }
};

} // namespace tst_schedule

SCHOOL_TEST_MAIN(tst_schedule::ScheduleTest)
#include "tst_schedule.moc"
