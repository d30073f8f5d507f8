/*
 * Checks year and week topic plans in two ways: through the plan window, driven by its boxes and
 * buttons, and through savePlan, findPlan and their companions called directly. Both work on the
 * same database, so a test can store a plan by call and look at it in a window, or save in a
 * window and count the rows. Topic ids 1 to 4 stand for Motion 1 to Motion 4. Choices go in the
 * order month, week, class, division, subject, teacher, because picking an earlier box empties or
 * refills later ones.
 */
#include "plan_fixture.h"

#include "lesson_plans/plan_lists.h"
#include "lesson_plans/plan_windows.h"
#include "lesson_plans/plans.h"
#include "lesson_plans/schedule.h"
#include "platform/db/db_error.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace tst_plans {

using namespace lesson_plans;
using namespace planfixture;

namespace {

// Year 2025-2026, March, GRADE 1, division A, physics, and the teacher.
void choose(TopicPlanForm& window, int teacher, const QString& week = QString())
{
    // The order of the picks matters: a month picked last would empty the class again, and a
    // division picked after the subject would clear the subject.
    PlanSelectionPanel& panel = *window.selectionPanel;
    chooseEntry(panel.cmbMonth, QStringLiteral("March"));
    // The week step is skipped for a panel without a week box and when no week is passed; a null
    // string means none, so an empty but non-null one would still be typed.
    if (panel.cmbWeek && !week.isNull()) {
        // Text set by code is no pick from the list, so the handler is called by hand to make the
        // window take up the week.
        panel.cmbWeek->setEditText(week);
        panel.cmbWeek_Click();
    }
    pickId(panel.cmbClass, kGrade1);
    chooseEntry(panel.cmbDiv, QStringLiteral("A"));
    pickId(panel.cmbSubject, kPhysics);
    pickId(panel.cmbTeacher, teacher);
}

// Titles come in list order, so comparing the result also checks the order of the rows.
QStringList ticked(const TopicPlanForm& window)
{
    QStringList titles;
    for (int row = 0; row < window.lstTopic->count(); ++row)
        if (window.lstTopic->item(row)->checkState() == Qt::Checked)
            titles << window.lstTopic->item(row)->text();
    return titles;
}

QStringList listed(const TopicPlanForm& window)
{
    QStringList titles;
    for (int row = 0; row < window.lstTopic->count(); ++row)
        titles << window.lstTopic->item(row)->text();
    return titles;
}

// Sets every row, not just the named ones: tick(window, {"Motion 2"}) also unticks Motion 1, and
// an empty list clears them all. A title that is not listed is passed over silently.
void tick(TopicPlanForm& window, const QStringList& titles)
{
    for (int row = 0; row < window.lstTopic->count(); ++row) {
        QListWidgetItem* item = window.lstTopic->item(row);
        item->setCheckState(titles.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

int planCount(const QString& header = QStringLiteral("YearPlanHdr"))
{
    // A table name cannot be bound as a parameter, so it is put into the text; the callers pass
    // fixed names only.
    return count(QStringLiteral("SELECT count(*) FROM %1").arg(header));
}

// The topic ids stored for a teacher's March plan of GRADE 1 A physics.
QString storedTopics(int teacher, const QString& header = QStringLiteral("YearPlanHdr"),
                     const QString& details = QStringLiteral("YearPlanDtls"), const QString& id = QStringLiteral("YPlanID"))
{
    // Only teacher, year and month are matched, so two week plans of one teacher in March would
    // come out as one list. Sorting by id makes the text independent of the order of saving:
    // topics 3 and 1 give "1,3". A plan without topics and no plan at all both give an empty text.
    QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral("SELECT d.nTopicID FROM %1 h JOIN %2 d ON d.%3 = h.%3 "
                                                            "WHERE h.TEmpID = ? AND h.nYearID = ? AND h.tMonth = 3 "
                                                            "ORDER BY d.nTopicID")
                                                 .arg(header, details, id),
                                             {teacher, kYear});
    QStringList ids;
    while (rows.next())
        ids << rows.value(0).toString();
    return ids.join(QLatin1Char(','));
}

QStringList printedLines(const report::ReportControl& control)
{
    // Before anything has been printed there is no preview, and the result is an empty list.
    report::ReportPreview* preview = control.lastPreview();
    return preview ? testsupport::bodyLines(report::documentText(preview->document())) : QStringList();
}

} // namespace

// Qt Test calls init before each test and again before each row of a test with a _data slot, so no
// row sees what another one saved.
class PlansTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The seed uses fixed ids and the tests count plans from zero, so the reset has to come
        // first.
        testsupport::resetDatabase();
        addSchool();
        addTopics(1, 4, kGrade1, kPhysics, QStringLiteral("Motion"));
        // Topic 5 belongs to another subject of the same class, so it would show up in the physics
        // lists if the subject were not respected.
        addTopics(5, 1, kGrade1, kChemistry, QStringLiteral("Acids"));
    }

    void monthsOfAYear_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<int>>("months");
        QTest::newRow("September to August") << QDate(2025, 9, 1) << QDate(2026, 8, 31)
                                             << QList<int>{9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8};
        // The year starts on the 10th and ends on the 20th: a month only partly inside the year
        // still counts.
        QTest::newRow("within one calendar year") << QDate(2027, 1, 10) << QDate(2027, 12, 20)
                                                  << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("April to March") << QDate(2025, 4, 1) << QDate(2026, 3, 31)
                                        << QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
        // Thirteen entries, with September at both ends: the months run to the last date and are
        // not cut off at twelve or made unique.
        QTest::newRow("same month a year later") << QDate(2025, 9, 1) << QDate(2026, 9, 30)
                                                 << QList<int>{9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    void monthsOfAYear()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<int>, months);
        QCOMPARE(yearMonths({from, to}), months);
    }

    void lastDay_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("days");
        // The month counts as part of the period's second year here: February of 2023-2024 lies in
        // 2024, a leap year, hence 29. In the next row it lies in 2025, so 28, although 2024 is
        // named first.
        QTest::newRow("February of a leap second year") << 2 << "2023-2024" << 29;
        QTest::newRow("February otherwise") << 2 << "2024-2025" << 28;
        QTest::newRow("September of the first year") << 9 << "2024-2025" << 30;
        QTest::newRow("May of the second year") << 5 << "2024-2025" << 31;
        // Month 0 stands for nothing chosen and gives 0 days rather than an error.
        QTest::newRow("no month") << 0 << "2024-2025" << 0;
    }
    void lastDay()
    {
        QFETCH(int, month);
        QFETCH(QString, period);
        QFETCH(int, days);
        QCOMPARE(daysOfMonth(month, period), days);
    }

    // The boxes as listed: the signed-in year preselected with its calendar
    // years beside it, its months in English with none chosen, each division and
    // teacher once, and two teachers of one short name kept apart by their codes.
    void selectionLists()
    {
        TopicPlanForm window(yearPlanSettings());
        PlanSelectionPanel& panel = *window.selectionPanel;
        QCOMPARE(panel.cmbYear->currentId().toInt(), kYear);
        QCOMPARE(panel.Option1->text(), QStringLiteral("2025"));
        QCOMPARE(panel.Option2->text(), QStringLiteral("2026"));
        QCOMPARE(panel.cmbMonth->count(), 12);
        QCOMPARE(panel.cmbMonth->itemText(0), QStringLiteral("September"));
        QCOMPARE(panel.cmbMonth->currentIndex(), -1);
        chooseEntry(panel.cmbMonth, QStringLiteral("March"));
        // GetMonth gives the calendar number, not the place in the list: in a year from September,
        // March is the seventh entry but still month 3.
        QCOMPARE(panel.GetMonth(), 3);
        QCOMPARE(panel.LastDay(), 31);
        pickId(panel.cmbClass, kGrade1);
        QCOMPARE(comboTexts(panel.cmbDiv), (QStringList{"A", "B"}));
        QCOMPARE(panel.cmbDiv->currentText(), QStringLiteral("A"));
        // The class is linked to SCIENCE, yet the box offers its sub-subjects and not SCIENCE
        // itself. They are sorted by name, since by id PHYSICS (11) would come before CHEMISTRY
        // (12).
        QCOMPARE(comboTexts(panel.cmbSubject), (QStringList{"CHEMISTRY", "PHYSICS"}));
        pickId(panel.cmbSubject, kPhysics);
        QCOMPARE(listed(window), (QStringList{"Motion 1", "Motion 2", "Motion 3", "Motion 4"}));
        // Smith teaches this subject in both years but is listed once. As the short names are
        // equal, the full name decides the order, which puts Doe (502) before Smith (501); the
        // next check ties the second entry to Smith's code.
        QCOMPARE(comboTexts(panel.cmbTeacher), (QStringList{"JS-JANE DOE", "JS-JOHN SMITH"}));
        QCOMPARE(panel.cmbTeacher->itemData(1).toInt(), kSmith);
        // A new division clears the subject and with it the topics, so the subject must be picked
        // again before the teachers of B are listed.
        chooseEntry(panel.cmbDiv, QStringLiteral("B"));
        QCOMPARE(panel.cmbSubject->currentIndex(), -1);
        QCOMPARE(window.lstTopic->count(), 0);
        pickId(panel.cmbSubject, kPhysics);
        // Brown has neither a short name nor other names in the table; the nulls leave just the
        // dash and the surname.
        QCOMPARE(comboTexts(panel.cmbTeacher), QStringList{"-BROWN"});
        // Picking a month empties what follows it.
        chooseEntry(panel.cmbMonth, QStringLiteral("April"));
        QCOMPARE(panel.cmbClass->currentIndex(), -1);
        QCOMPARE(panel.cmbTeacher->count(), 0);
        QCOMPARE(window.lstTopic->count(), 0);
    }

    // A plan saved, found again by its teacher, saved again in its place;
    // another teacher's plan kept apart; a plan without topics replaced, never
    // doubled; Delete removing the ticked topics of the plan shown.
    void yearPlan()
    {
        // The log takes the window's messages, so that the test can read them afterwards and is
        // not held up by a box waiting for an answer.
        testsupport::MessageLog log;
        TopicPlanForm window(yearPlanSettings());
        choose(window, kSmith);
        QVERIFY(ticked(window).isEmpty());
        QVERIFY(window.txtPlanID->text().isEmpty());
        window.cmdSave_Click(); // not editing: nothing
        QCOMPARE(planCount(), 0);
        window.cmdEdit_Click();
        QCOMPARE(window.mode(), ui::EntryMode::Editing);
        QVERIFY(window.cmdSave->isEnabled() && !window.cmdEdit->isEnabled());
        tick(window, {"Motion 1", "Motion 3"});
        window.cmdSave_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedTopics(kSmith), QStringLiteral("1,3"));
        QCOMPARE(window.mode(), ui::EntryMode::Browsing);
        QVERIFY(!window.cmdSave->isEnabled() && window.cmdEdit->isEnabled());
        // Checks each part of the selection in the stored header, since storedTopics looks at
        // teacher, year and month only.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM YearPlanHdr WHERE nYearID = ? AND nClassID = 1 AND div = 'A' "
                                      "AND nSubjectID = 11 AND TEmpID = 501 AND tMonth = 3"),
                       {kYear}),
                 1);

        // The other teacher of the same short name has no plan yet.
        pickId(window.selectionPanel->cmbTeacher, kDoe);
        QVERIFY(ticked(window).isEmpty());
        QVERIFY(window.txtPlanID->text().isEmpty());
        window.cmdEdit_Click();
        tick(window, {"Motion 4"});
        window.cmdSave_Click();
        QCOMPARE(storedTopics(kDoe), QStringLiteral("4"));
        QCOMPARE(storedTopics(kSmith), QStringLiteral("1,3"));

        // Picking the teacher again looks the plan up anew, so the ticks seen next come from the
        // database and not from what was left in the list.
        pickId(window.selectionPanel->cmbTeacher, kSmith);
        QCOMPARE(ticked(window), (QStringList{"Motion 1", "Motion 3"}));
        QVERIFY(!window.txtPlanID->text().isEmpty());
        window.cmdEdit_Click();
        tick(window, {"Motion 2"});
        window.cmdCancel_Click(); // the stored ticks come back
        QCOMPARE(ticked(window), (QStringList{"Motion 1", "Motion 3"}));
        window.cmdEdit_Click();
        // The stored topics are 1 and 3: after this save 1 must be gone and 2 added, which shows
        // that a save replaces the topics instead of adding to them.
        tick(window, {"Motion 2", "Motion 3"});
        window.cmdSave_Click();
        QCOMPARE(storedTopics(kSmith), QStringLiteral("2,3"));
        // One plan for Smith, saved twice, and one for Doe.
        QCOMPARE(planCount(), 2);

        // Saved with nothing ticked, the header stays the selection's one plan.
        window.cmdEdit_Click();
        tick(window, {});
        window.cmdSave_Click();
        QCOMPARE(planCount(), 2);
        // The header now has no detail rows. A lookup that joined the details would miss it, and
        // the next save would make a second plan.
        pickId(window.selectionPanel->cmbTeacher, kSmith);
        QVERIFY(!window.txtPlanID->text().isEmpty());
        window.cmdEdit_Click();
        tick(window, {"Motion 1", "Motion 2", "Motion 4"});
        window.cmdSave_Click();
        QCOMPARE(planCount(), 2);
        QCOMPARE(storedTopics(kSmith), QStringLiteral("1,2,4"));
        QVERIFY(log.messages().isEmpty());

        // Delete removes the ticked topics of the plan shown, then empties the selection.
        pickId(window.selectionPanel->cmbTeacher, kSmith);
        // Row 3 is Motion 4. Unticked, it is the topic Delete must leave, while Motion 1 and
        // Motion 2 stay ticked and are to go.
        window.lstTopic->item(3)->setCheckState(Qt::Unchecked);
        log.answerNext(ui::MsgAnswer::No);
        window.cmdDelete_Click();
        // A No keeps the stored topics, yet the selection is emptied all the same, so it has to be
        // chosen afresh before the second try.
        QCOMPARE(storedTopics(kSmith), QStringLiteral("1,2,4"));
        QCOMPARE(window.selectionPanel->cmbClass->currentIndex(), -1);
        choose(window, kSmith);
        window.lstTopic->item(3)->setCheckState(Qt::Unchecked);
        // No answer is set this time, and the log's own reply lets the deletion go through.
        window.cmdDelete_Click();
        QCOMPARE(log.texts(), (QStringList{"Do you want to Delete(Y/N)?", "Do you want to Delete(Y/N)?"}));
        QCOMPARE(storedTopics(kSmith), QStringLiteral("4"));
        // Doe's plan also holds topic 4 and must not be touched by a deletion in Smith's.
        QCOMPARE(storedTopics(kDoe), QStringLiteral("4"));
        QCOMPARE(window.lstTopic->count(), 0);
    }

    void saveChecksTheSelection()
    {
        testsupport::MessageLog log;
        TopicPlanForm window(yearPlanSettings());
        choose(window, kSmith);
        window.cmdEdit_Click();
        // The teacher is cleared after Edit, so that the save itself has to notice the gap.
        window.selectionPanel->cmbTeacher->setCurrentIndex(-1);
        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{"Can't left teacher name blank"});
        QCOMPARE(log.messages().first().title, QStringLiteral("Input"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        // The window stays in editing after the refusal, so the choice can be completed and saved
        // without starting over.
        QCOMPARE(window.mode(), ui::EntryMode::Editing);
        QCOMPARE(planCount(), 0);
    }

    // A save whose last insert fails leaves the plan as it was stored.
    void failedSaveKeepsThePlan()
    {
        db::Database& database = modMain::gcnMain();
        // The values are year, class, division, subject, teacher, month and week; the week is left
        // empty for a year plan.
        PlanSelection selection{kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()};
        // A plan id of 0 asks for a new plan; the id returned is the one to pass when saving it
        // again.
        const int first = savePlan(database, PlanKind::Year, 0, selection, {1, 2});
        // Topic 4 is given twice, which the database refuses. By then the save may already have
        // changed the plan, so the checks below hold only if all of it is undone.
        QVERIFY_THROWS_EXCEPTION(db::DbError, savePlan(database, PlanKind::Year, first, selection, {3, 4, 4}));
        QCOMPARE(findPlan(database, PlanKind::Year, selection), std::optional<int>(first));
        QCOMPARE(planTopicIds(database, PlanKind::Year, first), (QVector<int>{1, 2}));
        QCOMPARE(planCount(), 1);
    }

    // A plan's topics are written and removed by the same statements whatever
    // their number.
    void planTopicsOfAnyNumberTakeTheSameStatements()
    {
        db::Database& database = modMain::gcnMain();
        const PlanSelection march{kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()};
        const PlanSelection april{kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 4, QString()};
        // What the connection keeps of the schema (its column types, the
        // references naming the plans' ids) is read at its first save: counted after.
        savePlan(database, PlanKind::Year, 0, {kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 2, QString()}, {1});
        // The cost of a call is the difference of the connection's running count before and after
        // it: first a save of one topic, then one of four, which must come out equal.
        int before = database.statementsRun();
        const int first = savePlan(database, PlanKind::Year, 0, march, {2});
        const int saveOfOne = database.statementsRun() - before;
        before = database.statementsRun();
        // The topics are given out of order; planTopicIds reads them back sorted.
        const int second = savePlan(database, PlanKind::Year, 0, april, {4, 1, 3, 2});
        QCOMPARE(database.statementsRun() - before, saveOfOne);
        QCOMPARE(planTopicIds(database, PlanKind::Year, first), QVector<int>{2});
        QCOMPARE(planTopicIds(database, PlanKind::Year, second), (QVector<int>{1, 2, 3, 4}));

        before = database.statementsRun();
        removePlanTopics(database, PlanKind::Year, second, {3});
        const int removalOfOne = database.statementsRun() - before;
        before = database.statementsRun();
        // Topic 5 is not in the plan: naming it causes no error and no further statement, and
        // topics 4 and 1 still go.
        removePlanTopics(database, PlanKind::Year, second, {4, 1, 5});
        QCOMPARE(database.statementsRun() - before, removalOfOne);
        QCOMPARE(planTopicIds(database, PlanKind::Year, second), QVector<int>{2});
        QCOMPARE(planTopicIds(database, PlanKind::Year, first), QVector<int>{2});
    }

    // Two workstations save a plan of one selection that had none, the first
    // one's save still open: both go through and the selection holds one
    // plan, the last one's.
    void planSavedAtOnce()
    {
        // Two workstations need a database that both can open. It starts without the rows from
        // init, so the school and topics are added again.
        testsupport::resetSharedDatabase();
        addSchool();
        addTopics(1, 3, kGrade1, kPhysics, QStringLiteral("Motion"));
        const PlanSelection selection{kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()};
        int last = 0;
        // The first save is the one held open while the second runs. An empty result means that
        // neither was refused.
        QCOMPARE(testsupport::saveWhileAnotherSaves(
                     [&] { savePlan(modMain::gcnMain(), PlanKind::Year, 0, selection, {1, 2}); },
                     [&] { last = savePlan(modMain::gcnMain(), PlanKind::Year, 0, selection, {3}); }),
                 QString());
        // Both saves passed id 0 and so asked for a new plan, yet just one header may remain. It
        // must carry the id the second save returned, with topic 3 and none of the first save's
        // topics 1 and 2.
        QCOMPARE(planCount(), 1);
        QCOMPARE(findPlan(modMain::gcnMain(), PlanKind::Year, selection), std::optional<int>(last));
        QCOMPARE(planTopicIds(modMain::gcnMain(), PlanKind::Year, last), QVector<int>{3});
    }

    // A plan of a division, class or subject gone under an earlier release is
    // saved again as it stands: its header stays the selection's one plan,
    // with the topics now ticked, and a year plan's schedule follows it; a new
    // plan naming the same gone code is refused, and nothing of it written.
    void planNamingAGoneCodeSavedAgain_data()
    {
        QTest::addColumn<bool>("year");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        // Three kinds of gone code for each of the two plan kinds make six rows. Each condition
        // removes a code that the plan in the test names.
        for (const bool year : {true, false}) {
            const QString kind = QLatin1String(year ? "year plan, " : "week plan, ");
            QTest::newRow(qPrintable(kind + "division")) << year << "Division" << "divname = 'B'";
            QTest::newRow(qPrintable(kind + "class")) << year << "Classes" << "nclassid = 1";
            QTest::newRow(qPrintable(kind + "subject")) << year << "Subjects" << "nsubjectid = 11";
        }
    }
    void planNamingAGoneCodeSavedAgain()
    {
        QFETCH(bool, year);
        QFETCH(QString, table);
        QFETCH(QString, where);
        db::Database& database = modMain::gcnMain();
        const PlanKind kind = year ? PlanKind::Year : PlanKind::Week;
        const QString header = QLatin1String(year ? "YearPlanHdr" : "WeekPlanHdr");
        const QString details = QLatin1String(year ? "YearPlanDtls" : "WeekPlanDtls");
        const QString key = QLatin1String(year ? "YPlanID" : "WPlanID");
        const QString week = year ? QString() : QStringLiteral("Week 1");
        // Division B goes with Brown, who teaches physics there.
        const PlanSelection selection{kYear, kGrade1, QStringLiteral("B"), kPhysics, kBrown, 3, week};
        const int first = savePlan(database, kind, 0, selection, {1, 2});
        // Only a year plan gets a schedule; the row marked Y is looked for again after the second
        // save.
        if (year)
            saveSchedule(database, first, {{1, QString(), QStringLiteral("Y"), QStringLiteral("done")}});
        // The code is deleted only after the first save, because a new plan naming a gone code
        // would be refused.
        testsupport::deleteAsEarlierRelease(table, where);

        // The second save may return another id than first, so everything below is looked up by
        // the id it returned.
        int again = 0;
        // refusalOf gives the text of a refusal, and an empty one when the save went through.
        QCOMPARE(testsupport::refusalOf([&] { again = savePlan(database, kind, first, selection, {1, 3}); }), QString());
        QCOMPARE(planCount(header), 1);
        QCOMPARE(findPlan(database, kind, selection), std::optional<int>(again));
        // The header must still name the gone code as before, not a null or a substitute.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE nClassID = 1 AND div = 'B' AND nSubjectID = 11 "
                                      "AND TEmpID = ? AND tMonth = 3").arg(header),
                       {kBrown}),
                 1);
        QCOMPARE(planTopicIds(database, kind, again), (QVector<int>{1, 3}));
        if (year) {
            const QVector<ScheduleRow> schedule = savedSchedule(database, again);
            QCOMPARE(schedule.size(), 1);
            QCOMPARE(schedule.constFirst().complete, QStringLiteral("Y"));
            // No schedule row may be left under another plan id, as would happen if the header
            // were renewed and the rows not moved with it.
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM YearPlanComplete WHERE nYearPlanID <> ?"), {again}), 0);
        }

        // The same codes in another month with id 0 make this a new plan, which has no stored
        // header to excuse the gone code.
        PlanSelection april = selection;
        april.month = 4;
        QVERIFY(!testsupport::refusalOf([&] { savePlan(database, kind, 0, april, {1}); }).isEmpty());
        QCOMPARE(planCount(header), 1);
        // Looks for detail rows without a plan, which the header count alone would not show.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 <> ?").arg(details, key), {again}), 0);
    }

    // A stored plan opened shows its topics ticked, one gone under an earlier
    // release by its words beside the topics listed (found by the statement
    // that reads the plan's topics), in a year plan and a week plan.
    void storedPlanShowsItsGoneTopic_data()
    {
        QTest::addColumn<bool>("year");
        QTest::newRow("year plan") << true;
        QTest::newRow("week plan") << false;
    }
    void storedPlanShowsItsGoneTopic()
    {
        QFETCH(bool, year);
        const QString week = year ? QString() : QStringLiteral("Week 1");
        savePlan(modMain::gcnMain(), year ? PlanKind::Year : PlanKind::Week, 0,
                 {kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, week}, {1, 2, 3});
        // Only the topic's own row goes; the plan's details still hold id 2, and as the title went
        // with the row, the id is all there is to show.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Topic"), QStringLiteral("ntopicid = 2"));
        testsupport::MessageLog log;
        TopicPlanForm window(year ? yearPlanSettings() : weekPlanSettings());
        choose(window, kSmith, week);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(ticked(window), (QStringList{"Motion 1", "Motion 3", "topic 2 - no longer exists"}));
        // Motion 4 is listed but not ticked, as it was never in the plan. In the week plan it is
        // offered because no year plan narrows the list.
        QCOMPARE(listed(window), (QStringList{"Motion 1", "Motion 3", "Motion 4", "topic 2 - no longer exists"}));
    }

    // The week plan offers the month's year-plan topics of the teacher, or every
    // topic of the class and subject without one, always with the week's own;
    // a typed week is stored and found trimmed.
    void weekPlan()
    {
        db::Database& database = modMain::gcnMain();
        PlanSelection march{kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()};
        // With topics 2 and 3 in the year plan, the week plan below may offer just these two.
        savePlan(database, PlanKind::Year, 0, march, {2, 3});
        testsupport::MessageLog log;
        TopicPlanForm window(weekPlanSettings());
        QVERIFY(window.selectionPanel->cmbWeek);
        // The five entries are only suggestions: the box can be typed in, as with "Exam week"
        // further on.
        QCOMPARE(window.selectionPanel->cmbWeek->count(), 5);
        choose(window, kSmith, QStringLiteral("  Week 2 "));
        QCOMPARE(listed(window), (QStringList{"Motion 2", "Motion 3"}));
        window.cmdEdit_Click();
        tick(window, {"Motion 3"});
        window.cmdSave_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM WeekPlanHdr WHERE tweek = 'Week 2' AND TEmpID = 501")), 1);
        QCOMPARE(storedTopics(kSmith, "WeekPlanHdr", "WeekPlanDtls", "WPlanID"), QStringLiteral("3"));

        // Found again under the week typed without the blanks.
        choose(window, kSmith, QStringLiteral("Week 2"));
        QCOMPARE(ticked(window), QStringList{"Motion 3"});
        // Another week of the month is a plan of its own.
        choose(window, kSmith, QStringLiteral("Exam week"));
        QVERIFY(ticked(window).isEmpty());
        // A week typed over a plan shown is saved as its own plan, the shown one kept.
        choose(window, kSmith, QStringLiteral("Week 2"));
        // The week's handler is not called here, so the plan of Week 2 is still the one shown. The
        // save must go by the text in the box and not by the plan id on display, or Week 2 would
        // be overwritten.
        window.selectionPanel->cmbWeek->setEditText(QStringLiteral("Week 3"));
        window.cmdEdit_Click();
        window.cmdSave_Click();
        // The two plans are Week 2 and Week 3; "Exam week" was only looked at and left no header.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM WeekPlanHdr WHERE TEmpID = 501")), 2);

        // Without a year plan every topic is offered; the week's own stay offered.
        choose(window, kDoe, QStringLiteral("Week 1"));
        QCOMPARE(listed(window), (QStringList{"Motion 1", "Motion 2", "Motion 3", "Motion 4"}));
        window.cmdEdit_Click();
        tick(window, {"Motion 4"});
        window.cmdSave_Click();
        // The year plan comes after the week's save and holds topic 1 only. The list then joins
        // topic 1 from it with topic 4 from the week itself; without the latter the stored tick
        // would have no row to stand on.
        savePlan(database, PlanKind::Year, 0, {kYear, kGrade1, QStringLiteral("A"), kPhysics, kDoe, 3, QString()}, {1});
        choose(window, kDoe, QStringLiteral("Week 1"));
        QCOMPARE(listed(window), (QStringList{"Motion 1", "Motion 4"}));
        QCOMPARE(ticked(window), QStringList{"Motion 4"});
        QVERIFY(log.messages().isEmpty());
    }

    // The prints list the month's plan of the year box's year: the chosen
    // teacher's, with the year and month in the heading; Print needs a month.
    void printedPlans()
    {
        db::Database& database = modMain::gcnMain();
        // The plans share no topic between teachers, so a title in the print tells whose plan it
        // came from.
        savePlan(database, PlanKind::Year, 0, {kYear, kGrade1, QStringLiteral("A"), kPhysics, kSmith, 3, QString()},
                 {1, 3});
        savePlan(database, PlanKind::Year, 0, {kYear, kGrade1, QStringLiteral("A"), kPhysics, kDoe, 3, QString()}, {4});
        savePlan(database, PlanKind::Week, 0,
                 {kYear, kGrade1, QStringLiteral("A"), kPhysics, kDoe, 3, QStringLiteral("Week 1")}, {2});
        testsupport::MessageLog log;
        TopicPlanForm year(yearPlanSettings());
        PlanSelectionPanel& panel = *year.selectionPanel;
        pickId(panel.cmbClass, kGrade1);
        pickId(panel.cmbSubject, kPhysics);
        year.cmdprint_Click();
        QCOMPARE(log.texts(), QStringList{"Can't left month field blank"});
        // The refusal comes before any report is made, so there is no preview either.
        QVERIFY(!year.rpt.lastPreview());
        // Emptied so that the later checks for no messages speak only of the prints that follow.
        log.clear();

        choose(year, kSmith);
        year.cmdprint_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QStringList lines = printedLines(year.rpt);
        const QString text = lines.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("Academic Year : 2025-2026     Month : March")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Class : GRADE 1     Division : A     Subject : PHYSICS     Teacher : JOHN SMITH")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Motion 1")) && text.contains(QStringLiteral("Motion 3")));
        QVERIFY(!text.contains(QStringLiteral("Motion 4")));

        // Only the teacher changes; the second print must follow the new choice and not repeat the
        // first plan.
        pickId(panel.cmbTeacher, kDoe);
        year.cmdprint_Click();
        const QString doe = printedLines(year.rpt).join(QLatin1Char('\n'));
        QVERIFY(doe.contains(QStringLiteral("Motion 4")) && !doe.contains(QStringLiteral("Motion 1")));

        // A second week for the same teacher and month: topic 3 must be printed for Week 2, and
        // topic 2 of Week 1 left out.
        savePlan(database, PlanKind::Week, 0,
                 {kYear, kGrade1, QStringLiteral("A"), kPhysics, kDoe, 3, QStringLiteral("Week 2")}, {3});
        TopicPlanForm week(weekPlanSettings());
        choose(week, kDoe, QStringLiteral("Week 2"));
        week.cmdprint_Click();
        const QString weekText = printedLines(week.rpt).join(QLatin1Char('\n'));
        QVERIFY2(weekText.contains(QStringLiteral("Month : March     Week 2")), qPrintable(weekText));
        QVERIFY(weekText.contains(QStringLiteral("Motion 3")) && !weekText.contains(QStringLiteral("Motion 2")));
        QVERIFY(log.messages().isEmpty());
    }
};

} // namespace tst_plans

// The test class is declared in a source file, so the code moc generates for its Q_OBJECT is
// included right after this line; without it the test would not link.
SCHOOL_TEST_MAIN(tst_plans::PlansTest)
#include "tst_plans.moc"
