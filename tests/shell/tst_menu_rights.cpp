/*
 * Checks what the main window offers before sign-in, to users with different rights, and after Log
 * Off. The usual path is a sign-in through the fixture, a click or trigger on the main window,
 * then a look at menu state, the open windows and the messages caught by a MessageLog. The rights
 * come from the database that init rebuilds, so a case that needs other data changes it before
 * signing in. The modMain globals and the WindowRegistry are shared beyond any one main window, so
 * a case that alters the registry puts it back itself.
 */
#include "academic/windows.h"
#include "platform/db/database.h"
#include "platform/ui/bound_data_form.h"
#include "platform/ui/window_registry.h"
#include "school_year/academic_year_window.h"
#include "shell/main_window.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>
#include <QtTest>

namespace tst_menu_rights {

using testsupport::signIn;

namespace {

// Read from the menu table at each call, so the loops built on it follow the table and not a list
// kept here. The connection must be open, so call it only once init has run. A query that fails
// gives an empty list, over which a loop checks nothing.
QStringList governedNames()
{
    QStringList names;
    QSqlQuery query = modMain::gcnMain().exec(QStringLiteral("SELECT menuname FROM menu ORDER BY menuId"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

} // namespace

// QtTest calls the private slots by itself, with init before and cleanup after each test function
// and each of its data rows. A slot ending in _data only fills the table of rows for the slot it
// is named after.
class MenuRightsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The reset comes first, since the years, users and grants added below would be lost by a
        // later one.
        testsupport::resetDatabase();
        m_main = std::make_unique<shell::mdiORVIK>();
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        testsupport::addUser(1, QStringLiteral("admin"), QStringLiteral("a"), QStringLiteral("ADMIN"));
        testsupport::addUser(2, QStringLiteral("clerk"), QStringLiteral("c"), QStringLiteral("CLERK"));
        // A null QVariant of string type stores a NULL in the user's type, which is not the same
        // case as an empty text.
        testsupport::addUser(3, QStringLiteral("drifter"), QStringLiteral("d"), QVariant(QMetaType(QMetaType::QString)));
        // This type has a name but no grant is made to it, so the sign-in has a type to look up
        // and finds nothing for it.
        testsupport::addUser(4, QStringLiteral("ghost"), QStringLiteral("g"), QStringLiteral("NOSUCHTYPE"));
        // mnuToolCalc is left out on purpose: toolBarButtonsFollowTheirItems first needs a clerk
        // who has the Tools menu without its calculator, and grants it later.
        testsupport::grant(QStringLiteral("CLERK"), {QStringLiteral("mnuTerms"), QStringLiteral("mnuEnq"),
                                                     QStringLiteral("mnuWin"), QStringLiteral("mnuTool")});
    }
    // Destroys the main window while its database is still in place; the next init resets the
    // database before it builds a new one.
    void cleanup() { m_main.reset(); }

    void theMenuTableMatchesTheMenuTree()
    {
        const QStringList names = governedNames();
        // A name in the table without a control in the window fails here; the loop below looks the
        // other way, from the menu tree to the table.
        for (const QString& name : names)
            QVERIFY2(m_main->menuControl(name), qPrintable(name));
        // Every item that opens a window or runs a command is governed, except signing in and out.
        for (const shell::MenuItemDef& item : shell::menuTree()) {
            // A target alone is enough to count as acting, even when the action is neither of the
            // two kinds.
            const bool acts = item.action == shell::MenuAction::OpenWindow || item.action == shell::MenuAction::Command
                || item.target;
            if (!acts)
                continue;
            const QString name = QString::fromLatin1(item.name);
            // mnuExit is exempt as well, so the program can be left whatever a user's rights are.
            const bool exempt = name == QLatin1String("mnuLogin") || name == QLatin1String("mnuLogoff")
                || name == QLatin1String("mnuExit");
            // Passes when exactly one of the two holds. An ordinary item in the table gives true
            // != false and passes; mnuLogin, if it were in the table, would give true != true and
            // fail, so an exempt item must be absent and not merely may be.
            QVERIFY2(names.contains(name) != exempt, qPrintable(name));
        }
        QVERIFY(names.contains(QStringLiteral("mnuSetupHolidays")));
        QVERIFY(names.contains(QStringLiteral("mnuAcademicYear")));
        QVERIFY(names.contains(QStringLiteral("mnuFeeSetup")));
    }

    // No sign-in happens here, so this is the state the constructor leaves. isVisible of a QAction
    // is the action's own setting and not whether it is on screen, which is why these checks work
    // without showing the main window.
    void designStateBeforeSignIn()
    {
        for (const char* visible : {"mnuFile", "mnuWindow", "mnuHelp"})
            QVERIFY(m_main->menuControl(QString::fromLatin1(visible))->isVisible());
        for (const char* hidden : {"mnuSetup", "mnuStud", "mnuReports", "mnuAccounts", "mnuFileCurrDate"})
            QVERIFY(!m_main->menuControl(QString::fromLatin1(hidden))->isVisible());
        QVERIFY(m_main->menuControl(QStringLiteral("mnuLogin"))->isEnabled());
        for (const char* disabled : {"mnuSchoolinfo", "mnuAcademicYear", "mnuUser", "mnuNewUser", "mnuLogoff"})
            QVERIFY(!m_main->menuControl(QString::fromLatin1(disabled))->isEnabled());
        // Panel 2 carries the name of the academic year after sign-in, as firstYearThenEveryMenu
        // checks, so it must be empty until then.
        QVERIFY(m_main->statusPanelText(2).isEmpty());
        QCOMPARE(m_main->statusPanelText(1), QStringLiteral("For Help press F1"));
    }

    void adminSeesEveryMenu()
    {
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        QCOMPARE(modMain::gnYearId, 1);
        // One name can stand for several controls, as mnuWin does for five, so menuControls is
        // used to reach them all where menuControl gives a single one.
        for (const QString& name : governedNames())
            for (QAction* control : m_main->menuControls(name))
                QVERIFY2(control->isVisible(), qPrintable(name));
        for (const char* name : {"mnuNewUser", "mnuUser", "mnuSchoolinfo", "mnuAcademicYear", "mnuLogoff"})
            QVERIFY(m_main->menuControl(QString::fromLatin1(name))->isEnabled());
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuLogin"))->isEnabled());
        // Visible and enabled are separate: the rights show this item to the administrator, yet
        // they do not enable it.
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuSetupFeeType"))->isEnabled()); // disabled as designed
        QVERIFY(m_main->menuControl(QStringLiteral("mnuSetupSP2"))->isVisible());
        QVERIFY(m_main->menuControl(QStringLiteral("mnuActSP1"))->isVisible());
    }

    // The first day of a new school: no year yet, the administrator enters one and signs in for it.
    void firstYearThenEveryMenu()
    {
        // Takes away the year that init added, before the sign-in that has to cope with having
        // none.
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM AcademicYear"));
        testsupport::MessageLog log;
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        // Nothing here clicks a menu item: the sign-in itself must have opened this window,
        // because there was no year to sign in for.
        auto* years = qobject_cast<school_year::frmAcademicYear*>(
            ui::WindowRegistry::instance().openInstance(QStringLiteral("frmAcademicYear")));
        QVERIFY(years);
        // Zero stands for no year chosen.
        QCOMPARE(modMain::gnYearId, 0);
        // Add has to come before the fields are filled and Update after them, as a user would do
        // it; the checks below rest on the row this saves.
        years->cmdAdd_Click();
        years->txtFields[1]->setText(QStringLiteral("2026-2027"));
        years->DTPicker1->setDate(QDate(2026, 9, 1));
        years->DTPicker2->setDate(QDate(2027, 7, 31));
        years->cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());

        // Saving the year does not complete the first sign-in, so the administrator signs in
        // again. The row entered into the emptied table is expected under number 1.
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        QCOMPARE(modMain::gnYearId, 1);
        QCOMPARE(m_main->statusPanelText(2), QStringLiteral("2026-2027"));
        for (const QString& name : governedNames())
            QVERIFY2(m_main->menuControl(name)->isVisible(), qPrintable(name));
        QVERIFY(log.messages().isEmpty());
    }

    void grantedShownOthersHiddenUnlistedUntouched()
    {
        signIn(QStringLiteral("clerk"), QStringLiteral("c"));
        QVERIFY(m_main->menuControl(QStringLiteral("mnuTerms"))->isVisible());
        QVERIFY(m_main->menuControl(QStringLiteral("mnuEnq"))->isVisible());
        QVERIFY(m_main->menuControl(QStringLiteral("mnuTool"))->isVisible());
        for (QAction* item : m_main->menuControls(QStringLiteral("mnuWin")))
            QVERIFY(item->isVisible());
        // Pins the number of controls sharing this name, which also makes index 4, used for Close
        // All in builtWindowOpensOnceInTheFrame, the last of them.
        QCOMPARE(m_main->menuControls(QStringLiteral("mnuWin")).size(), 5);
        for (const char* hidden : {"mnuGroups", "mnuActAdmn", "mnuSetupHolidays", "mnuFeeSetup", "mnuAbout"})
            QVERIFY2(!m_main->menuControl(QString::fromLatin1(hidden))->isVisible(), hidden);
        // Not governed: keeps its design state or what sign-in gave it.
        QVERIFY(m_main->menuControl(QStringLiteral("mnuStud"))->isVisible());
        // mnuStud, checked just above, was hidden before sign-in, so it is one the sign-in shows
        // without a grant; this one stays hidden.
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuAG"))->isVisible());
        QVERIFY(m_main->menuControl(QStringLiteral("mnuHHH"))->isVisible());
        QVERIFY(m_main->menuControl(QStringLiteral("mnuExit"))->isVisible());
        // Only "admin" gets the administration items.
        for (const char* name : {"mnuNewUser", "mnuUser", "mnuSchoolinfo", "mnuAcademicYear"})
            QVERIFY(!m_main->menuControl(QString::fromLatin1(name))->isEnabled());
        // The separators follow their rules.
        QVERIFY(m_main->menuControl(QStringLiteral("mnuSetupSP2"))->isVisible()); // General Settings and Terms shown
        QVERIFY(m_main->menuControl(QStringLiteral("mnuActSP1"))->isVisible());
    }

    void typeMissingOrNullGetsNoGovernedItem_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("null type") << "drifter" << "d";
        QTest::newRow("type without grants") << "ghost" << "g";
    }
    // Both users have a valid password, so the sign-in must succeed and only the rights come out
    // empty.
    void typeMissingOrNullGetsNoGovernedItem()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        signIn(user, password);
        // A year number shows that the sign-in went through; without this check, a refused sign-in
        // would leave the items hidden too and look like a pass.
        QCOMPARE(modMain::gnYearId, 1);
        for (const QString& name : governedNames())
            for (QAction* control : m_main->menuControls(name))
                QVERIFY2(!control->isVisible(), qPrintable(name));
        QVERIFY(m_main->menuControl(QStringLiteral("mnuLogoff"))->isEnabled());
    }

    void logOffAndSignInAgain()
    {
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        testsupport::MessageLog log;
        // The answer is queued before the click because the question is asked and answered inside
        // clickMenu. It serves one message only.
        log.answerNext(ui::MsgAnswer::No);
        m_main->clickMenu(QStringLiteral("mnuLogoff"));
        QVERIFY(m_main->menuControl(QStringLiteral("mnuTerms"))->isVisible());
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuLogin"))->isEnabled());

        // No answer is queued this time, and the log's default lets the log-off go on.
        m_main->clickMenu(QStringLiteral("mnuLogoff"));
        QCOMPARE(log.messages().last().title, QStringLiteral("User Log Off"));
        QCOMPARE(log.last(), QStringLiteral("This will close current user session. Are you sure?"));
        QVERIFY(m_main->menuControl(QStringLiteral("mnuLogin"))->isEnabled());
        // Log Off stays enabled although nobody is signed in now, unlike the state before the
        // first sign-in, where it is disabled.
        QVERIFY(m_main->menuControl(QStringLiteral("mnuLogoff"))->isEnabled());
        for (const QString& name : governedNames())
            QVERIFY2(!m_main->menuControl(name)->isVisible(), qPrintable(name));
        QCOMPARE(modMain::gnYearId, 1); // the sign-in state stays until the next sign-in

        // A user with fewer rights follows the administrator, which shows that neither visible nor
        // enabled items carry over from one session to the next.
        signIn(QStringLiteral("clerk"), QStringLiteral("c"));
        QVERIFY(m_main->menuControl(QStringLiteral("mnuTerms"))->isVisible());
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuGroups"))->isVisible());
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuNewUser"))->isEnabled());
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuLogin"))->isEnabled());
    }

    // The tool bar's calculator stands for "Tools - Calculator": usable exactly
    // when the signed-in user may use that item, and not at all after Log Off.
    void toolBarButtonsFollowTheirItems()
    {
        // A path that cannot be run turns each attempt to start the calculator into a message,
        // which is how pressed can tell that it was tried without starting a program.
        modMain::gsCalculator = QStringLiteral("/nonexistent/halverin-calc");
        auto* toolBar = m_main->findChild<QToolBar*>(QStringLiteral("tbrORVIK"));
        QVERIFY(toolBar);
        // value gives a null pointer when there is no action at that position, where indexing with
        // at would stop the program. The same 1 is the button number passed to
        // tbrORVIK_ButtonClick below.
        QAction* calculator = toolBar->actions().value(1);
        QVERIFY(calculator);
        testsupport::MessageLog log;
        // Tries both ways in. Qt ignores trigger on a disabled action, so the handler is also
        // called directly to check that it refuses by itself. The log is cleared first, or the Log
        // Off question would count as an attempt.
        const auto pressed = [&] {
            log.clear();
            calculator->trigger();
            m_main->tbrORVIK_ButtonClick(1);
            return !log.messages().isEmpty(); // the calculator was tried and cannot run
        };

        // Nobody signed in yet (the sign-in window cancelled at start-up).
        QVERIFY(!calculator->isEnabled());
        QVERIFY(!pressed());

        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        QVERIFY(calculator->isEnabled());
        QVERIFY(pressed());

        m_main->clickMenu(QStringLiteral("mnuLogoff"));
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuToolCalc"))->isVisible());
        QVERIFY(!calculator->isEnabled());
        QVERIFY(!pressed());

        // The clerk may use the Tools menu but not its calculator.
        signIn(QStringLiteral("clerk"), QStringLiteral("c"));
        QVERIFY(!calculator->isEnabled());
        QVERIFY(!pressed());
        // The grants are read at sign-in, so the clerk signs in again before the button is
        // expected to follow the new one.
        testsupport::grant(QStringLiteral("CLERK"), {QStringLiteral("mnuToolCalc")});
        signIn(QStringLiteral("clerk"), QStringLiteral("c"));
        QVERIFY(calculator->isEnabled());
        QVERIFY(pressed());
    }

    // The next user finds none of the windows the previous one opened, in the
    // frame or outside it, whatever his rights.
    void logOffClosesTheWindowsOfTheSession()
    {
        m_main->show();
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        ui::WindowRegistry& registry = ui::WindowRegistry::instance();
        m_main->clickMenu(QStringLiteral("mnuAcademicYear"));
        m_main->clickMenu(QStringLiteral("mnuGroups"));
        m_main->clickMenu(QStringLiteral("mnuSetupRooms")); // a dialog of its own
        // A QPointer turns null when its object is destroyed, so the checks after the log-off can
        // ask about windows that may be gone.
        QPointer<QWidget> rooms = registry.openInstance(QStringLiteral("frmRooms"));
        QVERIFY(rooms && rooms->isVisible());
        // Has no parent and was not opened through the registry, so neither the frame nor the
        // registry leads to it; the log-off must still find it.
        QPointer<QWidget> preview = new QWidget; // as a report preview stands beside the frame
        // Closing then deletes the widget instead of hiding it, which lets isNull below prove that
        // it was closed.
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->show();
        // Academic Year and Groups are the two; the rooms dialog and the preview stand outside the
        // frame and do not count.
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 2);

        testsupport::MessageLog log;
        m_main->clickMenu(QStringLiteral("mnuLogoff"));
        // Comparing the whole list also proves that no window raised a message of its own while it
        // was closed.
        QCOMPARE(log.texts(), QStringList{QStringLiteral("This will close current user session. Are you sure?")});
        // Deferred deletions wait for the event loop, which does not run here, so they are
        // delivered by hand. It takes two passes because deleting a window can lead to its frame
        // being deleted in turn, and that deletion is only posted during the first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
        QVERIFY(registry.openInstances().isEmpty());
        QVERIFY(rooms.isNull());
        QVERIFY(preview.isNull());
        QVERIFY(m_main->menuControl(QStringLiteral("mnuLogin"))->isEnabled());

        signIn(QStringLiteral("clerk"), QStringLiteral("c"));
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
        QVERIFY(m_main->menuControl(QStringLiteral("mnuTerms"))->isVisible());
        for (const char* hidden : {"mnuGroups", "mnuSetupRooms"})
            QVERIFY2(!m_main->menuControl(QString::fromLatin1(hidden))->isVisible(), hidden);
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuAcademicYear"))->isEnabled());
    }

    // A window holding an entry not yet saved says so, as when the program is
    // closed, and keeps the session: nothing else of the log-off happens.
    void aPendingEntryStopsTheLogOff()
    {
        // A widget counts as visible only while its ancestors are shown, so the check on the
        // groups window below needs the frame on screen.
        m_main->show();
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        m_main->clickMenu(QStringLiteral("mnuGroups"));
        QPointer<ui::BoundDataForm> groups =
            qobject_cast<ui::BoundDataForm*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmGroups")));
        QVERIFY(groups);
        // Starts a new entry and leaves it unsaved, which is the state that has to hold up the
        // log-off.
        groups->cmdAdd_Click();

        testsupport::MessageLog log;
        m_main->clickMenu(QStringLiteral("mnuLogoff"));
        // The order matters: the user confirms first, and only then does the window with the
        // pending entry object.
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("This will close current user session. Are you sure?"),
                                           QStringLiteral("Please SAVE or CANCEL before proceeding")}));
        // Delivers any deletion already posted, so that a window wrongly closed would really be
        // gone before the next check looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(groups && groups->isVisible());
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
        QVERIFY(m_main->menuControl(QStringLiteral("mnuGroups"))->isVisible());
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuLogin"))->isEnabled());

        // Cancelling ends the pending entry, so the same click that was stopped above now goes
        // through after its one question.
        groups->cmdCancel_Click();
        log.clear();
        m_main->clickMenu(QStringLiteral("mnuLogoff"));
        QCOMPARE(log.texts(), QStringList{QStringLiteral("This will close current user session. Are you sure?")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(groups.isNull());
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuGroups"))->isVisible());
    }

    void rightsThatCannotBeReadShowNothing()
    {
        // Renaming the table makes the reading of the grants fail, which is a different case from
        // reading them and finding none.
        modMain::gcnMain().exec(QStringLiteral("ALTER TABLE UserAccess RENAME TO UserAccessGone"));
        testsupport::MessageLog log;
        signIn(QStringLiteral("clerk"), QStringLiteral("c"));
        QCOMPARE(log.messages().size(), 1);
        // mnuStud is shown to the clerk without a grant in the ordinary case, so a failed reading
        // must hold back the ungoverned menus too.
        for (const char* name : {"mnuSetup", "mnuStud", "mnuReports", "mnuAccounts"})
            QVERIFY2(!m_main->menuControl(QString::fromLatin1(name))->isVisible(), name);
    }

    void grantsCompareWithoutRegardToCase()
    {
        // The type differs from the granted CLERK both in case and by a trailing blank, and the
        // match must overlook both.
        modMain::gcnMain().exec(QStringLiteral("UPDATE Users SET Type = 'clerk ' WHERE uid = 2"));
        signIn(QStringLiteral("clerk"), QStringLiteral("c"));
        QVERIFY(m_main->menuControl(QStringLiteral("mnuTerms"))->isVisible());
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuGroups"))->isVisible());
    }

    void unbuiltWindowTellsTheUser()
    {
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        // Whichever window the menu names, one without a factory is only announced.
        ui::WindowRegistry& registry = ui::WindowRegistry::instance();
        // Only the factory is taken away; the menu item stays and still names the window.
        registry.unregisterWindow(QStringLiteral("frmGroups"));
        testsupport::MessageLog log;
        m_main->clickMenu(QStringLiteral("mnuGroups"));
        // Registers the windows again before the first check, because a failing check returns from
        // the function at once and the shared registry would then lack frmGroups for the cases
        // that follow.
        academic::registerWindows();
        QCOMPARE(log.messages().size(), 1);
        QVERIFY2(log.last().contains(QStringLiteral("Groups")), qPrintable(log.last()));
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
        // Confirms that the registry is whole again, including a window that had not been removed.
        QVERIFY(registry.isKnown(QStringLiteral("frmGroups")));
        QVERIFY(registry.isKnown(QStringLiteral("frmTerms")));
    }

    void plainWindowShownModallyCloses_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("close box") << true;
        QTest::newRow("window closes itself") << false;
    }
    // The window and the dialog around it must go together, whichever of the two is closed first.
    void plainWindowShownModallyCloses()
    {
        QFETCH(bool, byCloseBox);
        ui::WindowRegistry& registry = ui::WindowRegistry::instance();
        // A bare QWidget, not a BoundDataForm, so nothing in the window itself can help to close
        // the dialog around it.
        registry.registerWindow(QStringLiteral("frmPlainTest"), [] {
            auto* window = new QWidget;
            window->setAttribute(Qt::WA_DeleteOnClose);
            return window;
        });
        // Although the mode is modal, the call returns while the window is open; the lines below
        // could not close it otherwise.
        QPointer<QWidget> window = m_main->openWindow(QStringLiteral("frmPlainTest"), shell::ShowMode::Modal);
        QVERIFY(window);
        // The registry's window was made without a parent, so the dialog found here was put around
        // it by openWindow.
        QPointer<QWidget> dialog = window->parentWidget();
        QVERIFY(qobject_cast<QDialog*>(dialog.data()));
        if (byCloseBox)
            dialog->close();
        else
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Keeps processing events until the condition holds or the time runs out, for a deletion
        // that needs more than the one pass above.
        QTRY_VERIFY(window.isNull());
        // The dialog may be deleted or merely hidden; either way it no longer blocks the main
        // window.
        QTRY_VERIFY(dialog.isNull() || dialog->isHidden());
        // The registry outlives this main window, so the name is removed before the second data
        // row registers it again.
        registry.unregisterWindow(QStringLiteral("frmPlainTest"));
    }

    void builtWindowOpensOnceInTheFrame()
    {
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        m_main->clickMenu(QStringLiteral("mnuAcademicYear"));
        // The second click must find the open window and not add another, hence the count of one
        // below.
        m_main->clickMenu(QStringLiteral("mnuAcademicYear"));
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
        // The window's own Close takes its frame with it.
        auto* window = qobject_cast<ui::BoundDataForm*>(
            ui::WindowRegistry::instance().openInstance(QStringLiteral("frmAcademicYear")));
        QVERIFY(window);
        window->cmdClose_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the window
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // then its frame
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
        // Opening it again after its Close shows that the registry did not keep hold of the
        // deleted window.
        m_main->clickMenu(QStringLiteral("mnuAcademicYear"));
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
        m_main->clickMenu(QStringLiteral("mnuWin"), 4); // Close All
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    }

    void quitAsksFirst()
    {
        m_main->show();
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No);
        // close returns false when the window refuses to close, which is what the queued No must
        // bring about.
        QVERIFY(!m_main->close());
        QCOMPARE(log.last(), QStringLiteral("Quit(Y/N)?"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Halverin"));
        QVERIFY(m_main->isVisible());
        // With no answer queued, the log's default lets the window close.
        QVERIFY(m_main->close());
    }

    // No visible item does nothing: the payroll's items, and every other item
    // of work this program does not do, say so in one message each.
    void itemsOutsideTheProgramSaySo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("allowances") << "mnuAllowance" << "Allowances";
        QTest::newRow("deduction") << "mnuDeduction" << "Deduction";
        QTest::newRow("leave types") << "mnuLeaveType" << "Leave Types";
        QTest::newRow("registration") << "mnuPayroll" << "Registration";
        QTest::newRow("attendance entry") << "mnuAttnEntry" << "Attendance Entry";
        QTest::newRow("salary process") << "mnuSalPr" << "Salary Process";
    }
    void itemsOutsideTheProgramSaySo()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        QAction* item = m_main->menuControl(name);
        QVERIFY(item && item->isVisible());
        testsupport::MessageLog log;
        // The action is triggered directly, which works only while it is enabled, so this also
        // shows that the item can be chosen.
        item->trigger();
        // For mnuSalPr the one message must read "Salary Process" is not part of this program,
        // with the caption in quotation marks and not the item's name.
        QCOMPARE(log.texts(), QStringList{QStringLiteral("\"%1\" is not part of this program.").arg(caption)});
    }

    void everyItemWithoutAWindowAnswers()
    {
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        for (const shell::MenuItemDef& item : shell::menuTree()) {
            const bool inert = item.action == shell::MenuAction::NoAction || item.action == shell::MenuAction::NoHandler;
            // A caption of a single hyphen marks a separator, which has nothing to answer.
            if (!inert || qstrcmp(item.caption, "-") == 0)
                continue;
            // A new log for each item keeps the count to that item's own message; with a shared
            // one, the second item would already find two.
            testsupport::MessageLog log;
            m_main->menuControl(QString::fromLatin1(item.name))->trigger();
            QVERIFY2(log.messages().size() == 1 && log.last().endsWith(QLatin1String("is not part of this program.")),
                     item.name);
        }
    }

    // At 1366 pixels every menu of the administrator is on the bar, with its
    // caption, and none is folded behind the bar's extension button.
    void theMenuBarShowsEveryMenuAt1366()
    {
        signIn(QStringLiteral("admin"), QStringLiteral("a"));
        m_main->resize(1366, 768);
        m_main->show();
        // The bar's geometry is dependable only once the window has been laid out and shown, so
        // this waits before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QMenuBar* bar = m_main->menuBar();
        QCOMPARE(bar->width(), 1366);
        int shown = 0;
        for (QAction* menu : bar->actions()) {
            if (!menu->isVisible())
                continue;
            ++shown;
            const QRect place = bar->actionGeometry(menu);
            // QRect::right is left + width - 1, so the last pixel allowed is 1365: a menu at 1300
            // that is 66 wide ends there and passes, one that is 67 wide ends at 1366 and fails.
            QVERIFY2(place.isValid() && place.right() < bar->width(),
                     qPrintable(QStringLiteral("%1 at %2").arg(menu->text()).arg(place.right())));
        }
        // Requires at least 16 menus, since the loop above would also pass if hardly any were
        // visible.
        QVERIFY(shown > 15);
        QCOMPARE(m_main->menuControl(QStringLiteral("mnuHelp"))->text(), QStringLiteral("&Help"));
        // This is the object name Qt gives the button itself. The bar may have none, which is as
        // good as a hidden one.
        const auto* extension = bar->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(!extension || !extension->isVisible());
    }

private:
    // Made by init and released by cleanup, so it is set throughout each test function and null
    // between them.
    std::unique_ptr<shell::mdiORVIK> m_main;
};

} // namespace tst_menu_rights

// The moc output is included after this because the class with Q_OBJECT is declared in a source
// file and not in a header.
SCHOOL_TEST_MAIN(tst_menu_rights::MenuRightsTest)
#include "tst_menu_rights.moc"
