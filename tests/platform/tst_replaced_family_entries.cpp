// The window families, and the windows beside them, save a row naming the
// entry their list shows chosen: a class's level, a state's country, a
// parent's profession, an item's group, a title's category and author, the
// class a fee account is linked for or whose fees are set, a subject group's
// teacher, the route of the student Admission shows, the contribution whose
// allowances are ticked, a target grade's assessment type, a primary mark
// sheet's and a topic list's assessment type, a lesson topic's subject, and
// the languages, special-attention areas, hobbies and class group Admission
// saves with the student.
// While the window is open another workstation deletes that entry (nothing
// names it yet) and makes a new one, which the numbering gives the same
// number: the Save is refused in words naming both, nothing saved. The entry
// renamed meanwhile is the same entry, and saves as an entry left alone does.
// One window a row, through its clicks.
#include "academic/class_division_window.h"
#include "academic/class_master.h"
#include "admission/admission_window.h"
#include "../lesson_plans/plan_fixture.h"
#include "../report_cards/mark_sheet_fixture.h"
#include "assessment/mark_target_window.h"
#include "code_tables/state_window.h"
#include "fees/fee_accounts_window.h"
#include "library/title_ace_window.h"
#include "lesson_plans/topic_window.h"
#include "library/title_window.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/batch_grid_form.h"
#include "platform/ui/master_form.h"
#include "platform/ui/window_registry.h"
#include "report_cards/topics_covered_window.h"
#include "shell/mod_main.h"
#include "staff/contribution_allowances_window.h"
#include "stores/items_window.h"
#include "students/parent_master_window.h"
#include "support/cell_typing.h"
#include "support/list_answers.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"
#include "support/test_support.h"
#include "timetable/subject_group_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace tst_replaced_family_entries {

namespace {

// Runs one seed statement on the main connection, with no bound values. A statement that needs
// values bound, such as the term dates in seedTargets, goes to gcnMain().exec directly instead.
void exec(const QString& sql)
{
    modMain::gcnMain().exec(sql);
}

// Sets a list by its text, from the program's side: Qt sends currentIndexChanged for this but not
// activated, which it keeps for a pick by the user. A window that works from activated or from its
// own click handler therefore needs that step added after the call, as pick and several of the
// openers below do.
void choose(QComboBox* list, const QString& text)
{
    // findText gives -1 for a text the list does not hold, and setting -1 clears the choice. The
    // check below then fails with the missing text as its message, so a seed that no longer
    // matches its window is named.
    list->setCurrentIndex(list->findText(text));
    // A failed check returns from this helper alone. The caller carries on with nothing chosen, so
    // later failures in the same row may only follow from this first one.
    QVERIFY2(list->currentIndex() >= 0, qPrintable(text));
}

using OpenWindow = testsupport::ShownEntryWindow;
using Family = testsupport::ShownEntryCase;

// ---- CodeTableForm: Class Setup, its level ----

void classShowingPrimary(OpenWindow& open)
{
    // Each opener follows this pattern: show the window, fill it until one Save would store the
    // row, leave the click that saves in open.save, and hand the window to open. Nothing is saved
    // here, which leaves room for the chosen entry to be changed between the filling and the Save.
    auto w = std::make_unique<academic::frmClass>();
    w->show();
    w->cmdOprn[ui::CodeTableForm::New]->click();
    // Typed as key events, in small letters, while the case counts the class as 'GRADE ONE'. The
    // capitals have to come from the window's handling of the typing, which setText would not go
    // through in the same way.
    QTest::keyClicks(w->txtClassName, QStringLiteral("grade one"));
    // The levels are in the list called cmbCategory. PRIMARY is number 2 in the case's seed, and
    // nLevelID = 2 is what the saved class is counted by.
    choose(w->cmbCategory, QStringLiteral("PRIMARY"));
    choose(w->cmbNoPeriods, QStringLiteral("8"));
    // A plain pointer taken before the move below, which leaves w null. The save action runs after
    // this function has returned and is good for as long as open.window holds the window, so it
    // must not be called once that is reset.
    auto* window = w.get();
    open.save = [window] { window->cmdOprn[ui::CodeTableForm::Save]->click(); };
    open.window = std::move(w);
}

// ---- MasterForm, the id-and-name navigator: State, its country ----

void stateShowingKenya(OpenWindow& open)
{
    auto w = std::make_unique<code_tables::frmState>();
    w->show();
    w->cmdAdd->click();
    // txtFields[1] takes the state's name. It is typed small and counted as 'NAIROBI', as with the
    // class name above.
    QTest::keyClicks(w->navigator().txtFields[1], QStringLiteral("nairobi"));
    // KENYA is country 2 of the seed. INDIA stands beside it as number 1, so the number saved
    // tells the chosen entry from the first in the list.
    choose(w->cmbCountry, QStringLiteral("KENYA"));
    auto* window = w.get();
    open.save = [window] { window->cmdUpdate->click(); };
    open.window = std::move(w);
}

// ---- BoundDataForm: Parent Master, the parent's profession ----

void parentShowingEngineer(OpenWindow& open)
{
    auto w = std::make_unique<students::frmParentMaster>();
    w->show();
    w->cmdAdd->click();
    // The code typed here is what the case finds the row by: nParentCode = 41 together with
    // nProfessionId = 2. Changing one means changing the other.
    QTest::keyClicks(w->txtFields[0], QStringLiteral("41"));
    QTest::keyClicks(w->txtFields[1], QStringLiteral("ONEIL"));
    QTest::keyClicks(w->txtFields[2], QStringLiteral("HILL ROAD"));
    choose(w->cmbPFProfession, QStringLiteral("ENGINEER"));
    // choose does not send activated, so the window's own handler is called with the chosen index,
    // as a click on the entry would have it. Without this the window would show ENGINEER but would
    // not have been told of the pick.
    w->cmbPFProfession_Click(w->cmbPFProfession->currentIndex());
    auto* window = w.get();
    open.save = [window] { window->cmdUpdate->click(); };
    open.window = std::move(w);
}

// ---- StoresRecordForm: Items, the item's group ----

void itemShowingSpices(OpenWindow& open)
{
    auto w = std::make_unique<stores::frmItems>();
    w->show();
    w->tbrOprn.newButton()->click();
    // Typed small and counted as 'PEPPER', so the field has to get key events. The rate and tax
    // below are plain figures and are set directly.
    QTest::keyClicks(w->txtName, QStringLiteral("pepper"));
    w->txtRate->setText(QStringLiteral("5"));
    w->txtTax->setText(QStringLiteral("0"));
    // SPICES is group 2 in the case's seed, which also adds the category the group belongs to and
    // the Kilogram unit chosen next. A list without its seeded row would fail in choose.
    choose(w->dbcGroup, QStringLiteral("SPICES"));
    choose(w->dbcUnit, QStringLiteral("Kilogram"));
    auto* window = w.get();
    open.save = [window] { window->tbrOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- Book Titles: the title's category, and its author ----

void titleShowingOdes(OpenWindow& open, bool withAuthor)
{
    // Serves two cases on the same seed. With withAuthor false the category is the entry put to
    // the test and the title has no author; with it true an author is chosen as well, and the case
    // replaces that author while the category is left alone.
    auto w = std::make_unique<library::frmTitle>();
    w->show();
    w->cmdOprn.newButton()->click();
    QTest::keyClicks(w->txtAceCode, QStringLiteral("od"));
    QTest::keyClicks(w->txtTitle, QStringLiteral("ODES"));
    choose(w->dbcCategory, QStringLiteral("POETRY"));
    choose(w->dbcPublisher, QStringLiteral("PENGUIN"));
    if (withAuthor) {
        choose(w->dbcAuthor, QStringLiteral("ANNA SMITH"));
        // Stands for the user's pick, which setting the index does not signal. The author case
        // counts rows of TitleAuthor and not a column of Titles, so the window has to take the
        // author in as a pick and not merely show the name.
        emit w->dbcAuthor->activated(w->dbcAuthor->currentIndex());
    }
    w->txtPrice->setText(QStringLiteral("12"));
    w->txtCopies->setText(QStringLiteral("1"));
    auto* window = w.get();
    // One holder shared by the save and done actions, which are separate copies of their captures:
    // what save puts in it, done can read. The QPointer inside turns null when the copies window
    // is destroyed, so neither action is left with a pointer to a window that has gone.
    auto ace = std::make_shared<QPointer<library::frmTitleAce>>();
    // Save opens the copies window; its Save stores the title.
    open.save = [window, ace] {
        // The copies window exists only as a result of this click, so it is asked for afterwards
        // and not when the title window is opened.
        window->cmdOprn.saveButton()->click();
        *ace = window->aceWindow();
        // A Save that opens no copies window leaves nothing to click. The second click is skipped
        // then, and the test can go on to look at what was said and what was stored.
        if (*ace)
            QTest::mouseClick((*ace)->cmdSave, Qt::LeftButton);
    };
    // The copies window is not held by open.window, so it is deleted here. data() is null if the
    // window has already gone or was not opened, and deleting null does nothing.
    open.done = [ace] { delete ace->data(); };
    open.window = std::move(w);
}

// The entry each title case replaces, POETRY or ANNA SMITH, has the highest number in its list.
// That is the number a numbering of highest plus one would give again after the entry is deleted.
// The other seeds in this file put the entry to be replaced last in the same way.
void seedTitles()
{
    exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'SCIENCE'), (2, 'POETRY')"));
    exec(QStringLiteral("INSERT INTO Publishers (npubid, spubname) VALUES (1, 'PENGUIN')"));
    // The window shows an author as first name, space, last name: row 2 is chosen as ANNA SMITH,
    // and its replacement, RAVI and DAS, is named RAVI DAS in the refusal.
    exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname, slastname) VALUES (1, 'ISAAC', 'NEWTON'), "
                        "(2, 'ANNA', 'SMITH')"));
}

// ---- Fee - Accounts Link: the class whose fee is linked ----

void seedFeeAccounts()
{
    // The numbers start at 4 so that a class's number differs from its place in the list: GRADE 5
    // is the second entry but is class 5. Saving the place in the list in mistake for the number
    // would not pass.
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (4, 'GRADE 4'), (5, 'GRADE 5')"));
    exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES ('TUITION')"));
}

// GRADE 5 is class 5, and the row is counted by nClassId = 5 with the account code 501 typed
// below. The fee is chosen too but is not the entry replaced.
void feeAccountOfGrade5(OpenWindow& open)
{
    auto w = std::make_unique<fees::frmFeeAccounts>();
    w->show();
    choose(w->dcbClass, QStringLiteral("GRADE 5"));
    choose(w->dcbFees, QStringLiteral("TUITION"));
    QTest::keyClicks(w->txtAccountCode, QStringLiteral("501"));
    auto* window = w.get();
    // Here the button that stores the link is cmdInsert, pressed with a real mouse click. The
    // pointer it uses belongs to open.window after the move below.
    open.save = [window] { QTest::mouseClick(window->cmdInsert, Qt::LeftButton); };
    open.window = std::move(w);
}

// ---- Subject Groups: a row's teacher ----

void seedSubjectGroups()
{
    // The year is set before the window is opened, and the ClassSubjects row below is of the same
    // year 3. With another year here, MUSIC would not be a subject of class V for the year in use.
    modMain::gnYearId = 3;
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'V')"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (1, 'MUSIC', 'MUS', 0)"));
    // Links MUSIC to class V for year 3, with ngroupid 0, so that the subject can be picked once
    // the class has been.
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                        "VALUES (3, 1, 0, 1, 2)"));
    // The teacher list shows title, other names and surname run together: 'MR', 'CARL', 'MUSA' is
    // picked as MRCARLMUSA. The replacement 'MS', 'DORA', 'KAMAU' is named MSDORAKAMAU in the
    // refusal for the same reason. A change to one of these columns has to be carried into both
    // texts.
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                        "(8, 'MS', 'ANN', 'LEE', 'ANN'), (9, 'MR', 'CARL', 'MUSA', 'CAR')"));
}

// An entry of the list picked as the user picks it.
void pick(QComboBox* list, const QString& text)
{
    // Adds the activated signal that choose leaves out. If the text is missing, choose has already
    // recorded the failure, and the signal is then sent with index -1.
    choose(list, text);
    emit list->activated(list->currentIndex());
}

// The picks go in the order the window depends on: the class, then a subject of that class, then
// the teacher and the group. Carl is member of staff 9, the entry the case replaces.
void subjectGroupOfCarl(OpenWindow& open)
{
    auto w = std::make_unique<timetable::frmSubjectGroup>();
    w->show();
    pick(w->cmbClass, QStringLiteral("V"));
    pick(w->cmbSubject, QStringLiteral("MUSIC"));
    pick(w->cmbTeacher, QStringLiteral("MRCARLMUSA"));
    pick(w->cmbGroup, QStringLiteral("1"));
    // Moves the four picks into the grid as a row. It is the grid's row, not the lists above it,
    // that the Save is meant to store, so the teacher replaced is one already put into a row.
    QTest::mouseClick(w->cmdDown, Qt::LeftButton);
    // Shows that the row was taken. If not, the function returns here with open.window and
    // open.save still unset and w destroyed, so the failure points to the setup and not to the
    // Save.
    QCOMPARE(w->flxSub->rowCount(), 2);
    auto* window = w.get();
    open.save = [window] { QTest::mouseClick(window->cmdSave, Qt::LeftButton); };
    open.window = std::move(w);
}

// ---- Admission: the route of the student shown ----

void seedStudentOnSouth()
{
    // Year 1 is added and made the current year before the rows that name it. ClassDivision and
    // StudentClass below both carry year 1, class 1 and division A, so the student belongs to a
    // class and division that exist in the year the window works in.
    testsupport::addYear(1, QStringLiteral("2024-2025"), QDate(2024, 6, 1), QDate(2025, 3, 31));
    modMain::gnYearId = 1;
    // nHasGroup 0 means that the student needs no class group. seedStudentInGroups turns this to 1
    // for the one case that does.
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nHasGroup) VALUES (1, 'I', 0)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (1, 1, 'A')"));
    exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename) VALUES (1, 'NORTH'), (2, 'SOUTH')"));
    // The student is already on route 2, SOUTH, so the route case has nothing to choose: the entry
    // is there as soon as the student is shown. Religion and country are left out of the row, so a
    // 2 in either column later has to come from the Save.
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, saddress, spostoffice, sIAddress, sIPostoffice, "
                        "sactive, nrouteid, nlocid) VALUES ('5001', 'ASHA', 'ROSE VILLA', 'KOWDIAR', 'FLAT 4', "
                        "'PATTOM', 'Y', 2, 0)"));
    // Both parents are given, told apart by crelation. The mother's profession is counted on the
    // 'M' row, which starts without a profession here.
    exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, crelation, sparentname, sEmrContactNo) VALUES "
                        "('5001', 1, 'F', 'RAVI', '111'), ('5001', 2, 'M', 'LATA', '999')"));
    // The row leaves ngroupid out, so the class group case, which counts ngroupid = 2 for this
    // student, finds it only after a Save that stored the group.
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('5001', 1, 1, 'A')"));
}

// Opens Admission on student 5001 in edit mode, with one change waiting to be saved. The route
// case uses it as it stands, and the other Admission cases build on it through admissionChoosing
// and admissionThen, so a change here reaches all of them.
void admissionShowingSouth(OpenWindow& open)
{
    // The window is made by the registry under its name and comes back as a plain pointer of a
    // general type. The cast gives null both when nothing is registered under that name and when
    // the type is another one.
    auto* w = qobject_cast<admission::frmAdmission*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmAdmission")));
    QVERIFY(w);
    // Taken over at once, before further checks: if one of them fails and returns, the window is
    // still held by open.
    open.window.reset(w);
    w->show();
    w->cmdOprn[w->FindButton]->click();
    w->txtAdmnNo->setText(QStringLiteral("5001"));
    // The key handler is called directly, after the number is in the field, to make the window
    // look the student up.
    w->txtAdmnNo_KeyDown(13, 0);
    // Shows that the student was loaded, since SOUTH can come from nowhere but the route 2 in the
    // student's row. The Edit click below needs a student on show.
    QCOMPARE(w->cmbRoute->currentText(), QStringLiteral("SOUTH"));
    w->cmdOprn.editButton()->click();
    // Gives the Save something that can be seen. The student was on route 2 before, so counting by
    // route alone would find one row even if nothing had been saved; counting 'ASHA MARIE' with
    // route 2 gives 0 until the Save goes through and 1 after it. The religion and country cases
    // count by this name too.
    w->txtfname->setText(QStringLiteral("ASHA MARIE"));
    open.save = [w] { w->cmdOprn.saveButton()->click(); };
}

// ---- Admission's numbered lists: the religion, country and mother's
// profession chosen for the student ----

void seedStudentAndCodes()
{
    // The student comes first, then the code lists, and all of it before the window is opened. In
    // each list the entry the case chooses is number 2: CHRISTIAN, KENYA, FARMER.
    seedStudentOnSouth();
    exec(QStringLiteral("INSERT INTO Religion (Religionid, Religionname) VALUES (1, 'HINDU'), (2, 'CHRISTIAN')"));
    exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (1, 'INDIA'), (2, 'KENYA')"));
    exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (1, 'DOCTOR'), (2, 'FARMER')"));
}

// Admission showing student 5001, with `chosen` chosen in the list `list`.
std::function<void(OpenWindow&)> admissionChoosing(const char* list, const QString& chosen)
{
    // The closure is called long after this function has returned. The text is copied into it, but
    // list is kept as a bare pointer, so the name must be a string literal or something else that
    // outlives the table of cases.
    return [list, chosen](OpenWindow& open) {
        // Starts from the student already in edit mode, since the choice has to be part of the
        // same Save as the changed name.
        admissionShowingSouth(open);
        // Found by object name, so that one function serves lists for different cases. A renamed
        // list in the window compiles without complaint and is caught by the check below when the
        // test runs.
        auto* combo = open.window->findChild<QComboBox*>(QString::fromLatin1(list));
        QVERIFY(combo);
        choose(combo, chosen);
    };
}

// ---- Admission's lines of the student (a language, a special-attention
// area, a hobby) and the class group, each saved by its number ----

void seedStudentAndInterests()
{
    // None of these rows is tied to the student yet. The cases count StudLang, StudAttn and
    // StudHobbies for 5001, which start with no row for the student, so one row there shows a Save
    // that went through.
    seedStudentOnSouth();
    exec(QStringLiteral("INSERT INTO Languages (nLanguageId, tLanguage) VALUES (1, 'ENGLISH'), (2, 'TWI')"));
    exec(QStringLiteral("INSERT INTO SplAttn (id, Name) VALUES (1, 'READING'), (2, 'SPEECH')"));
    exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'CHESS'), (2, 'DRAMA')"));
}

// Admission showing student 5001, then `step` done in it.
std::function<void(OpenWindow&)> admissionThen(const std::function<void(admission::frmAdmission*)>& step)
{
    // step is copied into the closure, so a plain function such as addTwiAsGood or a lambda will
    // do. It runs after the student is on show and in edit mode, and its own failed checks do not
    // stop what follows it.
    return [step](OpenWindow& open) {
        admissionShowingSouth(open);
        // open.window holds the general window type, while the steps need Admission's own fields,
        // so the type is recovered here.
        auto* w = qobject_cast<admission::frmAdmission*>(open.window.get());
        QVERIFY(w);
        step(w);
    };
}

void addTwiAsGood(admission::frmAdmission* w)
{
    // The arrow fills the list, as opening it does.
    QTest::keyClick(w->cmbLanguage, Qt::Key_Down);
    // TWI is language 2 of the seed, the number StudLang is counted by. The proficiency goes into
    // the same line and is not put to the test.
    choose(w->cmbLanguage, QStringLiteral("TWI"));
    choose(w->cmbProficiency, QStringLiteral("Good"));
    // The language is saved from the lines in flxLanguage, so choosing it is not enough: the
    // button has to turn the choice into a line.
    QTest::mouseClick(w->cmdAddLang, Qt::LeftButton);
    // The student starts with no language, so one line means that this one was added. Unlike
    // flxSub in Subject Groups, this grid counts one row for one line.
    QCOMPARE(w->flxLanguage->rowCount(), 1);
}

void addSpeech(admission::frmAdmission* w)
{
    // As with the languages, the list is filled by the arrow key. Without it, choose would look
    // for SPEECH in a list not yet filled and fail.
    QTest::keyClick(w->cmbAttnArea, Qt::Key_Down);
    choose(w->cmbAttnArea, QStringLiteral("SPEECH"));
    QTest::keyClicks(w->txtAttnDescription, QStringLiteral("stammers"));
    QTest::mouseClick(w->cmdSplAttn, Qt::LeftButton);
    QCOMPARE(w->flxAttnNeed->rowCount(), 1);
}

// Hobbies have no button that adds a line: being selected in the list is what marks a hobby for
// the student, so this step ends with the selection.
void chooseDrama(admission::frmAdmission* w)
{
    const QList<QListWidgetItem*> drama = w->lstHobbies->findItems(QStringLiteral("DRAMA"), Qt::MatchExactly);
    // Makes sure there is exactly one match before first() is used, which must not be called on an
    // empty list.
    QCOMPARE(drama.size(), 1);
    drama.first()->setSelected(true);
}

// Class I is taught in two groups.
void seedStudentInGroups()
{
    seedStudentOnSouth();
    // Has to follow seedStudentOnSouth, which adds class 1 with nHasGroup 0. Run before it, the
    // update would find no row and change nothing.
    exec(QStringLiteral("UPDATE Classes SET nHasGroup = 1 WHERE nclassid = 1"));
    exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (1, 'SCIENCE'), (2, 'ARTS')"));
    // The row (1, 2) names group 2, the very entry the case replaces. That is why this case alone
    // has a last statement that removes the group's rows from ClassGroups.
    exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (1, 1), (1, 2)"));
}

// ---- Class - Division: the class whose divisions are set ----

void seedClassDivisions()
{
    // ClassDivision is counted by year 1, so the year has to be in force before the window is
    // opened. No ClassDivision row is seeded, so the count for class 2 starts at 0.
    modMain::gnYearId = 1;
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'ONE'), (2, 'TWO')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
}

// Here the class is what the whole window is about and not a field of a record: the case replaces
// class 2 while its division A waits in the grid to be saved.
void divisionsOfTwo(OpenWindow& open)
{
    auto w = std::make_unique<academic::frmclassdivision>();
    w->show();
    choose(w->cmbClass, QStringLiteral("TWO"));
    // choose sends no activated, so the handler is called for the window to take up class TWO. It
    // comes before the division is added, since the grid belongs to the class.
    w->cmbClass_Click();
    choose(w->cmbDivision, QStringLiteral("A"));
    w->cmdAddFlex->click();
    // One row for the one division added. Without it the Save would have nothing to store, and a
    // count of 0 would not show that the Save had been refused.
    QCOMPARE(w->flexDivision->rowCount(), 1);
    auto* divisions = w.get();
    open.save = [divisions] { divisions->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- Class Fee Setup, a keyed grid: the class whose fees are set ----

void seedClassFees()
{
    // The year and the class are later chosen by number, so 1 here and class 4 below must agree
    // with the selectId calls in classFeesOfGrade4. The fee is chosen by its name, and its number
    // is left to the table.
    testsupport::addYear(1, QStringLiteral("2024-2025"), QDate(2024, 6, 1), QDate(2025, 3, 31));
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (3, 'GRADE 3'), (4, 'GRADE 4')"));
    exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES ('TUITION')"));
}

// This window is a general grid form set up under the name frmFeeSet, with no class of its own
// used here. Its lists are therefore found by object name and its cells by column number.
void classFeesOfGrade4(OpenWindow& open)
{
    auto* w = qobject_cast<ui::BatchGridForm*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmFeeSet")));
    QVERIFY(w);
    open.window.reset(w);
    w->show();
    // selectId reports whether the number is in the list, so a year or class that the seed no
    // longer gives fails here, before anything is typed.
    QVERIFY(w->findChild<ui::LookupCombo*>(QStringLiteral("dbcYear"))->selectId(1));
    QVERIFY(w->findChild<ui::LookupCombo*>(QStringLiteral("dbcClass"))->selectId(4));
    w->cmdNew->click();
    QTableWidget* grid = w->grid();
    // The fee's cell in the first row is made current before its button is worked, so that the
    // answer goes into row 0, where the amount is typed afterwards.
    grid->setCurrentCell(0, 3);
    // The answer has to be in place before cellButton_Click, which puts up the list of fees and
    // would otherwise have no one to choose from it.
    auto lists = std::make_shared<testsupport::ListAnswers>();
    lists->choose(QStringLiteral("TUITION"));
    w->cellButton_Click(3);
    testsupport::typeIntoCell(grid, 0, 4, QStringLiteral("120"), true);
    // lists is not used in the action. Capturing it keeps the answerer alive for as long as the
    // action is, and so through the Save; dropped from the capture, it would be destroyed when
    // this function returns.
    open.save = [w, lists] { w->cmdSave->click(); };
}

// ---- Set Allowance For Contribution: the contribution ----

void seedContributions()
{
    // The numbers 6 and 7 differ from the places in the list, as in the fee accounts seed, so
    // PENSION has to be saved as 7 and not as the second entry.
    exec(QStringLiteral("INSERT INTO contribution (ctbrnid, ctbrnname, npercent) VALUES (6, 'GRATUITY', 2), "
                        "(7, 'PENSION', 5)"));
    exec(QStringLiteral("INSERT INTO Allowances (nallowanceid, nallowance) VALUES (1, 'HOUSING')"));
}

void allowancesOfPension(OpenWindow& open)
{
    auto* w = qobject_cast<staff::frmSelAll*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmSelAll")));
    QVERIFY(w);
    open.window.reset(w);
    w->show();
    choose(w->cmbCtbrn, QStringLiteral("PENSION"));
    // Tells the window that the contribution was picked, before an allowance is ticked. The ticks
    // belong to the contribution on show, so the order matters.
    emit w->cmbCtbrn->activated(w->cmbCtbrn->currentIndex());
    const QList<QListWidgetItem*> housing = w->lstAll->findItems(QStringLiteral("HOUSING"), Qt::MatchExactly);
    QCOMPARE(housing.size(), 1);
    // An allowance is marked by its tick, not by being selected as a hobby is. With no tick there
    // would be no SelectAll row for contribution 7 to count.
    housing.first()->setCheckState(Qt::Checked);
    open.save = [w] { QTest::mouseClick(w->cmdSave, Qt::LeftButton); };
}

// ---- Mark Target Grade: the assessment type ----

void seedTargets()
{
    // Year 2 is made current, and the term and the class subject below both name it. The term's
    // dates lie within the year's: September 1 to December 20, 2007, inside September 2007 to July
    // 2008.
    testsupport::addYear(2, QStringLiteral("2007-2008"), QDate(2007, 9, 1), QDate(2008, 7, 31));
    modMain::gnYearId = 2;
    // The dates are bound as values and not written into the text, which the exec helper has no
    // way to do.
    modMain::gcnMain().exec(
        QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (2, 'TERM 1', ?, ?, 2)"),
        {QDate(2007, 9, 1), QDate(2007, 12, 20)});
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'ONE', 2)"));
    // The grades are of a class subject's parts.
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (20, 'MATHS', 0), "
                        "(21, 'NUMBER', 20)"));
    // Class 1 is given subject 20, MATHS, alone. NUMBER, subject 21, names 20 as its main subject,
    // so it is the single part to be graded, and the window is expected to show one row.
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(2, 1, 0, 20, 5)"));
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName, cflag) VALUES (1, 'MID TERM', 0), "
                        "(2, 'END TERM', 0)"));
}

// END TERM is type 2. The class and the term are chosen first, as the grades on show are those of
// all three choices together.
void targetsOfEndTerm(OpenWindow& open)
{
    auto w = std::make_unique<assessment::frmMarkTarget>();
    w->show();
    choose(w->dbcClass, QStringLiteral("ONE"));
    choose(w->dbcTerm, QStringLiteral("TERM 1"));
    choose(w->dbcExamType, QStringLiteral("END TERM"));
    // Called once the three lists are set, to fill the subjects. Until then there is no row for
    // the check below or for the grade.
    w->dbcExamType_Click();
    QCOMPARE(w->dgdSubject->rowCount(), 1);
    QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
    // Puts the grade straight into the cell's item, after Edit has been pressed. The case counts
    // SubGrade rows with 'B' and type 2, so the letter here and the one in the count must agree.
    // The row and column exist because of the row count checked above.
    w->dgdSubject->item(0, 1)->setText(QStringLiteral("B"));
    auto* window = w.get();
    open.save = [window] { QTest::mouseClick(window->cmdSave, Qt::LeftButton); };
    open.window = std::move(w);
}

// ---- Primary Mark Sheet: the assessment type ----

void primarySheetOfEndTerm(OpenWindow& open)
{
    // The fixture hands back a sheet already open and in edit mode. The name has two spaces
    // between its parts and must be kept so: it is matched as text.
    auto w = marksheettest::primarySheetBeingEdited(QStringLiteral("END TERM"), QStringLiteral("JOHN  DOE"));
    // The pointer is tested first, so a sheet that did not open is not asked for its rows. A sheet
    // with no row would have no marks to save.
    QVERIFY(w && w->sheetRowCount() > 0);
    auto* window = w.get();
    open.save = [window] { window->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- Topic: the subject ----

void topicOfGrammar(OpenWindow& open)
{
    auto w = std::make_unique<lesson_plans::frmTopicDetails>();
    w->show();
    w->cmdOprn.newButton()->click();
    planfixture::pickId(w->cmbClass, 2);
    // The subject is picked after the class and by number. 21 is GRAMMAR in the school the fixture
    // adds, and the same 21 is the number the case replaces and counts topics by.
    planfixture::pickId(w->cmbSubject, 21);
    QTest::keyClicks(w->txtTitle, QStringLiteral("NOUNS"));
    auto* window = w.get();
    open.save = [window] { window->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- Topics Covered: the assessment type ----

void topicsCoveredOfEndTerm(OpenWindow& open)
{
    // Opened through the fixture under its name, but handed back as its own type, so its lists can
    // be used without the casts that Admission needs.
    auto w = reportcardtest::openWindow<report_cards::frmTopicCoverRptCard>(QStringLiteral("frmTopicCoverRptCard"));
    QVERIFY(w);
    // The picks run from the year to the subject, and each is checked, so the first number missing
    // from its list is the one reported. The type picked is 2, END TERM, which the case replaces;
    // the other numbers come from the fixture's seed.
    QVERIFY(w->dbcYear->selectId(3));
    QVERIFY(w->dbcClass->selectId(2));
    QVERIFY(w->dbcTerm->selectId(3));
    QVERIFY(w->dbcExamType->selectId(2));
    QVERIFY(w->dbcSubjects->selectId(11));
    QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
    // Adds an empty topic line, which needs the window to be in edit mode from the click above.
    w->mnuAdd->trigger();
    QTableWidget* grid = w->dgdTopicDetails;
    // The topic is typed in an editor set into the grid, not in the cell's item. The new line is
    // the last, so with n rows it is row n - 1, column 0. The check below fails if the cell has no
    // line editor.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(grid->rowCount() - 1, 0)));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Fractions"));
    auto* window = w.get();
    open.save = [window] { QTest::mouseClick(window->cmdSave, Qt::LeftButton); };
    open.window = std::move(w);
}

// The key is the name the test row goes by. A key used twice would not be reported: QHash keeps
// one value for it, and the other case would quietly not be run.
QHash<QString, Family> families()
{
    // Each case is filled by position, so the order counts: seed, opener, table, number column,
    // number, the INSERT of the new entry, the UPDATE that renames, the words of the refusal, the
    // query that counts saved rows, and for some the words shown after a Save and one more
    // statement. In the INSERT and UPDATE the ? stands for the number. The class group case passes
    // an empty text in the tenth place to reach the eleventh.
    return {
        {QStringLiteral("code table: Class Setup's level"),
         {[] { exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'RECEPTION'), (2, 'PRIMARY')")); },
          &classShowingPrimary, QStringLiteral("Levels"), QStringLiteral("nLevelID"), 2,
          QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (?, 'SENIOR')"),
          QStringLiteral("UPDATE Levels SET vLevelName = 'PRIMARY SCHOOL' WHERE nLevelID = ?"),
          QStringLiteral("Level 2 is now SENIOR, no longer PRIMARY as this window shows: PRIMARY was deleted and its "
                         "number given again. Choose the level again: the entry is not saved."),
          QStringLiteral("SELECT count(*) FROM Classes WHERE sclassname = 'GRADE ONE' AND nLevelID = 2")}},
        {QStringLiteral("navigator: State's country"),
         {[] { exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (1, 'INDIA'), (2, 'KENYA')")); },
          &stateShowingKenya, QStringLiteral("Country"), QStringLiteral("nCounID"), 2,
          QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (?, 'GHANA')"),
          QStringLiteral("UPDATE Country SET tCounName = 'KENYA REPUBLIC' WHERE nCounID = ?"),
          QStringLiteral("Country 2 is now GHANA, no longer KENYA as this window shows: KENYA was deleted and its "
                         "number given again. Choose the country again: the entry is not saved."),
          QStringLiteral("SELECT count(*) FROM State WHERE tstateName = 'NAIROBI' AND nCounID = 2")}},
        {QStringLiteral("bound record: Parent Master's profession"),
         {[] {
              // The number is 2 in the seed, in the case's number and in nProfessionId = 2 of the
              // count. The three have to be changed together.
              exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (1, 'DOCTOR'), (2, 'ENGINEER')"));
          },
          &parentShowingEngineer, QStringLiteral("Profession"), QStringLiteral("ProfId"), 2,
          QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (?, 'LAWYER')"),
          QStringLiteral("UPDATE Profession SET ProfName = 'CIVIL ENGINEER' WHERE ProfId = ?"),
          QStringLiteral("Profession 2 is now LAWYER, no longer ENGINEER as this window shows: ENGINEER was deleted "
                         "and its number given again. Choose the profession again: the entry is not saved."),
          QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 41 AND nProfessionId = 2")}},
        {QStringLiteral("stores record: Items' group"),
         {[] {
              // The category is there for the groups, which name it by CategoryCode 1. The
              // replacement group FLOUR is put in the same category, so it differs from SPICES in
              // its name alone.
              exec(QStringLiteral("INSERT INTO Category (CategoryCode, Description, Flag) VALUES (1, 'GROCERY', 'I')"));
              // SPICES is group 2 and has the highest number, the one to be given again. The
              // renamed group keeps number 2 and is still expected to save.
              exec(QStringLiteral("INSERT INTO CategoryGroup (GroupCode, Description, CategoryCode) VALUES "
                                  "(1, 'RICE', 1), (2, 'SPICES', 1)"));
              // The unit is needed for the item to be filled in, since itemShowingSpices chooses
              // Kilogram. It stays unchanged throughout the case.
              exec(QStringLiteral("INSERT INTO Unit (UnitCode, Description, Unit, sUnit, Conversion) VALUES "
                                  "(1, 'Kilogram', 'KG', 'KG', 1)"));
          },
          &itemShowingSpices, QStringLiteral("CategoryGroup"), QStringLiteral("GroupCode"), 2,
          QStringLiteral("INSERT INTO CategoryGroup (GroupCode, Description, CategoryCode) VALUES (?, 'FLOUR', 1)"),
          QStringLiteral("UPDATE CategoryGroup SET Description = 'SPICES AND HERBS' WHERE GroupCode = ?"),
          QStringLiteral("Item group 2 is now FLOUR, no longer SPICES as this window shows: SPICES was deleted and its "
                         "number given again. Choose the item group again: the record is not saved."),
          QStringLiteral("SELECT count(*) FROM Items WHERE ITEMNAME = 'PEPPER' AND GroupCode = 2")}},
        {QStringLiteral("Book Titles' category"),
         {&seedTitles, [](OpenWindow& open) { titleShowingOdes(open, false); }, QStringLiteral("BookCategory"),
          QStringLiteral("ncategoryid"), 2,
          QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (?, 'FICTION')"),
          QStringLiteral("UPDATE BookCategory SET scategoryname = 'VERSE' WHERE ncategoryid = ?"),
          QStringLiteral("Book category 2 is now FICTION, no longer POETRY as this window shows: POETRY was deleted "
                         "and its number given again. Choose the book category again: the title is not saved."),
          QStringLiteral("SELECT count(*) FROM Titles WHERE stitle = 'ODES' AND ncategoryid = 2")}},
        {QStringLiteral("Book Titles' author"),
         {&seedTitles, [](OpenWindow& open) { titleShowingOdes(open, true); }, QStringLiteral("Authors"),
          QStringLiteral("nauthorid"), 2,
          QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname, slastname) VALUES (?, 'RAVI', 'DAS')"),
          QStringLiteral("UPDATE Authors SET slastname = 'SMITH-JONES' WHERE nauthorid = ?"),
          QStringLiteral("Author 2 is now RAVI DAS, no longer ANNA SMITH as this window shows. Choose the author "
                         "again: the title is not saved."),
          QStringLiteral("SELECT count(*) FROM TitleAuthor WHERE nauthorid = 2")}},
        {QStringLiteral("Fee - Accounts Link's class"),
         {&seedFeeAccounts, &feeAccountOfGrade5, QStringLiteral("Classes"), QStringLiteral("nclassid"), 5,
          QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, 'GRADE 6')"),
          QStringLiteral("UPDATE Classes SET sclassname = 'GRADE FIVE' WHERE nclassid = ?"),
          QStringLiteral("Class 5 is now GRADE 6, no longer GRADE 5 as this window shows: GRADE 5 was deleted and its "
                         "number given again. Choose the class again: the fee account is not saved."),
          QStringLiteral("SELECT count(*) FROM FeeAccounts WHERE nClassId = 5 AND nAccCode = 501")}},
        {QStringLiteral("Admission's route"),
         {&seedStudentOnSouth, &admissionShowingSouth, QStringLiteral("Routes"), QStringLiteral("nrouteid"), 2,
          QStringLiteral("INSERT INTO Routes (nrouteid, sroutename) VALUES (?, 'EAST')"),
          QStringLiteral("UPDATE Routes SET sroutename = 'SOUTH LOOP' WHERE nrouteid = ?"),
          QStringLiteral("Route 2 is now EAST, no longer SOUTH as this window shows: SOUTH was deleted and its number "
                         "given again. Choose the route again: the student is not saved."),
          QStringLiteral("SELECT count(*) FROM Students WHERE sfirstname = 'ASHA MARIE' AND nrouteid = 2")}},
        {QStringLiteral("Class Fee Setup's class"),
         {&seedClassFees, &classFeesOfGrade4, QStringLiteral("Classes"), QStringLiteral("nclassid"), 4,
          QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, 'GRADE 5')"),
          QStringLiteral("UPDATE Classes SET sclassname = 'GRADE FOUR' WHERE nclassid = ?"),
          QStringLiteral("Class 4 is now GRADE 5, no longer GRADE 4 as this window shows: GRADE 4 was deleted and its "
                         "number given again. Choose the class again: the class's fees are not saved."),
          QStringLiteral("SELECT count(*) FROM Fee_Class_Link WHERE nfkClassID = 4"),
          QStringLiteral("Record Saved Successfully")}},
        {QStringLiteral("Set Allowance For Contribution's contribution"),
         {&seedContributions, &allowancesOfPension, QStringLiteral("contribution"), QStringLiteral("ctbrnid"), 7,
          QStringLiteral("INSERT INTO contribution (ctbrnid, ctbrnname, npercent) VALUES (?, 'LEVY', 1)"),
          QStringLiteral("UPDATE contribution SET ctbrnname = 'STAFF PENSION' WHERE ctbrnid = ?"),
          QStringLiteral("Contribution 7 is now LEVY, no longer PENSION as this window shows: PENSION was deleted and "
                         "its number given again. Choose the contribution again: the allowances are not saved."),
          QStringLiteral("SELECT count(*) FROM SelectAll WHERE ctbrnID = 7")}},
        {QStringLiteral("Mark Target Grade's assessment type"),
         {&seedTargets, &targetsOfEndTerm, QStringLiteral("ExamTypes"), QStringLiteral("nExamTypeid"), 2,
          QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName, cflag) VALUES (?, 'MOCK', 0)"),
          QStringLiteral("UPDATE ExamTypes SET sExamTypeName = 'FINAL' WHERE nExamTypeid = ?"),
          QStringLiteral("Assessment type 2 is now MOCK, no longer END TERM as this window shows: END TERM was deleted "
                         "and its number given again. Choose the assessment type again: the target grades are not "
                         "saved."),
          QStringLiteral("SELECT count(*) FROM SubGrade WHERE nExamTypeID = 2 AND sSubGrade = 'B'"),
          QStringLiteral("Record Saved Successfully")}},
        {QStringLiteral("Subject Groups' teacher"),
         {&seedSubjectGroups, &subjectGroupOfCarl, QStringLiteral("Employee"), QStringLiteral("Emp_Code"), 9,
          QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                         "(?, 'MS', 'DORA', 'KAMAU', 'DOR')"),
          QStringLiteral("UPDATE Employee SET SurName = 'MUSA-OKO' WHERE Emp_Code = ?"),
          QStringLiteral("Member of staff 9 is now MSDORAKAMAU, no longer MRCARLMUSA as this window shows. Choose the "
                         "member of staff again: the teacher groups are not saved."),
          QStringLiteral("SELECT count(*) FROM TeacherGroup WHERE nClassID = 1 AND nSubjectID = 1")}},
        {QStringLiteral("Admission's religion"),
         {&seedStudentAndCodes, admissionChoosing("cmbReligion", QStringLiteral("CHRISTIAN")),
          QStringLiteral("Religion"), QStringLiteral("Religionid"), 2,
          QStringLiteral("INSERT INTO Religion (Religionid, Religionname) VALUES (?, 'BUDDHIST')"),
          QStringLiteral("UPDATE Religion SET Religionname = 'CHRISTIANITY' WHERE Religionid = ?"),
          QStringLiteral("Religion 2 is now BUDDHIST, no longer CHRISTIAN as this window shows: CHRISTIAN was deleted "
                         "and its number given again. Choose the religion again: the student is not saved."),
          QStringLiteral("SELECT count(*) FROM Students WHERE sfirstname = 'ASHA MARIE' AND sreligion = 2")}},
        {QStringLiteral("Admission's country"),
         {&seedStudentAndCodes, admissionChoosing("cmbCountry", QStringLiteral("KENYA")), QStringLiteral("Country"),
          QStringLiteral("nCounID"), 2, QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (?, 'GHANA')"),
          QStringLiteral("UPDATE Country SET tCounName = 'KENYA EAST' WHERE nCounID = ?"),
          QStringLiteral("Country 2 is now GHANA, no longer KENYA as this window shows: KENYA was deleted and its "
                         "number given again. Choose the country again: the student is not saved."),
          QStringLiteral("SELECT count(*) FROM Students WHERE sfirstname = 'ASHA MARIE' AND nCounID = 2")}},
        {QStringLiteral("Admission's mother's profession"),
         {&seedStudentAndCodes, admissionChoosing("cmbPMProfession", QStringLiteral("FARMER")),
          QStringLiteral("Profession"), QStringLiteral("ProfId"), 2,
          QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (?, 'TEACHER')"),
          QStringLiteral("UPDATE Profession SET ProfName = 'FARMING' WHERE ProfId = ?"),
          QStringLiteral("Profession 2 is now TEACHER, no longer FARMER as this window shows: FARMER was deleted and "
                         "its number given again. Choose the profession again: the student is not saved."),
          QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = '5001' AND crelation = 'M' AND nprofession = 2")}},
        {QStringLiteral("Admission's language"),
         {&seedStudentAndInterests, admissionThen(&addTwiAsGood), QStringLiteral("Languages"),
          QStringLiteral("nLanguageId"), 2,
          QStringLiteral("INSERT INTO Languages (nLanguageId, tLanguage) VALUES (?, 'FRENCH')"),
          QStringLiteral("UPDATE Languages SET tLanguage = 'ASANTE TWI' WHERE nLanguageId = ?"),
          QStringLiteral("Language 2 is now FRENCH, no longer TWI as this window shows: TWI was deleted and its "
                         "number given again. Choose the language again: the student is not saved."),
          QStringLiteral("SELECT count(*) FROM StudLang WHERE sadmnno = '5001' AND nLanguageId = 2")}},
        {QStringLiteral("Admission's special attention need"),
         {&seedStudentAndInterests, admissionThen(&addSpeech), QStringLiteral("SplAttn"), QStringLiteral("id"), 2,
          QStringLiteral("INSERT INTO SplAttn (id, Name) VALUES (?, 'HEARING')"),
          QStringLiteral("UPDATE SplAttn SET Name = 'SPEECH AND LANGUAGE' WHERE id = ?"),
          QStringLiteral("Special attention need 2 is now HEARING, no longer SPEECH as this window shows: SPEECH was "
                         "deleted and its number given again. Choose the special attention need again: the student "
                         "is not saved."),
          QStringLiteral("SELECT count(*) FROM StudAttn WHERE sadmnno = '5001' AND Id = 2")}},
        {QStringLiteral("Admission's hobby"),
         {&seedStudentAndInterests, admissionThen(&chooseDrama), QStringLiteral("Hobbies"), QStringLiteral("id"), 2,
          QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (?, 'SINGING')"),
          QStringLiteral("UPDATE Hobbies SET Name = 'THEATRE' WHERE id = ?"),
          QStringLiteral("Hobby 2 is now SINGING, no longer DRAMA as this window shows: DRAMA was deleted and its "
                         "number given again. Choose the hobby again: the student is not saved."),
          QStringLiteral("SELECT count(*) FROM StudHobbies WHERE sadmnno = '5001' AND Id = 2")}},
        {QStringLiteral("Admission's class group"),
         {&seedStudentInGroups, admissionChoosing("cmbGroup", QStringLiteral("ARTS")), QStringLiteral("Groups"),
          QStringLiteral("ngroupid"), 2, QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (?, 'COMMERCE')"),
          QStringLiteral("UPDATE Groups SET sgroupname = 'ARTS AND CRAFTS' WHERE ngroupid = ?"),
          QStringLiteral("Group 2 is now COMMERCE, no longer ARTS as this window shows: ARTS was deleted and its "
                         "number given again. Choose the group again: the student is not saved."),
          QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = '5001' AND ngroupid = 2"), QString(),
          // The class is no longer taught in the group.
          QStringLiteral("DELETE FROM ClassGroups WHERE ngroupid = ?")}},
        {QStringLiteral("Class - Division's class"),
         {&seedClassDivisions, &divisionsOfTwo, QStringLiteral("Classes"), QStringLiteral("nclassid"), 2,
          QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, 'THREE')"),
          QStringLiteral("UPDATE Classes SET sclassname = 'CLASS TWO' WHERE nclassid = ?"),
          QStringLiteral("Class 2 is now THREE, no longer TWO as this window shows: TWO was deleted and its number "
                         "given again. Choose the class again: the class's divisions are not saved."),
          QStringLiteral("SELECT count(*) FROM ClassDivision WHERE nyearid = 1 AND classid = 2")}},
        {QStringLiteral("Primary Mark Sheet's assessment type"),
         {&marksheettest::seedStdOneSubjects, &primarySheetOfEndTerm, QStringLiteral("ExamTypes"),
          QStringLiteral("nExamTypeid"), 2,
          QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, 'MOCK')"),
          QStringLiteral("UPDATE ExamTypes SET sExamTypeName = 'FINAL' WHERE nExamTypeid = ?"),
          QStringLiteral("Assessment type 2 is now MOCK, no longer END TERM as this window shows: END TERM was deleted "
                         "and its number given again. Choose the assessment type again: the mark sheet is not saved."),
          QStringLiteral("SELECT count(*) FROM PrimaryMarkHead WHERE nExamTypeID = 2")}},
        {QStringLiteral("Topic's subject"),
         {&planfixture::addSchool, &topicOfGrammar, QStringLiteral("Subjects"), QStringLiteral("nsubjectid"), 21,
          QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (?, 'SPELLING', 20)"),
          QStringLiteral("UPDATE Subjects SET ssubjectname = 'WORDS' WHERE nsubjectid = ?"),
          QStringLiteral("Subject 21 is now SPELLING, no longer GRAMMAR as this window shows: GRAMMAR was deleted and "
                         "its number given again. Choose the subject again: the topic is not saved."),
          QStringLiteral("SELECT count(*) FROM Topic WHERE nsubjectid = 21")}},
        {QStringLiteral("Topics Covered's assessment type"),
         {&marksheettest::seedStdOneSubjects, &topicsCoveredOfEndTerm, QStringLiteral("ExamTypes"),
          QStringLiteral("nExamTypeid"), 2,
          QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, 'MOCK')"),
          QStringLiteral("UPDATE ExamTypes SET sExamTypeName = 'FINAL' WHERE nExamTypeid = ?"),
          QStringLiteral("Assessment type 2 is now MOCK, no longer END TERM as this window shows: END TERM was deleted "
                         "and its number given again. Choose the assessment type again: the topics are not saved."),
          QStringLiteral("SELECT count(*) FROM m_TopicDetailsHdr WHERE nExamTypeID = 2"),
          QStringLiteral("Transaction saved successfully")}},
    };
}

} // namespace

// Supplies the cases and leaves the running of them to the base class, so a new window is added to
// the table above and needs no test function here.
class ReplacedFamilyEntriesTest : public testsupport::ShownEntryFamiliesTest {
    Q_OBJECT
protected:
    QHash<QString, testsupport::ShownEntryCase> families() const override
    {
        // The qualified name is needed: a bare families() would find this member first and call
        // itself without end. The function in the unnamed namespace can still be reached through
        // the enclosing one.
        return tst_replaced_family_entries::families();
    }
};

} // namespace tst_replaced_family_entries

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header. Without it the class's meta-object would be missing at link time.
SCHOOL_TEST_MAIN(tst_replaced_family_entries::ReplacedFamilyEntriesTest)
#include "tst_replaced_family_entries.moc"
