// A school upgrading from the release before keeps rows that name codes that
// release deleted with one click. Where a window lists codes to tick for a
// record (a student's hobbies, a vehicle's spare parts) and its save writes
// the ticked ones, a stored tick of a gone code is shown in the list by its
// words, ticked, and the save keeps it while it stays ticked; unticked, the
// save removes it.
#include "achievements/proficiency.h"
#include "achievements/proficiency_group_panel.h"
#include "achievements/proficiency_window.h"
#include "academic/class_master.h"
#include "admission/admission_window.h"
#include "lesson_plans/plan_selection_panel.h"
#include "lesson_plans/plans.h"
#include "lesson_plans/topic_plan_form.h"
#include "medical/check_list.h"
#include "medical/medical_record_window.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/code_table_form.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "staff/contribution_allowances.h"
#include "staff/contribution_allowances_window.h"
#include "sick_bay/sick_report_window.h"
#include "support/combo_steps.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "transport/vehicle_driver_window.h"
#include "vehicles/maintenance_window.h"
#include "support/program_database.h"
#include "support/sign_in_fixture.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

namespace tst_kept_ticks {

namespace {

using programdb::exec;
using testsupport::deleteAsEarlierRelease;

// The seeds write this year as a literal 1 in their SQL (ClassDivision, StudentClass,
// ClassSubjects, TeacherSubjects, YearPlanHdr), so changing the constant alone would leave those
// rows in a year other than the current one.
constexpr int kYear = 1;
// Bound into the seeds and typed into the windows' number boxes, so both sides name the same
// student.
const QString kStudent = QStringLiteral("5001");

// A record shown in its window: where the gone code's entry stands, whether
// it is chosen, taking it out, and the window's save.
struct ShownRecord {
    // Owns the window. The closures chosen and takeOut hold bare pointers to widgets inside it, so
    // they may be called only while a copy of this record, or of its save, is alive. When the last
    // copy goes, the window is deleted.
    std::shared_ptr<QWidget> window;
    // Whether the entry of that text is chosen; nothing when it is not listed.
    std::function<std::optional<bool>(const QString& text)> chosen;
    // Only clears the tick or the selection in the list; the test calls save afterwards to have
    // the change written.
    std::function<void(const QString& text)> takeOut;
    std::function<void()> save;
};

// One list under test. The rows naming the gone code are counted after seed, after a save that
// leaves the tick alone and after a save with the tick taken out: for the hobbies that is 1, 1 and
// 0.
struct TickCase {
    // Serves as the data row's tag and as the key caseNamed searches by, so two cases must not
    // share a name.
    const char* name;
    // The stored rows, then the code they name deleted as the release before did.
    std::function<void()> seed;
    // How the list names the gone code.
    QString goneText;
    // The rows naming the gone code, counted.
    QString naming;
    // Called twice in a case, before the plain save and before the one that removes the tick. Each
    // call has to open a new window and load the record from the database again.
    std::function<ShownRecord()> show;
    // What a save that went through tells the user.
    QStringList savedTexts = {};
};

// Compares the whole text, so an entry that merely contains the words does not count. The first
// match wins, and null means that the text is not listed.
QListWidgetItem* itemOf(const QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text)
            return list->item(row);
    return nullptr;
}

// The entries of a list chosen by ticks or by selection.
std::function<std::optional<bool>(const QString&)> chosenIn(const QListWidget* list, ui::ChosenBy by)
{
    // The entry is looked up anew at each call instead of being remembered, so the closure still
    // works if the window has refilled its list in between.
    return [list, by](const QString& text) -> std::optional<bool> {
        const QListWidgetItem* item = itemOf(list, text);
        if (!item)
            return std::nullopt;
        // The hobbies list marks its choice by selection, while the other lists read through this
        // helper carry check boxes. Asking for the wrong kind would report a state the user never
        // set.
        return by == ui::ChosenBy::Tick ? item->checkState() == Qt::Checked : item->isSelected();
    };
}

// The counterpart of chosenIn: it finds the entry by the same text and clears the same mark,
// leaving the other entries as they are.
std::function<void(const QString&)> takeOutOf(QListWidget* list, ui::ChosenBy by)
{
    return [list, by](const QString& text) {
        QListWidgetItem* item = itemOf(list, text);
        // QVERIFY returns from the closure only. A missing entry is recorded as a failure, but the
        // calling test still runs on to its save.
        QVERIFY(item);
        if (by == ui::ChosenBy::Tick)
            item->setCheckState(Qt::Unchecked);
        else
            item->setSelected(false);
    };
}

// A registered window, opened as the menu opens it.
template <typename Window>
std::shared_ptr<Window> openWindow(const QString& name)
{
    // An instance left open would bring its loaded record and ticks along, so it is deleted first.
    // For the same reason a ShownRecord must be released before its window's name is opened again:
    // otherwise the window would be deleted here and once more by the record's own deleter.
    if (QPointer<QWidget> open = ui::WindowRegistry::instance().openInstance(name))
        delete open;
    // The cast also gives null when the name yields a window of another class, so the check below
    // covers a wrong template argument as well as an unknown name.
    auto* window = qobject_cast<Window*>(ui::WindowRegistry::instance().instanceOf(name));
    // Thrown rather than checked with QVERIFY, whose bare return does not compile in a function
    // that returns a value.
    if (!window)
        throw std::runtime_error("the window is not registered");
    window->show();
    // The deleter destroys the window at once when the last ShownRecord copy goes, without waiting
    // for the event loop, so the next showing starts with none left over.
    return std::shared_ptr<Window>(window, [](Window* shown) { delete shown; });
}

// ---- Admission: a student's hobbies ----

void admittedStudent()
{
    // The class, the division and their pairing for year 1 are written first; the StudentClass row
    // at the end then places the student in class 1, division A of that year.
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nHasGroup) VALUES (1, 'I', 0)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (1, 1, 'A')"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, saddress, spostoffice, sIAddress, sIPostoffice, "
                        "sactive) VALUES (?, 'ASHA', 'ROSE VILLA', 'KOWDIAR', 'FLAT 4', 'PATTOM', 'Y')"),
         {kStudent});
    exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, crelation, sparentname, sEmrContactNo) VALUES "
                        "(?, 1, 'F', 'RAVI', '111'), (?, 2, 'M', 'LATA', '999')"),
         {kStudent, kStudent});
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES (?, 1, 1, 'A')"),
         {kStudent});
}

ShownRecord admissionHobbies()
{
    auto window = openWindow<admission::frmAdmission>(QStringLiteral("frmAdmission"));
    // Find is pressed before the number is entered, and the key handler is then called directly
    // with 13 instead of through a simulated key press. The hobbies list is read only after this
    // has loaded the student.
    window->cmdOprn[window->FindButton]->click();
    window->txtAdmnNo->setText(kStudent);
    window->txtAdmnNo_KeyDown(13, 0);
    return {window, chosenIn(window->lstHobbies, ui::ChosenBy::Selection),
            takeOutOf(window->lstHobbies, ui::ChosenBy::Selection), [window] {
                // In the second round takeOut has already run when Edit is pressed. The case
                // therefore also relies on Edit leaving the list's choice as it stands: if it
                // reloaded the stored hobbies, the removal would be lost and the count would stay
                // 1.
                window->cmdOprn.editButton()->click();
                window->cmdOprn.saveButton()->click();
            }};
}

// ---- Staff: the allowances a contribution is computed on ----

void contributionWithGoneAllowance()
{
    // Contribution 7 is computed on allowances 1 and 9. Only allowance 9 is deleted afterwards, so
    // the link (7, 1) stays valid and (7, 9) is left naming nothing. The window case and the race
    // case share this seed.
    exec(QStringLiteral("INSERT INTO contribution (ctbrnid, ctbrnname, npercent) VALUES (7, 'PENSION', 5)"));
    exec(QStringLiteral("INSERT INTO Allowances (nallowanceid, nallowance) VALUES (1, 'HOUSING'), (9, 'FUEL')"));
    exec(QStringLiteral("INSERT INTO SelectAll (ctbrnID, nallowanceid) VALUES (7, 1), (7, 9)"));
    deleteAsEarlierRelease(QStringLiteral("Allowances"), QStringLiteral("nallowanceid = 9"));
}

ShownRecord contributionAllowances()
{
    auto window = openWindow<staff::frmSelAll>(QStringLiteral("frmSelAll"));
    // The contribution is selected by its id, and the click handler is then called explicitly so
    // that the window takes up the choice before its list is read.
    window->cmbCtbrn->selectId(7);
    window->cmbCtbrn_Click();
    return {window, chosenIn(window->lstAll, ui::ChosenBy::Tick), takeOutOf(window->lstAll, ui::ChosenBy::Tick),
            [window] { window->cmdSave->click(); }};
}

// ---- Achievements: a student's arts, and an art's achievements ----

void studentWithArts()
{
    // Holds both an art 9 and an achievement 9. Each case that uses this seed deletes just one of
    // them, so the other list keeps only codes that exist.
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES (?, 'ASHA', 'Y')"), {kStudent});
    exec(QStringLiteral("INSERT INTO Arts (artId, artName) VALUES (1, 'DANCE'), (9, 'MIME')"));
    exec(QStringLiteral("INSERT INTO ArtsAchievements (aAchievementId, aAchievement) VALUES (1, 'FIRST'), (9, 'SECOND')"));
    // The status 'A' matters: the queries that count the gone art look for pid 9 with that status.
    exec(QStringLiteral("INSERT INTO studProficiency (sadmnno, pid, status) VALUES (?, 1, 'A'), (?, 9, 'A')"),
         {kStudent, kStudent});
    // Both rows belong to art 1, so deleting art 9 leaves them untouched, and art 1 is the one
    // that has to be clicked to list achievement 9.
    exec(QStringLiteral("INSERT INTO Achievements (sadmnno, Art_SportId, AchievementId, Status) VALUES "
                        "(?, 1, 1, 'A'), (?, 1, 9, 'A')"),
         {kStudent, kStudent});
}

// Shared by the arts and the achievements cases. It enters the number and calls FindStudent
// directly; the returned pointer owns the window, so the caller has to pass it on into its
// ShownRecord.
std::shared_ptr<achievements::frmProficiency> proficiencyOfStudent()
{
    auto window = openWindow<achievements::frmProficiency>(QStringLiteral("frmProficiency"));
    window->txtAdmnNo->setText(kStudent);
    window->FindStudent();
    return window;
}

ShownRecord studentArts()
{
    auto window = proficiencyOfStudent();
    return {window, chosenIn(window->lstArts, ui::ChosenBy::Tick), takeOutOf(window->lstArts, ui::ChosenBy::Tick),
            [window] { window->cmdSave->click(); }};
}

ShownRecord artAchievements()
{
    auto window = proficiencyOfStudent();
    // The achievements shown are those of the art clicked.
    window->lstArts->setCurrentRow(0);
    // Making the row current is not a click, so the click is reported to the panel by hand. The
    // first row has to be art 1, DANCE, because the seeded Achievements rows name no other art.
    window->fmeArts->firstItemClicked(window->lstArts->item(0));
    // Editing is opened here rather than in the save closure, so in this case the tick is taken
    // out while the achievements are already being edited.
    window->fmeArts->cmdEditAchievement->click();
    return {window, chosenIn(window->lstArtsAchievements, ui::ChosenBy::Tick),
            takeOutOf(window->lstArtsAchievements, ui::ChosenBy::Tick),
            [window] { window->fmeArts->cmdSaveAchievement->click(); }};
}

// ---- Transport: a vehicle's staff ----

ShownRecord vehicleStaff()
{
    auto window = openWindow<transport::frmVehicleDriver>(QStringLiteral("frmVehicleDriver"));
    // The vehicle is found by its id, not by its place in the box. If vehicle 1 were not listed,
    // findData would give -1, the box would be left without a choice and the gone member of staff
    // would not be found.
    window->cmbVehicleID->setCurrentIndex(window->cmbVehicleID->findData(1));
    QTreeWidget* list = window->lvwStaff;
    // The staff stand in a tree, with the name in column 1 and the check box in column 0, so
    // chosenIn and takeOutOf, which work on a QListWidget, cannot serve here. Both closures below
    // keep their own copy of this lookup.
    const auto itemOfText = [list](const QString& text) -> QTreeWidgetItem* {
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(1) == text)
                return list->topLevelItem(row);
        return nullptr;
    };
    return {window,
            [itemOfText](const QString& text) -> std::optional<bool> {
                const QTreeWidgetItem* item = itemOfText(text);
                if (!item)
                    return std::nullopt;
                return item->checkState(0) == Qt::Checked;
            },
            [itemOfText](const QString& text) {
                QTreeWidgetItem* item = itemOfText(text);
                QVERIFY(item);
                item->setCheckState(0, Qt::Unchecked);
            },
            [window] {
                // Edit and Save go through the window's own handler with its operation codes, in
                // the order a user would press them.
                window->cmdOprn_Click(transport::frmVehicleDriver::EditOp);
                window->cmdOprn_Click(transport::frmVehicleDriver::SaveOp);
            }};
}

// ---- Setup, Class: a class's groups ----

ShownRecord classGroups()
{
    // No class is picked here. The case seeds a single class and relies on the window showing it,
    // with its groups, as soon as it opens.
    auto window = openWindow<academic::frmClass>(QStringLiteral("frmClass"));
    return {window, chosenIn(window->lstGroup, ui::ChosenBy::Tick), takeOutOf(window->lstGroup, ui::ChosenBy::Tick),
            [window] {
                window->cmdOprn_Click(ui::CodeTableForm::Edit);
                window->cmdOprn_Click(ui::CodeTableForm::Save);
            }};
}

// ---- Vehicles: a maintenance entry's spare parts ----

ShownRecord maintenanceSpares()
{
    auto window = openWindow<vehicles::frmMaintain>(QStringLiteral("frmMaintain"));
    // The 1 is the id of the seeded maintenance entry. Setting the text alone sends no key press,
    // so Return is sent as well to load the entry before its spare parts are read.
    window->Text1->setText(QStringLiteral("1"));
    QTest::keyClick(window->Text1, Qt::Key_Return);
    return {window, chosenIn(window->lstSpare, ui::ChosenBy::Tick), takeOutOf(window->lstSpare, ui::ChosenBy::Tick),
            [window] {
                window->cmdOprn_Click(vehicles::frmMaintain::EditOp);
                window->cmdOprn_Click(vehicles::frmMaintain::SaveOp);
            }};
}

// ---- Medical record: a student's diseases and allergic reactions ----

std::function<ShownRecord()> medicalList(medical::CheckList* medical::frmMedicalRecord::*list)
{
    // The list is given as a pointer to member and resolved against the window opened in this very
    // call. One function thus serves both medical lists, and the second showing reads the new
    // window's list, not one of the window already deleted.
    return [list] {
        auto window = openWindow<medical::frmMedicalRecord>(QStringLiteral("frmMedicalRecord"));
        window->txtAdmnNo->setText(kStudent);
        QTest::keyClick(window->txtAdmnNo, Qt::Key_Return);
        // Written as (*window).*list because std::shared_ptr offers no ->* operator.
        QListWidget* shown = (*window).*list;
        return ShownRecord{window, chosenIn(shown, ui::ChosenBy::Tick), takeOutOf(shown, ui::ChosenBy::Tick), [window] {
                               window->cmdOprn.editButton()->click();
                               window->cmdOprn.saveButton()->click();
                           }};
    };
}

void medicalStudent()
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES (?, 'ASHA', 'Y')"), {kStudent});
}

// ---- Sick bay: a visit's symptoms and escorting staff ----

void sickBayVisit()
{
    // Writes the student, then one visit with two symptoms and two members of staff. Both sick bay
    // cases start from it and delete one code each, so the visit's other list stays whole.
    medicalStudent();
    // The 3 is the ntypeid that the visit below carries.
    exec(QStringLiteral("INSERT INTO consultation (nid, tDescription, nFlag) VALUES (3, 'HOME', 3)"));
    exec(QStringLiteral("INSERT INTO symptoms (nsymid, tDescription) VALUES (1, 'FEVER'), (9, 'RASH')"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES (7, 'Mr.', 'Ann', 'Lee'), "
                        "(12, NULL, 'Raj', 'Kumar')"));
    exec(QStringLiteral("INSERT INTO StudSickReport (id, admnno, dDate, ntypeid, staffflag, amount) "
                        "VALUES (1, ?, ?, 3, 1, 0)"),
         {kStudent, QDate(2025, 3, 3)});
    // Both link tables refer to the visit by id 1, which is also the number sickBayList types in
    // before it searches.
    exec(QStringLiteral("INSERT INTO studsymptoms (id, symptomid) VALUES (1, 1), (1, 9)"));
    exec(QStringLiteral("INSERT INTO studstaff (id, tempid) VALUES (1, 7), (1, 12)"));
}

// Works as medicalList does, but reaches the record by the visit's id and the search button
// instead of by the student's number and Return.
std::function<ShownRecord()> sickBayList(medical::CheckList* sick_bay::frmSickReport::*list)
{
    return [list] {
        auto window = openWindow<sick_bay::frmSickReport>(QStringLiteral("frmSickReport"));
        window->txtId->setText(QStringLiteral("1"));
        window->cmdSearch->click();
        QListWidget* shown = (*window).*list;
        return ShownRecord{window, chosenIn(shown, ui::ChosenBy::Tick), takeOutOf(shown, ui::ChosenBy::Tick), [window] {
                               window->cmdOprn.editButton()->click();
                               window->cmdOprn.saveButton()->click();
                           }};
    };
}

// ---- Lesson plans: a year plan's topics ----

// GRADE 1 A physics, taught by JOHN SMITH (501), with March's plan 1 of the
// topics 1 and 9.
void yearPlanOfTopics()
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (1, 1, 'A')"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (10, 'SCIENCE', 0), "
                        "(11, 'PHYSICS', 10)"));
    // The class is given the main subject 10 only. The plan is for subject 11, which belongs to it
    // through nMainId 10.
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                        "VALUES (1, 1, 0, 10, 4)"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName, Short_Name) VALUES "
                        "(501, 'JOHN', 'SMITH', 'JS')"));
    // The teacher's code is written as the text '501' here but as the number 501 in YearPlanHdr;
    // both must stand for the same Employee row.
    exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid) "
                        "VALUES (1, '501', 1, 'A', 11)"));
    // Both topics belong to subject 11 and class 1, the same pair the plan header carries.
    exec(QStringLiteral("INSERT INTO Topic (ntopicid, ttopicname, nsubjectid, nclassid) VALUES "
                        "(1, 'Motion 1', 11, 1), (9, 'Motion 9', 11, 1)"));
    exec(QStringLiteral("INSERT INTO YearPlanHdr (YPlanID, nYearID, nClassID, div, nSubjectID, TEmpID, tMonth) "
                        "VALUES (1, 1, 1, 'A', 11, 501, 3)"));
    exec(QStringLiteral("INSERT INTO YearPlanDtls (YPlanID, nTopicID) VALUES (1, 1), (1, 9)"));
}

void chooseId(ui::LookupCombo* box, const QVariant& id)
{
    // indexOfId gives a negative index for an id that is not listed. The check then returns from
    // this helper alone: the failure is recorded and the box left as it was, while the caller goes
    // on.
    const int index = box->indexOfId(id);
    QVERIFY2(index >= 0, qPrintable(id.toString() + QStringLiteral(" is not listed")));
    box->setCurrentIndex(index);
    // Qt emits activated only when a user chooses an entry, not for setCurrentIndex, so it is
    // emitted by hand for whatever listens to that signal.
    emit box->activated(index);
}

ShownRecord yearPlanTopics()
{
    auto window = openWindow<lesson_plans::TopicPlanForm>(QStringLiteral("frmYearPlan"));
    lesson_plans::PlanSelectionPanel& panel = *window->selectionPanel;
    // The five choices together name the seeded plan: month 3, class 1, division A, subject 11 and
    // teacher 501. If one differs from the YearPlanHdr row, the window is asked for another plan
    // and the gone topic is not in its list.
    testsupport::chooseEntry(panel.cmbMonth, QStringLiteral("March"));
    chooseId(panel.cmbClass, 1);
    testsupport::chooseEntry(panel.cmbDiv, QStringLiteral("A"));
    chooseId(panel.cmbSubject, 11);
    chooseId(panel.cmbTeacher, 501);
    return {window, chosenIn(window->lstTopic, ui::ChosenBy::Tick), takeOutOf(window->lstTopic, ui::ChosenBy::Tick),
            [window] {
                window->cmdEdit_Click();
                window->cmdSave_Click();
            }};
}

// Building the cases touches no data: the seeds and windows are closures that run only when a test
// calls them, so the list can be built once for the row names and again for each row. A new case
// needs a living code beside the gone one, and must delete the gone code after the rows naming it
// are written.
QVector<TickCase> cases()
{
    return {
        {"student's hobbies",
         [] {
             admittedStudent();
             exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'MUSIC'), (9, 'CHESS')"));
             // The student has MUSIC as well as CHESS, so the list shows a living choice beside
             // the gone one.
             exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES (?, 1), (?, 9)"), {kStudent, kStudent});
             deleteAsEarlierRelease(QStringLiteral("Hobbies"), QStringLiteral("id = 9"));
         },
         QStringLiteral("hobby 9 - no longer exists"), QStringLiteral("SELECT count(*) FROM StudHobbies WHERE Id = 9"),
         admissionHobbies},
        {"contribution's allowances",
         contributionWithGoneAllowance,
         QStringLiteral("allowance 9 - no longer exists"),
         QStringLiteral("SELECT count(*) FROM SelectAll WHERE nallowanceid = 9"), contributionAllowances},
        {"student's arts",
         [] {
             // Achievement 9 stays in its table here; only the art list gets an entry for a gone
             // code.
             studentWithArts();
             deleteAsEarlierRelease(QStringLiteral("Arts"), QStringLiteral("artId = 9"));
         },
         QStringLiteral("art 9 - no longer exists"),
         QStringLiteral("SELECT count(*) FROM studProficiency WHERE pid = 9 AND status = 'A'"), studentArts},
        {"art's achievements",
         [] {
             // The reverse of the case before: both arts stay, and the row left naming a gone code
             // is the student's achievement 9 in art 1.
             studentWithArts();
             deleteAsEarlierRelease(QStringLiteral("ArtsAchievements"), QStringLiteral("aAchievementId = 9"));
         },
         QStringLiteral("art achievement 9 - no longer exists"),
         QStringLiteral("SELECT count(*) FROM Achievements WHERE AchievementId = 9"), artAchievements},
        {"vehicle's staff",
         [] {
             exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (1, 'KAA 100A')"));
             exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                                 "(5, 'Mr', 'JOHN', 'OKELLO', 'JO'), (12, 'Ms', 'ANNE', 'WANJIKU', 'AW')"));
             // VehicleDriver holds the staff codes as text while Emp_Code is compared as a number,
             // which is why the counting query below quotes '12' and the deletion does not.
             exec(QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (1, '5'), (1, '12')"));
             deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 12"));
         },
         QStringLiteral("member of staff 12 - no longer exists"),
         QStringLiteral("SELECT count(*) FROM VehicleDriver WHERE tEmpID = '12'"), vehicleStaff},
        {"class's groups",
         [] {
             exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (2, 'PRIMARY')"));
             exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays, nHasGroup) "
                                 "VALUES (1, 'GRADE 1', 2, 8, 5, 1)"));
             exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (4, 'ARTS'), (9, 'SCIENCE')"));
             // The link (1, 9) outlives group 9, while (1, 4) keeps naming a group that exists.
             exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (1, 4), (1, 9)"));
             deleteAsEarlierRelease(QStringLiteral("Groups"), QStringLiteral("ngroupid = 9"));
         },
         QStringLiteral("group 9 - no longer exists"), QStringLiteral("SELECT count(*) FROM ClassGroups WHERE ngroupid = 9"),
         classGroups},
        {"maintenance entry's spare parts",
         [] {
             exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (1, 'KA 01')"));
             exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (7, 'ANN', 'LEE')"));
             // This insert and the one into SpareParts name no columns, so they depend on the
             // number and order of the tables' columns and break when a column is added.
             exec(QStringLiteral("INSERT INTO VehicleWorks VALUES (1, 'OIL CHANGE', 1)"));
             exec(QStringLiteral("INSERT INTO Workshop (nWorkshopId, tName) VALUES (1, 'CITY GARAGE')"));
             exec(QStringLiteral("INSERT INTO SpareParts VALUES (1, 'FILTER'), (9, 'BELT')"));
             exec(QStringLiteral("INSERT INTO VehicleMaintenance (id, ddate, tempid, maintdate, vehicleid, odoread, "
                                 "odoreadend, nworkid, nworkshopid, billno, amt, nxtfrom, nxtto, afterM) VALUES "
                                 "(1, ?, '7', ?, 1, '1000', '1200', 1, 1, 'B1', 1500, '3000', '3500', 6)"),
                  {QDate(2025, 3, 3), QDate(2025, 3, 3)});
             // The first value is the id of the maintenance entry, the second the vehicle, the
             // third the spare part. The entry's id has to match the one typed into the window.
             exec(QStringLiteral("INSERT INTO VehicleSpares (id, VehicleId, nspareid) VALUES (1, 1, 1), (1, 1, 9)"));
             deleteAsEarlierRelease(QStringLiteral("SpareParts"), QStringLiteral("nSpareId = 9"));
         },
         QStringLiteral("spare part 9 - no longer exists"),
         QStringLiteral("SELECT count(*) FROM VehicleSpares WHERE nspareid = 9"), maintenanceSpares},
        {"student's diseases",
         [] {
             medicalStudent();
             // With the row of disease 9 its description goes too. What remains is the number in
             // StudDiseases, so the expected entry reads "disease 9" and not MEASLES.
             exec(QStringLiteral("INSERT INTO Diseases (nDiseaseId, tDescription, nFlag) VALUES (1, 'ASTHMA', 0), "
                                 "(9, 'MEASLES', 1)"));
             exec(QStringLiteral("INSERT INTO StudDiseases (nadmnno, ndiseaseid) VALUES (?, 1), (?, 9)"),
                  {kStudent, kStudent});
             deleteAsEarlierRelease(QStringLiteral("Diseases"), QStringLiteral("nDiseaseId = 9"));
         },
         QStringLiteral("disease 9 - no longer exists"),
         QStringLiteral("SELECT count(*) FROM StudDiseases WHERE ndiseaseid = 9"),
         medicalList(&medical::frmMedicalRecord::lstDisease)},
        {"student's allergic reactions",
         [] {
             // Uses the same window as the diseases case but seeds no diseases, so the allergy
             // list is the only one with stored ticks.
             medicalStudent();
             exec(QStringLiteral("INSERT INTO AllergicReactions (nReactionId, tDescription, nFlag) VALUES "
                                 "(1, 'ASPIRIN', 1), (9, 'NUTS', 2)"));
             exec(QStringLiteral("INSERT INTO StudAllergy (nadmnno, nreactionid) VALUES (?, 1), (?, 9)"),
                  {kStudent, kStudent});
             deleteAsEarlierRelease(QStringLiteral("AllergicReactions"), QStringLiteral("nReactionId = 9"));
         },
         QStringLiteral("allergic reaction 9 - no longer exists"),
         QStringLiteral("SELECT count(*) FROM StudAllergy WHERE nreactionid = 9"),
         medicalList(&medical::frmMedicalRecord::lstAllergy)},
        {"sick bay visit's symptoms",
         [] {
             // Employee 12 is still there in this case, so the save has to carry a living escort
             // along with the gone symptom.
             sickBayVisit();
             deleteAsEarlierRelease(QStringLiteral("symptoms"), QStringLiteral("nsymid = 9"));
         },
         QStringLiteral("symptom 9 - no longer exists"),
         QStringLiteral("SELECT count(*) FROM studsymptoms WHERE symptomid = 9"),
         sickBayList(&sick_bay::frmSickReport::lstSymptoms)},
        {"sick bay visit's escorting staff",
         [] {
             // Here symptom 9 exists and employee 12 does not. The entry is named by the code,
             // since the name Raj Kumar went with the row.
             sickBayVisit();
             deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 12"));
         },
         QStringLiteral("member of staff 12 - no longer exists"),
         QStringLiteral("SELECT count(*) FROM studstaff WHERE tempid = 12"), sickBayList(&sick_bay::frmSickReport::lstStaff)},
        {"year plan's topics",
         [] {
             yearPlanOfTopics();
             // Deleted after the plan's details are written, which leaves the detail row (1, 9)
             // naming a topic that is gone.
             deleteAsEarlierRelease(QStringLiteral("Topic"), QStringLiteral("ntopicid = 9"));
         },
         QStringLiteral("topic 9 - no longer exists"), QStringLiteral("SELECT count(*) FROM YearPlanDtls WHERE nTopicID = 9"),
         yearPlanTopics},
    };
}

// A record's save with or without its stored tick of the gone code 9, as
// the record classes behind the windows make it.
struct RaceCase {
    const char* name;
    std::function<void()> seed;
    QString naming;
    // With true it saves codes 1 and 9, with false only code 1. The race runs it both ways at
    // once: false in the other transaction, true in the test's own.
    std::function<void(bool withGone)> save;
};

// The connection is fetched inside each save rather than captured when the list is built, because
// the same closure is called both by the held transaction and by the test itself.
QVector<RaceCase> raceCases()
{
    return {
        {"student's arts",
         [] {
             studentWithArts();
             deleteAsEarlierRelease(QStringLiteral("Arts"), QStringLiteral("artId = 9"));
         },
         QStringLiteral("SELECT count(*) FROM studProficiency WHERE pid = 9 AND status = 'A'"),
         [](bool withGone) {
             // Arts are saved as two lists, so leaving 9 out of the ticked ones is not enough: it
             // is also named as unticked. With the gone art the lists are {1, 9} and {}, without
             // it {1} and {9}. The other groups stay empty.
             achievements::ProficiencyTicks ticks;
             ticks.ticked[int(achievements::Group::Arts)] = withGone ? QVector<int>{1, 9} : QVector<int>{1};
             ticks.unticked[int(achievements::Group::Arts)] = withGone ? QVector<int>{} : QVector<int>{9};
             achievements::saveProficiency(modMain::gcnMain(), kStudent, ticks);
         }},
        {"contribution's allowances", contributionWithGoneAllowance,
         QStringLiteral("SELECT count(*) FROM SelectAll WHERE nallowanceid = 9"),
         [](bool withGone) {
             // The whole choice for contribution 7 is passed, so an allowance is taken out simply
             // by being absent from the list.
             staff::ContributionAllowances::SaveChosenAllowances(modMain::gcnMain(), 7,
                                                                 withGone ? QList<int>{1, 9} : QList<int>{1});
         }},
        {"year plan's topics",
         [] {
             yearPlanOfTopics();
             deleteAsEarlierRelease(QStringLiteral("Topic"), QStringLiteral("ntopicid = 9"));
         },
         QStringLiteral("SELECT count(*) FROM YearPlanDtls WHERE nTopicID = 9"),
         [](bool withGone) {
             // The header repeats the values of the seeded plan, so the two saves differ in
             // nothing but topic 9.
             lesson_plans::savePlan(modMain::gcnMain(), lesson_plans::PlanKind::Year, 1,
                                    {kYear, 1, QStringLiteral("A"), 11, 501, 3, QString()},
                                    withGone ? QVector<int>{1, 9} : QVector<int>{1});
         }},
    };
}

// The result points into the vector passed in, so the caller must keep that vector alive; handing
// over a temporary would leave the pointer dangling.
const TickCase* caseNamed(const QVector<TickCase>& all, const QString& name)
{
    for (const TickCase& tick : all)
        if (name == QLatin1String(tick.name))
            return &tick;
    return nullptr;
}

} // namespace

// The first test goes through the windows and checks one user at a time; the second calls the
// saving functions directly and sets two saves against each other. Both pass only a case's name
// through the data table and look the case up again by it.
class KeptTicksTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row, so no row sees records or deletions left by another.
    void init()
    {
        testsupport::resetDatabase();
        testsupport::addYear(kYear, QStringLiteral("2024-2025"), QDate(2024, 6, 1), QDate(2025, 3, 31));
        modMain::gnYearId = kYear;
    }

    // The stored tick of a gone code is shown ticked and saved again; taken
    // out, the save removes it.
    void goneCodeTickedKeptAndTakenOut_data()
    {
        // Only the name is a column. The rest of a case consists largely of closures, which are
        // fetched from cases() in the test itself.
        QTest::addColumn<QString>("name");
        for (const TickCase& tick : cases())
            QTest::newRow(tick.name) << QString::fromLatin1(tick.name);
    }
    void goneCodeTickedKeptAndTakenOut()
    {
        QFETCH(QString, name);
        // Held in a local variable because tick points into it until the end of the test.
        const QVector<TickCase> all = cases();
        const TickCase* tick = caseNamed(all, name);
        QVERIFY(tick);
        tick->seed();
        const int stored = testsupport::count(tick->naming);
        // Without a stored row the test would prove nothing: the count would be 0 before and
        // after, and both the keeping and the removal would seem to work.
        QVERIFY(stored > 0);
        // Started before the window opens, so that a message told while the record loads is caught
        // too.
        testsupport::MessageLog log;
        {
            // The block ends the record's life, and with it the window's, before the second
            // showing opens the same window.
            const ShownRecord shown = tick->show();
            QCOMPARE(log.texts(), QStringList());
            // Comparing with an optional tells three outcomes apart: true is listed and chosen,
            // false is listed but not chosen, and an empty optional means that the entry is
            // missing.
            QCOMPARE(shown.chosen(tick->goneText), std::optional<bool>(true));
            // Nothing has been changed in the list, so this is the plain case of a user who edits
            // the record and saves without touching the gone entry.
            shown.save();
            QCOMPARE(log.texts(), tick->savedTexts);
        }
        // Compared with the count taken before rather than with "more than 0", so a save that
        // wrote the row twice fails as well as one that dropped it.
        QCOMPARE(testsupport::count(tick->naming), stored);
        // Without this the messages of the first save would be counted among those of the second.
        log.clear();
        {
            const ShownRecord shown = tick->show();
            // Checks that the row just saved is read back as a ticked entry, and that there is a
            // tick to take out.
            QCOMPARE(shown.chosen(tick->goneText), std::optional<bool>(true));
            shown.takeOut(tick->goneText);
            shown.save();
            QCOMPARE(log.texts(), tick->savedTexts);
            // Another record shown lists no gone code of the one before.
        }
        QCOMPARE(testsupport::count(tick->naming), 0);
    }

    // Another workstation takes the gone code's tick out while this one saves
    // it again: this save, waiting for the other's lock, finds no stored row
    // holding it and is refused in words; no row names the gone code anew.
    void keptTickTakenOutMeanwhile_data()
    {
        // The refusal's wording is part of the expectation, because each record class words it in
        // its own way.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("student's arts")
            << "student's arts" << "An entry of the list Arts has been deleted meanwhile. Choose another.";
        QTest::newRow("contribution's allowances")
            << "contribution's allowances" << "The allowance 9 no longer exists: nothing is saved.";
        QTest::newRow("year plan's topics") << "year plan's topics" << "The topic 9 no longer exists: the plan is not saved.";
    }
    void keptTickTakenOutMeanwhile()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        // init has already prepared a database, but this reset replaces it, so the year and the
        // current year's id have to be set up again.
        testsupport::resetSharedDatabase();
        testsupport::addYear(kYear, QStringLiteral("2024-2025"), QDate(2024, 6, 1), QDate(2025, 3, 31));
        modMain::gnYearId = kYear;
        const QVector<RaceCase> all = raceCases();
        // Stays null when no case has the name, which the check after the loop reports. It points
        // into all, so that list must live as long as the race runs.
        const RaceCase* race = nullptr;
        for (const RaceCase& each : all)
            if (name == QLatin1String(each.name))
                race = &each;
        QVERIFY(race);
        race->seed();
        // The upgrade notes the codes the earlier release left rows naming.
        db::scanOrphanRows(modMain::gcnMain());
        // Ensures that there is a stored tick for the two saves to compete for; otherwise the
        // final count of 0 would hold from the start.
        QVERIFY(testsupport::count(race->naming) > 0);
        // Declared outside the block so that the refusal is compared only after the other
        // transaction has ended.
        QString told;
        {
            // The other save has to begin first and hold its transaction open. In the reverse
            // order this save would still find the stored row naming code 9, and there would be
            // nothing to refuse.
            testsupport::HeldTransaction other([&] { race->save(false); }, 300);
            told = testsupport::refusalOf([&] { race->save(true); });
            // The save without the gone code must itself have ended with nothing to report; if it
            // had failed, the refusal would not be due to the tick taken out.
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(told, refusal);
        // The refused save asked for codes 1 and 9. Had it written its rows in spite of the
        // refusal, code 9 would be counted here again.
        QCOMPARE(testsupport::count(race->naming), 0);
    }
};

} // namespace tst_kept_ticks

// The class is declared in a .cpp file with Q_OBJECT, so the code moc generates for it is included
// below, after the full declaration.
SCHOOL_TEST_MAIN(tst_kept_ticks::KeptTicksTest)
#include "tst_kept_ticks.moc"
