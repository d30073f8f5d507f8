// A staff code spelling a number no employee's code can hold (Emp_Code is a
// 32-bit number) names nobody wherever the program reads it, on both
// databases: stored by an earlier release or typed in Class Teachers, it
// never stops a window, a reader or the list of rows naming deleted entries,
// and a save that needs a member of staff refuses it in words.
#include "platform/db/code_references.h"
#include "platform/db/orphan_rows.h"
#include "program_code_references.h"
#include "staff/class_teachers.h"
#include "staff/teachers.h"
#include "support/program_database.h"
#include "support/test_main.h"
#include "support/test_support.h"
#include "timetable/teacher_groups.h"
#include "transport/vehicle_drivers.h"

#include <QtTest>

namespace tst_out_of_range_staff_codes {

using programdb::conn;
using programdb::exec;

namespace {

constexpr int kYear = 4;

} // namespace

class OutOfRangeStaffCodesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES "
                            "(7, 'MS', 'ANNE', 'WANJIRU')"));
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (12, 'ONE')"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, 12, 'A', 0)"),
             {kYear});
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (1, 'MATHS', 0)"));
        exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (1, 'KA 01'), (2, 'KA 02')"));
    }

    void namesNobody_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key"); // as the refusal names it
        QTest::newRow("one beyond the column") << "2147483648" << "2147483648";
        QTest::newRow("eighteen digits") << "999999999999999999" << "999999999999999999";
        QTest::newRow("leading zero") << "0999999999999999999" << "999999999999999999";
        QTest::newRow("twenty digits") << "99999999999999999999" << "99999999999999999999";
    }
    // Each reader of stored staff codes, the code beside an employee's.
    void namesNobody()
    {
        QFETCH(QString, code);
        QFETCH(QString, key);
        // Typed in Class Teachers, before anything names it, it is stored as typed and read back.
        const staff::ClassTeacherKey division{kYear, 12, QStringLiteral("A")};
        staff::replaceClassTeacher(conn(), division, code, false, false);
        const std::optional<staff::StoredClassTeacher> stored = staff::classTeacherOf(conn(), division);
        QVERIFY(stored);
        QCOMPARE(stored->code, staff::storedTeacherCode(code));
        QVERIFY(!stored->isEmployee);

        exec(QStringLiteral("INSERT INTO TeacherGroup (nClassID, nSubjectID, tEmpID, nGroupNo) VALUES (12, 1, ?, 1)"),
             {code});
        exec(QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (1, '7'), (1, ?)"), {code});
        // The school as the upgrade leaves it: each code written as a save would.
        upgradeRowsOfEarlierReleases(conn());

        QVERIFY(!staff::teacherOfStoredCode(conn(), code));
        QVERIFY(!staff::titledNameOfStoredCode(conn(), code));
        QVERIFY(!staff::plainNameOfStoredCode(conn(), code));
        const QHash<QString, QString> named = staff::titledNamesOfStoredCodes(conn(), {code, QStringLiteral("7")});
        QCOMPARE(named.keys(), QStringList{QStringLiteral("7")});
        QCOMPARE(staff::codesNamingNoOne(conn(), {code, QStringLiteral("7")}), QStringList{code});
        QCOMPARE(transport::vehicle_drivers::goneStaffOfVehicle(conn(), 1).size(), 1);
        const QVector<timetable::TeacherGroupRow> groups = timetable::storedTeacherGroups(conn());
        QCOMPARE(groups.size(), 1);
        QVERIFY(groups.constFirst().namesGone);
        try {
            transport::vehicle_drivers::replaceStaff(conn(), 2, {code});
            QFAIL("a vehicle's staff naming nobody were saved");
        } catch (const db::CodeRefusal& refusal) {
            QCOMPARE(refusal.description(), QStringLiteral("The member of staff %1 no longer exists: the vehicle's "
                                                           "staff are not saved.")
                                                .arg(key));
        }

        // The list holds every row naming it.
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        int listed = 0;
        for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
            listed += group.rows;
        QCOMPARE(listed, 3);
    }
};

} // namespace tst_out_of_range_staff_codes

SCHOOL_TEST_MAIN(tst_out_of_range_staff_codes::OutOfRangeStaffCodesTest)
#include "tst_out_of_range_staff_codes.moc"
