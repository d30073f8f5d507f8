#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "report_cards/reception_report.h"
#include "report_cards/comment_sheet_form.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "support/test_support.h"
#include "../staff/refused_inserts.h"
#include "comment_sheet_fixture.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_reception_report {

using report_cards::CommentSheetForm;

namespace {

using reportcardtest::entries;
using commentsheettest::pickComment;
using commentsheettest::shownRows;
using reportcardtest::exec;
using reportcardtest::pick;

constexpr int kYear = 3;
constexpr int kEdit = report_cards::ReportCardForm::EditButton;
constexpr int kSave = report_cards::ReportCardForm::SaveButton;

QPushButton* button(const CommentSheetForm& window, int index)
{
    return window.cmdOprn.at(index);
}

std::unique_ptr<CommentSheetForm> openWindow()
{
    return reportcardtest::openWindow<CommentSheetForm>(QStringLiteral("frmReceptionreport"));
}

// The stored reports, "id|class|division|student|term|type|year|remark|group" each, by id.
QStringList storedHeads()
{
    return reportcardtest::queryRows(
        QStringLiteral("SELECT MarkID, nClassID, nDivisionid, sAdmnno, Termid, nExamTypeID, nYearID, Remark, nGroupID "
                       "FROM ReceptionRepHdr ORDER BY MarkID"),
        {}, QString());
}

// A report's rows, "subject|comment id" each, by subject.
QStringList storedRows(int markId)
{
    return reportcardtest::queryRows(
        QStringLiteral("SELECT nSubjectID, CommentID FROM ReceptionRepDet WHERE MarkID = ? ORDER BY nSubjectID"), {markId},
        QString());
}

// KG 1, division A, the student, TERM 1 and the assessment type, as a user picks them.
void chooseReport(CommentSheetForm& window, const QString& student = QStringLiteral("J.JOHN  DOE"),
                  const QString& examType = QStringLiteral("MID TERM"))
{
    pick(window.dbcClass, QStringLiteral("KG 1"));
    pick(window.dbcSubject, student);
    pick(window.dbcExamType, examType);
}

// The window shown on John's MID TERM report (chooseReport).
std::unique_ptr<CommentSheetForm> openShownReport()
{
    return reportcardtest::shownOn(openWindow(), [](CommentSheetForm& window) { chooseReport(window); });
}

} // namespace

class ReceptionReportTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        reportcardtest::startInSignedInYear();
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES "
                            "(1, 'KG 1', 1), (2, 'FORM 1', 3), (3, 'KG 2', NULL)"));
        reportcardtest::seedDivisions({QStringLiteral("A"), QStringLiteral("B")});
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                            "(3, 1, 'A', 0), (3, 1, 'B', 0), (3, 2, 'A', 0)"));
        reportcardtest::seedTermsAndExamTypes();
        commentsheettest::seedComments();
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sinitials, smiddlename, slastname, sactive) VALUES "
                            "('1001', 'JOHN', 'J', NULL, 'DOE', 'Y'), ('1002', 'MARY', NULL, 'W', 'ROE', 'Y'), "
                            "('1003', 'GONE', NULL, NULL, 'AWAY', 'N'), ('1004', 'BEN', NULL, NULL, 'B', 'Y')"));
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                            "('1001', 3, 1, 'A'), ('1002', 3, 1, 'A'), ('1003', 3, 1, 'A'), ('1004', 3, 1, 'B')"));
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                            "(1, 'COUNTING', 'CNT', 0), (2, 'READING', 'RDG', 0), (3, 'PLAY', 'PLY', 0)"));
        // Counting is taken by two groups; play in another year.
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(3, 1, 0, 2, 5), (3, 1, 0, 1, 6), (3, 1, 5, 1, 6), (2, 1, 0, 3, 2)"));
    }

    // Opening: every class whatever its level, nothing chosen, browsing with
    // Cancel on; the buttons beside the grid.
    void opensBrowsing()
    {
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Mark Sheet"));
        QCOMPARE(entries(window->dbcClass), (QStringList{"KG 1", "FORM 1", "KG 2"}));
        for (const QComboBox* selector : reportcardtest::cardSelectors(*window))
            QCOMPARE(selector->currentIndex(), -1);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblFields_4"))->text(), QStringLiteral("Subject :"));
        for (const QPushButton* oprn : window->cmdOprn)
            QVERIFY(oprn->icon().isNull() && oprn->toolTip().isEmpty());
        QCOMPARE(commentsheettest::operationCaptions(*window),
                 (QStringList{"Edit", "Update", "Cancel", "Close", "&Score Sheet"}));
        QCOMPARE(commentsheettest::operationsEnabled(*window), (QList<bool>{true, false, true, true, true}));
        QCOMPARE(window->pctToolBtn->objectName(), QStringLiteral("picToolBox"));
        QCOMPARE(window->flxGrid->columnCount(), 3);
        QVERIFY(window->flxGrid->isColumnHidden(CommentSheetForm::SubjectIdColumn));
        QCOMPARE(window->flxGrid->horizontalHeaderItem(2)->text(), QStringLiteral("Comment:"));
        QVERIFY(log.messages().isEmpty());
    }

    // A class pick shows the first term and division and lists that
    // division's students, on the roll or not, by item data; a division pick
    // lists its own; a class without divisions lists none. The mark set-up
    // of the first assessment type is made for the class.
    void selectorsCascade()
    {
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openWindow();
        pick(window->dbcClass, QStringLiteral("KG 1"));
        QCOMPARE(window->dbcTerm->currentText(), QStringLiteral("TERM 1"));
        QCOMPARE(window->dbcDivision->currentText(), QStringLiteral("A"));
        QCOMPARE(entries(window->dbcSubject), (QStringList{"J.JOHN  DOE", ".MARY W ROE", ".GONE  AWAY"}));
        QCOMPARE(window->dbcSubject->itemData(1).toString(), QStringLiteral("1002"));
        QCOMPARE(window->dbcSubject->currentIndex(), -1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamMark WHERE nexamtypeid = 1 AND nclassid = 1")), 2);

        pick(window->dbcDivision, QStringLiteral("B"));
        QCOMPARE(entries(window->dbcSubject), QStringList{".BEN  B"});

        pick(window->dbcClass, QStringLiteral("KG 2"));
        QCOMPARE(window->dbcDivision->count(), 0);
        QCOMPARE(window->dbcSubject->count(), 0);

        // Edit asks for the student in this window's words.
        window->cmdOprn.at(kEdit)->click();
        QCOMPARE(log.texts(), QStringList{"Select division from the given list!!"});
        log.clear();
        pick(window->dbcClass, QStringLiteral("KG 1"));
        window->cmdOprn.at(kEdit)->click();
        QCOMPARE(log.texts(), QStringList{"Select subject from the given list!!"});
        QCOMPARE(log.messages().first().title, QStringLiteral("Mark Setup"));
        QVERIFY(!window->mbEditing);
    }

    // A new report: the class's subjects of the year, each once, comments
    // empty in blue; only the comment column has a list while editing.
    void loadsNewReport()
    {
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openShownReport();
        QCOMPARE(shownRows(*window), (QStringList{"1|COUNTING||0", "2|READING||0"}));
        QCOMPARE(window->flxGrid->item(1, CommentSheetForm::CommentColumn)->foreground().color(), QColor(0, 0, 255));
        QCOMPARE(window->txtGeneralComments->text(), QString());

        window->flxGrid->setCurrentCell(0, CommentSheetForm::CommentColumn);
        QVERIFY(!window->cmbCell->isVisible());
        window->cmdOprn.at(kEdit)->click();
        QVERIFY(window->mbEditing);
        for (int column = 0; column < window->flxGrid->columnCount(); ++column) {
            window->flxGrid->setCurrentCell(1, column);
            QCOMPARE(window->cmbCell->isVisible(), column == CommentSheetForm::CommentColumn);
            if (window->cmbCell->isVisible())
                QCOMPARE(window->cmbCell->geometry(),
                         window->flxGrid->visualRect(window->flxGrid->model()->index(1, column)));
            QVERIFY(!window->cmbGrade->isVisible());
            window->cmbCell->hide();
        }
        QVERIFY(log.messages().isEmpty());
    }

    // Comment ids go out and come back: a picked comment is saved by its id,
    // a subject without one as 0 and still listed; saved again the report
    // keeps its id, another takes the largest plus one; a comment no longer
    // stored comes back by its key, marked so, and is saved again as it stands.
    void commentIdsRoundTrip()
    {
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openShownReport();
        window->cmdOprn.at(kEdit)->click();
        pickComment(*window, 1, QStringLiteral("Loves stories"));
        QCOMPARE(shownRows(*window), (QStringList{"1|COUNTING||0", "2|READING|Loves stories|7"}));
        window->txtGeneralComments->setText(QStringLiteral(" A bright o'clock start "));
        window->cmdOprn.at(kSave)->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(!window->mbEditing);
        QVERIFY(!window->flxGrid->isEnabled());
        QCOMPARE(storedHeads(), QStringList{"1|1|A|1001|3|1|3|A bright o'clock start|0"});
        QCOMPARE(storedRows(1), (QStringList{"1|0", "2|7"}));

        // Another student's report takes the next id.
        exec(QStringLiteral("INSERT INTO ReceptionRepHdr (MarkID, nClassID, nDivisionid, nGroupID, sAdmnno, Termid, "
                            "nExamTypeID, nYearID, Remark) VALUES (40, 1, 'A', 0, '1002', 3, 1, 3, 'Other')"));
        window.reset();
        std::unique_ptr<CommentSheetForm> again = openWindow();
        again->show();
        chooseReport(*again);
        QCOMPARE(shownRows(*again), (QStringList{"1|COUNTING||0", "2|READING|Loves stories|7"}));
        QCOMPARE(again->txtGeneralComments->text(), QStringLiteral("A bright o'clock start"));
        QCOMPARE(again->flxGrid->item(1, CommentSheetForm::CommentColumn)->foreground().style(), Qt::NoBrush);
        again->cmdOprn.at(kEdit)->click();
        pickComment(*again, 0, QStringLiteral("Good work"));
        pickComment(*again, 1, QStringLiteral("Can do better"));
        again->cmdOprn.at(kSave)->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedRows(1), (QStringList{"1|1", "2|2"}));

        pick(again->dbcSubject, QStringLiteral(".MARY W ROE"));
        QCOMPARE(shownRows(*again), QStringList());
        QCOMPARE(again->txtGeneralComments->text(), QStringLiteral("Other"));
        pick(again->dbcSubject, QStringLiteral(".GONE  AWAY"));
        again->cmdOprn.at(kEdit)->click();
        again->cmdOprn.at(kSave)->click();
        QCOMPARE(storedHeads().last(), QStringLiteral("41|1|A|1003|3|1|3||0"));
        QCOMPARE(storedRows(41), (QStringList{"1|0", "2|0"}));

        exec(QStringLiteral("DELETE FROM Comments WHERE CommentID = 2"));
        pick(again->dbcSubject, QStringLiteral("J.JOHN  DOE"));
        QCOMPARE(shownRows(*again),
                 (QStringList{"1|COUNTING|Good work|1", "2|READING|comment 2 - no longer exists|2"}));
        QCOMPARE(storedHeads().size(), 3);
        // Saved again, the comment no longer stored stays as it stands.
        again->cmdOprn.at(kEdit)->click();
        again->cmdOprn.at(kSave)->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedRows(1), (QStringList{"1|1", "2|2"}));
    }

    // A report is found only under its whole key: another division, type,
    // or the term of that name in another year, starts a new one.
    void foundOnlyUnderItsKey_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<int>("termId");
        QTest::addColumn<int>("examTypeId");
        QTest::addColumn<int>("yearId");
        QTest::addColumn<bool>("found");
        QTest::newRow("its key") << "A" << 3 << 1 << 3 << true;
        QTest::newRow("another division") << "B" << 3 << 1 << 3 << false;
        QTest::newRow("another type") << "A" << 3 << 2 << 3 << false;
        QTest::newRow("term of that name last year") << "A" << 1 << 1 << 2 << false;
    }
    void foundOnlyUnderItsKey()
    {
        QFETCH(QString, division);
        QFETCH(int, termId);
        QFETCH(int, examTypeId);
        QFETCH(int, yearId);
        QFETCH(bool, found);
        exec(QStringLiteral("INSERT INTO ReceptionRepHdr (MarkID, nClassID, nDivisionid, nGroupID, sAdmnno, Termid, "
                            "nExamTypeID, nYearID, Remark) VALUES (5, 1, ?, 0, '1001', ?, ?, ?, 'Stored')"),
             {division, termId, examTypeId, yearId});
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openWindow();
        chooseReport(*window);
        QCOMPARE(window->txtGeneralComments->text(), found ? QStringLiteral("Stored") : QString());
        QCOMPARE(window->sheetRowCount(), found ? 0 : 2);
        QVERIFY(log.messages().isEmpty());
    }

    // A save the database refuses halfway keeps the stored report as it was
    // and the window editing; a new report leaves nothing.
    void failedSaveKeepsOldReport_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored report") << true;
        QTest::newRow("new report") << false;
    }
    void failedSaveKeepsOldReport()
    {
        QFETCH(bool, stored);
        if (stored) {
            exec(QStringLiteral("INSERT INTO ReceptionRepHdr (MarkID, nClassID, nDivisionid, nGroupID, sAdmnno, Termid, "
                                "nExamTypeID, nYearID, Remark) VALUES (9, 1, 'A', 0, '1001', 3, 1, 3, 'Old')"));
            exec(QStringLiteral("INSERT INTO ReceptionRepDet (MarkID, nSubjectID, CommentID) VALUES (9, 1, 1), (9, 2, 2)"));
        }
        const QStringList heads = storedHeads();
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openShownReport();
        window->cmdOprn.at(kEdit)->click();
        pickComment(*window, 0, QStringLiteral("Loves stories"));
        window->txtGeneralComments->setText(QStringLiteral("New"));
        // Another workstation took a subject row away meanwhile: the save writes it again, and is refused.
        exec(QStringLiteral("DELETE FROM ReceptionRepDet WHERE nSubjectID = 2"));
        stafftest::refuseInserts(QStringLiteral("ReceptionRepDet"));
        window->cmdOprn.at(kSave)->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("RECEPTION REPORT"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QVERIFY(window->mbEditing);
        QVERIFY(button(*window, kSave)->isEnabled());
        QCOMPARE(storedHeads(), heads);
        QCOMPARE(storedRows(9), stored ? QStringList{"1|1"} : QStringList());
    }

    // The Score Sheet: the class, the term of the year and the type as the
    // report's four parameters; the reports of that class, term and type
    // alone, each student with its comments and general comment. Without a
    // type nothing prints and nothing is said.
    void printsTheClassReports()
    {
        exec(QStringLiteral("INSERT INTO ReceptionRepHdr (MarkID, nClassID, nDivisionid, nGroupID, sAdmnno, Termid, "
                            "nExamTypeID, nYearID, Remark) VALUES "
                            "(1, 1, 'A', 0, '1001', 3, 1, 3, 'Settled in well'), (2, 1, 'B', 0, '1004', 3, 1, 3, NULL), "
                            "(3, 1, 'A', 0, '1002', 3, 2, 3, 'End of term'), (4, 1, 'A', 0, '1002', 2, 1, 3, 'Term two')"));
        exec(QStringLiteral("INSERT INTO ReceptionRepDet (MarkID, nSubjectID, CommentID) VALUES "
                            "(1, 2, 7), (1, 1, 0), (2, 1, 1), (3, 1, 2), (4, 1, 2)"));
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openWindow();
        pick(window->dbcClass, QStringLiteral("KG 1"));
        window->cmdOprn.at(CommentSheetForm::ScoreSheetButton)->click();
        QVERIFY(!window->rptMark->lastPreview());

        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        window->cmdOprn.at(CommentSheetForm::ScoreSheetButton)->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window->rptMark->parameterFields(),
                 (QStringList{"@TermID;3;TRUE", "@YearId;3;TRUE", "@Type;1;TRUE", "@ClassID;1;TRUE"}));
        QVERIFY(window->rptMark->lastPreview());
        // A page a student, by admission number, the column headings under the
        // student's name: the subjects by name, the uncommented one blank, then
        // the general comment.
        const QString heading = QStringLiteral("Class : KG 1     Term : TERM 1     Assessment : MID TERM     Year : 2026-2027");
        QCOMPARE(testsupport::bodyLines(report::documentText(window->rptMark->lastPreview()->document())),
                 (QStringList{"RECEPTION REPORT", heading,
                              "Name : JOHN DOE     Adm. No : 1001     Division : A", "Subject | Comment", "COUNTING",
                              "READING | Loves stories", "General Comments | Settled in well",
                              "RECEPTION REPORT", heading,
                              "Name : BEN B     Adm. No : 1004     Division : B", "Subject | Comment", "COUNTING | Good work",
                              "General Comments"}));
    }

    // Deleting a student takes its reports and their rows with it.
    void deletingAStudentRemovesItsReports()
    {
        exec(QStringLiteral("INSERT INTO ReceptionRepHdr (MarkID, nClassID, nDivisionid, nGroupID, sAdmnno, Termid, "
                            "nExamTypeID, nYearID) VALUES (1, 1, 'A', 0, '1001', 3, 1, 3), (2, 1, 'A', 0, '1001', 3, 2, 3), "
                            "(3, 1, 'A', 0, '1002', 3, 1, 3)"));
        exec(QStringLiteral("INSERT INTO ReceptionRepDet (MarkID, nSubjectID, CommentID) VALUES "
                            "(1, 1, 1), (2, 1, 1), (3, 1, 2), (3, 2, 0)"));
        students::deleteAdmissionNumber(modMain::gcnMain(), QStringLiteral("1001"));
        QCOMPARE(storedHeads(), QStringList{"3|1|A|1002|3|1|3||0"});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ReceptionRepDet")), 2);
    }
};

} // namespace tst_reception_report

SCHOOL_TEST_MAIN(tst_reception_report::ReceptionReportTest)
#include "tst_reception_report.moc"
