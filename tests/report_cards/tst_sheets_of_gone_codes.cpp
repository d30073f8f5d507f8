#include "mark_sheet_fixture.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemDelegate>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableWidget>

// The mark sheets and report cards an earlier release left naming a division,
// an assessment type or a subject it deleted, reached through every window
// of the family on a screen of 1366x768.
namespace tst_sheets_of_gone_codes {

using namespace marksheettest;
using reportcardtest::queryRows;
using testsupport::gridRows;

// A window of the family, the stored sheet of pupil 1010 it opens, and how
// the user reaches it.
struct SheetWindow {
    QString window;           // registry name
    QString className;        // the class picked, of id `classId`
    int classId = 0;
    QString studentSelector;  // the list the sheet is chosen in last
    QString student;          // the entry of pupil 1010 there (for the exam mark sheet: its subject)
    QString head;             // INSERT of sheet 7 of the class; placeholders: division, assessment type
    QString line;             // INSERT of a line of sheet 7; placeholder (where the line has a subject): its subject
    QString lines;            // SELECT of the sheet's lines, "subject|what it holds", by subject
    QString shown;            // what the grid shows of the line of subject 11
    QString grid, edit, save; // object names
    int nameColumn = 1;       // the grid's subject column
};

} // namespace tst_sheets_of_gone_codes
Q_DECLARE_METATYPE(tst_sheets_of_gone_codes::SheetWindow)
namespace tst_sheets_of_gone_codes {

namespace {

const QString kGoneDivision = QStringLiteral("division C - no longer exists");
const QString kGoneExamType = QStringLiteral("assessment type 7 - no longer exists");
const QString kGoneSubject = QStringLiteral("subject 90 - no longer exists");
const QString kSaved = QStringLiteral("Record Saved Successfully");

SheetWindow primarySheet()
{
    return {"frmPrimaryMark", "STD 1", 2, "dbcSubject", "PAT  MOVED",
            "INSERT INTO PrimaryMarkHead (MarkID, nClassID, nDivisionid, sAdmnno, Termid, nExamTypeID, nYearID) "
            "VALUES (7, 2, ?, '1010', 3, ?, 3)",
            "INSERT INTO PrimaryMarkDetail (MarkID, nSubjectID, vComments, cGrade, cTargetGrade, cEffort, nTeacherID) "
            "VALUES (7, ?, 'Kept words', 'B', 'A', '', 0)",
            "SELECT d.nSubjectID, d.vComments FROM PrimaryMarkDetail d ORDER BY d.nSubjectID",
            "Kept words", "flxGrid", "cmdOprn_0", "cmdOprn_1"};
}

SheetWindow secondarySheet()
{
    return {"frmSecondaryMarkSheet", "FORM 1", 3, "dbcSubject", "PAT  MOVED",
            "INSERT INTO SecondaryMarkHeader (MarkID, nClassID, nDivisionid, sAdmnno, Termid, nExamTypeID, nYearID) "
            "VALUES (7, 3, ?, '1010', 3, ?, 3)",
            "INSERT INTO SecondaryMarkDetail (MarkID, nSubjectID, nMark, nMaxMark, nTeacherID) VALUES (7, ?, 37, 50, 0)",
            "SELECT d.nSubjectID, CAST(d.nMark AS INTEGER) FROM SecondaryMarkDetail d ORDER BY d.nSubjectID",
            "37", "flxGrid", "cmdOprn_0", "cmdOprn_1"};
}

SheetWindow secondaryCard()
{
    return {"frmExamMarkII", "FORM 1", 3, "dbcSubject", "PAT  MOVED",
            "INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, nExamTypeID, nYearID) "
            "VALUES (7, 3, ?, 0, '1010', 3, ?, 3)",
            "INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, nTeacherID) "
            "VALUES (7, ?, 2, 'B', 'A', '', 0)",
            "SELECT d.nSubjectID, d.CommentID, d.cGrade FROM PrimaryRepDet d ORDER BY d.nSubjectID",
            "Can't stop", "flxGrid", "cmdOprn_0", "cmdOprn_1"};
}

SheetWindow cardCommentSheet()
{
    SheetWindow sheet = secondaryCard();
    sheet.window = QStringLiteral("frmExamMarkNew");
    sheet.student = QStringLiteral(".PAT  MOVED");
    return sheet;
}

SheetWindow receptionReport()
{
    return {"frmReceptionreport", "BABY CLASS", 1, "dbcSubject", ".PAT  MOVED",
            "INSERT INTO ReceptionRepHdr (MarkID, nClassID, nDivisionid, nGroupID, sAdmnno, Termid, nExamTypeID, nYearID) "
            "VALUES (7, 1, ?, 0, '1010', 3, ?, 3)",
            "INSERT INTO ReceptionRepDet (MarkID, nSubjectID, CommentID) VALUES (7, ?, 2)",
            "SELECT d.nSubjectID, d.CommentID FROM ReceptionRepDet d ORDER BY d.nSubjectID",
            "Can't stop", "flxGrid", "cmdOprn_0", "cmdOprn_1"};
}

SheetWindow newSecondaryCard()
{
    return {"frmSecNewRpt", "FORM 1", 3, "dbcStudent", "PAT  MOVED (1010)",
            "INSERT INTO SecNewRptCrdHead (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, nYearID) "
            "VALUES (7, 3, ?, '1010', 3, ?, 3)",
            "INSERT INTO SecNewRptCrdDetMain (MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, nTeacherID) "
            "VALUES (7, ?, 0, 'B', 'A', 0)",
            "SELECT d.nSubjectID, d.cGrade, d.cTargetGrade FROM SecNewRptCrdDetMain d ORDER BY d.nSubjectID",
            "B", "flxGrid", "cmdEdit", "cmdSave", 0};
}

SheetWindow receptionSheet()
{
    return {"frmRecp", "BABY CLASS", 1, "dbcStudent", "PAT  MOVED (1010)",
            "INSERT INTO ReceptionMrkHD (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, nYearID, NextTerm, "
            "Remark, vClassTeacher, vYrsRep) VALUES (7, 1, ?, '1010', 3, ?, 3, 'Soon', 'Grows', 'MRS KEPT', 'Fine')",
            "INSERT INTO ReceptionMarkDetl (MarkID, nSubjTopicID, vComment, nRowNo) VALUES (7, 5, 'Kept words', 1)",
            "SELECT d.nSubjTopicID, d.vComment FROM ReceptionMarkDetl d ORDER BY d.nSubjTopicID",
            "Kept words", "flexRecp", "cmdOprn_0", "cmdOprn_1"};
}

SheetWindow examMarkSheet()
{
    return {"frmExamMark", "STD 1", 2, "dbcSubject", "MATHS",
            "INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, ngroupid, nSubjectID, termID, nExamTypeID, nYearID, "
            "nMaxMark, nMinMark) VALUES (7, 2, ?, 0, 1, 3, ?, 3, 50, 20)",
            "INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, remark, examGr, termGr, attendence, YearGr, AllExamGr, "
            "AllTermGr, AllYearGr) VALUES (7, '1010', 37, 'NONE', 'B', 'B', 'p', 'B', 'B', 'B', 'B')",
            "SELECT d.sAdmnNo, CAST(d.nMark AS INTEGER) FROM ExamMarkDet d ORDER BY d.sAdmnNo",
            "37", "flxGrid", "cmdOprn_0", "cmdOprn_1"};
}

template <class Widget>
Widget* child(QWidget* window, const QString& name)
{
    auto* found = window->findChild<Widget*>(name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

void pickId(QComboBox* list, const QVariant& id)
{
    const int index = list->findData(id);
    QVERIFY2(index >= 0, qPrintable(id.toString()));
    reportcardtest::pickAt(list, index);
}

// A list sizes itself to its entries a moment after they change.
void settle()
{
    QTest::qWait(60);
    QApplication::processEvents();
}

// The words of a gone code are shown whole, in the selectors and in the
// grid's cells, the window fitting the screen of 1366x768.
void verifyGoneWordsFit(QWidget* window, const QTableWidget* grid)
{
    settle();
    const QSize frame = window->frameGeometry().size();
    QVERIFY2(frame.width() <= 1366 && frame.height() <= 768, qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    const QString gone = QStringLiteral("no longer exists");
    for (const QComboBox* list : window->findChildren<QComboBox*>()) {
        if (!list->isVisible() || !list->currentText().contains(gone))
            continue;
        // The room the style gives the shown text, which it clips.
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.frame = list->hasFrame();
        const int room =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width() - 2;
        const int needed = list->fontMetrics().horizontalAdvance(list->currentText());
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: \"%2\" needs %3, has %4")
                                                .arg(list->objectName(), list->currentText())
                                                .arg(needed)
                                                .arg(room)));
    }
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QTableWidgetItem* cell = grid->item(row, column);
            if (!cell || !cell->text().contains(gone))
                continue;
            // What the grid sizes a column to for the cell: its delegate's
            // room (text and margins) and the grid line.
            QStyleOptionViewItem option;
            option.initFrom(grid);
            const QModelIndex index = grid->model()->index(row, column);
            const int needed = grid->itemDelegateForIndex(index)->sizeHint(option, index).width() + (grid->showGrid() ? 1 : 0);
            QVERIFY2(!grid->isColumnHidden(column) && needed <= grid->columnWidth(column),
                     qPrintable(QStringLiteral("\"%1\" needs %2, has %3").arg(cell->text()).arg(needed).arg(grid->columnWidth(column))));
        }
    }
}

// The sheet chosen as the user chooses it: class, division, term (TERM 1 of
// the signed-in year), the student and the assessment type; a window that
// lists its students once the assessment type is chosen has it chosen first,
// and again after the student, as a user going back to it does.
void choose(QWidget* window, const SheetWindow& sheet, const QString& division, const QString& examType)
{
    pick(child<QComboBox>(window, QStringLiteral("dbcClass")), sheet.className);
    pick(child<QComboBox>(window, QStringLiteral("dbcDivision")), division);
    pickId(child<QComboBox>(window, QStringLiteral("dbcTerm")), 3);
    auto* students = child<QComboBox>(window, sheet.studentSelector);
    if (students->findText(sheet.student) < 0)
        pick(child<QComboBox>(window, QStringLiteral("dbcExamType")), examType);
    pick(students, sheet.student);
    pick(child<QComboBox>(window, QStringLiteral("dbcExamType")), examType);
}

void click(QWidget* window, const QString& button)
{
    QPushButton* found = child<QPushButton>(window, button);
    QVERIFY(found && found->isEnabled());
    found->click();
}

// What a save says when it went through: nothing, or that it saved.
void verifySaved(const testsupport::MessageLog& log)
{
    for (const QString& text : log.texts())
        QVERIFY2(text == kSaved, qPrintable(text));
}

void addLine(const SheetWindow& sheet, int subject)
{
    exec(sheet.line, sheet.line.contains(QLatin1Char('?')) ? QVariantList{subject} : QVariantList{});
}

std::unique_ptr<QWidget> openShown(const QString& name)
{
    std::unique_ptr<QWidget> window(ui::WindowRegistry::instance().instanceOf(name));
    if (window)
        window->show();
    return window;
}

} // namespace

class SheetsOfGoneCodesTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        startWithSchool();
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                            "(1, 'MATHS', 'MAT', 0), (11, 'ALGEBRA', 'ALG', 1), (90, 'LATIN', 'LAT', 0)"));
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(3, 1, 0, 1, 5), (3, 2, 0, 1, 5), (3, 3, 0, 1, 5)"));
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES ('1010', 'PAT', 'MOVED', 'Y')"));
        exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (7, 'MOCK')"));
        exec(QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES (5, 'COUNTING', 'Numbers')"));
    }

    void sheetOfAGoneCodeOpensWithItsPupils_data()
    {
        QTest::addColumn<SheetWindow>("sheet");
        QTest::addColumn<bool>("goneDivision");
        for (const SheetWindow& sheet : {primarySheet(), secondarySheet(), receptionSheet(), secondaryCard(),
                                         cardCommentSheet(), receptionReport(), examMarkSheet(), newSecondaryCard()}) {
            QTest::newRow(qPrintable(sheet.window + QStringLiteral(", gone division"))) << sheet << true;
            QTest::newRow(qPrintable(sheet.window + QStringLiteral(", gone assessment type"))) << sheet << false;
        }
    }
    // A stored sheet whose division or assessment type the release before
    // deleted, its pupil moved to another division since and the class's
    // division taken off: the gone code is offered by its words (a gone
    // division no sheet names is not), the sheet opens with its line, shows
    // the words whole, and is saved again as it stands; nothing new names
    // the gone code.
    void sheetOfAGoneCodeOpensWithItsPupils()
    {
        QFETCH(SheetWindow, sheet);
        QFETCH(bool, goneDivision);
        const QString division = goneDivision ? QStringLiteral("C") : QStringLiteral("B");
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('D')"));
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (3, ?, 'C', 0), "
                            "(3, ?, 'D', 0)"),
             {sheet.classId, sheet.classId});
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1010', 3, ?, ?)"),
             {sheet.classId, division});
        exec(sheet.head, {division, goneDivision ? 1 : 7});
        addLine(sheet, 11);
        const QStringList stored = queryRows(sheet.lines, {}, QStringLiteral("~"), true);
        testsupport::deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'D'"));
        if (goneDivision)
            testsupport::deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
        else
            testsupport::deleteAsEarlierRelease(QStringLiteral("ExamTypes"), QStringLiteral("nExamTypeid = 7"));
        // The pupil moved out, the class's division of the sheet taken off.
        exec(QStringLiteral("UPDATE StudentClass SET cdivisionid = 'A' WHERE sadmnno = '1010'"));
        exec(QStringLiteral("DELETE FROM ClassDivision WHERE divisionid = 'C'"));

        testsupport::MessageLog log;
        std::unique_ptr<QWidget> window = openShown(sheet.window);
        QVERIFY(window);
        pick(child<QComboBox>(window.get(), QStringLiteral("dbcClass")), sheet.className);
        QCOMPARE(entries(child<QComboBox>(window.get(), QStringLiteral("dbcDivision"))),
                 goneDivision ? QStringList({"A", "B", kGoneDivision}) : QStringList({"A", "B"}));
        QCOMPARE(entries(child<QComboBox>(window.get(), QStringLiteral("dbcExamType"))),
                 goneDivision ? QStringList({"MID TERM", "END TERM", "MOCK"})
                              : QStringList({"MID TERM", "END TERM", kGoneExamType}));
        choose(window.get(), sheet, goneDivision ? kGoneDivision : division,
               goneDivision ? QStringLiteral("MID TERM") : kGoneExamType);
        auto* grid = child<QTableWidget>(window.get(), sheet.grid);
        QVERIFY2(gridRows(grid).join(QLatin1Char('\n')).contains(sheet.shown), qPrintable(gridRows(grid).join(QLatin1Char('\n'))));
        verifyGoneWordsFit(window.get(), grid);
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.last()));
        // A gone assessment type chosen to open its sheets gets no mark set-up.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamMark WHERE nexamtypeid = 7")), 0);

        click(window.get(), sheet.edit);
        click(window.get(), sheet.save);
        verifySaved(log);
        QCOMPARE(queryRows(sheet.lines, {}, QStringLiteral("~"), true), stored);
    }

    void lineOfAGoneSubject_data()
    {
        QTest::addColumn<SheetWindow>("sheet");
        QTest::addColumn<bool>("takenOut");
        // What the line holds of the pupil, which the question says goes with it.
        QTest::addColumn<QString>("holding");
        for (const auto& [sheet, holding] :
             {std::pair{primarySheet(), "grades and comments"}, std::pair{secondarySheet(), "mark"},
              std::pair{secondaryCard(), "grades and comment"}, std::pair{cardCommentSheet(), "grades and comment"},
              std::pair{receptionReport(), "comment"},
              std::pair{newSecondaryCard(), "grades, comment and work-habit grades"}}) {
            QTest::newRow(qPrintable(sheet.window + QStringLiteral(", saved again"))) << sheet << false << QString();
            QTest::newRow(qPrintable(sheet.window + QStringLiteral(", taken out")))
                << sheet << true << QString::fromLatin1(holding);
        }
    }
    // A stored line naming a subject the release before deleted is shown by
    // the subject's words, whole; the sheet saved again keeps it as it stands,
    // and Delete on it (answered Yes, the question saying the pupil's marks
    // go with it) takes it out with the save, the sheet's other lines kept.
    void lineOfAGoneSubject()
    {
        QFETCH(SheetWindow, sheet);
        QFETCH(bool, takenOut);
        QFETCH(QString, holding);
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1010', 3, ?, 'A')"),
             {sheet.classId});
        exec(sheet.head, {QStringLiteral("A"), 1});
        addLine(sheet, 11);
        addLine(sheet, 90);
        const QStringList stored = queryRows(sheet.lines, {}, QStringLiteral("~"), true);
        testsupport::deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 90"));

        testsupport::MessageLog log;
        std::unique_ptr<QWidget> window = openShown(sheet.window);
        QVERIFY(window);
        choose(window.get(), sheet, QStringLiteral("A"), QStringLiteral("MID TERM"));
        auto* grid = child<QTableWidget>(window.get(), sheet.grid);
        int gone = -1;
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, sheet.nameColumn) && grid->item(row, sheet.nameColumn)->text() == kGoneSubject)
                gone = row;
        QVERIFY2(gone >= 0, qPrintable(gridRows(grid).join(QLatin1Char('\n'))));
        verifyGoneWordsFit(window.get(), grid);
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.last()));

        click(window.get(), sheet.edit);
        if (takenOut) {
            grid->setCurrentCell(gone, sheet.nameColumn);
            QTest::keyClick(grid, Qt::Key_Delete);
            QCOMPARE(log.last(), QStringLiteral("Take the line of %1 out of this sheet? It goes when the sheet is "
                                                "saved, and with it this pupil's %2 of that subject.")
                                     .arg(kGoneSubject, holding));
            log.clear();
            QVERIFY(!gridRows(grid).join(QLatin1Char('\n')).contains(kGoneSubject));
        }
        click(window.get(), sheet.save);
        verifySaved(log);
        QCOMPARE(queryRows(sheet.lines, {}, QStringLiteral("~"), true), takenOut ? stored.mid(0, 1) : stored);
    }

    // The list's advice for the lines of a gone subject leads with Give
    // Another, which keeps the pupils' marks, and says that the sheet's
    // window takes them out with the marks.
    void adviceLeadsWithTheWayThatKeepsTheMarks_data()
    {
        QTest::addColumn<SheetWindow>("sheet");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("holding");
        QTest::newRow("primary mark sheet") << primarySheet() << "PrimaryMarkDetail"
                                            << "pupils' grades, targets and comments";
        QTest::newRow("secondary mark sheet") << secondarySheet() << "SecondaryMarkDetail" << "pupils' marks";
        QTest::newRow("secondary report card") << secondaryCard() << "PrimaryRepDet"
                                               << "pupils' grades, targets and comments";
        QTest::newRow("new secondary report card") << newSecondaryCard() << "SecNewRptCrdDetMain"
                                                   << "pupils' grades, targets and comments";
    }
    void adviceLeadsWithTheWayThatKeepsTheMarks()
    {
        QFETCH(SheetWindow, sheet);
        QFETCH(QString, lines);
        QFETCH(QString, holding);
        exec(sheet.head, {QStringLiteral("A"), 1});
        addLine(sheet, 90);
        testsupport::deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 90"));
        db::scanOrphanRows(modMain::gcnMain());
        QString mending;
        for (const db::OrphanRowsInWords& group : db::listedOrphanRowsInWords(modMain::gcnMain()))
            if (group.listed.table.compare(lines, Qt::CaseInsensitive) == 0)
                mending = group.mending;
        const QString kept = QStringLiteral("Select them here, then Give Another to give them a subject that exists: "
                                            "the %1 are kept. Or mend them in Student, Mark Report, ")
                                 .arg(holding);
        QVERIFY2(mending.startsWith(kept), qPrintable(mending));
        QVERIFY2(mending.endsWith(QStringLiteral(", which deletes those %1.").arg(holding)), qPrintable(mending));
    }

    // A new secondary report card whose work-habit grades alone name a
    // subject the release before deleted: the subject is shown by its words
    // and, taken out, goes with its grades; the other subjects' stay.
    void workHabitsOfAGoneSubject()
    {
        const SheetWindow sheet = newSecondaryCard();
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1010', 3, 3, 'A')"));
        exec(sheet.head, {QStringLiteral("A"), 1});
        addLine(sheet, 11);
        exec(QStringLiteral("INSERT INTO m_WrkHabits (nWrkID, vWrkDesc, cTrgGrd, nYearID) VALUES (1, 'NEATNESS', 'A', 3)"));
        exec(QStringLiteral("INSERT INTO SecNewRptCrdDetWrkHabit (MarkID, nfkSubjectID, nfkWrkID, vWrkIDDesc, cGrade) "
                            "VALUES (7, 11, 1, 'NEATNESS', 'A'), (7, 90, 1, 'NEATNESS', 'B')"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 90"));

        testsupport::MessageLog log;
        std::unique_ptr<QWidget> window = openShown(sheet.window);
        choose(window.get(), sheet, QStringLiteral("A"), QStringLiteral("MID TERM"));
        auto* grid = child<QTableWidget>(window.get(), sheet.grid);
        QCOMPARE(gridRows(grid), (QStringList{"ALGEBRA||B|A|11||", kGoneSubject + QStringLiteral("||||90||")}));
        click(window.get(), sheet.edit);
        grid->setCurrentCell(1, sheet.nameColumn);
        QTest::keyClick(grid, Qt::Key_Delete);
        click(window.get(), sheet.save);
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("Take the line of %1 out of this sheet? It goes when the sheet "
                                                          "is saved, and with it this pupil's grades, comment and "
                                                          "work-habit grades of that subject.")
                                               .arg(kGoneSubject),
                                           kSaved}));
        QCOMPARE(queryRows(QStringLiteral("SELECT nfkSubjectID, cGrade FROM SecNewRptCrdDetWrkHabit"), {},
                           QStringLiteral("~"), true),
                 QStringList{QStringLiteral("11|A")});
        QCOMPARE(queryRows(sheet.lines, {}, QStringLiteral("~"), true), QStringList{QStringLiteral("11|B|A")});
    }
};

} // namespace tst_sheets_of_gone_codes

SCHOOL_TEST_OFFICE_SCREEN_MAIN(tst_sheets_of_gone_codes::SheetsOfGoneCodesTest)
#include "tst_sheets_of_gone_codes.moc"
