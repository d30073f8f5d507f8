/*
 * Drives the Class Teachers window through its own boxes, buttons and keys, and checks what it
 * shows, which messages it gives and which rows it leaves in ClassTeacher. Before each test the
 * database is reset and filled with a small school of two classes and three members of staff; rows
 * a test needs beyond that are written straight to the tables, before the window opens. The window
 * is then opened, a division chosen and a code put in the picker. A message log is set up before
 * the step that may show a message. Deletions made while the window is open stand for another
 * workstation's work.
 */
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "staff/class_teacher_window.h"
#include "staff/teacher_picker.h"
#include "support/combo_steps.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "refused_inserts.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace tst_class_teachers {

using staff::frmClassTeacher;

namespace {

// The signed-in year. The year before, kYear - 1, serves as the other year whose rows must stay
// out of sight and untouched. The expected rows spell both out as text ("4|12|A|207|Y",
// "3|12|A|12|N"), so a change here means a change there.
constexpr int kYear = 4;

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// The names and the short name are variants so that a null can be stored: employee 12 has no short
// name, and the window and the list show it as empty text. The window joins the other names and
// the surname with two blanks, as in "SMART  K", and leaves out the title.
void addEmployee(int code, const QVariant& otherNames, const QVariant& surname, const QVariant& shortName)
{
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES (?, 'MR', ?, ?, ?)"),
         {code, otherNames, surname, shortName});
}

void addClass(int id, const QString& name)
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays) VALUES (?, ?, 1, 8, 5)"),
         {id, name});
}

// Gives a class a division in one year only. The division's own entry in Division is a separate
// row, which init() adds, and a test can take away either one without the other.
void addDivision(int year, int classId, const QString& division)
{
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, ?, 0)"),
         {year, classId, division});
}

// Writes the row past the window's save, so the code is kept exactly as given, even in a form the
// save would change, such as '009'.
void storeClassTeacher(int year, int classId, const QString& division, const QString& code, const QString& first)
{
    exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) VALUES (?, ?, ?, ?, ?)"),
         {year, classId, division, code, first});
}

// Every stored row as "year|class|division|code|first", sorted here.
QStringList storedRows()
{
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT nyearid, nClassId, cdivisionId, tempID, assign1st FROM ClassTeacher"));
    QStringList found;
    while (rows.next())
        found << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(rows.value(0).toInt())
                     .arg(rows.value(1).toInt())
                     .arg(rows.value(2).toString(), rows.value(3).toString(), rows.value(4).toString());
    // The query sets no order, so the texts are sorted here. Lists compared with this one must be
    // in text order too: "3|12|A|12|N" comes before "4|12|A|207|Y".
    found.sort();
    return found;
}

using testsupport::comboTexts;

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot of the same name ending
// in _data. init() and cleanup() run around every such row, so no row sees what another stored.
class ClassTeachersTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        // Set before any window is built, since the divisions offered and the teachers shown are
        // those of this year.
        modMain::gnYearId = kYear;
        // The other names are chosen for the prefix search: "SM" finds both SMITH JOHN and SMART,
        // "SMI" only the first, and ANNE is found by neither.
        addEmployee(207, QStringLiteral("SMITH JOHN"), QStringLiteral("ODHIAMBO"), QStringLiteral("SJO"));
        addEmployee(12, QStringLiteral("SMART"), QStringLiteral("K"), QVariant());
        addEmployee(40, QStringLiteral("ANNE"), QStringLiteral("WANJIRU"), QStringLiteral("ANW"));
        addClass(12, QStringLiteral("ONE"));
        addClass(13, QStringLiteral("TWO"));
        addDivision(kYear, 12, QStringLiteral("A"));
        addDivision(kYear, 12, QStringLiteral("B"));
        // Division C belongs to class 12 in the year before only. It would turn up in the division
        // box if the year were left out of account.
        addDivision(kYear - 1, 12, QStringLiteral("C"));
        // A second class with a division A, so that a teacher can head a division of the same name
        // in another class.
        addDivision(kYear, 13, QStringLiteral("A"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B'), ('C')"));
    }
    // The window goes before the next init() resets the database under it, also when a failed
    // check left the test early.
    void cleanup() { m_window.reset(); }

    // Opening picks the first class and lists its divisions of the signed-in year only.
    void opensOnFirstClass()
    {
        frmClassTeacher& window = open();
        QCOMPARE(window.windowTitle(), QStringLiteral("Class Teachers"));
        QCOMPARE(window.cmbClass->currentText(), QStringLiteral("ONE"));
        QCOMPARE(window.cmbClass->currentId().toInt(), 12);
        QCOMPARE(comboTexts(window.cmbDivision), (QStringList{"A", "B"}));
        // The class is chosen on opening but the division is not: the user has to pick one before
        // a teacher is shown or can be saved.
        QCOMPARE(window.cmbDivision->currentIndex(), -1);
        QVERIFY(window.txtTeachID->text().isEmpty());
        QVERIFY(window.cmdSave->isEnabled());
        QVERIFY(!window.picker()->isListShown());
    }

    // A division the release before deleted, which the class's rows still
    // name, is not offered: no class teacher is given to it anew.
    void offersNoDivisionGoneUnderAnEarlierRelease()
    {
        // Done before the window opens and fills its boxes. The ClassDivision row of class 12 for
        // B is still there, so that row alone must not be enough for B to be offered.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'B'"));
        frmClassTeacher& window = open();
        QCOMPARE(window.cmbClass->currentText(), QStringLiteral("ONE"));
        QCOMPARE(comboTexts(window.cmbDivision), QStringList{QStringLiteral("A")});
    }

    // A division shows its stored teacher; a code no employee has keeps empty
    // names; a division without a row empties what the previous one showed.
    void showsStoredTeacher_data()
    {
        QTest::addColumn<QString>("storedCode"); // empty: no row for division A
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("employee") << "207" << "Y" << "207" << "SMITH JOHN  ODHIAMBO" << "SJO" << true;
        QTest::newRow("no short name") << "12" << "N" << "12" << "SMART  K" << "" << false;
        // Code 999 belongs to no employee. The code and the tick are shown all the same, and only
        // the two name boxes stay empty.
        QTest::newRow("no employee") << "999" << "Y" << "999" << "" << "" << true;
        QTest::newRow("no row") << "" << "" << "" << "" << "" << false;
    }
    void showsStoredTeacher()
    {
        QFETCH(QString, storedCode);
        QFETCH(QString, first);
        if (!storedCode.isEmpty())
            storeClassTeacher(kYear, 12, QStringLiteral("A"), storedCode, first);
        // Two rows that must not show through for division A: the teacher of B, and the teacher A
        // had the year before. Both are 40 with the tick set, so in the "no row" case either one
        // would be seen in the boxes.
        storeClassTeacher(kYear, 12, QStringLiteral("B"), QStringLiteral("40"), QStringLiteral("Y"));
        storeClassTeacher(kYear - 1, 12, QStringLiteral("A"), QStringLiteral("40"), QStringLiteral("Y"));
        frmClassTeacher& window = open();
        // B comes first so that the boxes hold ANNE WANJIRU and a tick when A is chosen. Without
        // this, the "no row" case would pass even if nothing were emptied, as the boxes start out
        // blank.
        chooseDivision(window, QStringLiteral("B"));
        QCOMPARE(window.txtTeachName->text(), QStringLiteral("ANNE  WANJIRU"));

        chooseDivision(window, QStringLiteral("A"));
        QTEST(window.txtTeachID->text(), "code");
        QTEST(window.txtTeachName->text(), "name");
        QTEST(window.txtShortName->text(), "shortName");
        QTEST(window.chkFirst->isChecked(), "ticked");
        // Showing a stored teacher is no typing: no name search opens the list.
        QVERIFY(!window.picker()->isListShown());
    }

    // Enter looks the typed code up by the number its whole text holds.
    void enterLooksUpCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");      // empty: not found
        QTest::addColumn<QString>("shortName"); // as left in the box
        QTest::newRow("code") << "207" << "SMITH JOHN  ODHIAMBO" << "SJO";
        QTest::newRow("zeros") << "0207" << "SMITH JOHN  ODHIAMBO" << "SJO";
        // Employee 12 exists, so this row would find SMART K if only the leading digits were read.
        // The text as a whole is no number, and the code counts as not found.
        QTest::newRow("trailing letter") << "12X" << "" << "OLD";
        QTest::newRow("leading letter") << "X12" << "" << "OLD";
        QTest::newRow("unknown") << "999" << "" << "OLD";
    }
    void enterLooksUpCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        frmClassTeacher& window = open();
        chooseDivision(window, QStringLiteral("A"));
        // Marks left in both boxes tell a box that was emptied from one that was not touched. When
        // the code is not found the name is emptied, but the short name keeps "OLD".
        window.txtTeachName->setText(QStringLiteral("OLD NAME"));
        window.txtShortName->setText(QStringLiteral("OLD"));
        // Keys typed into the box would start the name search, a division being chosen. The code
        // is put in through the picker instead, so that Enter alone is tested.
        window.picker()->setCodeSilently(typed);
        testsupport::MessageLog log;
        QTest::keyClick(window.txtTeachID, Qt::Key_Return);

        QCOMPARE(window.txtTeachName->text(), name);
        QTEST(window.txtShortName->text(), "shortName");
        if (name.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{QStringLiteral("Teacher not found!")});
            QCOMPARE(log.messages().first().title, QStringLiteral("Class Teacher"));
            // The code not found is left selected, so the next key typed replaces it.
            QCOMPARE(window.txtTeachID->selectedText(), typed);
        } else {
            QVERIFY(log.texts().isEmpty());
        }
        QVERIFY(!window.picker()->isListShown());
    }

    // Typing searches other names by their beginning once a division is
    // chosen; before that only the list button and the Down arrow do.
    void searchesByNamePrefix()
    {
        frmClassTeacher& window = open();
        // Typed in small letters and held in capitals, the way the names are stored.
        QTest::keyClicks(window.txtTeachID, QStringLiteral("sm"));
        QCOMPARE(window.txtTeachID->text(), QStringLiteral("SM"));
        QVERIFY(!window.picker()->isListShown());

        // The button searches for what the box already holds, "SM", and lists both matches by
        // rising code. SMART has no short name, so its row ends in an empty column.
        window.cmdAdd->click();
        QVERIFY(window.picker()->isListShown());
        QCOMPARE(testsupport::gridRows(window.picker()->list()),
                 (QStringList{"12|SMART  K|", "207|SMITH JOHN  ODHIAMBO|SJO"}));
        // The list drops down whole inside the window, codes under the code box, names beside them.
        const QTableView* list = window.picker()->list();
        // The sizes are taken from the window's own boxes, not from fixed numbers, so the check
        // holds when the layout or the font changes.
        QCOMPARE(list->columnWidth(0), window.txtTeachID->width());
        QVERIFY(list->columnWidth(1) > window.txtTeachName->width() / 2);
        QCOMPARE(list->height(), window.picker()->listHeight());
        QVERIFY(list->geometry().bottom() < window.height());
        QTest::keyClick(window.cmdAdd, Qt::Key_Escape);
        QVERIFY(!window.picker()->isListShown());

        // The Down arrow also moves the focus into the list, so that a row can be picked by
        // keyboard. Escape closes the list and must give the focus back to the code box, or typing
        // would go nowhere.
        QTest::keyClick(window.txtTeachID, Qt::Key_Down);
        QVERIFY(window.picker()->isListShown());
        QCOMPARE(testsupport::gridRows(window.picker()->list()).size(), 2);
        QCOMPARE(window.focusWidget(), window.picker()->list());
        QTest::keyClick(window.picker()->list(), Qt::Key_Escape);
        QVERIFY(!window.picker()->isListShown());
        QCOMPARE(window.focusWidget(), window.txtTeachID);

        // Division A has no stored teacher, so choosing it empties the code box. The keys that
        // follow therefore search for "SMI" and not for "SMSMI".
        chooseDivision(window, QStringLiteral("A"));
        QTest::keyClicks(window.txtTeachID, QStringLiteral("smi"));
        QVERIFY(window.picker()->isListShown());
        QCOMPARE(testsupport::gridRows(window.picker()->list()), (QStringList{"207|SMITH JOHN  ODHIAMBO|SJO"}));
        // The box now holds "SMIZ", which begins nobody's other names. A search that finds nothing
        // closes the list again.
        QTest::keyClicks(window.txtTeachID, QStringLiteral("Z"));
        QVERIFY(!window.picker()->isListShown());
    }

    // A row taken from the list, by click or Enter, fills the three boxes and
    // starts no search of its own.
    void listPickFillsBoxes_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("click") << false;
        QTest::newRow("enter") << true;
    }
    void listPickFillsBoxes()
    {
        QFETCH(bool, byEnter);
        frmClassTeacher& window = open();
        chooseDivision(window, QStringLiteral("A"));
        QTest::keyClicks(window.txtTeachID, QStringLiteral("S"));
        QTableView* list = window.picker()->list();
        QCOMPARE(list->model()->rowCount(), 2);
        // The list runs by code, so row 0 is employee 12 and row 1 is 207. Taking the second row
        // shows that the current row counts, not just the first.
        list->setCurrentIndex(list->model()->index(1, 1));
        testsupport::MessageLog log;
        // Enter is sent to the list as a key. The click is given as the list's own signal with the
        // current index, which needs no mouse position.
        if (byEnter)
            QTest::keyClick(list, Qt::Key_Return);
        else
            emit list->clicked(list->currentIndex());

        QCOMPARE(window.txtTeachID->text(), QStringLiteral("207"));
        QCOMPARE(window.txtTeachName->text(), QStringLiteral("SMITH JOHN  ODHIAMBO"));
        QCOMPARE(window.txtShortName->text(), QStringLiteral("SJO"));
        QVERIFY(!window.picker()->isListShown());
        // A search for the written code would have emptied the list.
        QCOMPARE(list->model()->rowCount(), 2);
        QVERIFY(log.texts().isEmpty());
    }

    // The save replaces the division's row of the signed-in year, storing the
    // code as trimmed digits without leading zeros, employee or not.
    void saveReplacesDivisionRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ticked") << "207" << true << "4|12|A|207|Y";
        // The code is stored by its number: "0207" becomes 207, the form in which the same teacher
        // is found again in other rows.
        QTest::newRow("leading zero") << "0207" << false << "4|12|A|207|N";
        QTest::newRow("blanks") << " 207 " << true << "4|12|A|207|Y";
        QTest::newRow("no employee") << "999" << false << "4|12|A|999|N";
        // Division A already has teacher 40, stored with N. Saving 40 again with the tick brings
        // no question about a second division, because the division's own row is not another one,
        // and the row changes to Y.
        QTest::newRow("same teacher again") << "40" << true << "4|12|A|40|Y";
    }
    void saveReplacesDivisionRow()
    {
        QFETCH(QString, typed);
        QFETCH(bool, tick);
        QFETCH(QString, stored);
        storeClassTeacher(kYear, 12, QStringLiteral("A"), QStringLiteral("40"), QStringLiteral("N"));
        // The same class and division in the year before. The save must narrow its replacement to
        // the signed-in year, or this row would be lost.
        storeClassTeacher(kYear - 1, 12, QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("N"));
        frmClassTeacher& window = open();
        chooseDivision(window, QStringLiteral("A"));
        window.picker()->setCodeSilently(typed);
        window.chkFirst->setChecked(tick);
        testsupport::MessageLog log;
        window.cmdSave->click();

        QVERIFY(log.texts().isEmpty());
        QCOMPARE(storedRows(), (QStringList{"3|12|A|12|N", stored}));
        // After a save the button stays off until a division is chosen, so a second click cannot
        // store the same choice again.
        QVERIFY(!window.cmdSave->isEnabled());
        chooseDivision(window, QStringLiteral("B"));
        QVERIFY(window.cmdSave->isEnabled());
    }

    // A teacher who already heads another class or division of the signed-in
    // year is saved only after Yes; one of another year is no question.
    void asksBeforeSecondDivision_data()
    {
        QTest::addColumn<int>("otherYear");
        QTest::addColumn<int>("otherClass");
        QTest::addColumn<QString>("otherDivision");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<bool>("saved");
        // The two apostrophes on each side of the class and division are part of the text shown.
        // C++ does not fold them into one, so the window must send them doubled too.
        const QString otherClassQuestion = QStringLiteral("You have already assigned to ''TWO A''.Do you want to assign.");
        const QString otherDivisionQuestion =
            QStringLiteral("You have already assigned to ''ONE B''.Do you want to assign.");
        QTest::newRow("other class, No") << kYear << 13 << "A" << false << otherClassQuestion << false;
        QTest::newRow("other class, Yes") << kYear << 13 << "A" << true << otherClassQuestion << true;
        QTest::newRow("other division, No") << kYear << 12 << "B" << false << otherDivisionQuestion << false;
        QTest::newRow("other division, Yes") << kYear << 12 << "B" << true << otherDivisionQuestion << true;
        // The answer No is set here as well, but no question comes up to use it, so the save goes
        // through.
        QTest::newRow("other year") << kYear - 1 << 13 << "A" << false << "" << true;
    }
    void asksBeforeSecondDivision()
    {
        QFETCH(int, otherYear);
        QFETCH(int, otherClass);
        QFETCH(QString, otherDivision);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(bool, saved);
        storeClassTeacher(otherYear, otherClass, otherDivision, QStringLiteral("207"), QStringLiteral("N"));
        const QString other = QStringLiteral("%1|%2|%3|207|N").arg(otherYear).arg(otherClass).arg(otherDivision);
        frmClassTeacher& window = open();
        chooseDivision(window, QStringLiteral("A"));
        // Typed with a leading zero while the other row holds "207": the search for other
        // divisions must compare the code as it will be stored, or the question would not come.
        window.picker()->setCodeSilently(QStringLiteral("0207"));
        testsupport::MessageLog log;
        // The answer is laid down before the click, because the question is asked and answered
        // inside it.
        log.answerNext(yes ? ui::MsgAnswer::Yes : ui::MsgAnswer::No);
        window.cmdSave->click();

        if (question.isEmpty()) {
            QVERIFY(log.texts().isEmpty());
        } else {
            QCOMPARE(log.texts(), QStringList{question});
            QCOMPARE(log.messages().first().title, QStringLiteral("Select another Teacher?"));
            QCOMPARE(log.messages().first().buttons, ui::MsgButtons::YesNo);
        }
        QStringList expected{other};
        if (saved)
            expected << QStringLiteral("4|12|A|207|N");
        // The other row may sort before or after the new one: "3|13|A|207|N" comes before
        // "4|12|A|207|N", while "4|12|B|207|N" comes after it.
        expected.sort();
        QCOMPARE(storedRows(), expected);
        QCOMPARE(window.cmdSave->isEnabled(), !saved);
    }

    // An empty code saves nothing and says nothing; without a division the
    // save is refused.
    void refusesIncompleteSave_data()
    {
        QTest::addColumn<bool>("division");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        // Three blanks count as an empty code, since the code is trimmed before it is judged.
        QTest::newRow("empty code") << true << "   " << QStringList{};
        QTest::newRow("no division") << false << "207" << QStringList{"Please select a Division"};
    }
    void refusesIncompleteSave()
    {
        QFETCH(bool, division);
        QFETCH(QString, typed);
        // Teacher 207 already heads TWO A, so a save that went on without a division would ask
        // about a second one. The only message expected is the one about the division, which shows
        // that it is checked first.
        storeClassTeacher(kYear, 13, QStringLiteral("A"), QStringLiteral("207"), QStringLiteral("N"));
        frmClassTeacher& window = open();
        if (division)
            chooseDivision(window, QStringLiteral("A"));
        window.picker()->setCodeSilently(typed);
        testsupport::MessageLog log;
        window.cmdSave->click();

        QTEST(log.texts(), "messages");
        // Where nothing is said, the focus put back in the code box is the one sign to the user of
        // what is wanting.
        if (!log.messages().isEmpty())
            QCOMPARE(log.messages().first().title, QStringLiteral("Class Teacher"));
        else
            QCOMPARE(window.focusWidget(), window.txtTeachID);
        QCOMPARE(storedRows(), QStringList{"4|13|A|207|N"});
        QVERIFY(window.cmdSave->isEnabled());
    }

    // A code is stored whether an employee has it or not, but the teacher the
    // window showed (found on Enter, or taken from the list) and another
    // workstation then took off the staff list is refused, naming it as the
    // list named it, as is a code typed of a member of staff deleted, and a
    // class and a division deleted meanwhile.
    void refusesWhatWasDeletedMeanwhile_data()
    {
        QTest::addColumn<bool>("lookUp");
        QTest::addColumn<QStringList>("deletion");
        QTest::addColumn<QString>("message");
        const QString teacherDeleted =
            QStringLiteral("The member of staff \"SJO\" was deleted: the class teacher is not saved.");
        QTest::newRow("teacher shown") << true << QStringList{"DELETE FROM Employee WHERE Emp_Code = 207"}
                                       << teacherDeleted;
        // The code is typed but not looked up, so the window shows no name, yet the refusal still
        // names "SJO". Code 999, which never had an employee, is stored in
        // saveReplacesDivisionRow; 207 is refused because its employee was deleted.
        QTest::newRow("teacher typed") << false << QStringList{"DELETE FROM Employee WHERE Emp_Code = 207"}
                                       << teacherDeleted;
        // The class's divisions go as well as the class, so two refusals would fit. The one naming
        // the class is expected, as it tells the user more than a missing division would.
        QTest::newRow("class") << true
                               << QStringList{"DELETE FROM ClassDivision WHERE classid = 12",
                                              "DELETE FROM Classes WHERE nclassid = 12"}
                               << "The class \"ONE\" was deleted: the class teacher is not saved.";
        QTest::newRow("division") << true
                                  << QStringList{"DELETE FROM ClassDivision WHERE divisionid = 'A'",
                                                 "DELETE FROM Division WHERE divname = 'A'"}
                                  << "The division A was deleted: the class teacher is not "
                                     "saved.";
        // Class and division both still exist, and only the row joining them for the year is gone.
        // This gets words of its own, as nothing was deleted from the lists themselves.
        QTest::newRow("division taken off the class")
            << true << QStringList{"DELETE FROM ClassDivision WHERE classid = 12 AND divisionid = 'A'"}
            << "The class \"ONE\" has no division \"A\" in the year (it may have been removed at another "
               "workstation): the class teacher is not saved.";
    }
    void refusesWhatWasDeletedMeanwhile()
    {
        QFETCH(bool, lookUp);
        QFETCH(QStringList, deletion);
        QFETCH(QString, message);
        frmClassTeacher& window = open();
        chooseDivision(window, QStringLiteral("A"));
        window.picker()->setCodeSilently(QStringLiteral("207"));
        // Looked up while the employee still exists, so that the window shows the teacher before
        // the deletion. After it the code would not be found.
        if (lookUp)
            QVERIFY(window.picker()->lookUp());
        // Run after the window has read its class, division and teacher, so the save must check
        // them afresh in the database and not rely on what the boxes show.
        for (const QString& statement : deletion)
            exec(statement);
        testsupport::MessageLog log;
        window.cmdSave->click();

        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().title, QStringLiteral("Class Teacher"));
        QCOMPARE(storedRows(), QStringList());
        QVERIFY(window.cmdSave->isEnabled());
    }

    // A division's class teacher kept naming a member of staff gone under an
    // earlier release is shown by its code alone; another workstation then
    // gives the row a teacher through the list of rows naming deleted
    // entries. Save in the window still showing the gone code is refused in
    // words, and the row keeps the teacher given.
    void staleSaveOfGoneTeacherIsRefused()
    {
        // Stored by an earlier release as '009', written '9' by the upgrade.
        storeClassTeacher(kYear, 12, QStringLiteral("A"), QStringLiteral("009"), QStringLiteral("N"));
        // Must come before the window opens: it is the upgraded code, 9, that the window reads and
        // would later write back.
        upgradeRowsOfEarlierReleases(modMain::gcnMain());
        frmClassTeacher& window = open();
        chooseDivision(window, QStringLiteral("A"));
        QCOMPARE(window.txtTeachID->text(), QStringLiteral("9"));
        const QVector<db::OrphanRows> listed = db::listedOrphanRows(modMain::gcnMain());
        // Checked before the first group is used: a failed comparison leaves the test here, so an
        // empty list is never read from.
        QCOMPARE(listed.size(), 1);
        db::giveOrphanRows(modMain::gcnMain(), listed.constFirst(), 40);
        testsupport::MessageLog log;
        window.cmdSave->click();

        QCOMPARE(log.texts(),
                 QStringList{"The member of staff 9 no longer exists: the class teacher is not saved."});
        // Were the save to go through, the 9 still in the box would replace the 40 just given, and
        // the row would name a deleted entry once more.
        QCOMPARE(storedRows(), QStringList{"4|12|A|40|N"});
        QVERIFY(window.cmdSave->isEnabled());
    }

    // A failure in the save's insert leaves the division's old teacher stored and is shown.
    void failedSaveKeepsOldRow()
    {
        storeClassTeacher(kYear, 12, QStringLiteral("A"), QStringLiteral("40"), QStringLiteral("Y"));
        // Refused only after the old row is in, as that row is an insert into the same table.
        stafftest::refuseInserts(QStringLiteral("ClassTeacher"));
        frmClassTeacher& window = open();
        chooseDivision(window, QStringLiteral("A"));
        window.picker()->setCodeSilently(QStringLiteral("207"));
        testsupport::MessageLog log;
        window.cmdSave->click();

        QCOMPARE(log.messages().size(), 1);
        QVERIFY2(log.last().contains(QStringLiteral("no new rows")), qPrintable(log.last()));
        QCOMPARE(log.messages().first().title, QStringLiteral("Class Teacher"));
        // The old teacher and the tick are both back: whatever the save did to the row before its
        // insert failed has to be undone with it.
        QCOMPARE(storedRows(), QStringList{"4|12|A|40|Y"});
        QVERIFY(window.cmdSave->isEnabled());
    }

    // The window is asked for by its name as text, so renaming the class without its registration
    // would fail here. The test deletes this window itself, as m_window does not hold it.
    void menuOpensWindow()
    {
        QWidget* opened = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmClassTeacher"));
        QVERIFY(qobject_cast<frmClassTeacher*>(opened));
        delete opened;
    }

private:
    frmClassTeacher& open()
    {
        m_window = std::make_unique<frmClassTeacher>();
        // The window is owned by m_window. If closing deleted it as well, the pointer would delete
        // it a second time.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->show();
        return *m_window;
    }

    // Setting the index from code does not send the signal a user's choice sends, so the handler
    // is called directly. A division that is not offered gives index -1, which leaves none chosen.
    static void chooseDivision(frmClassTeacher& window, const QString& division)
    {
        window.cmbDivision->setCurrentIndex(window.cmbDivision->findText(division));
        window.cmbDivision_Click();
    }

    // Kept outside the tests because a failed check returns from the test at once; cleanup() then
    // still finds the window and removes it.
    std::unique_ptr<frmClassTeacher> m_window;
};

} // namespace tst_class_teachers

SCHOOL_TEST_MAIN(tst_class_teachers::ClassTeachersTest)
#include "tst_class_teachers.moc"
