// Two workstations at once, one deleting a class, division, subject, member
// of staff or payroll allowance and the other saving a staff or timetable row
// (or a stock issue, vehicle or sick bay row naming staff) that names it: the
// second to come is refused in words and no row is left naming a deleted row. A member of staff goes when
// Update Employee finds them no longer on the payroll; one that rows still
// name is kept, which here counts as the deletion refused.
#include "academic/division.h"
#include "platform/db/database.h"
#include "platform/records/master_record.h"
#include "shell/mod_main.h"
#include "shell/payroll_copy.h"
#include "sick_bay/sick_report.h"
#include "staff/class_teachers.h"
#include "staff/contribution_allowances.h"
#include "staff/directors_of_studies.h"
#include "staff/teacher_subjects.h"
#include "stock/stock_issue.h"
#include "support/code_races.h"
#include "support/payroll_file.h"
#include "support/program_database.h"
#include "timetable/teacher_groups.h"
#include "timetable/timetable_store.h"
#include "transport/trip_sheets.h"
#include "transport/vehicle_drivers.h"
#include "vehicles/maintenance.h"
#include "support/test_main.h"

#include <QtTest>
#include <stdexcept>

namespace tst_staff_references {

namespace {

using programdb::exec;
using testsupport::CodeRace;
using testsupport::navigatorDeletes;

// The code every race is about: member of staff, class and subject 7,
// division "C"; the rows a save names besides are 8 and "A".
constexpr int kCode = 7;
const QString kDivision = QStringLiteral("C");
constexpr int kYear = 1;

db::Database& here()
{
    return modMain::gcnMain();
}

// Staff 7 and 8, classes, divisions and subjects 7 and 8 ("C" and "A"),
// level 8, a vehicle, a route and the sick bay's consultation type.
void schoolCodes()
{
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                        "(7, 'Mr', 'John', 'Smith', 'JSM'), (8, 'Mrs', 'Ann', 'Lee', 'ALE')"));
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (7, 'SEVEN'), (8, 'EIGHT')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('C'), ('A')"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(7, 'ALGEBRA', 'ALG', 0), (8, 'GEOMETRY', 'GEO', 0)"));
    exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (8, 'UPPER')"));
    exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (1, 'KAA 100A')"));
    exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename) VALUES (8, 'SOUTH')"));
    exec(QStringLiteral("INSERT INTO consultation (nid, tDescription, nFlag) VALUES (8, 'SEEN', 0)"));
}

// The payroll of the school: member of staff 8 alone, so that Update
// Employee takes 7 off the staff list unless rows name them.
QString payrollWithoutSeven()
{
    static const QString payroll = testsupport::payrollWith(
        {{8, QStringLiteral("Mrs"), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ALE")}});
    return payroll;
}

// Payroll, Update Employee: a member of staff kept because rows name them is
// the deletion refused, told as the update tells it.
void staffUpdateRemovesSeven()
{
    const shell::PayrollCopy copy = shell::CopyPayrollEmployees(here(), payrollWithoutSeven());
    if (!copy.kept.isEmpty())
        throw std::runtime_error(
            QStringLiteral("The member of staff is used by %1: it cannot be deleted. (%2)")
                .arg(copy.kept.constFirst().users.join(QStringLiteral("; ")), shell::keptEmployeesText(copy.kept))
                .toStdString());
}


void divisionDeletes()
{
    academic::Division(here()).deleteRow(kDivision);
}

// Class Teachers' Save of the teacher the window showed.
std::function<void()> classTeacherSaves(int classId, const QString& division, const QString& teacher)
{
    return [=] { staff::replaceClassTeacher(here(), {kYear, classId, division}, teacher, false, true); };
}

// Subject - Teachers' Save of the teacher's one row.
std::function<void()> teacherSubjectsSave(const QString& teacher, int classId, const QString& division, int subjectId)
{
    return [=] {
        staff::TeacherSubject row;
        row.classId = classId;
        row.division = division;
        row.subjectId = subjectId;
        row.periods = 4;
        staff::replaceTeacherSubjects(here(), kYear, teacher, {row});
    };
}

std::function<void()> teacherGroupSaves(int classId, int subjectId, const QString& teacher)
{
    return [=] {
        timetable::TeacherGroupRow row;
        row.classId = classId;
        row.subjectId = subjectId;
        row.teacherCode = teacher;
        row.groupNo = 1;
        timetable::saveTeacherGroups(here(), {row});
    };
}

// The timetable's Save of one day of the class division, one lesson of the
// subject in its first period.
std::function<void()> timetableSaves(int classId, const QString& division, const QString& teacher, int subjectId = 8)
{
    return [=] {
        timetable::StoredDayRow day;
        day.row = 1;
        day.classId = classId;
        day.division = division;
        day.day = QStringLiteral("MON");
        day.entries = {{4, subjectId == kCode ? QStringLiteral("ALG") : QStringLiteral("GEO"), QString(), teacher, subjectId}};
        timetable::saveTimetables(here(), {classId}, {day}, [](const QVector<timetable::TeacherClash>&) { return true; });
    };
}

std::function<void()> tripSaves(const QString& driver, const QString& coordinator)
{
    return [=] {
        transport::TripSheet sheet;
        sheet.routeId = 8;
        sheet.vehicleId = 1;
        sheet.driverId = driver;
        sheet.staffId = coordinator;
        sheet.date = QDate(2025, 3, 4);
        transport::trip_sheets::saveSheet(here(), sheet);
    };
}

QVector<CodeRace> races()
{
    const QString seven = QString::number(kCode);
    const QString eight = QStringLiteral("8");
    const QString a = QStringLiteral("A");
    const auto classes = navigatorDeletes("Classes", "nclassid");
    const auto subjects = navigatorDeletes("Subjects", "nsubjectid");
    return {
        {"ClassTeacher.nClassId", schoolCodes, classTeacherSaves(kCode, a, eight), classes},
        {"ClassTeacher.cdivisionId", schoolCodes, classTeacherSaves(8, kDivision, eight), divisionDeletes, false, kDivision},
        {"ClassTeacher.tempID", schoolCodes, classTeacherSaves(8, a, seven), staffUpdateRemovesSeven},
        {"TeacherSubjects.tempid", schoolCodes, teacherSubjectsSave(seven, 8, a, 8), staffUpdateRemovesSeven},
        {"TeacherSubjects.nclassid", schoolCodes, teacherSubjectsSave(eight, kCode, a, 8), classes},
        {"TeacherSubjects.divisionid", schoolCodes, teacherSubjectsSave(eight, 8, kDivision, 8), divisionDeletes, false,
         kDivision},
        {"TeacherSubjects.nsubjectid", schoolCodes, teacherSubjectsSave(eight, 8, a, kCode), subjects},
        {"DirectorOfStudies.tEmpID", schoolCodes,
         [seven] { staff::DirectorOfStudies::SaveDirector(here(), 8, seven, kYear); }, staffUpdateRemovesSeven},
        {"TeacherGroup.nClassID", schoolCodes, teacherGroupSaves(kCode, 8, eight), classes},
        {"TeacherGroup.nSubjectID", schoolCodes, teacherGroupSaves(8, kCode, eight), subjects},
        {"TeacherGroup.tEmpID", schoolCodes, teacherGroupSaves(8, 8, seven), staffUpdateRemovesSeven},
        {"TimeTableHdr.nclassid", schoolCodes, timetableSaves(kCode, a, eight), classes},
        {"TimeTableHdr.cdivisionid", schoolCodes, timetableSaves(8, kDivision, eight), divisionDeletes, false, kDivision},
        {"TimeTableDet.tempid", schoolCodes, timetableSaves(8, a, seven), staffUpdateRemovesSeven},
        {"TimeTableDet.nSubjectID", schoolCodes, timetableSaves(8, a, eight, kCode), subjects},
        {"StockIssueHDR.tEmpID", schoolCodes,
         [seven] {
             stock::IssueData issue;
             issue.date = QDate(2025, 3, 4);
             issue.staffId = seven;
             stock::StockIssue::save(here(), issue);
         },
         staffUpdateRemovesSeven},
        {"VehicleMaintenance.tempid", schoolCodes,
         [seven] {
             vehicles::MaintenanceEntry entry;
             entry.vehicleId = 1;
             entry.entryDate = entry.maintDate = QDate(2025, 3, 4);
             entry.staffCode = seven;
             if (vehicles::addMaintenance(here(), entry) != vehicles::MaintenanceSave::Saved)
                 throw std::runtime_error("the entry was not saved");
         },
         staffUpdateRemovesSeven},
        {"VehicleDriver.tEmpID", schoolCodes, [seven] { transport::vehicle_drivers::replaceStaff(here(), 1, {seven}); },
         staffUpdateRemovesSeven},
        {"TripSheetHDR.DriverID", schoolCodes, tripSaves(seven, eight), staffUpdateRemovesSeven},
        {"TripSheetHDR.StaffID", schoolCodes, tripSaves(eight, seven), staffUpdateRemovesSeven},
        {"studstaff.tempid", schoolCodes,
         [] {
             sick_bay::SickVisit visit;
             visit.admnNo = QStringLiteral("5001");
             visit.date = QDate(2025, 3, 4);
             visit.time = QTime(10, 0);
             visit.typeId = 8;
             visit.staff = {kCode};
             sick_bay::SickReports(here()).insert(visit);
         },
         staffUpdateRemovesSeven},
        // The payroll office deletes its allowances from outside the program:
        // the schema keeps them while a contribution names them.
        {"SelectAll.nallowanceid",
         [] {
             exec(QStringLiteral("INSERT INTO contribution (ctbrnid, ctbrnname, npercent) VALUES (8, 'PENSION', 5)"));
             exec(QStringLiteral("INSERT INTO Allowances (nallowanceid, nallowance) VALUES (7, 'HOUSING'), (8, 'TRAVEL')"));
         },
         [] { staff::ContributionAllowances::SaveChosenAllowances(here(), 8, {kCode}); },
         [] { here().exec(QStringLiteral("DELETE FROM Allowances WHERE nallowanceid = ?"), {kCode}); }, true},
    };
}

} // namespace

class StaffReferencesTest : public testsupport::CodeRaceTest {
public:
    StaffReferencesTest() : CodeRaceTest(races()) {}
};

} // namespace tst_staff_references

QVector<testsupport::CodeRace> testsupport::staffCodeRaces()
{
    return tst_staff_references::races();
}

SCHOOL_TEST_MAIN(tst_staff_references::StaffReferencesTest)
