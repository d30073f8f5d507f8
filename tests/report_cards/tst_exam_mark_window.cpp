/*
 * Drives the mark sheet window frmExamMarkII as a user would, through its selectors, buttons, grid
 * and overlay lists, and checks what it shows, which messages it raises and what it stores in
 * PrimaryRepHdr and PrimaryRepDet. The database that init() seeds before every test function is
 * the shared state: the expected names, ids and grades trace back to its rows. The usual path is
 * to open the window, choose a card with chooseCard(), press Edit, enter a cell to open its list,
 * pick an entry, then save or cancel. MarkLayoutForm is a second, minimal ReportCardForm, used for
 * the mark check and mark box of a layout with marks and maxima.
 */
#include "platform/db/database.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "report_cards/exam_mark_window.h"
#include "report_cards/report_card_lists.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QtTest>

namespace tst_exam_mark_window {

using report_cards::frmExamMarkII;

namespace {

using reportcardtest::entries;
using reportcardtest::exec;
using reportcardtest::pick;

// The year the saved card is expected to carry. init() writes the same 3 as a literal in its
// INSERT statements, so the two must change together.
constexpr int kYear = 3;
// John, the student chooseCard() picks, as seeded in init().
const QString kStudent = QStringLiteral("1001");

// A column without a header item yields an empty string instead of being skipped, so a position in
// the result is also the column number in the grid.
QStringList headings(const QTableWidget* grid)
{
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

// The grid as shown, "subject|teacher|comment|grade|target" per row, the
// empty last row included.
QStringList shownRows(const frmExamMarkII& window)
{
    // An empty row therefore reads "||||". The texts alone do not show which ids lie behind them,
    // so the tests check those separately with cellId().
    return reportcardtest::gridTexts(window, {frmExamMarkII::SubjectColumn, frmExamMarkII::TeacherColumn, frmExamMarkII::CommentColumn,
                                             frmExamMarkII::GradeColumn, frmExamMarkII::TargetGradeColumn});
}

// The six text boxes joined in a fixed order: general comments, NT, NTB, Dormrpt, DOSrpt, HOSrpt.
// With all six empty the result is five bars, "|||||".
QString boxes(const frmExamMarkII& window)
{
    return QStringList{window.txtGeneralComments->text(), window.txtNT->text(), window.txtNTB->text(),
                       window.txtDormrpt->text(), window.txtDOSrpt->text(), window.txtHOSrpt->text()}
        .join(QLatin1Char('|'));
}

// The stored card of the student, "subject|comment|grade|target|effort|teacher" per row.
QStringList storedRows(int markId)
{
    // The order by subject id makes the result independent of the order in which the rows were
    // inserted, so the tests can compare whole lists.
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, nTeacherID FROM PrimaryRepDet "
                       "WHERE MarkID = ? ORDER BY nSubjectID"),
        {markId});
    // toInt() turns NULL into 0, so a comment or teacher stored as NULL and one stored as 0 look
    // the same here. Grades are not trimmed: a grade stored as a single blank shows as "| |",
    // while an empty effort shows as "||".
    QStringList found;
    while (rows.next())
        found << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(rows.value(0).toInt())
                     .arg(rows.value(1).toInt())
                     .arg(rows.value(2).toString(), rows.value(3).toString(), rows.value(4).toString())
                     .arg(rows.value(5).toInt());
    return found;
}

// The caller owns the window. Held in a local variable, it is destroyed when the test function
// ends, before init() seeds the data for the next one.
std::unique_ptr<frmExamMarkII> openWindow()
{
    return reportcardtest::openWindow<frmExamMarkII>(QStringLiteral("frmExamMarkII"));
}

// Class FORM 1, division A, the student, term 1 and the assessment type, as a user picks them.
void chooseCard(frmExamMarkII& window, const QString& examType = QStringLiteral("MID TERM"))
{
    // The order matters. A class pick empties the student and the assessment type, and a division
    // pick is what fills the student list, so the student can only be found after both. The type
    // comes last, when the rest of the card's key is set.
    pick(window.dbcClass, QStringLiteral("FORM 1"));
    pick(window.dbcDivision, QStringLiteral("A"));
    pick(window.dbcSubject, QStringLiteral("J.JOHN  DOE"));
    pick(window.dbcExamType, examType);
}

// The window shown on John's MID TERM card (chooseCard).
std::unique_ptr<frmExamMarkII> openShownCard()
{
    // The overlay checks need a shown window: isVisible() is false for a child widget as long as
    // its parents are not shown, whatever the child's own state.
    return reportcardtest::shownOn(openWindow(), [](frmExamMarkII& window) { chooseCard(window); });
}

void enterCell(frmExamMarkII& window, int row, int column)
{
    // Qt reports a cell change only when the current cell really changes, so a test that expects a
    // list to open has to enter a cell other than the current one.
    window.flxGrid->setCurrentCell(row, column);
}

// A member of the family with a mark-entry layout: admission number, name,
// mark, maximum mark, three spare columns and the pass mark.
class MarkLayoutForm : public report_cards::ReportCardForm {
public:
    // Form_Load() runs here and not in the base constructor's time: by now the object is a
    // MarkLayoutForm, so virtual calls made while loading reach the overrides below.
    MarkLayoutForm() : ReportCardForm(layout(), nullptr) { Form_Load(); }
    void LoadExamDetails() override {}
    void setFlexHeading() override {}
    void UpdateRecord() override {}
    // A student's row: admission number, mark, maximum and pass mark.
    void addRow(const QString& admnNo, const QString& mark, const QString& maximum, const QString& pass)
    {
        // Rows fill from the top, so the first call writes row 0 and the fifth row 4. An empty row
        // stays below the filled ones, as on the real sheets: after two calls, row 2 exists and is
        // blank.
        const int row = appendSheetRow();
        setCell(row, 0, admnNo);
        setCell(row, 1, QStringLiteral("STUDENT ") + admnNo);
        setCell(row, 2, mark);
        setCell(row, 3, maximum);
        setCell(row, 6, pass);
    }

private:
    static Settings layout()
    {
        Settings settings;
        settings.objectName = QStringLiteral("frmMarkLayout");
        settings.errorTitle = QStringLiteral("EXAM MARKSHEET");
        settings.classList = report_cards::classesAboveLevelQuery(2);
        // Seven widths, so columns 0 to 6. The indexes set under marks must agree with the columns
        // addRow() writes; columns 4 and 5 are left empty by it.
        settings.columnWidths = {800, 2000, 800, 800, 800, 800, 800};
        settings.marks.admnNo = 0;
        settings.marks.mark = 2;
        settings.marks.maximum = 3;
        settings.marks.passMark = 6;
        return settings;
    }
};

} // namespace

// A function named like a test with _data at the end feeds that test its rows; Qt Test runs the
// test once for each row.
class ExamMarkWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before each data row, so no test
    // sees what another one saved. The ids are fixed numbers, and the expectations below rely on
    // them.
    void init()
    {
        reportcardtest::startWithClassesOfEveryLevel();
        // SCIENCE has the lower id but is linked second and comes later in the alphabet. Finding
        // it preselected for FORM 2 thus shows that neither insertion order nor name decides which
        // group comes first.
        exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (5, 'SCIENCE'), (6, 'ARTS')"));
        exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (2, 6), (2, 5)"));
        reportcardtest::seedDivisions({QStringLiteral("A"), QStringLiteral("B")});
        // Class 2 (FORM 2) has a division in year 2 only. In year 3 it has none, which gives the
        // tests their class without divisions.
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                            "(3, 1, 'A', 0), (3, 1, 'B', 0), (2, 2, 'A', 0)"));
        reportcardtest::seedTermsAndExamTypes();
        exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (1, 'Good work'), (2, 'Can do better')"));
        // John has no middle name, which leaves two blanks in his list entry "J.JOHN  DOE". 1003
        // is inactive and, by the next insert, 1004 sits in division B, so neither may appear
        // among the students of division A.
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sinitials, smiddlename, slastname, sactive) VALUES "
                            "('1001', 'JOHN', 'J.', NULL, 'DOE', 'Y'), ('1002', 'MARY', NULL, 'W', 'ROE', 'Y'), "
                            "('1003', 'GONE', NULL, NULL, 'AWAY', 'N'), ('1004', 'BEN', NULL, NULL, 'B', 'Y')"));
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                            "('1001', 3, 1, 'A'), ('1002', 3, 1, 'A'), ('1003', 3, 1, 'A'), ('1004', 3, 1, 'B')"));
        reportcardtest::seedSubjectsAndParts();
        // Only subjects 1 and 2 are given to the class, yet the card lists their parts: 11
        // ALGEBRA, 12 GEOMETRY and 21 GRAMMAR.
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(3, 1, 0, 1, 6), (3, 1, 0, 2, 5)"));
        // Employee 12 has no other names and must be shown as plain "ANN", without a leading
        // blank.
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES "
                            "(207, 'MR', 'JOHN', 'ODHIAMBO'), (12, 'MS', NULL, 'ANN')"));
        // Subject 12 gets no teacher on purpose, so GEOMETRY covers the row with an empty teacher
        // name and code 0.
        exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) VALUES "
                            "(3, '207', 1, 'A', 11, 4), (3, '12', 1, 'A', 21, 4)"));
        // The only target grade: subject 11, term 3, assessment type 1. A new MID TERM card of
        // John therefore opens with B beside ALGEBRA and no other target.
        exec(QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nClassId, TermID, nExamTypeID, nSubjectId, sSubGrade) "
                            "VALUES (1, 3, 1, 3, 1, 11, 'B')"));
        // Saving a card needs this row: the section head's name stored with a secondary card is
        // HOSName, and failedSaveKeepsEditing() deletes the row to make the save fail.
        exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, prnc_name, HOPName, HOSName, HODName) VALUES "
                            "(1, 'HALVERIN', 'PRINCIPAL P', 'PRIMARY HEAD', 'SECONDARY HEAD', 'DEPT HEAD')"));
    }

    // Opening: the secondary classes, every term and type, nothing chosen,
    // browsing; the format box toggles its caption.
    void opensBrowsing()
    {
        // Declared before the window, so it is destroyed after it and still catches a message
        // raised while the window closes.
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Mark Sheet"));
        QCOMPARE(entries(window->dbcClass), (QStringList{"FORM 1", "FORM 2"}));
        QCOMPARE(entries(window->dbcTerm), (QStringList{"TERM 1", "TERM 2", "TERM 1"}));
        QCOMPARE(entries(window->dbcExamType), (QStringList{"MID TERM", "END TERM"}));
        QCOMPARE(entries(window->cmbCell), (QStringList{"Good work", "Can do better"}));
        for (const QComboBox* selector : reportcardtest::cardSelectors(*window))
            QCOMPARE(selector->currentIndex(), -1);
        QVERIFY(!window->mbEditing);
        QVERIFY(!window->mbSecondary);
        // Until a class is picked the grid carries these headings; the first pick of a secondary
        // class replaces them, as classPickCascades() checks.
        QCOMPARE(headings(window->flxGrid).mid(0, 5), (QStringList{"Admn No", "Subject", "Comment", "Achievement", "Effort"}));
        QCOMPARE(window->flxGrid->rowCount(), 1);
        QVERIFY(!window->flxGrid->isEnabled());
        QCOMPARE(window->cmdOprn.size(), 6);
        // Compare with the list in editingStates(): the first four buttons swap their state when
        // editing starts, while the two score sheet buttons stay enabled in both states.
        const QList<bool> enabled{true, false, false, true, true, true};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(window->cmdOprn.at(i)->isEnabled(), enabled.at(i));
        QCOMPARE(window->cmdOprn.at(4)->text(), QStringLiteral("&Score Sheet"));
        QCOMPARE(window->cmdOprn.at(5)->text(), QStringLiteral("&Score Sheet (Last Year)"));

        QVERIFY(window->chkFormat->isChecked());
        QCOMPARE(window->chkFormat->text(), QStringLiteral("Format I"));
        window->chkFormat->click();
        QCOMPARE(window->chkFormat->text(), QStringLiteral("Format II"));
        window->chkFormat->click();
        QCOMPARE(window->chkFormat->text(), QStringLiteral("Format I"));
        QVERIFY(log.messages().isEmpty());
    }

    // A class pick shows the first term and division, empties the student
    // and type, lays the grid out for the secondary card; the students come
    // with a division pick, those on the roll only.
    void classPickCascades()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openWindow();
        pick(window->dbcClass, QStringLiteral("FORM 1"));
        QCOMPARE(window->dbcTerm->currentText(), QStringLiteral("TERM 1"));
        QCOMPARE(window->dbcDivision->currentText(), QStringLiteral("A"));
        QCOMPARE(entries(window->dbcDivision), (QStringList{"A", "B"}));
        // The class pick shows division A by itself, but that does not load its students.
        QCOMPARE(window->dbcSubject->currentIndex(), -1);
        QCOMPARE(window->dbcSubject->count(), 0);
        QCOMPARE(window->dbcExamType->currentIndex(), -1);
        QVERIFY(window->mbSecondary);
        QCOMPARE(headings(window->flxGrid).mid(1, 4), (QStringList{"Subjects", "Teachers", "Comments", "Grade"}));
        QCOMPARE(headings(window->flxGrid).at(5), QStringLiteral("Target Grade"));
        QVERIFY(window->flxGrid->isColumnHidden(0) && window->flxGrid->isColumnHidden(6));
        // init() links no group to FORM 1, so its group box is disabled and empty. FORM 2 has two
        // groups, and below the box comes on with the first of them shown.
        QVERIFY(!window->dbcGroup->isEnabled());
        QCOMPARE(window->dbcGroup->currentIndex(), -1);

        // A is already showing. Picking it again is still needed, because only a pick of the
        // division fills the student list.
        pick(window->dbcDivision, QStringLiteral("A"));
        QCOMPARE(entries(window->dbcSubject), (QStringList{"J.JOHN  DOE", "MARY W ROE"}));
        // The entry shows the name but carries the admission number as its data, which is the key
        // a card is stored under.
        QCOMPARE(window->dbcSubject->itemData(1).toString(), QStringLiteral("1002"));
        pick(window->dbcSubject, QStringLiteral("MARY W ROE"));

        // Another class: the student list stays until the next division pick.
        pick(window->dbcClass, QStringLiteral("FORM 2"));
        QCOMPARE(window->dbcSubject->currentIndex(), -1);
        QCOMPARE(window->dbcSubject->count(), 2);
        QCOMPARE(window->dbcDivision->count(), 0);
        QVERIFY(window->dbcGroup->isEnabled());
        QCOMPARE(window->dbcGroup->currentText(), QStringLiteral("SCIENCE"));
        QVERIFY(log.messages().isEmpty());
    }

    void examTypePickNeedsChoices_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("dropTerm");
        QTest::addColumn<QString>("message");
        // With nothing chosen, division and term are missing too, yet only the class is asked for:
        // the check stops at the first gap, in the order class, division, term.
        QTest::newRow("no class") << QString() << false << "Please select a class";
        QTest::newRow("class without divisions") << "FORM 2" << false << "Please select a Division";
        QTest::newRow("no term") << "FORM 1" << true << "Please select a term";
    }
    void examTypePickNeedsChoices()
    {
        QFETCH(QString, className);
        QFETCH(bool, dropTerm);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openWindow();
        if (!className.isEmpty())
            pick(window->dbcClass, className);
        // The class pick has selected a term by itself, so this case can only be reached by
        // clearing the term afterwards.
        if (dropTerm)
            window->dbcTerm->setCurrentIndex(-1);
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        // Exactly one message, and the grid keeps only its empty row: a refused pick loads
        // nothing.
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(window->flxGrid->rowCount(), 1);
    }

    void editNeedsChoices_data()
    {
        QTest::addColumn<int>("picks");
        QTest::addColumn<QString>("message");
        // The number says how far the choices go: 0 none, 1 a class without divisions, 2 a class
        // that brings its own division and term but no student, 3 a student too, with the term
        // cleared again. Each row must stop at its own message, which fixes the order class,
        // division, student, term.
        QTest::newRow("nothing") << 0 << "Select class from the given list!!";
        QTest::newRow("class without divisions") << 1 << "Select division from the given list!!";
        QTest::newRow("no student") << 2 << "Select Student from the given list!!";
        QTest::newRow("no term") << 3 << "Select exam term from the given list!!";
    }
    void editNeedsChoices()
    {
        QFETCH(int, picks);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openWindow();
        if (picks == 1)
            pick(window->dbcClass, QStringLiteral("FORM 2"));
        if (picks >= 2)
            pick(window->dbcClass, QStringLiteral("FORM 1"));
        if (picks == 3) {
            pick(window->dbcDivision, QStringLiteral("A"));
            pick(window->dbcSubject, QStringLiteral("J.JOHN  DOE"));
            log.clear(); // the student pick without a type asks for one
            // Cleared last, because the class pick above had set a term.
            window->dbcTerm->setCurrentIndex(-1);
        }
        window->cmdOprn.editButton()->click();
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().title, QStringLiteral("Mark Setup"));
        // A refused Edit leaves the window browsing with the Edit button still enabled, so the
        // user can choose what is missing and press it again.
        QVERIFY(!window->mbEditing);
        QVERIFY(window->cmdOprn.editButton()->isEnabled());
    }

    // Edit locks the class and type, Save and Cancel come on; a division,
    // student or term pick ends editing and reloads; Cancel empties the window.
    void editingStates()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openShownCard();
        // Three subject rows and the empty one below them.
        QCOMPARE(window->flxGrid->rowCount(), 4);
        window->cmdOprn.editButton()->click();
        QVERIFY(window->mbEditing);
        QVERIFY(window->flxGrid->isEnabled());
        QVERIFY(!window->dbcClass->isEnabled() && !window->dbcExamType->isEnabled());
        QVERIFY(window->dbcDivision->isEnabled() && window->dbcTerm->isEnabled() && window->dbcSubject->isEnabled());
        const QList<bool> editing{false, true, true, false, true, true};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(window->cmdOprn.at(i)->isEnabled(), editing.at(i));

        // Unsaved input in a box, in a second box and in a cell. The term pick that follows has to
        // throw it away, which the checks on the reloaded card confirm.
        window->txtGeneralComments->setText(QStringLiteral("typed"));
        window->txtNT->setText(QStringLiteral("5 May"));
        window->setCell(0, frmExamMarkII::GradeColumn, QStringLiteral("A"));
        // The term box already reads TERM 1 after the class pick, so editing ends on the pick
        // itself and does not need a different text.
        pick(window->dbcTerm, QStringLiteral("TERM 1"));
        QVERIFY(!window->mbEditing);
        QVERIFY(!window->flxGrid->isEnabled());
        QVERIFY(window->dbcClass->isEnabled());
        QVERIFY(window->cmdOprn.exitButton()->isEnabled());
        QCOMPARE(window->cellText(0, frmExamMarkII::GradeColumn), QString()); // reloaded
        QCOMPARE(window->txtGeneralComments->text(), QString());

        window->cmdOprn.editButton()->click();
        window->txtNT->setText(QStringLiteral("5 May"));
        // Leaves a list open, so that Cancel is also tested for hiding the overlay along with
        // emptying the card.
        enterCell(*window, 0, frmExamMarkII::CommentColumn);
        QVERIFY(window->cmbCell->isVisible());
        window->cmdOprn.cancelButton()->click();
        QVERIFY(!window->mbEditing);
        QVERIFY(!window->cmbCell->isVisible());
        for (const QComboBox* selector : reportcardtest::cardSelectors(*window))
            QCOMPARE(selector->currentIndex(), -1);
        // Cancel clears the choices but keeps the class and student lists filled, and the grid
        // keeps its secondary headings.
        QCOMPARE(window->dbcSubject->count(), 2);
        QCOMPARE(window->dbcClass->count(), 2);
        QCOMPARE(window->flxGrid->rowCount(), 1);
        QCOMPARE(boxes(*window), QStringLiteral("|||||"));
        QCOMPARE(headings(window->flxGrid).at(1), QStringLiteral("Subjects"));
        QVERIFY(log.messages().isEmpty());
    }

    // In an active window a pick from a list leaves the grid on the cell it
    // was made for: the focus goes back to the grid, not on to the next cell
    // (which would open its list).
    void pickKeepsTheCellInAnActiveWindow()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openWindow();
        // QApplication::focusWidget() returns a widget only while one of the application's windows
        // is active, so the focus checks below need more than a shown window.
        QVERIFY(testsupport::showActive(window.get()));
        chooseCard(*window);
        window->cmdOprn.editButton()->click();
        enterCell(*window, 0, frmExamMarkII::CommentColumn);
        QCOMPARE(QApplication::focusWidget(), window->cmbCell);
        const int better = window->cmbCell->findText(QStringLiteral("Can do better"));
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is raised by hand.
        window->cmbCell->setCurrentIndex(better);
        emit window->cmbCell->activated(better);
        QCOMPARE(window->cellText(0, frmExamMarkII::CommentColumn), QStringLiteral("Can do better"));
        // QCOMPARE wants both sides to be of one type, hence the int() around the enum value.
        QCOMPARE(window->flxGrid->currentColumn(), int(frmExamMarkII::CommentColumn));
        QCOMPARE(window->flxGrid->currentRow(), 0);
        QVERIFY(!window->cmbCell->isVisible());
        QVERIFY(!window->cmbGrade->isVisible());
        QCOMPARE(QApplication::focusWidget(), window->flxGrid);

        enterCell(*window, 0, frmExamMarkII::GradeColumn);
        QCOMPARE(QApplication::focusWidget(), window->cmbGrade);
        pick(window->cmbGrade, QStringLiteral("B"));
        // Had the grid moved on to the next cell, the grade list would have opened again over the
        // target grade; the two checks that follow would notice that.
        QCOMPARE(window->flxGrid->currentColumn(), int(frmExamMarkII::GradeColumn));
        QVERIFY(!window->cmbGrade->isVisible());
        QVERIFY(!window->txtCell->isVisible());
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
    }

    // The lists appear over comment and grade cells of subject rows only
    // while editing; a pick writes its own cell only.
    void overlaysWhileEditing()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openShownCard();
        // Without editing, entering these cells opens nothing. The last one entered is row 1, so
        // the first cell entered after Edit is a real change of cell.
        enterCell(*window, 0, frmExamMarkII::CommentColumn);
        enterCell(*window, 1, frmExamMarkII::GradeColumn);
        QVERIFY(!window->cmbCell->isVisible());
        QVERIFY(!window->cmbGrade->isVisible());

        window->cmdOprn.editButton()->click();
        enterCell(*window, 0, frmExamMarkII::CommentColumn);
        QVERIFY(window->cmbCell->isVisible());
        // visualRect() is measured from the grid's viewport. The list matches it only when placed
        // in those same coordinates, without an offset for the headers.
        const QRect cell = window->flxGrid->visualRect(window->flxGrid->model()->index(0, frmExamMarkII::CommentColumn));
        QCOMPARE(window->cmbCell->geometry().topLeft(), cell.topLeft());
        QCOMPARE(window->cmbCell->width(), cell.width());

        // The grade list opens over another row while the comment list stays.
        window->setCell(1, frmExamMarkII::GradeColumn, QStringLiteral("B +"));
        enterCell(*window, 1, frmExamMarkII::GradeColumn);
        QVERIFY(window->cmbGrade->isVisible());
        QVERIFY(window->cmbCell->isVisible());
        QCOMPARE(window->cmbGrade->currentText(), QString());
        QCOMPARE(entries(window->cmbGrade), (QStringList{"A", "B", "C", "D", "E", "F", "N"}));
        QCOMPARE(window->cellText(1, frmExamMarkII::GradeColumn), QStringLiteral("B +"));

        // The comment pick goes to the comment cell it was opened over.
        const int better = window->cmbCell->findText(QStringLiteral("Can do better"));
        // The current cell is now the grade in row 1, while the comment list was opened over row
        // 0. The pick must follow the cell the list was opened for, not the current one.
        window->cmbCell->setCurrentIndex(better);
        emit window->cmbCell->activated(better);
        QVERIFY(!window->cmbCell->isVisible());
        QCOMPARE(window->cellText(0, frmExamMarkII::CommentColumn), QStringLiteral("Can do better"));
        // The text alone is not enough: the save stores CommentID, so the cell has to carry id 2
        // of "Can do better". The checks after it make sure that the teacher and the other row's
        // grade were left alone.
        QCOMPARE(window->cellId(0, frmExamMarkII::CommentColumn).toInt(), 2);
        QCOMPARE(window->cellText(0, frmExamMarkII::TeacherColumn), QStringLiteral("JOHN ODHIAMBO"));
        QCOMPARE(window->cellId(0, frmExamMarkII::TeacherCodeColumn).toInt(), 207);
        QCOMPARE(window->cellText(1, frmExamMarkII::GradeColumn), QStringLiteral("B +"));

        pick(window->cmbGrade, QStringLiteral("D"));
        QVERIFY(!window->cmbGrade->isVisible());
        QCOMPARE(window->cellText(1, frmExamMarkII::GradeColumn), QStringLiteral("D"));

        // The empty last row has no subject: no list over it.
        enterCell(*window, 3, frmExamMarkII::CommentColumn);
        QVERIFY(!window->cmbCell->isVisible());
        enterCell(*window, 3, frmExamMarkII::TargetGradeColumn);
        QVERIFY(!window->cmbGrade->isVisible());
        QVERIFY(!window->txtCell->isVisible());
        QVERIFY(log.messages().isEmpty());
    }

    // A letter typed before the list drops down offers its five forms, the letter as typed.
    void gradeForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        // The leading blank is dropped but the case is kept: " b" offers "b + +", "b +", "b", "b
        // -" and "b - -".
        QTest::newRow("upper case") << "C" << "C - -";
        QTest::newRow("lower case, blanks") << " b" << "b + +";
    }
    void gradeForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        std::unique_ptr<frmExamMarkII> window = openShownCard();
        window->cmdOprn.editButton()->click();
        enterCell(*window, 2, frmExamMarkII::TargetGradeColumn);
        QVERIFY(window->cmbGrade->isVisible());
        // Typing alone does not change the entries; opening the list replaces the plain letters
        // with the five forms. It is closed again at once, so that no popup stays open during the
        // checks.
        window->cmbGrade->setEditText(typed);
        window->cmbGrade->showPopup();
        window->cmbGrade->hidePopup();
        const QString letter = typed.trimmed();
        QCOMPARE(entries(window->cmbGrade), (QStringList{letter + " + +", letter + " +", letter, letter + " -",
                                                         letter + " - -"}));
        pick(window->cmbGrade, chosen);
        QCOMPARE(window->cellText(2, frmExamMarkII::TargetGradeColumn), chosen);
        // Target grade and grade share the same list widget, so this makes sure the pick went into
        // the column it was opened over.
        QCOMPARE(window->cellText(2, frmExamMarkII::GradeColumn), QString());
    }

    // A new card: each sub-subject of the class's subjects, its teacher and
    // target grade, comments in blue; one empty row below.
    void loadsDefaults()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openWindow();
        // Text present before the card is chosen. Loading a card that is not stored yet must clear
        // it, or it would be saved with the next student.
        window->txtDormrpt->setText(QStringLiteral("left over"));
        chooseCard(*window);
        // ALGEBRA gets teacher 207 and target B, GEOMETRY has neither, and GRAMMAR has teacher 12
        // but no target grade.
        QCOMPARE(shownRows(*window), (QStringList{"ALGEBRA|JOHN ODHIAMBO|||B", "GEOMETRY||||",
                                                  "GRAMMAR|ANN|||", "||||"}));
        QCOMPARE(window->cellId(0, frmExamMarkII::SubjectIdColumn).toInt(), 11);
        QCOMPARE(window->cellId(2, frmExamMarkII::TeacherCodeColumn).toInt(), 12);
        QCOMPARE(window->flxGrid->item(1, frmExamMarkII::CommentColumn)->foreground().color(), QColor(0, 0, 255));
        QCOMPARE(boxes(*window), QStringLiteral("|||||"));
        QVERIFY(log.messages().isEmpty());
    }

    // A stored card: its rows by subject, a comment and a teacher gone under
    // an earlier release shown by their keys, marked so, to be saved again as
    // they stand; no teacher named, none shown; the texts trimmed.
    void loadsStoredCard()
    {
        // No columns are named, so the values depend on the column order of PrimaryRepHdr. The key
        // is John in class 1, division A, term 3, assessment type 2, which is END TERM. The blanks
        // around the texts are there to be trimmed on loading.
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr VALUES (7, 1, 'A', 0, '1001', 3, 2, ' 5 May ', 'at 2', 3, "
                            "' Fine ', 'H', 'D', 'P', 'Dorm ', 'Dir', ' Head')"));
        // Inserted as 21, 11, 12 to show that the card sorts by subject. Comment 9 and teacher 99
        // exist in no table; comment 0 and teacher NULL mean that none was given and must leave
        // their cells empty.
        exec(QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, nTeacherID) "
                            "VALUES (7, 21, 1, 'B +', 'A', '', 12), (7, 11, 0, ' ', ' ', '', NULL), (7, 12, 9, 'C', ' ', '', 99)"));
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openWindow();
        chooseCard(*window, QStringLiteral("END TERM"));
        QCOMPARE(shownRows(*window),
                 (QStringList{"ALGEBRA||||",
                              "GEOMETRY|member of staff 99 - no longer exists|comment 9 - no longer exists|C|",
                              "GRAMMAR|ANN|Good work|B +|A", "||||"}));
        QCOMPARE(window->cellId(2, frmExamMarkII::CommentColumn).toInt(), 1);
        QCOMPARE(window->cellId(0, frmExamMarkII::TeacherCodeColumn).toInt(), 0);
        // The keys survive behind the substitute texts, and that is what lets the save below write
        // 9 and 99 back.
        QCOMPARE(window->cellId(1, frmExamMarkII::TeacherCodeColumn).toInt(), 99);
        QCOMPARE(window->cellId(1, frmExamMarkII::CommentColumn).toInt(), 9);
        QCOMPARE(boxes(*window), QStringLiteral("Fine|5 May|at 2|Dorm|Dir|Head"));
        QVERIFY(log.messages().isEmpty());
        // Edit and save without changing anything: opening and storing a card must not lose
        // references that can no longer be resolved.
        window->cmdOprn.editButton()->click();
        window->cmdOprn.saveButton()->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepDet WHERE MarkID = 7 AND nSubjectID = 12 "
                                                   "AND CommentID = 9 AND nTeacherID = 99")),
                 1);

        // The same student under the other type has no card: the defaults.
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        QCOMPARE(window->flxGrid->rowCount(), 4);
        QCOMPARE(window->cellText(0, frmExamMarkII::TargetGradeColumn), QStringLiteral("B"));
    }

    // Saving through the window: the card under the key with its texts and
    // rows, browsing afterwards; saved again, one card under the same id.
    void savesThroughWindow()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openShownCard();
        window->cmdOprn.editButton()->click();
        enterCell(*window, 0, frmExamMarkII::CommentColumn);
        pick(window->cmbCell, QStringLiteral("Good work"));
        enterCell(*window, 0, frmExamMarkII::GradeColumn);
        pick(window->cmbGrade, QStringLiteral("A"));
        // The apostrophe would end a string literal if the text were pasted into the SQL. The
        // blanks at both ends test trimming: the remark is stored without them, while the text
        // typed into txtNT keeps its own and is trimmed only when loaded.
        window->txtGeneralComments->setText(QStringLiteral(" Works o'er hard "));
        window->txtNT->setText(QStringLiteral(" 5 May "));
        window->txtDOSrpt->setText(QStringLiteral("Keep it up"));
        window->cmdOprn.saveButton()->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(!window->mbEditing);
        QVERIFY(!window->flxGrid->isEnabled());
        QVERIFY(window->cmdOprn.editButton()->isEnabled());
        QVERIFY(!window->cmdOprn.saveButton()->isEnabled());

        QSqlQuery head = modMain::gcnMain().exec(
            QStringLiteral("SELECT MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, nYearID, Remark, "
                           "vNextTerm, VDirectorRpt, vSectionHeadName FROM PrimaryRepHdr"));
        QVERIFY(head.next());
        // The id is read back and not assumed, as the window allots it; the later checks compare
        // against this value.
        const int markId = head.value(0).toInt();
        QCOMPARE(head.value(1).toInt(), 1);
        QCOMPARE(head.value(2).toString(), QStringLiteral("A"));
        QCOMPARE(head.value(3).toString(), kStudent);
        QCOMPARE(head.value(4).toInt(), 3); // TERM 1 of the signed-in year
        QCOMPARE(head.value(5).toInt(), 1);
        QCOMPARE(head.value(6).toInt(), kYear);
        QCOMPARE(head.value(7).toString(), QStringLiteral("Works o'er hard"));
        QCOMPARE(head.value(8).toString(), QStringLiteral(" 5 May "));
        QCOMPARE(head.value(9).toString(), QStringLiteral("Keep it up"));
        QCOMPARE(head.value(10).toString(), QStringLiteral("SECONDARY HEAD"));
        QVERIFY(!head.next());
        // Row 11 holds comment 1, grade A, the default target B and teacher 207, so defaults are
        // saved even when untouched. In the other rows a missing comment is 0 and each missing
        // grade a single blank; GEOMETRY has no teacher and reads 0.
        QCOMPARE(storedRows(markId), (QStringList{"11|1|A|B||207", "12|0| | ||0", "21|0| | ||12"}));

        // Another card takes the next id; the first, saved again, keeps its own.
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, nYearID) "
                            "VALUES (40, 1, 'A', '1002', 3, 1, 3)"));
        // Picking the student again loads the card from the database, so the remark checked next
        // is the stored one.
        pick(window->dbcSubject, QStringLiteral("J.JOHN  DOE"));
        QCOMPARE(window->txtGeneralComments->text(), QStringLiteral("Works o'er hard"));
        window->cmdOprn.editButton()->click();
        enterCell(*window, 2, frmExamMarkII::GradeColumn);
        pick(window->cmbGrade, QStringLiteral("N"));
        window->cmdOprn.saveButton()->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepHdr WHERE sAdmnno = ?"), {kStudent}), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepHdr WHERE MarkID = ? AND sAdmnno = ?"),
                                    {markId, kStudent}),
                 1);
        // Only the grade of subject 21 differs from the first save, and each subject still has one
        // row: the second save replaced the details and did not add to them.
        QCOMPARE(storedRows(markId), (QStringList{"11|1|A|B||207", "12|0| | ||0", "21|0|N| ||12"}));
    }

    // A save the database refuses leaves the window editing and the stored card as it was.
    void failedSaveKeepsEditing()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openWindow();
        chooseCard(*window);
        // Deleted after the card has loaded, so only the save meets the missing row.
        exec(QStringLiteral("DELETE FROM SchoolInfo"));
        window->cmdOprn.editButton()->click();
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("EXAM MARKSHEET"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QVERIFY(window->mbEditing);
        QVERIFY(window->cmdOprn.saveButton()->isEnabled());
        // No header is left behind either, so the failed save has not stored half a card.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepHdr")), 0);
    }

    // Edit needs no assessment type, but the save does: nothing is stored under none.
    void saveNeedsAnAssessmentType()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmExamMarkII> window = openWindow();
        chooseCard(*window);
        // Cleared after the card was shown, since Edit checks class, division, student and term
        // but not the type.
        window->dbcExamType->setCurrentIndex(-1);
        window->cmdOprn.editButton()->click();
        QVERIFY(window->mbEditing);
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("EXAM MARKSHEET"));
        QVERIFY(window->mbEditing);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepHdr")), 0);
    }

    // The mark check of a mark-entry layout lists the rows above their maximum;
    // a mark or maximum that is no mark is refused first, naming the row, with
    // its cell made current and its text kept.
    void markCheckOfMarkLayouts()
    {
        testsupport::MessageLog log;
        MarkLayoutForm form;
        form.addRow(QStringLiteral("1001"), QStringLiteral("35"), QStringLiteral("40"), QStringLiteral("20"));
        form.addRow(QStringLiteral("1002"), QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("20"));
        // 35 of 40 passes, and so does 40 of 40: a mark equal to its maximum is allowed. The empty
        // last row does not trouble the check.
        QVERIFY(form.ValidInput());
        form.addRow(QStringLiteral(" 1003 "), QStringLiteral("41"), QStringLiteral("40"), QStringLiteral("20"));
        // 12.5 against 12 shows that fractions count; cut to whole numbers, this mark would pass.
        form.addRow(QStringLiteral("1004"), QStringLiteral("12.5"), QStringLiteral("12"), QStringLiteral("20"));
        QVERIFY(!form.ValidInput());
        // One message names all the offending rows, joined by commas, with the blanks around 1003
        // removed.
        QCOMPARE(log.texts(), QStringList{"Mark scored by the student (admission No : '1003,1004') is greater than Max. Mark"});
        QCOMPARE(log.messages().first().title, QStringLiteral("Mark Setup"));

        log.clear();
        // Rows 1003 and 1004 are still above their maximum, yet only this row is reported:
        // unreadable numbers are looked for before any marks are compared.
        form.addRow(QStringLiteral("1005"), QStringLiteral("12"), QStringLiteral("x"), QStringLiteral("20"));
        QVERIFY(!form.ValidInput());
        QCOMPARE(log.texts(), QStringList{"STUDENT 1005: \"x\" is not a number: type digits with at most one decimal point."});
        QCOMPARE(log.messages().first().title, QStringLiteral("Mark Setup"));
        // Row 4 is the fifth row added, and column 3 holds the maximum, so the user lands on the
        // very cell that has to be corrected.
        QCOMPARE(form.flxGrid->currentRow(), 4);
        QCOMPARE(form.flxGrid->currentColumn(), 3);
        QCOMPARE(form.cellText(4, 3), QStringLiteral("x"));
    }

    // The mark box of a mark-entry layout: digits only, Enter moves down when
    // the mark is within the maximum, Ctrl+Down past the last row is refused,
    // and the mark is coloured against the pass mark.
    void markBoxOfMarkLayouts()
    {
        testsupport::MessageLog log;
        MarkLayoutForm form;
        form.show();
        form.addRow(QStringLiteral("1001"), QString(), QStringLiteral("40"), QStringLiteral("20"));
        form.addRow(QStringLiteral("1002"), QString(), QStringLiteral("40"), QStringLiteral("20"));
        // Set directly, since this form is put into editing without pressing Edit. The mark box is
        // likewise shown by hand over the mark in row 0.
        form.mbEditing = true;
        form.flxGrid->setCurrentCell(0, 2);
        form.txtCell->show();
        form.txtCell->setText(QStringLiteral("45"));
        // A mark above its maximum still reaches the cell, in blue because 45 is not below the
        // pass mark of 20. Only the move to the next row is held back.
        QCOMPARE(form.cellText(0, 2), QStringLiteral("45"));
        QCOMPARE(form.flxGrid->item(0, 2)->foreground().color(), QColor(0, 0, 255));
        QTest::keyClick(form.txtCell, Qt::Key_Return);
        QCOMPARE(log.texts(), (QStringList{"Mark secured should be less than Max.Mark",
                                           "Mark secured should be less than Max.Mark"}));
        QCOMPARE(form.flxGrid->currentRow(), 0);
        QTest::keyClick(form.txtCell, Qt::Key_A);
        QCOMPARE(form.txtCell->text(), QStringLiteral("45"));
        // 15 is within the maximum of 40, so Enter may move on, but it is below the pass mark of
        // 20 and turns red.
        form.txtCell->setText(QStringLiteral("15"));
        QCOMPARE(form.flxGrid->item(0, 2)->foreground().color(), QColor(255, 0, 0));
        // Drops the two earlier warnings, so the next check speaks only for the second Enter.
        log.clear();
        QTest::keyClick(form.txtCell, Qt::Key_Return);
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(form.flxGrid->currentRow(), 1);

        // Row 2 is the empty row below the two students, the last one in the grid, so Ctrl+Down
        // has nowhere to go and must leave the current row as it is.
        form.flxGrid->setCurrentCell(2, 2);
        form.txtCell->show();
        form.txtCell->clear();
        QTest::keyClick(form.txtCell, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(form.flxGrid->currentRow(), 2);
        QCOMPARE(log.messages().size(), 1);
        // The title is the errorTitle given in layout().
        QCOMPARE(log.messages().first().title, QStringLiteral("EXAM MARKSHEET"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
    }
};

} // namespace tst_exam_mark_window

// The .moc include has to stay below the class: it holds the meta-object code for a Q_OBJECT class
// defined in a .cpp, and the program does not link without it.
SCHOOL_TEST_MAIN(tst_exam_mark_window::ExamMarkWindowTest)
#include "tst_exam_mark_window.moc"
