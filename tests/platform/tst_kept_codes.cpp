// A school upgrading from the release before keeps rows that name codes that
// release deleted with one click. Each save that writes such rows again keeps
// them as they stand; a new row, or another set of rows, naming the same gone
// code is refused in words, and nothing is written.
#include "academic/class_year_tables.h"
#include "academic/classes.h"
#include "achievements/proficiency.h"
#include "admission/student_interests.h"
#include "assessment/exam_types.h"
#include "fees/class_fees.h"
#include "fees/fee_setup_records.h"
#include "kitchen/kitchen_consumption.h"
#include "library/catalogue.h"
#include "attendance/student_absent.h"
#include "lesson_plans/plans.h"
#include "medical/medical_record.h"
#include "report_cards/reception_mark_sheet.h"
#include "report_cards/secondary_mark_sheet.h"
#include "students/parent_record.h"
#include "timetable/teacher_groups.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/kept_rows.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/transaction.h"
#include "program_code_references.h"
#include "purchasing/purchase_order.h"
#include "report_cards/exam_mark_sheet.h"
#include "report_cards/primary_mark_sheet.h"
#include "report_cards/report_card.h"
#include "report_cards/sec_new_report_card.h"
#include "shell/mod_main.h"
#include "staff/class_teachers.h"
#include "staff/directors_of_studies.h"
#include "staff/teacher_subjects.h"
#include "stock/stock_issue.h"
#include "students/student_class.h"
#include "students/student_record.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "transport/vehicle_drivers.h"

#include <QtTest>
#include <functional>

namespace tst_kept_codes {

namespace {

using programdb::exec;
using testsupport::deleteAsEarlierRelease;

// The year the cases' rows and saves belong to. init() and the shared-database tests also make it
// the program's current year before they seed.
constexpr int kYear = 1;
// The student whose rows the seeds store. Student 5002 of school() has none of them, so the same
// save for 5002 makes a new row naming the gone code.
const QString kStudent = QStringLiteral("5001");

// Asks for the connection at each call and keeps no reference. The cases' functions also run as
// jobs of runAtOnce and meet, where they must work on the connection of the place they run in, not
// on one remembered from the test.
db::Database& here()
{
    return modMain::gcnMain();
}

// Two classes, divisions A and C, groups 0 and 5, subjects 1 and 9001, two
// members of staff, a student in class 1 "A", the school's record: the codes
// the cases' stored rows name, one of which each case then deletes as the
// release before did.
void school()
{
    // Runs once on a freshly reset database, since the keys are fixed and a second run would
    // collide with them. The cases' seeds build on these rows and then delete one or more of the
    // codes.
    exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, prnc_name, HOPName, HOSName, HODName) "
                        "VALUES (1, 'HALVERIN SCHOOL', 'PRINCIPAL', 'HEAD PRIMARY', 'HEAD SECONDARY', 'HEAD DORMS')"));
    exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (2, 'PRIMARY')"));
    // Class 9002 is a third class, there to be deleted by the cases. Classes 1 and 2 stay: 1
    // carries most stored rows, and 2 often serves for the new row that is refused.
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays) VALUES "
                        "(1, 'GRADE 1', 2, 8, 5), (2, 'GRADE 2', 2, 8, 5), (9002, 'GRADE 9', 2, 8, 5)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('C')"));
    exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (5, 'SCIENCE')"));
    // Subject 9001 is the one the cases delete. Subject 2 stays, and is what the mends give to
    // rows that named 9001.
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(1, 'ENGLISH', 'ENG', 0), (2, 'READING', 'REA', 1), (9001, 'LATIN', 'LAT', 0)"));
    // The plans, attendance and other dated saves below use March 2025, which lies inside this
    // term.
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (1, 'FIRST', ?, ?, 1)"),
         {QDate(2025, 1, 6), QDate(2025, 4, 4)});
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName, cflag) VALUES (1, 'MID TERM', 0)"));
    // Most staff cases delete member 12. Member 5 is then left for the mends to give, and is also
    // the teacher on the primary and secondary mark sheets.
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                        "(5, 'Mr', 'JOHN', 'OKELLO', 'JO'), (12, 'Ms', 'ANNE', 'WANJIKU', 'AW')"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('5001', 'ASHA', 'Y'), "
                        "('5002', 'RAVI', 'Y')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                        "(1, 1, 'A', 0), (1, 1, 'C', 0)"));
}

// What a case counts: the rows naming the gone code.
int count(const QString& sql)
{
    return testsupport::count(sql);
}

// One window's save, told as steps that build on each other: seed, count by naming, saveAgain,
// count, saveNew, count. The functions take no arguments, so each case fixes its own keys, and
// they report a refusal by throwing, as the tests know no other sign of it.
struct KeptCase {
    const char* name;
    // The stored rows, then their code deleted as the release before did.
    std::function<void()> seed;
    // The stored rows written again as they stand.
    std::function<void()> saveAgain;
    // The rows naming the gone code, counted before and after.
    QString naming;
    // A new row naming the same gone code, and its refusal.
    std::function<void()> saveNew;
    // Compared whole with the text of the exception in keptRowsSavedAgain, so it has to match to
    // the letter, the code and the thing not saved included.
    QString refusal;
};

// The 4 hours are those the seed stores for subject 9001, so saving that row again leaves it as it
// was.
academic::ClassSubjectRow classSubject(int subjectId)
{
    academic::ClassSubjectRow row;
    row.subjectId = subjectId;
    row.hoursPerWeek = 4;
    return row;
}

// Class, term, assessment type and year are fixed, so subject and division alone tell one sheet
// from another. Subject 1 in division C is the stored sheet of its case, and subject 2 in division
// C is a new one.
report_cards::ExamMarkSelection examSelection(int subjectId, const QString& division)
{
    report_cards::ExamMarkSelection selection;
    selection.classId = 1;
    selection.division = division;
    selection.subjectId = subjectId;
    selection.termId = 1;
    selection.examTypeId = 1;
    selection.yearId = kYear;
    return selection;
}

// A sheet of one student with the same mark at each call, so a second call with the same arguments
// writes the stored sheet again unchanged.
void saveExamSheet(int subjectId, const QString& division)
{
    report_cards::ExamMarkRow row;
    row.admnNo = kStudent;
    row.mark = QStringLiteral("30");
    row.attendance = QStringLiteral("p");
    report_cards::saveExamMarkSheet(here(), examSelection(subjectId, division), 50, 20, {row});
}

// Gives one row for each subject passed, so {1, 9001} stores two. Both rows name teacher 5, which
// lets the mend of the teacher column use this case too, once that member of staff is deleted.
void savePrimarySheet(const QString& admnNo, const QVector<int>& subjects)
{
    QVector<report_cards::PrimarySheetRow> rows;
    for (int subject : subjects) {
        report_cards::PrimarySheetRow row;
        row.subjectId = subject;
        row.teacherCode = 5;
        row.comment = QStringLiteral("Reads well.");
        rows << row;
    }
    report_cards::savePrimarySheet(here(), {1, QStringLiteral("A"), 1, admnNo, 1, kYear}, true, {}, rows);
}

// Language 3 is the one its case deletes, so the admission number alone decides the outcome: 5001
// has a stored row with it, 5002 has none.
void saveLanguages(const QString& admnNo)
{
    admission::StudentInterests(here()).saveLanguages(admnNo, {{3, QString(), QStringLiteral("Good")}});
}

// Number 0 saves a new order. The seed's order becomes number 1 in the fresh database, so the same
// call with 1 writes that order again, with the same vendor, item and quantity.
void saveOrder(int number)
{
    purchasing::PurchaseOrderData order;
    order.number = number;
    order.date = QDate(2025, 3, 2);
    order.vendorId = 2;
    order.lines = {{{9, {}, {}, stores::Decimal::fromInt(2)}, 0, {}, purchasing::Money::fromCents(1000), 0}};
    purchasing::PurchaseOrder::save(here(), order);
}

// Turns the record's result into an exception, as KeptCase expects: without the throw a refused
// save would look like an accepted one. The amount is 500.00 where the seed stored 400, so the row
// counts as kept by its fee type although its amount changes.
void saveClassFees(int classId)
{
    // The record shows its failure: the box's text is thrown.
    testsupport::MessageLog log;
    fees::ClassFees fees;
    fees.ClassID = classId;
    fees.Fees = {{9, platform::Money::fromCents(50000), 1, QString()}};
    if (fees.UpdateClassFee(here()) != 0)
        throw std::runtime_error(log.last().toStdString());
}

// A class of the level given, as Setup, Class saves it: a refusal is shown
// by the record, and its text thrown here.
void saveClass(int classId, const QString& name, int level)
{
    // The log has to exist before the save, or the message shown would be missed.
    testsupport::MessageLog log;
    academic::Classes record(here());
    // A stored class is read first and the fields are set after that, so the new values are not
    // replaced by the stored ones. With 0 nothing is read and the class is inserted.
    if (classId != 0)
        record.FindClass(classId);
    record.setClassName(name);
    record.Category = level;
    record.NoPeriods = 8;
    record.WeekDays = 5;
    if ((classId != 0 ? record.UpdateClass(classId) : record.InsertClass()).isError())
        throw std::runtime_error(log.last().toStdString());
}

// A class taught in the groups given, as Setup, Class saves it.
void saveClassGroups(int classId, const QList<int>& groups)
{
    // Gives the class its whole set of groups, not an addition. Class 2 with {5, 6} is the set its
    // case stored, while class 1 with {5} names the gone group anew.
    testsupport::MessageLog log;
    academic::Classes record(here());
    record.FindClass(classId);
    record.HasGroup = true;
    record.Group = groups;
    if (record.UpdateClass(classId).isError())
        throw std::runtime_error(log.last().toStdString());
}

// Both ways name caste 4. The seed inserts 5003 while the caste still exists, the update then
// saves that student again, and the insert of 5004 is the new row to be refused.
void saveStudent(const QString& admnNo, bool stored)
{
    students::Student student;
    student.Fname = QStringLiteral("KOFI");
    student.Caste = 4;
    if (stored)
        student.updateRow(here(), admnNo);
    else
        student.insertRow(here(), admnNo);
}

// For a stored title only the text is changed after FindTitle, so its author comes from what was
// read and not from the caller. A new title names author 9 itself, which makes the difference
// between a kept and a new naming once that author is deleted.
int saveTitle(int titleId, const QString& name)
{
    library::Title title(here());
    if (titleId != 0)
        title.FindTitle(titleId);
    title.TitleText = name;
    if (titleId == 0) {
        title.Author = {9};
        title.Category = 1;
        title.Publisher = 1;
    }
    if (titleId != 0) {
        title.UpdateRecord(QString(), {}, 0);
        return titleId;
    }
    return title.InsertRecord(QString(), {}, 0);
}

// Stores two rows, subjects 1 and 9001, both by teacher 5. storedRowsNameGoneCodes relies on that
// order and number when it reads the second row, and the mend of the teacher column relies on the
// teacher.
void saveSecondarySheet(const QString& admnNo)
{
    QVector<report_cards::SecondaryMarkRow> rows;
    for (int subject : {1, 9001}) {
        report_cards::SecondaryMarkRow row;
        row.subjectId = subject;
        row.teacherCode = 5;
        row.mark = 30;
        row.maxMark = 50;
        rows << row;
    }
    report_cards::saveSecondaryMarkSheet(here(), {1, QStringLiteral("A"), 1, admnNo, 1, kYear}, rows);
}

// The sheet is for division C, the one its case deletes. The student alone varies: 5001 has the
// stored sheet, 5002 would get a new one.
void saveReceptionSheet(const QString& admnNo)
{
    report_cards::saveReceptionSheet(here(), {1, QStringLiteral("C"), 1, admnNo, 1, kYear},
                                     {QStringLiteral("A happy term"), {}, {}, {}}, {});
}

// A report card's line of subject 1 with the comment shown: by its text, or
// a comment gone under an earlier release by its words and key, as the
// card's window shows it.
void saveCard(const QString& admnNo, const QString& commentShown, int storedComment = 0)
{
    // Text and key go together. While the comment exists its text is enough and the key stays 0.
    // Once comment 7 is gone the text is the name that goneCodeName gives it, and the key 7 has to
    // be passed beside it.
    report_cards::CardSubjectRow row;
    row.subjectId = 1;
    row.teacherCode = 12;
    row.commentId = storedComment;
    row.commentText = commentShown;
    row.grade = QStringLiteral("A");
    report_cards::saveSecondaryCard(here(), {1, QStringLiteral("A"), 1, admnNo, 1, kYear}, {}, {row});
}

// A plan id of 0 saves a new plan, and the seed's plan is number 1 in the fresh database. The
// months keep the two apart: 3 is the stored plan, 4 the new one for the same gone teacher.
int savePlan(int shownPlanId, int month)
{
    return lesson_plans::savePlan(here(), lesson_plans::PlanKind::Year, shownPlanId,
                                  {kYear, 1, QStringLiteral("A"), 1, 12, month, {}}, {});
}

// Works as saveStudent does, with profession 6 as the code. The update finds the stored parent by
// the student and the relation F, so the relation must be the same in both calls.
void saveParent(const QString& admnNo, bool stored)
{
    students::Parent parent;
    parent.Pname = QStringLiteral("ABENA");
    parent.Relation = QStringLiteral("F");
    parent.Profession = 6;
    if (stored)
        parent.updateRow(here(), admnNo, QStringLiteral("F"));
    else
        parent.insertRow(here(), admnNo);
}

// Disease 4 is the one link of the record, so a save for 5002 has nothing in it but the gone code.
void saveMedicalRecord(const QString& admnNo)
{
    medical::MedicalRecordData data;
    data.links.insert(medical::LinkTable::Diseases, {4});
    medical::MedicalRecord(here()).save(admnNo, data);
}

// One mark, for day 3 of March 2025, in class 1, division C. Saving it twice for the same student
// writes the same absence again.
void saveAttendance(const QString& admnNo)
{
    attendance::MonthSheet sheet;
    sheet.yearId = kYear;
    sheet.termId = 1;
    sheet.classId = 1;
    sheet.division = QStringLiteral("C");
    sheet.calendarYear = 2025;
    sheet.month = 3;
    sheet.students = {{admnNo, {{3, QChar('A')}}}};
    attendance::saveMonth(here(), sheet, QDate(2025, 3, 4));
}

// The list is saved as a whole. With the new row added it holds the stored row and a second one of
// the same teacher, so the test shows that a kept row does not let another row name the gone code.
void saveTeacherGroups(bool withNewRow)
{
    QVector<timetable::TeacherGroupRow> rows{{1, {}, 1, {}, QStringLiteral("12"), {}, 2}};
    if (withNewRow)
        rows.append({2, {}, 1, {}, QStringLiteral("12"), {}, 3});
    timetable::saveTeacherGroups(here(), rows);
}

// An issue of no lines to the member of staff given, as Stock Issue saves it.
void saveIssue(int number, const QString& staffId)
{
    // Number 0 is a new issue and 1 the one stored by the seed. As there are no lines, the member
    // of staff is what decides whether the save is accepted.
    stock::IssueData issue;
    issue.number = number;
    issue.date = QDate(2025, 3, 4);
    issue.staffId = staffId;
    stock::StockIssue::save(here(), issue);
}

// A secondary report card's line of subject 1 by teacher 12, as the new
// report card's window saves it.
void saveSecNewCard(const QString& admnNo)
{
    // Teacher 12 is the one deleted by its case. The student tells the stored card from a new one.
    report_cards::SecNewCardEntry entry;
    entry.subjectId = 1;
    entry.teacherCode = 12;
    entry.grade = QStringLiteral("B");
    entry.targetGrade = QStringLiteral("A");
    report_cards::saveSecNewCard(here(), {1, QStringLiteral("A"), 1, admnNo, 1, kYear}, QString(), {entry}, {});
}

// The kitchen's use of two of item 9 on 4 March, as the consumption note's
// window saves it.
void saveConsumption(int number)
{
    // Needs two of item 9 to be in stock on that day, which the purchase in the case's seed
    // provides. Number 0 is a new note, 1 the stored one.
    kitchen::ConsumptionData note;
    note.number = number;
    note.date = QDate(2025, 3, 4);
    note.lines = {{9, {}, {}, stores::Decimal::fromInt(2)}};
    kitchen::KitchenConsumption::save(here(), note);
}

// A pupil's record of discipline code 3 ticked, as Achievements saves it.
void saveDiscipline(const QString& admnNo)
{
    // The ticks are held by group, and the group's number is the index. The other groups stay
    // empty, so code 3 is the one code saved.
    achievements::ProficiencyTicks ticks;
    ticks.ticked[int(achievements::Group::Discipline)] = {3};
    achievements::saveProficiency(here(), admnNo, ticks);
}

// Builds the list anew at each call. The name serves both as the name of the test row and as the
// key by which a ListsMend finds its case, so a name changed here has to be changed there as well.
QVector<KeptCase> cases()
{
    return {
        {"Class - Subjects: a subject",
         [] {
             // The stored set is subject 9001 alone. saveAgain adds subject 1 beside it, which is
             // accepted because 1 exists, and the new set for class 2 is refused because no row of
             // that class names 9001.
             exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                 "VALUES (1, 1, 0, 9001, 4)"));
             deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 9001"));
         },
         [] { academic::replaceClassSubjects(here(), kYear, 1, 0, {classSubject(1), classSubject(9001)}); },
         QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nsubjectid = 9001"),
         [] { academic::replaceClassSubjects(here(), kYear, 2, 0, {classSubject(9001)}); },
         QStringLiteral("The subject 9001 no longer exists: the class's subjects are not saved.")},
        {"Class Division: a group",
         [] {
             // Moves the division C that school() stored into group 5 before that group is
             // deleted, so exactly one row names it.
             exec(QStringLiteral("UPDATE ClassDivision SET ngroupid = 5 WHERE divisionid = 'C'"));
             deleteAsEarlierRelease(QStringLiteral("Groups"), QStringLiteral("ngroupid = 5"));
         },
         [] { academic::replaceClassDivisions(here(), kYear, 1, {{QStringLiteral("A"), 0}, {QStringLiteral("C"), 5}}); },
         QStringLiteral("SELECT count(*) FROM ClassDivision WHERE ngroupid = 5"),
         // The same class's new division in the gone group.
         [] {
             // Division D itself exists, so the refusal can come from the group alone. The kept
             // row C with group 5 stands in the same set and does not cover D.
             exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('D')"));
             academic::replaceClassDivisions(here(), kYear, 1,
                                             {{QStringLiteral("A"), 0}, {QStringLiteral("C"), 5}, {QStringLiteral("D"), 5}});
         },
         QStringLiteral("The group 5 no longer exists: the class's divisions are not saved.")},
        {"Subject - Teachers: a class, a division and a subject",
         [] {
             // Three rows with a different gone code in each: subject 9001, class 9002 and
             // division C. Each row's other codes still exist, so the count is 3 and stays 3 only
             // if all three kinds are kept.
             exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) "
                                 "VALUES (1, '5', 1, 'A', 9001, 2), (1, '5', 9002, 'A', 2, 3), (1, '5', 1, 'C', 2, 4)"));
             deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 9001"));
             deleteAsEarlierRelease(QStringLiteral("Classes"), QStringLiteral("nclassid = 9002"));
             deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
         },
         [] {
             // The third row is saved with 5 where 4 was stored. A row is therefore recognised by
             // the codes it names, and its other values may change.
             staff::replaceTeacherSubjects(here(), kYear, QStringLiteral("5"),
                                           {{1, {}, QStringLiteral("A"), 9001, {}, 2},
                                            {9002, {}, QStringLiteral("A"), 2, {}, 3},
                                            {1, {}, QStringLiteral("C"), 2, {}, 5}});
         },
         QStringLiteral("SELECT count(*) FROM TeacherSubjects WHERE nsubjectid = 9001 OR nclassid = 9002 "
                        "OR divisionid = 'C'"),
         // The same teacher's new row in the gone division.
         [] {
             // The first three rows are those just kept, and the fourth names division C with
             // subject 1, which no stored row does. The refusal names the division and neither
             // 9001 nor 9002, as the rows with these are kept ones.
             staff::replaceTeacherSubjects(here(), kYear, QStringLiteral("5"),
                                           {{1, {}, QStringLiteral("A"), 9001, {}, 2},
                                            {9002, {}, QStringLiteral("A"), 2, {}, 3},
                                            {1, {}, QStringLiteral("C"), 2, {}, 5},
                                            {1, {}, QStringLiteral("C"), 1, {}, 1}});
         },
         QStringLiteral("The division C no longer exists: the teacher's subjects are not saved.")},
        {"Class Teachers: a division",
         [] {
             // The stored teacher is 5 and the save gives 12, so the division is kept while the
             // teacher changes. The new row is for the same division in class 2.
             exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) "
                                 "VALUES (1, 1, 'C', '5', 'N')"));
             deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
         },
         [] { staff::replaceClassTeacher(here(), {kYear, 1, QStringLiteral("C")}, QStringLiteral("12"), true, true); },
         QStringLiteral("SELECT count(*) FROM ClassTeacher WHERE cdivisionId = 'C'"),
         [] { staff::replaceClassTeacher(here(), {kYear, 2, QStringLiteral("C")}, QStringLiteral("12"), true, true); },
         QStringLiteral("The division C no longer exists: the class teacher is not saved.")},
        {"Class Teachers: a member of staff typed",
         [] {
             // Kept as the release before stored it, and shown by the code alone.
             exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (9, 'KOJO', 'ASANTE')"));
             // Stored with leading zeros, which is why naming strips them: the count stays right
             // before and after the upgrade rewrites the code.
             exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) "
                                 "VALUES (1, 1, 'A', '009', 'N')"));
             deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 9"));
             // The upgrade writes it as a save would: '9'.
             upgradeRowsOfEarlierReleases(here());
         },
         [] { staff::replaceClassTeacher(here(), {kYear, 1, QStringLiteral("A")}, QStringLiteral("009"), true, false); },
         QStringLiteral("SELECT count(*) FROM ClassTeacher WHERE ltrim(tempID, '0') = '9'"),
         [] { staff::replaceClassTeacher(here(), {kYear, 1, QStringLiteral("C")}, QStringLiteral("9"), true, false); },
         QStringLiteral("The member of staff 9 no longer exists: the class teacher is not saved.")},
        {"Directors of studies: a member of staff",
         [] {
             // The level and the member of staff are the same in both saves, and the year differs.
             // A row kept for year 1 gives no leave to name the gone member in year 2.
             exec(QStringLiteral("INSERT INTO DirectorOfStudies (nLevelID, tEmpID, nyearid) VALUES (2, '12', 1)"));
             deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 12"));
         },
         [] { staff::DirectorOfStudies::SaveDirector(here(), 2, QStringLiteral("12"), kYear); },
         QStringLiteral("SELECT count(*) FROM DirectorOfStudies WHERE tEmpID = '12'"),
         [] { staff::DirectorOfStudies::SaveDirector(here(), 2, QStringLiteral("12"), 2); },
         QStringLiteral("The member of staff 12 no longer exists: the director of studies is not saved.")},
        {"Exam mark sheet: a division",
         [] {
             // Seeded through the save itself while the division still exists, so the stored sheet
             // has the form the program writes. The naming query joins header and marks, and would
             // count 0 if the save kept the header but lost its mark.
             saveExamSheet(1, QStringLiteral("C"));
             deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
         },
         [] { saveExamSheet(1, QStringLiteral("C")); },
         QStringLiteral("SELECT count(*) FROM ExamMarkHDR h JOIN ExamMarkDet d ON d.MarkID = h.MarkID "
                        "WHERE h.nDivisionID = 'C'"),
         [] { saveExamSheet(2, QStringLiteral("C")); },
         QStringLiteral("The division C no longer exists: nothing is saved.")},
        {"Primary mark sheet: a subject",
         [] {
             // Stores two rows of which one will name the gone subject. The count therefore looks
             // at subject 9001 alone.
             savePrimarySheet(kStudent, {1, 9001});
             deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 9001"));
         },
         [] { savePrimarySheet(kStudent, {1, 9001}); },
         QStringLiteral("SELECT count(*) FROM PrimaryMarkDetail WHERE nSubjectID = 9001"),
         [] { savePrimarySheet(QStringLiteral("5002"), {1, 9001}); },
         QStringLiteral("The subject 9001 no longer exists: nothing is saved.")},
        {"Placement: a division",
         [] {
             // Promoted, group and class all stay valid; the division is the one gone code.
             // Student 5002 has no placement yet, so the same place is a new naming for that
             // student.
             exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid, promoted) "
                                 "VALUES ('5001', 1, 1, 'C', 0, 'N')"));
             deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
         },
         [] { students::StudentClass(here()).allocate(kStudent, kYear, {1, QStringLiteral("C"), 0}, 11); },
         QStringLiteral("SELECT count(*) FROM StudentClass WHERE cdivisionid = 'C'"),
         [] { students::StudentClass(here()).allocate(QStringLiteral("5002"), kYear, {1, QStringLiteral("C"), 0}, 11); },
         QStringLiteral("The division C no longer exists: nothing is saved.")},
        {"Student interests: a language",
         [] {
             exec(QStringLiteral("INSERT INTO Languages (nLanguageId, tLanguage) VALUES (3, 'SWAHILI')"));
             exec(QStringLiteral("INSERT INTO StudLang (sadmnno, nLanguageId, cStatus) VALUES ('5001', 3, 'G')"));
             deleteAsEarlierRelease(QStringLiteral("Languages"), QStringLiteral("nLanguageId = 3"));
         },
         [] { saveLanguages(kStudent); },
         QStringLiteral("SELECT count(*) FROM StudLang WHERE nLanguageId = 3"),
         [] { saveLanguages(QStringLiteral("5002")); },
         QStringLiteral("The language 3 no longer exists: the student is not saved.")},
        {"Purchase order: an item",
         [] {
             // The order is saved as new, with number 0, and then addressed as 1. This holds
             // because the database was reset and no order was stored before.
             exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (2, 'FRESH FARMS')"));
             exec(QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons) "
                                 "VALUES (9, 'CHALK', 1, 0, 1, 1, 'N')"));
             saveOrder(0);
             deleteAsEarlierRelease(QStringLiteral("Items"), QStringLiteral("Itemcode = 9"));
         },
         [] { saveOrder(1); },
         QStringLiteral("SELECT count(*) FROM PurchaseOrderDet WHERE ItemCode = 9"),
         [] { saveOrder(0); },
         QStringLiteral("The item 9 no longer exists: the purchase order is not saved.")},
        {"Vehicle staff: a member of staff",
         [] {
             // Saving again adds member 5, who exists, beside the kept 12. Vehicle 6 has no stored
             // staff, so 12 is new there and is refused.
             exec(QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (4, '12')"));
             deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 12"));
         },
         [] { transport::vehicle_drivers::replaceStaff(here(), 4, {QStringLiteral("12"), QStringLiteral("5")}); },
         QStringLiteral("SELECT count(*) FROM VehicleDriver WHERE tEmpID = '12'"),
         [] { transport::vehicle_drivers::replaceStaff(here(), 6, {QStringLiteral("12")}); },
         QStringLiteral("The member of staff 12 no longer exists: the vehicle's staff are not saved.")},
        {"Setup, Class: a level",
         [] {
             // The stored class changes its name in the save while its level stays the gone one.
             // The refusal here names no code, unlike those of the other cases.
             exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (3, 'LOWER')"));
             exec(QStringLiteral("UPDATE Classes SET nLevelID = 3 WHERE nclassid = 2"));
             deleteAsEarlierRelease(QStringLiteral("Levels"), QStringLiteral("nLevelID = 3"));
         },
         [] { saveClass(2, QStringLiteral("GRADE TWO"), 3); },
         QStringLiteral("SELECT count(*) FROM Classes WHERE nLevelID = 3"),
         [] { saveClass(0, QStringLiteral("GRADE 3"), 3); },
         QStringLiteral("The level has been deleted meanwhile. Choose another level.")},
        {"Student: a caste",
         [] {
             exec(QStringLiteral("INSERT INTO Caste (Casteid, Castename) VALUES (4, 'ASHANTI')"));
             saveStudent(QStringLiteral("5003"), false);
             deleteAsEarlierRelease(QStringLiteral("Caste"), QStringLiteral("Casteid = 4"));
         },
         [] { saveStudent(QStringLiteral("5003"), true); },
         QStringLiteral("SELECT count(*) FROM Students WHERE scaste = 4"),
         [] { saveStudent(QStringLiteral("5004"), false); },
         QStringLiteral("The caste 4 no longer exists: the student is not saved.")},
        {"Title: an author kept by the schema",
         [] {
             // Author, category and publisher are all needed for the new title, and the author
             // alone is deleted afterwards. The title gets id 1 in the fresh database, which
             // saveAgain relies on.
             exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname) VALUES (9, 'ACHEBE')"));
             exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'GEOGRAPHY')"));
             exec(QStringLiteral("INSERT INTO Publishers (npubid, spubname) VALUES (1, 'MACMILLAN')"));
             saveTitle(0, QStringLiteral("ATLAS"));
             deleteAsEarlierRelease(QStringLiteral("Authors"), QStringLiteral("nauthorid = 9"));
         },
         [] { saveTitle(1, QStringLiteral("WORLD ATLAS")); },
         QStringLiteral("SELECT count(*) FROM TitleAuthor WHERE nauthorid = 9"),
         [] { saveTitle(0, QStringLiteral("MAPS")); },
         QStringLiteral("The author 9 no longer exists: the title is not saved.")},
        {"Secondary mark sheet: a subject",
         [] {
             saveSecondarySheet(kStudent);
             deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 9001"));
         },
         [] { saveSecondarySheet(kStudent); },
         QStringLiteral("SELECT count(*) FROM SecondaryMarkDetail WHERE nSubjectID = 9001"),
         [] { saveSecondarySheet(QStringLiteral("5002")); },
         QStringLiteral("The subject 9001 no longer exists: nothing is saved.")},
        {"Reception mark sheet: a division",
         [] {
             saveReceptionSheet(kStudent);
             deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
         },
         [] { saveReceptionSheet(kStudent); },
         QStringLiteral("SELECT count(*) FROM ReceptionMrkHD WHERE nDivisionID = 'C'"),
         [] { saveReceptionSheet(QStringLiteral("5002")); },
         QStringLiteral("The division C no longer exists: nothing is saved.")},
        {"Year plan: a member of staff",
         [] {
             // The plan's column is compared with a number, where the teacher groups compare with
             // the text 12: the two tables are asked in the form of their own column.
             savePlan(0, 3);
             deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 12"));
         },
         [] { savePlan(1, 3); },
         QStringLiteral("SELECT count(*) FROM YearPlanHdr WHERE TEmpID = 12"),
         [] { savePlan(0, 4); },
         QStringLiteral("The member of staff 12 no longer exists: the plan is not saved.")},
        {"Teacher groups: a member of staff",
         [] {
             saveTeacherGroups(false);
             deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 12"));
         },
         [] { saveTeacherGroups(false); },
         QStringLiteral("SELECT count(*) FROM TeacherGroup WHERE tEmpID = '12'"),
         // A new row of the same gone teacher beside the kept one.
         [] { saveTeacherGroups(true); },
         QStringLiteral("The member of staff 12 no longer exists: the teacher groups are not saved.")},
        {"Parent: a profession",
         [] {
             exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (6, 'FARMER')"));
             saveParent(kStudent, false);
             deleteAsEarlierRelease(QStringLiteral("Profession"), QStringLiteral("ProfId = 6"));
         },
         [] { saveParent(kStudent, true); },
         QStringLiteral("SELECT count(*) FROM Parent WHERE nprofession = 6"),
         [] { saveParent(QStringLiteral("5002"), false); },
         QStringLiteral("The profession 6 no longer exists: the parent is not saved.")},
        {"Medical record: a disease",
         [] {
             exec(QStringLiteral("INSERT INTO Diseases (nDiseaseId, tDescription) VALUES (4, 'ASTHMA')"));
             saveMedicalRecord(kStudent);
             deleteAsEarlierRelease(QStringLiteral("Diseases"), QStringLiteral("nDiseaseId = 4"));
         },
         [] { saveMedicalRecord(kStudent); },
         QStringLiteral("SELECT count(*) FROM StudDiseases WHERE ndiseaseid = 4"),
         [] { saveMedicalRecord(QStringLiteral("5002")); },
         QStringLiteral("The disease 4 no longer exists: the medical record is not saved.")},
        {"Attendance: a division",
         [] {
             saveAttendance(kStudent);
             deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
         },
         [] { saveAttendance(kStudent); },
         QStringLiteral("SELECT count(*) FROM StudentAbsent WHERE DivisionID = 'C'"),
         [] { saveAttendance(QStringLiteral("5002")); },
         QStringLiteral("The division C no longer exists: the attendance is not saved.")},
        {"Class fees: a fee type kept by the schema",
         [] {
             // The seed stores the fee of class 1 alone. Saving class 2 with fee type 9 is then a
             // new naming, although class 1 still has a kept row with that type.
             exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename) VALUES (9, 'BUS')"));
             exec(QStringLiteral("INSERT INTO ClassFees (nyearID, nclassiD, nfeeid, nfeeamt, nType) VALUES (1, 1, 9, 400, 1)"));
             deleteAsEarlierRelease(QStringLiteral("FeeTypes"), QStringLiteral("nfeeid = 9"));
         },
         [] { saveClassFees(1); },
         QStringLiteral("SELECT count(*) FROM ClassFees WHERE nfeeid = 9"),
         [] { saveClassFees(2); },
         QStringLiteral("The fee type 9 no longer exists: the class fees are not saved.")},
    };
}

// Kept rows that only the race with the list's mend takes here, their save
// again as they stand being tested with their windows' records: a class's
// groups, which Setup, Class saves again, a report card's line naming a
// comment, a stock issue's member of staff, a secondary report card's
// teacher, an item the kitchen used and a pupil's discipline code.
QVector<KeptCase> raceOnlyCases()
{
    // Joined to cases() in keptRowMeetsTheListsMend and looked up there by name. The names must
    // differ from those in cases(), as caseNamed stops at the first match and would take the other
    // case.
    return {
        {"Setup, Class: a group",
         [] {
             // Group 6 stays when 5 is deleted, so the class still has a group left after the mend
             // takes out the row of group 5.
             exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (6, 'ARTS')"));
             exec(QStringLiteral("UPDATE Classes SET nHasGroup = 1 WHERE nclassid = 2"));
             exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (2, 5), (2, 6)"));
             deleteAsEarlierRelease(QStringLiteral("Groups"), QStringLiteral("ngroupid = 5"));
         },
         [] { saveClassGroups(2, {5, 6}); },
         QStringLiteral("SELECT count(*) FROM ClassGroups WHERE ngroupid = 5"),
         [] { saveClassGroups(1, {5}); },
         QStringLiteral("The group 5 no longer exists: the class is not saved.")},
        {"Report card: a comment",
         [] {
             // Comment 8 is not used by the card. It is there for the mend to give in place of 7.
             exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (7, 'Works hard.'), "
                                 "(8, 'Reads well.')"));
             saveCard(kStudent, QStringLiteral("Works hard."));
             deleteAsEarlierRelease(QStringLiteral("Comments"), QStringLiteral("CommentID = 7"));
         },
         [] { saveCard(kStudent, db::goneCodeName(QStringLiteral("Comments"), 7), 7); },
         QStringLiteral("SELECT count(*) FROM PrimaryRepDet WHERE CommentID = 7"),
         [] { saveCard(QStringLiteral("5002"), db::goneCodeName(QStringLiteral("Comments"), 7), 7); },
         QStringLiteral("The comment 7 no longer exists: the report card is not saved.")},
        {"Stock issue: a member of staff",
         [] {
             // Only the header is stored, matching saveIssue, which saves an issue without lines.
             // Saving number 1 again therefore leaves the stored data alike.
             exec(QStringLiteral("INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (1, ?, '12')"),
                  {QDate(2025, 3, 4)});
             deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 12"));
         },
         [] { saveIssue(1, QStringLiteral("12")); },
         QStringLiteral("SELECT count(*) FROM StockIssueHDR WHERE tEmpID = '12'"),
         [] { saveIssue(0, QStringLiteral("12")); },
         QStringLiteral("The member of staff 12 no longer exists: the issue is not saved.")},
        {"Secondary new report card: a teacher",
         [] {
             saveSecNewCard(kStudent);
             deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 12"));
         },
         [] { saveSecNewCard(kStudent); },
         QStringLiteral("SELECT count(*) FROM SecNewRptCrdDetMain WHERE nTeacherID = 12"),
         [] { saveSecNewCard(QStringLiteral("5002")); },
         QStringLiteral("The member of staff 12 no longer exists: the report card is not saved.")},
        {"Kitchen consumption: an item",
         [] {
             // Rice is the item the mend gives instead of salt, and its opening stock of 100
             // covers the two used. Salt opens at 0 and gets 10 from the purchase, so using two
             // leaves 8 and the first save is accepted. The items hold their code as text, while
             // the notes' lines are compared with a number.
             exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (1, 'FRESH FARMS')"));
             exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, OpeningStock) VALUES "
                                 "('1', 'RICE', 100), ('9', 'SALT', 0)"));
             // The salt the kitchen used was bought that morning.
             exec(QStringLiteral("INSERT INTO ShopPurchase (InvoiceNo, SupplierinvoiceNo, Supplierinvoicedate, "
                                 "VendorId, InvoiceDate) VALUES (1, 'B', ?, 1, ?)"),
                  {QDate(2025, 3, 4), QDate(2025, 3, 4)});
             exec(QStringLiteral("INSERT INTO ShopPurchaseDetails (InvoiceNo, ItemCode, nItemNo, Qty, PurchaseRate) "
                                 "VALUES (1, '9', 9, 10, 1)"));
             saveConsumption(0);
             deleteAsEarlierRelease(QStringLiteral("ShopItems"), QStringLiteral("ItemCode = '9'"));
         },
         [] { saveConsumption(1); },
         QStringLiteral("SELECT count(*) FROM ConsumptionDetails WHERE ItemCode = 9"),
         [] { saveConsumption(0); },
         QStringLiteral("The kitchen item 9 no longer exists: the note is not saved.")},
        {"Achievements: a discipline code",
         [] {
             // The code must exist for the first save of the ticks. It is deleted only after the
             // student's row names it.
             exec(QStringLiteral("INSERT INTO Discipline (DisciplineID, Discipline) VALUES (3, 'PUNCTUAL')"));
             saveDiscipline(kStudent);
             deleteAsEarlierRelease(QStringLiteral("Discipline"), QStringLiteral("DisciplineID = 3"));
         },
         [] { saveDiscipline(kStudent); },
         QStringLiteral("SELECT count(*) FROM studProficiency WHERE pid = 3"),
         [] { saveDiscipline(QStringLiteral("5002")); },
         QStringLiteral("The discipline code 3 no longer exists: the student's record is not saved.")},
    };
}

// The result points into the list passed in, so that list has to outlive it: callers keep it in a
// variable and do not pass the result of cases() directly. It is null if no case has the name,
// which the tests check before use.
const KeptCase* caseNamed(const QVector<KeptCase>& all, const QString& name)
{
    for (const KeptCase& kept : all)
        if (name == QLatin1String(kept.name))
            return &kept;
    return nullptr;
}

// A kept case's rows mended by the list of rows naming deleted entries: the
// group of `kind` ("table.column") given `given`, or taken out when it is
// invalid, after `before` (what the mend needs besides the case's rows).
struct ListsMend {
    // The name of a case in cases() or raceOnlyCases(), letter for letter. A name that matches
    // none fails the test at its check for a found case.
    const char* keptCase;
    // Written in lower case, as it is compared with kindOf(), which lower-cases what the list
    // holds.
    const char* kind;
    // The type of the value may differ between mends, a number for some columns and text for
    // divisions. An invalid value means that the rows are taken out.
    QVariant given;
    // Runs after the case's seed and before the scan, so a code it deletes is found by that scan.
    // It does nothing unless a mend gives its own.
    std::function<void()> before = [] {};
};

// The test rows carry an index into this list and the test calls the function again, so its order
// and length must be the same at each call.
QVector<ListsMend> listsMends()
{
    // A default-made value is invalid, which is what marks a mend that takes the rows out.
    const QVariant takenOut;
    // One case can serve several mends, as its rows name several codes. Where the wanted column
    // still names an existing entry, the last function deletes that entry first: the group case
    // deletes division C, so that its row is listed for the division too. A value given must exist
    // at that moment, hence fee type 10 being added.
    return {
        // A class of no week set, whose subjects any number of periods fills.
        {"Class - Subjects: a subject", "classsubjects.nsubjectid", takenOut,
         [] { exec(QStringLiteral("UPDATE Classes SET nperiods = NULL WHERE nclassid = 1")); }},
        {"Class - Subjects: a subject", "classsubjects.nsubjectid", 2},
        {"Class Division: a group", "classdivision.ngroupid", takenOut},
        {"Class Division: a group", "classdivision.divisionid", takenOut,
         [] { deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'")); }},
        {"Setup, Class: a group", "classgroups.ngroupid", takenOut},
        {"Subject - Teachers: a class, a division and a subject", "teachersubjects.nsubjectid", takenOut},
        {"Subject - Teachers: a class, a division and a subject", "teachersubjects.divisionid", takenOut},
        {"Class Teachers: a division", "classteacher.cdivisionid", QStringLiteral("A")},
        {"Class Teachers: a member of staff typed", "classteacher.tempid", 5},
        {"Directors of studies: a member of staff", "directorofstudies.tempid", 5},
        {"Primary mark sheet: a subject", "primarymarkdetail.nteacherid", takenOut,
         [] { deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 5")); }},
        {"Purchase order: an item", "purchaseorderdet.itemcode", takenOut},
        {"Student interests: a language", "studlang.nlanguageid", takenOut},
        {"Vehicle staff: a member of staff", "vehicledriver.tempid", takenOut},
        {"Student: a caste", "students.scaste", takenOut},
        {"Title: an author kept by the schema", "titleauthor.nauthorid", takenOut},
        {"Teacher groups: a member of staff", "teachergroup.tempid", takenOut},
        {"Parent: a profession", "parent.nprofession", takenOut},
        {"Medical record: a disease", "studdiseases.ndiseaseid", takenOut},
        {"Attendance: a division", "studentabsent.divisionid", QStringLiteral("A")},
        {"Exam mark sheet: a division", "exammarkhdr.ndivisionid", QStringLiteral("A")},
        {"Reception mark sheet: a division", "receptionmrkhd.ndivisionid", QStringLiteral("A")},
        {"Primary mark sheet: a subject", "primarymarkdetail.nsubjectid", 2},
        {"Secondary mark sheet: a subject", "secondarymarkdetail.nsubjectid", 2},
        {"Secondary mark sheet: a subject", "secondarymarkdetail.nteacherid", takenOut,
         [] { deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 5")); }},
        {"Report card: a comment", "primaryrepdet.commentid", 8},
        {"Placement: a division", "studentclass.cdivisionid", QStringLiteral("A")},
        {"Year plan: a member of staff", "yearplanhdr.tempid", 5},
        {"Class fees: a fee type kept by the schema", "classfees.nfeeid", 10,
         [] { exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename) VALUES (10, 'LUNCH')")); }},
        {"Stock issue: a member of staff", "stockissuehdr.tempid", 5},
        {"Secondary new report card: a teacher", "secnewrptcrddetmain.nteacherid", 5},
        {"Kitchen consumption: an item", "consumptiondetails.itemcode", 1},
        {"Achievements: a discipline code", "studproficiency.pid", takenOut},
    };
}

// The schema's spelling of table and column varies in case, so the text is lowered to give one
// form for comparing and printing.
QString kindOf(const db::OrphanRows& group)
{
    return QStringLiteral("%1.%2").arg(group.table, group.column).toLower();
}

// The groups the list holds, as "table.column key: rows".
QStringList listedGroups()
{
    // Sorted so that two readings can be compared whatever order the list gives. The key is
    // trimmed because a column of fixed width may pad it with blanks. One kept division row in the
    // gone group 5 reads as "classdivision.ngroupid 5: 1".
    QStringList groups;
    for (const db::OrphanRows& group : db::listedOrphanRows(here()))
        groups << QStringLiteral("%1 %2: %3").arg(kindOf(group), group.missingKey.trimmed()).arg(group.rows);
    groups.sort();
    return groups;
}

} // namespace

// The first tests work on one connection and check saving and reading of kept rows, and the last
// two set a second workstation against this one. Those two reset the shared database and seed
// again, so what init() prepared is not what they use.
class TestKeptCodes : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each of its data rows, so a case
    // never meets the codes another one deleted. The reset comes first, as school() needs its
    // fixed keys to be free.
    void init()
    {
        testsupport::resetDatabase();
        modMain::gnYearId = kYear;
        school();
    }

    // The stored rows naming a code gone under the release before are saved
    // again as they stand; a new row naming it is refused in words, and
    // nothing of that save is written.
    void keptRowsSavedAgain_data()
    {
        QTest::addColumn<QString>("name");
        for (const KeptCase& kept : cases())
            QTest::newRow(kept.name) << QString::fromLatin1(kept.name);
    }
    void keptRowsSavedAgain()
    {
        QFETCH(QString, name);
        // Kept in a variable because the case found is a pointer into it and is used to the end of
        // the test.
        const QVector<KeptCase> all = cases();
        const KeptCase* kept = caseNamed(all, name);
        QVERIFY(kept);
        kept->seed();
        const int stored = count(kept->naming);
        // A seed that stored nothing, or a query that matches nothing, would make the later
        // comparisons 0 with 0. This check rules that out.
        QVERIFY(stored > 0);
        // Caught here so that a failure says which words the save was refused with.
        try {
            kept->saveAgain();
        } catch (const std::exception& error) {
            QFAIL(qPrintable(QStringLiteral("the stored rows were refused: %1").arg(db::describe(error))));
        }
        // Equal and not merely above zero: the save must neither drop a kept row nor write it
        // twice. For the teacher's subjects this is 3 before and 3 after.
        QCOMPARE(count(kept->naming), stored);
        // Runs after the accepted save on the same data, so the kept rows are still there and the
        // refusal has to tell the new row from them. If the save is accepted, QFAIL ends the test.
        try {
            kept->saveNew();
            QFAIL("a new row naming the gone code was stored");
        } catch (const std::exception& error) {
            QCOMPARE(db::describe(error), kept->refusal);
        }
        // Shows that the refused save left nothing behind. Several windows replace a whole set of
        // rows, so a save stopped halfway could lose the kept rows as easily as add a new one.
        QCOMPARE(count(kept->naming), stored);
    }

    // The records that give a window a set of stored rows give those naming
    // a code gone under the release before, named by its words and key.
    void storedRowsNameGoneCodes()
    {
        // Uses the read side of the records: what is stored here is not saved again, only shown.
        // The rows are written while their codes exist, and the codes are deleted afterwards.
        saveSecondarySheet(kStudent);
        exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename) VALUES (9, 'BUS')"));
        exec(QStringLiteral("INSERT INTO ClassFees (nyearID, nclassiD, nfeeid, nfeeamt, nType) VALUES (1, 1, 9, 400, 1)"));
        // Fee type 9 is in two tables, one behind the class fees and one behind the fee links.
        // Both are deleted below and both must be shown with the same words.
        exec(QStringLiteral("INSERT INTO m_Fee_Master (nFeeId, vFeeDesc) VALUES (9, 'BUS')"));
        exec(QStringLiteral("INSERT INTO Fee_Class_Link (nfkYearID, nfkClassID, nfkFeeTypeID, nAmount, vSymbol) "
                            "VALUES (1, 1, 9, 400, 'USD')"));
        deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 9001"));
        deleteAsEarlierRelease(QStringLiteral("FeeTypes"), QStringLiteral("nfeeid = 9"));
        deleteAsEarlierRelease(QStringLiteral("m_Fee_Master"), QStringLiteral("nFeeId = 9"));

        const std::optional<report_cards::SecondaryMarkSheet> sheet =
            report_cards::findSecondaryMarkSheet(here(), {1, QStringLiteral("A"), 1, kStudent, 1, kYear});
        QVERIFY(sheet);
        // Two rows show that the one naming the gone subject is not lost, as it would be if the
        // sheet were read by a plain join with the subjects.
        QCOMPARE(sheet->rows.size(), 2);
        QCOMPARE(sheet->rows.at(1).subjectName, QStringLiteral("subject 9001 - no longer exists"));
        fees::ClassFees classFees;
        classFees.GetFees(here(), 1);
        QCOMPARE(classFees.Fees.size(), 1);
        QCOMPARE(classFees.Fees.constFirst().sfeename, QStringLiteral("fee type 9 - no longer exists"));
        // The key is the year and the class. The description is then taken by its column in the
        // row, the amount and the symbol not being looked at here.
        const QVector<QVariantList> links = fees::FeeClassLinks(here()).readRows({kYear, 1});
        QCOMPARE(links.size(), 1);
        QCOMPARE(links.constFirst().value(fees::FeeClassLinks::FeeDesc).toString(),
                 QStringLiteral("fee type 9 - no longer exists"));
    }

    // The mark setup a class or an assessment type is given from the rows
    // naming subjects (the class's subjects, the mark sheets) names only the
    // classes, groups and subjects that exist: a row kept naming one gone
    // under the release before gives no new row, and refuses nothing.
    void markSetupNamesOnlyCodesThatExist()
    {
        exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName, cflag) VALUES (2, 'END TERM', 1)"));
        // Subject 9001 has a row of the class just as subject 1 has, so after the deletion one of
        // the two can give a mark setup and the other cannot.
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(1, 1, 0, 1, 4), (1, 1, 0, 9001, 4)"));
        exec(QStringLiteral("INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) "
                            "VALUES (1, 2, 0, 1, 50, 20), (1, 9002, 0, 1, 50, 20)"));
        // The three sheets are one with both codes existing, one with the gone subject and one
        // with the gone class. Only the first may give a row for assessment type 2.
        exec(QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, ngroupid, nSubjectID) VALUES "
                            "(1, 2, 'A', 0, 1), (2, 2, 'A', 0, 9001), (3, 9002, 'A', 0, 1)"));
        deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 9001"));
        deleteAsEarlierRelease(QStringLiteral("Classes"), QStringLiteral("nclassid = 9002"));
        // Gives class 1 its setup for assessment type 1 from the class's subjects. The result 1
        // shows that the gone subject refused nothing, and the count further down shows one row,
        // for the subject that exists.
        QCOMPARE(report_cards::ChkExamType(here(), 1, 1, 0, kYear), 1);
        // The type was added without any setup, so the rows of type 2 counted below all come from
        // this call.
        assessment::ExamTypes::AddToExamMark(here(), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ExamMark WHERE nexamtypeid = 1 AND nclassid = 1")), 1);
        // Read together with the next count: one row in all, and one for class 2 with subject 1,
        // so there is none for class 9002 or for subject 9001.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ExamMark WHERE nexamtypeid = 2")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ExamMark WHERE nexamtypeid = 2 AND nclassid = 2 "
                                      "AND nsubjectid = 1")),
                 1);
    }

    // A window saving its kept rows again at the same moment as the list's
    // mend of those rows at another workstation: they take turns, neither
    // waiting for what the other holds. The mend goes through, after the
    // save or before it, and stands: no row naming the gone entry is written
    // back by a save that said it kept it, and the list then holds what a
    // scan finds. The save goes through, or is refused in words for the row
    // it showed is gone. Every other round the mend is held open (its rows
    // changed, not yet committed) while the save runs: the save waits for
    // it, reads its rows as the mend left them and is refused so, never
    // writing over them what it read before the mend.
    void keptRowMeetsTheListsMend_data()
    {
        // Carries the index because a ListsMend holds a function and is not a plain value for a
        // test column. The row's name includes whether the rows are given another entry or taken
        // out, as that alone tells apart the two mends of the class's subjects.
        QTest::addColumn<int>("mend");
        const QVector<ListsMend> mends = listsMends();
        for (qsizetype at = 0; at < mends.size(); ++at)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2 %3")
                                         .arg(QLatin1String(mends.at(at).keptCase), QLatin1String(mends.at(at).kind),
                                              mends.at(at).given.isValid() ? QStringLiteral("given another")
                                                                           : QStringLiteral("taken out"))))
                << int(at);
    }
    void keptRowMeetsTheListsMend()
    {
        QFETCH(int, mend);
        const ListsMend listed = listsMends().at(mend);
        const QVector<KeptCase> all = cases() + raceOnlyCases();
        const KeptCase* kept = caseNamed(all, QLatin1String(listed.keptCase));
        QVERIFY(kept);
        // Plays the race many times and counts the rounds that returned true. The database is made
        // anew in each round, since the round before has already mended the rows.
        const int held = testsupport::heldRounds([&](int round) {
            // The shared database is needed because the mend and the save run on different
            // connections, and both have to see the same rows.
            testsupport::resetSharedDatabase();
            modMain::gnYearId = kYear;
            school();
            kept->seed();
            listed.before();
            // The list is what the last scan found, so it has to be made after the codes are
            // deleted, those deleted by the mend's own preparation included.
            db::scanOrphanRows(here(), db::OrphanScan::Again);
            db::OrphanRows group;
            for (const db::OrphanRows& one : db::listedOrphanRows(here()))
                if (kindOf(one) == QLatin1String(listed.kind))
                    group = one;
            // Without a group there is nothing to mend and the round would prove nothing. It
            // counts as failed and prints what the list did hold.
            if (group.table.isEmpty()) {
                qWarning() << "round" << round << "no group listed of" << listed.kind << listedGroups();
                return false;
            }
            // The rows naming the entry given: the group's join them, none lost.
            const auto namingGiven = [&] {
                // The column may be a number, text or padded text, so it is cast and trimmed to
                // compare it with the text of the value given. A mend that takes rows out gives
                // nothing to count, so 0 stands for it.
                return listed.given.isValid()
                           ? testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE "
                                                               "rtrim(CAST(%2 AS VARCHAR(100))) = ?")
                                                    .arg(group.table, group.column),
                                                {listed.given.toString()})
                           : 0;
            };
            // Rows may name the given entry before the mend, so the test looks at the growth. A
            // primary sheet with subjects 1 and 9001 has 0 rows of subject 2 before, and 1 after
            // its one listed row is given 2.
            const int givenBefore = namingGiven();
            // The counter runs on through the whole program, so the round takes the difference. A
            // retry would mean that the two got in each other's way and one had to start again.
            const qint64 retriesBefore = db::transactionRetries();
            const auto mend = [&] {
                if (listed.given.isValid())
                    db::giveOrphanRows(here(), group, listed.given);
                else
                    db::takeOutOrphanRows(here(), group);
            };
            // Even rounds hold the mend open, which fixes the order. Odd rounds start both at once
            // and leave the order to chance, so either may come first.
            const bool mendHeld = round % 2 == 0;
            // What the save threw, then the mend.
            QStringList outcomes;
            if (mendHeld) {
                // The results come with the mend first and the save second, and are swapped here
                // so that both branches leave the save at 0 and the mend at 1. runAtOnce gives
                // them in the order of its jobs.
                const QStringList met = testsupport::meet(testsupport::Meeting::TheirsHeld, mend, [&] { kept->saveAgain(); });
                outcomes = {met.value(1), met.value(0)};
            } else {
                outcomes = testsupport::runAtOnce({[&] { kept->saveAgain(); }, mend});
            }
            const qint64 retries = db::transactionRetries() - retriesBefore;
            // Read before the next scan, so it is the list as the mend and the save left it.
            // Comparing it with the list after that scan shows whether the mend kept the list true
            // by itself.
            const QStringList asItStands = listedGroups();
            db::scanOrphanRows(here(), db::OrphanScan::Again);
            // Has the form listedGroups() gives up to the colon, without the number of rows. The
            // colon ends the key, so looking for 5 does not match a key that merely begins with 5.
            const QString mended = QStringLiteral("%1 %2:").arg(listed.kind, group.missingKey.trimmed());
            const int givenAfter = namingGiven();
            // The mend must succeed, without a retry, and have its entry gone from the list. The
            // rows given must grow by exactly the group's number, so none is lost or doubled. The
            // save may fail only with words containing "exist", which fits both "no longer exists"
            // and "does not exist", and it must fail in a round where the mend was held, since it
            // then comes second.
            const bool agreed = retries == 0 && outcomes.value(1).isEmpty()
                             && (!listed.given.isValid() || givenAfter - givenBefore == group.rows)
                             && (!mendHeld || !outcomes.value(0).isEmpty())
                             && (outcomes.value(0).isEmpty() || outcomes.value(0).contains(QLatin1String("exist")))
                             && asItStands == listedGroups()
                             && !asItStands.join(QLatin1Char('|')).contains(mended);
            if (!agreed)
                qWarning() << "round" << round << (mendHeld ? "mend held open" : "at once") << outcomes << "retries"
                           << retries << "given" << givenBefore
                           << givenAfter << asItStands << listedGroups();
            return agreed;
        });
        // All rounds have to agree. A single one that does not is a failure, and its details were
        // printed in the round.
        QCOMPARE(held, testsupport::raceRounds());
    }

    // Another workstation takes the kept row out while this one saves it
    // again: this save, waiting for the other's lock, finds the row gone and
    // is refused; no row naming the gone code is written anew.
    void keptRowTakenOutMeanwhile()
    {
        // Uses the shared database for the second connection, and so repeats what init() did for
        // the plain one.
        testsupport::resetSharedDatabase();
        modMain::gnYearId = kYear;
        school();
        exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) "
                            "VALUES (1, '5', 1, 'A', 9001, 2), (1, '5', 1, 'A', 2, 3)"));
        deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 9001"));
        // What the window read before the other workstation saved: the row with the gone subject
        // first, the one with subject 2 second. It is passed unchanged later, so it says that a
        // row is kept which is no longer stored.
        const QVector<staff::TeacherSubject> shown{{1, {}, QStringLiteral("A"), 9001, {}, 2},
                                                   {1, {}, QStringLiteral("A"), 2, {}, 3}};
        QString refusal;
        {
            // Saves the teacher's set with the second row alone, which takes the row of subject
            // 9001 out, and keeps that transaction open for a while. It stands before the save
            // below, so that the save meets its lock. The block ends its life before the rows are
            // counted.
            testsupport::HeldTransaction other(
                [&] { staff::replaceTeacherSubjects(modMain::gcnMain(), kYear, QStringLiteral("5"), {shown.at(1)}); },
                300);
            try {
                // Passes both rows. Had the save judged them by what was stored before the wait,
                // it would have taken the first for a kept row and written it back.
                staff::replaceTeacherSubjects(here(), kYear, QStringLiteral("5"), shown);
            } catch (const std::exception& error) {
                // Stays empty if the save is accepted, and the comparison after the block then
                // fails.
                refusal = db::describe(error);
            }
            // An empty text means that the other save went through. Without this check a failure
            // there would leave the row in place and the refusal would be missing for another
            // reason.
            QCOMPARE(other.finish(), QString());
        }
        // No stored row names the subject any more.
        QCOMPARE(refusal, QStringLiteral("The subject 9001 does not exist: the teacher's subjects are not saved."));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM TeacherSubjects WHERE nsubjectid = 9001")), 0);
        // The one row left is subject 2 as the other workstation saved it. The refused save
        // neither removed it nor added a second copy.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM TeacherSubjects")), 1);
    }
};

} // namespace tst_kept_codes

SCHOOL_TEST_MAIN(tst_kept_codes::TestKeptCodes)

#include "tst_kept_codes.moc"
