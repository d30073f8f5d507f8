/*
 * Drives the general student report through its window: an order is picked, Print is clicked, and
 * the report file, selection formula and printed student lines are compared. Each test gets a
 * fresh school and a window opened from the menu in `init`. The main test is data driven, and its
 * rows cover the three orders together with full, partial and empty choices of class and division.
 * The signed-in year, a global, limits what is printed.
 */
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "student_reports/general_report_window.h"
#include "student_reports_fixture.h"
#include "support/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace tst_general_report {

using student_reports::frmGeneralReport;

class GeneralReportTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fixture::buildFreshSchool();
        m_window = fixture::openFromMenu<frmGeneralReport>(m_main, QStringLiteral("mnuGeneral"), QStringLiteral("frmGeneralReport"));
        QVERIFY(m_window);
    }
    // The main window goes after each test, so the next `init` does not build a second one beside
    // it.
    void cleanup() { m_main.reset(); }

    void opensOnAdmissionNumberWithTheClassInputsHidden()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("General Report"));
        QVERIFY(m_window->optAdmissionNo->isChecked());
        // `isHidden` looks at the widget's own state, while `isVisible` below also needs its
        // parents to be on screen.
        QVERIFY(m_window->dbcClass->isHidden());
        QVERIFY(m_window->dbcDivision->isHidden());
        m_window->optClass->click();
        QVERIFY(m_window->dbcClass->isVisible());
        QVERIFY(m_window->lblDivision->isVisible());
        // No class is chosen yet, so there are no divisions to offer.
        QCOMPARE(m_window->dbcDivision->count(), 0);
        m_window->optName->click();
        QVERIFY(m_window->dbcClass->isHidden());
    }

    void printsTheStudentsOfTheSignInYear_data()
    {
        // An index into the `options` array of the test: 0 admission number, 1 name, 2 class.
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("lines"); // the student lines, in order
        // Grade 1 B is chosen and then hidden by the change of order, so all four students of the
        // year are expected and the formula holds the year alone.
        QTest::newRow("admission number ignores the hidden class")
            << 0 << "Grade 1" << "B" << "rptStudentAdmissionNoWise.rpt" << "{StudentClass.nyearid}=1"
            << QStringList{"1001 | Anna Marie Lee | Grade 1 | A", "1002 | Ben Cole | Grade 1 | B",
                           "1003 | Cara Dune | Grade 2 | A", "1004 | Dan | Mary's | A"};
        QTest::newRow("name") << 1 << "" << "" << "rptStudentNameWise.rpt" << "{StudentClass.nyearid}=1"
                              << QStringList{"Anna Marie Lee | 1001 | Grade 1 | A", "Ben Cole | 1002 | Grade 1 | B",
                                             "Cara Dune | 1003 | Grade 2 | A", "Dan | 1004 | Mary's | A"};
        QTest::newRow("class and division")
            << 2 << "Grade 1" << "B" << "rptClasswiseStudentListNew.rpt"
            << "{StudentClass.nyearid}=1 and {Classes.sClassName} = 'Grade 1' and {StudentClass.cdivisionid} ='B'"
            << QStringList{"1002 | Ben Cole"};
        // The apostrophe must be doubled inside the formula's quoted text, or the text would end
        // after "Mary".
        QTest::newRow("a class with an apostrophe")
            << 2 << "Mary's" << "A" << "rptClasswiseStudentListNew.rpt"
            << "{StudentClass.nyearid}=1 and {Classes.sClassName} = 'Mary''s' and {StudentClass.cdivisionid} ='A'"
            << QStringList{"1004 | Dan"};
        // With a class but no division the division condition is left out, which takes in both
        // divisions. With neither, as in the next row, both conditions stay with empty text and no
        // student matches.
        QTest::newRow("a whole class")
            << 2 << "Grade 1" << "" << "rptClasswiseStudentListNew.rpt"
            << "{StudentClass.nyearid}=1 and {Classes.sClassName} = 'Grade 1'"
            << QStringList{"1001 | Anna Marie Lee", "1002 | Ben Cole"};
        QTest::newRow("no class or division picked")
            << 2 << "" << "" << "rptClasswiseStudentListNew.rpt"
            << "{StudentClass.nyearid}=1 and {Classes.sClassName} = '' and {StudentClass.cdivisionid} =''" << QStringList{};
    }

    void printsTheStudentsOfTheSignInYear()
    {
        QFETCH(int, order);
        QFETCH(QString, className);
        QFETCH(QString, division);
        QFETCH(QString, file);
        QFETCH(QString, formula);
        QFETCH(QStringList, lines);
        // The class order is clicked first to bring up the two lists, and the order under test is
        // clicked last. The class is chosen before the division because the division list is empty
        // until then.
        m_window->optClass->click();
        choose(m_window->dbcClass, className);
        choose(m_window->dbcDivision, division);
        QRadioButton* options[] = {m_window->optAdmissionNo, m_window->optName, m_window->optClass};
        options[order]->click();

        testsupport::MessageLog log;
        m_window->cmdprint->click();
        // Printing must not raise a message, not even when nothing was picked.
        QVERIFY(log.texts().isEmpty());
        QVERIFY(m_window->rptGeneral.reportFileName().endsWith(QStringLiteral("/Reports/") + file));
        QCOMPARE(m_window->rptGeneral.selectionFormula(), formula);
        QStringList students;
        // Keeps only student lines, dropping headings and totals. The number either starts the
        // line, as in "1002 | Ben Cole", or follows the name, as in "Ben Cole | 1002 | Grade 1 |
        // B"; the fixture's admission numbers all begin with 100.
        for (const QString& line : fixture::printedLines(m_window->rptGeneral))
            if (line.contains(QLatin1String(" | 100")) || line.startsWith(QLatin1String("100")))
                students << line;
        QCOMPARE(students, lines);
    }

    void theWholeSchoolIsListedOnceAYear()
    {
        // Cara now has a place in both years, division A in the first and B in the second, so her
        // printed division tells which year was read.
        fixture::placeStudent(QStringLiteral("1003"), 2, 2, QStringLiteral("B"));
        // The year changes while the window is already open, so this also checks that printing
        // uses the year current at that moment.
        modMain::gnYearId = 2;
        m_window->cmdprint->click();
        const QStringList lines = fixture::printedLines(m_window->rptGeneral);
        QVERIFY(lines.contains(QStringLiteral("1003 | Cara Dune | Grade 2 | B")));
        QVERIFY(lines.contains(QStringLiteral("1005 | Eve Fox | Grade 1 | A")));
        QVERIFY(!lines.contains(QStringLiteral("1002 | Ben Cole | Grade 1 | B")));
    }

private:
    // `setCurrentIndex` does not send `activated`, which Qt keeps for a user's choice, so it is
    // sent by hand for the window to react. Text that is not in the list gives -1, which clears
    // the choice and sends nothing.
    static void choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        combo->setCurrentIndex(index);
        if (index >= 0)
            emit combo->activated(index);
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    // Set by `init` for each test and not deleted here.
    frmGeneralReport* m_window = nullptr;
};

} // namespace tst_general_report

SCHOOL_TEST_MAIN(tst_general_report::GeneralReportTest)
#include "tst_general_report.moc"
