#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "report_cards/comment_sheet_form.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "../staff/refused_inserts.h"
#include "comment_sheet_fixture.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_exam_mark_new {

using report_cards::CommentSheetForm;

namespace {

using commentsheettest::pickComment;
using commentsheettest::shownRows;
using reportcardtest::exec;
using reportcardtest::pick;

constexpr int kYear = 3;
constexpr int kEdit = report_cards::ReportCardForm::EditButton;
constexpr int kSave = report_cards::ReportCardForm::SaveButton;

std::unique_ptr<CommentSheetForm> openWindow()
{
    return reportcardtest::openWindow<CommentSheetForm>(QStringLiteral("frmExamMarkNew"));
}

// Every stored head, "id|class|division|group|student|term|type|year|remark|next term|principal", nulls as "~".
QStringList storedHeads()
{
    return reportcardtest::queryRows(
        QStringLiteral("SELECT MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, nExamTypeID, nYearID, Remark, "
                       "vNextTerm, vPrincipalName FROM PrimaryRepHdr ORDER BY MarkID"));
}

// A card's rows, "subject|comment|grade|target|effort|teacher", nulls as "~".
QStringList storedRows(int markId)
{
    return reportcardtest::queryRows(
        QStringLiteral("SELECT nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, nTeacherID FROM PrimaryRepDet "
                       "WHERE MarkID = ? ORDER BY nSubjectID"),
        {markId});
}

// P6, division A, the student, TERM 1 and MID TERM, as a user picks them.
void chooseCard(CommentSheetForm& window, const QString& student = QStringLiteral("J.JOHN  DOE"))
{
    pick(window.dbcClass, QStringLiteral("P6"));
    pick(window.dbcSubject, student);
    pick(window.dbcExamType, QStringLiteral("MID TERM"));
}

// The window shown on the student's card (chooseCard).
std::unique_ptr<CommentSheetForm> openShownCard(const QString& student = QStringLiteral("J.JOHN  DOE"))
{
    return reportcardtest::shownOn(openWindow(), [&student](CommentSheetForm& window) { chooseCard(window, student); });
}

// John's card as the report-card window wrote it: grades, efforts, a
// teacher and texts of its own; Science without a comment.
void storeReportCardWindowsCard()
{
    exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, "
                        "nExamTypeID, nYearID, Remark, vNextTerm, vPrincipalName) VALUES "
                        "(8, 2, 'A', 4, '1001', 3, 1, 3, ' Theirs ', '9 January', 'Ruth Banda')"));
    exec(QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, "
                        "nTeacherID) VALUES (8, 1, 1, 'B', 'A', 'Good', 100), (8, 3, 0, 'C', 'B', 'Fair', 200)"));
}

} // namespace

class ExamMarkNewTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        reportcardtest::startInSignedInYear();
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (2, 'P6', 2), (5, 'S1', 3)"));
        reportcardtest::seedDivisions({QStringLiteral("A"), QStringLiteral("B")});
        // The group another window's card was saved under.
        exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (4, 'SCIENCE')"));
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                            "(3, 2, 'A', 0), (3, 2, 'B', 0)"));
        // TERM 1 of last year is listed first: the signed-in year's is the one used.
        exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES "
                            "(1, 'TERM 1', ?, ?, 2), (3, 'TERM 1', ?, ?, 3)"),
             {QDate(2025, 1, 5), QDate(2025, 4, 1), QDate(2026, 1, 5), QDate(2026, 4, 1)});
        exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'MID TERM'), (2, 'END TERM')"));
        commentsheettest::seedComments();
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sinitials, smiddlename, slastname, sactive) VALUES "
                            "('1001', 'JOHN', 'J', NULL, 'DOE', 'Y'), ('1002', 'MARY', NULL, 'W', 'ROE', 'N'), "
                            "('1004', 'BEN', NULL, NULL, 'B', 'Y')"));
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                            "('1001', 3, 2, 'A'), ('1002', 3, 2, 'A'), ('1004', 3, 2, 'B')"));
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                            "(1, 'MATHS', 'MTH', 0), (2, 'ENGLISH', 'ENG', 0), (3, 'SCIENCE', 'SCI', 0), "
                            "(4, 'MUSIC', 'MUS', 0)"));
        // Maths is taken by two groups; music only last year.
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(3, 2, 0, 2, 5), (3, 2, 0, 1, 6), (3, 2, 5, 1, 6), (3, 2, 0, 3, 4), (2, 2, 0, 4, 2)"));
    }

    // Registered without a menu item; opens browsing with every class and
    // the family's buttons beside the grid.
    void opensFromTheRegistry()
    {
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Mark Sheet"));
        QCOMPARE(window->dbcClass->count(), 2);
        QCOMPARE(commentsheettest::operationCaptions(*window),
                 (QStringList{"Edit", "Update", "Cancel", "Close", "&Score Sheet"}));
        QCOMPARE(commentsheettest::operationsEnabled(*window), (QList<bool>{true, false, true, true, true}));
        QVERIFY(window->flxGrid->isColumnHidden(CommentSheetForm::SubjectIdColumn));
        QVERIFY(log.messages().isEmpty());
    }

    // The report-card window's card: every stored subject is listed, the
    // one without a comment too, with the Remark of the head. The save
    // writes the comments and the Remark only: the card keeps its id, its
    // group, texts, grades, efforts and teachers; a subject it lacked is added.
    void commentsKeepOtherWritersColumns()
    {
        storeReportCardWindowsCard();
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openShownCard();
        QCOMPARE(shownRows(*window), (QStringList{"1|MATHS|Good work|1", "3|SCIENCE||0"}));
        QCOMPARE(window->txtGeneralComments->text(), QStringLiteral("Theirs"));

        window->cmdOprn.at(kEdit)->click();
        QVERIFY(window->mbEditing);
        pickComment(*window, 1, QStringLiteral("Loves stories"));
        window->txtGeneralComments->setText(QStringLiteral(" Mine, O'Neil's "));
        exec(QStringLiteral("DELETE FROM PrimaryRepDet WHERE MarkID = 8 AND nSubjectID = 1"));
        window->cmdOprn.at(kSave)->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(!window->mbEditing);
        QCOMPARE(storedHeads(), QStringList{"8|2|A|4|1001|3|1|3|Mine, O'Neil's|9 January|Ruth Banda"});
        QCOMPARE(storedRows(8), (QStringList{"1|1|~|~|~|~", "3|7|C|B|Fair|200"}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamMarkHDR")), 0);
    }

    // A new card lists the class's subjects of the year once each, comments
    // empty; saved with one comment it is a head of the key (the term of the
    // signed-in year) with group 0, each subject a row, the uncommented one
    // as 0; loaded again every subject comes back.
    void newCardSavedAndLoadedAgain()
    {
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openShownCard(QStringLiteral(".MARY W ROE"));
        QCOMPARE(shownRows(*window), (QStringList{"1|MATHS||0", "2|ENGLISH||0", "3|SCIENCE||0"}));
        window->cmdOprn.at(kEdit)->click();
        pickComment(*window, 1, QStringLiteral("Can do better"));
        window->cmdOprn.at(kSave)->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedHeads(), QStringList{"1|2|A|0|1002|3|1|3||~|~"});
        QCOMPARE(storedRows(1), (QStringList{"1|0|~|~|~|~", "2|2|~|~|~|~", "3|0|~|~|~|~"}));

        window->Cancel();
        chooseCard(*window, QStringLiteral(".MARY W ROE"));
        QCOMPARE(shownRows(*window), (QStringList{"1|MATHS||0", "2|ENGLISH|Can do better|2", "3|SCIENCE||0"}));
    }

    // The database refuses the last statement of the save, a new subject
    // row: the stored card, or the absence of one, stays as it was, and the
    // window stays editing.
    void aRefusedLastStatementLeavesNothing_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored card") << true;
        QTest::newRow("new card") << false;
    }
    void aRefusedLastStatementLeavesNothing()
    {
        QFETCH(bool, stored);
        if (stored)
            storeReportCardWindowsCard();
        const QStringList heads = storedHeads();
        const QStringList rows = storedRows(8);
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openShownCard();
        window->cmdOprn.at(kEdit)->click();
        pickComment(*window, 0, QStringLiteral("Can do better"));
        window->txtGeneralComments->setText(QStringLiteral("Changed"));
        // The last subject, Science, goes in last; another workstation took
        // the stored card's Science row away meanwhile.
        exec(QStringLiteral("DELETE FROM PrimaryRepDet WHERE nSubjectID = 3"));
        const QStringList rowsLeft = storedRows(8);
        stafftest::refuseInserts(QStringLiteral("PrimaryRepDet"), QStringLiteral("NEW.nSubjectID = 3"));
        window->cmdOprn.at(kSave)->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("EXAM MARKSHEET"));
        QVERIFY(window->mbEditing);
        QCOMPARE(storedHeads(), heads);
        QCOMPARE(storedRows(8), rowsLeft);
        QCOMPARE(rowsLeft.size(), stored ? rows.size() - 1 : 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepDet")), int(rowsLeft.size()));
    }

    // Score Sheet: the term of the signed-in year, the year, the type and
    // the class as the six parameters; the cards of that class, term, type
    // and year alone, a page each by admission number, whatever the
    // division or student chosen, and each card once although other
    // workstations' work rows name it.
    void printsTheClassCards()
    {
        storeReportCardWindowsCard();
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, "
                            "nExamTypeID, nYearID, Remark) VALUES (9, 2, 'B', 0, '1004', 3, 1, 3, 'Settled'), "
                            "(10, 2, 'A', 0, '1002', 3, 2, 3, 'Other type'), (11, 2, 'A', 0, '1002', 1, 1, 2, 'Last year'), "
                            "(12, 5, 'A', 0, '1002', 3, 1, 3, 'Other class')"));
        exec(QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID) VALUES "
                            "(9, 2, 2), (10, 2, 1), (11, 2, 1), (12, 2, 1)"));
        exec(QStringLiteral("INSERT INTO SecondaryMarkHeader (MarkID, nClassID, nDivisionid, sAdmnno, Termid, "
                            "nExamTypeID, nYearID) VALUES (8, 2, 'A', '1002', 3, 1, 3)"));
        exec(QStringLiteral("INSERT INTO SecondaryMarkDetail (MarkID, nSubjectID, nMark, nMaxMark) VALUES (8, 1, 30, 50)"));
        exec(QStringLiteral("INSERT INTO tmpSecondaryRep1 (nSessionId, MarkID, sSheetTable) VALUES (901, 8, 'PrimaryRepHdr'), "
                            "(902, 8, 'PrimaryRepHdr')"));
        testsupport::MessageLog log;
        std::unique_ptr<CommentSheetForm> window = openWindow();
        window->cmdOprn.at(CommentSheetForm::ScoreSheetButton)->click();
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(!window->rptMark->lastPreview());
        log.clear();

        chooseCard(*window);
        window->cmdOprn.at(CommentSheetForm::ScoreSheetButton)->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window->rptMark->parameterFields(),
                 (QStringList{"@TermID;3;TRUE", "@YearId;3;TRUE", "@Type;1;TRUE", "@ClassID;2;TRUE", "@TermID1;3;TRUE",
                              "@YearID1;3;TRUE"}));
        QVERIFY(window->rptMark->reportFileName().endsWith(QStringLiteral("/Reports/rptPrimaryMarkSheet.rpt")));
        QVERIFY(window->rptMark->lastPreview());
        const QStringList lines = testsupport::bodyLines(report::documentText(window->rptMark->lastPreview()->document()));
        QCOMPARE(lines.count(QStringLiteral("PRIMARY MARK SHEET")), 2);
        const qsizetype john = lines.indexOf(QStringLiteral("Name : JOHN DOE     Adm. No : 1001"));
        const qsizetype ben = lines.indexOf(QStringLiteral("Name : BEN B     Adm. No : 1004"));
        QVERIFY(john >= 0 && ben > john);
        QCOMPARE(lines.mid(john + 1, 1),
                 QStringList{"Class : P6 A     Term : TERM 1     Assessment : MID TERM     Year : 2026-2027"});
        QCOMPARE(lines.count(QStringLiteral("MATHS | Good work | B | Good")), 1);
        QVERIFY(lines.indexOf(QStringLiteral("SCIENCE | C | Fair")) < ben);
        QVERIFY(lines.indexOf(QStringLiteral("ENGLISH | Can do better")) > ben);
        QVERIFY(lines.contains(QStringLiteral("General Comments | Settled")));
        for (const QString& line : lines)
            QVERIFY2(!line.contains(QStringLiteral("Other")) && !line.contains(QStringLiteral("Last year"))
                         && !line.contains(QStringLiteral("Mark Scored")) && !line.contains(QStringLiteral("ROE")),
                     qPrintable(line));
    }
};

} // namespace tst_exam_mark_new

SCHOOL_TEST_MAIN(tst_exam_mark_new::ExamMarkNewTest)
#include "tst_exam_mark_new.moc"
