// A stored key (a copy number, a division's name, a staff code) is written
// as its entry spells it and compared as it stands: searched, never walked,
// each naming column's rows through the indexes that hold the column itself
// (with the year and class beside it, where an index holds them), the entry a
// row names through its list's key, on both databases, as the windows,
// reports and saves read them.
#include "academic/class_year_tables.h"
#include "lesson_plans/plan_lists.h"
#include "library/loan_titles.h"
#include "medical/medical_reports.h"
#include "platform/db/database.h"
#include "platform/db/rows_naming_key.h"
#include "platform/report/report_control.h"
#include "report_cards/exam_mark_report.h"
#include "report_cards/reception_mark_sheet.h"
#include "report_cards/report_card.h"
#include "report_cards/work_record.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "staff/teachers.h"
#include "students/class_roll.h"
#include "students/student_search.h"
#include "support/query_plans.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>

namespace tst_stored_key_plans {

namespace {

// Gives the program's own main connection by reference, so the dialect, the queries and the report
// below are all built for the same database.
db::Database& here()
{
    return modMain::gcnMain();
}

// The SQL fragments are written for the database the test is connected to, so one list of rows
// serves both databases without naming either.
const db::SqlDialect& dialect()
{
    return here().dialect();
}

} // namespace

// Qt Test calls storedKeysAreSearched once for each row that its _data function adds, and a failed
// row does not stop the rows after it. Another statement to guard needs a row there and no new
// checking code.
class StoredKeyPlansTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::resetDatabase(); }

    // Each statement, and the table (by its alias) that it must search.
    void storedKeysAreSearched_data()
    {
        // The values streamed into a row must follow this order and these types, because Qt Test
        // checks them as they are added. The table goes with the alias it has in the statement,
        // since a statement may read other tables that are not under test.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("alias");
        // One condition serves two rows from opposite ends: the first has the loan and looks for
        // its copy in b, the second has the copy and looks for its loans in i. It must therefore
        // leave both columns open to their indexes.
        const QString copyOfLoan = library::loanNamesCopySql(dialect(), QStringLiteral("i"), QStringLiteral("b"));
        QTest::newRow("a pupil's loans, their copies")
            << QStringLiteral("SELECT i.naceno, b.ntitleid FROM IssueBook i LEFT JOIN BooksInfo b ON %1 "
                              "WHERE i.sadmnno = ? AND i.cstatus = 'I'")
                   .arg(copyOfLoan)
            << QVariantList{QStringLiteral("1001")} << "BooksInfo" << "b";
        QTest::newRow("a title's copies no loan names")
            << QStringLiteral("SELECT b.naceno FROM BooksInfo b WHERE b.ntitleid = ? AND NOT EXISTS "
                              "(SELECT 1 FROM IssueBook i WHERE %1)")
                   .arg(copyOfLoan)
            << QVariantList{1} << "IssueBook" << "i";
        // The text in lower case with blanks after it is made into a key by copyKey in the program
        // before it is bound, while copyKeySql makes the column's side of the comparison.
        QTest::newRow("the copy a checked-in loan names")
            << QStringLiteral("SELECT b.nstatus FROM BooksInfo b WHERE %1 = ?")
                   .arg(library::copyKeySql(dialect(), QStringLiteral("b.naceno")))
            << QVariantList{library::copyKey(QStringLiteral("rln8  "))} << "BooksInfo" << "b";
        // Builds one row for a table and its column naming staff: ClassTeacher and tempID ask for
        // the rows whose key of r.tempID equals the key of '007', and ClassTeacher must then be
        // searched under r. The table goes into the row's name, which keeps the names distinct.
        const auto staffRows = [](const QString& table, const QString& column) {
            QTest::addRow("%s naming a member of staff", qPrintable(table))
                << QStringLiteral("SELECT 1 FROM %1 r WHERE %2 = ?")
                       .arg(table, staff::staffCodeKeySql(dialect(), QStringLiteral("r.") + column))
                << QVariantList{staff::staffCodeKey(QStringLiteral("007"))} << table << "r";
        };
        staffRows(QStringLiteral("ClassTeacher"), QStringLiteral("tempID"));
        staffRows(QStringLiteral("TeacherSubjects"), QStringLiteral("tempid"));
        staffRows(QStringLiteral("TimeTableDet"), QStringLiteral("tempid"));
        staffRows(QStringLiteral("StockIssueHDR"), QStringLiteral("tEmpID"));
        // Here the check is on the joined list and not on the rows that name it: year 1 and class
        // 12 pick the rows of t, and e must be reached through its own key for the teachers found
        // in them.
        QTest::newRow("a teacher's subjects, their teacher")
            << QStringLiteral("SELECT e.Short_Name FROM TeacherSubjects t JOIN Employee e ON %1 "
                              "WHERE t.nyearid = ? AND t.nclassid = ?")
                   .arg(staff::namesEmployeeSql(dialect(), QStringLiteral("t.tempid"), QStringLiteral("e.Emp_Code")))
            << QVariantList{1, 12} << "Employee" << "e";
        // A division's column is compared bare with the bound 'A', with no function around it,
        // unlike the staff columns above, so an index on the column itself can answer.
        const auto divisionRows = [](const QString& table, const QString& column) {
            QTest::addRow("%s naming a division", qPrintable(table))
                << QStringLiteral("SELECT 1 FROM %1 r WHERE r.%2 = ?").arg(table, column)
                << QVariantList{QStringLiteral("A")} << table << "r";
        };
        divisionRows(QStringLiteral("ClassTeacher"), QStringLiteral("cdivisionId"));
        divisionRows(QStringLiteral("StudentClass"), QStringLiteral("cdivisionid"));
        divisionRows(QStringLiteral("ExamMarkHDR"), QStringLiteral("nDivisionID"));
        divisionRows(QStringLiteral("StudentAbsent"), QStringLiteral("DivisionID"));
        // The left join keeps a class's division whose entry is gone, with a null divname.
        // Division is looked up for the divisions found, so a walk through it could be repeated
        // for each of them.
        QTest::newRow("a class's divisions, standing or gone")
            << QStringLiteral("SELECT cd.divisionid, d.divname FROM ClassDivision cd LEFT JOIN Division d "
                              "ON d.divname = cd.divisionid WHERE cd.classid = ? AND cd.nyearid = ?")
            << QVariantList{12, 1} << "Division" << "d";
        // The lists of a division's pupils the windows read.
        const QVariantList ofDivision{1, 12, QStringLiteral("A")};
        // A query that carries its own values is planned with them and the list passed beside it
        // is ignored. One holding its text alone takes the list passed, such as ofDivision, whose
        // values must stand in the order of its placeholders.
        const auto listed = [](const char* name, const db::BoundQuery& query, const QVariantList& params,
                               const char* table, const char* alias) {
            QTest::newRow(name) << query.sql << (query.params.isEmpty() ? params : query.params) << table << alias;
        };
        listed("promotion's pupils", students::promotableStudentsQuery(here(), 12, QStringLiteral("A"), 1), {},
               "StudentClass", "StudentClass");
        listed("promotion's divisions", students::promotionFromDivisionsQuery(1, 12), {}, "Division", "Division");
        listed("a search by division", students::searchByDivisionQuery(QStringLiteral("A")), {}, "StudentClass",
               "StudentClass");
        listed("a report card's pupils", report_cards::cardStudentsQuery(1, 12, QStringLiteral("A")), {},
               "StudentClass", "c");
        listed("an exam mark sheet's pupils", report_cards::examMarkSheetStudentsQuery(), ofDivision, "StudentClass",
               "c");
        listed("a work record's pupils", report_cards::workRecordStudentsQuery(), ofDivision, "StudentClass", "c");
        listed("a reception sheet's pupils", report_cards::receptionSheetStudentsQuery(), ofDivision, "StudentClass",
               "pc");
        listed("the medical reports' pupils", medical::reports::classStudentsQuery(),
               {QStringLiteral("ONE"), QStringLiteral("A"), 1}, "StudentClass", "t");
        listed("a class's divisions of any year", academic::divisionNamesOfAnyYearQuery(12), {}, "Division",
               "D");
        listed("lesson plans' divisions", lesson_plans::classDivisionsQuery(), {12}, "ClassDivision", "cd");
        // The rows naming an entry about to be made in any form of its key,
        // looked for form by form through each naming column's index.
        const auto namingForms = [](const char* name, const QString& list, const QVariant& key, const char* table) {
            // The two Division rows below pass the same list and key and so hold the same
            // statement; they differ in the naming table whose part of the plan is checked.
            const db::BoundQuery forms = db::rowsNamingKeysQuery(here(), list, {key});
            QTest::newRow(name) << forms.sql << forms.params << table << "r";
        };
        namingForms("a division's pupils' placements in any form", QStringLiteral("Division"), QStringLiteral("R"),
                    "StudentClass");
        namingForms("a division's attendance days in any form", QStringLiteral("Division"), QStringLiteral("R"),
                    "StudentAbsent");
        namingForms("a member of staff's lessons in any form", QStringLiteral("Employee"), 9, "TimeTableDet");
        // The book status report as the return desk prints the issued books.
        report::ReportControl status(here());
        // The report file and the selection are set before dataQuery is asked for the statement,
        // so that what is planned is the report narrowed to nstatus 0, with the values the control
        // itself binds.
        status.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptbookstatus.rpt")));
        status.setSelectionFormula(QStringLiteral("{vw_BookStatus.nstatus}=0"));
        const db::BoundQuery printed = status.dataQuery();
        QTest::newRow("the book status report, the copies' loans") << printed.sql << printed.params << "IssueBook" << "i";
    }
    void storedKeysAreSearched()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, table);
        QFETCH(QString, alias);
        // The plan is taken with searchesOnly off and then on, and both plans must pass the walk
        // check and the key check below.
        for (const bool searchesOnly : {false, true}) {
            const QStringList plan = testsupport::planLines({sql, params}, searchesOnly);
            // An empty answer means that no line was found walking the table under that alias.
            // Otherwise the message gives the line and then the whole plan, so a failure can be
            // read without planning the statement by hand.
            const QString walked = testsupport::lineWalking(plan, table, alias);
            QVERIFY2(walked.isEmpty(), qPrintable(QStringLiteral("%1 is read through: %2\n%3")
                                                      .arg(table, walked, plan.join(QLatin1Char('\n')))));
            // No index on a key made over, which leaves the columns beside it unsearched.
            for (const QString& line : plan)
                if (line.contains(QLatin1String("SEARCH")) || line.contains(QLatin1String("Cond")))
                    QVERIFY2(!line.contains(QLatin1String("<expr>")) && !line.contains(QLatin1String("upper("))
                                 && !line.contains(QLatin1String("translate(")),
                             qPrintable(plan.join(QLatin1Char('\n'))));
        }
    }
};

} // namespace tst_stored_key_plans

// The test class is declared in this source file, so its moc output is included after it; without
// that the Q_OBJECT class would not link.
SCHOOL_TEST_MAIN(tst_stored_key_plans::StoredKeyPlansTest)
#include "tst_stored_key_plans.moc"
