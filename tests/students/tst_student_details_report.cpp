/*
 * Renders the student details report for one stored student and checks its address and sex lines
 * as plain text. init() seeds a school and student 1001 before each data row. The test then
 * overwrites that student's address columns and sex, builds the report through ReportControl with
 * a selection formula for the same number, and looks for two complete lines in the rendered body.
 */
#include "platform/report/report_control.h"
#include "platform/report/report_render.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QtTest>

// The page of one student's details as the admission window prints it.
namespace tst_student_details_report {

class StudentDetailsReportTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        roll::startSchool({1}, 1);
        roll::exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname) VALUES (1, 'Greenfield School')"));
        roll::addStudent({QStringLiteral("1001"), QStringLiteral("ASHA")});
    }

    // Parts of the address left blank are left out, with their commas.
    void printsTheAddressAndSexRecorded_data()
    {
        QTest::addColumn<QStringList>("parts"); // address, post office, district, state, PIN; "" is none
        QTest::addColumn<QVariant>("sex");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("sexShown");
        QTest::newRow("whole address, male")
            << QStringList{"12 Hill Road", "Kottayam PO", "Kottayam", "Kerala", "686001"} << QVariant(1)
            << "12 Hill Road, Kottayam PO, Kottayam, Kerala, PIN 686001" << "Male";
        // The district here is two spaces, which isEmpty() does not catch, so it is stored as
        // blanks while the empty parts become NULL. Both must drop out with their commas.
        QTest::newRow("parts missing, female") << QStringList{"12 Hill Road", "", "  ", "Kerala", ""} << QVariant(0)
                                               << "12 Hill Road, Kerala" << "Female";
        // A null of type int, so that NULL is bound for nsex. The sex line then has nothing
        // between "Sex : " and the bar.
        QTest::newRow("only the PIN, no sex recorded") << QStringList{"", "", "", "", "686001"}
                                                       << QVariant(QMetaType::fromType<int>()) << "PIN 686001" << "";
        QTest::newRow("no address") << QStringList{"", "", "", "", ""} << QVariant(1) << "" << "Male";
    }
    void printsTheAddressAndSexRecorded()
    {
        QFETCH(QStringList, parts);
        QFETCH(QVariant, sex);
        QFETCH(QString, address);
        QFETCH(QString, sexShown);
        QVariantList values;
        for (const QString& part : parts)
            values << (part.isEmpty() ? roll::null() : QVariant(part));
        values << sex;
        roll::exec(QStringLiteral("UPDATE Students SET saddress = ?, spostoffice = ?, sdistrict = ?, sstate = ?, spin = ?,"
                                  " nsex = ? WHERE sadmnno = '1001'"),
                   values);
        report::ReportControl control(modMain::gcnMain());
        control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptStudentDetails.rpt")));
        control.setSelectionFormula(QStringLiteral("{Students.sadmnno}='1001'"));
        const QStringList lines = testsupport::bodyLines(report::documentText(control.build()));
        // QStringList::contains compares complete lines, so a leftover comma fails. With no
        // address the expected line is just the label with its trailing space.
        QVERIFY2(lines.contains(QStringLiteral("Address : ") + address), qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY2(lines.contains(QStringLiteral("Sex : %1 | Date of Birth : ").arg(sexShown)),
                 qPrintable(lines.join(QLatin1Char('\n'))));
    }
};

} // namespace tst_student_details_report

SCHOOL_TEST_MAIN(tst_student_details_report::StudentDetailsReportTest)
#include "tst_student_details_report.moc"
