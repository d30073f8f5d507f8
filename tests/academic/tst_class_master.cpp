/*
 * Drives the class setup window frmClass against a test database and reads the tables back to see
 * what a save or a delete did. A test puts its class rows in by SQL before it builds the window,
 * because the window shows a stored class as soon as it is constructed. It then sets the widgets
 * and calls cmdOprn_Click with an operation, usually New or Edit followed by Save. Message boxes
 * go to a log or an answerer, so the wording and number of messages are checked along with the
 * rows. Failures are provoked by renaming a table or column while the window is open and naming it
 * back before the results are read.
 */
#include "academic/class_master.h"
#include "academic/classes.h"
#include "platform/db/database.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QtTest>
#include <utility>

namespace tst_class_master {

using academic::frmClass;
using ui::CodeTableForm;

namespace {

// Runs on gcnMain(), the connection whose transaction depth the tests check. The query it returns
// is dropped, so helpers that need rows call gcnMain() themselves.
void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// Writes the Classes row alone, at level 2, which seed names PRIMARY. hasGroups sets just the
// nHasGroup flag; a test that wants group or break rows inserts them itself.
void addClass(int id, const QString& name, int periods = 8, int days = 5, bool hasGroups = false)
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays, nHasGroup) "
                        "VALUES (?, ?, 2, ?, ?, ?)"),
         {id, name, periods, days, hasGroups ? 1 : 0});
}

// Sends the text key by key, so the box's key handling takes part; setText would put the text in
// without any key event.
void typeName(frmClass& window, const QString& text)
{
    window.txtClassName->clear();
    for (const QChar c : text)
        ui::typeKey(window.txtClassName, c.unicode());
}

// The name, the first level of the list and the periods of a class being entered.
void enterClass(frmClass& window, const QString& name, const QString& periods)
{
    // The week days box is left alone, so a new class saved after this has 0 days: "III" with 8
    // periods and a ticked group is stored as "III|1|8|0|1". The 1 after the name is the level at
    // index 0.
    window.txtClassName->setText(name);
    window.cmbCategory->setCurrentIndex(0);
    window.cmbNoPeriods->setCurrentIndex(window.cmbNoPeriods->findText(periods));
}

// A text missing from the list fails the test by name instead of dereferencing an empty result.
// QVERIFY2 returns from this helper, not from the calling test.
void tick(QListWidget* list, const QString& text, bool ticked = true)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    found.first()->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Texts come in list order, not in the order they were ticked, so an expected list must follow the
// rows: ARTS before SCIENCE, Second Period before Third Period.
QStringList ticked(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    return texts;
}

// Packs a row into one comparable text: name, level, periods, days, group flag. addClass(1, "I",
// 8, 5, true) reads back as "I|2|8|5|1". With no such row the result is a null string, so
// isEmpty() tells that the class is gone.
QString storedClass(int id)
{
    QSqlQuery row = modMain::gcnMain().exec(
        QStringLiteral("SELECT sclassname, nLevelID, nperiods, weekdays, nHasGroup FROM Classes WHERE nclassid = ?"), {id});
    if (!row.next())
        return QString();
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(row.value(0).toString())
        .arg(row.value(1).toInt())
        .arg(row.value(2).toInt())
        .arg(row.value(3).toInt())
        .arg(row.value(4).toInt());
}

// Binds one id and returns the first column in ascending order. The sort lets tests compare with a
// fixed list although the queries have no ORDER BY; duplicates are kept and would fail the
// comparison.
QList<int> column(const QString& sql, int id)
{
    QList<int> values;
    QSqlQuery query = modMain::gcnMain().exec(sql, {id});
    while (query.next())
        values << query.value(0).toInt();
    std::sort(values.begin(), values.end());
    return values;
}

// Looks at ClassBreaks without joining Classes, so break rows left behind by a deleted or refused
// class still show up here.
QList<int> breaksOf(int id)
{
    return column(QStringLiteral("SELECT breakafter FROM ClassBreaks WHERE nclassid = ?"), id);
}

// Like breaksOf, this finds group rows even when the class itself has no row. It returns ids, so a
// ticked ARTS reads back as 2 and SCIENCE as 1.
QList<int> groupsOf(int id)
{
    return column(QStringLiteral("SELECT ngroupid FROM ClassGroups WHERE nclassid = ?"), id);
}

// Makes year 2 the signed-in year, which lets tests use year 1 as another year. The fixed ids
// matter to the expected values: the group names sort the other way round from their ids, so a
// list ordered by id would be noticed.
void seed()
{
    modMain::gnYearId = 2;
    exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'RECEPTION'), (2, 'PRIMARY'), "
                        "(3, 'SECONDARY')"));
    exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (1, 'SCIENCE'), (2, 'ARTS')"));
}

} // namespace

// Qt Test runs the private slots as tests, apart from init and the slots ending in _data, which
// supply rows to the test of the same name. init runs again before each data row, so rows do not
// see one another's changes.
class ClassMasterTest : public QObject {
    Q_OBJECT
private slots:
    // The reset has to come before seed, which inserts fixed level and group ids into tables it
    // expects to be empty.
    void init()
    {
        testsupport::resetDatabase();
        seed();
    }

    void opensByName()
    {
        // The registry creates the window from its name, and the cast gives null if that name
        // stands for another type. The test owns the window it receives and deletes it at the end.
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmClass"));
        auto* classes = qobject_cast<frmClass*>(window);
        QVERIFY(classes);
        QCOMPARE(window->windowTitle(), QStringLiteral("Class Setup"));
        // No group 0 among the groups a class may have; the empty table shows nothing.
        QCOMPARE(classes->lstGroup->count(), 2);
        // ARTS has id 2 and still comes first: the list is ordered by name.
        QCOMPARE(classes->lstGroup->item(0)->text(), QStringLiteral("ARTS"));
        QCOMPARE(classes->cmbCategory->count(), 3);
        QVERIFY(classes->txtClassId->text().isEmpty());
        QCOMPARE(classes->cmbNoPeriods->currentText(), QStringLiteral("0"));
        QCOMPARE(classes->cmdOprn[frmClass::SetBreak]->text(), QStringLiteral("S E T   B R E A K"));
        delete window;
    }

    // Follows one class through the whole path: an existing class is shown, a new one is entered
    // with level, periods, days, breaks and a group, then saved and shown in its locked state.
    void saveWithLevelPeriodsDaysAndABreak()
    {
        // With class 4 present the new class is expected as number 5. Its own break after period 2
        // serves as a control: it must still be there once the new breaks are written.
        addClass(4, QStringLiteral("NURSERY"), 6, 5);
        exec(QStringLiteral("INSERT INTO ClassBreaks (nclassid, breakafter) VALUES (4, 2)"));
        testsupport::MessageLog log;
        frmClass window;
        QCOMPARE(window.txtClassName->text(), QStringLiteral("NURSERY"));
        QCOMPARE(window.cmbCategory->currentText(), QStringLiteral("PRIMARY"));
        // breakafter 2 appears as a tick on "Second Period", so the stored number is the period
        // the break follows.
        QCOMPARE(ticked(window.lstPeriods), QStringList{QStringLiteral("Second Period")});

        window.cmdOprn_Click(CodeTableForm::New);
        QVERIFY(window.cmbCategory->isEnabled());
        QVERIFY(window.hsMove->isEnabled());
        // Lower case and an apostrophe on purpose: the name must be stored as GRADE 1'S, so the
        // quote has to get through the insert intact.
        typeName(window, QStringLiteral("grade 1's"));
        window.cmbCategory->setCurrentIndex(window.cmbCategory->findText(QStringLiteral("SECONDARY")));
        window.cmbNoPeriods->setCurrentIndex(window.cmbNoPeriods->findText(QStringLiteral("11")));
        window.cmbWeekDay->setCurrentIndex(window.cmbWeekDay->findText(QStringLiteral("5")));
        // Periods are chosen before this call because the break list is built from their number.
        window.cmdOprn_Click(frmClass::SetBreak);
        QVERIFY(window.breakSectionShown());
        // Eleven periods give ten choices, since a break can follow any period but the last.
        QCOMPARE(window.lstPeriods->count(), 10);
        QCOMPARE(window.lstPeriods->item(9)->text(), QStringLiteral("Tenth Period"));
        tick(window.lstPeriods, QStringLiteral("Third Period"));
        tick(window.lstPeriods, QStringLiteral("Sixth Period"));
        // The check box ends up as the flag in the Classes row, while the ticks below it become
        // the ClassGroups rows; the save needs both to agree.
        window.chkGroup->setChecked(true);
        tick(window.lstGroup, QStringLiteral("SCIENCE"));
        window.cmdOprn_Click(CodeTableForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));

        // SECONDARY is level 3, then come 11 periods, 5 days and the group flag 1. The ticks on
        // the third and sixth periods become break rows 3 and 6.
        QCOMPARE(storedClass(5), QStringLiteral("GRADE 1'S|3|11|5|1"));
        QCOMPARE(breaksOf(5), (QList<int>{3, 6}));
        QCOMPARE(groupsOf(5), QList<int>{1});
        QCOMPARE(breaksOf(4), QList<int>{2});
        // The new class is shown, the break section hidden and the lists locked.
        QCOMPARE(window.txtClassId->text(), QStringLiteral("5"));
        QCOMPARE(window.pendingOperation(), CodeTableForm::NothingPending);
        QVERIFY(!window.breakSectionShown());
        QVERIFY(!window.cmbCategory->isEnabled());
        QCOMPARE(ticked(window.lstPeriods), (QStringList{QStringLiteral("Third Period"), QStringLiteral("Sixth Period")}));
        QCOMPARE(ticked(window.lstGroup), QStringList{QStringLiteral("SCIENCE")});
    }

    // Each check before a save, in the order they are made.
    void checksBeforeSaving_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("groups");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("periods");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // The stored class is NURSERY; lower case and surrounding spaces must not make the name
        // count as a different one.
        QTest::newRow("name in use") << " nursery " << false << "PRIMARY" << "8" << "Classname already exists"
                                     << "Halverin";
        QTest::newRow("blank name") << "   " << false << "PRIMARY" << "8" << "Class name can't be left blank!"
                                    << "Class Setup";
        // The group box is checked but no group is ticked, which the save refuses.
        QTest::newRow("groups without a group") << "I" << true << "PRIMARY" << "8"
                                                << "Group must contain atleast one item!" << "Class Setup";
        // An empty level is not in the list, so findText gives -1 and the test clears the choice
        // with it.
        QTest::newRow("no level") << "I" << false << "" << "8" << "Select Category" << "Category";
        // Empty periods make the test skip the periods box, leaving it as New set it, with no
        // periods chosen.
        QTest::newRow("no periods") << "I" << false << "PRIMARY" << "" << "Select non-zero value" << "Classes";
    }
    // Runs one bad entry per row against a table holding just NURSERY, and expects the refusal to
    // leave the new class still being entered.
    void checksBeforeSaving()
    {
        QFETCH(QString, name);
        QFETCH(bool, groups);
        QFETCH(QString, level);
        QFETCH(QString, periods);
        QFETCH(QString, message);
        QFETCH(QString, title);
        addClass(1, QStringLiteral("NURSERY"));
        frmClass window;
        testsupport::MessageLog log;
        window.cmdOprn_Click(CodeTableForm::New);
        window.txtClassName->setText(name);
        window.chkGroup->setChecked(groups);
        window.cmbCategory->setCurrentIndex(window.cmbCategory->findText(level));
        if (!periods.isEmpty())
            window.cmbNoPeriods->setCurrentIndex(window.cmbNoPeriods->findText(periods));
        window.cmdOprn_Click(CodeTableForm::Save);
        // The whole list of texts is compared, so a check that let a second message follow the
        // first would fail the row.
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().title, title);
        // After a refusal the window stays in Adding with Save enabled, so the user can correct
        // the entry and try again. The count of 1 is NURSERY alone.
        QCOMPARE(window.pendingOperation(), CodeTableForm::Adding);
        QVERIFY(window.cmdOprn.saveButton()->isEnabled());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Classes")), 1);
    }

    // With no level at all the refusal says where levels are made, and a level
    // saved meanwhile is offered at once.
    void aClassWaitsForALevel()
    {
        // Levels are removed before the window is built, so its level list starts out empty.
        exec(QStringLiteral("DELETE FROM Levels"));
        frmClass window;
        testsupport::MessageLog log;
        window.cmdOprn_Click(CodeTableForm::New);
        window.txtClassName->setText(QStringLiteral("I"));
        window.cmbNoPeriods->setCurrentIndex(window.cmbNoPeriods->findText(QStringLiteral("8")));
        window.cmdOprn_Click(CodeTableForm::Save);
        QCOMPARE(log.texts(),
                 QStringList{QStringLiteral("Select Category\nThere is no level yet: add one under Setup, Level.")});
        exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (4, 'JUNIOR')"));
        // The row was inserted by plain SQL, so the change is announced by hand; the open window
        // then refills its level list without being reopened.
        modMain::gcnMain().announceChange(QStringLiteral("Levels"));
        QCOMPARE(window.cmbCategory->count(), 1);
        window.cmbCategory->setCurrentIndex(0);
        log.clear();
        window.cmdOprn_Click(CodeTableForm::Save);
        // The name and periods entered before the refusal are still in the window, so choosing the
        // level is all the second save needs.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Classes WHERE nLevelID = 4")), 1);
    }

    // Covers both ends of the break list: with no periods chosen the section stays hidden and a
    // message asks for them, while with 12 periods it opens but holds no entries.
    void setBreakNeedsPeriods()
    {
        testsupport::MessageLog log;
        frmClass window;
        window.cmdOprn_Click(CodeTableForm::New);
        window.cmdOprn_Click(frmClass::SetBreak);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Select No:of Periods per day and try!")});
        QVERIFY(!window.breakSectionShown());
        // Beyond eleven periods no break is offered.
        window.cmbNoPeriods->setCurrentIndex(window.cmbNoPeriods->findText(QStringLiteral("12")));
        window.cmdOprn_Click(frmClass::SetBreak);
        QVERIFY(window.breakSectionShown());
        QCOMPARE(window.lstPeriods->count(), 0);
    }

    // Shrinks a stored class and takes its groups away in one edit, then checks that the rows
    // which no longer apply are removed and the others kept.
    void editDropsGroupsAndLostBreaks()
    {
        addClass(1, QStringLiteral("I"), 8, 5, true);
        addClass(2, QStringLiteral("II"));
        exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (1, 1), (1, 2)"));
        // Breaks after 2 and 7 both fit 8 periods. Cut to 6 periods, the list can offer 1 to 5, so
        // 2 survives and 7 has no entry left to tick.
        exec(QStringLiteral("INSERT INTO ClassBreaks (nclassid, breakafter) VALUES (1, 2), (1, 7)"));
        testsupport::MessageLog log;
        frmClass window;
        QCOMPARE(ticked(window.lstGroup), (QStringList{QStringLiteral("ARTS"), QStringLiteral("SCIENCE")}));
        window.cmdOprn_Click(CodeTableForm::Edit);
        QVERIFY(!window.txtClassName->isReadOnly());
        // Unchecking the box clears the ticks at once, and the save then removes both ClassGroups
        // rows and stores the flag as 0.
        window.chkGroup->setChecked(false);
        QVERIFY(ticked(window.lstGroup).isEmpty());
        window.cmbNoPeriods->setCurrentIndex(window.cmbNoPeriods->findText(QStringLiteral("6")));
        window.cmdOprn_Click(frmClass::SetBreak); // the break after the seventh period is gone
        QCOMPARE(ticked(window.lstPeriods), QStringList{QStringLiteral("Second Period")});
        window.cmdOprn_Click(CodeTableForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedClass(1), QStringLiteral("I|2|6|5|0"));
        QVERIFY(groupsOf(1).isEmpty());
        QCOMPARE(breaksOf(1), QList<int>{2});
        QCOMPARE(window.txtClassId->text(), QStringLiteral("1"));
    }

    // The class, its groups and its breaks are written together or not at all.
    void failedBreaksLeaveNoClass()
    {
        testsupport::MessageLog log;
        frmClass window;
        // The window is already built, so just the save meets the missing table. No break is
        // ticked, yet the save still needs ClassBreaks and fails.
        exec(QStringLiteral("ALTER TABLE ClassBreaks RENAME TO breaks_away"));
        window.cmdOprn_Click(CodeTableForm::New);
        enterClass(window, QStringLiteral("III"), QStringLiteral("8"));
        window.chkGroup->setChecked(true);
        tick(window.lstGroup, QStringLiteral("ARTS"));
        window.cmdOprn_Click(CodeTableForm::Save);
        exec(QStringLiteral("ALTER TABLE breaks_away RENAME TO ClassBreaks"));
        // Two messages are expected, and the form's own words come second. The first one's text is
        // not checked here.
        QCOMPARE(log.messages().size(), 2);
        QCOMPARE(log.messages().at(1).text, QStringLiteral("Unable to insert record!"));
        QCOMPARE(log.messages().at(1).title, QStringLiteral("Class Setup"));
        QCOMPARE(window.pendingOperation(), CodeTableForm::Adding);
        // Neither the class nor its ticked group may remain, and a transaction depth of 0 shows
        // that the failed save did not leave its transaction open.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Classes")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ClassGroups")), 0);
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);

        log.clear();
        // Nothing is entered again: name, level, periods and group are still in the window. The
        // class gets id 1, as if the first try had not happened.
        window.cmdOprn_Click(CodeTableForm::Save); // saved on a second try
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedClass(1), QStringLiteral("III|1|8|0|1"));
    }

    // A class loaded and saved again through the record class alone keeps its breaks.
    // A level gone under an earlier release is shown by its words and saved
    // again as it stands; neither a new class nor the next one shown offers it.
    void levelGoneIsKept()
    {
        addClass(1, QStringLiteral("I"));
        addClass(2, QStringLiteral("II"));
        exec(QStringLiteral("UPDATE Classes SET nLevelID = 3 WHERE nclassid = 1"));
        // Removes level 3 while class 1 still names it, giving the dangling reference the window
        // has to cope with.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Levels"), QStringLiteral("nLevelID = 3"));
        testsupport::MessageLog log;
        frmClass window;
        QCOMPARE(window.cmbCategory->currentText(), QStringLiteral("level 3 - no longer exists"));
        window.cmdOprn_Click(CodeTableForm::Edit);
        window.cmdOprn_Click(CodeTableForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // The level is still 3 after a save without changes: the missing level was neither cleared
        // nor replaced by one from the list.
        QCOMPARE(storedClass(1), QStringLiteral("I|3|8|5|0"));
        // A new class is not offered the gone level.
        window.cmdOprn_Click(CodeTableForm::New);
        QCOMPARE(window.cmbCategory->currentIndex(), -1);
        // Levels 1 and 2 remain; the entry made for the missing level must have left the list when
        // the new class was started.
        QCOMPARE(window.cmbCategory->count(), 2);
        window.cmdOprn_Click(CodeTableForm::Cancel);
        window.hsMove->setValue(window.hsMove->value() + 1);
        QCOMPARE(window.txtClassName->text(), QStringLiteral("II"));
        QCOMPARE(window.cmbCategory->currentText(), QStringLiteral("PRIMARY"));
        QCOMPARE(window.cmbCategory->findText(QStringLiteral("level 3 - no longer exists")), -1);
    }

    // Works on the Classes record without a window. FindClass fills the record, one field is
    // changed and UpdateClass writes it back; the break after period 2 must survive although the
    // test does not touch it.
    void foundClassKeepsItsBreaks()
    {
        addClass(1, QStringLiteral("I"));
        exec(QStringLiteral("INSERT INTO ClassBreaks (nclassid, breakafter) VALUES (1, 2)"));
        academic::Classes record(modMain::gcnMain());
        QVERIFY(!record.FindClass(1).isError());
        record.NoPeriods = 6;
        QVERIFY(!record.UpdateClass(1).isError());
        QCOMPARE(storedClass(1), QStringLiteral("I|2|6|5|0"));
        QCOMPARE(breaksOf(1), QList<int>{2});
    }

    // The save reads the level's name to be sure the level it names is the one
    // the window showed: a name that cannot be read refuses the save whole,
    // told once the transaction has ended, and the entry stays as typed.
    void unreadableLevelRefusesTheSaveWhole()
    {
        testsupport::MessageLog log;
        frmClass window;
        // Renamed after the window has loaded its levels, so enterClass can still pick one from
        // the list and the failure comes during the save.
        exec(QStringLiteral("ALTER TABLE Levels RENAME COLUMN vLevelName TO name_away"));
        window.cmdOprn_Click(CodeTableForm::New);
        enterClass(window, QStringLiteral("III"), QStringLiteral("8"));
        window.cmdOprn_Click(frmClass::SetBreak);
        tick(window.lstPeriods, QStringLiteral("Third Period"));
        window.chkGroup->setChecked(true);
        tick(window.lstGroup, QStringLiteral("ARTS"));
        window.cmdOprn_Click(CodeTableForm::Save);
        exec(QStringLiteral("ALTER TABLE Levels RENAME COLUMN name_away TO vLevelName"));
        // Id 1 is the number a first class in an empty table would get, so its absence from the
        // three tables means no part of the class was stored.
        QCOMPARE(storedClass(1), QString());
        QCOMPARE(groupsOf(1), QList<int>{});
        QCOMPARE(breaksOf(1), QList<int>{});
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);
        // The database's reason, then the form's own words.
        QCOMPARE(log.texts().size(), 2);
        QVERIFY2(log.texts().first().contains(QStringLiteral("vLevelName"), Qt::CaseInsensitive),
                 qPrintable(log.texts().first()));
        QCOMPARE(log.texts().last(), QStringLiteral("Unable to insert record!"));
        QCOMPARE(window.txtClassName->text(), QStringLiteral("III"));
        QCOMPARE(window.pendingOperation(), CodeTableForm::Adding);
    }

    // No failure of a save is reported while its transaction still holds the
    // database; only the update's own description comes before its rollback.
    void failedSaveReportsAfterRollback_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("message");
        QTest::newRow("new class") << false << "Unable to insert record!";
        QTest::newRow("edited class") << true << "Unable to update record!";
    }
    // Each row fails the same way on the missing ClassGroups table, once as an insert and once as
    // an update of class 1.
    void failedSaveReportsAfterRollback()
    {
        QFETCH(bool, editing);
        QFETCH(QString, message);
        addClass(1, QStringLiteral("I"), 8, 5, true);
        exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (1, 1)"));
        exec(QStringLiteral("INSERT INTO ClassBreaks (nclassid, breakafter) VALUES (1, 2)"));
        frmClass window;
        QStringList texts;
        QList<int> depths;
        // Stands in for MessageLog, because the transaction depth has to be read at the moment a
        // box opens; after the save it would be 0 in any case.
        ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& request) {
            texts << request.text;
            depths << modMain::gcnMain().transactionDepth();
            return ui::MsgAnswer::Ok;
        });
        // Takes the answerer away on every way out, including the early return of a failed
        // QCOMPARE. Declared after texts and depths, the guard runs before they are destroyed, so
        // the lambda cannot be called with dangling references.
        const auto restore = qScopeGuard([] { ui::setMessageBoxAnswerer(nullptr); });
        exec(QStringLiteral("ALTER TABLE ClassGroups RENAME TO groups_away"));
        window.cmdOprn_Click(editing ? CodeTableForm::Edit : CodeTableForm::New);
        enterClass(window, QStringLiteral("III"), QStringLiteral("6"));
        window.chkGroup->setChecked(true);
        tick(window.lstGroup, QStringLiteral("ARTS"));
        window.cmdOprn_Click(CodeTableForm::Save);
        exec(QStringLiteral("ALTER TABLE groups_away RENAME TO ClassGroups"));
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.last(), message);
        // Two boxes, both opened at depth 0: the rollback was finished before the user was asked
        // to answer anything.
        QCOMPARE(depths, (QList<int>{0, 0}));
        QCOMPARE(window.pendingOperation(), editing ? CodeTableForm::Editing : CodeTableForm::Adding);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Classes")), 1);
        // For the edited class this proves the rollback: the entry had already changed name, level
        // and periods to III, 1 and 6, yet the stored row reads as it did before.
        QCOMPARE(storedClass(1), QStringLiteral("I|2|8|5|1"));
        QCOMPARE(groupsOf(1), QList<int>{1});
        QCOMPARE(breaksOf(1), QList<int>{2});
    }

    // Deleting a class takes its groups, its breaks and its rows of the signed-in
    // year; its rows of other years and other classes' rows stay.
    void deleteCascade()
    {
        addClass(1, QStringLiteral("I"), 8, 5, true);
        addClass(2, QStringLiteral("II"));
        exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (1, 1), (2, 2)"));
        exec(QStringLiteral("INSERT INTO ClassBreaks (nclassid, breakafter) VALUES (1, 3), (2, 3)"));
        // Class 1 runs in the signed-in year only, class 2 in the year before too.
        for (const auto& [year, classId] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
            // The pair holds the year first and the class second, giving year 2 for class 1 and
            // years 1 and 2 for class 2; each pair gets one division and one subject row.
            exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) "
                                "VALUES (?, ?, 'A', 0)"),
                 {year, classId});
            exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                "VALUES (?, ?, 0, 7, 20)"),
                 {year, classId});
        }
        testsupport::MessageLog log;
        frmClass window;
        // The No is used up by the first question. The second Delete gets the log's own answer,
        // under which the deletion goes ahead.
        log.answerNext(ui::MsgAnswer::No);
        window.cmdOprn_Click(CodeTableForm::Delete);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Are You Sure(Y/N)")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::None);
        QCOMPARE(storedClass(1), QStringLiteral("I|2|8|5|1"));

        window.cmdOprn_Click(CodeTableForm::Delete);
        // Two messages in total are the two questions, so the successful delete reported nothing.
        QCOMPARE(log.messages().size(), 2);
        QVERIFY(storedClass(1).isEmpty());
        QVERIFY(groupsOf(1).isEmpty());
        QVERIFY(breaksOf(1).isEmpty());
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // class column is classid in ClassDivision but nclassid in ClassSubjects. Year and class
        // are bound, in the order class, year.
        const auto rows = [](const char* table, const char* classColumn, int year, int classId) {
            return testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND nyearid = ?")
                                          .arg(QString::fromLatin1(table), QString::fromLatin1(classColumn)),
                                      {classId, year});
        };
        QCOMPARE(rows("ClassDivision", "classid", 2, 1), 0);
        QCOMPARE(rows("ClassSubjects", "nclassid", 2, 1), 0);
        QCOMPARE(rows("ClassDivision", "classid", 1, 2), 1);
        QCOMPARE(rows("ClassSubjects", "nclassid", 1, 2), 1);
        QCOMPARE(rows("ClassDivision", "classid", 2, 2), 1);
        QCOMPARE(rows("ClassSubjects", "nclassid", 2, 2), 1);
        QCOMPARE(groupsOf(2), QList<int>{2});
        QCOMPARE(breaksOf(2), QList<int>{3});
        QCOMPARE(window.txtClassName->text(), QStringLiteral("II"));
    }

    // Each row supplies an INSERT that makes another table name class 1, and the sentence expected
    // in the refusal.
    void classNamedElsewhereStays_data()
    {
        QTest::addColumn<QString>("naming");
        QTest::addColumn<QString>("reason");
        const auto usedBy = [](const char* users) {
            return QStringLiteral("The class \"I\" is used by %1: it cannot be deleted.").arg(QLatin1String(users));
        };
        // The row belongs to year 1 on purpose: one of the signed-in year 2 would be deleted along
        // with the class and would not hold it back.
        QTest::newRow("its divisions of another year")
            << "INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (1, 1, 'A', 0)"
            << usedBy("class divisions: A (year 1)");
        QTest::newRow("its subjects of another year")
            << "INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES (1, 1, 0, 7, 20)"
            << usedBy("class subjects of subject 7");
        // A placement in the signed-in year blocks too, unlike a division or subject row of that
        // year.
        QTest::newRow("a pupil") << "INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) "
                                    "VALUES ('1001', 2, 1, 'A')"
                                 << usedBy("pupils' placements: (1001)");
        QTest::newRow("a pupil's attendance")
            << "INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, nClassID) VALUES ('1001', '2025-03-04', 1, 1)"
            << usedBy("attendance of I");
        // Kept by the schema, and named as the registered ones are.
        QTest::newRow("a drop-out") << "INSERT INTO DropOut (sAdmnNo, nClassID, cDiv, dDropOutDate) "
                                       "VALUES ('1001', 1, 'B', '2025-03-04')"
                                    << usedBy("drop-outs: (1001)");
    }

    // A class that other rows name stays with everything of it, its rows of
    // the signed-in year too: the shared deletion's message says which rows.
    void classNamedElsewhereStays()
    {
        QFETCH(QString, naming);
        QFETCH(QString, reason);
        addClass(1, QStringLiteral("I"), 8, 5, true);
        exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (1, 1)"));
        exec(QStringLiteral("INSERT INTO ClassBreaks (nclassid, breakafter) VALUES (1, 3)"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('B')"));
        // This row of year 2 would go with the class in a delete that succeeds. Finding it
        // afterwards shows that the refusal undid or prevented that part as well.
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (2, 1, 'B', 0)"));
        exec(naming);
        testsupport::MessageLog log;
        frmClass window;
        window.cmdOprn_Click(CodeTableForm::Delete);
        // The last message is compared because the question comes before it. The fixed first line
        // belongs to the window, and the reason after the line break is the data row's.
        QCOMPARE(log.last(), QStringLiteral("Unable to Delete Record\n") + reason);
        QCOMPARE(storedClass(1), QStringLiteral("I|2|8|5|1"));
        QCOMPARE(groupsOf(1), QList<int>{1});
        QCOMPARE(breaksOf(1), QList<int>{3});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ClassDivision WHERE classid = 1 AND nyearid = 2")),
                 1);
        QCOMPARE(window.txtClassName->text(), QStringLiteral("I"));
    }

    // Another workstation deletes the class while this window edits it: the
    // save is refused in words and leaves no groups or breaks naming it.
    void editOfAClassDeletedMeanwhile()
    {
        // The data has to be reachable from a second transaction, so the shared database replaces
        // the one init prepared, and seed must run again for it.
        testsupport::resetSharedDatabase();
        seed();
        addClass(1, QStringLiteral("I"), 8, 5, true);
        exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (1, 1)"));
        testsupport::MessageLog log;
        frmClass window;
        window.cmdOprn_Click(CodeTableForm::Edit);
        tick(window.lstGroup, QStringLiteral("ARTS"));
        {
            // The deletion is set up before Save and finished after it, so the two overlap.
            // finish() must return an empty text, meaning that the other side had no error, before
            // the tables are read.
            testsupport::HeldTransaction other(
                [] { academic::Classes::DeleteClass(modMain::gcnMain(), 1, modMain::gnYearId); }, 300);
            window.cmdOprn_Click(CodeTableForm::Save);
            QCOMPARE(other.finish(), QString());
        }
        // Checks that the text is among the messages instead of comparing the whole list, as other
        // messages may accompany it.
        QVERIFY2(log.texts().contains(QStringLiteral("The class 1 was deleted: the class is not saved.")),
                 qPrintable(log.texts().join(QLatin1Char('|'))));
        QVERIFY(storedClass(1).isEmpty());
        QVERIFY(groupsOf(1).isEmpty());
        // Ends the edit that the refused save left pending; a window with a pending operation
        // refuses to close.
        window.cmdOprn_Click(CodeTableForm::Cancel);
    }

    // The periods and days boxes and the id box are read whole. A new class
    // is stored with the periods and days the texts hold ("=periods|days") or
    // refused saying why; the class whose id the id box's whole text holds is
    // the one deleted ("=classes left"), never the one its text begins with.
    void typedNumbersAreReadWhole_data()
    {
        using namespace testsupport;
        addNumberBoxColumns();
        const QString range = outOfRange(QStringLiteral("0"), QStringLiteral("2147483647"));
        // Outcomes follow the order of the typed texts. A text not starting with "=" is the
        // refusal expected; "=8|5" means stored with 8 periods, the spaces around the 8 ignored,
        // and with the 5 days the test enters beforehand.
        addNumberBoxRows("cmbNoPeriods", QStringLiteral(" 8 "),
                         {notAWholeNumber("1,250,000.50"), notANumber("12.50.0"), notANumber("31/02/2025"),
                          belowZero(), range, QStringLiteral("=0|5"), QStringLiteral("=8|5")});
        // Here the days box is the one under test, so the periods keep the 7 entered beforehand
        // and a typed 6 is expected as "=7|6".
        addNumberBoxRows("cmbWeekDay", QStringLiteral("6"),
                         {notAWholeNumber("1,250,000.50"), notANumber("12.50.0"), notANumber("31/02/2025"),
                          belowZero(), range, QStringLiteral("=7|0"), QStringLiteral("=7|6")});
        addIdBoxRows("txtClassId");
    }
    void typedNumbersAreReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        // Three classes are stored, 12 among them, with ids chosen so that an id text read in part
        // could hit the wrong class.
        for (const int id : testsupport::awkwardTextIds())
            addClass(id, QStringLiteral("CLASS %1").arg(id));
        testsupport::MessageLog log;
        frmClass window;
        // The id box is tried through Delete, not Save. The outcome counts the classes left out of
        // three: "=2" means one was deleted, and that one must be 12. The question is the only
        // message expected in either case.
        if (box == QLatin1String("txtClassId")) {
            window.txtClassId->setText(typed);
            log.answerNext(ui::MsgAnswer::Yes);
            window.cmdOprn_Click(CodeTableForm::Delete);
            QCOMPARE(log.texts(), QStringList{QStringLiteral("Are You Sure(Y/N)")});
            QCOMPARE(QStringLiteral("=%1").arg(testsupport::count(QStringLiteral("SELECT count(*) FROM Classes"))), outcome);
            if (outcome == QLatin1String("=2"))
                QVERIFY(storedClass(12).isEmpty());
            return;
        }
        window.cmdOprn_Click(CodeTableForm::New);
        typeName(window, QStringLiteral("GRADE 9"));
        window.cmbCategory->setCurrentIndex(0);
        // Both boxes first get good numbers, then the one under test is overwritten, so a refusal
        // can come from that box alone. The box is found by its object name, which the data row
        // carries.
        window.cmbNoPeriods->setEditText(QStringLiteral("7"));
        window.cmbWeekDay->setEditText(QStringLiteral("5"));
        auto* edit = window.findChild<QComboBox*>(box);
        QVERIFY(edit);
        edit->setEditText(typed);
        window.cmdOprn_Click(CodeTableForm::Save);
        // An outcome without "=" is itself the message expected. The bad text must stay in the box
        // for the user to correct, and the three stored classes must remain the only ones.
        if (!outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(log.texts(), QStringList{outcome});
            QCOMPARE(window.pendingOperation(), CodeTableForm::Adding);
            QCOMPARE(edit->currentText(), typed);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Classes")), 3);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // mid(1) drops the "=", so "=8|5" becomes "GRADE 9|1|8|5|0". 32 is the id the new class
        // takes after the stored ones.
        QCOMPARE(storedClass(32), QStringLiteral("GRADE 9|1|") + outcome.mid(1) + QStringLiteral("|0"));
    }

    // A delete that fails part-way deletes nothing and leaves the window usable.
    void failedDeleteKeepsEverything()
    {
        addClass(1, QStringLiteral("I"));
        exec(QStringLiteral("INSERT INTO ClassBreaks (nclassid, breakafter) VALUES (1, 3)"));
        testsupport::MessageLog log;
        frmClass window;
        // The window opens with the table in place; the delete then fails when it reaches
        // ClassSubjects, and the class and its break must both still be there afterwards.
        exec(QStringLiteral("ALTER TABLE ClassSubjects RENAME TO subjects_away"));
        window.cmdOprn_Click(CodeTableForm::Delete);
        exec(QStringLiteral("ALTER TABLE subjects_away RENAME TO ClassSubjects"));
        QCOMPARE(log.messages().size(), 2); // the question, then the failure
        QCOMPARE(log.messages().at(1).title, QStringLiteral("Class Setup"));
        QCOMPARE(storedClass(1), QStringLiteral("I|2|8|5|0"));
        QCOMPARE(breaksOf(1), QList<int>{3});
        QCOMPARE(window.txtClassName->text(), QStringLiteral("I"));
        // A failed delete must not leave an operation pending or a transaction open, and New has
        // to be usable straight away.
        QCOMPARE(window.pendingOperation(), CodeTableForm::NothingPending);
        QVERIFY(window.cmdOprn.newButton()->isEnabled());
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);
    }

    // Moving the scroll bar during an entry replaces the fields but not the pending operation, so
    // the next Save still tries to add a class.
    void scrollBarWhileAdding()
    {
        addClass(1, QStringLiteral("I"));
        addClass(2, QStringLiteral("II"));
        testsupport::MessageLog log;
        frmClass window;
        window.cmdOprn_Click(CodeTableForm::New);
        // Positions count from 0, so value 1 is the second class, II. Saving then tries to add
        // another II and is stopped by the check for a name in use.
        window.hsMove->setValue(1); // shows another class while adding
        QCOMPARE(window.txtClassName->text(), QStringLiteral("II"));
        QCOMPARE(window.pendingOperation(), CodeTableForm::Adding);
        window.cmdOprn_Click(CodeTableForm::Save);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Classname already exists")});
        // close() returns false while the entry is pending and true once Cancel has ended it.
        QVERIFY(!window.close());
        QCOMPARE(log.last(), QStringLiteral("Pending operations found. Either save or cancel changes made!"));
        window.cmdOprn_Click(CodeTableForm::Cancel);
        QVERIFY(window.close());
    }
};

} // namespace tst_class_master

// The .moc file is included below because ClassMasterTest carries Q_OBJECT and is defined in a
// .cpp file, so its meta-object code has to be compiled along with it.
SCHOOL_TEST_MAIN(tst_class_master::ClassMasterTest)
#include "tst_class_master.moc"
