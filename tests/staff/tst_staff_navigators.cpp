/*
 * Drives eight staff list windows through a common set of checks: walking the rows, adding,
 * editing, cancelling and deleting. A table of records states how the windows differ, and the
 * common checks look a window up there by name and pick their expectations from its record. Rows
 * are written straight to the database, normally before the window opens, because some windows
 * walk the rows they read at opening. A check then calls the window's click handlers or sends it
 * keys, and compares its boxes, its status text, the captured messages and the stored rows. The
 * last checks deal with the contribution window alone: its percentage, its allowances, and a
 * deletion running against a save.
 */
#include "platform/db/database.h"
#include "platform/ui/master_form.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "staff/contribution_allowances.h"
#include "staff/contribution_allowances_window.h"
#include "staff/contributions.h"
#include "support/concurrent_work.h"
#include "support/opened_window.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace tst_staff_navigators {

using ui::MasterForm;

namespace {

// Expected title of the prompt for an empty name in the windows that are not degree windows; those
// show "EmpMaster" instead.
const QString kProgramTitle = QStringLiteral("Halverin");

// One of the staff qualification and contribution lists, and where it departs
// from the others.
struct Member {
    // The name the window is opened by. It must also be its objectName, and it tags the test rows.
    QString window;
    // Goes into statements as text, not as a bound value, so it has to be a plain table name. The
    // three degree windows share one table.
    QString table;
    // Differs by table: ndegreeid, ctbrnid or plain Id. Like the table name it is spliced into the
    // SELECTs as text.
    QString idColumn;
    QString nameColumn;
    // The whole text of the message expected when Save is pressed with the name left empty.
    QString emptyPrompt;
    QString emptyTitle; // as shown
    // The degree kind a window lists ('G', 'PG', 'A'); empty for a table of its own.
    QString kind;
    // Degree windows walk the rows read at opening: the ends are reported, a
    // new row takes its id only on Save, Delete leaves the status alone.
    bool snapshot = false;
    // After a new row is saved the first row is shown again; otherwise the new one stays.
    bool backToFirstAfterNew = false;
    // The window has a third box, txtFields[2], and its table an npercent column. In the other
    // windows that pointer is null, so tests check this flag before they touch the box.
    bool hasPercent = false;
};

// The two closing flags are snapshot and backToFirstAfterNew. hasPercent is not given and keeps
// its default of false.
Member degree(const char* window, const char* kind)
{
    return {window, "Degree", "ndegreeid", "tdegreename", "Enter Degree Name", "EmpMaster", kind, true, true};
}

// The empty kind marks a table of its own, and the three false flags mean that moves past an end
// are silent, a new row stays shown and there is no percentage.
Member list(const char* window, const char* table, const char* prompt)
{
    return {window, table, "Id", "Name", prompt, kProgramTitle, "", false, false, false};
}

// Built on the first call and kept until the program ends, so the references that member() hands
// out stay valid throughout a test.
const QVector<Member>& members()
{
    // The values follow the order of the fields in Member. The contribution entry is written out
    // in full because it mixes the two patterns: no snapshot, but back to the first row after a
    // new one, and a percentage.
    static const QVector<Member> all = {
        degree("frmDegree", "G"),
        degree("frmPGraduation", "PG"),
        degree("frmAdnlDegree", "A"),
        list("frmUniversity", "UniversityDtls", "Enter University Name"),
        list("frmInstitute", "InstitutionDtls", "Enter Institute Name"),
        list("frmCourse", "CourseDtls", "Enter Course Name"),
        list("frmCourseLevel", "CourseLevelDtls", "Enter Course Level Name"),
        {"frmContribution", "contribution", "ctbrnid", "ctbrnname", "Enter Contribution Name", kProgramTitle, "", false,
         true, true},
    };
    return all;
}

// Looks the record up by window name. An unknown name is a mistake in the test itself and ends the
// program through qFatal, which does not return, so nothing follows the loop.
const Member& member(const QString& window)
{
    for (const Member& m : members())
        if (m.window == window)
            return m;
    qFatal("no such member");
}

// A degree kind that is not the member's own.
QString otherKind(const Member& m)
{
    // "G" gives "A", while "PG" and "A" both give "G". The answer is of use for degree windows
    // only, since a member with an empty kind would also get "G".
    return m.kind == QLatin1String("G") ? QStringLiteral("A") : QStringLiteral("G");
}

using programdb::exec;

// A row of the member's table; degree rows of the member's kind unless another is given.
void addRow(const Member& m, int id, const QString& name, const QString& kind = QString())
{
    // Chosen by table, since only Degree has the status column that holds the kind; the other two
    // inserts ignore the kind argument. A contribution gets the fixed percentage 5, which cancel()
    // later expects to see restored.
    if (m.table == QLatin1String("Degree"))
        exec(QStringLiteral("INSERT INTO Degree (ndegreeid, status, tdegreename) VALUES (?, ?, ?)"),
             {id, kind.isEmpty() ? m.kind : kind, name});
    else if (m.hasPercent)
        exec(QStringLiteral("INSERT INTO contribution (ctbrnid, ctbrnname, npercent) VALUES (?, ?, 5)"), {id, name});
    else
        exec(QStringLiteral("INSERT INTO %1 (Id, Name) VALUES (?, ?)").arg(m.table), {id, name});
}

// Reads one column of the row with this id. Tests rely on the result being invalid when no such
// row exists: that is how they tell that a deletion reached the table.
QVariant stored(const Member& m, const QString& column, int id)
{
    return modMain::gcnMain().scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, m.table, m.idColumn), {id});
}

QVariant storedName(const Member& m, int id)
{
    return stored(m, m.nameColumn, id);
}

// Counts the whole table, so for a degree window the rows of the other kinds are included in the
// number.
int rowCount(const Member& m)
{
    return testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(m.table));
}

// Adds one test row for each window and passes on the name alone; the test turns it back into the
// record with member().
void addMemberRows()
{
    QTest::addColumn<QString>("window");
    for (const Member& m : members())
        QTest::newRow(qPrintable(m.window)) << m.window;
}

// The member opened by name, as a menu or another window would; closed with the test.
class OpenWindow : public testsupport::OpenedWindow<MasterForm> {
public:
    explicit OpenWindow(const Member& m) : OpenedWindow(m.window) {}

    // The boxes are reached by position: 0 holds the id, 1 the name, and 2 the percentage where
    // there is one.
    QString id() const { return get()->navigator().txtFields[0]->text(); }
    QString name() const { return get()->navigator().txtFields[1]->text(); }
    QString status() const { return get()->lblStatus->text(); }
    QLineEdit* nameBox() const { return get()->navigator().txtFields[1]; }

    // True only if every sign of the resting state agrees: neither mode flag set, New and Next
    // enabled, Update and Cancel hidden, and the name locked. A window stuck halfway between two
    // modes therefore fails.
    bool browsing() const
    {
        const MasterForm* w = get();
        // isHidden() is asked rather than isVisible() because many tests never show the window. A
        // child of an unshown window is not visible either way, but it counts as hidden only if it
        // was hidden itself.
        return !w->isAdding() && !w->isEditing() && w->cmdAdd->isEnabled() && w->cmdNext->isEnabled()
            && w->cmdUpdate->isHidden() && w->cmdCancel->isHidden() && !w->cmdAdd->isHidden() && nameBox()->isReadOnly();
    }
};

} // namespace

class StaffNavigatorsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row, not just once for each test, so the windows tested
    // in turn do not see each other's rows.
    void init() { testsupport::resetDatabase(); }

    // Each opens by name, browsing: Update and Cancel hidden, the name locked.
    void opensByName_data() { addMemberRows(); }
    void opensByName()
    {
        QFETCH(QString, window);
        OpenWindow opened(member(window));
        QVERIFY(opened.isOpen());
        QCOMPARE(opened->objectName(), window);
        QVERIFY(!opened->navigator().txtFields[0]->isEnabled());
        QVERIFY(opened.browsing());
        // The third box must exist in exactly the windows whose record says so. The other tests
        // rely on this when they index it.
        QCOMPARE(opened->navigator().txtFields[2] != nullptr, member(window).hasPercent);
    }

    // Opening on an empty list shows nothing; New proposes 1 (a degree window
    // takes its id on Save); Cancel then leaves what was typed.
    void emptyList_data() { addMemberRows(); }
    void emptyList()
    {
        QFETCH(QString, window);
        const Member& m = member(window);
        testsupport::MessageLog log;
        OpenWindow opened(m);
        QVERIFY(opened.id().isEmpty());
        QVERIFY(opened.name().isEmpty());
        QVERIFY(opened.status().isEmpty());
        opened->cmdAdd_Click();
        // The ordinary lists propose the largest id plus one, which is 1 on an empty table. A
        // degree window has no id to show yet.
        QCOMPARE(opened.id(), m.snapshot ? QString() : QStringLiteral("1"));
        opened->cmdUpdate_Click(); // nothing typed
        QCOMPARE(log.texts(), QStringList{m.emptyPrompt});
        QCOMPARE(log.messages().first().title, m.emptyTitle);
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::Ok);
        // The refusal must not end the entry: the window is still adding, so the user can type a
        // name and press Update again.
        QVERIFY(opened->isAdding());
        opened.nameBox()->setText(QStringLiteral("TYPED"));
        opened->cmdCancel_Click();
        QVERIFY(opened.browsing());
        // With no row to go back to, Cancel only restores the buttons and the lock, so the typed
        // text and the "Add record" status stay. Where rows exist, cancel() expects the first of
        // them to be loaded instead.
        QCOMPARE(opened.name(), QStringLiteral("TYPED"));
        QCOMPARE(opened.status(), QStringLiteral("Add record"));
        QCOMPARE(rowCount(m), 0);
        // Still the one refusal from before: neither the typing nor Cancel may add a message.
        QCOMPARE(log.messages().size(), 1);
    }

    // Rows stored out of id order; a degree window lists row 0 (of any kind)
    // first and no row of another kind. Moving past either end: a degree window
    // says so and shows the end row, the others change nothing.
    void movesAndEnds_data() { addMemberRows(); }
    void movesAndEnds()
    {
        QFETCH(QString, window);
        const Member& m = member(window);
        // Stored as 20, 3, 5 so that the order of insertion differs from the order of ids; a
        // window that did not sort would open on the wrong row.
        for (int id : {20, 3, 5})
            addRow(m, id, QStringLiteral("ROW %1").arg(id));
        QList<int> listed{3, 5, 20};
        if (m.snapshot) {
            // Id 4 lies between 3 and 5, so a window that failed to filter by kind would stop on
            // it during the walk. Row 0 is of another kind too, yet it has to be listed.
            addRow(m, 4, QStringLiteral("OTHER KIND"), otherKind(m));
            addRow(m, 0, QStringLiteral("NONE"), otherKind(m));
            listed.prepend(0);
        }
        const QString first = QString::number(listed.first());
        testsupport::MessageLog log;
        OpenWindow opened(m);
        QCOMPARE(opened.id(), first);
        QCOMPARE(opened.status(), QStringLiteral("First Record"));
        // Starts from the second entry, as the first is already on show after opening. In a degree
        // window the list is 0, 3, 5, 20 and three presses reach the end.
        for (int id : listed.mid(1)) {
            opened->cmdNext_Click();
            QCOMPARE(opened.id(), QString::number(id));
            QCOMPARE(opened.name(), QStringLiteral("ROW %1").arg(id));
            QCOMPARE(opened.status(), QStringLiteral(" %1 Record").arg(id));
        }
        opened->cmdNext_Click(); // past the last
        QCOMPARE(opened.id(), QStringLiteral("20"));
        // The degree window replaces the status when it reports the end; the others keep the " 20
        // Record" written by the last successful move.
        QCOMPARE(opened.status(), m.snapshot ? QStringLiteral(" Last Record") : QStringLiteral(" 20 Record"));
        // The window stands on the last entry, so the way back begins one before it: for 3, 5, 20
        // the index runs 1, 0 and the ids are 5, 3. The index is a signed int, so it can drop to
        // -1 and end the loop.
        for (int i = int(listed.size()) - 2; i >= 0; --i) {
            opened->cmdPrevious_Click();
            QCOMPARE(opened.id(), QString::number(listed[i]));
            QCOMPARE(opened.status(), QStringLiteral(" %1 Record").arg(listed[i]));
        }
        opened->cmdPrevious_Click(); // before the first
        QCOMPARE(opened.id(), first);
        QCOMPARE(opened.status(), m.snapshot ? QStringLiteral(" Ist Record") : QStringLiteral(" %1 Record").arg(first));
        if (m.snapshot) {
            // Exactly one message for each end, in the order in which the walk met them; the moves
            // within the list must have been silent.
            QCOMPARE(log.texts(), (QStringList{"No Further Records", "No Previous Record"}));
            for (const ui::MessageBoxRequest& message : log.messages()) {
                QCOMPARE(message.title, QStringLiteral("EmpMaster"));
                QCOMPARE(message.icon, ui::MsgIcon::Information);
            }
        } else {
            QVERIFY(log.messages().isEmpty());
        }
        // Unlike a step past the end, Last and First write the same status in every window. The
        // text after First, " Ist Record", differs from the "First Record" shown at opening.
        opened->cmdLast_Click();
        QCOMPARE(opened.id(), QStringLiteral("20"));
        QCOMPARE(opened.status(), QStringLiteral(" Last Record"));
        opened->cmdFirst_Click();
        QCOMPARE(opened.id(), first);
        QCOMPARE(opened.status(), QStringLiteral(" Ist Record"));
    }

    // The window sees the keys before the box that has the focus; while a row
    // is entered no key moves or closes.
    void keys_data() { addMemberRows(); }
    void keys()
    {
        QFETCH(QString, window);
        const Member& m = member(window);
        for (int id : {1, 2, 3, 4})
            addRow(m, id, QStringLiteral("ROW %1").arg(id));
        testsupport::MessageLog log;
        OpenWindow opened(m);
        opened->show();
        QVERIFY(QTest::qWaitForWindowExposed(opened.get()));
        QLineEdit* box = opened.nameBox();
        box->setFocus();
        // Each press starts from the row the one before it left, so the order matters: from 1 the
        // ids run 2, 3, 1, 4, 3, 1, 4, 3, 4. Control with Down or PageUp jumps to an end, but with
        // Shift added the same kind of key moves a single row.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* id;
        } presses[] = {
            {Qt::Key_Down, Qt::NoModifier, "2"},
            {Qt::Key_PageDown, Qt::NoModifier, "3"},
            {Qt::Key_Home, Qt::NoModifier, "1"},
            {Qt::Key_Down, Qt::ControlModifier, "4"},
            {Qt::Key_Up, Qt::NoModifier, "3"},
            {Qt::Key_PageUp, Qt::ControlModifier, "1"},
            {Qt::Key_End, Qt::NoModifier, "4"},
            {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, "3"}, // not Ctrl alone: one row
            {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, "4"},
        };
        for (const auto& press : presses) {
            // The key goes to the name box, which has the focus, and not to the window, so the
            // move happens only if the window takes the key first.
            QTest::keyClick(box, press.key, press.modifiers);
            QCOMPARE(opened.id(), QString::fromLatin1(press.id));
        }
        // The sequence never steps past row 1 or row 4, so even the degree windows have no end to
        // report.
        QVERIFY(log.messages().isEmpty());

        // Both modes are tried on one window. The Cancel at the foot of the loop brings it back to
        // browsing, without which the second pass could not begin an edit.
        for (bool adding : {true, false}) {
            adding ? opened->cmdAdd_Click() : opened->cmdEdit_Click();
            QVERIFY(adding ? opened->isAdding() : opened->isEditing());
            QTest::keyClicks(box, QStringLiteral("abc"));
            const QString id = opened.id();
            const QString status = opened.status();
            for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Escape})
                QTest::keyClick(box, key);
            QTest::keyClick(box, Qt::Key_Up, Qt::ControlModifier);
            QVERIFY(opened->isVisible());
            QCOMPARE(opened.id(), id);
            QCOMPARE(opened.status(), status);
            // Home and End may still move the cursor within the box, so what is checked is that
            // the typed text has survived and ends the name.
            QVERIFY(opened.name().endsWith(QStringLiteral("abc")));
            opened->cmdCancel_Click();
        }
        QCOMPARE(rowCount(m), 4);
        QTest::keyClick(box, Qt::Key_Escape);
        // Once nothing is being entered, Escape closes the window. Closing may destroy it or
        // merely hide it, so isOpen() is asked first and the window is touched only if it still
        // exists.
        QVERIFY(!opened.isOpen() || !opened->isVisible());
        QVERIFY(log.messages().isEmpty());
    }

    // A new row: the largest id plus one (for degrees over every kind, each
    // other list over its own table only), the name stored and shown as typed.
    void newRow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        for (const Member& m : members()) {
            // Starts a test row tagged with window and case, for example "frmDegree plain", and
            // returns it so that the caller can append the typed text as the second column.
            auto row = [&m](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(m.window), name) << m.window;
            };
            row("plain") << "Chemistry";
            row("apostrophes") << "St. Xavier's 'New' College";
            // Spliced into a statement, this text would end the value early. It has to come back
            // from the table character for character, and the row count must rise by exactly one.
            row("statement text") << "x'); DELETE FROM Degree; --";
            // Blanks count as a name and are stored untrimmed; only a text with no characters at
            // all is refused.
            row("two blanks") << "  ";
            row("empty") << ""; // refused
        }
    }
    void newRow()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        const Member& m = member(window);
        addRow(m, 1, QStringLiteral("ONE"));
        addRow(m, 2, QStringLiteral("TWO"));
        if (m.snapshot)
            addRow(m, 9, QStringLiteral("OTHER KIND"), otherKind(m));
        // The other lists hold larger ids, which a list of its own never takes.
        for (const Member& other : members())
            if (other.table != m.table && !testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 40")
                                                                  .arg(other.table, other.idColumn)))
                addRow(other, 40, QStringLiteral("ELSEWHERE"));
        // A degree window counts over all kinds, so the other kind's 9 leads to 10. The other
        // lists hold 1 and 2, so the next id is 3, whatever the 40 in the other tables. The count
        // in the loop above keeps the Degree table, which three members share, from getting row 40
        // twice.
        const int newId = m.snapshot ? 10 : 3;
        // Taken after all the preparation, so that only the window's own insert can change the
        // count.
        const int before = rowCount(m);

        testsupport::MessageLog log;
        OpenWindow opened(m);
        opened->show();
        QVERIFY(QTest::qWaitForWindowExposed(opened.get()));
        opened->cmdAdd_Click();
        QCOMPARE(opened.id(), m.snapshot ? QString() : QString::number(newId));
        QVERIFY(opened.name().isEmpty());
        QCOMPARE(opened.status(), QStringLiteral("Add record"));
        QCOMPARE(opened->focusWidget(), opened.nameBox());
        QTest::keyClicks(opened.nameBox(), typed);
        opened->cmdUpdate_Click();

        // The refused case ends here: the prompt is shown, the entry stays open with the focus
        // back in the name box, and nothing is written. What follows holds for saved rows only.
        if (typed.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{m.emptyPrompt});
            QCOMPARE(log.messages().first().title, m.emptyTitle);
            QVERIFY(opened->isAdding());
            QVERIFY(!opened.nameBox()->isReadOnly());
            QCOMPARE(opened->focusWidget(), opened.nameBox());
            QCOMPARE(rowCount(m), before);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(rowCount(m), before + 1);
        QCOMPARE(storedName(m, newId).toString(), typed);
        if (m.snapshot)
            QCOMPARE(stored(m, QStringLiteral("status"), newId).toString(), m.kind);
        QVERIFY(opened.browsing());
        // Going back loads row 1 and its status with it. Where the new row stays on show, the
        // status is still the one that New wrote.
        if (m.backToFirstAfterNew) {
            QCOMPARE(opened.id(), QStringLiteral("1"));
            QCOMPARE(opened.name(), QStringLiteral("ONE"));
            QCOMPARE(opened.status(), QStringLiteral("First Record"));
        } else {
            QCOMPARE(opened.id(), QString::number(newId));
            QCOMPARE(opened.name(), typed);
            QCOMPARE(opened.status(), QStringLiteral("Add record"));
        }
        // Last must reach the new row in every window. For a degree window this shows that the
        // list it walks has taken in the row saved since opening.
        opened->cmdLast_Click();
        QCOMPARE(opened.id(), QString::number(newId));
        QCOMPARE(opened.name(), typed);
    }

    // An edit is saved under the id shown, as typed, and stays shown.
    void edit_data() { addMemberRows(); }
    void edit()
    {
        QFETCH(QString, window);
        const Member& m = member(window);
        addRow(m, 1, QStringLiteral("ONE"));
        addRow(m, 2, QStringLiteral("TWO"));
        testsupport::MessageLog log;
        OpenWindow opened(m);
        opened->show();
        // Moves off the first row, so that an update written under the wrong id would show up as a
        // change to "ONE".
        opened->cmdNext_Click();
        opened->cmdEdit_Click();
        QCOMPARE(opened.status(), QStringLiteral("Edit record"));
        QCOMPARE(opened->focusWidget(), opened.nameBox());
        opened.nameBox()->clear();
        QTest::keyClicks(opened.nameBox(), QStringLiteral("O'Brien's"));
        opened->cmdUpdate_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedName(m, 2).toString(), QStringLiteral("O'Brien's"));
        QCOMPARE(storedName(m, 1).toString(), QStringLiteral("ONE"));
        if (m.snapshot)
            QCOMPARE(stored(m, QStringLiteral("status"), 2).toString(), m.kind);
        QVERIFY(opened.browsing());
        QCOMPARE(opened.id(), QStringLiteral("2"));
        QCOMPARE(opened.name(), QStringLiteral("O'Brien's"));
        QCOMPARE(opened.status(), QStringLiteral("Edit record"));
    }

    // Cancel during New or Edit writes nothing and shows the first row by id.
    void cancel_data() { addMemberRows(); }
    void cancel()
    {
        QFETCH(QString, window);
        const Member& m = member(window);
        addRow(m, 7, QStringLiteral("SEVEN"));
        // The smaller id is stored second, so "first by id" and "first stored" are different rows
        // and only 4 is right.
        addRow(m, 4, QStringLiteral("FOUR"));
        testsupport::MessageLog log;
        OpenWindow opened(m);
        for (bool adding : {false, true}) {
            // Each pass leaves from row 7; coming back to 4 is then a real move and not just the
            // row that was already there.
            opened->cmdLast_Click();
            adding ? opened->cmdAdd_Click() : opened->cmdEdit_Click();
            opened.nameBox()->setText(QStringLiteral("CHANGED"));
            // The percentage is changed as well, to see that Cancel restores it to the 5 that
            // addRow() stored.
            if (m.hasPercent)
                opened->navigator().txtFields[2]->setText(QStringLiteral("99"));
            opened->cmdCancel_Click();
            QVERIFY(opened.browsing());
            QCOMPARE(opened.id(), QStringLiteral("4"));
            QCOMPARE(opened.name(), QStringLiteral("FOUR"));
            QCOMPARE(opened.status(), QStringLiteral("First Record"));
            if (m.hasPercent)
                QCOMPARE(opened->navigator().txtFields[2]->text(), QStringLiteral("5"));
        }
        QCOMPARE(rowCount(m), 2);
        QCOMPARE(storedName(m, 7).toString(), QStringLiteral("SEVEN"));
        QVERIFY(log.messages().isEmpty());
    }

    // Delete asks first, then shows the last row left; the lists of their own
    // count the rows left in the status, a degree window leaves it alone.
    // Deleting the only row leaves it shown.
    void deleteRows_data() { addMemberRows(); }
    void deleteRows()
    {
        QFETCH(QString, window);
        const Member& m = member(window);
        for (int id : {2, 5, 9})
            addRow(m, id, QStringLiteral("ROW %1").arg(id));
        testsupport::MessageLog log;
        OpenWindow opened(m);
        // Answers only the next question. The three later deletions have no answer queued and are
        // expected to go through.
        log.answerNext(ui::MsgAnswer::No);
        opened->cmdDelete_Click();
        QCOMPARE(log.texts(), QStringList{"Do you Want to Delete(Y/N)"});
        QCOMPARE(log.messages().first().title, QStringLiteral("Delete?"));
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(rowCount(m), 3);

        opened->cmdDelete_Click();
        QVERIFY(!storedName(m, 2).isValid());
        // Row 2 was on show and is gone; the last row left is 9, not the neighbouring 5. Deleting
        // 9 then leads to 5.
        QCOMPARE(opened.id(), QStringLiteral("9"));
        QCOMPARE(opened.status(), m.snapshot ? QStringLiteral("First Record") : QStringLiteral(" 2 Records"));
        opened->cmdDelete_Click();
        QCOMPARE(opened.id(), QStringLiteral("5"));
        QCOMPARE(opened.status(), m.snapshot ? QStringLiteral("First Record") : QStringLiteral(" 1 Records"));
        // Remembered because removing the only row must not touch the status: an ordinary list
        // goes on showing " 1 Records" although its table is now empty.
        const QString status = opened.status();
        opened->cmdDelete_Click();
        QCOMPARE(rowCount(m), 0);
        QCOMPARE(opened.id(), QStringLiteral("5"));
        QCOMPARE(opened.name(), QStringLiteral("ROW 5"));
        QCOMPARE(opened.status(), status);
        QVERIFY(opened.browsing());
        // Four questions, one refused and three accepted, and no other message, not even for the
        // table left empty.
        QCOMPARE(log.messages().size(), 4);
    }

    // Row 0 stands first in every degree window, whatever its kind, and is
    // neither edited nor deleted; new ids start after the largest of any kind.
    void degreeRowZero_data()
    {
        QTest::addColumn<QString>("window");
        for (const Member& m : members())
            if (m.snapshot)
                QTest::newRow(qPrintable(m.window)) << m.window;
    }
    void degreeRowZero()
    {
        QFETCH(QString, window);
        const Member& m = member(window);
        // Row 0 is stored as "PG", so it belongs to one of the three windows and is foreign to the
        // other two, yet all of them must show it first.
        addRow(m, 0, QStringLiteral("NONE"), QStringLiteral("PG"));
        addRow(m, 1, QStringLiteral("B.A."), QStringLiteral("G"));
        addRow(m, 2, QStringLiteral("M.A."), QStringLiteral("PG"));
        addRow(m, 3, QStringLiteral("B.Ed."), QStringLiteral("A"));
        // The id of the single row of this window's kind: 1, 2 or 3. The list to walk is therefore
        // row 0 followed by this one.
        const int own = m.kind == QLatin1String("G") ? 1 : m.kind == QLatin1String("PG") ? 2 : 3;
        testsupport::MessageLog log;
        OpenWindow opened(m);
        QCOMPARE(opened.id(), QStringLiteral("0"));
        QCOMPARE(opened.name(), QStringLiteral("NONE"));
        // Edit on row 0 is ignored outright: the window stays in browsing and the status does not
        // even change to "Edit record".
        opened->cmdEdit_Click();
        QVERIFY(opened.browsing());
        QCOMPARE(opened.status(), QStringLiteral("First Record"));
        opened->cmdDelete_Click();
        QVERIFY(log.messages().isEmpty()); // not even asked
        QCOMPARE(storedName(m, 0).toString(), QStringLiteral("NONE"));

        opened->cmdNext_Click();
        QCOMPARE(opened.id(), QString::number(own));
        opened->cmdNext_Click(); // the end of this kind's list
        QCOMPARE(log.texts(), QStringList{"No Further Records"});
        QCOMPARE(opened.id(), QString::number(own));
        opened->cmdEdit_Click();
        QVERIFY(opened->isEditing());
        opened->cmdCancel_Click();
        QCOMPARE(opened.id(), QStringLiteral("0"));

        opened->cmdAdd_Click();
        opened.nameBox()->setText(QStringLiteral("NEW"));
        opened->cmdUpdate_Click();
        // The largest id over all kinds is 3, so the new row is 4 in each window, even where its
        // own kind goes no further than 1.
        QCOMPARE(storedName(m, 4).toString(), QStringLiteral("NEW"));
        QCOMPARE(stored(m, QStringLiteral("status"), 4).toString(), m.kind);
        QCOMPARE(rowCount(m), 5);
    }

    // Another workstation removed the other rows of the kind: deleting the last
    // one leaves nothing to walk, and the moves then report the ends.
    void degreeDeleteLeavingNothingToWalk()
    {
        const Member& m = member(QStringLiteral("frmDegree"));
        for (int id : {1, 2, 3})
            addRow(m, id, QStringLiteral("ROW %1").arg(id));
        testsupport::MessageLog log;
        OpenWindow opened(m);
        opened->cmdLast_Click();
        // Written behind the window's back after it has read rows 1 to 3, so the list it walks
        // still names rows that are gone.
        exec(QStringLiteral("DELETE FROM Degree WHERE ndegreeid < 3"));
        opened->cmdDelete_Click();
        QCOMPARE(rowCount(m), 0);
        QCOMPARE(opened.id(), QStringLiteral("3"));
        // Drops the question asked by Delete, so that the comparison below sees only what the two
        // moves report.
        log.clear();
        opened->cmdPrevious_Click();
        opened->cmdNext_Click();
        QCOMPARE(log.texts(), (QStringList{"No Previous Record", "No Further Records"}));
        QCOMPARE(opened.id(), QStringLiteral("3"));
        QVERIFY(opened.browsing());
    }

    // The percentage stored is the number the whole typed text holds; it is
    // shown without trailing zeros. A text that is no percentage is refused,
    // saying why, and the entry stays open with the text as typed.
    void contributionPercentages_data()
    {
        QTest::addColumn<QString>("typed");
        // -1 is a mark and not a percentage: it says that the text is refused and that the third
        // column holds the message. A real -1 could not be tested here, so the negative cases use
        // -3 and -5.
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("shown");  // or the refusal, when nothing is stored
        auto noNumber = [](const char* typed) {
            return QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.").arg(QLatin1String(typed));
        };
        const QString range =
            QStringLiteral("The number entered is out of range: the field holds numbers from -99999.9999 to 99999.9999.");
        QTest::newRow("fraction") << "12.5" << 12.5 << "12.5";
        QTest::newRow("percent sign") << "12.5%" << -1.0 << noNumber("12.5%");
        QTest::newRow("decimal comma") << "1,5" << -1.0 << noNumber("1,5");
        // An empty percentage is accepted as zero, unlike an empty name, which is refused.
        QTest::newRow("empty") << "" << 0.0 << "0";
        QTest::newRow("letters") << "abc" << -1.0 << noNumber("abc");
        QTest::newRow("above a hundred") << "150" << 150.0 << "150";
        QTest::newRow("negative") << "-3" << -3.0 << "-3";
        QTest::newRow("minus five") << "-5" << -5.0 << "-5";
        QTest::newRow("blanks around") << " 7.25 " << 7.25 << "7.25";
        QTest::newRow("four places") << "0.0625" << 0.0625 << "0.0625";
        // Commas pass when they group thousands: "1,250.50" is stored as 1250.5, while "1,5" above
        // is refused as no number.
        QTest::newRow("grouped thousands") << "1,250.50" << 1250.5 << "1250.5";
        // The grouping is right here, so the text is read as a number, 1250000.5. It then exceeds
        // 99999.9999 and gets the range message, not the one about digits.
        QTest::newRow("beyond the column") << "1,250,000.50" << -1.0 << range;
        QTest::newRow("second point") << "12.50.0" << -1.0 << noNumber("12.50.0");
        QTest::newRow("a pasted date") << "31/02/2025" << -1.0 << noNumber("31/02/2025");
        QTest::newRow("17 digits") << "12345678901234567" << -1.0 << range;
    }
    void contributionPercentages()
    {
        QFETCH(QString, typed);
        QFETCH(double, percent);
        QFETCH(QString, shown);
        const Member& m = member(QStringLiteral("frmContribution"));
        // Row 1 starts with the percentage 5, so the edit in the second half has another value to
        // replace in nearly every case.
        addRow(m, 1, QStringLiteral("NSSF"));
        testsupport::MessageLog log;
        OpenWindow opened(m);
        QLineEdit* percentBox = opened->navigator().txtFields[2];
        opened->cmdAdd_Click();
        QVERIFY(percentBox->text().isEmpty());
        QVERIFY(!percentBox->isReadOnly());
        opened.nameBox()->setText(QStringLiteral("PENSION"));
        percentBox->setText(typed);
        opened->cmdUpdate_Click();
        // A refusal leaves one row in the table and the box open with the text exactly as typed,
        // so that it can be corrected. The stored value is checked only for accepted texts.
        if (percent == -1.0) {
            QCOMPARE(log.texts(), QStringList{shown});
            QCOMPARE(rowCount(m), 1);
            QVERIFY(!percentBox->isReadOnly());
            QCOMPARE(percentBox->text(), typed);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(percentBox->isReadOnly());
        QCOMPARE(stored(m, QStringLiteral("npercent"), 2).toDouble(), percent);
        QCOMPARE(opened.id(), QStringLiteral("1")); // back to the first
        opened->cmdNext_Click();
        QCOMPARE(opened.id(), QStringLiteral("2"));
        QCOMPARE(percentBox->text(), shown);

        // The same text goes through Update once more, now on an existing row, and must give the
        // same number while the name is left as it was.
        opened->cmdFirst_Click(); // an edit stores the same
        opened->cmdEdit_Click();
        QVERIFY(!percentBox->isReadOnly());
        percentBox->setText(typed);
        opened->cmdUpdate_Click();
        QCOMPARE(stored(m, QStringLiteral("npercent"), 1).toDouble(), percent);
        QCOMPARE(storedName(m, 1).toString(), QStringLiteral("NSSF"));
        QVERIFY(log.messages().isEmpty());
    }

    // A contribution's allowances go with it, so an id used again starts with
    // none; a delete the database refuses keeps both.
    void contributionDeleteTakesItsAllowances()
    {
        const Member& m = member(QStringLiteral("frmContribution"));
        addRow(m, 1, QStringLiteral("NSSF"));
        addRow(m, 2, QStringLiteral("PENSION"));
        exec(QStringLiteral("INSERT INTO Allowances (nallowanceid, nallowance) VALUES (4, 'HOUSING'), (7, 'TRANSPORT')"));
        // Allowance 4 belongs to both contributions, so a deletion that went by allowance instead
        // of by contribution would also strip contribution 1.
        exec(QStringLiteral("INSERT INTO SelectAll (ctbrnID, nallowanceid) VALUES (1, 4), (2, 4), (2, 7)"));
        auto allowances = [](int id) {
            return testsupport::count(QStringLiteral("SELECT count(*) FROM SelectAll WHERE ctbrnID = ?"), {id});
        };
        testsupport::MessageLog log;
        OpenWindow opened(m);
        opened->cmdLast_Click();
        log.answerNext(ui::MsgAnswer::No);
        opened->cmdDelete_Click();
        QCOMPARE(allowances(2), 2);

        // The database refuses to delete contributions.
        if (testsupport::onPostgres()) {
            // PostgreSQL triggers must call a function, so one is created first; SQLite takes the
            // failing statement within the trigger itself. Either way the delete is turned down by
            // the database and not by the window.
            exec(QStringLiteral("CREATE FUNCTION refuse_delete() RETURNS trigger LANGUAGE plpgsql AS"
                                " $$ BEGIN RAISE EXCEPTION 'kept'; END $$"));
            exec(QStringLiteral("CREATE TRIGGER kept BEFORE DELETE ON contribution FOR EACH ROW EXECUTE FUNCTION refuse_delete()"));
        } else {
            exec(QStringLiteral("CREATE TRIGGER kept BEFORE DELETE ON contribution BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        }
        log.clear();
        opened->cmdDelete_Click();
        QCOMPARE(log.messages().size(), 2); // the question, then the failure
        QCOMPARE(rowCount(m), 2);
        // Both allowances are still there although the deletion was under way: the contribution
        // and its allowances go together or not at all.
        QCOMPARE(allowances(2), 2);
        // The trigger has to go before the next attempt, which is meant to succeed. PostgreSQL
        // wants the table named, SQLite does not.
        exec(testsupport::onPostgres() ? QStringLiteral("DROP TRIGGER kept ON contribution")
                                       : QStringLiteral("DROP TRIGGER kept"));

        log.clear();
        opened->cmdDelete_Click();
        QVERIFY(!storedName(m, 2).isValid());
        QCOMPARE(allowances(2), 0);
        QCOMPARE(allowances(1), 1);
        QCOMPARE(opened.id(), QStringLiteral("1"));
        QCOMPARE(opened.status(), QStringLiteral(" 1 Records"));

        opened->cmdAdd_Click();
        // Only contribution 1 is left, so the next id is 2 again. Had rows for 2 stayed in
        // SelectAll, the new contribution would have inherited allowances 4 and 7.
        QCOMPARE(opened.id(), QStringLiteral("2"));
        opened.nameBox()->setText(QStringLiteral("GRATUITY"));
        opened->cmdUpdate_Click();
        QCOMPARE(storedName(m, 2).toString(), QStringLiteral("GRATUITY"));
        QCOMPARE(allowances(2), 0);
        QCOMPARE(log.messages().size(), 1);
    }

    // A contribution deleted at one workstation while another saves its
    // allowances: the save first, and its rows go with the contribution; the
    // deletion first, and the save is refused naming the contribution. No row
    // is left naming a contribution that is gone.
    void contributionDeletedWhileItsAllowancesAreSaved_data()
    {
        QTest::addColumn<bool>("saveFirst");
        QTest::newRow("allowances saved first") << true;
        QTest::newRow("contribution deleted first") << false;
    }
    void contributionDeletedWhileItsAllowancesAreSaved()
    {
        QFETCH(bool, saveFirst);
        testsupport::resetSharedDatabase();
        const Member& m = member(QStringLiteral("frmContribution"));
        addRow(m, 1, QStringLiteral("NSSF"));
        addRow(m, 2, QStringLiteral("PENSION"));
        exec(QStringLiteral("INSERT INTO Allowances (nallowanceid, nallowance) VALUES (4, 'HOUSING')"));
        testsupport::MessageLog log;
        if (saveFirst) {
            OpenWindow opened(m);
            opened->cmdLast_Click();
            // The window is already open on contribution 2 when the other transaction starts to
            // save allowance 4 for it. The deletion must therefore also remove a row that was not
            // there when the window was opened.
            testsupport::HeldTransaction other(
                [] { staff::ContributionAllowances::SaveChosenAllowances(modMain::gcnMain(), 2, {4}); }, 300);
            log.answerNext(ui::MsgAnswer::Yes);
            opened->cmdDelete_Click();
            QCOMPARE(other.finish(), QString());
            QCOMPARE(log.messages().size(), 1); // the question alone
            QVERIFY(!storedName(m, 2).isValid());
        } else {
            staff::frmSelAll window;
            window.cmbCtbrn->setCurrentIndex(window.cmbCtbrn->indexOfId(2));
            // Qt emits activated only when a user picks an entry, not when the index is set from
            // code, so the signal is sent by hand to let the window react to the choice.
            emit window.cmbCtbrn->activated(window.cmbCtbrn->currentIndex());
            window.lstAll->item(1)->setCheckState(Qt::Checked);
            // Started after the contribution is chosen and the box ticked, so the window saves
            // from what it read while the contribution still existed and can learn of the deletion
            // only during the save.
            testsupport::HeldTransaction other([] { staff::deleteContribution(modMain::gcnMain(), 2); }, 300);
            window.cmdSave->click();
            QCOMPARE(other.finish(), QString());
            QCOMPARE(log.texts(),
                     QStringList{"The contribution \"PENSION\" was deleted: the allowances are not saved."});
            QVERIFY(!storedName(m, 2).isValid());
        }
        // Both orders must end alike: with contribution 2 gone, a row left in SelectAll would name
        // a contribution that no longer exists.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SelectAll")), 0);
        // Puts the ordinary test database back in place of the shared one that this test asked
        // for.
        testsupport::resetDatabase();
    }
};

} // namespace tst_staff_navigators

// Supplies the main function for this one test class. As the class with Q_OBJECT is defined in a
// source file, the .moc include has to come after it.
SCHOOL_TEST_MAIN(tst_staff_navigators::StaffNavigatorsTest)
#include "tst_staff_navigators.moc"
