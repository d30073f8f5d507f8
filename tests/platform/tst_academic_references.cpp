// Two workstations at once, one deleting one of the school's classes, divisions,
// groups, subjects, rooms or terms and the other saving a row that names it:
// the second to come is refused in words and no row is left naming a deleted row.
#include "academic/class_year_tables.h"
#include "academic/classes.h"
#include "academic/division.h"
#include "academic/groups.h"
#include "academic/main_subjects.h"
#include "attendance/student_absent.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/records/master_record.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "students/student_class.h"
#include "students/student_record.h"
#include "students/transfer_certificates.h"
#include "support/code_races.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>
#include <stdexcept>

namespace tst_academic_references {

namespace {

using programdb::exec;
using testsupport::CodeRace;

// Every race is about code 7 of its list, or division "A"; the other codes a
// save names are class 1, group 0 ("no group") and subject 1. The year
// signed in is 1.
constexpr int kCode = 7;
const QString kDivision = QStringLiteral("A");
constexpr int kYear = 1;

db::Database& here()
{
    return modMain::gcnMain();
}

void structure()
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nperiods, weekdays) VALUES (1, 'I', 8, 5), "
                        "(7, 'VII', 8, 5)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (7, 'SCIENCE')"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(1, 'ENGLISH', 'ENG', 0), (7, 'MATHS', 'MAT', 0)"));
    exec(QStringLiteral("INSERT INTO Rooms (iRoomsId, vRoomsDesc, vshortname) VALUES (7, 'LAB', 'LAB')"));
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (7, 'FIRST', ?, ?, 1)"),
         {QDate(2025, 1, 6), QDate(2025, 4, 4)});
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('5001', 'ASHA', 'Y')"));
}

// ---- Deletions, as the windows delete

// Setup, Class: the class with its rows of the signed-in year.
void classDeletes()
{
    academic::Classes::DeleteClass(here(), kCode, kYear);
}

// Setup, Division.
void divisionDeletes()
{
    academic::Division(here()).deleteRow(kDivision);
}

// Setup, Groups: the rows the window walks, the group shown deleted.
void groupDeletes()
{
    db::Recordset groups(here(), academic::Groups::RowsSql(here()), QStringLiteral("Groups"), {QStringLiteral("ngroupid")});
    groups.open();
    while (!groups.eof() && groups.value(QStringLiteral("ngroupid")).toInt() != kCode)
        groups.moveNext();
    if (groups.eof())
        throw std::runtime_error("the group to delete is not listed");
    groups.deleteCurrent();
}

// Setup, Subjects: the main subject marked and saved, with its sub-subjects.
void subjectSetupDeletes()
{
    academic::deleteSubjects(here(), {kCode}, {kCode});
}

// A deletion through the shared DeleteRecord (the subject record window, the
// rooms window), which shows its failure: the box's text is thrown.
std::function<void()> sharedDeletion(const char* table, const char* key)
{
    return [table, key] {
        testsupport::MessageLog log;
        modMain::DeleteRecord(here(), QLatin1String(table), QLatin1String(key), kCode);
        if (!log.texts().isEmpty())
            throw std::runtime_error(log.last().toStdString());
    };
}

// Setup, Assessment Terms.
const std::function<void()> termDeletes = testsupport::navigatorDeletes("Terms", "Termid", kCode);

// ---- Saves, as the windows save

std::function<void()> classDivisionsSave(int year, int classId, const QString& division, int group)
{
    return [=] { academic::replaceClassDivisions(here(), year, classId, {{division, group}}); };
}

std::function<void()> classSubjectsSave(int year, int classId, int group, int subject)
{
    return [=] {
        academic::ClassSubjectRow row;
        row.subjectId = subject;
        row.hoursPerWeek = 20;
        academic::replaceClassSubjects(here(), year, classId, group, {row});
    };
}

// Setup, Class: a new class taught in the group; a refusal is shown by the record.
void classWithGroupSaves()
{
    testsupport::MessageLog log;
    academic::Classes school(here());
    school.setClassName(QStringLiteral("VIII"));
    school.NoPeriods = 8;
    school.WeekDays = 5;
    school.HasGroup = true;
    school.Group = {kCode};
    if (school.InsertClass().isError())
        throw std::runtime_error(log.last().toStdString());
}

// Admission: the student's class of the year.
std::function<void()> placementSaves(int classId, const QString& division, int group)
{
    return [=] { students::StudentClass(here()).allocate(QStringLiteral("5001"), kYear, {classId, division, group}, 10); };
}

// A new student whose record names class 7 as the class from or to.
std::function<void()> studentSaves(QVariant students::Student::*classOnRecord)
{
    return [classOnRecord] {
        students::Student student;
        student.Fname = QStringLiteral("RAVI");
        student.*classOnRecord = kCode;
        student.insertRow(here(), QStringLiteral("5002"));
    };
}

// Promotion: the student of class I "A" promoted into class 7 "A" of the next year.
void promotionSaves()
{
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid, promoted) "
                        "VALUES ('5001', 1, 1, 'A', 0, 'N')"));
}

std::function<void()> certificateSaves(int classId, const QString& division)
{
    return [=] {
        const QVector<int> numbers = students::IssueTransferCertificates(
            here(), {{QStringLiteral("5001"), QStringLiteral("3"), true}}, classId, division, QDate(2025, 3, 4), kYear);
        if (numbers.value(0) == 0)
            throw std::runtime_error("no certificate was issued");
    };
}

std::function<void()> attendanceSaves(int classId, const QString& division, int term)
{
    return [=] {
        attendance::MonthSheet sheet;
        sheet.yearId = kYear;
        sheet.termId = term;
        sheet.classId = classId;
        sheet.division = division;
        sheet.calendarYear = 2025;
        sheet.month = 3;
        sheet.students = {{QStringLiteral("5001"), {{3, QChar('A')}}}};
        if (attendance::saveMonth(here(), sheet, QDate(2025, 3, 4)) == 0)
            throw std::runtime_error("no day was saved");
    };
}

QVector<CodeRace> races()
{
    const QVariant division(kDivision);
    // Year 2: a class's rows of another year than the one it is deleted in keep it.
    return {
        {"ClassDivision.classid", structure, classDivisionsSave(2, kCode, kDivision, 0), classDeletes},
        {"ClassDivision.divisionid", structure, classDivisionsSave(kYear, 1, kDivision, 0), divisionDeletes, false,
         division},
        {"ClassDivision.ngroupid", structure, classDivisionsSave(kYear, 1, kDivision, kCode), groupDeletes},
        {"ClassSubjects.nclassid", structure, classSubjectsSave(2, kCode, 0, 1), classDeletes},
        {"ClassSubjects.ngroupid", structure, classSubjectsSave(kYear, 1, kCode, 1), groupDeletes},
        {"ClassSubjects.nsubjectid", structure, classSubjectsSave(kYear, 1, 0, kCode), subjectSetupDeletes},
        {"ClassGroups.ngroupid", structure, classWithGroupSaves, groupDeletes},
        {"Subjects.nMainId", structure,
         [] {
             academic::MainSubjectSave save;
             save.kind = academic::MainSubjectSave::Kind::AddTo;
             save.mainId = kCode;
             save.writeSubSubjects = true;
             save.subSubjects = {{0, QStringLiteral("ALGEBRA"), QStringLiteral("ALG")}};
             academic::saveMainSubject(here(), save);
         },
         sharedDeletion("Subjects", "nsubjectid")},
        // Nothing in the program writes a subject's room: the schema keeps it.
        {"Subjects.nRoomID", structure,
         [] { exec(QStringLiteral("UPDATE Subjects SET nRoomID = ? WHERE nsubjectid = 1"), {kCode}); },
         sharedDeletion("ROOMS", "iRoomsId"), true},
        {"StudentClass.nclassid", structure, placementSaves(kCode, kDivision, 0), classDeletes},
        {"StudentClass.cdivisionid", structure, placementSaves(1, kDivision, 0), divisionDeletes, false, division},
        {"StudentClass.ngroupid", structure, placementSaves(1, kDivision, kCode), groupDeletes},
        {"Students.nJoinedClassID", structure,
         [] { students::StudentClass(here()).place(QStringLiteral("5001"), kYear, {kCode, kDivision, 0}, 10); },
         classDeletes},
        {"Students.nCurrentClassId",
         [] {
             structure();
             promotionSaves();
         },
         [] {
             const students::ClassStepOutcome promoted = students::StudentClass(here()).promote(
                 {QStringLiteral("5001")}, kYear, 1, kDivision, kCode, kDivision);
             if (promoted.done.size() != 1)
                 throw std::runtime_error("the student was not promoted");
         },
         classDeletes},
        {"Students.nFClass", structure, studentSaves(&students::Student::FromClass), classDeletes},
        {"Students.nTClass", structure, studentSaves(&students::Student::ToClass), classDeletes},
        {"Students.nLeftClassID", structure, certificateSaves(kCode, kDivision), classDeletes},
        {"TransferCertificateDetails.nClassID", structure, certificateSaves(kCode, kDivision), classDeletes},
        {"TransferCertificateDetails.sDiv", structure, certificateSaves(1, kDivision), divisionDeletes, false, division},
        {"StudentAbsent.nClassID", structure, attendanceSaves(kCode, kDivision, 0), classDeletes},
        {"StudentAbsent.DivisionID", structure, attendanceSaves(1, kDivision, 0), divisionDeletes, false, division},
        {"StudentAbsent.nTermID", structure, attendanceSaves(1, kDivision, kCode), termDeletes},
    };
}

} // namespace

class AcademicReferencesTest : public testsupport::CodeRaceTest {
public:
    AcademicReferencesTest() : CodeRaceTest(races()) {}
};

} // namespace tst_academic_references

QVector<testsupport::CodeRace> testsupport::academicCodeRaces()
{
    return tst_academic_references::races();
}

SCHOOL_TEST_MAIN(tst_academic_references::AcademicReferencesTest)
