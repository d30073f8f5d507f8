/*
 * Drives the user access window against a test database: it opens the window, selects a type,
 * ticks menu captions and presses Update, then compares the ticks, the logged messages and the
 * rows in UserAccess. Most tests start from the fixture that init builds, and the helpers turn
 * list widgets and rows into plain lists for comparison. A type has to be selected before ticking,
 * because selecting replaces the ticks with the grants of that type. Other tests cover two
 * replacements at once, an insert refused by a trigger, and the menus that a changed type sees at
 * its next sign-in.
 */
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/menu_rights.h"
#include "shell/mod_main.h"
#include "shell/user_rights_window.h"
#include "shell/user_types_window.h"
#include "support/concurrent_work.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

namespace tst_user_rights {

using shell::frmUseraccess;

namespace {

// The name goes in as a bound value, so O'NEIL needs no escaping. It is stored exactly as given,
// without the checks that the types window makes.
void addType(int id, const QString& name)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"), {id, name});
}

QStringList listed(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The captions come back in list order, not in the order of ticking, so expected lists have to
// follow the order of the menu list.
QStringList ticked(const frmUseraccess& window)
{
    QStringList captions;
    for (int i = 0; i < window.lstMenu->count(); ++i)
        if (window.lstMenu->item(i)->checkState() == Qt::Checked)
            captions << window.lstMenu->item(i)->text();
    return captions;
}

// Only adds ticks and removes none, so a test that wants an exact set has to call cmdClear_Click
// first. A caption that is not found exactly once fails the test, but QVERIFY2 returns from this
// helper only and the calling test runs on.
void tick(frmUseraccess& window, const QStringList& captions)
{
    for (const QString& caption : captions) {
        const QList<QListWidgetItem*> found = window.lstMenu->findItems(caption, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(caption));
        found.first()->setCheckState(Qt::Checked);
    }
}

// Changing the current item is what makes the window load the grants of the type. As in tick, a
// failed check leaves only this helper.
void select(frmUseraccess& window, const QString& type)
{
    const QList<QListWidgetItem*> found = window.lstUsertypes->findItems(type, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(type));
    window.lstUsertypes->setCurrentItem(found.first());
}

// The menu ids granted to a type, as stored.
QList<int> grants(const QString& type)
{
    QList<int> ids;
    // Sorted by id, so expected lists are written in ascending order whatever the order of ticking
    // or inserting. A type without rows gives an empty list.
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT menuId FROM UserAccess WHERE Type = ? ORDER BY menuId"), {type});
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

// The database refuses to grant one menu item, so an update fails half-way.
void refuseGrantOf(int menuId)
{
    // The two databases need different trigger syntax, but both raise the same text, 'grant
    // refused', which the test looks for in the message shown.
    db::Database& database = modMain::gcnMain();
    if (testsupport::onPostgres()) {
        // The function has to exist before the trigger that names it. The id is pasted into the
        // text with arg because the statement defines a function body, where a bound value cannot
        // be used.
        database.exec(QStringLiteral("CREATE FUNCTION refuse_grant() RETURNS trigger AS $$ BEGIN "
                                     "IF NEW.menuId = %1 THEN RAISE EXCEPTION 'grant refused'; END IF; "
                                     "RETURN NEW; END $$ LANGUAGE plpgsql")
                          .arg(menuId));
        database.exec(QStringLiteral("CREATE TRIGGER refuse_grant BEFORE INSERT ON UserAccess "
                                     "FOR EACH ROW EXECUTE FUNCTION refuse_grant()"));
    } else {
        database.exec(QStringLiteral("CREATE TRIGGER refuse_grant BEFORE INSERT ON UserAccess "
                                     "WHEN NEW.menuId = %1 BEGIN SELECT RAISE(ABORT, 'grant refused'); END")
                          .arg(menuId));
    }
}

constexpr int kTerms = 20;     // "Setup - Assessment Terms"
constexpr int kEnquiry = 59;   // "Student - Enquiry Information"
constexpr int kAttendance = 67; // "Student - Attendance Sheet"
// No entry of the menu list has this id. A grant of it can be read back from UserAccess but never
// shows as a tick.
constexpr int kNoSuchItem = 999;

} // namespace

class UserRightsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the grants that another one stored.
    void init()
    {
        testsupport::resetDatabase(); // ADMIN (1) holds every item
        addType(2, QStringLiteral("TEACHER"));
        addType(3, QStringLiteral("CLERK"));
        addType(4, QStringLiteral("O'NEIL"));
        addType(5, QStringLiteral("NEWCOMER"));
        testsupport::grant(QStringLiteral("CLERK"), {QStringLiteral("mnuTerms"), QStringLiteral("mnuEnq")});
        testsupport::grant(QStringLiteral("TEACHER"), {QStringLiteral("mnuAttendance")});
        // Written with plain SQL because testsupport::grant takes menu names and this id has none.
        // CLERK thus starts with three stored grants, 20, 59 and 999, of which two can be ticked.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO UserAccess (Type, menuId) VALUES ('CLERK', ?)"),
                                {kNoSuchItem});
    }

    void opensWithTypesSortedAndNothingTicked()
    {
        // The log is created before the window so that a message shown while the window is being
        // built would be caught too.
        testsupport::MessageLog log;
        frmUseraccess window;
        QCOMPARE(window.windowTitle(), QStringLiteral("User Access"));
        // The order is by name, not by id: by id, TEACHER (2) would come before CLERK (3).
        QCOMPARE(listed(window.lstUsertypes), (QStringList{"ADMIN", "CLERK", "NEWCOMER", "O'NEIL", "TEACHER"}));
        QVERIFY(window.lstUsertypes->selectedItems().isEmpty());
        QCOMPARE(window.lstMenu->count(), testsupport::count(QStringLiteral("SELECT count(*) FROM menu")));
        QCOMPARE(window.lstMenu->item(0)->text(), QStringLiteral("File - Change Date..."));
        QVERIFY(ticked(window).isEmpty());
        QVERIFY(log.messages().isEmpty());
    }

    void typeShowsExactlyItsGrants_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("two grants and one for an unknown item")
            << "CLERK" << QStringList{"Setup - Assessment Terms", "Student - Enquiry Information"};
        QTest::newRow("one grant") << "TEACHER" << QStringList{"Student - Attendance Sheet"};
        QTest::newRow("no grants") << "NEWCOMER" << QStringList{};
    }
    void typeShowsExactlyItsGrants()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, captions);
        frmUseraccess window;
        // Another type's ticks and the user's own ticking are replaced by the type's grants.
        select(window, QStringLiteral("ADMIN"));
        // Having everything ticked first gives the next selection something to remove. Without it,
        // the NEWCOMER row would pass even if selecting a type never cleared a tick.
        QCOMPARE(ticked(window).size(), window.lstMenu->count());
        select(window, type);
        QCOMPARE(ticked(window), captions);
        // Select and Clear work on the whole list, whatever the selected type has been granted.
        window.cmdSelect_Click();
        QCOMPARE(ticked(window).size(), window.lstMenu->count());
        window.cmdClear_Click();
        QVERIFY(ticked(window).isEmpty());
    }

    void updateReplacesTheGrants_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("stored");
        // The captions are deliberately not in id order: attendance, terms and date are ticked,
        // and 1, 20 and 67 are read back.
        QTest::newRow("other items") << "CLERK"
                                     << QStringList{"Student - Attendance Sheet", "Setup - Assessment Terms",
                                                    "File - Change Date..."}
                                     << QList<int>{1, kTerms, kAttendance};
        // An update with nothing ticked is valid and leaves the type without any row.
        QTest::newRow("no item") << "CLERK" << QStringList{} << QList<int>{};
        // The apostrophe would end a quoted SQL string early, so this row fails if the name is
        // ever pasted into a statement unescaped.
        QTest::newRow("type with an apostrophe") << "O'NEIL" << QStringList{"Setup - Assessment Terms"}
                                                 << QList<int>{kTerms};
    }
    void updateReplacesTheGrants()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, stored);
        frmUseraccess window;
        testsupport::MessageLog log;
        select(window, type);
        // Selecting CLERK has ticked its two old grants. They must go first, or they would be
        // stored along with the new ones.
        window.cmdClear_Click();
        tick(window, captions);
        window.cmdUpdate_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Record updated successfully")});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
        QCOMPARE(grants(type), stored); // the grant of an unknown item went as well
        // No data row updates TEACHER or ADMIN, so their grants show that the replacement stays
        // within the selected type.
        QCOMPARE(grants(QStringLiteral("TEACHER")), QList<int>{kAttendance});
        QCOMPARE(grants(QStringLiteral("ADMIN")).size(), window.lstMenu->count());

        // Going to another type and back makes the window load the ticks again, so the count comes
        // from the stored grants and not from what the test ticked. For the first row that is 3.
        select(window, QStringLiteral("TEACHER"));
        select(window, type);
        QCOMPARE(ticked(window).size(), stored.size());
    }

    // Two workstations replacing one type's grants at once both succeed: the
    // grants of the one that saved last stand, each once.
    void twoWorkstationsReplacingOneTypesGrants()
    {
        // This reset takes the place of the fixture from init, so CLERK and its grant have to be
        // added again.
        testsupport::resetSharedDatabase();
        addType(3, QStringLiteral("CLERK"));
        testsupport::grant(QStringLiteral("CLERK"), {QStringLiteral("mnuTerms")});
        {
            // The other replacement starts first and is still held when the one below is made, so
            // the one below saves last. The inner block makes sure that the other side is finished
            // and gone before the result is read.
            testsupport::HeldTransaction other(
                [] {
                    shell::menu_grants::replaceGrants(modMain::gcnMain(), QStringLiteral("CLERK"), {QStringLiteral("Setup - Assessment Terms"),
                                                                                QStringLiteral("Student - Attendance Sheet")});
                },
                300);
            shell::menu_grants::replaceGrants(modMain::gcnMain(), QStringLiteral("CLERK"), {QStringLiteral("Setup - Assessment Terms")});
            QCOMPARE(other.finish(), QString());
        }
        // Attendance, granted only by the other side, must be gone, and the terms item, granted by
        // both, must appear once and not twice.
        QCOMPARE(grants(QStringLiteral("CLERK")), QList<int>{kTerms});
    }

    void updateWithoutTypeDoesNothing()
    {
        frmUseraccess window;
        testsupport::MessageLog log;
        // Ticks everything with no type selected, so an update that ignored the missing selection
        // would have plenty to store.
        window.cmdSelect_Click();
        window.cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(grants(QStringLiteral("CLERK")), (QList<int>{kTerms, kEnquiry, kNoSuchItem}));
        QCOMPARE(grants(QStringLiteral("NEWCOMER")), QList<int>{});
    }

    void failedUpdateKeepsTheOldGrants()
    {
        // The trigger stays in place for the rest of the test, including the second update.
        refuseGrantOf(15); // "Setup - Rooms"
        frmUseraccess window;
        testsupport::MessageLog log;
        select(window, QStringLiteral("CLERK"));
        window.cmdClear_Click();
        // The old grants are deleted and "File - Change Date..." inserted before the refusal.
        tick(window, {QStringLiteral("File - Change Date..."), QStringLiteral("Setup - Rooms"),
                      QStringLiteral("Student - Attendance Sheet")});
        window.cmdUpdate_Click();
        // Exactly one message, carrying the text of the database error. The success message must
        // not follow it.
        QCOMPARE(log.messages().size(), 1);
        QVERIFY2(log.last().contains(QStringLiteral("grant refused")), qPrintable(log.last()));
        // The deletion of 20, 59 and 999 and the insertion of 1 are undone together. The return of
        // 999 shows a real rollback, since the window could not have stored that id again from its
        // ticks.
        QCOMPARE(grants(QStringLiteral("CLERK")), (QList<int>{kTerms, kEnquiry, kNoSuchItem}));
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);

        // Nothing is left half-done on the connection: the next update goes through.
        log.clear();
        // The trigger would still refuse this item, so it is unticked. The other two ticks have
        // survived the failure and are what the second update stores, 1 and 67.
        window.lstMenu->findItems(QStringLiteral("Setup - Rooms"), Qt::MatchExactly).first()->setCheckState(Qt::Unchecked);
        window.cmdUpdate_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Record updated successfully")});
        QCOMPARE(grants(QStringLiteral("CLERK")), (QList<int>{1, kAttendance}));
    }

    void newTypesAppearWithoutLosingTheTicks()
    {
        frmUseraccess window;
        select(window, QStringLiteral("CLERK"));
        window.Command2_Click();
        // The types window is created as a descendant of the rights window, which is how the test
        // gets hold of it.
        auto* types = window.findChild<shell::frmUserTypes*>();
        QVERIFY(types);
        types->cmdAdd_Click();
        types->txtFields[1]->setText(QStringLiteral("BURSAR"));
        types->cmdUpdate_Click();
        QCOMPARE(listed(window.lstUsertypes),
                 (QStringList{"ADMIN", "BURSAR", "CLERK", "NEWCOMER", "O'NEIL", "TEACHER"}));
        // Refreshing the list drops the selection but leaves the ticks of CLERK standing, so what
        // is ticked no longer belongs to a selected type.
        QVERIFY(window.lstUsertypes->selectedItems().isEmpty());
        QCOMPARE(ticked(window), (QStringList{"Setup - Assessment Terms", "Student - Enquiry Information"}));
        // With no type selected, Update stores nothing.
        testsupport::MessageLog log;
        window.cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());
    }

    void grantsReachTheMenusAtSignIn()
    {
        shell::mdiORVIK main;
        testsupport::addYear(1, QStringLiteral("2024-2025"), QDate(2024, 9, 1), QDate(2025, 7, 31));
        testsupport::addUser(1, QStringLiteral("admin"), QStringLiteral("a"), QStringLiteral("ADMIN"));
        testsupport::addUser(2, QStringLiteral("carol"), QStringLiteral("c"), QStringLiteral("CLERK"));
        testsupport::signIn(QStringLiteral("admin"), QStringLiteral("a"));
        main.clickMenu(QStringLiteral("mnuUser"));
        // The menu click creates the window, so the test fetches that instance from the registry
        // instead of building its own.
        auto* window = qobject_cast<frmUseraccess*>(
            ui::WindowRegistry::instance().openInstance(QStringLiteral("frmUseraccess")));
        QVERIFY(window);
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);

        select(*window, QStringLiteral("CLERK"));
        window->cmdClear_Click();
        tick(*window, {QStringLiteral("Student - Attendance Sheet")});
        testsupport::MessageLog log;
        window->cmdUpdate_Click();
        window->cmdClose_Click();

        // The rights are changed in the session of admin and checked in a new one for carol, whose
        // type is CLERK. CLERK held the terms and enquiry items from init, so their absence shows
        // that the old grants were replaced and not merely added to.
        main.clickMenu(QStringLiteral("mnuLogoff"));
        testsupport::signIn(QStringLiteral("carol"), QStringLiteral("c"));
        QVERIFY(main.menuControl(QStringLiteral("mnuAttendance"))->isVisible());
        QVERIFY(!main.menuControl(QStringLiteral("mnuTerms"))->isVisible());
        QVERIFY(!main.menuControl(QStringLiteral("mnuEnq"))->isVisible());
    }
};

} // namespace tst_user_rights

// The test class is declared in a source file and uses Q_OBJECT, so the generated moc file has to
// be included after it.
SCHOOL_TEST_MAIN(tst_user_rights::UserRightsTest)
#include "tst_user_rights.moc"
