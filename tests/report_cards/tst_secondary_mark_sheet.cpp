#include "platform/db/database.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "report_cards/secondary_mark_sheet_window.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_secondary_mark_sheet {

using report_cards::frmSecondaryMarkSheet;

namespace {

using reportcardtest::exec;
using reportcardtest::pick;
using reportcardtest::pickAt;

constexpr int kYear = 3;
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

std::unique_ptr<frmSecondaryMarkSheet> openWindow()
{
    return reportcardtest::openWindow<frmSecondaryMarkSheet>(QStringLiteral("frmSecondaryMarkSheet"));
}

// FORM 1, division A, TERM 1, MID TERM and the student at that place of the list, as a user picks them.
void chooseSheet(frmSecondaryMarkSheet& window, int student = 0)
{
    pick(window.dbcClass, QStringLiteral("FORM 1"));
    pick(window.dbcDivision, QStringLiteral("A"));
    pick(window.dbcExamType, QStringLiteral("MID TERM"));
    pickAt(window.dbcSubject, student);
}

// The window shown on the sheet of the student at that place of the list (chooseSheet).
std::unique_ptr<frmSecondaryMarkSheet> openShownSheet(int student = 0)
{
    return reportcardtest::shownOn(openWindow(), [student](frmSecondaryMarkSheet& window) { chooseSheet(window, student); });
}

// The window shown on the first student's sheet, editing.
std::unique_ptr<frmSecondaryMarkSheet> openEditingSheet()
{
    std::unique_ptr<frmSecondaryMarkSheet> window = openShownSheet();
    window->cmdOprn.editButton()->click();
    return window;
}

// The grid as shown, "subject|teacher|mark|code|maximum" per row, the empty last row included.
QStringList shownRows(const frmSecondaryMarkSheet& window)
{
    return reportcardtest::gridTexts(window, {frmSecondaryMarkSheet::SubjectColumn, frmSecondaryMarkSheet::TeacherColumn, frmSecondaryMarkSheet::MarkColumn,
                                             frmSecondaryMarkSheet::TeacherCodeColumn, frmSecondaryMarkSheet::MaxMarkColumn});
}

// Enters a cell and types into the mark box laid over it, as a user does.
void type(frmSecondaryMarkSheet& window, int row, int column, const QString& text)
{
    window.flxGrid->setCurrentCell(row, column);
    QVERIFY(window.txtCell->isVisible());
    window.txtCell->setText(text);
}

QColor markColour(const frmSecondaryMarkSheet& window, int row)
{
    return window.flxGrid->item(row, frmSecondaryMarkSheet::MarkColumn)->foreground().color();
}

// Rows of a query, their cells trimmed and joined by "|".
QStringList rowsOf(const QString& sql, const QVariantList& params = {})
{
    return reportcardtest::queryRows(sql, params, QStringLiteral("~"), true);
}

QStringList storedHeads()
{
    return rowsOf(QStringLiteral("SELECT MarkID, nClassID, nDivisionid, nReserved, sAdmnno, Termid, nExamTypeID, "
                                 "nYearID FROM SecondaryMarkHeader ORDER BY MarkID"));
}

// A sheet's subject rows, "subject|mark|teacher|maximum", marks as numbers.
QStringList storedMarks(int markId)
{
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT nSubjectID, nMark, nTeacherID, nMaxMark FROM SecondaryMarkDetail WHERE MarkID = ? "
                       "ORDER BY nSubjectID"),
        {markId});
    QStringList found;
    while (rows.next())
        found << QStringLiteral("%1|%2|%3|%4")
                     .arg(rows.value(0).toInt())
                     .arg(rows.value(1).toDouble())
                     .arg(rows.value(2).toInt())
                     .arg(rows.value(3).toDouble());
    return found;
}

QStringList cardRows()
{
    return rowsOf(QStringLiteral("SELECT MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, nTeacherID "
                                 "FROM PrimaryRepDet ORDER BY MarkID, nSubjectID"));
}

} // namespace

class SecondaryMarkSheetTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        reportcardtest::startWithClassesOfEveryLevel();
        reportcardtest::seedDivisions({QStringLiteral("A"), QStringLiteral("B")});
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                            "(3, 1, 'A', 0), (3, 1, 'B', 0), (3, 2, 'A', 0)"));
        // Last year's TERM 1 comes first in the list; a sheet is saved under this year's.
        reportcardtest::seedTermsAndExamTypes();
        // Two students of FORM 1 A share a name, and a third in FORM 2 has it too.
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sinitials, smiddlename, slastname, sactive) VALUES "
                            "('0999', 'JOHN', 'J.', NULL, 'DOE', 'Y'), ('1001', 'JOHN', 'J.', NULL, 'DOE', 'Y'), "
                            "('1002', 'MARY', NULL, 'W', 'O''BRIEN', 'Y'), ('1005', 'JOHN', 'J.', NULL, 'DOE', 'Y')"));
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                            "('0999', 3, 2, 'A'), ('1001', 3, 1, 'A'), ('1002', 3, 1, 'A'), ('1005', 3, 1, 'A')"));
        reportcardtest::seedFormOneSubjects();
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES "
                            "(207, 'MR', 'JOHN', 'ODHIAMBO'), (12, 'MS', NULL, 'ANN'), (300, 'MR', 'OLD', 'HAND')"));
        // Algebra's teacher of this year wins over last year's; Geometry has only last year's.
        exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) VALUES "
                            "(2, '300', 1, 'A', 11, 4), (3, '207', 1, 'A', 11, 4), (2, '300', 1, 'A', 12, 4), "
                            "(3, '12', 1, 'A', 21, 4)"));
        exec(QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nClassId, TermID, nExamTypeID, nSubjectId, sSubGrade) "
                            "VALUES (1, 3, 1, 3, 1, 11, 'B'), (2, 3, 1, 3, 1, 21, ' C+ '), (3, 3, 1, 1, 1, 12, 'X')"));
    }

    // A new sheet: each subject once with its teacher, marks empty; Edit
    // opens the mark box over the mark and maximum cells of subject rows only.
    void newSheetAndItsMarkBox()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmSecondaryMarkSheet> window = openWindow();
        QVERIFY(window);
        window->show();
        QCOMPARE(window->windowTitle(), QStringLiteral("Secondary Mark Sheet"));
        QVERIFY(window->cmdOprn.cancelButton()->isEnabled());
        chooseSheet(*window);
        QCOMPARE(window->dbcSubject->currentText(), QStringLiteral("J.JOHN  DOE"));
        QCOMPARE(shownRows(*window), (QStringList{"ALGEBRA|JOHN ODHIAMBO||207|", "GEOMETRY|OLD HAND||300|",
                                                  "GRAMMAR|ANN||12|", "||||"}));
        QCOMPARE(window->flxGrid->horizontalHeaderItem(frmSecondaryMarkSheet::MaxMarkColumn)->text(),
                 QStringLiteral("Max. Mark"));

        window->flxGrid->setCurrentCell(0, frmSecondaryMarkSheet::MarkColumn);
        QVERIFY(!window->txtCell->isVisible());
        window->cmdOprn.editButton()->click();
        for (const int column : {int(frmSecondaryMarkSheet::MarkColumn), int(frmSecondaryMarkSheet::MaxMarkColumn)}) {
            window->flxGrid->setCurrentCell(1, column);
            QVERIFY(window->txtCell->isVisible());
            const QRect cell = window->flxGrid->visualRect(window->flxGrid->model()->index(1, column));
            QCOMPARE(window->txtCell->geometry().topLeft(), cell.topLeft());
        }
        window->flxGrid->setCurrentCell(1, frmSecondaryMarkSheet::TeacherColumn);
        QVERIFY(!window->txtCell->isVisible());
        window->flxGrid->setCurrentCell(3, frmSecondaryMarkSheet::MarkColumn);
        QVERIFY(!window->txtCell->isVisible());

        // Nothing saved yet: the sheet's report opens with its notice.
        window->cmdOprn.at(frmSecondaryMarkSheet::ScoreSheetButton)->click();
        QVERIFY(log.texts().isEmpty());
        QVERIFY(window->lastPreview);
    }

    // Enter in "Max. Mark :" writes the box's number into every subject row;
    // a text that is no mark is refused, saying why, and the rows stay empty.
    void enterInMaxMarkBox_data()
    {
        using namespace testsupport;
        addNumberBoxColumns();
        const QString range = outOfRange(QStringLiteral("0"), QStringLiteral("99999.99"));
        addNumberBoxRows("txtMaxMark", QStringLiteral("62.5"),
                         {range, notANumber("12.50.0"), notANumber("31/02/2025"), belowZero(), range,
                          QStringLiteral("=0"), QStringLiteral("=62.5")});
        QTest::newRow("number") << "txtMaxMark" << " 100 " << "=100";
        QTest::newRow("not a number") << "txtMaxMark" << "abc" << notANumber("abc");
    }
    void enterInMaxMarkBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        const bool refused = !outcome.startsWith(QLatin1Char('='));
        const QString written = refused ? QString() : outcome.mid(1);
        const QString message = refused ? outcome : QString();
        testsupport::MessageLog log;
        std::unique_ptr<frmSecondaryMarkSheet> window = openWindow();
        QCOMPARE(window->txtMaxMark->text(), QStringLiteral("0"));
        chooseSheet(*window);
        window->txtMaxMark->setText(typed);
        QTest::keyClick(window->txtMaxMark, Qt::Key_5);
        QCOMPARE(window->cellText(0, frmSecondaryMarkSheet::MaxMarkColumn), QString());
        window->txtMaxMark->setText(typed);
        QTest::keyClick(window->txtMaxMark, Qt::Key_Return);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(window->cellText(row, frmSecondaryMarkSheet::MaxMarkColumn), written);
        QCOMPARE(window->cellText(3, frmSecondaryMarkSheet::MaxMarkColumn), QString());
        QCOMPARE(log.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Cancel leaves the box as typed.
        window->cmdOprn.cancelButton()->click();
        QCOMPARE(window->txtMaxMark->text(), typed);
    }

    // Typing colours the mark against the row's maximum; leaving it below
    // 40 per cent turns it red; a loaded mark is red below 40 per cent.
    void markColours_data()
    {
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QColor>("typing");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("loaded");
        QTest::newRow("full marks") << "100" << "100" << kBlue << kBlue << kBlue;
        QTest::newRow("below the maximum") << "100" << "45" << kRed << kRed << kBlue;
        QTest::newRow("40 per cent") << "50" << "20" << kRed << kRed << kBlue;
        QTest::newRow("below 40 per cent") << "50" << "19.5" << kRed << kRed << kRed;
    }
    void markColours()
    {
        QFETCH(QString, maximum);
        QFETCH(QString, mark);
        QFETCH(QColor, typing);
        QFETCH(QColor, left);
        QFETCH(QColor, loaded);
        testsupport::MessageLog log;
        std::unique_ptr<frmSecondaryMarkSheet> window = openEditingSheet();
        type(*window, 0, frmSecondaryMarkSheet::MaxMarkColumn, maximum);
        type(*window, 0, frmSecondaryMarkSheet::MarkColumn, mark);
        QCOMPARE(window->cellText(0, frmSecondaryMarkSheet::MarkColumn), mark);
        QCOMPARE(markColour(*window, 0), typing);
        QCOMPARE(window->txtCell->palette().color(QPalette::Text), typing);
        window->txtCell_LostFocus();
        QCOMPARE(markColour(*window, 0), left);

        window->cmdOprn.saveButton()->click();
        pickAt(window->dbcSubject, 0);
        QCOMPARE(window->cellText(0, frmSecondaryMarkSheet::MarkColumn), mark);
        QCOMPARE(markColour(*window, 0), loaded);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
    }

    // The mark box's keys: digits only on a row with a teacher, Enter moves
    // down unless the row's mark is above the typed maximum, Ctrl moves rows.
    void markBoxKeys()
    {
        exec(QStringLiteral("DELETE FROM TeacherSubjects WHERE nsubjectid = 12"));
        testsupport::MessageLog log;
        std::unique_ptr<frmSecondaryMarkSheet> window = openEditingSheet();
        type(*window, 0, frmSecondaryMarkSheet::MarkColumn, QStringLiteral("45"));
        QTest::keyClick(window->txtCell, Qt::Key_Period);
        QTest::keyClick(window->txtCell, Qt::Key_A);
        QCOMPARE(window->txtCell->text(), QStringLiteral("45"));
        QTest::keyClick(window->txtCell, Qt::Key_Return);
        QCOMPARE(window->flxGrid->currentRow(), 1);
        QVERIFY(log.messages().isEmpty());

        // Geometry has no teacher: any key goes in, Enter stays.
        QCOMPARE(window->flxGrid->currentColumn(), int(frmSecondaryMarkSheet::MarkColumn));
        QTest::keyClicks(window->txtCell, QStringLiteral("4a."));
        QCOMPARE(window->txtCell->text(), QStringLiteral("4a."));
        QTest::keyClick(window->txtCell, Qt::Key_Return);
        QCOMPARE(window->flxGrid->currentRow(), 1);

        // A maximum below the row's mark is refused where it is typed.
        type(*window, 0, frmSecondaryMarkSheet::MaxMarkColumn, QStringLiteral("40"));
        QTest::keyClick(window->txtCell, Qt::Key_Return);
        QCOMPARE(log.texts(), (QStringList(2, QStringLiteral("Mark secured should be less than Max.Mark"))));
        QCOMPARE(window->flxGrid->currentRow(), 0);
        QVERIFY(window->txtCell->isVisible());

        log.clear();
        window->txtCell->setText(QStringLiteral("50"));
        QTest::keyClick(window->txtCell, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(window->flxGrid->currentRow(), 0);
        QTest::keyClick(window->txtCell, Qt::Key_Down);
        QCOMPARE(window->flxGrid->currentRow(), 0);
        QTest::keyClick(window->txtCell, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(window->flxGrid->currentRow(), 1);
        QVERIFY(log.messages().isEmpty());
    }

    // In an active window, Enter or Ctrl+Down after a mark takes the mark box
    // to the next subject's mark, never to its maximum: the marks typed stay marks.
    void enterWalksDownTheMarks_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier);
    }
    void enterWalksDownTheMarks()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        testsupport::MessageLog log;
        std::unique_ptr<frmSecondaryMarkSheet> window = openWindow();
        QVERIFY(testsupport::showActive(window.get()));
        chooseSheet(*window);
        window->cmdOprn.editButton()->click();
        window->flxGrid->setCurrentCell(0, frmSecondaryMarkSheet::MarkColumn);
        for (const QString& mark : {QStringLiteral("42"), QStringLiteral("37")}) {
            QCOMPARE(QApplication::focusWidget(), window->txtCell);
            QTest::keyClicks(QApplication::focusWidget(), mark);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(window->flxGrid->currentRow(), 2);
        QCOMPARE(window->flxGrid->currentColumn(), int(frmSecondaryMarkSheet::MarkColumn));
        QVERIFY(window->txtCell->isVisible());
        QCOMPARE(QApplication::focusWidget(), window->txtCell);
        QCOMPARE(shownRows(*window), (QStringList{"ALGEBRA|JOHN ODHIAMBO|42|207|", "GEOMETRY|OLD HAND|37|300|",
                                                  "GRAMMAR|ANN||12|", "||||"}));
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
    }

    // A mark above its maximum, an empty maximum counting 0, names the
    // subjects' ids; nothing is written and editing goes on.
    void markAboveMaximumIsRefused()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmSecondaryMarkSheet> window = openEditingSheet();
        type(*window, 0, frmSecondaryMarkSheet::MaxMarkColumn, QStringLiteral("50"));
        type(*window, 0, frmSecondaryMarkSheet::MarkColumn, QStringLiteral("55"));
        type(*window, 1, frmSecondaryMarkSheet::MaxMarkColumn, QStringLiteral("50"));
        type(*window, 1, frmSecondaryMarkSheet::MarkColumn, QStringLiteral("50"));
        type(*window, 2, frmSecondaryMarkSheet::MarkColumn, QStringLiteral("1"));
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.texts(), QStringList{"Mark scored by the student (admission No : '11,21') is greater than Max. Mark"});
        QCOMPARE(log.messages().first().title, QStringLiteral("Mark Setup"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QVERIFY(window->mbEditing);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SecondaryMarkHeader")), 0);
    }

    // The save: the sheet under this year's term, each subject's target grade
    // and teacher into the student's card when there is one, the report-card
    // window's comments, efforts and other subjects kept; saved again, the id
    // left after the delete.
    void saves_data()
    {
        QTest::addColumn<bool>("withCard");
        QTest::newRow("with a report card") << true;
        QTest::newRow("without a report card") << false;
    }
    void saves()
    {
        QFETCH(bool, withCard);
        if (withCard) {
            exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                                "nYearID, Remark) VALUES (7, 1, 'A', '1001', 3, 1, 3, 'Steady')"));
            exec(QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, "
                                "nTeacherID) VALUES (7, 11, 2, 'A', 'B+', 'E1', 300), (7, 2, 1, 'D', 'C', 'E3', 12)"));
        }
        // Another student's card of the same class and term is not touched.
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                            "nYearID) VALUES (9, 1, 'A', '1002', 3, 1, 3)"));
        testsupport::MessageLog log;
        std::unique_ptr<frmSecondaryMarkSheet> window = openEditingSheet();
        window->txtMaxMark->setText(QStringLiteral("80"));
        QTest::keyClick(window->txtMaxMark, Qt::Key_Return);
        type(*window, 0, frmSecondaryMarkSheet::MarkColumn, QStringLiteral("45.5"));
        type(*window, 2, frmSecondaryMarkSheet::MarkColumn, QStringLiteral("80"));
        window->cmdOprn.saveButton()->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(!window->mbEditing);
        QVERIFY(!window->txtCell->isVisible());
        QVERIFY(window->cmdOprn.editButton()->isEnabled());
        QVERIFY(!window->cmdOprn.saveButton()->isEnabled());
        QCOMPARE(window->cellText(0, frmSecondaryMarkSheet::MarkColumn), QStringLiteral("45.5"));

        QCOMPARE(storedHeads(), QStringList{"1|1|A|0|1001|3|1|3"});
        const QStringList marks{"11|45.5|207|80", "12|0|300|80", "21|80|12|80"};
        QCOMPARE(storedMarks(1), marks);
        const QStringList card = withCard ? QStringList{"7|2|1|D|C|E3|12", "7|11|2|B|B+|E1|207", "7|12|~||~|~|300",
                                                        "7|21|~|C+|~|~|12"}
                                          : QStringList();
        QCOMPARE(cardRows(), card);
        // Geometry has no target grade: its grade is stored empty, not as a blank.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepDet WHERE nSubjectID = 12 AND cGrade = ''")),
                 withCard ? 1 : 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepHdr WHERE Remark = 'Steady'")),
                 withCard ? 1 : 0);

        // Saved again after another sheet took a larger id: one sheet, under the next id.
        exec(QStringLiteral("INSERT INTO SecondaryMarkHeader (MarkID, nClassID, nDivisionid, nReserved, sAdmnno, Termid, "
                            "nExamTypeID, nYearID) VALUES (5, 1, 'A', 0, '1002', 3, 1, 3)"));
        window->cmdOprn.editButton()->click();
        window->cmdOprn.saveButton()->click();
        QCOMPARE(storedHeads(), (QStringList{"5|1|A|0|1002|3|1|3", "6|1|A|0|1001|3|1|3"}));
        QCOMPARE(storedMarks(6), marks);
        QVERIFY(storedMarks(1).isEmpty());
        QCOMPARE(cardRows(), card);
        QVERIFY(log.messages().isEmpty());
    }

    // A stored line naming a teacher or a subject gone under an earlier
    // release shows it by its key, marked so, and is saved again as it
    // stands, on the sheet and on the report card.
    void lineOfACodeGoneUnderAnEarlierRelease_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::newRow("teacher") << "Employee" << "Emp_Code = 300" << int(frmSecondaryMarkSheet::TeacherColumn)
                                 << "member of staff 300 - no longer exists";
        QTest::newRow("subject") << "Subjects" << "nsubjectid = 12" << int(frmSecondaryMarkSheet::SubjectColumn)
                                 << "subject 12 - no longer exists";
    }
    void lineOfACodeGoneUnderAnEarlierRelease()
    {
        QFETCH(QString, table);
        QFETCH(QString, where);
        QFETCH(int, column);
        QFETCH(QString, shown);
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                            "nYearID) VALUES (7, 1, 'A', '1001', 3, 1, 3)"));
        testsupport::MessageLog log;
        {
            std::unique_ptr<frmSecondaryMarkSheet> window = openEditingSheet();
            window->txtMaxMark->setText(QStringLiteral("50"));
            QTest::keyClick(window->txtMaxMark, Qt::Key_Return);
            window->cmdOprn.saveButton()->click();
        }
        testsupport::deleteAsEarlierRelease(table, where);
        std::unique_ptr<frmSecondaryMarkSheet> window = openEditingSheet();
        QCOMPARE(window->cellText(1, column), shown);
        type(*window, 1, frmSecondaryMarkSheet::MarkColumn, QStringLiteral("30"));
        window->cmdOprn.saveButton()->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedMarks(1), (QStringList{"11|0|207|50", "12|30|300|50", "21|0|12|50"}));
        QCOMPARE(cardRows(), (QStringList{"7|11|~|B|~|~|207", "7|12|~||~|~|300", "7|21|~|C+|~|~|12"}));
    }

    // A save refused after the stored sheet was deleted keeps the old sheet
    // and card, and the window editing.
    void failedSaveKeepsTheStoredSheet_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("a mark row") << "SecondaryMarkDetail";
        QTest::newRow("a report-card row") << "PrimaryRepDet";
    }
    void failedSaveKeepsTheStoredSheet()
    {
        QFETCH(QString, refused);
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                            "nYearID) VALUES (7, 1, 'A', '1001', 3, 1, 3)"));
        exec(QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, cEffort) "
                            "VALUES (7, 11, 2, 'A', 'E1')"));
        testsupport::MessageLog log;
        std::unique_ptr<frmSecondaryMarkSheet> window = openEditingSheet();
        type(*window, 0, frmSecondaryMarkSheet::MaxMarkColumn, QStringLiteral("50"));
        type(*window, 0, frmSecondaryMarkSheet::MarkColumn, QStringLiteral("40"));
        window->cmdOprn.saveButton()->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // The next save adds Grammar's card row again.
        exec(QStringLiteral("DELETE FROM PrimaryRepDet WHERE nSubjectID = 21"));
        const QStringList heads = storedHeads();
        const QStringList marks = storedMarks(1);
        const QStringList card = cardRows();

        stafftest::refuseInserts(refused, QStringLiteral("NEW.nSubjectID = 21"));
        window->cmdOprn.editButton()->click();
        type(*window, 0, frmSecondaryMarkSheet::MaxMarkColumn, QStringLiteral("60"));
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("EXAM MARKSHEET"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QVERIFY(window->mbEditing);
        QCOMPARE(storedHeads(), heads);
        QCOMPARE(storedMarks(1), marks);
        QCOMPARE(cardRows(), card);
    }

    // Students who share a name each get their own sheet, whichever comes
    // first in the school.
    void sameNameStudentsKeepTheirOwnSheets()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmSecondaryMarkSheet> window = openShownSheet(2);
        QCOMPARE(window->dbcSubject->currentText(), QStringLiteral("J.JOHN  DOE"));
        QCOMPARE(window->dbcSubject->itemText(0), window->dbcSubject->currentText());
        for (const int student : {2, 0}) {
            pickAt(window->dbcSubject, student);
            window->cmdOprn.editButton()->click();
            type(*window, 0, frmSecondaryMarkSheet::MaxMarkColumn, QStringLiteral("99"));
            type(*window, 0, frmSecondaryMarkSheet::MarkColumn, QString::number(student));
            window->cmdOprn.saveButton()->click();
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedHeads(), (QStringList{"1|1|A|0|1005|3|1|3", "2|1|A|0|1001|3|1|3"}));
        QCOMPARE(storedMarks(1).first(), QStringLiteral("11|2|207|99"));
        QCOMPARE(storedMarks(2).first(), QStringLiteral("11|0|207|99"));
        pickAt(window->dbcSubject, 2);
        QCOMPARE(window->cellText(0, frmSecondaryMarkSheet::MarkColumn), QStringLiteral("2"));
    }
};

} // namespace tst_secondary_mark_sheet

SCHOOL_TEST_MAIN(tst_secondary_mark_sheet::SecondaryMarkSheetTest)
#include "tst_secondary_mark_sheet.moc"
