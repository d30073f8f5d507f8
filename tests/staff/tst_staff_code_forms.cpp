// Staff codes an earlier release kept as text in other forms ('007', ' 7',
// '001') name the employees whose numbers they spell, wherever the program
// reads them: Class Teachers and Subject - Teachers show the teacher, a
// vehicle's drivers are ticked and saved again, a stock issue and the stock
// report's staff list name the member of staff once, the timetable's teacher
// report lists him. The list of rows naming deleted entries lists none of
// them; codes of a member of staff deleted under an earlier release, in the
// same forms ('099', ' 99'), are listed and shown as gone. A save given
// the code '007' stores it as the staff list spells it, '7'.
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "staff/class_teacher_window.h"
#include "staff/directors_of_studies.h"
#include "staff/teacher_subjects.h"
#include "staff/teacher_subjects_window.h"
#include "staff/teacher_picker.h"
#include "stock/issue_data.h"
#include "stock/stock_issue.h"
#include "stock/stock_report.h"
#include "program_code_references.h"
#include "support/combo_steps.h"
#include "support/earlier_release.h"
#include "support/orphan_kinds.h"
#include "support/program_database.h"
#include "support/test_main.h"
#include "support/test_support.h"
#include "timetable/teacher_groups.h"
#include "timetable/timetable_reports.h"
#include "transport/trip_sheets.h"
#include "transport/vehicle_driver_window.h"
#include "transport/vehicle_drivers.h"
#include "vehicles/maintenance.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace tst_staff_code_forms {

using programdb::conn;
using programdb::exec;

namespace {

constexpr int kYear = 4;

// ANNE is employee 7 and BOB employee 1; employee 99 was deleted under an
// earlier release. Class ONE's division A has ANNE as class teacher ('007'),
// division B the gone employee ('099'); ANNE teaches algebra in A (' 7') and
// the gone one in B ('099'); vehicle 1 is driven by ANNE ('007') and the gone
// one (' 99'); ANNE took stock out as '007' and as ' 7', BOB as '001'.
void schoolOfAnEarlierRelease()
{
    modMain::gnYearId = kYear;
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                        "(7, 'MS', 'ANNE', 'WANJIRU', 'ANW'), (1, 'MR', 'BOB', 'OTIENO', 'BOT'), "
                        "(99, 'MR', 'GONE', 'AWAY', 'GAW')"));
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays) VALUES "
                        "(12, 'ONE', 1, 8, 5)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                        "(?, 12, 'A', 0), (?, 12, 'B', 0)"),
         {kYear, kYear});
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(1, 'MATHS', 'MAT', 0), (11, 'ALGEBRA', 'ALG', 1), (12, 'GEOMETRY', 'GEO', 1)"));
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(?, 12, 0, 1, 6)"),
         {kYear});
    exec(QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, GroupCode, UnitCode) VALUES (5, 'CHALK', 0, 0)"));
    exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (1, 'KA 01')"));
    const auto asEarlier = [](const QString& table, const QString& statement, const QVariantList& params = {}) {
        testsupport::writeAsEarlierRelease(table, statement, params);
    };
    asEarlier(QStringLiteral("ClassTeacher"),
              QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) VALUES "
                             "(?, 12, 'A', '007', 'Y'), (?, 12, 'B', '099', 'N')"),
              {kYear, kYear});
    asEarlier(QStringLiteral("TeacherSubjects"),
              QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) "
                             "VALUES (?, ' 7', 12, 'A', 11, 3), (?, '099', 12, 'B', 11, 3)"),
              {kYear, kYear});
    asEarlier(QStringLiteral("VehicleDriver"),
              QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (1, '007'), (1, ' 99')"));
    asEarlier(QStringLiteral("StockIssueHDR"),
              QStringLiteral("INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (1, ?, '007'), (2, ?, ' 7'), "
                             "(3, ?, '001')"),
              {QDate(2026, 3, 2), QDate(2026, 3, 3), QDate(2026, 3, 4)});
    asEarlier(QStringLiteral("StockIssueDet"),
              QStringLiteral("INSERT INTO StockIssueDet (STIid, ItemCode, Qty) VALUES (1, 5, 1), (2, 5, 2), (3, 5, 1)"));
    testsupport::deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 99"));
    // The school upgraded to this release.
    upgradeRowsOfEarlierReleases(modMain::gcnMain());
}

// Saves the record of `window` naming the member of staff `code`, and gives
// the staff codes it stored, "|" between them.
QString savedStaffCode(const QString& window, const QString& code)
{
    const QDate day(2026, 3, 9);
    if (window == QLatin1String("Director of Studies")) {
        exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'LOWER')"));
        staff::DirectorOfStudies::SaveDirector(conn(), 1, code, kYear);
        return programdb::column(QStringLiteral("SELECT tEmpID FROM DirectorOfStudies")).join(QLatin1Char('|'));
    }
    if (window == QLatin1String("Subject - Teachers")) {
        staff::TeacherSubject geometry;
        geometry.classId = 12;
        geometry.division = QStringLiteral("A");
        geometry.subjectId = 12;
        staff::replaceTeacherSubjects(conn(), kYear, code, {geometry});
        return programdb::column(QStringLiteral("SELECT tempid FROM TeacherSubjects WHERE divisionid = 'A'"))
            .join(QLatin1Char('|'));
    }
    if (window == QLatin1String("teacher groups")) {
        timetable::TeacherGroupRow group;
        group.classId = 12;
        group.subjectId = 1;
        group.teacherCode = code;
        group.groupNo = 1;
        timetable::saveTeacherGroups(conn(), {group});
        return programdb::column(QStringLiteral("SELECT tEmpID FROM TeacherGroup")).join(QLatin1Char('|'));
    }
    if (window == QLatin1String("Vehicle Drivers")) {
        transport::vehicle_drivers::replaceStaff(conn(), 1, {code});
        return programdb::column(QStringLiteral("SELECT tEmpID FROM VehicleDriver")).join(QLatin1Char('|'));
    }
    if (window == QLatin1String("Trip Sheets")) {
        exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename, VehicleID) VALUES (1, 'NORTH', 1)"));
        transport::TripSheet sheet;
        sheet.routeId = 1;
        sheet.vehicleId = 1;
        sheet.date = day;
        sheet.driverId = code;
        sheet.staffId = code;
        transport::trip_sheets::saveSheet(conn(), sheet);
        return programdb::column(QStringLiteral("SELECT DriverID || '|' || StaffID FROM TripSheetHDR")).join(QLatin1Char('|'));
    }
    if (window == QLatin1String("Vehicle Maintenance")) {
        vehicles::MaintenanceEntry entry;
        entry.entryDate = day;
        entry.maintDate = day;
        entry.vehicleId = 1;
        entry.staffCode = code;
        if (vehicles::addMaintenance(conn(), entry) != vehicles::MaintenanceSave::Saved)
            return QStringLiteral("not saved");
        return programdb::column(QStringLiteral("SELECT tempid FROM VehicleMaintenance")).join(QLatin1Char('|'));
    }
    stock::IssueData issue;
    issue.date = day;
    issue.staffId = code;
    const int number = stock::StockIssue::save(conn(), issue);
    return programdb::column(QStringLiteral("SELECT tEmpID FROM StockIssueHDR WHERE STIid = ?"), {number})
        .join(QLatin1Char('|'));
}

// The vehicle's staff as the window lists them: "code:shown", ticked ones.
QStringList tickedStaff(const transport::frmVehicleDriver& window)
{
    QStringList ticked;
    for (int i = 0; i < window.lvwStaff->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = window.lvwStaff->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ticked << item->text(0) + QLatin1Char(':') + item->text(1);
    }
    ticked.sort();
    return ticked;
}

} // namespace

class StaffCodeFormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Subject - Teachers' name search only needs the payroll source to open.
        const QString payroll = m_folder.filePath(QStringLiteral("payroll.db"));
        QFile file(payroll);
        QVERIFY(file.open(QIODevice::WriteOnly));
        modMain::gsPayroll = QStringLiteral("Driver=SQLite;Database=") + payroll;
    }

    void init()
    {
        testsupport::resetDatabase();
        schoolOfAnEarlierRelease();
    }

    // Class Teachers shows the class teacher a division's row names: the
    // employee by his number and name, a gone one by his number alone, as the
    // upgrade wrote the codes.
    // Subject - Teachers, given the teacher's number, lists his row stored
    // under ' 7'; a subject added and saved, his rows are those two, never
    // a second copy of the one he had.
    void teachersWindowsShowTheEmployee()
    {
        testsupport::MessageLog log;
        {
            staff::frmClassTeacher classTeachers;
            classTeachers.show();
            QStringList shown;
            for (const QString& division : {QStringLiteral("A"), QStringLiteral("B")}) {
                classTeachers.cmbDivision->setCurrentIndex(classTeachers.cmbDivision->findText(division));
                classTeachers.cmbDivision_Click();
                shown << classTeachers.txtTeachID->text() + QLatin1Char(':') + classTeachers.txtTeachName->text();
            }
            QCOMPARE(shown, (QStringList{"7:ANNE  WANJIRU", "99:"}));
        }
        staff::frmTeacherSubjects window;
        window.show();
        window.teacherPicker->setCodeSilently(QStringLiteral("7"));
        QTest::keyClick(window.txtTeachID, Qt::Key_Return);
        QCOMPARE(window.txtTeachName->text(), QStringLiteral("ANNE  WANJIRU"));
        QCOMPARE(window.flxSubjectDiv->rowCount(), 1);
        QCOMPARE(window.flxSubjectDiv->item(0, staff::frmTeacherSubjects::SubjectColumn)->text(), QStringLiteral("ALGEBRA"));
        testsupport::chooseEntry(window.cmbClass, QStringLiteral("ONE"));
        testsupport::chooseEntry(window.cmbDiv, QStringLiteral("A"));
        testsupport::chooseEntry(window.cmbSubjects, QStringLiteral("GEOMETRY"));
        window.txtMax->setText(QStringLiteral("2"));
        QTest::keyClick(window.txtMax, Qt::Key_Return);
        window.cmdSave->click();
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(programdb::column(QStringLiteral("SELECT tempid || '|' || divisionid || '|' || "
                                                  "CAST(nsubjectid AS VARCHAR(4)) FROM TeacherSubjects "
                                                  "ORDER BY divisionid, nsubjectid")),
                 (QStringList{"7|A|11", "7|A|12", "99|B|11"}));
    }

    // Scan Again lists the rows naming the gone member of staff, by his
    // number, and none naming one who stands. A vehicle's driver stored as
    // '007' is ANNE, written '7': ticked and named on the report of the vehicles' staff,
    // and stays her vehicle's driver when the vehicle is saved again; the
    // gone one stays too, shown by his number's words.
    void vehicleDriversTickTheEmployee()
    {
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QCOMPARE(testsupport::orphankinds::listedGroups(),
                 (QStringList{"classteacher.tempid 99: 1", "teachersubjects.tempid 99: 1", "vehicledriver.tempid 99: 1"}));
        testsupport::MessageLog log;
        shell::mdiORVIK main;
        main.show();
        transport::frmVehicleDriver window;
        window.cmdReport->click();
        QVERIFY(window.rptVeh.lastPreview());
        const QStringList printed = testsupport::bodyLines(report::documentText(window.rptVeh.lastPreview()->document()));
        QVERIFY2(printed.filter(QStringLiteral("ANNE")).join(QString()).contains(QStringLiteral("WANJIRU")),
                 qPrintable(printed.join(QLatin1Char('\n'))));
        window.cmdOprn_Click(transport::frmVehicleDriver::EditOp);
        window.cmbVehicleID->setCurrentIndex(0);
        QCOMPARE(tickedStaff(window), (QStringList{"7:ANNE WANJIRU", "99:member of staff 99 - no longer exists"}));
        window.cmdOprn_Click(transport::frmVehicleDriver::SaveOp);
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(programdb::column(QStringLiteral("SELECT tEmpID FROM VehicleDriver ORDER BY tEmpID")),
                 (QStringList{"7", "99"}));
    }

    // A stock issue names ANNE by her number, and the stock report's staff
    // list names each member of staff once, however the issues keep the code;
    // the timetable's teacher report lists the teachers the rows name.
    void stockAndTimetableReadTheEmployee()
    {
        const std::optional<stock::IssueData> issue = stock::StockIssue::find(conn(), 1);
        QVERIFY(issue);
        QCOMPARE(issue->staffId, QStringLiteral("7"));
        QStringList staff;
        for (const stock::StockReport::Entry& entry :
             stock::StockReport::staffIssued(conn(), QDate(2026, 3, 1), QDate(2026, 3, 31)))
            staff << entry.code + QLatin1Char(':') + entry.name;
        QCOMPARE(staff, (QStringList{"1:BOB OTIENO", "7:ANNE WANJIRU"}));
        QStringList teachers;
        for (const auto& teacher : timetable::reportTeachers(conn()))
            teachers << teacher.first;
        QCOMPARE(teachers, QStringList{"7"});
    }

    // Each save of a record naming a member of staff, given '007', stores
    // ANNE as the staff list spells her code, as her other rows name her.
    void savesStoreTheStaffListsSpelling_data()
    {
        QTest::addColumn<QString>("stored");
        for (const char* window : {"Director of Studies", "Subject - Teachers", "teacher groups", "Vehicle Drivers",
                                   "Vehicle Maintenance", "Stock Issue"})
            QTest::newRow(window) << "7";
        QTest::newRow("Trip Sheets") << "7|7";
    }
    void savesStoreTheStaffListsSpelling()
    {
        QFETCH(QString, stored);
        QCOMPARE(savedStaffCode(QString::fromLatin1(QTest::currentDataTag()), QStringLiteral("007")), stored);
    }

private:
    QTemporaryDir m_folder;
};

} // namespace tst_staff_code_forms

SCHOOL_TEST_MAIN(tst_staff_code_forms::StaffCodeFormsTest)
#include "tst_staff_code_forms.moc"
