/*
 * Drives the groups window by calling its click handlers directly, then compares its text boxes,
 * the messages caught in the log and the rows in the database. Qt Test runs init() before each
 * test, so a test starts from a reset database and puts in the groups it needs before it opens a
 * window. The log is declared ahead of the window and so outlives it.
 */
#include "academic/groups_window.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_groups {

using academic::frmGroups;

namespace {

void addGroup(int id, const QString& name)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (?, ?)"), {id, name});
}

QString groupName(int id)
{
    return modMain::gcnMain().scalar(QStringLiteral("SELECT sgroupname FROM Groups WHERE ngroupid = ?"), {id}).toString();
}

// Moves to the group of that id in the window's name order.
void show(frmGroups& window, int id)
{
    // Starting from the first record makes the result independent of where the window stood. The
    // ten steps are a limit, so an id that is not listed ends in a failed comparison and not in an
    // endless loop.
    window.cmdFirst_Click();
    for (int i = 0; i < 10 && window.txtFields[0]->text() != QString::number(id); ++i)
        window.cmdNext_Click();
    // A failed QCOMPARE returns from this helper, not from the test that called it, which is still
    // marked as failed.
    QCOMPARE(window.txtFields[0]->text(), QString::number(id));
}

} // namespace

class GroupsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void reachableByName()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmGroups"));
        // The cast gives null both for no window and for one of another class, so one check covers
        // both.
        QVERIFY(qobject_cast<frmGroups*>(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Groups"));
        delete window;
    }

    // "No group" exists from the start and is never renamed or deleted.
    void noGroupStays()
    {
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Groups WHERE ngroupid = 0")), 1);
        addGroup(1, QStringLiteral("SCIENCE"));
        testsupport::MessageLog log;
        frmGroups window;
        show(window, 0);
        window.cmdDelete_Click();
        QVERIFY(log.messages().isEmpty()); // not even asked
        window.cmdEdit_Click();
        QVERIFY(window.isEditing());
        QVERIFY(window.txtFields[1]->isReadOnly());
        // setText() works on a read-only box, so the lock on the box alone would not keep the
        // name; the save has to keep it too.
        window.txtFields[1]->setText(QStringLiteral("RENAMED")); // as pasted by a program, not typed
        window.cmdUpdate_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Data Saved Successfully")});
        QCOMPARE(groupName(0), QStringLiteral("no group"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Groups")), 2);
    }

    void addEditDelete()
    {
        addGroup(1, QStringLiteral("SCIENCE"));
        addGroup(2, QStringLiteral("ARTS"));
        testsupport::MessageLog log;
        frmGroups window;
        window.cmdAdd_Click();
        // Ids 0, 1 and 2 are taken, 0 by the row that is there from the start.
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("3"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("Add record"));
        window.txtFields[1]->setText(QStringLiteral("   "));
        window.cmdUpdate_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Groupname cannot be left blank")});
        QVERIFY(window.isAdding());
        window.close(); // refused while adding
        QCOMPARE(log.last(), QStringLiteral("Please SAVE or CANCEL before proceeding"));

        window.txtFields[1]->setText(QStringLiteral("COMMERCE"));
        window.cmdUpdate_Click();
        QCOMPARE(log.last(), QStringLiteral("Data Saved Successfully"));
        QCOMPARE(groupName(3), QStringLiteral("COMMERCE"));
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("3")); // shown at the end until Refresh

        show(window, 1);
        window.cmdEdit_Click();
        QVERIFY(!window.txtFields[1]->isReadOnly());
        window.txtFields[1]->setText(QStringLiteral("PURE SCIENCE"));
        window.cmdUpdate_Click();
        QCOMPARE(groupName(1), QStringLiteral("PURE SCIENCE"));

        // The list of texts is compared as a whole below, so the earlier messages have to go
        // first.
        log.clear();
        show(window, 2);
        window.cmdDelete_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("                 Delete(Y/N)?")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Groups"));
        // No row gives an empty name, which is how the deletion shows.
        QVERIFY(groupName(2).isEmpty());
    }
};

} // namespace tst_groups

SCHOOL_TEST_MAIN(tst_groups::GroupsTest)
#include "tst_groups.moc"
