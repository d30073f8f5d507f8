/*
 * Drives the exam mark sheet window against a database built anew for each test, and checks what
 * the grid shows, which messages appear and what ExamMarkHDR and ExamMarkDet hold afterwards. A
 * test may first store sheets directly with addHead and addRow, then opens the window, picks the
 * selectors, enters editing, fills in marks and saves. The helpers shown and storedSheets turn the
 * grid and the two tables into lines of text, so one comparison covers a whole sheet. The message
 * log is made before the window opens, so that a refusal, its wording or plain silence can be
 * asserted.
 */
#include "mark_sheet_fixture.h"
#include "report_cards/exam_mark_sheet.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/exam_mark_sheet_window.h"
#include "../staff/refused_inserts.h"
#include "support/earlier_release.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace tst_exam_mark_sheet {

using report_cards::frmExamMark;
using namespace marksheettest;

namespace {

using Col = frmExamMark::Column;

// An empty database with the shared school. Class STD 1 (level 2), division
// A: 1002, 1003 (in group 5), 1004; term TERM 1 of the signed-in year is 3
// (TERM 1 of year 2 is 1).
void startWithSheets()
{
    // Must come first: it empties the database and sets the signed-in year to 3, which the rows
    // below rely on.
    startWithSchool();
    // The grouped student shares class and division with 1002 and 1004, so a sheet that filtered
    // by group would lose this row.
    exec(QStringLiteral("UPDATE StudentClass SET ngroupid = 5 WHERE sadmnno = '1003'"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(1, 'MATHS', 'MAT', 0), (2, 'ENGLISH', 'ENG', 0)"));
    // MATHS is held under groups 0 and 5, giving the class three rows for two subjects; the
    // subject list must still name MATHS once.
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(3, 2, 0, 1, 6), (3, 2, 5, 1, 6), (3, 2, 0, 2, 5)"));
    // The bands belong to level 2, the level of STD 1, and are percentages of the maximum: 40 of
    // 50 is 80 and just reaches A, 30 of 50 is 60 and just reaches B, 10 of 50 is 20 and falls in
    // C. The first tuple is spelled out because the element type of the braced list is deduced
    // from it.
    for (const auto& [from, to, grade] : {std::tuple{100, 80, "A"}, {79, 60, "B"}, {59, 0, "C"}})
        exec(QStringLiteral("INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc) "
                            "VALUES (2, ?, ?, ?, ?, ?)"),
             {from, to, QString::fromLatin1(grade), QString::fromLatin1(grade), QString::fromLatin1(grade)});
}

// Stores a sheet head straight into the table, always for class 2, division A and group 0. The
// caller picks a MarkID that is still free and uses the same one in addRow.
void addHead(int markId, int subject, int term, int type, int year = kYear, double maximum = 50, double pass = 20)
{
    exec(QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, ngroupid, nSubjectID, termID, "
                        "nExamTypeID, nYearID, nMaxMark, nMinMark) VALUES (?, 2, 'A', 0, ?, ?, ?, ?, ?, ?)"),
         {markId, subject, term, type, year, maximum, pass});
}

// Stores one student's row under a head made by addHead. The grades other than the exam grade get
// marker letters (T, Y, E, M, Q) that no grade band uses, so a test can tell a grade that was left
// alone from one the save has written.
void addRow(int markId, const QString& admnNo, const QVariant& mark, const QString& grade = QStringLiteral("B"),
            const QString& attendance = QStringLiteral("p"))
{
    exec(QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, remark, examGr, termGr, attendence, YearGr, "
                        "AllExamGr, AllTermGr, AllYearGr) VALUES (?, ?, ?, 'NONE', ?, 'T', ?, 'Y', 'E', 'M', 'Q')"),
         {markId, admnNo, mark, grade, attendance});
}

// Every stored sheet row: "class/subject/term/type/year admn mark examGr termGr p/a YearGr AllExGr AllTmGr AllYrGr".
QStringList storedSheets()
{
    // The left join keeps a head without rows visible as a line with empty student cells, so a
    // head left behind by a failed save would show up too. The fixed order makes the lists
    // comparable; MarkID is not among the columns, and tests that care about it count it
    // separately.
    QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral(
        "SELECT h.nClassID, h.nSubjectID, h.termID, h.nExamTypeID, h.nYearID, d.sAdmnNo, d.nMark, d.examGr, d.termGr, "
        "d.attendence, d.YearGr, d.AllExamGr, d.AllTermGr, d.AllYearGr, h.nMaxMark, h.nMinMark FROM ExamMarkHDR h "
        "LEFT JOIN ExamMarkDet d ON d.MarkID = h.MarkID ORDER BY h.nSubjectID, h.termID, h.nExamTypeID, d.sAdmnNo"));
    QStringList found;
    while (rows.next()) {
        QStringList cells;
        // The mark, the maximum and the pass mark go through a double, so that 40 and 40.00 read
        // alike however the column is declared. The other cells stay text, where a null becomes an
        // empty string and leaves two blanks in a row in the joined line.
        for (int column = 0; column < 16; ++column)
            cells << (column == 6 || column >= 14 ? QString::number(rows.value(column).toDouble())
                                                   : rows.value(column).toString());
        found << cells.join(QLatin1Char(' '));
    }
    return found;
}

// The grid as shown, "admn|name|mark|max|grade|effort|pass|pa|yr|allex|alltm|allyr" a row.
QStringList shown(const frmExamMark& window)
{
    QStringList rows;
    for (int row = 0; row < window.sheetRowCount(); ++row) {
        QStringList cells;
        // The grid has its columns in the order of the Column enumeration, so a line split at "|"
        // can be indexed by those values, as savePropagatesGrades does.
        for (int column = 0; column < 12; ++column)
            cells << window.cellText(row, column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Finds a student by admission number, because two students of the division have the same name.
// The result is -1 when the grid does not list the student; the callers pass numbers they expect
// to be shown.
int rowOf(const frmExamMark& window, const QString& admnNo)
{
    for (int row = 0; row < window.sheetRowCount(); ++row)
        if (window.cellText(row, Col::AdmnNoColumn) == admnNo)
            return row;
    return -1;
}

// Class, division, subject, term (the first "TERM 1" listed, of any year)
// and assessment type, as a user picks them.
void choose(frmExamMark& window, const QString& subject = QStringLiteral("MATHS"),
            const QString& type = QStringLiteral("MID TERM"))
{
    pick(window.dbcClass, QStringLiteral("STD 1"));
    pick(window.dbcDivision, QStringLiteral("A"));
    pick(window.dbcSubject, subject);
    // Two terms carry this name, one in year 2 and one in year 3. Whichever entry is picked, the
    // sheets are expected under term 3, the one of the signed-in year.
    pick(window.dbcTerm, QStringLiteral("TERM 1"));
    pick(window.dbcExamType, type);
}

// The mark typed into a row's mark cell in editing.
void type(frmExamMark& window, const QString& admnNo, const QString& mark)
{
    // Making the mark cell current brings the mark box onto it, so this has to precede the text.
    // Setting the text does not pass through the key filter, but the box still cuts it to its 6
    // characters and the window recomputes the grades from it.
    window.flxGrid->setCurrentCell(rowOf(window, admnNo), Col::MarkColumn);
    window.txtCell->setText(mark);
}

QColor colour(const frmExamMark& window, int row, int column)
{
    // The cell must already hold an item, since the pointer is used unchecked; call this only for
    // rows and columns the sheet has filled.
    return window.flxGrid->item(row, column)->foreground().color();
}

} // namespace

// Each slot is a test of its own; a slot ending in _data supplies the rows for the slot of the
// same name.
class ExamMarkSheetTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each of its data rows, so no
    // sheet or MarkID carries over from one case to the next.
    void init()
    {
        startWithSheets();
    }

    // A new sheet lists every student of the division (group and active
    // state aside) present; a save and reload shows it back, the checks
    // before a save in order, the mark setup made for the type shown.
    void newSheetSavedAndReloaded()
    {
        testsupport::MessageLog log;
        auto window = openWindow<frmExamMark>(QStringLiteral("frmExamMark"));
        QVERIFY(window);
        // The subject is left out on purpose: with the type picked and the other selectors filled,
        // the window has to ask for it.
        pick(window->dbcClass, QStringLiteral("STD 1"));
        pick(window->dbcDivision, QStringLiteral("A"));
        pick(window->dbcTerm, QStringLiteral("TERM 1"));
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        QCOMPARE(log.last(), QStringLiteral("Please select a Subject"));
        // The list is sorted by name, as MATHS was inserted before ENGLISH, and MATHS appears once
        // despite its two groups.
        QCOMPARE(entries(window->dbcSubject), (QStringList{"ENGLISH", "MATHS"}));
        // Picking the type has already made the mark setup, two rows for two subjects, before a
        // subject is chosen.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM ExamMark WHERE nexamtypeid = 1 AND nclassid = 2")), 2);
        pick(window->dbcSubject, QStringLiteral("MATHS"));
        // A name is built as initials, a dot, first name, middle name and last name with a blank
        // between them; without initials and middle name JOHN DOE becomes ".JOHN  DOE" with two
        // blanks. The inactive 1004 and the grouped 1003 are both listed.
        QCOMPARE(shown(*window), (QStringList{"1002|.JOHN  DOE||||||p||||", "1003|.JOHN  DOE||||||p||||",
                                              "1004|.GONE  AWAY||||||p||||"}));
        QCOMPARE(colour(*window, 0, Col::AttendanceColumn), QColor(0, 0, 255));

        // Without a maximum no percentage can be formed, so editing is refused before it starts.
        window->cmdOprn_Click(frmExamMark::EditButton);
        QCOMPARE(log.last(), QStringLiteral("Enter Max Mark"));
        QVERIFY(!window->mbEditing);
        window->Text1->setText(QStringLiteral("50"));
        window->Text2->setText(QStringLiteral("20"));
        window->cmdOprn_Click(frmExamMark::EditButton);
        QVERIFY(window->mbEditing);
        type(*window, QStringLiteral("1002"), QStringLiteral("40"));
        type(*window, QStringLiteral("1003"), QStringLiteral("10"));
        type(*window, QStringLiteral("1004"), QStringLiteral("30"));
        log.clear();
        window->cmdOprn_Click(frmExamMark::SaveButton);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(!window->mbEditing);
        // Each student has only this sheet, so the grades over the term, the year and all subjects
        // rest on the same single mark and equal the exam grade: 80 % gives A throughout, 20 %
        // gives C and 60 % gives B.
        QCOMPARE(storedSheets(), (QStringList{"2 1 3 1 3 1002 40 A A p A A A A 50 20",
                                              "2 1 3 1 3 1003 10 C C p C C C C 50 20",
                                              "2 1 3 1 3 1004 30 B B p B B B B 50 20"}));
        // The first sheet of an empty table gets MarkID 1, and its head has group 0 even though
        // one of its students is in group 5.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM ExamMarkHDR WHERE MarkID = 1 AND ngroupid = 0")), 1);

        // Clearing the window first proves that what appears next was read from the database and
        // not left over in the grid.
        window->Cancel();
        QCOMPARE(window->sheetRowCount(), 0);
        QVERIFY(window->Text1->text().isEmpty());
        choose(*window);
        QCOMPARE(window->Text1->text(), QStringLiteral("50"));
        QCOMPARE(window->Text2->text(), QStringLiteral("20"));
        QCOMPARE(shown(*window).first(), QStringLiteral("1002|.JOHN  DOE|40|50|A|A|20|p|A|A|A|A"));
        // A mark below the pass mark is red, here 10 against 20; 40 is not below it and stays
        // blue.
        QCOMPARE(colour(*window, rowOf(*window, "1003"), Col::MarkColumn), QColor(255, 0, 0));
        QCOMPARE(colour(*window, rowOf(*window, "1002"), Col::MarkColumn), QColor(0, 0, 255));
    }

    // A grouped student keeps the marks through load and re-save; a stored
    // row of a student the grid does not show is kept; a current student the
    // stored sheet lacks is added present with an empty mark.
    void groupedStudentsKeepTheirMarks()
    {
        testsupport::MessageLog log;
        addHead(7, 1, 3, 1);
        addRow(7, QStringLiteral("1002"), 35);
        addRow(7, QStringLiteral("1003"), 44, QStringLiteral("A"));
        addRow(7, QStringLiteral("9001"), 12, QStringLiteral("C"));
        // A null grade is shown in the grid as a single blank, and the save further down writes it
        // back so that it reads as an empty string.
        exec(QStringLiteral("UPDATE ExamMarkDet SET termGr = NULL WHERE sAdmnNo = '1002'"));
        auto window = openWindow<frmExamMark>(QStringLiteral("frmExamMark"));
        choose(*window);
        // The student without a stored row still gets the sheet's maximum and pass mark, only the
        // mark and the grades are empty. 9001 is not in the class and therefore not listed.
        QCOMPARE(shown(*window), (QStringList{"1002|.JOHN  DOE|35|50|B| |20|p|Y|E|M|Q",
                                              "1003|.JOHN  DOE|44|50|A|T|20|p|Y|E|M|Q",
                                              "1004|.GONE  AWAY||50|||20|p||||"}));
        window->cmdOprn_Click(frmExamMark::EditButton);
        // Refused because 1004 is present without a mark; the window stays in editing, so the
        // missing mark can be typed and the save repeated.
        window->cmdOprn_Click(frmExamMark::SaveButton);
        QCOMPARE(log.last(), QStringLiteral("No Blank allowed!!! Enter a valid number."));
        type(*window, QStringLiteral("1004"), QStringLiteral("25"));
        window->cmdOprn_Click(frmExamMark::SaveButton);
        QVERIFY(!window->mbEditing);
        const QStringList stored = storedSheets();
        QCOMPARE(stored.size(), 4);
        QVERIFY(stored.at(0).startsWith(QLatin1String("2 1 3 1 3 1002 35 B  p")));
        QVERIFY(stored.at(1).startsWith(QLatin1String("2 1 3 1 3 1003 44 A T p")));
        QVERIFY(stored.at(2).startsWith(QLatin1String("2 1 3 1 3 1004 25 C")));
        // This row was never in the grid, yet it comes through the save with its mark and its
        // marker letters unchanged.
        QCOMPARE(stored.at(3), QStringLiteral("2 1 3 1 3 9001 12 C T p Y E M Q 50 20"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM ExamMarkHDR")), 1);
        // The save replaces the head: the sheet loaded as MarkID 7 is now the only one and has
        // MarkID 1, so an id remembered from before a save no longer finds the sheet.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM ExamMarkHDR WHERE MarkID = 1")), 1);
    }

    // The checks before a save: the first that fails shows its message and
    // nothing is written.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QStringList>("marks");        // 1002, 1003, 1004
        QTest::addColumn<QStringList>("attendance");   // 1002, 1003, 1004
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // An empty message means the save must succeed; otherwise message and title are those of
        // the one box expected.
        QTest::newRow("blank present mark") << "50" << "20" << QStringList{"10", "", "20"} << QStringList{"p", "p", "p"}
                                           << "No Blank allowed!!! Enter a valid number." << "Enter Number";
        // Only rows with a lower-case "p" must have a mark: neither the absent row nor the one
        // with "P" stops the save.
        QTest::newRow("blank absent or upper-case mark") << "50" << "20" << QStringList{"10", "", ""}
                                                        << QStringList{"p", "a", "P"} << "" << "";
        QTest::newRow("pass above maximum") << "50" << "60" << QStringList{"10", "20", "30"}
                                            << QStringList{"p", "p", "p"} << "Min Mark should be less than Max Mark"
                                            << "Mark Setup";
        // Both limits are inclusive: a pass mark of 50 and a mark of 50 are accepted with a
        // maximum of 50.
        QTest::newRow("pass equal to maximum, mark equal to maximum") << "50" << "50" << QStringList{"50", "20", "30"}
                                                                     << QStringList{"p", "p", "p"} << "" << "";
        // The students over the maximum are collected into one message, 1002 with 51 and 1004 with
        // 70, joined by a comma without a blank.
        QTest::newRow("marks above maximum") << "50" << "20" << QStringList{"51", "20", "70"}
                                             << QStringList{"p", "p", "p"}
                                             << "Mark scored by the student (admission No : '1002,1004') is greater than Max. Mark"
                                             << "Mark Setup";
    }
    void saveChecks()
    {
        QFETCH(QString, maximum);
        QFETCH(QString, pass);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, attendance);
        QFETCH(QString, message);
        QFETCH(QString, title);
        testsupport::MessageLog log;
        auto window = openWindow<frmExamMark>(QStringLiteral("frmExamMark"));
        choose(*window);
        window->Text1->setText(maximum);
        window->Text2->setText(pass);
        window->cmdOprn_Click(frmExamMark::EditButton);
        // The cells are set directly, past the mark box, so that marks and attendance reach the
        // save exactly as the row gives them. Rows 0 to 2 are 1002, 1003 and 1004, because the
        // sheet lists them by admission number.
        for (int row = 0; row < 3; ++row) {
            window->setCell(row, Col::MarkColumn, marks.at(row));
            window->setCell(row, Col::AttendanceColumn, attendance.at(row));
        }
        window->cmdOprn_Click(frmExamMark::SaveButton);
        if (message.isEmpty()) {
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
            // The rows without a mark are stored as well, so three students always give three
            // rows.
            QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM ExamMarkDet")), 3);
            return;
        }
        // One message only: the checks stop at the first failure.
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.last(), message);
        QCOMPARE(log.messages().last().title, title);
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Information);
        QVERIFY(window->mbEditing);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM ExamMarkHDR")), 0);
    }

    // The maximum, the pass mark and a student's mark are read whole: stored
    // as the mark the text holds ("max pass mark" of 1002 after the save) or
    // refused saying why, the sheet kept in editing and nothing stored. The
    // maximum and pass-mark boxes keep 3 characters and the mark box 6: what
    // they keep of the text is what is read.
    void typedMarksAreReadWhole_data()
    {
        using namespace testsupport;
        // The cases use three inputs, the box, the text typed and the outcome. An outcome starting
        // with "=" lists the stored maximum, pass mark and mark of 1002; any other outcome is the
        // message expected.
        addNumberBoxColumns();
        const QString row = QStringLiteral(".JOHN  DOE, Mark Scored: ");
        const QString passAbove = QStringLiteral("Min Mark should be less than Max Mark");
        // Three characters are kept, so a text may be cut to a valid but different number: "12."
        // reads as 12, which is below the pass mark of 20 and is refused for that reason. An
        // emptied maximum fails the same comparison. With 45 the sheet is stored as "=45 20 10".
        addNumberBoxRows("Text1", QStringLiteral("45"),
                         {notANumber("1,2"), passAbove, notANumber("31/"), belowZero(),
                          QStringLiteral("=123 20 10"), passAbove, QStringLiteral("=45 20 10")});
        // The same cut to 12 is a valid pass mark under a maximum of 50 and is stored. An empty
        // pass mark counts as 0, whereas an empty mark of a present student is refused.
        addNumberBoxRows("Text2", QStringLiteral("7.5"),
                         {notANumber("1,2"), QStringLiteral("=50 12 10"), notANumber("31/"), belowZero(),
                          passAbove, QStringLiteral("=50 0 10"), QStringLiteral("=50 7.5 10")});
        // Messages about a mark's number begin with the student's name, which the two boxes above
        // the grid have no need of. Six digits exceed 99999.99 and are out of range. " 45.5 "
        // fills the box exactly and is stored as 45.5, the blanks around it ignored.
        addNumberBoxRows("mark", QStringLiteral(" 45.5 "),
                         {row + notANumber("1,250,"), row + notANumber("12.50."), row + notANumber("31/02/"),
                          row + belowZero(),
                          row + outOfRange(QStringLiteral("0"), QStringLiteral("99999.99")),
                          QStringLiteral("No Blank allowed!!! Enter a valid number."), QStringLiteral("=50 20 45.5")});
    }
    void typedMarksAreReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        testsupport::MessageLog log;
        auto window = openWindow<frmExamMark>(QStringLiteral("frmExamMark"));
        choose(*window);
        window->Text1->setText(QStringLiteral("50"));
        window->Text2->setText(QStringLiteral("20"));
        window->cmdOprn_Click(frmExamMark::EditButton);
        // All three students get valid marks first, so only the box under test can decide the
        // outcome.
        for (const auto& [admnNo, mark] : {std::pair{"1002", "10"}, {"1003", "20"}, {"1004", "30"}})
            type(*window, QString::fromLatin1(admnNo), QString::fromLatin1(mark));
        if (box == QLatin1String("mark"))
            type(*window, QStringLiteral("1002"), typed);
        else
            (box == QLatin1String("Text1") ? window->Text1 : window->Text2)->setText(typed);
        window->cmdOprn_Click(frmExamMark::SaveButton);
        if (!outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(log.texts(), QStringList{outcome});
            QVERIFY(window->mbEditing);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM ExamMarkHDR")), 0);
            // The refused text stays in the cell for correction, as far as the box kept it: the
            // first 6 characters.
            if (box == QLatin1String("mark"))
                QCOMPARE(window->cellText(rowOf(*window, QStringLiteral("1002")), Col::MarkColumn), typed.left(6));
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QSqlQuery stored = modMain::gcnMain().exec(QStringLiteral(
            "SELECT h.nMaxMark, h.nMinMark, d.nMark FROM ExamMarkHDR h JOIN ExamMarkDet d ON d.MarkID = h.MarkID "
            "WHERE d.sAdmnNo = '1002'"));
        QVERIFY(stored.next());
        // Going through doubles drops trailing zeros, so a stored 50.00 gives "50" and 7.5 stays
        // "7.5", matching the outcomes.
        QCOMPARE(QStringLiteral("=%1 %2 %3")
                     .arg(stored.value(0).toDouble())
                     .arg(stored.value(1).toDouble())
                     .arg(stored.value(2).toDouble()),
                 outcome);
    }

    // A save that fails at its last row leaves the stored sheet and the
    // grades of the student's other sheets as they were.
    void failedSaveChangesNothing()
    {
        testsupport::MessageLog log;
        addHead(3, 1, 3, 1);
        addRow(3, QStringLiteral("1002"), 35);
        addRow(3, QStringLiteral("1003"), 40);
        addRow(3, QStringLiteral("1004"), 45);
        // The two other sheets of 1002 share the term with the edited one, so a save has grades to
        // pass on to them; without them the comparison at the end would say nothing about those
        // updates.
        addHead(4, 1, 3, 2);
        addRow(4, QStringLiteral("1002"), 20);
        addHead(5, 2, 3, 1);
        addRow(5, QStringLiteral("1002"), 20);
        const QStringList before = storedSheets();
        auto window = openWindow<frmExamMark>(QStringLiteral("frmExamMark"));
        choose(*window);
        window->cmdOprn_Click(frmExamMark::EditButton);
        // 5 of 50 is 10 % and changes the grade, so the save really has something to write before
        // it fails.
        type(*window, QStringLiteral("1002"), QStringLiteral("5"));
        // Set up only now, because addRow itself had to insert a row for 1004. That student is
        // last in the sheet, so the rows before it have been written when the refusal comes and
        // must be rolled back.
        stafftest::refuseInserts(QStringLiteral("ExamMarkDet"), QStringLiteral("NEW.sAdmnNo = '1004'"));
        window->cmdOprn_Click(frmExamMark::SaveButton);
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QVERIFY(window->mbEditing);
        QCOMPARE(storedSheets(), before);
    }

    // A sheet of a division the release before deleted: the division is
    // offered by its words, its sheet loads and is saved again as it stands;
    // a new sheet of that division is refused in words, nothing written.
    void sheetOfADivisionGoneUnderAnEarlierRelease()
    {
        testsupport::MessageLog log;
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES ('1006', 'ZED', 'BEE', 'Y')"));
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1006', 3, 2, 'B')"));
        // Written out in full because addHead is fixed to division A.
        exec(QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, ngroupid, nSubjectID, termID, "
                            "nExamTypeID, nYearID, nMaxMark, nMinMark) VALUES (7, 2, 'B', 0, 1, 3, 1, 3, 50, 20)"));
        addRow(7, QStringLiteral("1006"), 35);
        // The division goes last, after the student and the sheet that refer to it have been
        // stored.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'B'"));
        const QString division = QStringLiteral("division B - no longer exists");

        auto window = openWindow<frmExamMark>(QStringLiteral("frmExamMark"));
        pick(window->dbcClass, QStringLiteral("STD 1"));
        QCOMPARE(entries(window->dbcDivision), (QStringList{"A", division}));
        // The picks are made one by one here, as choose would pick division A.
        pick(window->dbcDivision, division);
        pick(window->dbcSubject, QStringLiteral("MATHS"));
        pick(window->dbcTerm, QStringLiteral("TERM 1"));
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        QCOMPARE(window->Text1->text(), QStringLiteral("50"));
        QVERIFY(shown(*window).first().startsWith(QLatin1String("1006|.ZED  BEE|35|50|")));
        window->cmdOprn_Click(frmExamMark::EditButton);
        type(*window, QStringLiteral("1006"), QStringLiteral("45"));
        window->cmdOprn_Click(frmExamMark::SaveButton);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // The head still holds the key B, not the words under which the list offers the division.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM ExamMarkHDR h JOIN ExamMarkDet d "
                                                   "ON d.MarkID = h.MarkID WHERE h.nDivisionID = 'B' AND d.nMark = 45")),
                 1);

        // ENGLISH has no stored sheet, so the maximum and pass mark are entered and the save would
        // have to create a new head for the vanished division.
        pick(window->dbcSubject, QStringLiteral("ENGLISH"));
        window->Text1->setText(QStringLiteral("50"));
        window->Text2->setText(QStringLiteral("20"));
        window->cmdOprn_Click(frmExamMark::EditButton);
        type(*window, QStringLiteral("1006"), QStringLiteral("30"));
        window->cmdOprn_Click(frmExamMark::SaveButton);
        QCOMPARE(log.last(), QStringLiteral("The division B no longer exists: nothing is saved."));
        // The one head left is the MATHS sheet saved above.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM ExamMarkHDR")), 1);
    }

    // An absent student: "a" in red, no mark, "Nil"; stored with mark 0 and
    // an empty grade, loaded back with "0", an empty grade and "a" in red.
    void absentRowStoredAndReloaded()
    {
        testsupport::MessageLog log;
        auto window = openWindow<frmExamMark>(QStringLiteral("frmExamMark"));
        choose(*window);
        // The pass mark is left blank, which editing allows; it is stored as 0 and comes back as
        // "0" after the reload.
        window->Text1->setText(QStringLiteral("50"));
        window->cmdOprn_Click(frmExamMark::EditButton);
        type(*window, QStringLiteral("1002"), QStringLiteral("40"));
        type(*window, QStringLiteral("1003"), QStringLiteral("30"));
        type(*window, QStringLiteral("1004"), QStringLiteral("25"));
        // The click handler works on the current cell, so the attendance cell of row 0, student
        // 1002, is made current first. The click turns "p" into "a", empties the mark and puts
        // "Nil" in the exam grade.
        window->flxGrid->setCurrentCell(0, Col::AttendanceColumn);
        window->flxGrid_Click();
        // An empty mark counts as 0 % in the student's grades.
        QCOMPARE(shown(*window).first(), QStringLiteral("1002|.JOHN  DOE||50|Nil|C||a|C|C|C|C"));
        QCOMPARE(colour(*window, 0, Col::AttendanceColumn), QColor(255, 0, 0));
        QVERIFY(window->txtCell->isHidden());
        window->cmdOprn_Click(frmExamMark::SaveButton);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // The two blanks after the 0 are the empty exam grade: "Nil" is a display text and is not
        // stored. The term grade C follows it.
        QVERIFY(storedSheets().first().startsWith(QLatin1String("2 1 3 1 3 1002 0  C a")));
        window->Cancel();
        choose(*window);
        QCOMPARE(shown(*window).first(), QStringLiteral("1002|.JOHN  DOE|0|50||C|0|a|C|C|C|C"));
        QCOMPARE(colour(*window, 0, Col::AttendanceColumn), QColor(255, 0, 0));

        // Present again: mark 0 in blue, its grade computed.
        window->cmdOprn_Click(frmExamMark::EditButton);
        window->flxGrid->setCurrentCell(0, Col::AttendanceColumn);
        window->flxGrid_Click();
        QCOMPARE(window->cellText(0, Col::AttendanceColumn), QStringLiteral("p"));
        QCOMPARE(window->cellText(0, Col::MarkColumn), QStringLiteral("0"));
        QCOMPARE(window->cellText(0, Col::ExamGradeColumn), QStringLiteral("C"));
        // Blue because 0 is not below the pass mark, which is itself 0 here.
        QCOMPARE(colour(*window, 0, Col::MarkColumn), QColor(0, 0, 255));
        // Turning a student present moves the cursor to the mark, ready for typing.
        QCOMPARE(window->flxGrid->currentColumn(), int(Col::MarkColumn));
    }

    // The mark box: keys, moves, colours, the grades while typing, and the
    // grade list's forms of a grade.
    void cellEditing()
    {
        testsupport::MessageLog log;
        auto window = openWindow<frmExamMark>(QStringLiteral("frmExamMark"));
        choose(*window);
        window->Text1->setText(QStringLiteral("40"));
        window->Text2->setText(QStringLiteral("35"));
        window->cmdOprn_Click(frmExamMark::EditButton);
        window->flxGrid->setCurrentCell(0, Col::MarkColumn);
        QVERIFY(!window->txtCell->isHidden());
        // The first key into an empty cell is filtered too.
        QVERIFY(window->txtCell_KeyPress('x'));
        // The key handler returns true when it swallows the key and false when the key may reach
        // the box.
        QVERIFY(!window->txtCell_KeyPress('4'));
        // 45 is above the maximum of 40. Typing it is possible, and the complaint comes when key
        // 13 tries to leave the cell.
        window->txtCell->setText(QStringLiteral("45"));
        window->txtCell_KeyDown(13, 0);
        QCOMPARE(log.last(), QStringLiteral("Mark secured should be less than Max.Mark"));
        QVERIFY(window->txtCell_KeyPress('.'));
        // 20 of 40 is 50 %, grade C, and below the pass mark of 35, hence red. The 36 that follows
        // is 90 %, grade A, and blue.
        window->txtCell->setText(QStringLiteral("20"));
        QCOMPARE(colour(*window, 0, Col::MarkColumn), QColor(255, 0, 0));
        QCOMPARE(window->cellText(0, Col::ExamGradeColumn), QStringLiteral("C"));
        window->txtCell->setText(QStringLiteral("36"));
        QCOMPARE(shown(*window).first(), QStringLiteral("1002|.JOHN  DOE|36|40|A|A|35|p|A|A|A|A"));
        QCOMPARE(colour(*window, 0, Col::MarkColumn), QColor(0, 0, 255));
        window->txtCell->setText(QString());
        // An emptied mark clears the exam grade at once, while the term grade beside it is still
        // computed.
        QCOMPARE(window->cellText(0, Col::ExamGradeColumn), QString());
        QCOMPARE(window->cellText(0, Col::EffortColumn), QStringLiteral("C"));  // an empty mark counts as 0 %
        window->txtCell->setText(QStringLiteral("36"));

        // Key 40 moves down and key 38 moves up only when the second argument is exactly 2; with 0
        // or 3 the row stays.
        window->txtCell_KeyDown(40, 0);
        QCOMPARE(window->flxGrid->currentRow(), 0);
        window->txtCell_KeyDown(40, 3);
        QCOMPARE(window->flxGrid->currentRow(), 0);
        window->txtCell_KeyDown(40, 2);
        QCOMPARE(window->flxGrid->currentRow(), 1);
        window->txtCell_KeyDown(38, 2);
        QCOMPARE(window->flxGrid->currentRow(), 0);
        // On the first row a move up has no effect.
        window->txtCell_KeyDown(38, 2);
        QCOMPARE(window->flxGrid->currentRow(), 0);
        // Key 13 is swallowed here and goes down one row by itself, no second argument needed.
        QVERIFY(window->txtCell_KeyPress(13));
        QCOMPARE(window->flxGrid->currentRow(), 1);

        // The grade list over an exam grade; none over "Nil" or the mark.
        window->flxGrid->setCurrentCell(0, Col::ExamGradeColumn);
        // The grade is put in after the cell became current, so the list opened below has to take
        // its text from the cell. Only the right button opens it.
        window->setCell(0, Col::ExamGradeColumn, QStringLiteral("B"));
        window->flxGrid_MouseDown(Qt::LeftButton);
        QVERIFY(window->cmbGrade->isHidden());
        window->flxGrid_MouseDown(Qt::RightButton);
        QVERIFY(!window->cmbGrade->isHidden());
        QCOMPARE(window->cmbGrade->currentText(), QStringLiteral("B"));
        window->cmbGrade_DropDown();
        // The list offers the five forms of the letter already in the cell, not the other letters.
        QCOMPARE(entries(window->cmbGrade), (QStringList{"B + +", "B +", "B", "B -", "B - -"}));
        // The index is set before the handler is called, as a user's choice would do; index 3 is
        // "B -", which lands in the cell and closes the list.
        window->cmbGrade->setCurrentIndex(3);
        window->cmbGrade_Click(3);
        QCOMPARE(window->cellText(0, Col::ExamGradeColumn), QStringLiteral("B -"));
        QVERIFY(window->cmbGrade->isHidden());
        window->setCell(1, Col::ExamGradeColumn, QStringLiteral("Nil"));
        window->flxGrid->setCurrentCell(1, Col::ExamGradeColumn);
        window->flxGrid_MouseDown(Qt::RightButton);
        QVERIFY(window->cmbGrade->isHidden());
        window->flxGrid->setCurrentCell(1, Col::MarkColumn);
        window->flxGrid_MouseDown(Qt::RightButton);
        QVERIFY(window->cmbGrade->isHidden());
    }

    // The save passes the typed grades to the student's other sheets, each
    // scope its own; the year-wide overall grade and other years stay.
    void savePropagatesGrades()
    {
        testsupport::MessageLog log;
        addHead(1, 1, 3, 2);          // same subject and term, END TERM
        addRow(1, QStringLiteral("1002"), 20);
        addHead(2, 2, 3, 1);          // ENGLISH, same term and type
        addRow(2, QStringLiteral("1002"), 20);
        addHead(3, 1, 2, 1);          // another term of the year, same type
        addRow(3, QStringLiteral("1002"), 20);
        addHead(4, 1, 1, 1, 2);       // last year
        addRow(4, QStringLiteral("1002"), 20);
        auto window = openWindow<frmExamMark>(QStringLiteral("frmExamMark"));
        choose(*window);
        window->Text1->setText(QStringLiteral("50"));
        window->cmdOprn_Click(frmExamMark::EditButton);
        // Full marks here against 20 of 50 on the other sheets, so each wider grade mixes
        // differing results of the same student.
        type(*window, QStringLiteral("1002"), QStringLiteral("50"));
        type(*window, QStringLiteral("1003"), QStringLiteral("10"));
        type(*window, QStringLiteral("1004"), QStringLiteral("10"));
        // The grid is read before the save, so the typed grades serve as the expected values. The
        // test checks where each grade is passed on to, not how it was computed.
        const QStringList grid = shown(*window).first().split(QLatin1Char('|'));
        window->cmdOprn_Click(frmExamMark::SaveButton);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // examGr termGr p/a YearGr AllExamGr AllTermGr AllYearGr of 1002, sheet by sheet.
        QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral(
            "SELECT h.nSubjectID, h.termID, h.nExamTypeID, d.termGr, d.YearGr, d.AllExamGr, d.AllTermGr, d.AllYearGr "
            "FROM ExamMarkHDR h JOIN ExamMarkDet d ON d.MarkID = h.MarkID WHERE d.sAdmnNo = '1002' "
            "ORDER BY h.nSubjectID, h.termID, h.nExamTypeID"));
        QStringList found;
        while (rows.next()) {
            QStringList cells;
            for (int column = 0; column < 8; ++column)
                cells << rows.value(column).toString();
            found << cells.join(QLatin1Char(' '));
        }
        const QString term = grid.at(Col::EffortColumn), year = grid.at(Col::YearGradeColumn),
                      exam = grid.at(Col::ExamTotalColumn), all = grid.at(Col::TermTotalColumn),
                      yearAll = grid.at(Col::YearTotalColumn);
        // Each sheet takes only the grades whose scope it shares with the saved one (MATHS, term
        // 3, type 1). Last year's sheet keeps all its marker letters. Term 2 of the same subject
        // takes the year grade; the other type takes the term grade and the all-subjects term
        // grade; ENGLISH takes the all-subjects exam and term grades. The saved sheet alone has
        // all five, so Q survives on the other four.
        QCOMPARE(found, (QStringList{QStringLiteral("1 1 1 T Y E M Q"),
                                     QStringLiteral("1 2 1 T %1 E M Q").arg(year),
                                     QStringLiteral("1 3 1 %1 %2 %3 %4 %5").arg(term, year, exam, all, yearAll),
                                     QStringLiteral("1 3 2 %1 Y E %2 Q").arg(term, all),
                                     QStringLiteral("2 3 1 T Y %1 %2 Q").arg(exam, all)}));
    }
};

} // namespace tst_exam_mark_sheet

SCHOOL_TEST_MAIN(tst_exam_mark_sheet::ExamMarkSheetTest)
#include "tst_exam_mark_sheet.moc"
