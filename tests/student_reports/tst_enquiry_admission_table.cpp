/*
 * Checks the work table that sets enquiries against admissions for each day and class of a school
 * year. Each test starts from the shared fixture school, lets `FillEnqVsAdm` write the rows for a
 * year and reads them back through `rowsOf`, which keeps to the rows of the given connection's
 * session. That filter is what lets two connections be compared side by side in the same table.
 */
#include "platform/db/work_tables.h"
#include "student_reports/enquiry_admission_table.h"
#include "student_reports_fixture.h"
#include "support/test_main.h"

#include <QSqlQuery>
#include <QtTest>

namespace tst_enquiry_admission_table {

using student_reports::FillEnqVsAdm;

namespace {

// This program's rows: day, enquiries, admissions, class.
QStringList rowsOf(db::Database& database)
{
    return programdb::rowTexts(database,
                               QStringLiteral("SELECT dEnqAdmDate, nNoOfEnq, nNoOfAdm, vClassDesc FROM tmpEnqVsAdm"
                                              " WHERE nSessionId = ? ORDER BY nSeq"),
                               {db::sessionId(database)}, [](const QSqlQuery& query) {
                                   // The class comes last, so a row with an empty class name ends
                                   // in a blank, as in "2025-06-01 0 1 ".
                                   return QStringLiteral("%1 %2 %3 %4")
                                       .arg(query.value(0).toDate().toString(Qt::ISODate), query.value(1).toString(),
                                            query.value(2).toString(), query.value(3).toString());
                               });
}

} // namespace

class EnquiryAdmissionTableTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The shared database is needed because one test opens a second connection to the same
        // data.
        fixture::buildFreshSharedSchool();
    }

    void countsPerDayAndClassOverTheWholeYear()
    {
        // A second enquiry for Grade 2 on the year's last day, its class written differently.
        fixture::addEnquiry(5, QDate(2026, 3, 31), QStringLiteral(" GRADE 2"), QStringLiteral("Enq Five"));
        // Just outside the year at both ends.
        fixture::addEnquiry(6, QDate(2025, 5, 31), QStringLiteral("Grade 1"), QStringLiteral("Early"));
        // Joins on the day after year 1 ends and so must not be counted.
        fixture::addStudent(QStringLiteral("1006"), QStringLiteral("Gus"), QVariant(), QVariant(), QVariant(),
                            QDate(2026, 4, 1), 2);
        // A joined class that names no class counts under the empty name.
        fixture::addStudent(QStringLiteral("1007"), QStringLiteral("Hal"), QVariant(), QVariant(), QVariant(),
                            QDate(2025, 6, 1), 99);
        FillEnqVsAdm(modMain::gcnMain(), 1);
        const QStringList rows = rowsOf(modMain::gcnMain());
        // Rows with enquiries come first and rows with admissions only follow, each run in date
        // order. Enquiries 1 and 2 and students 1001 and 1002 make the first row; enquiries 3 and
        // 5 make the second. 31 March appears twice because the classes differ.
        QCOMPARE(rows, (QStringList{QStringLiteral("2025-07-01 2 2 Grade 1"),   // enquiries and admissions
                                    QStringLiteral("2026-03-31 2 0 GRADE 2"),   // enquiries only, case and blanks
                                    QStringLiteral("2025-06-01 0 1 "),          // admissions only, no class
                                    QStringLiteral("2025-08-10 0 1 Grade 2"),
                                    QStringLiteral("2026-03-31 0 1 Mary's")}));
    }

    void fillsTheYearAskedForAndEmptiesWithoutOne()
    {
        // The signed-in year is set to 1 while year 2 is asked for, so the result shows that the
        // argument decides.
        modMain::gnYearId = 1;
        FillEnqVsAdm(modMain::gcnMain(), 2);
        QCOMPARE(rowsOf(modMain::gcnMain()),
                 (QStringList{QStringLiteral("2026-06-02 1 0 Grade 1"), QStringLiteral("2026-06-01 0 1 Grade 1")}));
        // Year 0 stands for no year: the rows of the call before must go and none replace them.
        FillEnqVsAdm(modMain::gcnMain(), 0);
        QVERIFY(rowsOf(modMain::gcnMain()).isEmpty());
    }

    void twoWorkstationsKeepTheirOwnRows()
    {
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        FillEnqVsAdm(modMain::gcnMain(), 1);
        FillEnqVsAdm(*other, 2);
        // Year 1 of the plain school gives four rows: Grade 1 on 1 July, Grade 2 on 31 March and
        // 10 August, and Mary's on 31 March.
        QCOMPARE(rowsOf(modMain::gcnMain()).size(), 4);
        QCOMPARE(rowsOf(*other).size(), 2);
        // Emptying one session's rows must leave the other's four in place.
        FillEnqVsAdm(*other, 0);
        QCOMPARE(rowsOf(modMain::gcnMain()).size(), 4);
    }
};

} // namespace tst_enquiry_admission_table

// The .moc line below is needed because the Q_OBJECT class is defined in a source file and not in
// a header.
SCHOOL_TEST_MAIN(tst_enquiry_admission_table::EnquiryAdmissionTableTest)
#include "tst_enquiry_admission_table.moc"
