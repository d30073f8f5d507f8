/*
 * Checks the summary reports window: which lists an option shows, which missing choice is refused
 * with which message, and what is printed when the choices are complete. As in the master reports
 * tests, each test function and data row gets a new school and new windows from init. One shared
 * body sets the eight lists, clicks the option and presses cmdOK, then follows either the refusal
 * or the printing path, depending on whether the row expects a message. Enquiries against
 * admissions has a test of its own because its figures pass through a work table held per session.
 */
#include "platform/db/work_tables.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "student_reports/summary_reports_window.h"
#include "student_reports_fixture.h"
#include "support/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace tst_summary_reports {

using student_reports::frmSummaryReports;
using List = frmSummaryReports::List;

// The object itself lives through the whole run; only the windows and the data are renewed, so a
// new member needs its own reset in init or cleanup.
class SummaryReportsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fixture::buildFreshSchool();
        // A pupil with an apostrophe in the name and two name parts left null, for the row that
        // checks quoting in the Student formula.
        fixture::addStudent(QStringLiteral("1008"), QStringLiteral("Sean"), QVariant(), QStringLiteral("O'Neil"), QVariant(),
                            QDate(2025, 9, 1), 2);
        // Gives pupil 1008 a D in subject 2 from teacher 7. The teacher performance row for that
        // same teacher and subject expects only A and B columns, so this card must stay outside
        // the term and exam type chosen there.
        fixture::addReportCard(9, 2, QStringLiteral("A"), QStringLiteral("1008"), 1, 2, 1, {{2, QStringLiteral("D"), 7}});
        m_window = fixture::openFromMenu<frmSummaryReports>(m_main, QStringLiteral("RmnuSummaryRep"), QStringLiteral("frmSummaryReports"));
        QVERIFY(m_window);
    }
    void cleanup() { m_main.reset(); }

    void opensWithEveryListHiddenAndOptionsShowTheirLists()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Summary Report"));
        // The loop relies on the List values running from 0 to ListCount - 1 without gaps, and on
        // a label existing for each list.
        for (int i = 0; i < frmSummaryReports::ListCount; ++i) {
            QVERIFY(m_window->list(List(i))->isHidden());
            QVERIFY(m_window->label(List(i))->isHidden());
        }
        // Qt reads a single ampersand in a button text as a shortcut mark, so the doubled one is
        // what displays as one "&".
        QCOMPARE(m_window->optClsDivAcadYr->text(), QStringLiteral("Class, Subject && Number of Students"));
        m_window->optTeacherPerformance->click();
        QVERIFY(m_window->dbcSubject->isVisible());
        QVERIFY(m_window->dbcTeacherDetails->isVisible());
        QVERIFY(m_window->dbcTerm->isVisible());
        QVERIFY(m_window->dbcExamType->isVisible());
        QVERIFY(!m_window->dbcAcadYr->isVisible());
        QVERIFY(!m_window->dbcClass->isVisible());
        // The second click checks both directions: the year appears and the term of the previous
        // option disappears.
        m_window->optEnqVsAdm->click();
        QVERIFY(m_window->dbcAcadYr->isVisible());
        QVERIFY(!m_window->dbcTerm->isVisible());
    }

    // The student and teacher lists show the parts of a name that are present;
    // each pupil with his admission number.
    void nameListsShowThePartsPresent()
    {
        QStringList students;
        for (int i = 0; i < m_window->dbcStudent->count(); ++i)
            students << m_window->dbcStudent->itemText(i);
        // Two spaces follow the first name when another part comes after it, even with no middle
        // name, as in "Ben  Cole". A lone first name gets none. The data rows look pupils up by
        // exactly these texts, so a change of spacing breaks them too.
        QVERIFY(students.contains(QStringLiteral("Anna  Marie Lee (1001)")));
        QVERIFY(students.contains(QStringLiteral("Ben  Cole (1002)")));
        QVERIFY(students.contains(QStringLiteral("Dan (1004)")));
        QStringList teachers;
        for (int i = 0; i < m_window->dbcTeacherDetails->count(); ++i)
            teachers << m_window->dbcTeacherDetails->itemText(i);
        // Compares the whole list, so both the order and the absence of further teachers are
        // checked.
        QCOMPARE(teachers, (QStringList{QStringLiteral("Mrs Jane Hill"), QStringLiteral("Tom Oak")}));
    }

    // This window stays silent without an option, whereas the master reports window shows a
    // message. The cursor check makes sure the early exit leaves no wait cursor.
    void noOptionChosenRunsNothing()
    {
        testsupport::MessageLog log;
        m_window->cmdOK->click();
        QVERIFY(log.texts().isEmpty());
        QVERIFY(!m_window->rptGeneral.lastPreview());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void printsTheChosenSummary_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("choices"); // year, class, division, subject, student, teacher, term, exam type
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Eight empty strings, one for each position, because the test body indexes choices from 0
        // to 7 without checking the length.
        const QStringList empty(8);
        // With nothing chosen at all the class is the one complained about, which fixes the order
        // of the checks: the class comes before the year, as the next row confirms.
        QTest::newRow("class summary: nothing chosen") << 0 << empty << "Select the Class before proceeding" << ""
                                                       << "" << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("class summary: no year")
            << 0 << QStringList{"", "Grade 1", "A", "", "", "", "Term 1", "Mid term"}
            << "Select the Academic Year before proceeding" << "" << "" << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("class summary: no exam type")
            << 0 << QStringList{"2025-2026", "Grade 1", "A", "", "", "", "Term 1", ""}
            << "Select the EXAM TYPE before proceeding" << "" << "" << QStringList{} << QStringList{} << QStringList{};
        // An empty message means that the row must print. Each subject has a single grade, so its
        // line carries one count and the total, and the empty grade column leaves no text; the
        // Total line has both, 1 + 1 = 2. No C column may appear, because columns stand only for
        // grades found in this selection.
        QTest::newRow("class summary")
            << 0 << QStringList{"2025-2026", "Grade 1", "A", "", "", "", "Term 1", "Mid term"} << ""
            << "rptNoofStudClsSubwiseGrade.rpt"
            << "{PrimaryRepHdr.nClassID} = 1 and {PrimaryRepHdr.nDivisionID} = 'A' and {PrimaryRepHdr.nYearID} = 1 and "
               "{PrimaryRepHdr.termID} = 1 and {PrimaryRepHdr.nExamTypeID} = 1"
            << QStringList{"Class = 'Grade 1'", "Division = 'A'", "AcademicYear = '2025-2026'", "Terms = 'Term 1'",
                           "ExamType = 'Mid term'"}
            << QStringList{"Class : Grade 1     Division : A     Academic Year : 2025-2026", "Subject | A | B | Total",
                           "Maths | 1 | 1", "English | 1 | 1", "Total | 1 | 1 | 2"}
            << QStringList{"| C |"};
        QTest::newRow("enquiries and admissions: no year")
            << 1 << empty << "Select the Academic Year before proceeding" << "" << "" << QStringList{} << QStringList{}
            << QStringList{};
        // The date limits come from the year picked in the list. A join date of 1 June 2026 is the
        // first day of that year and must count, while July 2025 belongs to the year before.
        QTest::newRow("admission summary of the year chosen, not the signed-in one")
            << 2 << QStringList{"2026-2027", "", "", "", "", "", "", ""} << "" << "rptAdmissionSummaryDetails.rpt"
            << "{Students.djoindate} >= date(2026,6,1) and {Students.djoindate} <= date(2027,3,31)"
            << QStringList{"AcademicYr = '2026-2027'"} << QStringList{"Academic Year : 2026-2027", "01/06/2026 | 1 | 1"}
            << QStringList{"01/07/2025"};
        // The class totals 2, 2 and 1 add up to 5. The admission of 1 June 2026 comes after the
        // last day, 31 March 2026, and must not be counted.
        QTest::newRow("admission summary: both ends of the year")
            << 2 << QStringList{"2025-2026", "", "", "", "", "", "", ""} << "" << "rptAdmissionSummaryDetails.rpt"
            << "{Students.djoindate} >= date(2025,6,1) and {Students.djoindate} <= date(2026,3,31)"
            << QStringList{"AcademicYr = '2025-2026'"} << QStringList{"Date | Grade 1 | Grade 2 | Mary's | Total", "01/07/2025 | 2 | 2", "Total | 2 | 2 | 1 | 5"}
            << QStringList{"01/06/2026"};
        // An enquiry on 31 March 2026 falls on the upper limit and is kept, so the comparison has
        // to include the last day.
        QTest::newRow("enquiry summary")
            << 3 << QStringList{"2025-2026", "", "", "", "", "", "", ""} << "" << "rptEnquirySummaryDetails.rpt"
            << "{EnquiryInfo.dEnquiryDate} >= date(2025,6,1) and {EnquiryInfo.dEnquiryDate} <= date(2026,3,31)"
            << QStringList{"AcademicYr = '2025-2026'"} << QStringList{"31/03/2026"} << QStringList{"02/06/2026"};
        QTest::newRow("student summary: no student") << 4 << empty << "Select the Student before proceeding" << ""
                                                     << "" << QStringList{} << QStringList{} << QStringList{};
        // Only the admission number goes into the filter, while the full list text is handed over
        // for the heading. No term is chosen, so Maths appears with both A and C.
        QTest::newRow("student summary")
            << 4 << QStringList{"", "", "", "", "Anna  Marie Lee (1001)", "", "", ""} << "" << "rptStudClsSubwiseGradeHist.rpt"
            << "{PrimaryRepHdr.sAdmnno} = '1001'" << QStringList{"Student = 'Anna  Marie Lee (1001)'"}
            << QStringList{"Student : Anna  Marie Lee (1001)", "Maths | A", "Maths | C", "English | B"} << QStringList{"1002"};
        // The apostrophe is doubled in the formula text and comes out single on the printed page,
        // so the quoting has to be undone exactly once.
        QTest::newRow("student summary: a name with an apostrophe")
            << 4 << QStringList{"", "", "", "", "Sean  O'Neil (1008)", "", "", ""} << "" << "rptStudClsSubwiseGradeHist.rpt"
            << "{PrimaryRepHdr.sAdmnno} = '1008'" << QStringList{"Student = 'Sean  O''Neil (1008)'"}
            << QStringList{"Student : Sean  O'Neil (1008)", "Maths | D"} << QStringList{"Maths | A"};
        // A missing teacher and a missing subject share one message; here the teacher is present
        // and the subject is not.
        QTest::newRow("teacher performance: no subject")
            << 5 << QStringList{"", "", "", "", "", "Mrs Jane Hill", "Term 1", "Mid term"}
            << "Select the Teacher/ Subject before proceeding" << "" << "" << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("teacher performance: no term")
            << 5 << QStringList{"", "", "", "Maths", "", "Mrs Jane Hill", "", "Mid term"}
            << "Select the TERM before proceeding" << "" << "" << QStringList{} << QStringList{} << QStringList{};
        // Teacher and subject are turned from the names shown into the numbers 7 and 2 for the
        // filter, while the headings keep the names. The lines split the class by division, one
        // pupil each, which gives the total of 2.
        QTest::newRow("teacher performance")
            << 5 << QStringList{"", "", "", "Maths", "", "Mrs Jane Hill", "Term 1", "Mid term"} << ""
            << "rptTeacherWiseClsSubjectPerformance.rpt"
            << "{PrimaryRepdet.nTeacherID} = 7 and {PrimaryRepdet.nSubjectID} = 2 and {PrimaryRepHdr.termID} = 1 and "
               "{PrimaryRepHdr.nExamTypeID} = 1"
            << QStringList{"Teacher = 'Mrs Jane Hill'", "Subject = 'Maths'", "Terms = 'Term 1'", "ExamType = 'Mid term'"}
            << QStringList{"Class | A | B | Total", "Grade 1 A | 1 | 1", "Grade 1 B | 1 | 1", "Total | 1 | 1 | 2"} << QStringList{"| C"};
    }

    void printsTheChosenSummary()
    {
        QFETCH(int, option);
        QFETCH(QStringList, choices);
        QFETCH(QString, message);
        QFETCH(QString, file);
        QFETCH(QString, formula);
        QFETCH(QStringList, named);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // Maps the positions in choices to lists. It must stay in step with the comment on the
        // choices column; the numeric order of the List values does not matter.
        const List order[] = {List::AcadYr,  List::Class,   List::Division, List::Subject,
                              List::Student, List::Teacher, List::Term,     List::ExamType};
        m_window->optClsDivAcadYr->click();
        for (int i = 0; i < 8; ++i) {
            ui::LookupCombo* combo = m_window->list(order[i]);
            const int index = combo->findText(choices[i]);
            // An empty choice is allowed and clears the list. Any other text must exist, so a
            // misspelt row fails here and not later with a puzzling message.
            QVERIFY2(index >= 0 || choices[i].isEmpty(), qPrintable(choices[i]));
            combo->setCurrentIndex(index);
            // Setting the index from code does not emit activated, so it is sent by hand for
            // handlers that wait for a user's choice.
            if (index >= 0)
                emit combo->activated(index);
        }
        // The option under test is clicked after the lists are set, so the choices have to survive
        // the switch even where it hides their lists.
        m_window->options().at(option)->click();

        testsupport::MessageLog log;
        m_window->cmdOK->click();
        // Checked before the two paths part, so both a refusal and a finished print must restore
        // the cursor.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        if (!message.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{message});
            QCOMPARE(log.messages().first().title, QStringLiteral("SUMMARY REPORT"));
            QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
            QVERIFY(!m_window->rptGeneral.lastPreview());
            // A refused print produces no report, so the checks of file and formulas below would
            // have nothing to read.
            return;
        }
        QVERIFY(log.texts().isEmpty());
        QVERIFY(m_window->rptGeneral.reportFileName().endsWith(QStringLiteral("/Reports/") + file));
        QCOMPARE(m_window->rptGeneral.selectionFormula(), formula);
        // The comparison covers order as well as content, so the named formulas must be set in the
        // sequence the row lists.
        QCOMPARE(m_window->rptGeneral.formulas(), named);
        fixture::checkPrintedLines(m_window->rptGeneral, present, absent);
    }

    void enquiriesAgainstAdmissionsOfTheChosenYear()
    {
        m_window->optEnqVsAdm->click();
        m_window->dbcAcadYr->setCurrentIndex(m_window->dbcAcadYr->findText(QStringLiteral("2025-2026")));
        m_window->cmdOK->click();
        QCOMPARE(m_window->rptGeneral.formulas(), QStringList{QStringLiteral("AcademicYr = '2025-2026'")});
        // The filter is empty because the figures are prepared beforehand in the work table
        // tmpEnqVsAdm and not selected by the report.
        QVERIFY(m_window->rptGeneral.selectionFormula().isEmpty());
        const QStringList lines = fixture::printedLines(m_window->rptGeneral);
        // The two numbers are enquiries and then admissions. The 5 in the Total line agrees with
        // the admission summary of the same year. On failure QVERIFY2 prints the whole page, which
        // helps when only one line differs.
        QVERIFY2(lines.contains(QStringLiteral("01/07/2025 | Grade 1 | 2 | 2")), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("10/08/2025 | Grade 2 | 0 | 1")));
        QVERIFY(lines.contains(QStringLiteral("31/03/2026 | Grade 2 | 1 | 0")));
        QVERIFY(lines.contains(QStringLiteral("31/03/2026 | Mary's | 0 | 1")));
        QVERIFY(lines.contains(QStringLiteral("Total | 3 | 5")));

        // Without a year the table is emptied and nothing prints.
        testsupport::MessageLog log;
        // Index -1 clears the year, so the second click starts from a window that has just printed
        // successfully.
        m_window->dbcAcadYr->setCurrentIndex(-1);
        m_window->cmdOK->click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Select the Academic Year before proceeding")});
        // The count is limited to this session's rows. Zero is required although a print has just
        // run, so the old rows must be deleted even when the missing year stops the new print.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM tmpEnqVsAdm WHERE nSessionId = ?"),
                                    {db::sessionId(modMain::gcnMain())}),
                 0);
    }

private:
    // openFromMenu fills this and cleanup releases it. m_window is not owned here and is valid
    // only while the main window opened in init exists.
    std::unique_ptr<shell::mdiORVIK> m_main;
    frmSummaryReports* m_window = nullptr;
};

} // namespace tst_summary_reports

// The generated .moc code included below needs the complete class, so the include has to stay
// after it.
SCHOOL_TEST_MAIN(tst_summary_reports::SummaryReportsTest)
#include "tst_summary_reports.moc"
