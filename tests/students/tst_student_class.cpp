/*
 * Checks what StudentClass writes to the StudentClass and Students tables, whom it passes over,
 * and what stays unchanged when it fails. Before each case init() builds the same small school,
 * and a test then runs one operation on it through modMain::gcnMain(). The first two table-driven
 * tests read both tables back as lines of text with rows() and compare them, one with kStart
 * altered by startWith(), the other with a copy taken just before the failing call. Later tests
 * look at the returned ClassStepOutcome and at how many statements the connection has prepared, so
 * there the order of calls matters.
 */
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "students/drop_outs.h"
#include "students/student_class.h"
#include "students/transfer_certificates.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QtTest>
#include <functional>

namespace tst_student_class {

using students::ClassPlacement;
using students::StudentClass;

using Operation = std::function<void(StudentClass&)>;
using Step = std::function<students::ClassStepOutcome(StudentClass&, const QStringList&)>;
} // namespace tst_student_class
// The macro has to stand outside any namespace, which is why the test's namespace is closed before
// it and opened again after. It also has to come before the first addColumn or QFETCH that uses
// the type.
Q_DECLARE_METATYPE(tst_student_class::Operation)
Q_DECLARE_METATYPE(tst_student_class::Step)
namespace tst_student_class {

namespace {

// Every class row as number/year/class/division/group/roll number/promoted/age,
// then each student's joining and current class.
QStringList rows()
{
    QStringList texts;
    // The order by number and year makes the result comparable line by line; startWith() sorts its
    // expected rows the same way.
    QSqlQuery classes = modMain::gcnMain().exec(
        QStringLiteral("SELECT sadmnno, nYearID, nclassid, cdivisionid, ngroupid, nClassNo, promoted, nAge"
                       " FROM StudentClass ORDER BY sadmnno, nYearID"));
    // A null shows as a dash, so a roll number never given ("-") can be told from one set to 0
    // ("0"). Trimming drops padding, so a division stored as "A " reads as "A".
    auto text = [](const QVariant& value) { return value.isNull() ? QStringLiteral("-") : value.toString().trimmed(); };
    while (classes.next()) {
        QStringList cells;
        // The 8 has to match the number of columns selected above, and their order fixes the order
        // of the cells in every expected row.
        for (int column = 0; column < 8; ++column)
            cells << text(classes.value(column));
        texts << cells.join(QLatin1Char('/'));
    }
    QSqlQuery students = modMain::gcnMain().exec(
        QStringLiteral("SELECT sAdmnNo, nJoinedClassID, nCurrentClassId FROM Students ORDER BY sAdmnNo"));
    while (students.next())
        texts << QStringLiteral("%1 joined %2 now %3")
                     .arg(students.value(0).toString(), text(students.value(1)), text(students.value(2)));
    return texts;
}

// This must equal what init() builds, in the order rows() returns it. 1002 has no roll number yet,
// 1003 carries promoted = Y, and 1004 appears only among the student lines because it has no class
// row.
const QStringList kStart{
    QStringLiteral("1001/1/1/A/0/5/N/-"),
    QStringLiteral("1002/1/1/B/0/-/N/-"),
    QStringLiteral("1003/1/1/A/0/2/Y/-"),
    QStringLiteral("1001 joined - now -"),
    QStringLiteral("1002 joined - now -"),
    QStringLiteral("1003 joined - now -"),
    QStringLiteral("1004 joined - now -"),
};

// The starting rows with some replaced (by their leading "number/year/") and some added, in order.
QStringList startWith(const QStringList& changed)
{
    QStringList expected = kStart;
    for (const QString& row : changed) {
        // Number and year together identify a class row. "1001/1/1/A/0/5/Y/-" gives "1001/1/" and
        // replaces the starting row, while "1001/2/2/C/0/-/N/-" gives "1001/2/", matches nothing
        // and is added.
        const QString key = row.section(QLatin1Char('/'), 0, 1) + QLatin1Char('/');
        const QString student = row.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
        // Only student lines contain a space, so the space tells the two kinds apart. "1004 joined
        // 2 now -" is looked up by "1004 " and cannot match a class row, where a slash follows the
        // number.
        const bool studentRow = row.contains(QLatin1Char(' '));
        auto found = std::find_if(expected.begin(), expected.end(), [&](const QString& existing) {
            return studentRow ? existing.startsWith(student) : existing.startsWith(key);
        });
        if (found != expected.end())
            *found = row;
        else
            expected << row;
    }
    // Added rows were put at the end, so the list is sorted again before it is compared with
    // rows().
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        // Class rows before the students' lines, as rows() gives them.
        const bool aStudent = a.contains(QLatin1Char(' '));
        const bool bStudent = b.contains(QLatin1Char(' '));
        // When the kinds differ, a goes first exactly when b is the student line; within one kind
        // plain text order decides. That agrees with the database's order here because all the
        // admission numbers have four digits.
        return aStudent != bStudent ? bStudent : a < b;
    });
    return expected;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once for each
// row defined there. init() runs before every such row, so no case sees what another one wrote.
class StudentClassTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        roll::startSchool({1, 2}, 1);
        roll::addClasses({{1, "I"}, {2, "II"}});
        roll::addDivisionNames({"A", "B", "C"});
        roll::exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (3, 'SCIENCE')"));
        for (const char* number : {"1001", "1002", "1003", "1004"})
            roll::addStudent({QString::fromLatin1(number), QStringLiteral("Pupil %1").arg(QLatin1String(number))});
        roll::placeStudent(QStringLiteral("1001"), 1, 1, QStringLiteral("A"), 5);
        roll::placeStudent(QStringLiteral("1002"), 1, 1, QStringLiteral("B"));
        // 1003 has left class I-A this year; 1004 has no class yet.
        roll::placeStudent(QStringLiteral("1003"), 1, 1, QStringLiteral("A"), 2, QStringLiteral("Y"));
        // Checking the start here makes a change in the roll helpers show up as a failed setup and
        // not as a wrong result of some operation.
        QCOMPARE(rows(), kStart);
    }

    void changesTheRowsOfTheYear_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QStringList>("changed");

        // place() writes both tables: a class row with a null roll number, and the joining class
        // on the student's own record. The current class stays null.
        QTest::newRow("a new student is placed without a roll number and joins the class")
            << Operation([](StudentClass& c) { c.place(QStringLiteral("1004"), 1, {2, QStringLiteral("A"), 3}, 6); })
            << QStringList{QStringLiteral("1004/1/2/A/3/-/N/6"), QStringLiteral("1004 joined 2 now -")};
        // Unlike place(), allocate() gives the new row roll number 0 instead of null and leaves
        // the student's joining class alone.
        QTest::newRow("allocating a student without a row of the year makes one")
            << Operation([](StudentClass& c) { c.allocate(QStringLiteral("1004"), 1, {2, QStringLiteral("A"), 3}, 6); })
            << QStringList{QStringLiteral("1004/1/2/A/3/0/N/6")};
        // The division is passed as "A " with a trailing space and must still count as the same
        // division as "A". Roll number 5 therefore stays, while group and age are updated to 3 and
        // 7.
        QTest::newRow("allocating the same class and division keeps the roll number")
            << Operation([](StudentClass& c) { c.allocate(QStringLiteral("1001"), 1, {1, QStringLiteral("A "), 3}, 7); })
            << QStringList{QStringLiteral("1001/1/1/A/3/5/N/7")};
        QTest::newRow("allocating another division clears the roll number")
            << Operation([](StudentClass& c) { c.allocate(QStringLiteral("1001"), 1, {1, QStringLiteral("B"), 0}, 7); })
            << QStringList{QStringLiteral("1001/1/1/B/0/0/N/7")};
        // 1003 starts as promoted Y with roll number 2. Moving to class 2 sets the flag back to N
        // and the roll number to 0.
        QTest::newRow("allocating another class makes a left row current again")
            << Operation([](StudentClass& c) { c.allocate(QStringLiteral("1003"), 1, {2, QStringLiteral("A"), 0}, 8); })
            << QStringList{QStringLiteral("1003/1/2/A/0/0/N/8")};
        QTest::newRow("a division move takes current rows only")
            << Operation([](StudentClass& c) {
                   // 1003 is in I-A too but is marked Y, so it stays in A. 1001 moves to C and
                   // keeps roll number 5, where allocate() to another division would have cleared
                   // it.
                   c.moveDivision({QStringLiteral("1001"), QStringLiteral("1003")}, 1, 1, QStringLiteral("A"), 1,
                                  QStringLiteral("C"));
               })
            << QStringList{QStringLiteral("1001/1/1/C/0/5/N/-")};
        QTest::newRow("promotion takes those in the class and division still there")
            << Operation([](StudentClass& c) {
                   // Of the three, 1002 is in division B and 1003 is marked Y, so only 1001 goes
                   // up. Its old row stays with the flag set to Y, and a second row for year 2
                   // starts without a roll number.
                   const QStringList promoted =
                       c.promote({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}, 1, 1,
                                 QStringLiteral("A"), 2, QStringLiteral("C"))
                           .done;
                   // A failing QCOMPARE returns from this lambda only. The case is still marked as
                   // failed, but the comparison of the rows in the test body runs as well.
                   QCOMPARE(promoted, QStringList{QStringLiteral("1001")});
               })
            << QStringList{QStringLiteral("1001/1/1/A/0/5/Y/-"), QStringLiteral("1001/2/2/C/0/-/N/-"),
                           QStringLiteral("1001 joined - now 2")};
        QTest::newRow("marking left touches the class and division only")
            << Operation([](StudentClass& c) {
                   // Leaving is recorded by promoted = Y on the row, the same flag promotion sets.
                   // 1002 sits in B and is not touched.
                   c.markLeft({QStringLiteral("1001"), QStringLiteral("1002")}, 1, 1, QStringLiteral("A"));
               })
            << QStringList{QStringLiteral("1001/1/1/A/0/5/Y/-")};
        QTest::newRow("renumbering writes each roll number of the year")
            << Operation([](StudentClass& c) {
                   // Each call covers one division. 1003, also in I-A but not in the list, keeps
                   // its roll number 2.
                   c.setClassNumbers(1, 1, QStringLiteral("B"), {{QStringLiteral("1002"), 1}});
                   c.setClassNumbers(1, 1, QStringLiteral("A"), {{QStringLiteral("1001"), 2}});
               })
            << QStringList{QStringLiteral("1001/1/1/A/0/2/N/-"), QStringLiteral("1002/1/1/B/0/1/N/-")};
    }

    void changesTheRowsOfTheYear()
    {
        QFETCH(Operation, operation);
        QFETCH(QStringList, changed);
        StudentClass placements(modMain::gcnMain());
        operation(placements);
        QCOMPARE(rows(), startWith(changed));
    }

    void failureWritesNothing_data()
    {
        QTest::addColumn<Operation>("prepare");
        QTest::addColumn<Operation>("operation");

        // place() has to write the student's record as well as a class row, so refusing the first
        // must leave no class row for 1004 behind.
        QTest::newRow("placing when the student's record refuses")
            << Operation([](StudentClass&) { roll::refuseUpdates(QStringLiteral("Students")); })
            << Operation([](StudentClass& c) { c.place(QStringLiteral("1004"), 1, {2, QStringLiteral("A"), 0}, 6); });
        QTest::newRow("promoting into a year where the second student already has a row")
            << Operation([](StudentClass&) {
                   // 1002 is moved into I-A first, otherwise promote() would pass it over and
                   // never meet the existing row of year 2. 1001, which could have been promoted
                   // alone, must then stay as it was.
                   roll::exec(QStringLiteral("UPDATE StudentClass SET cdivisionid = 'A' WHERE sadmnno = '1002'"));
                   roll::placeStudent(QStringLiteral("1002"), 2, 2, QStringLiteral("C"));
               })
            << Operation([](StudentClass& c) {
                   c.promote({QStringLiteral("1001"), QStringLiteral("1002")}, 1, 1, QStringLiteral("A"), 2,
                             QStringLiteral("C"));
               });
        QTest::newRow("renumbering when the second row refuses")
            << Operation([](StudentClass&) {
                   // Only the row of 1003 refuses, so the new number 1 for 1001 has to be taken
                   // back and its 5 must still be there.
                   roll::refuseUpdates(QStringLiteral("StudentClass"), QStringLiteral("sadmnno"), QStringLiteral("1003"));
               })
            << Operation([](StudentClass& c) {
                   c.setClassNumbers(1, 1, QStringLiteral("A"), {{QStringLiteral("1001"), 1}, {QStringLiteral("1003"), 2}});
               });
    }

    void failureWritesNothing()
    {
        QFETCH(Operation, prepare);
        QFETCH(Operation, operation);
        StudentClass placements(modMain::gcnMain());
        // The preparation runs before the copy is taken, because it may change rows itself and
        // those changes are part of the expected state.
        prepare(placements);
        const QStringList before = rows();
        QVERIFY_THROWS_EXCEPTION(db::DbError, operation(placements));
        // A depth of 0 shows that the failed operation closed its transaction; one left open would
        // also enclose whatever the connection does next.
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);
        QCOMPARE(rows(), before);
    }

    // A class of another size is promoted by the statements a first promotion
    // prepared, receipts and all: the admission numbers travel as one value.
    void promotionsOfAnySizeShareTheirStatements()
    {
        for (const char* number : {"1005", "1006"}) {
            roll::addStudent({QString::fromLatin1(number), QStringLiteral("Pupil")});
            roll::placeStudent(QString::fromLatin1(number), 1, 1, QStringLiteral("B"));
        }
        roll::exec(QStringLiteral("INSERT INTO FeeReceiptHdr (nreceiptno, sadmnno) VALUES (1, '1001'), (2, '1005')"));
        StudentClass placements(modMain::gcnMain());
        // This first promotion gets the statements prepared, so it has to come before the count is
        // read.
        QCOMPARE(placements.promote({QStringLiteral("1001")}, 1, 1, QStringLiteral("A"), 2, QStringLiteral("A")).done,
                 QStringList{QStringLiteral("1001")});
        const int prepared = modMain::gcnMain().statementsPrepared();
        // The students are given as 1006, 1002, 1005 and come back in ascending order. The
        // parentheses around the expected list keep the macro from splitting it at its commas.
        QCOMPARE(placements.promote({QStringLiteral("1006"), QStringLiteral("1002"), QStringLiteral("1005")}, 1, 1,
                                    QStringLiteral("B"), 2, QStringLiteral("B"))
                     .done,
                 (QStringList{QStringLiteral("1002"), QStringLiteral("1005"), QStringLiteral("1006")}));
        QCOMPARE(modMain::gcnMain().statementsPrepared() - prepared, 0);
        // Promotion removes the receipt headers of the students it takes up: one went with 1001,
        // the other with 1005.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM FeeReceiptHdr")), 0);
        // The four are 1001 from the first call and 1002, 1005 and 1006 from the second.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE nYearID = 2 AND nclassid = 2")), 4);
    }

    // A step given the list of class I-A read before seven things happened to
    // its students acts only on the one still listed there, and says what
    // became of each of the others.
    void passesOverStudentsNoLongerListed_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("changed"); // the rows of the year, as a condition
        QTest::addColumn<QStringList>("done");
        QTest::addColumn<QStringList>("passedOver");
        QTest::addColumn<QStringList>("rows"); // the students whose rows meet `changed` afterwards

        // The words follow the order of the list, 2001 to 2006, and each matches one event staged
        // in the test body. 2007 has none and is the student every step still acts on.
        const QStringList everyReason{
            QStringLiteral("2001: dropped out"),         QStringLiteral("2002: left the school"),
            QStringLiteral("2003: moved to I B"),        QStringLiteral("2004: promoted already"),
            QStringLiteral("2005: transferred already"), QStringLiteral("2006: no longer on record")};
        // 2004 is found in year 2 because the setup promoted it, not because of the step under
        // test.
        QTest::newRow("promotion")
            << Step([](StudentClass& c, const QStringList& listed) {
                   return c.promote(listed, 1, 1, QStringLiteral("A"), 2, QStringLiteral("C"));
               })
            << "nYearID = 2" << QStringList{"2007"} << everyReason << QStringList{"2004", "2007"};
        // 1002 has been in B since init() and 2003 was moved there by the setup, so the step
        // itself adds only 2007.
        QTest::newRow("move to another division")
            << Step([](StudentClass& c, const QStringList& listed) {
                   return c.moveDivision(listed, 1, 1, QStringLiteral("A"), 1, QStringLiteral("B"));
               })
            << "nYearID = 1 AND cdivisionid = 'B'" << QStringList{"2007"} << everyReason
            << QStringList{"1002", "2003", "2007"};
        // 2001 and 2002 are missing from the rows marked Y although both have gone, so that flag
        // alone does not show who has left.
        QTest::newRow("transfer")
            << Step([](StudentClass& c, const QStringList& listed) {
                   return c.markLeft(listed, 1, 1, QStringLiteral("A"));
               })
            << "nYearID = 1 AND promoted = 'Y'" << QStringList{"2007"} << everyReason
            << QStringList{"1003", "2004", "2005", "2007"};
        // Students who left the roll keep their row in the class and are numbered with the rest.
        QTest::newRow("roll numbers")
            << Step([](StudentClass& c, const QStringList& listed) {
                   // Everyone gets the same number, 9, which no row holds at the start, so the
                   // condition nClassNo = 9 finds exactly the rows this step wrote.
                   QVector<students::ClassNumber> numbers;
                   for (const QString& number : listed)
                       numbers.append({number, 9});
                   return c.setClassNumbers(1, 1, QStringLiteral("A"), numbers);
               })
            << "nClassNo = 9" << QStringList{"2001", "2002", "2004", "2005", "2007"}
            << QStringList{"2003: no longer in this class and division", "2006: no longer in this class and division"}
            << QStringList{"2001", "2002", "2004", "2005", "2007"};
    }
    void passesOverStudentsNoLongerListed()
    {
        QFETCH(Step, step);
        QFETCH(QString, changed);
        QFETCH(QStringList, done);
        QFETCH(QStringList, passedOver);
        // This local hides the function rows() for the rest of the test, so the table is read with
        // its own query below.
        QFETCH(QStringList, rows);
        QStringList listed;
        for (int number = 2001; number <= 2007; ++number) {
            listed << QString::number(number);
            roll::addStudent({listed.last(), QStringLiteral("Pupil")});
            roll::placeStudent(listed.last(), 1, 1, QStringLiteral("A"));
        }
        db::Database& database = modMain::gcnMain();
        StudentClass placements(database);
        // From here each student from 2001 to 2006 meets one event, in the order of everyReason.
        // All of them must happen after the list is built and before the step runs, so that the
        // list is out of date.
        QVERIFY(students::SaveDropOut(database, 1, 1, QStringLiteral("A"), QStringLiteral("2001"),
                                      {QDate(2026, 1, 5), QStringLiteral("MOVED AWAY")}));
        students::IssueTransferCertificates(database, {{QStringLiteral("2002"), QString(), true}}, 1, QStringLiteral("A"),
                                            QDate(2026, 1, 6), 1);
        placements.moveDivision({QStringLiteral("2003")}, 1, 1, QStringLiteral("A"), 1, QStringLiteral("B"));
        placements.promote({QStringLiteral("2004")}, 1, 1, QStringLiteral("A"), 2, QStringLiteral("C"));
        placements.markLeft({QStringLiteral("2005")}, 1, 1, QStringLiteral("A"));
        students::deleteAdmissionNumber(database, QStringLiteral("2006"));

        const students::ClassStepOutcome outcome = step(placements, listed);
        QCOMPARE(outcome.done, done);
        QStringList told;
        for (const students::PassedOver& student : outcome.passedOver)
            told << QStringLiteral("%1: %2").arg(student.admnNo, students::passedOverWords(student));
        QCOMPARE(told, passedOver);
        QStringList found;
        // The condition comes from the data row and goes into the SQL as text, so it has to be a
        // complete WHERE expression.
        QSqlQuery meeting = database.exec(
            QStringLiteral("SELECT sadmnno FROM StudentClass WHERE %1 ORDER BY sadmnno").arg(changed));
        while (meeting.next())
            found << meeting.value(0).toString();
        QCOMPARE(found, rows);
    }

    // Telling who was passed over and why is one statement, prepared once
    // whatever the number of students it tells of.
    void passingOverSharesItsStatement()
    {
        // 1005 has a class row in I-B that is not marked, and is still expected to be reported as
        // Left below. The reason therefore has to come from the student's record, made here with
        // "N".
        roll::addStudent({QStringLiteral("1005"), QStringLiteral("Pupil"), roll::null(), roll::null(), QStringLiteral("N")});
        roll::placeStudent(QStringLiteral("1005"), 1, 1, QStringLiteral("B"));
        StudentClass placements(modMain::gcnMain());
        // 1003 is marked Y and is passed over, which is needed here: with nobody passed over, the
        // statement that tells the reasons might first be prepared in the second call and spoil
        // the count.
        QCOMPARE(placements.promote({QStringLiteral("1001"), QStringLiteral("1003")}, 1, 1, QStringLiteral("A"), 2,
                                    QStringLiteral("A"))
                     .passedOver.size(),
                 1);
        const int prepared = modMain::gcnMain().statementsPrepared();
        const students::ClassStepOutcome outcome =
            placements.promote({QStringLiteral("1002"), QStringLiteral("1005"), QStringLiteral("1009")}, 1, 1,
                               QStringLiteral("B"), 2, QStringLiteral("B"));
        QCOMPARE(modMain::gcnMain().statementsPrepared() - prepared, 0);
        QCOMPARE(outcome.done, QStringList{QStringLiteral("1002")});
        // The size is checked first because a failed QCOMPARE leaves the test, so at(0) and at(1)
        // are reached only when both entries exist.
        QCOMPARE(outcome.passedOver.size(), 2);
        QCOMPARE(outcome.passedOver.at(0).reason, students::PassedOverReason::Left);
        QCOMPARE(outcome.passedOver.at(1).reason, students::PassedOverReason::NotOnRecord);
    }

    void currentIsTheRowStillHeld()
    {
        StudentClass placements(modMain::gcnMain());
        const auto held = placements.current(QStringLiteral("1001"), 1);
        // This must come before held is dereferenced; on failure QVERIFY returns from the test.
        QVERIFY(held.has_value());
        QCOMPARE(held->classId, 1);
        QCOMPARE(held->division, QStringLiteral("A"));
        // 1003 does have a row for year 1, but it is marked Y and so is not current. 1001 has no
        // row for year 2 at all; both cases give an empty result.
        QVERIFY(!placements.current(QStringLiteral("1003"), 1).has_value());
        QVERIFY(!placements.current(QStringLiteral("1001"), 2).has_value());
    }
};

} // namespace tst_student_class

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// at the end, after the class is complete.
SCHOOL_TEST_MAIN(tst_student_class::StudentClassTest)
#include "tst_student_class.moc"
