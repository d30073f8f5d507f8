// A window shows an entry by its number and name; meanwhile another
// workstation deletes the entry (nothing names it yet) and makes a new one,
// which the numbering gives the same number. The window's Save must then be
// refused in words naming both, nothing saved, whatever kind of entry and
// window: one row a kind, each through its window's own clicks.
#include "../kitchen/kitchen_fixture.h"
#include "../report_cards/mark_sheet_fixture.h"
#include "../report_cards/report_card_fixture.h"
#include "../students/school_roll.h"
#include "../stock/issue_window_steps.h"
#include "../stock/stock_fixture.h"
#include "../timetable/timetable_fixture.h"
#include "../vehicles/vehicles_fixture.h"

#include "academic/class_subjects_window.h"
#include "kitchen/kitchen_consumption_window.h"
#include "kitchen/kitchen_purchase_window.h"
#include "library/book_issue_window.h"
#include "platform/ui/lookup_combo.h"
#include "purchasing/purchase_order_window.h"
#include "platform/ui/modal.h"
#include "report_cards/sec_new_report_card_window.h"
#include "report_cards/sec_report_work_habit_window.h"
#include "report_cards/work_record_window.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "program_code_references.h"
#include "purchasing/shown_lines.h"
#include "staff/teachers.h"
#include "staff/class_teacher_window.h"
#include "staff/directors_of_studies_window.h"
#include "staff/teacher_subjects_window.h"
#include "stock/issue_window.h"
#include "stock/quantity_note_window.h"
#include "stock/transfer_note_window.h"
#include "students/admission_numbers.h"
#include "students/class_number_window.h"
#include "students/drop_out_window.h"
#include "students/promotion_window.h"
#include "students/transfer_certificate_window.h"
#include "support/combo_steps.h"
#include "timetable/timetable_window.h"
#include "transport/fuel_window.h"
#include "transport/trip_sheet_window.h"
#include "transport/vehicle_driver_window.h"
#include "support/query_plans.h"
#include "support/release_database.h"
#include "support/sign_in_fixture.h"
#include "support/test_main.h"
#include "vehicles/maintenance_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <limits>
#include <map>
#include <memory>

namespace tst_replaced_entries {

namespace {

// The windows under test save through this same connection. The other workstation is therefore
// played by transactions of its own, completed before the window's save begins.
db::Database& here()
{
    return modMain::gcnMain();
}

// Another workstation deletes the entry as the list's windows do (under the
// entry's lock, refused while rows name it), then makes a new one: `insertNew`
// takes the new entry's key, the deleted number again where the list numbers
// its entries (the largest plus one), or the code the office types.
void replaceEntry(const QString& table, const QString& keyColumn, const QVariant& key, const QString& insertNew,
                  bool numbered = true)
{
    // The check and the deletion share one transaction, so no row can begin to name the entry
    // between them. A seed that leaves a row naming the entry stops here, before anything is
    // replaced.
    db::runInTransaction(here(), [&] {
        db::refuseCodeInUse(here(), table, key);
        // The table and column cannot be bound as parameters and go into the text; the key is
        // bound.
        here().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
    });
    // A second transaction, so that the deletion is complete before the new entry is numbered, as
    // when the office makes the two changes one after the other.
    db::runInTransaction(here(), [&] {
        // The next number is the largest left plus one, so the deleted number comes back only if
        // it was the largest. With pumps 1 and 2, deleting 2 leaves 1, and the next is 2 again.
        // Each seed therefore puts the entry to be replaced last.
        const QVariant given =
            numbered ? QVariant(db::nextId(here(), table, keyColumn, std::numeric_limits<int>::max())) : key;
        // Guards that rule. On a mismatch the check records the failure and returns from the
        // lambda, so the new entry is not made.
        QVERIFY2(given == key, qPrintable(given.toString()));
        here().exec(insertNew, {given});
    });
}

// A window of the row, open, showing the entry; Save is what its save button does.
struct OpenWindow {
    // Owns the window for the length of the test. Because save is declared after it, save is
    // destroyed first and its pointer never outlives the window.
    std::unique_ptr<QWidget> window;
    // Runs the window's own save. The show steps fill it in but do not call it, since the entry
    // has to be replaced in between.
    std::function<void()> save;
};

// One row of the test. The test runs seed, show and replace in that order and then the save that
// show left behind; a step that relied on another order would find its rows or its window absent.
struct Kind {
    // Makes the rows the window needs, with the entry to be replaced holding its list's largest
    // number.
    std::function<void()> seed;
    std::function<void(OpenWindow&)> show;
    // What the other workstation does while the window stays open. It has to leave the same key
    // standing for another name.
    std::function<void()> replace;
    // The whole message, compared word for word with the messages the window gave.
    QString refusal;
    // Rows the refused save would have written: none.
    QString written;
};

// ---- a member of staff and a stores item, Stock Issue ----

void staffIssueShowingCarl(OpenWindow& open)
{
    // The same window class serves several kinds of issue; the variant passed here makes it the
    // staff issue.
    auto w = std::make_unique<stock::IssueWindow>(stock::staffIssue);
    w->show();
    w->cmdOprn.newButton()->click();
    w->dtpStIssue->setDate(stocktest::day(16));
    // Chosen by the code behind the list's text, so the way the text is laid out does not matter
    // to the choice.
    w->cmbStaff->setCurrentIndex(w->cmbStaff->findData(QStringLiteral("103")));
    // The list joins the parts of the name with two spaces, while the refusal tells the same
    // person as CARL MUSA with one. The comparison behind the save must not take that difference
    // for a change of person.
    QCOMPARE(w->cmbStaff->currentText(), QStringLiteral("103  CARL  MUSA"));
    // One line of item 5, so the note has something to issue and the save gets as far as the
    // member of staff.
    issuesteps::enterLine(*w, 5, QStringLiteral("1"));
    QCOMPARE(issuesteps::lines(*w).size(), 1);
    // A plain pointer for the save, taken before the window is moved into open, which owns it from
    // then on. The other steps do the same.
    auto* issue = w.get();
    open.save = [issue] { issue->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- a kitchen item, Kitchen Consumption ----

void consumptionShowingOil(OpenWindow& open)
{
    // The kitchen's variant of the stock issue window.
    auto w = std::make_unique<stock::IssueWindow>(kitchen::consumptionIssue);
    w->show();
    w->cmdOprn.newButton()->click();
    w->dtpStIssue->setDate(QDate(2026, 5, 3));
    // The code is entered as 30 and shown on the line as 0030. The refusal speaks of kitchen item
    // 30, so the two forms have to be taken for the same item.
    issuesteps::enterLine(*w, QStringLiteral("30"), QStringLiteral("1"));
    QCOMPARE(issuesteps::lines(*w), QStringList{QStringLiteral("0030|OIL|KG|1")});
    auto* note = w.get();
    open.save = [note] { note->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- a vehicle, Vehicle Maintenance ----

void maintenanceShowingKa02(OpenWindow& open)
{
    auto w = std::make_unique<vehicles::frmMaintain>();
    w->show();
    // The handler is called directly with the button's number, here for a new entry and in the
    // save below.
    w->cmdOprn_Click(vehicles::frmMaintain::NewOp);
    w->cmbTeacher->setCurrentIndex(w->cmbTeacher->findData(QStringLiteral("7")));
    w->txtId->setText(QStringLiteral("2"));
    // Return in the box looks the vehicle up; the registration number checked next is the name
    // that the refusal will quote.
    QTest::keyClick(w->txtId, Qt::Key_Return);
    QCOMPARE(w->txtRegno->text(), QStringLiteral("KA 02"));
    // The rest of the form is filled with values that agree with each other, such as an end
    // reading of 1200 after a start of 1000, so that the changed vehicle is what is left to
    // refuse.
    w->txtMeter->setText(QStringLiteral("1000"));
    w->txtMeterEnd->setText(QStringLiteral("1200"));
    QVERIFY(w->cmbType->selectId(1));
    QVERIFY(w->cmbWorkshop->selectId(1));
    w->txtRcpt->setText(QStringLiteral("B1"));
    w->txtAmount->setText(QStringLiteral("150"));
    w->txtStart->setText(QStringLiteral("3000"));
    w->txtEnd->setText(QStringLiteral("3500"));
    w->txtM->setText(QStringLiteral("6"));
    auto* maintenance = w.get();
    open.save = [maintenance] { maintenance->cmdOprn_Click(vehicles::frmMaintain::SaveOp); };
    open.window = std::move(w);
}

// ---- a pupil, Issue Book ----

constexpr int kLibraryYear = 3;

// Class 1's division A of year 3, with AMY (1001) and KOFI (1002), the
// largest admission number, which replacePupil gives again.
void pupilsOfClassOne()
{
    // The division comes before the class's division, which names it, and the pupils before their
    // placements.
    programdb::exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    // The year is written as 3 in these statements and in replacePupilOf. It has to stay equal to
    // kLibraryYear, or the windows would find no pupils.
    programdb::exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (3, 1, 'A', 0)"));
    // Admission numbers are texts. 1002 is the largest here, which is what makes the next
    // admission receive it once KOFI is deleted.
    programdb::exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES "
                                   "('1001', 'AMY', 'BABY', 'Y'), ('1002', 'KOFI', 'MENSAH', 'Y')"));
    programdb::exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                                   "('1001', 3, 1, 'A'), ('1002', 3, 1, 'A')"));
}

void seedLibrary()
{
    // The current year is set before the window is opened, so that it looks for the pupil's class
    // in year 3.
    modMain::gnYearId = kLibraryYear;
    programdb::exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'ONE')"));
    pupilsOfClassOne();
    programdb::exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'SCIENCE')"));
    programdb::exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncategoryid, ncopies) VALUES (1, 'OPTICKS', 1, 1)"));
    programdb::exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname, slastname) VALUES (1, 'ISAAC', 'NEWTON')"));
    programdb::exec(QStringLiteral("INSERT INTO TitleAuthor (ntitleid, nauthorid) VALUES (1, 1)"));
    // The single copy of the single title, which the window is to issue.
    programdb::exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('OPT1', 1, 1, 'X')"));
}

void bookIssueShowingKofi(OpenWindow& open)
{
    auto w = std::make_unique<library::frmBookSelect>();
    w->show();
    w->txtAdmnNo->setText(QStringLiteral("1002"));
    // Return looks the pupil up by the number typed.
    QTest::keyClick(w->txtAdmnNo, Qt::Key_Return);
    // Only the first name is shown in this box, and the refusal likewise speaks of KOFI and AMA
    // without a surname.
    QCOMPARE(w->txtName->text(), QStringLiteral("KOFI"));
    // The copy is found by its number in the first column. An empty result would leave nothing to
    // select, so it is checked before first() is used.
    const auto copy = w->lvwTitles->findItems(QStringLiteral("OPT1"), Qt::MatchExactly, 0);
    QVERIFY(!copy.isEmpty());
    w->lvwTitles->setCurrentItem(copy.first());
    // The double click's handler is called directly; it puts the current copy among those to be
    // issued, as the row count below confirms.
    w->lvwTitles_DblClick();
    QCOMPARE(w->flxSelect->rowCount(), 1);
    auto* issue = w.get();
    open.save = [issue] { issue->cmdSave->click(); };
    open.window = std::move(w);
}

// Another workstation deletes the pupil of that admission number, the
// largest, and admits a new one to the class's division A of year 3, who is
// given the largest admission number plus one: the same number again.
void replacePupilOf(const QString& admissionNumber, int classId)
{
    // Goes through the program's own deletion of an admission number, and is complete before the
    // new admission starts.
    students::deleteAdmissionNumber(here(), admissionNumber);
    db::runInTransaction(here(), [&] {
        const QString number = students::nextAdmissionNumber(here());
        // Holds only while the pupil deleted had the largest number. A mismatch ends the lambda
        // here, and the new pupil is not admitted.
        QCOMPARE(number, admissionNumber);
        // AMA is given no surname, so the refusals name her by her first name alone.
        here().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES (?, 'AMA', 'Y')"), {number});
        // The new pupil takes the same class and division in year 3. The number is thus still
        // found where the window looks for it, and the name is what tells the two pupils apart.
        here().exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES (?, 3, ?, 'A')"),
                    {number, classId});
    });
}

// Pupil 1002 of class 1 given again.
void replacePupil()
{
    replacePupilOf(QStringLiteral("1002"), 1);
}

// ---- a pupil, Record of Work ----

void seedWorkRecord()
{
    // Brings the classes first, class 1 among them, which pupilsOfClassOne then fills. The window
    // calls that class FORM 1.
    reportcardtest::startWithClassesOfEveryLevel();
    pupilsOfClassOne();
}

void workRecordOfKofi(OpenWindow& open)
{
    std::unique_ptr<report_cards::frmWorkRecord> w =
        reportcardtest::openWindow<report_cards::frmWorkRecord>(QStringLiteral("frmWorkRecord"));
    // A null window is caught here, before its boxes are used.
    QVERIFY(w);
    // The class, then its division, then the pupil: each choice narrows the list the next one is
    // picked from.
    reportcardtest::pick(w->dbcClass, QStringLiteral("FORM 1"));
    reportcardtest::pick(w->dbcDivision, QStringLiteral("A"));
    w->dtpDate->setDate(QDate(2026, 3, 9));
    // The pupil is picked from the box named dbcSubject, where the entry reads as a dot followed
    // by the name.
    reportcardtest::pick(w->dbcSubject, QStringLiteral(".KOFI  MENSAH"));
    w->txtWork->setPlainText(QStringLiteral("Fractions"));
    // The text is set and Edit pressed before the save is kept, so that the later click on Save
    // has a record to write.
    w->cmdEdit->click();
    auto* record = w.get();
    open.save = [record] { record->cmdSave->click(); };
    open.window = std::move(w);
}

// ---- a vendor and a department, Purchase Order ----

void seedOrders()
{
    // Also brings the department KITCHEN, number 2, which the department case replaces.
    purchasingtest::seed();
    purchasingtest::vendor(3, QStringLiteral("THIRD TRADERS"));
    // TOP is added last, so its number 4 is the largest and is given again.
    purchasingtest::vendor(4, QStringLiteral("TOP"));
}

void orderShowingTopAndKitchen(OpenWindow& open)
{
    // The order shows a vendor and a department at once and serves two cases. Each replaces one of
    // the two and leaves the other, so the refusal must pick out the right one.
    auto w = std::make_unique<purchasing::frmPurchaseOrder>();
    w->show();
    w->cmdOprn.newButton()->click();
    w->txtInvdate->setDate(QDate(2026, 4, 10));
    w->txtSupplier->setText(QStringLiteral("4"));
    // Looks up vendor 4 from the number typed; the name that appears is checked next.
    ui::typeKey(w->txtSupplier, 13);
    QCOMPARE(w->txtSupplierName->text(), QStringLiteral("TOP"));
    purchasingtest::typeCode(*w, 5);
    // The department belongs to the line being entered and not to the order's head, so it is
    // chosen before the line is added by the key typed in the rate box.
    w->cmbSection->setCurrentIndex(w->cmbSection->findText(QStringLiteral("KITCHEN")));
    w->txtQty->setText(QStringLiteral("3"));
    w->txtRate->setText(QStringLiteral("2.5"));
    ui::typeKey(w->txtRate, 13);
    QCOMPARE(w->flxDetail->rowCount(), 1);
    auto* order = w.get();
    open.save = [order] { order->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- a subject, Class - Subjects ----

void seedClassSubjects()
{
    modMain::gnYearId = 3;
    programdb::exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, weekdays) VALUES (4, 'NURSERY', 1, 5)"));
    // MUSIC is given the larger number, and no row names it, so that it can be deleted while the
    // window is open.
    programdb::exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                                   "(1, 'ENGLISH', 'ENG', 0), (2, 'MUSIC', 'MUS', 0)"));
}

void classSubjectsShowingMusic(OpenWindow& open)
{
    auto w = std::make_unique<academic::frmClassSubject>();
    w->show();
    w->dbcClass->setCurrentIndex(w->dbcClass->findText(QStringLiteral("NURSERY")));
    w->dbcSubject->setCurrentIndex(w->dbcSubject->findText(QStringLiteral("MUSIC")));
    w->txtHour->setText(QStringLiteral("2"));
    // Adds the subject to the window's grid only. Nothing is stored until the save, which is why
    // MUSIC can still be deleted.
    ui::typeKey(w->txtHour, 13);
    QCOMPARE(w->flxSubject->findItems(QStringLiteral("MUSIC"), Qt::MatchExactly).size(), 1);
    auto* subjects = w.get();
    // Button 0 is the window's save, called through its handler.
    open.save = [subjects] { subjects->cmdOprn_Click(0); };
    open.window = std::move(w);
}

// ---- a pump, Fuel ----

void seedFuel()
{
    // Fixes the day the program takes for today, so that the entry's date does not depend on when
    // the test runs. cleanup() lets it go again.
    platform::pinToday(vehiclestest::kToday());
    programdb::exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (1, 'KA 01')"));
    // TOP FUELS has the larger number of the two and is the pump replaced.
    programdb::exec(QStringLiteral("INSERT INTO Pump (nPumpId, tName) VALUES (1, 'CITY FUELS'), (2, 'TOP FUELS')"));
}

void fuelShowingTopFuels(OpenWindow& open)
{
    auto w = std::make_unique<transport::frmFuel>();
    w->show();
    w->cmdOprn_Click(transport::frmFuel::NewOp);
    w->txtVehicleid->setText(QStringLiteral("1"));
    // Looks up the vehicle first. Vehicle 1 stays as it is, so the pump is the one entry on the
    // form that changes.
    QTest::keyClick(w->txtVehicleid, Qt::Key_Return);
    QCOMPARE(w->txtRegno->text(), QStringLiteral("KA 01"));
    w->DTPicker1->setDate(vehiclestest::kToday());
    w->txtpMeter->setText(QStringLiteral("1500"));
    w->cmbPump->setCurrentIndex(w->cmbPump->findText(QStringLiteral("TOP FUELS")));
    w->txtQuantity->setText(QStringLiteral("30.5"));
    w->txtAmount->setText(QStringLiteral("2500"));
    // Called directly, because the test sets the amount without moving the focus and the box would
    // not send the event by itself.
    w->txtAmount_LostFocus();
    w->txtBillNo->setText(QStringLiteral("R9"));
    auto* fuel = w.get();
    open.save = [fuel] { fuel->cmdOprn_Click(transport::frmFuel::SaveOp); };
    open.window = std::move(w);
}

// ---- a member of staff, Class Teachers ----

constexpr int kTeachersYear = 4;

void seedClassTeachers()
{
    // The division of class 12 below is given year 4 in its statement, which has to match this
    // year.
    modMain::gnYearId = kTeachersYear;
    // ANN takes 8 so that CARL's 9 is the largest code and a code is still left below it once he
    // is deleted.
    stocktest::employee(8, QStringLiteral("ANN"), QStringLiteral("LEE"));
    stocktest::employee(9, QStringLiteral("CARL"), QStringLiteral("MUSA"));
    programdb::exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays) "
                                   "VALUES (12, 'ONE', 1, 8, 5)"));
    programdb::exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    programdb::exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (4, 12, 'A', 0)"));
}

void classTeacherShowingCarl(OpenWindow& open)
{
    auto w = std::make_unique<staff::frmClassTeacher>();
    // The window is owned by a unique_ptr. Were it to delete itself on closing, it would be
    // destroyed a second time with open.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->cmbDivision->setCurrentIndex(w->cmbDivision->findText(QStringLiteral("A")));
    // The choice is made in code, so the handler for the user's click on the list is called by
    // hand after it.
    w->cmbDivision_Click();
    w->txtTeachID->setText(QStringLiteral("9"));
    // Return looks up the teacher. The name shown is what the save later holds against the staff
    // list.
    QTest::keyClick(w->txtTeachID, Qt::Key_Return);
    QCOMPARE(w->txtTeachName->text(), QStringLiteral("CARL  MUSA"));
    auto* teachers = w.get();
    open.save = [teachers] { teachers->cmdSave->click(); };
    open.window = std::move(w);
}

// Her names are chosen to differ from those of the person replaced in each form the windows show:
// DORA KAMAU in most, DORA alone in Directors of Studies and the short name DOR in the timetable.
const QString kNewEmployee =
    QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES (?, 'MS', 'DORA', "
                   "'KAMAU', 'DOR')");

// Serves the cases whose seeds make CARL number 9, the largest code. It expects that no stored row
// names him yet.
void replaceEmployee9()
{
    replaceEntry(QStringLiteral("Employee"), QStringLiteral("Emp_Code"), 9, kNewEmployee);
}

// A list entry chosen by its id, as the user picks it.
void pickId(QComboBox* list, const QVariant& id)
{
    // The ids compare by value and kind as the list stored them, which is why some callers pass a
    // number and others a text.
    const int index = list->findData(id);
    // On a failure this returns from pickId alone. The caller goes on, but the failure is already
    // recorded.
    QVERIFY2(index >= 0, qPrintable(id.toString()));
    list->setCurrentIndex(index);
    // Choosing an index in code does not send activated, the signal of a user's choice, so it is
    // sent here for the windows that listen to it.
    emit list->activated(index);
}

// ---- a subject, Teacher Subjects ----

void seedTeacherSubjects()
{
    modMain::gnYearId = 3;
    stocktest::employee(9, QStringLiteral("CARL"), QStringLiteral("MUSA"));
    programdb::exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'V', 1)"));
    programdb::exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    programdb::exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (3, 1, 'A', 0)"));
    // ALGEBRA is a part of MATHS, number 1, through nMainId, and has the larger number.
    programdb::exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                                   "(1, 'MATHS', 'MAT', 0), (2, 'ALGEBRA', 'ALG', 1)"));
    // The class is given MATHS only. No row names ALGEBRA, so it can be deleted, and yet the
    // window offers it for the class.
    programdb::exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                   "VALUES (3, 1, 0, 1, 6)"));
}

void teacherSubjectsShowingAlgebra(OpenWindow& open)
{
    auto w = std::make_unique<staff::frmTeacherSubjects>();
    w->show();
    // The code is set without the picker reacting; the Return that follows does the lookup.
    w->teacherPicker->setCodeSilently(QStringLiteral("9"));
    QTest::keyClick(w->txtTeachID, Qt::Key_Return);
    QCOMPARE(w->txtTeachName->text(), QStringLiteral("CARL  MUSA"));
    // Class, division and subject are chosen in this order, since each list depends on the choice
    // before it.
    testsupport::chooseEntry(w->cmbClass, QStringLiteral("V"));
    testsupport::chooseEntry(w->cmbDiv, QStringLiteral("A"));
    testsupport::chooseEntry(w->cmbSubjects, QStringLiteral("ALGEBRA"));
    w->txtMax->setText(QStringLiteral("5"));
    // Moves the subject into the grid, with 5 as its figure, which stays under the 6 hours the
    // class has for MATHS.
    QTest::keyClick(w->txtMax, Qt::Key_Return);
    QCOMPARE(w->flxSubjectDiv->rowCount(), 1);
    auto* subjects = w.get();
    open.save = [subjects] { subjects->cmdSave->click(); };
    open.window = std::move(w);
}

// ---- a vendor, Kitchen Purchase ----

void kitchenPurchaseFromBeta(OpenWindow& open)
{
    auto w = std::make_unique<kitchen::frmShopPurchase>();
    w->show();
    w->cmdOprn.newButton()->click();
    w->txtBillNo->setText(QStringLiteral("K-1"));
    // Vendor 2 comes from the kitchen's seed. Its name is not checked here, but the refusal must
    // quote it as BETA TRADERS.
    w->txtSupplier->setText(QStringLiteral("2"));
    QTest::keyClick(w->txtSupplier, Qt::Key_Return);
    w->txtCode->setText(QStringLiteral("0030"));
    QTest::keyClick(w->txtCode, Qt::Key_Return);
    w->txtQty->setText(QStringLiteral("1"));
    w->txtRate->setText(QStringLiteral("4"));
    // Return in the rate box completes the line, and the row count confirms that it was taken.
    QTest::keyClick(w->txtRate, Qt::Key_Return);
    QCOMPARE(w->flxDetail->rowCount(), 1);
    auto* purchase = w.get();
    open.save = [purchase] { purchase->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- a location, quantity transfer note; an item particular, transfer note ----

void seedNotes()
{
    // The stock comes from the shared fixture. The locations are added here, KITCHEN last, so that
    // number 2 is given again.
    stocktest::seedStock();
    storestest::location(1, QStringLiteral("MAIN STORE"));
    storestest::location(2, QStringLiteral("KITCHEN"));
}

void quantityNoteToTheKitchen(OpenWindow& open)
{
    auto w = std::make_unique<stock::frmTranStock>();
    w->show();
    w->cmdOprn.newButton()->click();
    w->dtpGTN->setDate(stocktest::day(16));
    // The receiving location is the entry replaced while the note is open.
    testsupport::chooseEntry(w->dbcLoc, QStringLiteral("KITCHEN"));
    // One line of 4 of item 5, whose code is entered here in its four-digit form.
    issuesteps::enterLine(*w, QStringLiteral("0005"), QStringLiteral("4"));
    QCOMPARE(w->flxDetail->rowCount(), 1);
    auto* note = w.get();
    open.save = [note] { note->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

void seedParticulars()
{
    seedNotes();
    // A third location to send to. K-002 lies in location 2, so OFFICE is a real move for it.
    storestest::location(3, QStringLiteral("OFFICE"));
    // K-002 has the larger number of the two particulars and is the one replaced.
    programdb::exec(QStringLiteral("INSERT INTO ItemDesc (particularid, identifyname, itemcode, locationcode) VALUES "
                                   "(1, 'P-001', 5, 1), (2, 'K-002', 7, 2)"));
}

void transferNoteOfK002(OpenWindow& open)
{
    auto w = std::make_unique<stock::frmTranItem>();
    w->show();
    w->cmdOprn.newButton()->click();
    w->txtCode->setText(QStringLiteral("2"));
    // Looks up the particular by its number and shows its identifying name, which is what changes
    // when the number is given again.
    QTest::keyClick(w->txtCode, Qt::Key_Return);
    QCOMPARE(w->TxtItemName->text(), QStringLiteral("K-002"));
    testsupport::chooseEntry(w->dbcToLoc, QStringLiteral("OFFICE"));
    // The line is added by the window's button; until then the note holds nothing to save.
    w->cmdAddFlex->click();
    QCOMPARE(w->flxDetail->rowCount(), 1);
    auto* note = w.get();
    open.save = [note] { note->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- a route, Trip Sheet ----

void seedTrips()
{
    platform::pinToday(vehiclestest::kToday());
    // Vehicle 3 is the one both routes and the driver name, so it is made first.
    programdb::exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (3, 'KA 03')"));
    stocktest::employee(7, QStringLiteral("ANN"), QStringLiteral("LEE"));
    stocktest::employee(9, QStringLiteral("CARL"), QStringLiteral("COX"));
    // SOUTH has the larger number and is the route replaced. No trip names it yet, so it can be
    // deleted.
    programdb::exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename, VehicleID) VALUES (1, 'NORTH', 3), "
                                   "(2, 'SOUTH', 3)"));
    // Employee 7 is made the driver of the routes' vehicle, which gives the trip sheet a driver to
    // choose.
    programdb::exec(QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (3, '7')"));
}

void tripSheetOfSouth(OpenWindow& open)
{
    auto w = std::make_unique<transport::frmTripSheet>();
    w->show();
    w->cmdOprn.newButton()->click();
    // The route's id is passed as a number, while the staff's id below is a text; each follows
    // what its list holds.
    pickId(w->cmbRoute, 2);
    QCOMPARE(w->cmbRoute->currentText(), QStringLiteral("2 - SOUTH"));
    // The first driver in the list will do: the case turns on the route.
    w->cmbDriver->setCurrentIndex(0);
    pickId(w->cmbStaff, QStringLiteral("9"));
    w->dtpTrip->setDate(QDate(2026, 5, 14));
    // An end reading is given so that the sheet is complete and the route is what the save stops
    // at.
    w->txtEndReading->setText(QStringLiteral("1100"));
    auto* sheet = w.get();
    open.save = [sheet] { sheet->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- a member of staff, Vehicle Staff ----

void seedVehicleStaff()
{
    programdb::exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (1, 'KA 01')"));
    stocktest::employee(8, QStringLiteral("ANN"), QStringLiteral("LEE"));
    // CARL again has the largest code. Neither employee is yet on the vehicle's staff, so he can
    // be deleted.
    stocktest::employee(9, QStringLiteral("CARL"), QStringLiteral("MUSA"));
}

void vehicleStaffOfCarl(OpenWindow& open)
{
    auto w = std::make_unique<transport::frmVehicleDriver>();
    w->show();
    // The list of staff is changed in the window's edit state, so Edit comes before the vehicle
    // and the tick.
    w->cmdOprn[transport::frmVehicleDriver::EditOp]->click();
    w->cmbVehicleID->setCurrentIndex(0);
    QCOMPARE(w->lblRegNo->text(), QStringLiteral("KA 01"));
    // Ticks the row of code 9. It is a mark in the window only, and the refused save must leave
    // VehicleDriver empty.
    w->tick(QStringLiteral("9"), true);
    auto* staff = w.get();
    open.save = [staff] { staff->cmdOprn[transport::frmVehicleDriver::SaveOp]->click(); };
    open.window = std::move(w);
}

// ---- a member of staff, Directors of Studies ----

void seedDirectors()
{
    modMain::gnYearId = 3;
    // The window assigns a director to a level, so one level is seeded for it.
    programdb::exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'PRIMARY')"));
    stocktest::employee(8, QStringLiteral("ANN"), QStringLiteral("LEE"));
    stocktest::employee(9, QStringLiteral("CARL"), QStringLiteral("MUSA"));
}

void directorCarl(OpenWindow& open)
{
    auto w = std::make_unique<staff::frmDirectorofStudies>();
    w->show();
    testsupport::chooseEntry(w->cmbLevel, QStringLiteral("PRIMARY"));
    // Picked by code. The refusal of this window names CARL and DORA without surnames, unlike the
    // other staff windows.
    pickId(w->cmbTeacher, QStringLiteral("9"));
    auto* directors = w.get();
    open.save = [directors] { directors->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- a class, Promotion ----

// Year 3's class ONE, division A, with AMY; class TWO (the largest number)
// has its division A in year 4.
void seedPromotion()
{
    modMain::gnYearId = 3;
    // Promotion goes from one year to the next, so both years are made, with the first ending
    // before the second begins.
    testsupport::addYear(3, QStringLiteral("2025-2026"), QDate(2025, 6, 1), QDate(2026, 3, 31));
    testsupport::addYear(4, QStringLiteral("2026-2027"), QDate(2026, 6, 1), QDate(2027, 3, 31));
    programdb::exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'ONE', 1), (2, 'TWO', 1)"));
    programdb::exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    // Class TWO needs its division in year 4 to receive AMY. This row also names the class, which
    // is why replaceClassTwo must take it off first.
    programdb::exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                                   "(3, 1, 'A', 0), (4, 2, 'A', 0)"));
    programdb::exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('1001', 'AMY', 'Y')"));
    // AMY starts as not promoted and with no row in year 4, so any row of that year found after
    // the save was written by it.
    programdb::exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, promoted) VALUES "
                                   "('1001', 3, 1, 'A', 'N')"));
}

void promotionOfAmyToTwo(OpenWindow& open)
{
    auto w = std::make_unique<students::frmPromotion>();
    w->show();
    // Choosing the class she leaves fills the list of pupils; one entry, AMY, is expected.
    pickId(w->cmbFromClass, 1);
    QCOMPARE(w->lstStudent->count(), 1);
    pickId(w->cmbToClass, 2);
    // The division is typed into the editable list and not picked from it.
    w->cmbTodivision->setEditText(QStringLiteral("A"));
    auto* promotion = w.get();
    open.save = [promotion] { promotion->cmdButtons[0]->click(); };
    open.window = std::move(w);
}

// Class TWO's division of year 4 is taken off, the class deleted and a new
// one made, given number 2 again, with a division A of year 4.
void replaceClassTwo()
{
    // A class that a row still names is refused by replaceEntry, so its division goes first.
    programdb::exec(QStringLiteral("DELETE FROM ClassDivision WHERE nyearid = 4 AND classid = 2"));
    replaceEntry(QStringLiteral("Classes"), QStringLiteral("nclassid"), 2,
                 QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (?, 'THREE', 1)"));
    // Put back for the new class, so that class 2 with division A of year 4 exists as before. The
    // save can then be refused only because the class is another one.
    programdb::exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (4, 2, 'A', 0)"));
}

// ---- a pupil, Drop Outs ----

void seedDropOuts()
{
    modMain::gnYearId = kLibraryYear;
    programdb::exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'ONE')"));
    pupilsOfClassOne();
    // KOFI is given 2 and AMY none. The Class Numbers case counts rows holding number 1, so it
    // finds none unless its save wrote one.
    programdb::exec(QStringLiteral("UPDATE StudentClass SET nClassNo = 2 WHERE sadmnno = '1002'"));
}

void dropOutOfKofi(OpenWindow& open)
{
    auto w = std::make_unique<students::frmDropOuts>();
    w->show();
    // The class and division are chosen before New; they settle which pupils the list offers.
    testsupport::chooseEntry(w->leaving->dbcClass, QStringLiteral("ONE"));
    testsupport::chooseEntry(w->leaving->dbcDivision, QStringLiteral("A"));
    w->cmdOprn.newButton()->click();
    {
        // Answers the pick list that the next click opens. It lives in a block of its own, so that
        // it is gone before any other dialog could meet it.
        roll::PickListAnswer answer(QStringLiteral("1002"));
        w->leaving->cmdList->click();
    }
    // Shows that the answer reached the window: the drop-out now stands for pupil 1002.
    QCOMPARE(w->txtStudentAdmno->text(), QStringLiteral("1002"));
    w->txtReason->setText(QStringLiteral("Moved away"));
    auto* dropOuts = w.get();
    open.save = [dropOuts] { dropOuts->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- a pupil, Transfer Certificate ----

void certificateOfKofi(OpenWindow& open)
{
    auto w = std::make_unique<students::FrmTransfer>();
    w->show();
    testsupport::chooseEntry(w->leaving->dbcClass, QStringLiteral("ONE"));
    testsupport::chooseEntry(w->leaving->dbcDivision, QStringLiteral("A"));
    // With the whole class selected, KOFI's row is then found by his number and not by its
    // position.
    w->chkSelectAll->click();
    w->cmdOprn.newButton()->click();
    const auto kofi = w->mfgTC->findItems(QStringLiteral("1002"), Qt::MatchExactly);
    // Must be exactly one, as the row of the first match is used next.
    QCOMPARE(kofi.size(), 1);
    // The click on the grid is made by calling its handler with KOFI's row and column 4.
    w->mfgTC_Click(kofi.first()->row(), 4);
    auto* certificates = w.get();
    open.save = [certificates] { certificates->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- a pupil, Class Numbers ----

void seedClassNumbers()
{
    // Class Numbers needs the school year itself as well as the pupils, so it is added to what the
    // drop-out case seeds.
    testsupport::addYear(kLibraryYear, QStringLiteral("2025-2026"), QDate(2025, 6, 1), QDate(2026, 3, 31));
    seedDropOuts();
}

void numbersOfClassOne(OpenWindow& open)
{
    auto w = std::make_unique<students::frmClassNo>();
    w->show();
    testsupport::chooseEntry(w->cmbClass, QStringLiteral("ONE"));
    testsupport::chooseEntry(w->cmbDivision, QStringLiteral("A"));
    // Makes sure that KOFI is in the grid before he is replaced; the refusal is about one pupil of
    // a whole class being saved.
    QCOMPARE(w->MSHFAttendance->findItems(QStringLiteral("1002"), Qt::MatchExactly).size(), 1);
    // Process works out the numbers in the window. They are stored only by Update, which is the
    // save kept below.
    w->cmdProcess->click();
    auto* numbers = w.get();
    open.save = [numbers] { numbers->cmdUpdate->click(); };
    open.window = std::move(w);
}

// ---- a pupil, Primary Mark Sheet ----

// KOFI, 1006, the largest admission number, in STD 1's division A.
void seedPrimarySheet()
{
    // Comes first, as it brings the class and the pupils that KOFI joins.
    marksheettest::seedStdOneSubjects();
    // His number must stay above those of the class's other pupils, or the next admission would be
    // given a different one and replacePupilOf would stop.
    programdb::exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES "
                                   "('1006', 'KOFI', 'MENSAH', 'Y')"));
    // The class is number 2 here, and the case passes the same 2 to replacePupilOf so that AMA
    // lands in it.
    programdb::exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                                   "('1006', 3, 2, 'A')"));
}

void primarySheetOfKofi(OpenWindow& open)
{
    auto w = marksheettest::primarySheetBeingEdited(QStringLiteral("MID TERM"), QStringLiteral("KOFI  MENSAH"));
    // Covers both a window that did not open and a sheet without rows, which would have nothing to
    // save.
    QVERIFY(w && w->sheetRowCount() > 0);
    auto* sheet = w.get();
    open.save = [sheet] { sheet->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// ---- a pupil, Secondary Report Card and its Work Habits ----

// FORM 1's pupils AMY (1001) and KOFI (1002) with the subjects of FORM 1,
// and the year's work habits and their targets.
void seedSecondaryHabits()
{
    // The year's terms, exam types and subjects are laid over the classes and pupils of the Record
    // of Work case.
    seedWorkRecord();
    reportcardtest::seedTermsAndExamTypes();
    reportcardtest::seedFormOneSubjects();
    // One habit for year 3 with the target grade E. The grade itself is described in the next row,
    // and secondaryHabitsOfKofi picks it.
    programdb::exec(QStringLiteral("INSERT INTO m_WrkHabits (vWrkDesc, cTrgGrd, nYearID) VALUES ('NEATNESS', 'E', 3)"));
    programdb::exec(QStringLiteral("INSERT INTO m_WrkHabits_Target (vWrkIDDesc, vWrkDesc) VALUES ('E', 'EXCELLENT')"));
}

// KOFI's Secondary Report Card of FORM 1 A, being edited.
std::unique_ptr<report_cards::frmSecNewRpt> secondaryCardOfKofi()
{
    // Shared by the two cases of this card. It returns the card on the pupil and in edit, or null
    // if the window did not open; the callers check for that.
    std::unique_ptr<report_cards::frmSecNewRpt> card =
        reportcardtest::openWindow<report_cards::frmSecNewRpt>(QStringLiteral("frmSecNewRpt"));
    if (!card)
        return card;
    // From the class down to the pupil, in the order in which the lists depend on each other.
    reportcardtest::pick(card->dbcClass, QStringLiteral("FORM 1"));
    reportcardtest::pick(card->dbcDivision, QStringLiteral("A"));
    pickId(card->dbcTerm, 3);
    pickId(card->dbcExamType, 1);
    pickId(card->dbcStudent, QStringLiteral("1002"));
    // Edit is pressed last, once the pupil's card is shown.
    card->cmdEdit->click();
    return card;
}

// KOFI's card, the class teacher's comment given: its save writes the card's head.
void secondaryCardCommented(OpenWindow& open)
{
    std::unique_ptr<report_cards::frmSecNewRpt> card = secondaryCardOfKofi();
    // The save button must be enabled, because a click on a disabled button does nothing and the
    // case would end without its refusal.
    QVERIFY(card && card->cmdSave->isEnabled());
    card->txtClsTeachComment->setPlainText(QStringLiteral("Keep it up"));
    auto* shown = card.get();
    open.save = [shown] { shown->cmdSave->click(); };
    open.window = std::move(card);
}

// The work habits of KOFI's ALGEBRA, opened from his Secondary Report Card
// being edited, one habit graded; the card window keeps it open.
void secondaryHabitsOfKofi(OpenWindow& open)
{
    std::unique_ptr<report_cards::frmSecNewRpt> card = secondaryCardOfKofi();
    QVERIFY(card);
    // Row 0 is expected to be ALGEBRA, which the check of the dialog's subject below confirms. The
    // dialog opens for the current row.
    card->flxGrid->setCurrentCell(0, report_cards::frmSecNewRpt::SubjectColumn);
    // Becomes null by itself if the dialog is destroyed, so the checks below would see that and
    // not use a dead pointer.
    QPointer<report_cards::frmSecRptWrkHabit> habits;
    // A modal dialog would hold the test until it was closed. This runner takes the dialog, shows
    // it without waiting and returns at once, so that the test can go on working in it.
    ui::setModalRunner([&habits](QDialog* dialog) {
        habits = qobject_cast<report_cards::frmSecRptWrkHabit*>(dialog);
        // A dialog of another kind, such as a message, leaves habits null, and the check after the
        // click fails.
        if (habits)
            habits->show();
        return 0;
    });
    card->cmdWrkHabits->click();
    // Taken off straight after the click and before any check can return, because the runner
    // refers to a local variable of this function.
    ui::setModalRunner(nullptr);
    QVERIFY(habits);
    QCOMPARE(habits->txtSubjectDesc->text(), QStringLiteral("ALGEBRA"));
    // The cell for the grade is made current first, as the grade picked next goes to the current
    // row.
    habits->msfGridWrkHabits->setCurrentCell(0, report_cards::frmSecRptWrkHabit::GradeColumn);
    reportcardtest::pick(habits->cmbWrkHabits, QStringLiteral("E"));
    // The dialog is captured as a guarded pointer and not owned here. The card, handed to open,
    // keeps it alive until the save.
    open.save = [habits] { habits->cmdSave->click(); };
    open.window = std::move(card);
}

// ---- a member of staff, Time Table ----

// Class TWO's week set, its mathematics taught by POT (103, the largest code).
void timetableOfTwo(OpenWindow& open)
{
    auto w = std::make_unique<timetable::frmTimeTableold>();
    w->show();
    w->cmbClass->setCurrentIndex(w->cmbClass->findText(QStringLiteral("TWO")));
    // Sets the week from the subjects and teachers in the fixture; only the save would store it.
    w->cmdSetTimeTable->click();
    auto* week = w.get();
    open.save = [week] { week->cmdSave->click(); };
    open.window = std::move(w);
}

// Another workstation takes POT's subjects off him, deletes him and takes
// on a new member of staff, given 103 again.
void replacePot()
{
    // These rows name POT, and replaceEntry refuses to delete an entry that is named. The window
    // has already set its week with him, so it still shows him afterwards.
    programdb::exec(QStringLiteral("DELETE FROM TeacherSubjects WHERE tempid = '103'"));
    replaceEntry(QStringLiteral("Employee"), QStringLiteral("Emp_Code"), 103, kNewEmployee);
}

// Each entry gives, in order, the seed, the window's steps, the replacement, the refusal and the
// count that must be 0. Where a seed already puts rows into the table saved to, the query leaves
// them out, as with StockIssueHDR's STIid above 2 or the placements of year 4 alone.
QHash<QString, Kind> kinds()
{
    return {
        {QStringLiteral("member of staff, Stock Issue"),
         {&stocktest::seedStock, &staffIssueShowingCarl,
          [] { replaceEntry(QStringLiteral("Employee"), QStringLiteral("Emp_Code"), 103, kNewEmployee); },
          QStringLiteral("Member of staff 103 is now DORA KAMAU, no longer CARL MUSA as this window shows. Choose the "
                         "member of staff again: the issue is not saved."),
          QStringLiteral("SELECT count(*) FROM StockIssueHDR WHERE STIid > 2")}},
        {QStringLiteral("member of staff, Class Teachers"),
         {&seedClassTeachers, &classTeacherShowingCarl,
          [] { replaceEntry(QStringLiteral("Employee"), QStringLiteral("Emp_Code"), 9, kNewEmployee); },
          QStringLiteral("Member of staff 9 is now DORA KAMAU, no longer CARL MUSA as this window shows. Choose the "
                         "member of staff again: the class teacher is not saved."),
          QStringLiteral("SELECT count(*) FROM ClassTeacher")}},
        {QStringLiteral("kitchen item, Kitchen Consumption"),
         {&kitchentest::seed, &consumptionShowingOil,
          [] {
              // The last argument, false, says that the office types this code itself. The new
              // item takes the deleted code as given and no next number is worked out.
              replaceEntry(QStringLiteral("ShopItems"), QStringLiteral("ItemCode"), QStringLiteral("30"),
                           QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, CostPrice, OpeningStock, GroupCode, "
                                          "UnitCode) VALUES (?, 'GHEE', 6, 5, 1, 1)"),
                           false);
          },
          QStringLiteral("Kitchen item 30 is now GHEE, no longer OIL as this window shows: OIL was deleted and its "
                         "number given again. Choose the kitchen item again: the note is not saved."),
          QStringLiteral("SELECT count(*) FROM Consumption")}},
        {QStringLiteral("vehicle, Vehicle Maintenance"),
         {[] {
              // The day is fixed before the masters are made and stays fixed until cleanup().
              platform::pinToday(vehiclestest::kToday());
              vehiclestest::maintenanceMasters();
          },
          &maintenanceShowingKa02,
          [] {
              // The new vehicle differs in its registration number, which is the name the window
              // showed for number 2.
              replaceEntry(QStringLiteral("VehicleDetails"), QStringLiteral("VehicleId"), 2,
                           QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo, Make, SupplierID) "
                                          "VALUES (?, 'KA 99', 'BAJAJ', 1)"));
          },
          QStringLiteral("Vehicle 2 is now KA 99, no longer KA 02 as this window shows: KA 02 was deleted and its "
                         "number given again. Choose the vehicle again: the maintenance entry is not saved."),
          QStringLiteral("SELECT count(*) FROM VehicleMaintenance")}},
        {QStringLiteral("vendor, Purchase Order"),
         {&seedOrders, &orderShowingTopAndKitchen,
          [] {
              // Replaces the vendor only. KITCHEN, on the same order, stays, and the refusal must
              // not mention it.
              replaceEntry(QStringLiteral("Vendor"), QStringLiteral("VendorID"), 4,
                           QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (?, 'BEST SUPPLIES')"));
          },
          QStringLiteral("Vendor 4 is now BEST SUPPLIES, no longer TOP as this window shows: TOP was deleted and its "
                         "number given again. Choose the vendor again: the purchase order is not saved."),
          QStringLiteral("SELECT count(*) FROM PurchaseOrderHdr")}},
        {QStringLiteral("department, Purchase Order"),
         {&seedOrders, &orderShowingTopAndKitchen,
          [] {
              // The same order with the other entry replaced: TOP stays and department 2 becomes
              // SPORTS.
              replaceEntry(QStringLiteral("section"), QStringLiteral("tsectionid"), 2,
                           QStringLiteral("INSERT INTO section (tsectionid, tsectionname) VALUES (?, 'SPORTS')"));
          },
          QStringLiteral("Department 2 is now SPORTS, no longer KITCHEN as this window shows: KITCHEN was deleted and "
                         "its number given again. Choose the department again: the purchase order is not saved."),
          QStringLiteral("SELECT count(*) FROM PurchaseOrderHdr")}},
        {QStringLiteral("pump, Fuel"),
         {&seedFuel, &fuelShowingTopFuels,
          [] {
              // No fuel entry names pump 2 yet, so the deletion goes through and the number comes
              // back.
              replaceEntry(QStringLiteral("Pump"), QStringLiteral("nPumpId"), 2,
                           QStringLiteral("INSERT INTO Pump (nPumpId, tName) VALUES (?, 'GREEN FUELS')"));
          },
          QStringLiteral("Pump 2 is now GREEN FUELS, no longer TOP FUELS as this window shows: TOP FUELS was deleted "
                         "and its number given again. Choose the pump again: the fuel entry is not saved."),
          QStringLiteral("SELECT count(*) FROM fuel")}},
        {QStringLiteral("subject, Class - Subjects"),
         {&seedClassSubjects, &classSubjectsShowingMusic,
          [] {
              // DRAMA is a subject on its own like MUSIC, with 0 as its main subject, so the name
              // is the difference that counts.
              replaceEntry(QStringLiteral("Subjects"), QStringLiteral("nsubjectid"), 2,
                           QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) "
                                          "VALUES (?, 'DRAMA', 'DRA', 0)"));
          },
          QStringLiteral("Subject 2 is now DRAMA, no longer MUSIC as this window shows: MUSIC was deleted and its "
                         "number given again. Choose the subject again: the class's subjects are not saved."),
          QStringLiteral("SELECT count(*) FROM ClassSubjects")}},
        {QStringLiteral("subject, Teacher Subjects"),
         {&seedTeacherSubjects, &teacherSubjectsShowingAlgebra,
          [] {
              // DRAMA is put under MATHS, as ALGEBRA was. The teacher's row would still fit the
              // class, and only the name gives the change away.
              replaceEntry(QStringLiteral("Subjects"), QStringLiteral("nsubjectid"), 2,
                           QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) "
                                          "VALUES (?, 'DRAMA', 'DRA', 1)"));
          },
          QStringLiteral("Subject 2 is now DRAMA, no longer ALGEBRA as this window shows: ALGEBRA was deleted and its "
                         "number given again. Choose the subject again: the teacher's subjects are not saved."),
          QStringLiteral("SELECT count(*) FROM TeacherSubjects")}},
        {QStringLiteral("vendor, Kitchen Purchase"),
         {&kitchentest::seed, &kitchenPurchaseFromBeta,
          [] {
              // Vendor 2 has to be the last of the kitchen's vendors for its number to come back.
              replaceEntry(QStringLiteral("Vendor"), QStringLiteral("VendorID"), 2,
                           QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (?, 'BEST SUPPLIES')"));
          },
          QStringLiteral("Vendor 2 is now BEST SUPPLIES, no longer BETA TRADERS as this window shows: BETA TRADERS was "
                         "deleted and its number given again. Choose the vendor again: the invoice is not saved."),
          QStringLiteral("SELECT count(*) FROM ShopPurchase")}},
        {QStringLiteral("location, quantity transfer note"),
         {&seedNotes, &quantityNoteToTheKitchen,
          [] {
              // Written without column names, so the five values must follow the order of the
              // table's columns; a column added to Location would need a value here.
              replaceEntry(QStringLiteral("Location"), QStringLiteral("LocationCode"), 2,
                           QStringLiteral("INSERT INTO Location VALUES (?, 'GARDEN', 'Y', 'N', 'Y')"));
          },
          QStringLiteral("Location 2 is now GARDEN, no longer KITCHEN as this window shows: KITCHEN was deleted and its "
                         "number given again. Choose the location again: the note is not saved."),
          QStringLiteral("SELECT count(*) FROM StockTransfer")}},
        {QStringLiteral("item particular, transfer note"),
         {&seedParticulars, &transferNoteOfK002,
          [] {
              // The same item 7 in the same location 2, so the transfer would still be possible
              // and the identifying name alone has changed.
              replaceEntry(QStringLiteral("ItemDesc"), QStringLiteral("particularid"), 2,
                           QStringLiteral("INSERT INTO ItemDesc (particularid, identifyname, itemcode, locationcode) "
                                          "VALUES (?, 'K-099', 7, 2)"));
          },
          QStringLiteral("Item particular 2 is now K-099, no longer K-002 as this window shows: K-002 was deleted and "
                         "its number given again. Choose the item particular again: the note is not saved."),
          QStringLiteral("SELECT count(*) FROM StockTransfer")}},
        {QStringLiteral("route, Trip Sheet"),
         {&seedTrips, &tripSheetOfSouth,
          [] {
              // EAST runs with the same vehicle 3, so the driver on the sheet still fits the new
              // route.
              replaceEntry(QStringLiteral("Routes"), QStringLiteral("nrouteid"), 2,
                           QStringLiteral("INSERT INTO Routes (nrouteid, sroutename, VehicleID) VALUES (?, 'EAST', 3)"));
          },
          QStringLiteral("Route 2 is now EAST, no longer SOUTH as this window shows: SOUTH was deleted and its number "
                         "given again. Choose the route again: the trip sheet is not saved."),
          QStringLiteral("SELECT count(*) FROM TripSheetHDR")}},
        {QStringLiteral("member of staff, Vehicle Staff"),
         {&seedVehicleStaff, &vehicleStaffOfCarl, &replaceEmployee9,
          QStringLiteral("Member of staff 9 is now DORA KAMAU, no longer CARL MUSA as this window shows. Choose the "
                         "member of staff again: the vehicle's staff are not saved."),
          QStringLiteral("SELECT count(*) FROM VehicleDriver")}},
        {QStringLiteral("member of staff, Directors of Studies"),
         {&seedDirectors, &directorCarl, &replaceEmployee9,
          QStringLiteral("Member of staff 9 is now DORA, no longer CARL as this window shows. Choose the member of "
                         "staff again: the director of studies is not saved."),
          QStringLiteral("SELECT count(*) FROM DirectorOfStudies")}},
        {QStringLiteral("pupil, Issue Book"),
         {&seedLibrary, &bookIssueShowingKofi, &replacePupil,
          QStringLiteral("Pupil 1002 is now AMA, no longer KOFI as this window shows: KOFI was deleted and its number "
                         "given again. Choose the pupil again: no book is issued."),
          QStringLiteral("SELECT count(*) FROM IssueBook")}},
        {QStringLiteral("pupil, Record of Work"),
         {&seedWorkRecord, &workRecordOfKofi, &replacePupil,
          QStringLiteral("Pupil 1002 is now AMA, no longer KOFI as this window shows: KOFI was deleted and its number "
                         "given again. Choose the pupil again: the record of work is not saved."),
          QStringLiteral("SELECT count(*) FROM WorkRecord")}},
        {QStringLiteral("class, Promotion"),
         {&seedPromotion, &promotionOfAmyToTwo, &replaceClassTwo,
          QStringLiteral("Class 2 is now THREE, no longer TWO as this window shows: TWO was deleted and its number "
                         "given again. Choose the class again: no student is promoted."),
          QStringLiteral("SELECT count(*) FROM StudentClass WHERE nYearID = 4")}},
        {QStringLiteral("pupil, Drop Outs"),
         {&seedDropOuts, &dropOutOfKofi, &replacePupil,
          QStringLiteral("Pupil 1002 is now AMA, no longer KOFI as this window shows: KOFI was deleted and its number "
                         "given again. Choose the pupil again: the drop-out is not saved."),
          QStringLiteral("SELECT count(*) FROM DropOut")}},
        {QStringLiteral("pupil, Transfer Certificate"),
         {&seedDropOuts, &certificateOfKofi, &replacePupil,
          QStringLiteral("Pupil 1002 is now AMA, no longer KOFI as this window shows: KOFI was deleted and its number "
                         "given again. Choose the pupil again: no certificate is issued."),
          QStringLiteral("SELECT count(*) FROM TransferCertificateDetails")}},
        {QStringLiteral("pupil, Class Numbers"),
         {&seedClassNumbers, &numbersOfClassOne, &replacePupil,
          QStringLiteral("Pupil 1002 is now AMA, no longer KOFI as this window shows: KOFI was deleted and its number "
                         "given again. Choose the pupil again: no roll number is saved."),
          QStringLiteral("SELECT count(*) FROM StudentClass WHERE nClassNo = 1")}},
        {QStringLiteral("member of staff, Time Table"),
         {&timetabletest::addSchool, &timetableOfTwo, &replacePot,
          QStringLiteral("Member of staff 103 is now DOR, no longer POT as this window shows: POT was deleted and its "
                         "number given again. Choose the member of staff again: the timetable is not saved."),
          QStringLiteral("SELECT count(*) FROM TimeTableHdr")}},
        {QStringLiteral("pupil, Secondary Report Card"),
         {&seedSecondaryHabits, &secondaryCardCommented, &replacePupil,
          QStringLiteral("Pupil 1002 is now AMA, no longer KOFI as this window shows: KOFI was deleted and its number "
                         "given again. Choose the pupil again: the report card is not saved."),
          QStringLiteral("SELECT count(*) FROM SecNewRptCrdHead")}},
        {QStringLiteral("pupil, Secondary Report Work Habits"),
         {&seedSecondaryHabits, &secondaryHabitsOfKofi, &replacePupil,
          QStringLiteral("Pupil 1002 is now AMA, no longer KOFI as this window shows: KOFI was deleted and its number "
                         "given again. Choose the pupil again: the work habits are not saved."),
          QStringLiteral("SELECT count(*) FROM SecNewRptCrdHead")}},
        {QStringLiteral("pupil, Primary Mark Sheet"),
         {&seedPrimarySheet, &primarySheetOfKofi, [] { replacePupilOf(QStringLiteral("1006"), 2); },
          QStringLiteral("Pupil 1006 is now AMA, no longer KOFI as this window shows: KOFI was deleted and its number "
                         "given again. Choose the pupil again: the mark sheet is not saved."),
          QStringLiteral("SELECT count(*) FROM PrimaryMarkHead")}},
    };
}

// An entry of each kind of list, with the tables its words are read from.
std::map<QString, std::pair<db::ShownEntry, QStringList>> searchedEntries()
{
    // The book copy is the one whose name lies in another table, so it brings a subquery that
    // reads the title for the row searched, called e. The pupil brings its own description of
    // table, key, name and word. The others need only table, key and name or their ready-made
    // helper.
    return {
        {QStringLiteral("vendor"), {purchasing::shownVendor(4, QStringLiteral("TOP")), {QStringLiteral("Vendor")}}},
        {QStringLiteral("member of staff"),
         {staff::shownTeacher(QStringLiteral("103"), QStringLiteral("CARL MUSA")), {QStringLiteral("Employee")}}},
        {QStringLiteral("kitchen item"),
         {{QStringLiteral("ShopItems"), QStringLiteral("0030"), QStringLiteral("OIL")}, {QStringLiteral("ShopItems")}}},
        {QStringLiteral("book copy"),
         {{QStringLiteral("BooksInfo"), QStringLiteral("OPT1"), QStringLiteral("OPTICKS"),
           QStringLiteral("(SELECT t.stitle FROM Titles t WHERE t.ntitleid = e.ntitleid)")},
          {QStringLiteral("BooksInfo"), QStringLiteral("Titles")}}},
        {QStringLiteral("pupil"),
         {{QStringLiteral("Students"), QStringLiteral("1002"), QStringLiteral("KOFI"), QString(),
           db::CodeTable{QStringLiteral("Students"), QStringLiteral("sAdmnNo"), QStringLiteral("sfirstname"),
                         QStringLiteral("pupil"), QVariant()}},
          {QStringLiteral("Students")}}},
    };
}

} // namespace

class ReplacedEntriesTest : public QObject {
    Q_OBJECT
private slots:
    // Each case seeds and replaces entries under the same small numbers, so each starts from a
    // fresh database.
    void init() { testsupport::resetDatabase(); }
    // Some seeds fix the program's day. An empty date lets it go, also after a case that failed
    // halfway.
    void cleanup() { platform::pinToday(QDate()); }

    void aSaveNamingAnEntryGivenAgainIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        // A hash gives its keys in no fixed order, so they are sorted to keep the rows in the same
        // order from run to run.
        QStringList names = kinds().keys();
        names.sort();
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void aSaveNamingAnEntryGivenAgainIsRefused()
    {
        QFETCH(QString, kind);
        const Kind row = kinds().value(kind);
        row.seed();
        // Set up before the window opens, so that a message given while the form is being filled
        // is caught as well.
        testsupport::MessageLog log;
        // Two answers are laid ready, as some windows ask before they save.
        log.answerNext(ui::MsgAnswer::Yes); // the questions before a save
        log.answerNext(ui::MsgAnswer::Yes);
        // Declared after the log, so that the window is destroyed while the log is still there to
        // take anything it says on closing.
        OpenWindow open;
        row.show(open);
        // A check that fails inside a show step returns from that step alone and can leave open
        // unfilled. Calling an empty save would throw, so both parts are checked here.
        QVERIFY(open.window && open.save);
        // The filled form must have raised no message yet; the refusal found later then belongs to
        // the save.
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join('\n')));
        // The heart of the case: the entry changes hands after the window has read it and before
        // the window saves it.
        row.replace();
        open.save();
        // Looked for among the messages and not as the only one, since questions may come before
        // it. On a failure the messages given are shown.
        QVERIFY2(log.texts().contains(row.refusal), qPrintable(log.texts().join('\n')));
        // The refusal has to leave nothing behind, not even the head of a note whose lines were
        // never written.
        QCOMPARE(testsupport::count(row.written), 0);
    }

    // Each entry's words are searched through its list's key index (the
    // copy's title through the title's), however many entries the list holds.
    void theWordsAreSearchedThroughTheKeyIndexes_data()
    {
        QTest::addColumn<QString>("kind");
        for (const auto& [kind, searched] : searchedEntries())
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void theWordsAreSearchedThroughTheKeyIndexes()
    {
        QFETCH(QString, kind);
        // The structured binding takes the entry and its tables apart; at() throws for a name that
        // is not in the map, where operator[] would add an empty one.
        const auto [entry, tables] = searchedEntries().at(kind);
        // The plan is asked for the very query the program builds for one shown entry, so a change
        // to that query is tested too.
        const QStringList plan = testsupport::planLines(db::shownWordsQuery(here(), {entry}), true);
        QVERIFY(!plan.isEmpty());
        for (const QString& table : tables) {
            // The query calls the searched list e and, for a book copy, the titles t. The plan is
            // read by these short names.
            const QString alias = table == QLatin1String("Titles") ? QStringLiteral("t") : QStringLiteral("e");
            // No line of the plan may walk a whole table. For a book copy this is asked of the
            // copies and of the titles separately.
            QVERIFY2(testsupport::lineWalking(plan, table, alias).isEmpty(), qPrintable(plan.join('\n')));
        }
    }

    // A school of the release before this one, upgraded as the program's
    // start upgrades it: a pupil deleted from then on leaves its number and
    // first name in the record of deleted codes, which tells Issue Book's
    // save a pupil given the number since from the pupil renamed.
    void aPupilDeletedAfterTheUpgradeIsNotedWithItsName()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Opened in a folder of its own with the schema as it stood at file 171, so the upgrade
        // below really runs.
        testsupport::openReleaseDatabase(folder.path(), QStringLiteral("t_replaced_entries_release"), 171);
        // Two pupils, put in before the upgrade. One is deleted after it and the other shows that
        // the deletion took no more than it should.
        here().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1005', 'KOFI'), ('1006', 'ESI')"));
        // Put in place before startUp, which runs the step during the upgrade, and taken off again
        // after it, as the step outlives this database.
        listRowsNamingNothingAtUpgrades();
        db::MigrationRunner(here()).startUp();
        db::MigrationRunner::setUpgradeStep({});
        // Deleted only after the upgrade, because the note of the name is made by what the
        // upgraded database does from then on.
        students::deleteAdmissionNumber(here(), QStringLiteral("1005"));
        // The table is noted in lower case, 'students', and the pupil under the admission number,
        // with the first name as the name. A save can compare that name with the one its window
        // showed.
        QCOMPARE(here().scalar(QStringLiteral("SELECT sCodeName FROM DeletedCodes WHERE sCodeTable = 'students' AND "
                                              "sCodeKey = '1005'")).toString(),
                 QStringLiteral("KOFI"));
        // ESI is left, so the deletion took the one pupil it was asked for.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Students")), 1);
        // Closed while the folder still exists; folder is destroyed, and its files removed, when
        // the function returns.
        here().close();
    }
};

} // namespace tst_replaced_entries

// The moc output included below belongs to the Q_OBJECT class declared in this source file.
SCHOOL_TEST_MAIN(tst_replaced_entries::ReplacedEntriesTest)
#include "tst_replaced_entries.moc"
