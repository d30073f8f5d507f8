/*
 * Drives the master reports window through its own widgets against a freshly built school and
 * checks the report file, selection formula and printed lines that come out. Qt Test runs init
 * before each test function and each data row, so no case sees the choices or database changes of
 * another. A test picks list entries, clicks an option, presses cmdOK and then reads what
 * rptGeneral holds or what a MessageLog recorded. The table in printsTheChosenList_data feeds one
 * shared test body, so a further option or filter combination is normally a new row and not new
 * code.
 */
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "student_reports/master_reports_window.h"
#include "student_reports_fixture.h"
#include "support/combo_steps.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace tst_master_reports {

using student_reports::frmMasterReports;
using testsupport::comboTexts;

namespace {

// Stands in for a user picking an entry. An empty text normally finds nothing, so index is -1 and
// the combo is cleared without a signal. A failed QVERIFY2 leaves only this helper, not the
// calling test, which runs on with the failure recorded.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0 || text.isEmpty(), qPrintable(text));
    // setCurrentIndex does not emit activated, which Qt keeps for user action, so the signal is
    // sent by hand afterwards. Without it, code that listens for activated, such as a refill of
    // the divisions, would not run.
    combo->setCurrentIndex(index);
    if (index >= 0)
        emit combo->activated(index);
}

// Marks rows that expect no selection formula. The test body turns it into a null QString, which
// compares equal to an empty one, so a row written with "" passes the same check.
const QString kNone = QStringLiteral("<no formula>");

} // namespace

// Qt Test finds the private slots through the meta-object. The _data suffix ties a table to the
// test of the same name, so the two must be renamed together.
class MasterReportsTest : public QObject {
    Q_OBJECT
private slots:
    // A failed check in here makes Qt Test skip the test function that was about to run, so the
    // tests can use m_window without checking it again.
    void init()
    {
        fixture::buildFreshSchool();
        // Gives teacher 7 subject 2 in class 1, division A. The subject teacher rows below rely on
        // it for the line "Maths | Mrs Jane Hill".
        fixture::exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid)"
                                     " VALUES (1, '7', 1, 'A', 2)"));
        // Two topic headers that differ only in their number and subject, 2 and 3. A filter on
        // Maths must therefore keep Fractions and drop Grammar, while a filter on the class alone
        // keeps both.
        fixture::exec(QStringLiteral("INSERT INTO m_TopicDetailsHdr (nTopicID, nYearId, nClassID, nTermId, nExamTypeID,"
                                     " nSubjectID) VALUES (1, 1, 1, 1, 1, 2)"));
        fixture::exec(QStringLiteral("INSERT INTO m_TopicDetailsHdr (nTopicID, nYearId, nClassID, nTermId, nExamTypeID,"
                                     " nSubjectID) VALUES (2, 1, 1, 1, 1, 3)"));
        // Both details have nTopicDetID 1, so only nTopicIDHdr tells them apart.
        fixture::exec(QStringLiteral("INSERT INTO m_TopicDetailsDet (nTopicIDHdr, nTopicDetID, vTopicDesc) VALUES (1, 1, 'Fractions')"));
        fixture::exec(QStringLiteral("INSERT INTO m_TopicDetailsDet (nTopicIDHdr, nTopicDetID, vTopicDesc) VALUES (2, 1, 'Grammar')"));
        // The one target grade belongs to class 3, which is Mary's in the formulas below, so the
        // report for that class has a "B+" line to find.
        fixture::exec(QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nClassId, TermID, nExamTypeID, nSubjectId,"
                                     " sSubGrade) VALUES (1, 1, 3, 1, 1, 3, 'B+')"));
        m_window = fixture::openFromMenu<frmMasterReports>(m_main, QStringLiteral("mnuMaster"), QStringLiteral("frmMasterReports"));
        QVERIFY(m_window);
    }
    // Only the main window is destroyed here. m_window keeps its old value until the next init
    // assigns it, so it must not be used in between.
    void cleanup() { m_main.reset(); }

    void opensWithNothingChosenAndEveryInputHidden()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Reports"));
        for (QRadioButton* option : m_window->options())
            QVERIFY(!option->isChecked());
        // The casts give the braced list a single element type; with mixed widget pointers the
        // loop could not deduce one. isHidden asks about the widget's own state, so it does not
        // depend on the parent being shown.
        for (QWidget* input : {static_cast<QWidget*>(m_window->dbcClass), static_cast<QWidget*>(m_window->dbcDivision),
                               static_cast<QWidget*>(m_window->dbcSubject), static_cast<QWidget*>(m_window->dtpFromDt),
                               static_cast<QWidget*>(m_window->cmbEnquiryStatus)})
            QVERIFY(input->isHidden());
        QCOMPARE(m_window->dbcClass->count(), 3);
        // Only the subjects that belong to a main subject.
        QCOMPARE(m_window->dbcSubject->count(), 2);
        // Divisions stay empty until a class is activated, unlike classes and subjects, which are
        // filled on opening.
        QCOMPARE(m_window->dbcDivision->count(), 0);
    }

    // Clicks three options in turn on one window, so each step also proves that inputs of the
    // previous option are hidden again. The class list, for example, is visible after the first
    // click and gone after the second.
    void optionsShowTheirInputs()
    {
        m_window->optDropOuts->click();
        QVERIFY(m_window->dbcClass->isVisible());
        QVERIFY(m_window->dtpToDate->isVisible());
        QVERIFY(!m_window->dbcSubject->isVisible());
        QVERIFY(!m_window->cmbEnquiryStatus->isVisible());
        m_window->optEnquiryStatus->click();
        QVERIFY(!m_window->dbcClass->isVisible());
        QVERIFY(m_window->cmbEnquiryStatus->isVisible());
        m_window->optTopicDet->click();
        QVERIFY(m_window->dbcSubject->isVisible());
        QVERIFY(!m_window->dtpFromDt->isVisible());
    }

    // Changes the class three times in one window. The exact comparisons show that the division
    // list is replaced and not extended: A, then A and B, then A again. Mary's also covers a class
    // name with an apostrophe.
    void divisionsAreThoseOfTheSignInYear()
    {
        m_window->optStudClassDiv->click();
        choose(m_window->dbcClass, QStringLiteral("Grade 2"));
        QCOMPARE(comboTexts(m_window->dbcDivision), QStringList{QStringLiteral("A")});
        choose(m_window->dbcClass, QStringLiteral("Grade 1"));
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro arguments at the comma inside the braces.
        QCOMPARE(comboTexts(m_window->dbcDivision), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        choose(m_window->dbcClass, QStringLiteral("Mary's"));
        QCOMPARE(comboTexts(m_window->dbcDivision), QStringList{QStringLiteral("A")});
    }

    void noOptionChosenRunsNothing()
    {
        testsupport::MessageLog log;
        m_window->cmdOK->click();
        // The comparison is exact, so the trailing space belongs to the expected text.
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Select Order ")});
        QCOMPARE(log.messages().first().title, QStringLiteral("MASTER REPORTS"));
        QVERIFY(!m_window->rptGeneral.lastPreview());
        // Qt returns null when no override cursor is set, so this proves that the early exit
        // leaves no wait cursor behind.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void printsTheChosenList_data()
    {
        // An index into options(), so the numbers in the rows depend on the order in which the
        // window returns its buttons.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // A default QDate is invalid, and the test body reads that as a date box left unticked.
        const QDate none;
        // Class, division and subject are filled in although this option does not use them. The
        // missing formula proves that leftover choices do not leak into the report.
        QTest::newRow("subject list ignores hidden inputs")
            << 0 << "Grade 1" << "A" << "Maths" << none << none << "" << "rptSubjectList.rpt" << kNone
            << QStringList{"2 | Maths | Science", "1 | Science"} << QStringList{};
        QTest::newRow("class subject: division without class selects the year")
            << 1 << "" << "" << "" << none << none << "" << "rptClassSubject.rpt" << "{ClassSubjects.nYearid}=1"
            << QStringList{"Class : Mary's", "Class : Grade 2"} << QStringList{};
        QTest::newRow("class subject: class and division")
            << 1 << "Grade 1" << "B" << "" << none << none << "" << "rptClassSubject.rpt"
            << "{ClassSubjects.nYearid}=1 and {ClassSubjects.nclassid} = 1 and {ClassDivision.divisionid} = 'B'"
            << QStringList{"Class : Grade 1", "Division : B", "Maths | 4.00", "English | 4.00"}
            << QStringList{"Division : A", "Class : Grade 2"};
        // A subject without a division is ignored: the formula stops at the class, so English is
        // printed although Maths was chosen.
        QTest::newRow("subject teachers: class and subject without division")
            << 2 << "Grade 1" << "" << "Maths" << none << none << "" << "rptSubTeacherClass.rpt"
            << "{ClassSubjects.nYearid} = 1 and {ClassSubjects.nclassid} = 1" << QStringList{"Maths | Mrs Jane Hill", "English"}
            << QStringList{"Class : Grade 2"};
        // Only with a division present does the subject join the formula, and it is matched by
        // name while the class is matched by number.
        QTest::newRow("subject teachers: class, division and subject")
            << 2 << "Grade 1" << "A" << "Maths" << none << none << "" << "rptSubTeacherClass.rpt"
            << "{ClassSubjects.nYearid} = 1 and {ClassSubjects.nclassid} = 1 and {ClassDivision.divisionid} ='A' and "
               "{SubjectsCopy.ssubjectname} = 'Maths'"
            << QStringList{"Maths | Mrs Jane Hill"} << QStringList{"English", "Division : B"};
        QTest::newRow("target grades of a class with an apostrophe")
            << 3 << "Mary's" << "" << "" << none << none << "" << "rptClassTargetGrd.rpt"
            << "{ClassSubjects.nYearid}=1 and {ClassSubjects.nclassid} = 3"
            << QStringList{"Class : Mary's", "English | Term 1 | Mid term | B+"} << QStringList{"Class : Grade 1"};
        // Division B never reaches the formula, yet its presence is what lets the subject in.
        // Compare the next row, where the same class and subject without a division select by
        // class alone and Grammar comes back.
        QTest::newRow("topics never select the division")
            << 4 << "Grade 1" << "B" << "Maths" << none << none << "" << "rptClassSubjectTopic.rpt"
            << "{ClassSubjects.nYearid} = 1 and {ClassSubjects.nclassid} = 1 and {SubjectsCopy.ssubjectname} = 'Maths'"
            << QStringList{"Term 1 | Mid term | Fractions"} << QStringList{"Grammar"};
        QTest::newRow("topics: class and subject without division")
            << 4 << "Grade 1" << "" << "Maths" << none << none << "" << "rptClassSubjectTopic.rpt"
            << "{ClassSubjects.nYearid} = 1 and {ClassSubjects.nclassid} = 1"
            << QStringList{"Fractions", "Grammar"} << QStringList{};
        QTest::newRow("promotion without class") << 5 << "" << "" << "" << none << none << "" << "rptStudPromotionHist.rpt"
                                                 << kNone << QStringList{"1001 | Anna Marie Lee | Grade 1 | A | Grade 2 | A"}
                                                 << QStringList{};
        // The year in the formula is 2 where the other options use 1, and the class chosen is the
        // one moved into: Anna goes from Grade 1 to Grade 2 and is found under Grade 2.
        QTest::newRow("promotion reads the next year")
            << 5 << "Grade 2" << "A" << "" << none << none << "" << "rptStudPromotionHist.rpt"
            << "{StudentClass.nYearID} = 2 and {StudentClass.nclassid} = 2 and {StudentClass.cdivisionid} = 'A'"
            << QStringList{"1001 | Anna Marie Lee | Grade 1 | A | Grade 2 | A"} << QStringList{"1005"};
        QTest::newRow("students of a class and division")
            << 6 << "Grade 1" << "A" << "" << none << none << "" << "rptStudDetailsClassDiv.rpt"
            << "{StudentClass.nyearid} = 1 and {StudentClass.nclassid} = 1 and {StudentClass.cdivisionid} = 'A'"
            << QStringList{"1001 | Anna Marie Lee"} << QStringList{"1002", "1005"};
        QTest::newRow("students of a class with an apostrophe")
            << 6 << "Mary's" << "" << "" << none << none << "" << "rptStudDetailsClassDiv.rpt"
            << "{StudentClass.nyearid} = 1 and {StudentClass.nclassid} = 3" << QStringList{"1004 | Dan"}
            << QStringList{"1001", "1003"};
        // The two expected drop-outs lie exactly on the limits, 30 November and 15 January, so
        // turning >= or <= into a strict comparison would lose one. Pupil 1002 left on 1 February
        // and falls outside.
        QTest::newRow("drop-outs: both ends of the range")
            << 7 << "" << "" << "" << QDate(2025, 11, 30) << QDate(2026, 1, 15) << "" << "rptStudDropoutDetails.rpt"
            << "{vDropOutStudList.dDropOutDate} >= date(2025,11,30) and {vDropOutStudList.dDropOutDate} <= date(2026,1,15)"
            << QStringList{"30/11/2025 | 1003 | Cara Dune | Grade 2 | A | Other school", "15/01/2026 | 1004 | Dan | Mary's | A | Moved away"}
            << QStringList{"1002"};
        // This option matches the class by name, so the apostrophe must be doubled inside the
        // quoted literal. The options that filter by class number need no such step.
        QTest::newRow("drop-outs: class by name, apostrophe escaped")
            << 7 << "Mary's" << "" << "" << none << none << "" << "rptStudDropoutDetails.rpt"
            << "{vDropOutStudList.sClassName} = 'Mary''s'" << QStringList{"1004 | Dan"} << QStringList{"1003", "1002"};
        // Pupil 1004 left on 15 January, inside the range, and is kept out only by the class.
        // Pupil 1002 left on the last day and must stay in.
        QTest::newRow("drop-outs: range, class and division")
            << 7 << "Grade 1" << "B" << "" << QDate(2026, 1, 1) << QDate(2026, 2, 1) << "" << "rptStudDropoutDetails.rpt"
            << "{vDropOutStudList.dDropOutDate} >= date(2026,1,1) and {vDropOutStudList.dDropOutDate} <= date(2026,2,1) "
               "and {vDropOutStudList.sClassName} = 'Grade 1' and {vDropOutStudList.cDiv} ='B'"
            << QStringList{"01/02/2026 | 1002 | Ben Cole | Grade 1 | B | Later"} << QStringList{"1004"};
        // A range needs both dates. With just the first one no date condition is built, so all
        // three drop-outs are printed.
        QTest::newRow("drop-outs: one date only selects nothing")
            << 7 << "" << "" << "" << QDate(2026, 1, 1) << none << "" << "rptStudDropoutDetails.rpt" << ""
            << QStringList{"1002", "1003", "1004"} << QStringList{};
        QTest::newRow("enquiries: range and status")
            << 8 << "" << "" << "" << QDate(2025, 7, 1) << QDate(2026, 3, 31) << "Follow Up" << "rptStudEnqStatusDetails.rpt"
            << "{EnquiryInfo.dEnquiryDate} >= date(2025,7,1) and {EnquiryInfo.dEnquiryDate} <= date(2026,3,31) and "
               "{EnquiryAdmStatus.vEnquiryStatus} = 'Follow Up'"
            << QStringList{"Status : Follow Up", "1 | 01/07/2025 | Enq One"} << QStringList{"Enq Two", "Enq Four"};
        QTest::newRow("enquiries: range without status, both ends in")
            << 8 << "" << "" << "" << QDate(2025, 7, 1) << QDate(2026, 3, 31) << "" << "rptStudEnqStatusDetails.rpt"
            << "{EnquiryInfo.dEnquiryDate} >= date(2025,7,1) and {EnquiryInfo.dEnquiryDate} <= date(2026,3,31)"
            << QStringList{"Enq One", "Enq Two", "Enq Three"} << QStringList{"Enq Four"};
        // The status works without dates, and the formula then starts directly with it, with no
        // leading "and".
        QTest::newRow("enquiries: status only") << 8 << "" << "" << "" << none << none << "Cancel"
                                                << "rptStudEnqStatusDetails.rpt"
                                                << "{EnquiryAdmStatus.vEnquiryStatus} = 'Cancel'"
                                                << QStringList{"Enq Three"} << QStringList{"Enq One", "Enq Four"};
    }

    void printsTheChosenList()
    {
        QFETCH(int, option);
        QFETCH(QString, className);
        QFETCH(QString, division);
        QFETCH(QString, subject);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, status);
        QFETCH(QString, file);
        QFETCH(QString, formula);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);

        // Inputs are chosen while shown; the option chosen last decides what is read.
        m_window->optSubClsTeacher->click();
        // The class must come before the division, because activating it fills the division list;
        // in the other order the division would not be found.
        choose(m_window->dbcClass, className);
        choose(m_window->dbcDivision, division);
        choose(m_window->dbcSubject, subject);
        m_window->optEnquiryStatus->click();
        // The tick is set both ways, so a row without a date leaves the box clear and the date
        // editor keeps its own value.
        m_window->chkFromDt->setChecked(from.isValid());
        if (from.isValid())
            m_window->dtpFromDt->setDate(from);
        m_window->chkToDate->setChecked(to.isValid());
        if (to.isValid())
            m_window->dtpToDate->setDate(to);
        // An empty status gives -1 from findText, which clears the list.
        m_window->cmbEnquiryStatus->setCurrentIndex(m_window->cmbEnquiryStatus->findText(status));
        m_window->options().at(option)->click();

        testsupport::MessageLog log;
        m_window->cmdOK->click();
        // A message here would mean the window refused the choices, so this comes before the
        // report is inspected.
        QCOMPARE(log.texts(), QStringList{});
        QVERIFY(m_window->rptGeneral.reportFileName().endsWith(QStringLiteral("/Reports/") + file));
        QCOMPARE(m_window->rptGeneral.selectionFormula(), formula == kNone ? QString() : formula);
        QVERIFY(m_window->rptGeneral.formulas().isEmpty());
        fixture::checkPrintedLines(m_window->rptGeneral, present, absent);
    }

    // Both prints go through the same rptGeneral. The first has a class to filter by and the
    // second option has no formula, so anything left over from the first would show up as a
    // non-empty selection formula.
    void aSecondPrintKeepsNothingOfTheFirst()
    {
        m_window->optStudClassDiv->click();
        choose(m_window->dbcClass, QStringLiteral("Grade 1"));
        m_window->cmdOK->click();
        m_window->optSubjectList->click();
        m_window->cmdOK->click();
        QVERIFY(m_window->rptGeneral.selectionFormula().isEmpty());
        QVERIFY(m_window->rptGeneral.reportFileName().endsWith(QStringLiteral("rptSubjectList.rpt")));
    }

    void aMissingReportFileIsShownUnderTheWindowsTitle()
    {
        // A new temporary folder holds no Reports directory, so the report file cannot be found
        // there. Qt deletes the folder when the test ends.
        QTemporaryDir empty;
        modMain::setProgramFolder(empty.path());
        testsupport::MessageLog log;
        m_window->optSubjectList->click();
        m_window->cmdOK->click();
        // The program folder outlives this test, so it is put back before the checks. A failing
        // QCOMPARE returns at once and would otherwise leave later tests pointing at the empty
        // folder.
        modMain::setProgramFolder(QStringLiteral(SCHOOL_SOURCE_DIR));
        QCOMPARE(log.messages().size(), 1);
        // This title is "MASTER REPORT", without the final S that the message for a missing option
        // carries.
        QCOMPARE(log.messages().first().title, QStringLiteral("MASTER REPORT"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QVERIFY(log.last().contains(QStringLiteral("rptSubjectList.rpt")));
    }

private:

    // Filled by openFromMenu in init and released in cleanup; m_window is a plain pointer that
    // this class never deletes.
    std::unique_ptr<shell::mdiORVIK> m_main;
    frmMasterReports* m_window = nullptr;
};

} // namespace tst_master_reports

SCHOOL_TEST_MAIN(tst_master_reports::MasterReportsTest)
#include "tst_master_reports.moc"
