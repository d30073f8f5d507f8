/*
 * Exercises the Update Employee menu command, which brings the school's Employee table into line
 * with a separate payroll database. Most tests write a small SQLite payroll file, point
 * modMain::gsPayroll at it, click the menu item, then compare the Employee rows and the message
 * boxes that were raised. The school database behind modMain::gcnMain() outlives the single tests:
 * init puts back two known staff rows before each one, but rows in other tables stay until a test
 * deletes them or resets the database. Message boxes go to an answerer that records the state of
 * the database at that moment, so the tests can also tell whether the work was committed before
 * the user was told.
 */
#include "platform/db/database.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/payroll_copy.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "support/concurrent_work.h"
#include "support/table_activity.h"
#include "settings_folder.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_payroll_copy {

using Rows = QList<QVariantList>;

namespace {

// An invalid QVariant, which Qt SQL binds as NULL. The row lists use it for a payroll field that
// holds nothing, as distinct from an empty text.
const QVariant null;

// A row as the tests compare it: code|title|other names|surname|short name, null shown as <null>.
QString joined(const QSqlQuery& query)
{
    QStringList values;
    // Null is tested before converting, because toString() gives an empty text for a NULL and the
    // two would then look alike. A row with code 4 and four NULLs reads
    // 4|<null>|<null>|<null>|<null>, one with empty texts 4||||.
    for (int i = 0; i < 5; ++i)
        values << (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
    return values.join(QLatin1Char('|'));
}

QStringList employeeRows(db::Database& database)
{
    QStringList rows;
    // The ORDER BY makes the lists comparable as they stand: expected lists are written in code
    // order, and SQL promises no order without it.
    QSqlQuery query = database.exec(QStringLiteral(
        "SELECT Emp_Code, Title, Other_Names, SurName, Short_Name FROM Employee ORDER BY Emp_Code"));
    while (query.next())
        rows << joined(query);
    return rows;
}

QStringList employeeRows()
{
    return employeeRows(modMain::gcnMain());
}

// A payroll database as the payroll program keeps it: more columns than the
// copy reads, in an order of their own, and no key on the code.
void writePayroll(const QString& file, const Rows& rows, bool withTable = true)
{
    // Tests share one folder and some write the payroll twice, so the old file must go first;
    // CREATE TABLE would fail on a table that is already there.
    QFile::remove(file);
    const QString name = QStringLiteral("payroll_fixture");
    {
        // The inner block ends the life of the QSqlDatabase and the QSqlQuery before
        // removeDatabase is called. Qt needs that order: removing a connection that objects still
        // refer to gives a warning and leaves them unusable.
        QSqlDatabase payroll = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        payroll.setDatabaseName(file);
        // QVERIFY returns from this helper only. The running test is marked as failed but carries
        // on after the call.
        QVERIFY(payroll.open());
        QSqlQuery query(payroll);
        if (withTable) {
            // The names differ from the school's too: Sub_Title feeds Title and Other_Name feeds
            // Other_Names. SQLite does not enforce the column types here, so Emp_Code can hold
            // NULL, 2.5 or the text 12X, and without a key it can hold the same code twice. The
            // bad-row tests depend on that.
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE employee (Basic_Pay NUMERIC(12,2), Short_Name VARCHAR(5), "
                                              "SurName VARCHAR(50), Emp_Code INTEGER, Other_Name VARCHAR(50), "
                                              "Dept VARCHAR(20), Sub_Title VARCHAR(10))")));
            // The placeholders follow the order of a Rows entry: code, title, other names,
            // surname, short name. Pay and department are constants, since the tests compare
            // neither.
            QVERIFY(query.prepare(QStringLiteral("INSERT INTO employee (Basic_Pay, Emp_Code, Sub_Title, Other_Name, "
                                                 "SurName, Short_Name, Dept) VALUES (1200.50, ?, ?, ?, ?, ?, 'Staff')")));
            for (const QVariantList& row : rows) {
                // All five positions are bound again for every row, so nothing carries over from
                // the row before. A list shorter than five would give NULL for the rest, because
                // value(i) returns an invalid QVariant past the end.
                for (int i = 0; i < 5; ++i)
                    query.bindValue(i, row.value(i));
                QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            }
        } else {
            // Gives a database that opens normally but has no employee table, so the failure comes
            // from reading the staff and not from connecting.
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE staff (Emp_Code INTEGER)")));
        }
        payroll.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Code 1 is also in the rows init stores, under another name, while 2 and 3 are new. A first copy
// of this list therefore replaces one row, adds two and drops code 99.
const Rows kStaff = {
    {1, "Mr", "John", "Smith", "JSM"},
    {2, "Mrs", "Ann Marie", "Lee", "AML"},
    {3, "Dr", "Kwame", "Mensah", "KMS"},
};

} // namespace

// Drives the copy through a real main window with message boxes answered by code. Qt Test calls
// init and cleanup around every test function and every data row, so each data row starts from the
// same two employees.
class PayrollCopyTest : public QObject {
    Q_OBJECT

    struct Shown {
        // A copy of the request, taken when the box is raised together with the database state
        // below; reading that state after the click would not show what was still pending while
        // the user was being told.
        ui::MessageBoxRequest request;
        int openTransactions = 0;
        QStringList committedRows; // as another workstation sees them; only where one can look
    };

    QTemporaryDir m_folder;
    std::unique_ptr<shell::mdiORVIK> m_main;
    // Opened only when the tests run on PostgreSQL and null otherwise, so each use is guarded.
    std::unique_ptr<db::Database> m_otherWorkstation;
    QList<Shown> m_shown;

    // What a question is answered.
    ui::MsgAnswer m_answer = ui::MsgAnswer::Yes;

    QString payrollFile() const { return m_folder.filePath(QStringLiteral("payroll.db")); }

    // The path is fixed, so a second call in one test replaces the payroll, as if the payroll
    // program had changed it between two updates.
    void usePayroll(const Rows& rows)
    {
        writePayroll(payrollFile(), rows);
        modMain::gsPayroll = QStringLiteral("Driver=SQLite;Database=") + payrollFile();
    }

    void updateEmployee()
    {
        // Emptied before each click, so the size checks count the boxes of the latest update only.
        m_shown.clear();
        m_main->clickMenu(QStringLiteral("mnuUpdateEmployee"));
    }

    // Checks for one critical box and nothing else, so a failure may not be followed by a success
    // message. The text must be non-blank as a separate check, because contains() is true for an
    // empty needle.
    void verifyFailureShown(const QString& says)
    {
        QCOMPARE(m_shown.size(), 1);
        const ui::MessageBoxRequest& box = m_shown.first().request;
        QCOMPARE(box.title, QStringLiteral("UPDATE EMPLOYEE"));
        QCOMPARE(box.icon, ui::MsgIcon::Critical);
        QCOMPARE(box.buttons, ui::MsgButtons::Ok);
        QVERIFY(!box.text.trimmed().isEmpty());
        QVERIFY2(box.text.contains(says), qPrintable(box.text));
        // The transaction must have ended before the box appears. A box waits for the user, and an
        // open transaction could hold locks against other workstations all that time.
        QCOMPARE(m_shown.first().openTransactions, 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        testsupport::resetDatabase();
        if (testsupport::onPostgres())
            m_otherWorkstation = testsupport::openSecondConnection();
    }
    void init()
    {
        // Staff the payroll no longer lists, from an earlier update.
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM Employee"));
        // Code 99 is on none of the payrolls used here, so it shows whether departed staff are
        // removed. Code 1 is in kStaff with other names, so it shows whether a stored row is
        // replaced.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) "
                                               "VALUES (99, 'Mr', 'Gone', 'Away', 'GAW'), (1, 'Ms', 'Old', 'Name', 'OLD')"));
        m_main = std::make_unique<shell::mdiORVIK>();
        // Runs in place of the box, while the update is still inside its call. That is why the
        // transaction depth read here is the one in force when the user would see the message.
        ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& request) {
            Shown shown{request, modMain::gcnMain().transactionDepth(), {}};
            // A second connection sees committed rows only. If the message came before the commit,
            // this list would still hold the old staff.
            if (m_otherWorkstation)
                shown.committedRows = employeeRows(*m_otherWorkstation);
            m_shown << shown;
            return request.buttons == ui::MsgButtons::YesNo ? m_answer : ui::MsgAnswer::Ok;
        });
    }
    void cleanup()
    {
        // Qt Test calls cleanup after a failed test as well, so an answer of No left by a test
        // that stopped halfway does not reach the next one.
        m_answer = ui::MsgAnswer::Yes;
        // The answerer captures this object and refers to its members, so it is taken away once
        // the test is over.
        ui::setMessageBoxAnswerer(nullptr);
        m_main.reset();
        modMain::gsPayroll.clear();
    }
    void cleanupTestCase() { m_otherWorkstation.reset(); }

    void copiesThePayrollEmployees_data()
    {
        QTest::addColumn<Rows>("payroll");
        QTest::addColumn<QStringList>("employees");
        QTest::newRow("staff") << kStaff
                               << QStringList{"1|Mr|John|Smith|JSM", "2|Mrs|Ann Marie|Lee|AML", "3|Dr|Kwame|Mensah|KMS"};
        // Bound values must arrive unchanged. The two apostrophes in d''Souza are data and must
        // stay two, where SQL put together from text would fold them into one or break on O'Brien.
        QTest::newRow("apostrophes kept")
            << Rows{{7, "Mr", "Seán", "O'Brien", "O'B"}, {8, "Ms", "D'Arcy", "d''Souza", "DS'"}}
            << QStringList{"7|Mr|Seán|O'Brien|O'B", "8|Ms|D'Arcy|d''Souza|DS'"};
        // Had a NULL been stored, joined would show <null> between the bars; 4|||| proves four
        // empty texts.
        QTest::newRow("null texts become empty texts")
            << Rows{{4, null, null, null, null}, {5, "Dr", null, "Ng", null}}
            << QStringList{"4||||", "5|Dr||Ng|"};
        QTest::newRow("blanks and case kept") << Rows{{6, "mr ", "  Tom", "HARDY  ", "th "}}
                                              << QStringList{"6|mr |  Tom|HARDY  |th "};
        // A payroll without staff counts as a valid list: both rows from init are deleted and
        // success is still reported.
        QTest::newRow("empty payroll") << Rows{} << QStringList{};
    }
    void copiesThePayrollEmployees()
    {
        QFETCH(Rows, payroll);
        QFETCH(QStringList, employees);
        usePayroll(payroll);

        updateEmployee();

        // Staff no longer on the payroll are gone; a code on it again takes the payroll's names.
        QCOMPARE(employeeRows(), employees);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Employee WHERE Title IS NULL OR Other_Names "
                                                   "IS NULL OR SurName IS NULL OR Short_Name IS NULL")),
                 0);
        QCOMPARE(m_shown.size(), 1);
        const Shown& shown = m_shown.first();
        QCOMPARE(shown.request.text, QStringLiteral("Data Updated Successfully"));
        QCOMPARE(shown.request.title, QStringLiteral("HALVERIN"));
        QCOMPARE(shown.request.icon, ui::MsgIcon::Information);
        // Success is told only once the rows are there for every workstation.
        QCOMPARE(shown.openTransactions, 0);
        if (m_otherWorkstation)
            QCOMPARE(shown.committedRows, employees);
    }

    // The first result is checked to have three rows, so that two empty lists cannot pass as
    // equal. The box checks concern the second run, as updateEmployee forgets the first one's.
    void runningTwiceGivesTheSameRows()
    {
        usePayroll(kStaff);
        updateEmployee();
        const QStringList once = employeeRows();
        QCOMPARE(once.size(), 3);
        updateEmployee();
        QCOMPARE(employeeRows(), once);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().request.text, QStringLiteral("Data Updated Successfully"));
    }

    // An update writes the staff whose row it changes and leaves the others'
    // rows alone (a changed row is written again: its old row goes).
    void writesOnlyTheChangedStaff_data()
    {
        QTest::addColumn<Rows>("payroll");
        QTest::addColumn<int>("written");
        QTest::addColumn<QStringList>("employees");
        const QStringList staff{"1|Mr|John|Smith|JSM", "2|Mrs|Ann Marie|Lee|AML", "3|Dr|Kwame|Mensah|KMS"};
        // The numbers count deletions as well as insertions. A changed employee costs 2, the old
        // row out and the new one in, and so does one employee leaving while another joins. An
        // unchanged payroll must cost 0.
        QTest::newRow("unchanged") << kStaff << 0 << staff;
        QTest::newRow("one name changed")
            << Rows{kStaff[0], {2, "Mrs", "Ann Marie", "Lee-Ross", "AML"}, kStaff[2]} << 2
            << QStringList{staff[0], "2|Mrs|Ann Marie|Lee-Ross|AML", staff[2]};
        // Mensah against MENSAH must count as a change, so the comparison with the stored row has
        // to respect case.
        QTest::newRow("a case of a name changed") << Rows{kStaff[0], kStaff[1], {3, "Dr", "Kwame", "MENSAH", "KMS"}} << 2
                                                  << QStringList{staff[0], staff[1], "3|Dr|Kwame|MENSAH|KMS"};
        QTest::newRow("one gone, one new") << Rows{kStaff[0], kStaff[2], {4, "Ms", "Efua", "Owusu", "EOW"}} << 2
                                           << QStringList{staff[0], staff[2], "4|Ms|Efua|Owusu|EOW"};
        // The payroll's NULL title stands for an empty text, which differs from the stored Dr, so
        // employee 3 is written again: 2 rows.
        QTest::newRow("a name emptied") << Rows{kStaff[0], kStaff[1], {3, null, "Kwame", "Mensah", "KMS"}} << 2
                                        << QStringList{staff[0], staff[1], "3||Kwame|Mensah|KMS"};
    }
    void writesOnlyTheChangedStaff()
    {
        QFETCH(Rows, payroll);
        QFETCH(int, written);
        QFETCH(QStringList, employees);
        // This first update brings Employee to exactly kStaff. Without it, replacing the rows from
        // init would be counted as well.
        usePayroll(kStaff);
        updateEmployee();
        usePayroll(payroll);
        // Read after the first update and just before the second, so the difference covers the
        // second update alone.
        const qint64 before = testsupport::rowsWritten(modMain::gcnMain(), QStringLiteral("Employee"));
        updateEmployee();
        QCOMPARE(testsupport::rowsWritten(modMain::gcnMain(), QStringLiteral("Employee")) - before, qint64(written));
        QCOMPARE(employeeRows(), employees);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().request.text, QStringLiteral("Data Updated Successfully"));
    }

    // Staff no longer on the payroll whom the school's rows still name stay,
    // and the window says who they are and which rows name them; those no row
    // names go, and the rows naming the kept ones are left as they were.
    void keepsStaffWhomRowsStillName()
    {
        // Three departed staff are set up: 99 is named in two tables, 98 in one, and 97 nowhere.
        // Only 97 may be deleted.
        db::Database& school = modMain::gcnMain();
        school.exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) "
                                   "VALUES (98, 'Ms', 'Also', 'Named', 'ANA'), (97, 'Mr', 'Not', 'Named', 'NNA')"));
        school.exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (1, 4, 'A', '99')"));
        school.exec(QStringLiteral("INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (1, ?, '99')"),
                    {QDate(2025, 3, 4)});
        school.exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid) "
                                   "VALUES (1, '98', 4, 'A', 11)"));
        usePayroll(kStaff);

        updateEmployee();

        const QStringList employees{"1|Mr|John|Smith|JSM", "2|Mrs|Ann Marie|Lee|AML", "3|Dr|Kwame|Mensah|KMS",
                                    "98|Ms|Also|Named|ANA", "99|Mr|Gone|Away|GAW"};
        QCOMPARE(employeeRows(), employees);
        // One row from each of the three tables, 1 + 1 + 1, must still carry its code.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT (SELECT count(*) FROM ClassTeacher WHERE tempID = '99') + "
                                                   "(SELECT count(*) FROM StockIssueHDR WHERE tEmpID = '99') + "
                                                   "(SELECT count(*) FROM TeacherSubjects WHERE tempid = '98')")),
                 3);
        QCOMPARE(m_shown.size(), 1);
        const Shown& shown = m_shown.first();
        // The kept staff are listed in code order, 98 before 99, and the tables naming one person
        // are joined by semicolons. The issue date 2025-03-04 is shown day first, as 04/03/2025.
        QCOMPARE(shown.request.text,
                 QStringLiteral("Data Updated Successfully\n\nThese members of staff are no longer on the payroll but "
                                "stay on the staff list, because the school's records name them; change those records, "
                                "then update again:\nAlso Named (code 98) is named by teacher subjects: subject 11 in "
                                "class 4 A.\nGone Away (code 99) is named by class teachers of class 4 A; stock issues: "
                                "no. 1 of 04/03/2025."));
        QCOMPARE(shown.request.title, QStringLiteral("UPDATE EMPLOYEE"));
        // The copy succeeded, but there is something for the user to do, hence a warning icon and
        // another title than the plain success box has.
        QCOMPARE(shown.request.icon, ui::MsgIcon::Exclamation);
        QCOMPARE(shown.openTransactions, 0);
        if (m_otherWorkstation)
            QCOMPARE(shown.committedRows, employees);
    }

    // A member of staff the school deleted while rows still named them comes
    // back with the payroll, the rows keeping the code as the school's rows
    // store it or in another form another program wrote ('009 ' for 9):
    // Update Employee says which rows they are and asks first; No copies
    // nothing, Yes copies the payroll, and those rows name the member of
    // staff exactly.
    void staffComingBackAreAskedAboutFirst_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("as the school's rows store it") << "9";
        QTest::newRow("in another form") << "009 ";
    }
    // init resets Employee alone, and Qt Test runs the functions in the order they are declared,
    // so the rows made by keepsStaffWhomRowsStillName are still there. Left in place, they would
    // keep employee 99 on the list and the final comparison would fail.
    void staffComingBackAreAskedAboutFirst()
    {
        QFETCH(QString, form);
        // No row names the staff an earlier update kept.
        for (const char* table : {"ClassTeacher", "StockIssueHDR", "TeacherSubjects"})
            modMain::gcnMain().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) "
                                               "VALUES (1, 5, 'B', ?)"),
                                {form});
        // Code 9 is on the payroll and in ClassTeacher but not in Employee, which is the case that
        // makes the update ask.
        usePayroll(Rows{kStaff[0], {9, "Ms", "Esi", "Badu", "EBA"}});
        const QString question = QStringLiteral("Rows still name the member of staff 9, which was deleted: class "
                                                "teachers of class 5 B. Saved, the new member of staff 9 is the one "
                                                "they name. Save it?");
        m_answer = ui::MsgAnswer::No;
        updateEmployee();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().request.text, question);
        QCOMPARE(m_shown.first().request.buttons, ui::MsgButtons::YesNo);
        // No refuses the whole copy: employee 1 keeps the old name although no row raised a
        // question about that code. The extra parentheses are needed because the macro would
        // otherwise split its arguments at the commas inside the braces.
        QCOMPARE(employeeRows(), (QStringList{"1|Ms|Old|Name|OLD", "99|Mr|Gone|Away|GAW"}));

        m_answer = ui::MsgAnswer::Yes;
        updateEmployee();
        // Since No changed nothing, the same question comes again, followed this time by the
        // success box: two in all.
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown.first().request.text, question);
        QCOMPARE(m_shown.last().request.text, QStringLiteral("Data Updated Successfully"));
        QCOMPARE(employeeRows(), (QStringList{"1|Mr|John|Smith|JSM", "9|Ms|Esi|Badu|EBA"}));
        // With the second data row the stored text was '009 ', so the copy must rewrite it to 9,
        // the form in which the code matches exactly.
        QCOMPARE(modMain::gcnMain().firstColumnTexts(QStringLiteral("SELECT tempID FROM ClassTeacher")), QStringList{"9"});
    }

    // A row the school cannot take stops the copy, and the staff list stays as it was.
    void badPayrollRowLeavesEmployeeUnchanged_data()
    {
        QTest::addColumn<Rows>("payroll");
        QTest::addColumn<QString>("says");
        // The bad row comes last, so codes 10 and 11 have been read as good before the copy fails;
        // neither may remain. With no code to quote, the message has to identify the row by its
        // names, here other name No and surname Code.
        QTest::newRow("missing code after good rows")
            << Rows{{10, "Mr", "Ok", "One", "OO"}, {11, "Mr", "Ok", "Two", "OT"}, {null, "Mr", "No", "Code", "NC"}}
            << "No Code";
        // A lenient conversion would take 12 from 12X and store the row under somebody else's
        // code; the copy must reject it and quote the value.
        QTest::newRow("code that is no number") << Rows{{10, "Mr", "Ok", "One", "OO"}, {"12X", "Ms", "Bad", "Code", "BC"}}
                                                << "12X";
        // The code must be refused rather than rounded or cut to a whole number, which could hit
        // another employee.
        QTest::newRow("fractional code") << Rows{{10, "Mr", "Ok", "One", "OO"}, {2.5, "Ms", "Half", "Code", "HC"}} << "2.5";
        QTest::newRow("same code twice") << Rows{{10, "Mr", "Ok", "One", "OO"}, {10, "Ms", "Ok", "Again", "OA"}} << "";
        // Twice as the school's list holds it: neither row changes a stored one, yet the payroll is not one list.
        QTest::newRow("same code twice as stored") << Rows{{1, "Ms", "Old", "Name", "OLD"}, {1, "Ms", "Old", "Name", "OLD"}}
                                                   << "";
    }
    void badPayrollRowLeavesEmployeeUnchanged()
    {
        QFETCH(Rows, payroll);
        QFETCH(QString, says);
        // Taken before the click, so it holds the rows from init. They must survive even where the
        // payroll lists neither of them.
        const QStringList before = employeeRows();
        usePayroll(payroll);

        updateEmployee();

        verifyFailureShown(says);
        QCOMPARE(employeeRows(), before);
        if (m_otherWorkstation)
            QCOMPARE(employeeRows(*m_otherWorkstation), before);
    }

    void unusablePayrollSourceShowsTheFailure_data()
    {
        QTest::addColumn<QString>("source"); // <folder>: the test's own folder
        QTest::addColumn<QString>("says");
        QTest::newRow("no [PAYROLL] setting") << "" << "[PAYROLL]";
        // SQLite creates an empty database when asked to open a file that does not exist. The copy
        // has to notice the missing file itself and name it; the check at the end of the test
        // makes sure none was created.
        QTest::newRow("payroll file missing") << "Driver=SQLite;Database=<folder>/missing.db" << "missing.db";
        QTest::newRow("no employee table") << "Driver=SQLite;Database=<folder>/other.db" << "employee";
        // Nothing normally listens on that port of the local machine, so the connection fails
        // without needing a server. The wording of the error comes from elsewhere, so only its
        // presence is checked.
        QTest::newRow("server unreachable") << "Driver=PostgreSQL;Server=127.0.0.1;Port=1;Database=pay;User ID=pay" << "";
        QTest::newRow("not a connection string") << "Tamsa" << "Tamsa";
    }
    void unusablePayrollSourceShowsTheFailure()
    {
        QFETCH(QString, source);
        QFETCH(QString, says);
        writePayroll(m_folder.filePath(QStringLiteral("other.db")), {}, false);
        const QStringList before = employeeRows();
        // replace() changes source in place; sources without the placeholder pass through as they
        // are.
        modMain::gsPayroll = source.replace(QLatin1String("<folder>"), m_folder.path());

        updateEmployee();

        verifyFailureShown(says);
        QCOMPARE(employeeRows(), before);
        // Looking for the payroll leaves no empty database file behind.
        QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("missing.db"))));
    }

    void settingsFileReadsThePayroll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("payroll");
        // The value is the line after the section heading. These rows also cover both line
        // endings, CRLF here and plain LF below.
        QTest::newRow("upper case") << "[CONNSTR]\r\nA\r\n[PAYROLL]\r\nDriver=SQLite;Database=pay.db\r\n"
                                    << "Driver=SQLite;Database=pay.db";
        // Both [payroll] and [Payroll] count as the same section, so the later value replaces the
        // text first.
        QTest::newRow("lower case, last one wins") << "[payroll]\nfirst\n[DSN]\nB\n[Payroll]\nDriver=SQLite;Database=x\n"
                                                   << "Driver=SQLite;Database=x";
        // A file without the section is still valid: parsing must report no error and leave the
        // payroll source empty.
        QTest::newRow("absent") << "[CONNSTR]\nA\n[DSN]\nB\n" << "";
    }
    void settingsFileReadsThePayroll()
    {
        QFETCH(QString, text);
        QFETCH(QString, payroll);
        QString error;
        const shell::SettingsFile settings = shell::SettingsFile::parse(text, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(settings.payroll, payroll);
    }

    // Start-up keeps the payroll source; the menu item then copies from it.
    void startUpKeepsThePayrollSource()
    {
        QTemporaryDir program;
        writePayroll(program.filePath(QStringLiteral("pay.db")), kStaff);
        QVERIFY(shelltest::writeSettingsFile(
            program.path(), "[CONNSTR]\r\nDriver=SQLite;Database=school.db\r\n[PAYROLL]\r\nDriver=SQLite;Database=pay.db\r\n"));
        const QString failure = shell::OpenDatabaseFromSettings(program.path());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Start-up stores the text as written, with the relative file name. It is resolved against
        // the program folder only when the copy runs, which is why the folder is set before the
        // click.
        QCOMPARE(modMain::gsPayroll, QStringLiteral("Driver=SQLite;Database=pay.db"));

        // A relative payroll file lies beside the program, as the school's own does.
        modMain::setProgramFolder(program.path());
        updateEmployee();
        modMain::setProgramFolder(QStringLiteral(SCHOOL_SOURCE_DIR));
        // The rows are read before the reset, which would discard them, and compared after it. A
        // failed comparison returns from the test at once, and by then the program folder and the
        // database are already put back.
        const QStringList copied = employeeRows();
        testsupport::resetDatabase();
        QCOMPARE(copied.size(), 3);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().request.text, QStringLiteral("Data Updated Successfully"));
    }

    // Two workstations updating the staff at once both succeed: each
    // employee of the payroll is there once.
    void twoWorkstationsUpdatingAtOnce()
    {
        testsupport::resetSharedDatabase();
        // The reset discards what init stored, so a departed employee is added again for both
        // copies to remove.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) "
                                               "VALUES (99, 'Mr', 'Gone', 'Away', 'GAW')"));
        usePayroll(kStaff);
        const QString payroll = modMain::gsPayroll;
        {
            // The source text is captured by value, so the other copy does not read the global
            // gsPayroll while it runs. Both sides call CopyPayrollEmployees directly, without the
            // window or any message box.
            testsupport::HeldTransaction other([payroll] { shell::CopyPayrollEmployees(modMain::gcnMain(), payroll); }, 300);
            QCOMPARE(shell::CopyPayrollEmployees(modMain::gcnMain(), payroll).copied, 3);
            QCOMPARE(other.finish(), QString());
        }
        // Two copies that each added the staff without regard to the other would leave 6 rows, and
        // a surviving code 99 would make it 4.
        QCOMPARE(employeeRows().size(), 3);
        testsupport::resetDatabase();
    }
};

} // namespace tst_payroll_copy

// A class with Q_OBJECT in a .cpp file needs its moc output included in the same file, after the
// class definition.
SCHOOL_TEST_MAIN(tst_payroll_copy::PayrollCopyTest)
#include "tst_payroll_copy.moc"
