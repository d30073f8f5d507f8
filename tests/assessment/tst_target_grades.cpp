/*
 * Drives the marks target window through its lists, grid and button handlers, and checks the
 * result against the SubGrade rows read straight from the database. The data is rebuilt before
 * each test and signs in to the later of two years, so that a grade filed under the wrong year or
 * term can be told apart. Choosing class, term and assessment type fills the grid; edit, save,
 * cancel and delete then work on that selection. Grid and table are both turned into
 * "subject=grade" lists, which lets a test compare one with the other directly.
 */
#include "assessment/mark_target_window.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_target_grades {

using assessment::frmMarkTarget;

namespace {

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// A text the list does not hold gives index -1, which clears the choice without failing here; the
// mistake shows only in a later comparison.
void choose(QComboBox* list, const QString& text)
{
    list->setCurrentIndex(list->findText(text));
}

// Picks the class, term and assessment type as the user does.
void select(frmMarkTarget& window, const QString& className, const QString& term)
{
    choose(window.dbcClass, className);
    choose(window.dbcTerm, term);
    choose(window.dbcExamType, QStringLiteral("MID TERM"));
    // The handler is called outright because setting a combo box to the index it already has emits
    // no change signal, and init stores just one assessment type.
    window.dbcExamType_Click();
}

// Rows come in the grid's own order, so the expected lists also check that the subjects are sorted
// by name. Both cells of a row must have been filled, as item() returns null for a cell never set.
QStringList shownGrades(const frmMarkTarget& window)
{
    QStringList rows;
    for (int row = 0; row < window.dgdSubject->rowCount(); ++row)
        rows << window.dgdSubject->item(row, 0)->text() + QLatin1Char('=') + window.dgdSubject->item(row, 1)->text();
    return rows;
}

// Writes to the cell directly, without opening an editor, so it works whether or not the window is
// in edit mode. A subject not in the grid changes nothing and raises no failure.
void setGrade(frmMarkTarget& window, const QString& subject, const QString& grade)
{
    for (int row = 0; row < window.dgdSubject->rowCount(); ++row)
        if (window.dgdSubject->item(row, 0)->text() == subject)
            window.dgdSubject->item(row, 1)->setText(grade);
}

// Stored grades of a class and term in the signed-in year, as "subject=grade".
QStringList storedGrades(int classId, int termId)
{
    QStringList rows;
    // Assessment type 1 and year 2 are the ones init sets up. A NULL grade reads as empty text, so
    // it looks the same here as a stored empty one.
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT s.ssubjectname, g.sSubGrade FROM SubGrade g JOIN Subjects s ON s.nsubjectid = g.nSubjectId "
                       "WHERE g.nClassId = ? AND g.TermID = ? AND g.nExamTypeID = 1 AND g.nYearid = 2 "
                       "ORDER BY s.ssubjectname"),
        {classId, termId});
    while (query.next())
        rows << query.value(0).toString() + QLatin1Char('=') + query.value(1).toString();
    return rows;
}

} // namespace

class TargetGradesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        testsupport::addYear(2, QStringLiteral("2007-2008"), QDate(2007, 9, 1), QDate(2008, 7, 31));
        // Set before a window is made: the term list and the saved rows are expected to belong to
        // this year.
        modMain::gnYearId = 2;
        // Both years have a "TERM 1"; the signed-in year's is term 2.
        exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES "
                            "(1, 'TERM 1', ?, ?, 1), (2, 'TERM 1', ?, ?, 2), (3, 'TERM 2', ?, ?, 2)"),
             {QDate(2006, 9, 1), QDate(2006, 12, 20), QDate(2007, 9, 1), QDate(2007, 12, 20), QDate(2008, 1, 5),
              QDate(2008, 3, 30)});
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'ONE', 2), (2, 'TWO', 2)"));
        // The fourth and fifth subjects hang under main subjects through nMainId: READING and
        // WRITING under ENGLISH, NUMBER under MATHS. The grid lists these lower subjects, not the
        // main ones.
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (10, 'ENGLISH', 0), "
                            "(11, 'READING', 10), (12, 'WRITING', 10), (20, 'MATHS', 0), (21, 'NUMBER', 20)"));
        // Classes are given main subjects only. ONE has 10 and 20, so its grid shows NUMBER,
        // READING and WRITING; TWO has 20 alone, so it shows just NUMBER.
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(2, 1, 0, 10, 5), (2, 1, 0, 20, 5), (2, 2, 0, 20, 5)"));
        exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName, cflag) VALUES (1, 'MID TERM', 0)"));
    }

    void opensWithTheYearsTerms()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmMarkTarget"));
        auto* target = qobject_cast<frmMarkTarget*>(window);
        // Stops the test before the pointer is used if the registry gave no window or one of
        // another class.
        QVERIFY(target);
        QCOMPARE(window->windowTitle(), QStringLiteral("Marks Target Grade"));
        QCOMPARE(target->dbcTerm->count(), 2);
        // The name TERM 1 would not tell the years apart; the id 2 behind it does, as the earlier
        // year's TERM 1 has id 1.
        QCOMPARE(target->dbcTerm->itemData(0).toInt(), 2);
        QCOMPARE(target->dgdSubject->rowCount(), 0);
        QVERIFY(target->cmdEdit->isEnabled() && target->cmdDelete->isEnabled());
        QVERIFY(!target->cmdSave->isEnabled() && !target->cmdCancel->isEnabled());
        delete window;
    }

    void editSaveReloadAndSaveAgain()
    {
        testsupport::MessageLog log;
        frmMarkTarget window;
        select(window, QStringLiteral("ONE"), QStringLiteral("TERM 1"));
        QCOMPARE(shownGrades(window), (QStringList{QStringLiteral("NUMBER="), QStringLiteral("READING="),
                                                   QStringLiteral("WRITING=")}));
        window.cmdEdit_Click();
        QVERIFY(window.isEditing());
        setGrade(window, QStringLiteral("READING"), QStringLiteral("A"));
        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Record Saved Successfully")});
        QCOMPARE(log.messages().first().title, QStringLiteral("MARK TARGET GRADE"));
        QVERIFY(!window.isEditing());
        // Subjects left blank in a first save are stored as "-", so all three get a row though
        // only READING was graded.
        QCOMPARE(storedGrades(1, 2), (QStringList{QStringLiteral("NUMBER=-"), QStringLiteral("READING=A"),
                                                  QStringLiteral("WRITING=-")}));
        QCOMPARE(shownGrades(window), storedGrades(1, 2)); // read again after the save

        // Saved again, the same rows are changed in place.
        window.cmdEdit_Click();
        // The apostrophe checks that a quote in a grade reaches the table as typed and does not
        // break the statement.
        setGrade(window, QStringLiteral("WRITING"), QStringLiteral("B'"));
        // NUMBER held "-" after the first save. Cleared and saved again, it is stored empty,
        // unlike a blank in a first save.
        setGrade(window, QStringLiteral("NUMBER"), QString());
        window.cmdSave_Click();
        QCOMPARE(log.texts().size(), 2);
        QCOMPARE(storedGrades(1, 2), (QStringList{QStringLiteral("NUMBER="), QStringLiteral("READING=A"),
                                                  QStringLiteral("WRITING=B'")}));
        // Still one row per subject after two saves; a second set of inserts would make six.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SubGrade")), 3);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SubGrade WHERE TermID = 1")), 0);

        // Cancel drops what was typed.
        window.cmdEdit_Click();
        setGrade(window, QStringLiteral("READING"), QStringLiteral("C"));
        window.cmdCancel_Click();
        QCOMPARE(shownGrades(window), storedGrades(1, 2));
    }

    // Save and Delete act on the selection the grid shows: another class or
    // term reloads it.
    void changingClassOrTermReloads()
    {
        // Only one of the three subjects of ONE is stored. The grid then shows that stored row
        // alone, without adding the class's other subjects as blanks.
        exec(QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nClassId, TermID, nExamTypeID, nSubjectId, sSubGrade) "
                            "VALUES (1, 2, 1, 2, 1, 11, 'A')"));
        testsupport::MessageLog log;
        frmMarkTarget window;
        select(window, QStringLiteral("ONE"), QStringLiteral("TERM 1"));
        QCOMPARE(shownGrades(window), QStringList{QStringLiteral("READING=A")});
        // No handler is called after this choice: the change of class must reload the grid by
        // itself. Otherwise the save below would file the grades of ONE under TWO.
        choose(window.dbcClass, QStringLiteral("TWO"));
        QCOMPARE(shownGrades(window), QStringList{QStringLiteral("NUMBER=")});
        window.cmdEdit_Click();
        setGrade(window, QStringLiteral("NUMBER"), QStringLiteral("B"));
        window.cmdSave_Click();
        QCOMPARE(storedGrades(2, 2), QStringList{QStringLiteral("NUMBER=B")});
        QCOMPARE(storedGrades(1, 2), QStringList{QStringLiteral("READING=A")});

        choose(window.dbcTerm, QStringLiteral("TERM 2"));
        QCOMPARE(shownGrades(window), QStringList{QStringLiteral("NUMBER=")});
        // Drops the save's message, so that the next comparison sees only what the delete says.
        log.clear();
        window.cmdDelete_Click(); // nothing stored for term 2: nothing said to be deleted
        QCOMPARE(log.texts(), QStringList{QStringLiteral("You are about to delete the entry.\n\rDo you want to proceed ?")});
        // The delete was confirmed for TERM 2, so the grade of the same class in TERM 1 must
        // survive it.
        QCOMPARE(storedGrades(2, 2), QStringList{QStringLiteral("NUMBER=B")});
    }

    void deleteSaysSoOnlyWhenRowsGo()
    {
        // The first two rows match the selection; the third has the same class and subject as the
        // first but the earlier year and its term.
        exec(QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nClassId, TermID, nExamTypeID, nSubjectId, sSubGrade) "
                            "VALUES (1, 2, 1, 2, 1, 11, 'A'), (2, 2, 1, 2, 1, 12, 'B'), (3, 1, 1, 1, 1, 11, 'C')"));
        testsupport::MessageLog log;
        frmMarkTarget window;
        select(window, QStringLiteral("ONE"), QStringLiteral("TERM 1"));
        // Only the next question is answered No. The second delete below gets no set answer and
        // goes ahead, so an unprepared question counts as agreed.
        log.answerNext(ui::MsgAnswer::No);
        window.cmdDelete_Click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SubGrade")), 3);
        QCOMPARE(window.dgdSubject->rowCount(), 2);

        log.clear();
        window.cmdDelete_Click();
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("You are about to delete the entry.\n\rDo you want to proceed ?"),
                                           QStringLiteral("Data deleted Successfully")}));
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::YesNo);
        // After a delete the grid is emptied, not refilled with the class's subjects as blanks.
        QCOMPARE(window.dgdSubject->rowCount(), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SubGrade")), 1); // last year's row stays
        QVERIFY(window.cmdEdit->isEnabled() && window.cmdDelete->isEnabled());
    }

    // Another workstation stored the selection a moment before: nothing of
    // this save remains.
    void saveIsWholeOrNothing()
    {
        testsupport::MessageLog log;
        frmMarkTarget window;
        select(window, QStringLiteral("ONE"), QStringLiteral("TERM 1"));
        // Planted after the grid was loaded, so the window still takes the selection as new and
        // its save inserts. WRITING then clashes, and the READING grade of the same save must not
        // stay behind.
        exec(QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nClassId, TermID, nExamTypeID, nSubjectId, sSubGrade) "
                            "VALUES (7, 2, 1, 2, 1, 12, 'Z')"));
        window.cmdEdit_Click();
        setGrade(window, QStringLiteral("READING"), QStringLiteral("A"));
        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("You are trying to Save Duplicate  Data,Verify Data !")});
        // Edit mode stays on after the refusal, so the user can go on from what was typed.
        QVERIFY(window.isEditing());
        QCOMPARE(storedGrades(1, 2), QStringList{QStringLiteral("WRITING=Z")});
    }

    // With no class, term or type chosen the grid is empty; the save must answer with one error
    // message and write no row.
    void saveWithNothingShown()
    {
        testsupport::MessageLog log;
        frmMarkTarget window;
        window.cmdEdit_Click();
        window.cmdSave_Click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SubGrade")), 0);
    }
};

} // namespace tst_target_grades

// The test class has Q_OBJECT inside a .cpp, so its moc output must be included at the end of this
// same file, after the class is defined.
SCHOOL_TEST_MAIN(tst_target_grades::TargetGradesTest)
#include "tst_target_grades.moc"
