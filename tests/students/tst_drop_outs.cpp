/*
 * Drives the Drop Outs window through its own controls against a small school and checks what it
 * stores, shows and says. Each test starts from a fresh roll and a window opened from the main
 * window's menu, and follows the user's order: class, division, New, a student from the pick list,
 * Save. Results are read back from the DropOut and Students tables and from the log of message
 * boxes. The cases cover listing, recording and correcting, incomplete entries, a failed write, a
 * student changed elsewhere before Save, and Log Off.
 */
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "students/admission_numbers.h"
#include "students/drop_out_window.h"
#include "students/student_class.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace tst_drop_outs {

using Meanwhile = std::function<void()>;
} // namespace tst_drop_outs
// Qt requires this at global scope and ahead of the addColumn and QFETCH that use the type, so the
// namespace is closed around it and opened again.
Q_DECLARE_METATYPE(tst_drop_outs::Meanwhile)
namespace tst_drop_outs {

using students::frmDropOuts;

namespace {

// A fixed day, so the stored text can be compared exactly: two days later is 2026-01-22, thirty
// days later 2026-02-19.
const QDate kLeft(2026, 1, 20);

// Joins the DropOut rows in a fixed order, each as number, class, division, date and reason, for
// example "1001 1 A 2026-01-20 [Moved to her aunt's town]". A null reason adds " null" after the
// brackets, so "[]" alone means an empty string was stored. No rows give an empty string.
QString dropOuts()
{
    QStringList rows;
    QSqlQuery query = modMain::gcnMain().exec(QStringLiteral(
        "SELECT sAdmnNo, nClassID, cDiv, dDropOutDate, vReason FROM DropOut ORDER BY sAdmnNo, nClassID, cDiv"));
    // The six values go into one arg call, which fills all places in a single pass; a reason
    // holding a percent sign and a digit is therefore not filled in again.
    while (query.next())
        rows << QStringLiteral("%1 %2 %3 %4 [%5]%6")
                    .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                         db::toDate(query.value(3)).toString(Qt::ISODate), query.value(4).toString(),
                         query.value(4).isNull() ? QStringLiteral(" null") : QString());
    return rows.join(QStringLiteral("; "));
}

// Reads the flag that recording a drop-out turns from 'Y' to 'N'.
QString active(const QString& admnNo)
{
    return roll::value(QStringLiteral("SELECT sactive FROM Students WHERE sAdmnNo = ?"), {admnNo}).toString();
}

} // namespace

class DropOutsTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each test function and again before each data row, so no case sees
    // another's drop-outs.
    void init()
    {
        roll::startSchool({1}, 1);
        roll::addClasses({{1, "I"}, {2, "II"}});
        roll::addDivision(1, 1, QStringLiteral("A"));
        roll::addDivision(1, 1, QStringLiteral("B"));
        // Class II has a division but no pupils, which gives the pick list an empty case.
        roll::addDivision(1, 2, QStringLiteral("A"));
        roll::addStudent({QStringLiteral("1001"), QStringLiteral("Asha"), QStringLiteral("K"), QStringLiteral("Nair")});
        roll::addStudent({QStringLiteral("1002"), QStringLiteral("Ben"), roll::null(), QStringLiteral("Otieno")});
        // The last value makes Chen inactive from the start, to show that the pick list does not
        // filter on it.
        roll::addStudent({QStringLiteral("1003"), QStringLiteral("Chen"), roll::null(), QStringLiteral("Li"), QStringLiteral("N")});
        roll::addStudent({QStringLiteral("1004"), QStringLiteral("Dara"), roll::null(), QStringLiteral("Mwangi")});
        roll::placeStudent(QStringLiteral("1001"), 1, 1, QStringLiteral("A"), 1);
        // Ben is placed without a roll number, so his line in the pick list starts blank.
        roll::placeStudent(QStringLiteral("1002"), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1003"), 1, 1, QStringLiteral("A"), 2);
        roll::placeStudent(QStringLiteral("1004"), 1, 1, QStringLiteral("B"), 1);

        // The main window must stand before the next line, which opens the Drop Outs window from
        // its menu.
        roll::showMain(m_main, m_log);
        m_window = roll::openFromMenu<frmDropOuts>(*m_main, QStringLiteral("mnuDropOut"), QStringLiteral("frmDropOuts"));
        QVERIFY(m_window);
    }
    void cleanup()
    {
        // Closed as the user closes it, before the main window goes.
        roll::closeWindow(QStringLiteral("frmDropOuts"));
        roll::closeMain(m_main, m_log);
    }

    // Asking for a division before a class only brings a message. With both chosen, the list shows
    // roll number, admission number and name; a missing middle name leaves three blanks, as in
    // "Ben   Otieno".
    void pickListOffersTheDivisionsStudentsWithTheirNumbers()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Drop Outs"));
        QTest::mouseClick(m_window->leaving->dbcDivision, Qt::LeftButton);
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Class should be selected first")});
        QCOMPARE(m_log->messages().first().title, QStringLiteral("DROP OUTS"));
        // Emptied so that the later checks of the whole log and of its first message see only what
        // follows.
        m_log->clear();

        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        {
            // The answer has to be in place before the click, since the list has been shown and
            // answered by the time the click returns. The block ends it before the next step.
            roll::PickListAnswer answer(QStringLiteral("1002"));
            m_window->leaving->cmdList->click();
            // Students who have left are listed too; one without a roll number is listed all the same.
            QCOMPARE(answer.listed(), (QStringList{QStringLiteral("1 | 1001 | Asha K Nair"),
                                                   QStringLiteral(" | 1002 | Ben   Otieno"),
                                                   QStringLiteral("2 | 1003 | Chen   Li")}));
        }
        QCOMPARE(m_window->txtStudentAdmno->text(), QStringLiteral("1002"));
        QCOMPARE(m_window->txtStudent->text(), QStringLiteral("Ben   Otieno"));
        // Despite its name this field holds the roll number, empty for Ben; the admission number
        // is in txtStudentAdmno.
        QCOMPARE(m_window->txtAdmnNo->text(), QString());

        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("II"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        // No answer is prepared here: with no pupils the window gives a message in place of a
        // list.
        m_window->leaving->cmdList->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("No Data found")});
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(m_log->messages().first().title, QStringLiteral("DROP OUT DETAILS"));
    }

    // A first save adds the DropOut row and makes the student inactive. A save after Edit rewrites
    // the date and reason of that same row and leaves the student's flag alone.
    void recordsADropOutThenCorrectsIt()
    {
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        m_window->cmdOprn.newButton()->click();
        QVERIFY(m_window->txtReason->isEnabled());
        {
            roll::PickListAnswer answer(QStringLiteral("1001"));
            m_window->leaving->cmdList->click();
        }
        QCOMPARE(m_window->txtAdmnNo->text(), QStringLiteral("1"));
        m_window->dtpDropOut->setDate(kLeft);
        m_window->txtReason->setText(QStringLiteral("  Moved to her aunt's town "));
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Data saved successfully")});
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(m_log->messages().first().title, QStringLiteral("DROP OUTS"));
        // The blanks typed around the reason are gone, and its apostrophe is stored intact.
        QCOMPARE(dropOuts(), QStringLiteral("1001 1 A 2026-01-20 [Moved to her aunt's town]"));
        QCOMPARE(active(QStringLiteral("1001")), QStringLiteral("N"));
        QVERIFY(!m_window->txtReason->isEnabled());
        QVERIFY(m_window->cmdOprn.newButton()->isEnabled());
        QVERIFY(!m_window->cmdOprn.saveButton()->isEnabled());

        // Chosen again, the record is shown; saving changes only its date and reason.
        m_window->cmdOprn.newButton()->click();
        // Cancel empties the reason but leaves the date standing at the day last entered.
        m_window->cmdOprn.cancelButton()->click();
        QCOMPARE(m_window->txtReason->text(), QString());
        QCOMPARE(m_window->dtpDropOut->date(), kLeft);
        // Set back by hand so the last check can tell the saves apart: had the correction written
        // 'N' again, the flag would not still be 'Y'.
        roll::exec(QStringLiteral("UPDATE Students SET sactive = 'Y' WHERE sAdmnNo = '1001'"));
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        // Moved to 2026-02-19 so that finding 2026-01-20 after the pick proves the date was read
        // from the record.
        m_window->dtpDropOut->setDate(kLeft.addDays(30));
        {
            roll::PickListAnswer answer(QStringLiteral("1001"));
            m_window->leaving->cmdList->click();
        }
        QCOMPARE(m_window->txtReason->text(), QStringLiteral("Moved to her aunt's town"));
        QCOMPARE(m_window->dtpDropOut->date(), kLeft);
        m_window->cmdOprn.editButton()->click();
        // A correction may leave the reason empty; it is stored as an empty string, not as null.
        m_window->txtReason->clear();
        m_window->dtpDropOut->setDate(kLeft.addDays(2));
        m_log->clear();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Data saved successfully")});
        QCOMPARE(dropOuts(), QStringLiteral("1001 1 A 2026-01-22 []"));
        QCOMPARE(active(QStringLiteral("1001")), QStringLiteral("Y"));
    }

    void refusesAnIncompleteEntry_data()
    {
        QTest::addColumn<bool>("chooseClass");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<bool>("emptyRollNo");
        QTest::newRow("nothing chosen") << false << "" << false;
        QTest::newRow("no student") << true << "" << false;
        QTest::newRow("roll number emptied") << true << "1001" << true;
    }
    // Each row lacks something different, yet all get the same message and store nothing. In the
    // last row a student is chosen and only the roll number is missing.
    void refusesAnIncompleteEntry()
    {
        QFETCH(bool, chooseClass);
        QFETCH(QString, pick);
        QFETCH(bool, emptyRollNo);
        if (chooseClass) {
            roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
            roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        }
        m_window->cmdOprn.newButton()->click();
        if (!pick.isEmpty()) {
            roll::PickListAnswer answer(pick);
            m_window->leaving->cmdList->click();
        }
        if (emptyRollNo)
            m_window->txtAdmnNo->clear();
        m_log->clear();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Please enter all the data before SAVING")});
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(m_log->messages().first().title, QStringLiteral("DROP OUTS"));
        QCOMPARE(dropOuts(), QString());
        // A refused save also ends the entry: New is offered again and the reason is locked.
        QVERIFY(m_window->cmdOprn.newButton()->isEnabled());
        QVERIFY(!m_window->txtReason->isEnabled());
    }

    void aFailureStoresNothing()
    {
        // Only updates of Students are refused, so the save fails at the student's flag. A DropOut
        // row left behind would show that the two writes do not stand or fall together.
        roll::refuseUpdates(QStringLiteral("Students"));
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("B"));
        m_window->cmdOprn.newButton()->click();
        {
            roll::PickListAnswer answer(QStringLiteral("1004"));
            m_window->leaving->cmdList->click();
        }
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->messages().size(), 1);
        QVERIFY2(m_log->last().contains(QStringLiteral("the row is locked")), qPrintable(m_log->last()));
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(m_log->messages().first().title, QStringLiteral("DROP OUT DETAILS"));
        QCOMPARE(dropOuts(), QString());
        QCOMPARE(active(QStringLiteral("1004")), QStringLiteral("Y"));
    }

    // A student chosen from the list who is no longer on the roll in the
    // class and division when the drop-out is saved (moved, promoted,
    // transferred, off the roll, renumbered or deleted at another
    // workstation): nothing is recorded, and the window says why.
    void refusesAStudentNoLongerInTheClass_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<QString>("stillActive"); // the number that names the student afterwards, when one does
        QTest::addColumn<QString>("why");
        QTest::newRow("moved to another division")
            << Meanwhile([] { roll::exec(QStringLiteral("UPDATE StudentClass SET cdivisionid = 'B' WHERE sadmnno = '1001'")); })
            << "1001" << "moved to I B";
        // The picked number 1001 names nobody afterwards, so the flag is checked under 1901.
        QTest::newRow("renumbered")
            << Meanwhile([] {
                   students::renameAdmissionNumber(modMain::gcnMain(), QStringLiteral("1001"), QStringLiteral("1901"));
               })
            << "1901" << "no longer on record";
        QTest::newRow("deleted")
            << Meanwhile([] { students::deleteAdmissionNumber(modMain::gcnMain(), QStringLiteral("1001")); }) << ""
            << "no longer on record";
        QTest::newRow("promoted")
            << Meanwhile([] {
                   students::StudentClass(modMain::gcnMain())
                       .promote({QStringLiteral("1001")}, 1, 1, QStringLiteral("A"), 2, QStringLiteral("A"));
               })
            << "1001" << "promoted already";
        // Marking the placement as left does not touch the student's own flag, which is still 'Y'
        // afterwards.
        QTest::newRow("transferred")
            << Meanwhile([] {
                   students::StudentClass(modMain::gcnMain()).markLeft({QStringLiteral("1001")}, 1, 1, QStringLiteral("A"));
               })
            << "1001" << "transferred already";
        // The change itself sets the flag to 'N', so there is no number to check as still active.
        QTest::newRow("left the school")
            << Meanwhile([] { roll::exec(QStringLiteral("UPDATE Students SET sactive = 'N' WHERE sAdmnNo = '1001'")); })
            << "" << "left the school";
    }
    void refusesAStudentNoLongerInTheClass()
    {
        QFETCH(Meanwhile, meanwhile);
        QFETCH(QString, stillActive);
        QFETCH(QString, why);
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        m_window->cmdOprn.newButton()->click();
        {
            roll::PickListAnswer answer(QStringLiteral("1001"));
            m_window->leaving->cmdList->click();
        }
        QCOMPARE(m_window->txtStudentAdmno->text(), QStringLiteral("1001"));
        meanwhile();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(),
                 QStringList{QStringLiteral("Asha K Nair (1001) was not dropped out of class I division A: %1.").arg(why)});
        QCOMPARE(m_log->messages().first().title, QStringLiteral("DROP OUTS"));
        QCOMPARE(dropOuts(), QString());
        if (!stillActive.isEmpty())
            QCOMPARE(active(stillActive), QStringLiteral("Y"));
    }

    // Opened from the menu the window stands in the main window's frame as
    // the other windows of its menu do, so File stays within reach; Log Off
    // asks once and closes it.
    void opensInTheFrameAndLogOffClosesIt()
    {
        testsupport::addUser(1, QStringLiteral("admin"), QStringLiteral("a"), QStringLiteral("ADMIN"));
        // Closes the window init opened, so the one tested is opened after signing in. m_window
        // must not be used from here on.
        roll::closeWindow(QStringLiteral("frmDropOuts"));
        testsupport::signIn(QStringLiteral("admin"), QStringLiteral("a"));
        // A QPointer turns null when its object is destroyed, which is how the end of the test
        // sees that window and frame are gone.
        QPointer<frmDropOuts> window =
            roll::openFromMenu<frmDropOuts>(*m_main, QStringLiteral("mnuDropOut"), QStringLiteral("frmDropOuts"));
        QVERIFY(window && window->isVisible());
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        QVERIFY(frame);
        QCOMPARE(m_main->mdiArea()->subWindowList(), QList<QMdiSubWindow*>{frame.data()});
        // A modal window would block the main window's menus.
        QVERIFY(!QApplication::activeModalWidget());

        m_log->clear();
        m_main->clickMenu(QStringLiteral("mnuLogoff"));
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("This will close current user session. Are you sure?")});
        // Widgets closed with deleteLater go only when their deferred delete events are handled,
        // and no event loop runs here to do it. The second call takes up any deletion still queued
        // after the first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QVERIFY(!frame);
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
        QVERIFY(!ui::WindowRegistry::instance().openInstance(QStringLiteral("frmDropOuts")));
        QVERIFY(m_main->menuControl(QStringLiteral("mnuLogin"))->isEnabled());
    }

private:
    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
    // Not owned here; valid from init until the window is closed.
    frmDropOuts* m_window = nullptr;
};

} // namespace tst_drop_outs

// The moc file included after this supplies the meta-object code that a Q_OBJECT class declared in
// a source file needs in order to link.
SCHOOL_TEST_MAIN(tst_drop_outs::DropOutsTest)
#include "tst_drop_outs.moc"
