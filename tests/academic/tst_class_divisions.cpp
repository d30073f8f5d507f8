/*
 * Tests the window that gives a class its divisions for a year, together with the saves behind it.
 * A typical test stores rows, opens frmclassdivision, chooses a class, adds or removes grid rows,
 * saves and then compares the grid, the lists, the messages and the ClassDivision table. The tests
 * share the database and the signed-in year modMain::gnYearId, which seed sets to 2; rows of year
 * 1 serve to show that other years are left alone. Where a message may come from opening the
 * window, the MessageLog is made before the window so that it catches it.
 */
#include "academic/class_division.h"
#include "academic/class_year_tables.h"
#include "academic/class_division_window.h"
#include "academic/classes.h"
#include "academic/division.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "students/student_class.h"
#include "support/combo_steps.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_class_divisions {

using academic::frmclassdivision;

namespace {

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// Classes get level 1, 8 periods and 5 weekdays; hasGroups decides whether the window lets a group
// be chosen for the class's divisions.
void addClass(int id, const QString& name, bool hasGroups = false)
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays, nHasGroup) "
                        "VALUES (?, ?, 1, 8, 5, ?)"),
         {id, name, hasGroups ? 1 : 0});
}

// The row goes straight into the table, past the checks of a save, so tests can store divisions
// and groups that do not exist, such as "Z" or group 7.
void addDivisionRow(int year, int classId, const QString& division, int group = 0)
{
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, ?, ?)"),
         {year, classId, division, group});
}

using testsupport::comboTexts;

// Stored rows of one year and class as "division|group", sorted here: the
// two databases order mixed case differently.
QStringList storedRows(int year, int classId)
{
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT divisionid, ngroupid FROM ClassDivision WHERE nyearid = ? AND classid = ?"), {year, classId});
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1|%2").arg(query.value(0).toString()).arg(query.value(1).toInt());
    // This sort goes by character code, so capitals come before small letters: "Z|0" stands before
    // "b|0" in the expected lists.
    rows.sort();
    return rows;
}

// The grid as "division|group name|group id", the id read from the division's item data.
QStringList shownRows(const QTableWidget* grid)
{
    // The name and the id of a group are read from different places, so a group that is gone shows
    // up as an empty name with its id kept, as in "B||7".
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(grid->item(row, 0)->text(), grid->item(row, 1)->text())
                    .arg(grid->item(row, 0)->data(Qt::UserRole).toInt());
    return rows;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The handler is called explicitly, so the class is loaded however the window listens to its list.
// A name that is not in the list gives index -1, which leaves no class chosen.
void chooseClass(frmclassdivision& window, const QString& name)
{
    window.cmbClass->setCurrentIndex(window.cmbClass->findText(name));
    window.cmbClass_Click();
}

// Without a group the first entry of the group list is taken, which is the blank one, and the row
// gets group 0. A division that is not offered gives index -1, so nothing is chosen and the add
// has no division to work with.
void addRow(frmclassdivision& window, const QString& division, const QString& group = QString())
{
    window.cmbDivision->setCurrentIndex(window.cmbDivision->findText(division));
    window.cmbGroup->setCurrentIndex(group.isEmpty() ? 0 : window.cmbGroup->findText(group));
    window.cmdAddFlex_Click();
}

} // namespace

// Drives the window through its own handlers and public controls, mostly without showing it. init
// gives each test and data row a reset database with the same seed; tests of two workstations
// reset to a shared database and call seed again. Helpers stand in a plain private section, since
// Qt Test would run a private slot as a test.
class ClassDivisionsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        seed();
    }

private:
    static void seed()
    {
        modMain::gnYearId = 2;
        for (const char* division : {"A", "B", "C", "D"})
            exec(QStringLiteral("INSERT INTO Division (divname) VALUES (?)"), {QString::fromLatin1(division)});
        exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (1, 'SCIENCE'), (2, 'COMMERCE')"));
        addClass(1, QStringLiteral("I"));
        addClass(2, QStringLiteral("XI"), true);
        exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (2, 1), (2, 2)"));
    }

private slots:

    void reachableByName()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmclassdivision"));
        QVERIFY(qobject_cast<frmclassdivision*>(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Class Division Setup"));
        // The window has no owner in this test, so it is deleted here.
        delete window;
    }

    void openingMessages()
    {
        // A second reset takes away the seed, so the first window opens with no classes at all and
        // the division list is not even given its blank entry.
        testsupport::resetDatabase();
        {
            testsupport::MessageLog log;
            frmclassdivision window;
            QCOMPARE(log.texts(), QStringList{QStringLiteral("Record Not Found")});
            QCOMPARE(window.cmbDivision->count(), 0);
        }
        // Now a class exists but no division. Opening is silent, and the message about the missing
        // divisions comes when a class is chosen.
        addClass(1, QStringLiteral("I"));
        testsupport::MessageLog log;
        frmclassdivision window;
        QVERIFY(log.messages().isEmpty());
        chooseClass(window, QStringLiteral("I"));
        QCOMPARE(log.texts(), QStringList{QStringLiteral("No Division Present Add Atleast One")});
        QCOMPARE(comboTexts(window.cmbDivision), QStringList{QString()});
    }

    // The class list follows the class records while the window is open,
    // keeping the class chosen and the grid entered.
    void classListFollowsTheClassRecords()
    {
        frmclassdivision window;
        chooseClass(window, QStringLiteral("XI"));
        window.cmbDivision->setCurrentIndex(window.cmbDivision->findText(QStringLiteral("C")));
        window.cmdAddFlex_Click();
        // The new class below has Category 1, so level 1 is stored for it to refer to.
        exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'PRIMARY')"));
        academic::Classes added(modMain::gcnMain());
        added.setClassID(3);
        added.setClassName(QStringLiteral("XII"));
        added.Category = 1;
        QVERIFY(!added.InsertClass().isError());
        QCOMPARE(comboTexts(window.cmbClass), (QStringList{QStringLiteral("I"), QStringLiteral("XI"), QStringLiteral("XII")}));
        academic::Classes::DeleteClass(modMain::gcnMain(), 1, modMain::gnYearId);
        QCOMPARE(comboTexts(window.cmbClass), (QStringList{QStringLiteral("XI"), QStringLiteral("XII")}));
        QCOMPARE(window.cmbClass->currentText(), QStringLiteral("XI"));
        QCOMPARE(shownRows(window.flexDivision), QStringList{QStringLiteral("C||0")});
    }

    // A division saved in the division window while this one is open is
    // offered at once; the class chosen, its rows and the division picked stay.
    void divisionListFollowsTheDivisionWindow()
    {
        testsupport::MessageLog log;
        frmclassdivision window;
        chooseClass(window, QStringLiteral("XI"));
        addRow(window, QStringLiteral("C"));
        // B is picked but not added, so a refill that lost the current choice would show here.
        window.cmbDivision->setCurrentIndex(window.cmbDivision->findText(QStringLiteral("B")));
        academic::frmDivision divisions;
        divisions.show();
        divisions.cmdOprn_Click(ui::CodeTableForm::New);
        divisions.txtDivName->setFocus();
        QTest::keyClicks(divisions.txtDivName, QStringLiteral("E"));
        divisions.cmdOprn_Click(ui::CodeTableForm::Save);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Data Saved successfully")});
        // C is missing because the grid already holds it, though it has not been saved yet; the
        // new division E is offered along with the free ones.
        QCOMPARE(comboTexts(window.cmbDivision),
                 (QStringList{QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("E")}));
        QCOMPARE(window.cmbDivision->currentText(), QStringLiteral("B"));
        QCOMPARE(window.cmbClass->currentText(), QStringLiteral("XI"));
        QCOMPARE(shownRows(window.flexDivision), QStringList{QStringLiteral("C||0")});
    }

    // The grid holds the signed-in year's rows only, and the list offers the
    // divisions the class does not have, whatever the case they were stored in.
    void showsTheSignedInYear()
    {
        // These rows of another year must neither appear in the grid nor take A and D out of the
        // list of divisions on offer.
        addDivisionRow(1, 1, QStringLiteral("A"));
        addDivisionRow(1, 1, QStringLiteral("D"));
        // Neither names a division of the list as the references compare
        // them: each is marked and kept as it stands.
        addDivisionRow(2, 1, QStringLiteral("b"));
        addDivisionRow(2, 1, QStringLiteral("Z")); // no longer in Division
        testsupport::MessageLog log;
        frmclassdivision window;
        QCOMPARE(window.cmbClass->currentText(), QString());
        chooseClass(window, QStringLiteral("I"));
        QCOMPARE(sorted(shownRows(window.flexDivision)),
                 (QStringList{QStringLiteral("division Z - no longer exists||0"),
                              QStringLiteral("division b - no longer exists||0")}));
        // B is not offered although the class has it as "b": the list compares without regard to
        // case, even while the grid marks "b" as no longer existing.
        QCOMPARE(comboTexts(window.cmbDivision),
                 (QStringList{QString(), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
        QVERIFY(!window.cmbGroup->isEnabled());
        // Once a class is chosen, Save and Cancel are open and Exit is closed; a successful save
        // turns this round again, as checked at the end of the test.
        QVERIFY(window.cmdOprn.saveButton()->isEnabled());
        QVERIFY(window.cmdOprn.cancelButton()->isEnabled());
        QVERIFY(!window.cmdOprn.exitButton()->isEnabled());

        addRow(window, QStringLiteral("C"));
        // Button 3 is Save and button 4, used further down, is Cancel.
        window.cmdOprn_Click(3);
        QVERIFY(log.messages().isEmpty());
        // The marked rows are written back under their stored names "Z" and "b", not under the
        // words that the grid shows for them.
        QCOMPARE(storedRows(2, 1), (QStringList{QStringLiteral("C|0"), QStringLiteral("Z|0"), QStringLiteral("b|0")}));
        QCOMPARE(storedRows(1, 1), (QStringList{QStringLiteral("A|0"), QStringLiteral("D|0")}));
        QVERIFY(!window.cmdOprn.saveButton()->isEnabled());
        QVERIFY(window.cmdOprn.exitButton()->isEnabled());
    }

    void groupsAndRemoval()
    {
        addDivisionRow(2, 2, QStringLiteral("A"), 2);
        // Group 7 has no name to show, but its id has to survive the save, as the last comparison
        // of this test checks.
        addDivisionRow(2, 2, QStringLiteral("B"), 7); // a group that no longer exists
        testsupport::MessageLog log;
        frmclassdivision window;
        chooseClass(window, QStringLiteral("XI"));
        QVERIFY(window.cmbGroup->isEnabled());
        QCOMPARE(comboTexts(window.cmbGroup), (QStringList{QString(), QStringLiteral("SCIENCE"), QStringLiteral("COMMERCE")}));
        QCOMPARE(shownRows(window.flexDivision), (QStringList{QStringLiteral("A|COMMERCE|2"), QStringLiteral("B||7")}));

        addRow(window, QStringLiteral("C"), QStringLiteral("SCIENCE"));
        addRow(window, QStringLiteral("D"));
        QCOMPARE(shownRows(window.flexDivision).mid(2), (QStringList{QStringLiteral("C|SCIENCE|1"), QStringLiteral("D||0")}));
        // A, B, C and D are all in the grid now, so the blank entry is all that the list has left.
        QCOMPARE(comboTexts(window.cmbDivision), QStringList{QString()});

        // The removed division is offered again, at the end of the list.
        window.flexDivision->setCurrentCell(0, 0);
        window.flexDivision_KeyDown(Qt::Key_Delete);
        QCOMPARE(comboTexts(window.cmbDivision), (QStringList{QString(), QStringLiteral("A")}));
        // With A removed the grid holds B, C and D, so row 1 is C. The right mouse button removes
        // the current row just as the Delete key does.
        window.flexDivision->setCurrentCell(1, 0);
        window.flexDivision_MouseDown(Qt::RightButton);
        QCOMPARE(comboTexts(window.cmbDivision), (QStringList{QString(), QStringLiteral("A"), QStringLiteral("C")}));

        window.cmdOprn_Click(3);
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(storedRows(2, 2), (QStringList{QStringLiteral("B|7"), QStringLiteral("D|0")}));
    }

    void addingNeedsClassAndDivision()
    {
        testsupport::MessageLog log;
        frmclassdivision window;
        // No class is chosen yet, so the add stops at the class and does not ask for a division.
        // The second try has a class, so it gets as far as the missing division.
        window.cmdAddFlex_Click();
        chooseClass(window, QStringLiteral("I"));
        window.cmdAddFlex_Click();
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("Select Class!"), QStringLiteral("Select Division!")}));
        QCOMPARE(log.messages().at(0).title, QStringLiteral("Class?"));
        QCOMPARE(log.messages().at(1).title, QStringLiteral("Division?"));
        QCOMPARE(window.flexDivision->rowCount(), 0);
    }

    // A division picked before the class stays picked where the class can
    // take it, so "v" adds it; one the class already has is not offered.
    void aDivisionPickedBeforeTheClassIsKept()
    {
        addDivisionRow(2, 2, QStringLiteral("C"));
        testsupport::MessageLog log;
        frmclassdivision window;
        // Typed letters reach a list only when it has the focus in an active window, so this test
        // really shows the window.
        QVERIFY(testsupport::showActive(&window));
        // A list picks by the letter typed, as a user picks with the keyboard.
        auto pick = [](QComboBox* list, const QString& letter) {
            // A list joins letters typed in quick succession into one search text. Waiting a
            // little longer than that interval makes each letter a new search; otherwise "c"
            // followed by "d" would look for "cd".
            QTest::qWait(QApplication::keyboardInputInterval() + 20);
            list->setFocus();
            QTest::keyClicks(list, letter);
        };
        pick(window.cmbDivision, QStringLiteral("c"));
        QCOMPARE(window.cmbDivision->currentText(), QStringLiteral("C"));
        pick(window.cmbClass, QStringLiteral("i"));
        QCOMPARE(window.cmbClass->currentText(), QStringLiteral("I"));
        QCOMPARE(window.cmbDivision->currentText(), QStringLiteral("C"));
        QTest::mouseClick(window.cmdAddFlex, Qt::LeftButton);
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(shownRows(window.flexDivision), QStringList{QStringLiteral("C||0")});

        pick(window.cmbDivision, QStringLiteral("d"));
        pick(window.cmbClass, QStringLiteral("x"));
        QCOMPARE(window.cmbClass->currentText(), QStringLiteral("XI"));
        QCOMPARE(window.cmbDivision->currentText(), QStringLiteral("D"));
        // XI has C already: C picked before XI is not offered, so nothing is chosen.
        pick(window.cmbClass, QStringLiteral("i"));
        pick(window.cmbDivision, QStringLiteral("c"));
        QCOMPARE(window.cmbDivision->currentText(), QStringLiteral("C"));
        pick(window.cmbClass, QStringLiteral("x"));
        QCOMPARE(window.cmbClass->currentText(), QStringLiteral("XI"));
        QCOMPARE(window.cmbDivision->currentText(), QString());
    }

    void emptyGridDeletesTheYearsRows()
    {
        addDivisionRow(2, 1, QStringLiteral("A"));
        addDivisionRow(1, 1, QStringLiteral("A"));
        testsupport::MessageLog log;
        frmclassdivision window;
        chooseClass(window, QStringLiteral("I"));
        // No cell is chosen first: the handler removes the one row that the grid shows after
        // loading.
        window.flexDivision_MouseDown(Qt::RightButton);
        QCOMPARE(window.flexDivision->rowCount(), 0);
        // Saving an empty grid is a valid save that leaves the class without divisions for the
        // year, while the row of year 1 stays.
        window.cmdOprn_Click(3);
        QVERIFY(storedRows(2, 1).isEmpty());
        QCOMPARE(storedRows(1, 1), QStringList{QStringLiteral("A|0")});
    }

    void occupiedDivisionStays_data()
    {
        QTest::addColumn<QString>("standing"); // who stands in division B of class I this year
        QTest::addColumn<QString>("users");
        // No Students row is stored for 1001, so the message has just the number in brackets;
        // further down, with such a row, it reads "Asha (1001)".
        QTest::newRow("a pupil") << "INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) "
                                    "VALUES ('1001', 2, 1, 'B')"
                                 << "pupils' placements: (1001)";
        QTest::newRow("its class teacher")
            << "INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (2, 1, 'B', '12')"
            << "its class teacher: member of staff 12";
    }

    // A division taken out of a class's year while pupils or the class
    // teacher stand in it is refused, saying who: the class keeps every
    // division of the year. Those of other years do not count.
    void occupiedDivisionStays()
    {
        QFETCH(QString, standing);
        QFETCH(QString, users);
        addDivisionRow(2, 1, QStringLiteral("A"));
        addDivisionRow(2, 1, QStringLiteral("B"));
        exec(standing);
        // Pupil 1002 stands in A, but in year 1, so this placement must not hold A back in year 2.
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1002', 1, 1, 'A')"));
        testsupport::MessageLog log;
        frmclassdivision window;
        chooseClass(window, QStringLiteral("I"));
        // The grid shows A and then B, so row 1 is B, the division that is in use.
        window.flexDivision->setCurrentCell(1, 0);
        window.flexDivision_MouseDown(Qt::RightButton); // B out
        window.cmdOprn_Click(3);
        QCOMPARE(log.last(), QStringLiteral("The division \"B\" of the class \"I\" is used by %1: it cannot be removed.")
                                 .arg(users));
        // The grid held A alone at the time of the save, yet B is still stored: the refusal left
        // the stored rows as they were.
        QCOMPARE(storedRows(2, 1), (QStringList{QStringLiteral("A|0"), QStringLiteral("B|0")}));

        // A, which only last year's pupil stood in, goes.
        window.cmdOprn_Click(4);
        chooseClass(window, QStringLiteral("I"));
        window.flexDivision->setCurrentCell(0, 0);
        window.flexDivision_MouseDown(Qt::RightButton);
        log.clear();
        window.cmdOprn_Click(3);
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedRows(2, 1), QStringList{QStringLiteral("B|0")});
    }

    // One workstation places a pupil in a division while another takes it out
    // of the class's year: the one placing first keeps the division, the one
    // removing first refuses the placement.
    void placementWhileTheDivisionGoes_data()
    {
        QTest::addColumn<bool>("placedFirst");
        QTest::newRow("placed first") << true;
        QTest::newRow("removed first") << false;
    }
    void placementWhileTheDivisionGoes()
    {
        QFETCH(bool, placedFirst);
        // The reset takes away what init stored, so the seed is laid down again in the shared
        // database.
        testsupport::resetSharedDatabase();
        seed();
        addDivisionRow(2, 1, QStringLiteral("A"));
        addDivisionRow(2, 1, QStringLiteral("B"));
        // The two pieces of work ask for the database inside the lambda, that is, when they run
        // and not when they are made.
        const auto place = [] {
            students::StudentClass(modMain::gcnMain()).allocate(QStringLiteral("1001"), 2, {1, QStringLiteral("B"), 0}, 10);
        };
        const auto remove = [] {
            academic::replaceClassDivisions(modMain::gcnMain(), 2, 1, {{QStringLiteral("A"), 0}});
        };
        // The order of the arguments decides who saves first. Placed first, the removal is refused
        // because pupil 1001 stands in B; removed first, the placement is refused because the
        // class has no B any more.
        const QString second = testsupport::saveWhileAnotherSaves(placedFirst ? place : remove, placedFirst ? remove : place);
        QVERIFY2(second.contains(placedFirst ? QStringLiteral("is used by pupils' placements: (1001): it cannot be removed.")
                                             : QStringLiteral("has no division \"B\" in the year")),
                 qPrintable(second));
        const QStringList kept = placedFirst ? QStringList{QStringLiteral("A|0"), QStringLiteral("B|0")}
                                             : QStringList{QStringLiteral("A|0")};
        QCOMPARE(storedRows(2, 1), kept);
        // The placement must agree with the rows kept: one pupil in B while the class has B, none
        // once it is gone. A pupil left in a removed division would show up here.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE cdivisionid = 'B'")),
                 placedFirst ? 1 : 0);
    }

    // A kept row of a division gone under an earlier release is shown by its
    // words and not offered again; it goes once nothing names it, whichever of
    // its pupils and its class teacher leave it first, refused before in words
    // naming those still in it.
    void aGoneDivisionGoesOnceNothingNamesIt_data()
    {
        QTest::addColumn<QStringList>("standing"); // who stands in it, in the order they leave
        QTest::addColumn<QStringList>("users");    // named by the refusal before each leaves
        const QString pupils = QStringLiteral("pupils' placements: Asha (1001)");
        const QString teacher = QStringLiteral("its class teacher: member of staff 12");
        QTest::newRow("nothing") << QStringList{} << QStringList{};
        // The two lists run in step: entry 0 of users is the refusal before entry 0 of standing
        // leaves. Here the first refusal names pupils and teacher, the second the teacher alone,
        // and then the save goes through.
        QTest::newRow("pupils first") << QStringList{"pupils", "teacher"}
                                      << QStringList{pupils + QStringLiteral("; ") + teacher, teacher};
        // The message puts the pupils before the class teacher whoever is to leave first, so the
        // first text is the same as in the row above.
        QTest::newRow("class teacher first") << QStringList{"teacher", "pupils"}
                                             << QStringList{pupils + QStringLiteral("; ") + teacher, pupils};
    }
    void aGoneDivisionGoesOnceNothingNamesIt()
    {
        QFETCH(QStringList, standing);
        QFETCH(QStringList, users);
        addDivisionRow(2, 1, QStringLiteral("A"));
        addDivisionRow(2, 1, QStringLiteral("C"));
        // With this row the refusal can give the pupil's name along with the number, "Asha
        // (1001)".
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('1001', 'Asha', 'Y')"));
        if (standing.contains(QStringLiteral("pupils")))
            exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1001', 2, 1, 'C')"));
        if (standing.contains(QStringLiteral("teacher")))
            exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (2, 1, 'C', '12')"));
        // Division C goes while the class's row for it and those who stand in it stay behind,
        // which is the state this test starts from.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
        testsupport::MessageLog log;
        frmclassdivision window;
        // The loop runs once more than there are users: with two of them, rounds 0 and 1 are
        // refused and round 2 saves. With none, the first round already saves.
        for (qsizetype step = 0; step <= standing.size(); ++step) {
            // Choosing the class again reloads the grid, because the refused removal left it
            // without the row of C.
            chooseClass(window, QStringLiteral("I"));
            QCOMPARE(shownRows(window.flexDivision),
                     (QStringList{QStringLiteral("A||0"), QStringLiteral("division C - no longer exists||0")}));
            window.flexDivision->setCurrentCell(1, 0);
            window.flexDivision_KeyDown(Qt::Key_Delete);
            // A gone division does not come back into the list when its row is removed, unlike one
            // that still exists; B and D are simply those the class does not have.
            QCOMPARE(comboTexts(window.cmbDivision), (QStringList{QString(), QStringLiteral("B"), QStringLiteral("D")}));
            log.clear();
            window.cmdOprn_Click(3);
            // The last round leaves before the refusal is checked, so the log still holds whatever
            // that save reported and is examined after the loop.
            if (step == standing.size())
                break;
            QCOMPARE(log.texts(), QStringList{QStringLiteral("The division \"C\" of the class \"I\" is used by %1: it "
                                                             "cannot be removed.")
                                                  .arg(users.at(step))});
            QCOMPARE(storedRows(2, 1), (QStringList{QStringLiteral("A|0"), QStringLiteral("C|0")}));
            // Each leaves through its own mend: the pupils moved by the
            // promotion window's Save, the class teacher's row taken out.
            if (standing.at(step) == QLatin1String("pupils"))
                QCOMPARE(students::StudentClass(modMain::gcnMain())
                             .moveDivision({QStringLiteral("1001")}, 2, 1, QStringLiteral("C"), 1, QStringLiteral("A"))
                             .done,
                         QStringList{QStringLiteral("1001")});
            else
                exec(QStringLiteral("DELETE FROM ClassTeacher WHERE cdivisionId = 'C'"));
        }
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
        QCOMPARE(storedRows(2, 1), QStringList{QStringLiteral("A|0")});
    }

    // One workstation moves the pupils out of a gone division (the promotion
    // window's Save) while another takes it off the class: taken off first,
    // it is refused for the pupil still in it; moved first, it goes. The pupil
    // leaves it either way.
    void movedOutWhileTheGoneDivisionGoes_data()
    {
        QTest::addColumn<bool>("movedFirst");
        QTest::newRow("moved first") << true;
        QTest::newRow("taken off first") << false;
    }
    void movedOutWhileTheGoneDivisionGoes()
    {
        QFETCH(bool, movedFirst);
        // As in the test of a placement, the shared database needs the seed again before the rows
        // of this case are added.
        testsupport::resetSharedDatabase();
        seed();
        addDivisionRow(2, 1, QStringLiteral("A"));
        addDivisionRow(2, 1, QStringLiteral("C"));
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('1001', 'Asha', 'Y')"));
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1001', 2, 1, 'C')"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
        // Pupil 1001 moves from C to A within class 1 and year 2; A still exists and the class has
        // it, so the move has a place to go to.
        const auto moveOut = [] {
            students::StudentClass(modMain::gcnMain())
                .moveDivision({QStringLiteral("1001")}, 2, 1, QStringLiteral("C"), 1, QStringLiteral("A"));
        };
        const auto takeOff = [] {
            academic::replaceClassDivisions(modMain::gcnMain(), 2, 1, {{QStringLiteral("A"), 0}});
        };
        // In the second data row the removal runs first and is the one refused, so the text
        // compared there comes from the first save and not from the move that follows it.
        const QString second =
            testsupport::saveWhileAnotherSaves(movedFirst ? moveOut : takeOff, movedFirst ? takeOff : moveOut);
        if (movedFirst)
            QVERIFY2(second.isEmpty(), qPrintable(second));
        else
            QVERIFY2(second.contains(QStringLiteral("is used by pupils' placements: Asha (1001): it cannot be removed.")),
                     qPrintable(second));
        QCOMPARE(storedRows(2, 1), movedFirst ? QStringList{QStringLiteral("A|0")}
                                              : (QStringList{QStringLiteral("A|0"), QStringLiteral("C|0")}));
        // The move succeeds in either order, so no pupil is left in C even where the class keeps
        // its row for C.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE cdivisionid = 'C'")), 0);
    }

    // A class gone under an earlier release whose divisions of the year are
    // kept is offered by its words: its rows can be taken off, none added.
    void aGoneClassesDivisionsGoOff()
    {
        addClass(7, QStringLiteral("VII"));
        addDivisionRow(2, 7, QStringLiteral("A"));
        addDivisionRow(2, 7, QStringLiteral("B"));
        addDivisionRow(1, 7, QStringLiteral("A"));
        // The class record goes while its rows in ClassDivision stay, two for the signed-in year
        // and one for year 1.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Classes"), QStringLiteral("nclassid = 7"));
        const QString gone = QStringLiteral("class 7 - no longer exists");
        testsupport::MessageLog log;
        frmclassdivision window;
        QCOMPARE(comboTexts(window.cmbClass), (QStringList{QStringLiteral("I"), QStringLiteral("XI"), gone}));
        chooseClass(window, gone);
        QCOMPARE(shownRows(window.flexDivision), (QStringList{QStringLiteral("A||0"), QStringLiteral("B||0")}));
        // The grid takes the new row; it is the save that refuses it, since the class is gone, and
        // the stored rows stay A and B.
        addRow(window, QStringLiteral("C"));
        window.cmdOprn_Click(3);
        QCOMPARE(log.texts(),
                 QStringList{QStringLiteral("The class 7 no longer exists: the class's divisions are not saved.")});
        QCOMPARE(storedRows(2, 7), (QStringList{QStringLiteral("A|0"), QStringLiteral("B|0")}));

        // Row 0 is removed until none is left, including the unsaved C. The loop ends because the
        // handler takes out the current row on each pass.
        while (window.flexDivision->rowCount() > 0) {
            window.flexDivision->setCurrentCell(0, 0);
            window.flexDivision_KeyDown(Qt::Key_Delete);
        }
        log.clear();
        window.cmdOprn_Click(3);
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
        QVERIFY(storedRows(2, 7).isEmpty());
        QCOMPARE(storedRows(1, 7), QStringList{QStringLiteral("A|0")}); // another year's stay
        // With no rows left in the signed-in year the gone class drops out of the list, although a
        // row of year 1 still names it.
        QCOMPARE(comboTexts(window.cmbClass), (QStringList{QStringLiteral("I"), QStringLiteral("XI")}));
    }

    // A save that the database refuses part-way leaves the stored rows as they were.
    void failedSaveChangesNothing()
    {
        addDivisionRow(2, 1, QStringLiteral("A"));
        testsupport::MessageLog log;
        frmclassdivision window;
        chooseClass(window, QStringLiteral("I"));
        addRow(window, QStringLiteral("B"));
        const int row = window.flexDivision->rowCount();
        // The window stops offering B once it is in the grid, so the duplicate is put into the
        // grid directly, past the add button.
        window.flexDivision->insertRow(row); // the same division twice
        window.flexDivision->setItem(row, 0, new QTableWidgetItem(QStringLiteral("B")));
        window.flexDivision->setItem(row, 2, new QTableWidgetItem(QStringLiteral("0")));
        window.cmdOprn_Click(3);
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        // The first B on its own would have been a valid row. That it is missing shows that the
        // save is taken back as a whole and not stopped half-way.
        QCOMPARE(storedRows(2, 1), QStringList{QStringLiteral("A|0")});
        QVERIFY(window.cmdOprn.saveButton()->isEnabled()); // the grid waits for another try
    }

    void cancelShowsTheFirstClassAsStored()
    {
        addDivisionRow(2, 1, QStringLiteral("A"));
        testsupport::MessageLog log;
        frmclassdivision window;
        chooseClass(window, QStringLiteral("XI"));
        addRow(window, QStringLiteral("B"));
        // Cancel does not stay with the class being edited: it goes to the first class of the
        // list, I, and shows its stored row.
        window.cmdOprn_Click(4);
        QCOMPARE(window.cmbClass->currentText(), QStringLiteral("I"));
        QCOMPARE(shownRows(window.flexDivision), QStringList{QStringLiteral("A||0")});
        QVERIFY(!comboTexts(window.cmbDivision).contains(QStringLiteral("A")));
        QVERIFY(!window.cmdOprn.saveButton()->isEnabled());
        QVERIFY(!window.cmdOprn.cancelButton()->isEnabled());
        QVERIFY(window.cmdOprn.exitButton()->isEnabled());
        // The row B entered for XI was dropped with the grid and did not reach the table.
        QVERIFY(storedRows(2, 2).isEmpty());
    }

    void recordClassReadsTheYear()
    {
        // B is stored before A, so the expected order A, B shows that the record sorts the
        // divisions. The call is given just the class, so the year comes from the signed-in one
        // and C of year 1 is left out.
        addDivisionRow(2, 1, QStringLiteral("B"));
        addDivisionRow(2, 1, QStringLiteral("A"));
        addDivisionRow(1, 1, QStringLiteral("C"));
        academic::ClassDivision record;
        QVERIFY(record.FindClassDivision(modMain::gcnMain(), 1));
        QCOMPARE(record.ClassName.toString(), QStringLiteral("I"));
        QCOMPARE(record.Division, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }
};

} // namespace tst_class_divisions

// As the test class is declared in this .cpp file, its moc output is included below the entry
// point.
SCHOOL_TEST_MAIN(tst_class_divisions::ClassDivisionsTest)
#include "tst_class_divisions.moc"
