/*
 * Runs the comment, discipline and discipline-level windows through the same clicks and checks,
 * with members_data() giving the window, table, columns and expected messages for each case. A
 * test that needs rows inserts them by SQL first, then opens the window through openWindow(),
 * calls its click handlers directly and compares both the boxes on screen and what storedText() or
 * a count finds in the table. MessageLog collects what the window says, so silence can be checked
 * as well as wording. Two further tests cover the change announcements other windows listen to and
 * the upper limit of the ids.
 */
#include "assessment/code_windows.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/table_changes.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace tst_assessment_codes {

using assessment::SetupBoundForm;

namespace {

// Hands the window to the caller, who owns it from here on. The name must belong to a
// SetupBoundForm, because qobject_cast gives null for any other class.
std::unique_ptr<SetupBoundForm> openWindow(const QString& name)
{
    QWidget* window = ui::WindowRegistry::instance().instanceOf(name);
    // The unique_ptr deletes the window, so closing must not do it too.
    // keysMoveOnlyWhileBrowsing() closes its window with Escape and still asks it isVisible()
    // afterwards.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return std::unique_ptr<SetupBoundForm>(qobject_cast<SetupBoundForm*>(window));
}

// The text box is a QLineEdit or a QPlainTextEdit, depending on the window, and the two have no
// common base that offers isReadOnly(). The line edit is tried first; whatever fails that cast is
// taken to be a QPlainTextEdit without a further check.
bool boxReadOnly(const SetupBoundForm& window, int index)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(window.txtFields[index]))
        return line->isReadOnly();
    return static_cast<const QPlainTextEdit*>(window.txtFields[index])->isReadOnly();
}

// Reads the table itself, so a test sees what Update wrote and not merely what the box shows.
// Table and column names cannot be bound as parameters and go in through arg(); the id is bound.
QString storedText(const QString& table, const QString& idColumn, const QString& textColumn, int id)
{
    return modMain::gcnMain()
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(textColumn, table, idColumn), {id})
        .toString();
}

// A stand-in for the achievements window: its two check lists, each filled
// again when its table is announced as changed.
class AchievementsStandIn : public QWidget {
public:
    // Both lists start empty and nothing is loaded here. They fill only on an announcement, which
    // lets a test plant entries and see afterwards which list was read again.
    AchievementsStandIn()
    {
        lstDiscipline = new QListWidget(this);
        lstLevel = new QListWidget(this);
        connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this, [this](const QString& table) {
            if (db::TableChanges::names(table, QStringLiteral("Discipline")))
                load(lstDiscipline, QStringLiteral("SELECT * FROM Discipline ORDER BY DisciplineID"));
            if (db::TableChanges::names(table, QStringLiteral("DisciplineLevel")))
                load(lstLevel, QStringLiteral("SELECT * FROM DisciplineLevel ORDER BY nLevelID"));
        });
    }
    QListWidget* lstDiscipline;
    QListWidget* lstLevel;

private:
    // Clears before it reads, so a refill replaces the entries instead of adding to them. The text
    // comes from the second column of SELECT *, so it depends on the column order of the table.
    static void load(QListWidget* list, const QString& sql)
    {
        list->clear();
        QSqlQuery rows = modMain::gcnMain().exec(sql);
        while (rows.next())
            list->addItem(rows.value(1).toString());
    }
};

} // namespace

// The comment, discipline and discipline-level windows share the bound-record
// family; one table of cases drives all three.
class AssessmentCodesTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each data row as well as before each test, so rows left by one
    // window's case cannot reach the next.
    void init() { testsupport::resetDatabase(); }

    // Values are matched to columns by position, so a new column needs a value at the same place
    // in all three rows.
    void members_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("idColumn");
        QTest::addColumn<QString>("textColumn");
        QTest::addColumn<QString>("caption");
        // What Delete and First say on an empty table ("" for nothing at all).
        QTest::addColumn<QString>("emptyDelete");
        QTest::addColumn<QString>("emptyFirst");
        // After Delete the window shows the first row (the table read again) or the row after.
        QTest::addColumn<bool>("deleteRereads");
        // Taken from DbError instead of being spelled out, so the expected text follows the
        // wording used by the database layer.
        const QString noRow = db::DbError::noCurrentRow().description();
        QTest::newRow("comments") << "frmComments" << "Comments" << "CommentID" << "vComments" << "Comments"
                                  << "Nothing to Delete" << "No Records Present " << true;
        QTest::newRow("discipline") << "frmDiscipline" << "Discipline" << "DisciplineID" << "Discipline"
                                    << "Discipline" << "" << noRow << false;
        QTest::newRow("discipline levels") << "frmDisciplineLevel" << "DisciplineLevel" << "nLevelID" << "vLevel"
                                           << "Discipline Level" << noRow << noRow << false;
    }

    // QtTest finds the data of a test by the name with _data added, hence these one-line forwards
    // to the shared table.
    void emptyTable_data() { members_data(); }
    void emptyTable()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(QString, emptyDelete);
        QFETCH(QString, emptyFirst);
        testsupport::MessageLog log;
        auto form = openWindow(window);
        QCOMPARE(form->windowTitle(), caption);
        QVERIFY(form->fieldText(0).isEmpty());

        form->cmdDelete_Click();
        // An empty emptyDelete has to become an empty list: a list holding one empty string would
        // mean that a blank message was shown.
        QCOMPARE(log.texts(), emptyDelete.isEmpty() ? QStringList() : QStringList{emptyDelete});
        // Without this the next comparison would still hold the message from Delete.
        log.clear();
        form->cmdFirst_Click();
        QCOMPARE(log.texts(), QStringList{emptyFirst});

        form->cmdAdd_Click();
        QCOMPARE(form->fieldText(0), QStringLiteral("1"));
        form->cmdCancel_Click();
        QVERIFY(!form->isAdding());
        QVERIFY(form->fieldText(0).isEmpty());
        // Add only proposes id 1 in the box; after Cancel no row may have reached the table.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 0);
    }

    void newEditDeleteAndMoves_data() { members_data(); }
    void newEditDeleteAndMoves()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, idColumn);
        QFETCH(QString, textColumn);
        QFETCH(bool, deleteRereads);
        // Inserted out of order and with a gap. The window must still open on 1, and the next id
        // must be 6 (largest plus one), not 4 (count plus one).
        for (int id : {5, 1, 2})
            modMain::gcnMain().exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, idColumn, textColumn),
                                    {id, QStringLiteral("CODE %1").arg(id)});
        testsupport::MessageLog log;
        auto form = openWindow(window);
        QCOMPARE(form->fieldText(0), QStringLiteral("1"));
        QCOMPARE(form->lblStatus->text(), QStringLiteral("Record: 1"));
        // Browsing: nothing can be typed; the id never.
        QVERIFY(boxReadOnly(*form, 0));
        QVERIFY(boxReadOnly(*form, 1));

        // New: the largest id plus one; the text stored once, apostrophe and all.
        form->cmdAdd_Click();
        QCOMPARE(form->lblStatus->text(), QStringLiteral("Add record"));
        QCOMPARE(form->fieldText(0), QStringLiteral("6"));
        QVERIFY(boxReadOnly(*form, 0));
        QVERIFY(!boxReadOnly(*form, 1));
        QVERIFY(!form->cmdFirst->isEnabled());
        form->setFieldText(1, QStringLiteral("Doesn't settle"));
        form->cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());
        QVERIFY(!form->isAdding());
        QCOMPARE(storedText(table, idColumn, textColumn, 6), QStringLiteral("Doesn't settle"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 4);
        QCOMPARE(form->fieldText(0), QStringLiteral("6")); // the new row, at the end
        // The label gives the position, not the id: 6 is the fourth of 1, 2, 5, 6.
        QCOMPARE(form->lblStatus->text(), QStringLiteral("Record: 4"));
        QVERIFY(boxReadOnly(*form, 1));

        // Edit the first row.
        form->cmdFirst_Click();
        form->cmdEdit_Click();
        QCOMPARE(form->lblStatus->text(), QStringLiteral("Edit record"));
        QVERIFY(!boxReadOnly(*form, 1));
        form->setFieldText(1, QStringLiteral("FIRST"));
        form->cmdUpdate_Click();
        QCOMPARE(storedText(table, idColumn, textColumn, 1), QStringLiteral("FIRST"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 4);

        // Cancel after Edit goes back to the row kept at the last New (the first
        // row here), not to the edited one.
        form->cmdNext_Click();
        form->cmdEdit_Click();
        form->setFieldText(1, QStringLiteral("DROPPED"));
        form->cmdCancel_Click();
        QCOMPARE(storedText(table, idColumn, textColumn, 2), QStringLiteral("CODE 2"));
        // FIRST is the text saved to id 1 above, so seeing it shows that the window left row 2.
        QCOMPARE(form->fieldText(1), QStringLiteral("FIRST"));

        // The ends: Previous stays on the first row, Next on the last.
        form->cmdPrevious_Click();
        QCOMPARE(form->fieldText(0), QStringLiteral("1"));
        form->cmdLast_Click();
        form->cmdNext_Click();
        QCOMPARE(form->fieldText(0), QStringLiteral("6"));
        QVERIFY(log.messages().isEmpty());

        // Delete asks nothing; the row alone goes.
        form->cmdPrevious_Click();
        QCOMPARE(form->fieldText(0), QStringLiteral("5"));
        form->cmdDelete_Click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 5").arg(table, idColumn)), 0);
        // Row 5 is deleted from 1, 2, 5, 6. A window that reads the table again lands on 1; the
        // others move on to 6.
        QCOMPARE(form->fieldText(0), deleteRereads ? QStringLiteral("1") : QStringLiteral("6"));
    }

    void keysMoveOnlyWhileBrowsing_data() { members_data(); }
    void keysMoveOnlyWhileBrowsing()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, idColumn);
        QFETCH(QString, textColumn);
        for (int id = 1; id <= 3; ++id)
            modMain::gcnMain().exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, idColumn, textColumn),
                                    {id, QStringLiteral("CODE %1").arg(id)});
        auto form = openWindow(window);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Ctrl+Down jumps from row 1 to the last row, 3, passing over 2. Shift+Up below counts as
        // a plain Up and goes back a single row, to 2 and not to 1.
        QTest::keyClick(form->txtFields[1], Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(form->fieldText(0), QStringLiteral("3"));
        QTest::keyClick(form->txtFields[1], Qt::Key_Up, Qt::ShiftModifier); // only Ctrl alone counts
        QCOMPARE(form->fieldText(0), QStringLiteral("2"));
        // Typing while browsing changes nothing.
        QTest::keyClicks(form->txtFields[1], QStringLiteral("xyz"));
        QCOMPARE(form->fieldText(1), QStringLiteral("CODE 2"));

        form->cmdEdit_Click();
        // While editing, Home belongs to the text box and Escape does not close the window, so row
        // 2 stays on screen. After Cancel the same Escape closes it.
        QTest::keyClick(form->txtFields[1], Qt::Key_Home);
        QTest::keyClick(form->txtFields[1], Qt::Key_Escape);
        QCOMPARE(form->fieldText(0), QStringLiteral("2"));
        QVERIFY(form->isVisible());
        form->cmdCancel_Click();
        QTest::keyClick(form->txtFields[0], Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    // Saving or deleting a discipline code or level refills the achievements
    // window's list of it.
    void achievementsListsFollow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("levels");
        QTest::newRow("codes") << "frmDiscipline" << false;
        QTest::newRow("levels") << "frmDisciplineLevel" << true;
    }
    void achievementsListsFollow()
    {
        QFETCH(QString, window);
        QFETCH(bool, levels);
        AchievementsStandIn achievements;
        QListWidget* shown = levels ? achievements.lstLevel : achievements.lstDiscipline;
        QListWidget* other = levels ? achievements.lstDiscipline : achievements.lstLevel;
        // The first entry must disappear when its list is refilled; the second must survive,
        // because its own table is never announced.
        shown->addItem(QStringLiteral("OLD ENTRY"));
        other->addItem(QStringLiteral("UNTOUCHED"));

        auto form = openWindow(window);
        form->cmdAdd_Click();
        form->setFieldText(1, QStringLiteral("LATE"));
        form->cmdUpdate_Click();
        QCOMPARE(shown->count(), 1);
        QCOMPARE(shown->item(0)->text(), QStringLiteral("LATE"));

        // Update left the new row on screen, so Delete removes that one and the refilled list
        // comes out empty.
        form->cmdDelete_Click();
        QCOMPARE(shown->count(), 0);
        QCOMPARE(other->count(), 1);
    }

    // 32767 is the largest signed 16-bit number, so largest plus one would be 32768. Add reports
    // an overflow instead and the window stays out of adding mode.
    void idsStayInTheSixteenBitRange()
    {
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (32767, 'LAST')"));
        testsupport::MessageLog log;
        auto form = openWindow(QStringLiteral("frmComments"));
        form->cmdAdd_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Overflow")});
        QVERIFY(!form->isAdding());
    }
};

} // namespace tst_assessment_codes

SCHOOL_TEST_MAIN(tst_assessment_codes::AssessmentCodesTest)
#include "tst_assessment_codes.moc"
