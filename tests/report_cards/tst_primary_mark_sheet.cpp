/*
 * Runs frmPrimaryMark against a freshly seeded database and checks what the grid shows, what
 * PrimaryMarkHead and PrimaryMarkDetail hold after a save, and what the report card prints. A test
 * usually picks a sheet with chooseSheet, calls StartEdit, fills cells through the lists laid over
 * the grid and saves with cmdOprn_Click. The stored rows are then read back as joined text and
 * compared whole, so an extra or a lost row fails as surely as a wrong value. The expected ids and
 * names rest on the rows that init() puts in before each test, and the message log is set up
 * before the window so that it catches what the window reports.
 */
#include "../staff/refused_inserts.h"
#include "mark_sheet_fixture.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/primary_mark_window.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace tst_primary_mark_sheet {

using namespace marksheettest;
using report_cards::frmPrimaryMark;

namespace {

// Extra rows of the primary school: subjects under the class's two subjects
// (one held under two groups), teachers, a target grade, absences.
void seedPrimary()
{
    // Subjects 1 and 2 are main subjects (nMainId 0); 11 hangs under 1 and 21 under 2. The sheets
    // under test list 11 and 21, not their parents.
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(1, 'MATHS', 'MAT', 0), (2, 'ENGLISH', 'ENG', 0), (11, 'NUMBERS', 'NUM', 1), "
                        "(21, 'READING', 'REA', 2)"));
    // MATHS is held under groups 0 and 5, so a plain join from NUMBERS through its main subject
    // would find it twice. The tests expect one NUMBERS row.
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(3, 2, 0, 1, 6), (3, 2, 5, 1, 6), (3, 2, 0, 2, 5)"));
    // Code 12 has no title and code 30 is the class teacher of another year. Code 207 is the one
    // whose name the sheet and the card must show.
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES "
                        "(207, 'MR', 'JOHN', 'ODHIAMBO'), (12, NULL, 'ANN', 'WERE'), (30, 'MRS', 'JANE', 'OLD')"));
    // Only NUMBERS gets a teacher. READING has none, which is why its teacher cell is expected
    // empty and its stored nTeacherID is 0.
    exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) VALUES "
                        "(3, '207', 2, 'A', 11, 4)"));
    exec(QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nClassId, TermID, nExamTypeID, nSubjectId, sSubGrade) "
                        "VALUES (1, 3, 2, 3, 1, 11, 'B')"));
    // The same class and division has a teacher in year 2 and another in year 3, so a lookup that
    // ignored the year could print JANE OLD instead of JOHN ODHIAMBO.
    exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES "
                        "(2, 2, 'A', '30'), (3, 2, 'A', '207')"));
}

// Picks class, division and assessment type before the student, whose list is dbcSubject here. Two
// students are called JOHN  DOE: occurrence 0 is admission number 1002 and occurrence 1 is 1003.
// The name has two spaces between its parts.
void chooseSheet(frmPrimaryMark& window, int occurrence = 0)
{
    pick(window.dbcClass, QStringLiteral("STD 1"));
    pick(window.dbcDivision, QStringLiteral("A"));
    pick(window.dbcExamType, QStringLiteral("MID TERM"));
    pick(window.dbcSubject, QStringLiteral("JOHN  DOE"), occurrence);
}

// A comment picked from the list over the row's comment cell.
void pickComment(frmPrimaryMark& window, int row, const QString& comment)
{
    // Stepping through the subject cell first makes the next line a real change of cell.
    // QTableWidget signals nothing when the current cell is set to itself, so a second pick in the
    // same row would not open the list.
    window.flxGrid->setCurrentCell(row, frmPrimaryMark::SubjectColumn);
    window.flxGrid->setCurrentCell(row, frmPrimaryMark::CommentColumn);
    // isHidden() reads the list's own state, so it works even when the window is not on screen,
    // where isVisible() would be false. A failed QVERIFY leaves just this helper; the calling test
    // runs on, already marked as failed.
    QVERIFY(!window.cmbCell->isHidden());
    const int index = window.cmbCell->findText(comment);
    QVERIFY(index >= 0);
    // Changing the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    emit window.cmbCell->activated(index);
}

// Types into the grade list, opens it and takes an entry by its index. The index counts in the
// list as rebuilt from the typed text, so the drop-down has to run before the pick: "b" with entry
// 0 gives "b + +".
void pickGrade(frmPrimaryMark& window, int row, int column, const QString& typed, int entry)
{
    window.flxGrid->setCurrentCell(row, column);
    window.cmbGrade->setEditText(typed);
    window.cmbGrade_DropDown();
    emit window.cmbGrade->activated(entry);
}

// Reads the whole head table, one text per row with the columns joined by "|". A NULL and an empty
// text look the same here, since both turn into an empty string.
QStringList headRows()
{
    QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral(
        "SELECT MarkID, sAdmnno, nReserved, vNextTerm, vNextTermB, Remark, vDirectorstudies, vHeadDorms, vHeadSchool, "
        "vDormsRept, vDirectorRpt, vHeadSchoolRpt FROM PrimaryMarkHead ORDER BY MarkID"));
    QStringList found;
    while (rows.next()) {
        QStringList row;
        // The limit must match the number of columns in the SELECT above; a column added there is
        // left out of the comparison until this is raised too.
        for (int i = 0; i < 12; ++i)
            row << rows.value(i).toString();
        found << row.join(QLatin1Char('|'));
    }
    return found;
}

// Reads every detail line the same way as headRows(). Sorting by subject id makes the result
// independent of the order in which a save inserts its lines: 11, then 21, then 90 where a test
// adds it.
QStringList detailRows()
{
    QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral(
        "SELECT MarkID, nSubjectID, vComments, cGrade, cTargetGrade, cEffort, nTeacherID FROM PrimaryMarkDetail "
        "ORDER BY MarkID, nSubjectID"));
    QStringList found;
    while (rows.next()) {
        QStringList row;
        for (int i = 0; i < 7; ++i)
            row << rows.value(i).toString();
        found << row.join(QLatin1Char('|'));
    }
    return found;
}

QStringList gradeEntries(const frmPrimaryMark& window)
{
    return entries(window.cmbGrade);
}

} // namespace

// A slot ending in _data supplies the rows for the test of the same name, which Qt Test runs once
// per row. The cases of a pair therefore do not see each other's sheets.
class PrimaryMarkSheetTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The primary rows are extras to the school's own, so the school goes first. Qt Test calls
        // init() before each test and each data row, and the expected MarkID of 1 depends on no
        // sheet being left from an earlier one.
        startWithSchool();
        seedPrimary();
    }

    void savesBothFormats_data()
    {
        QTest::addColumn<bool>("formatOne");
        QTest::addColumn<QStringList>("heads");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QStringList>("reloaded");
        QTest::newRow("Format I")
            << true
            << QStringList{"1|1002|0|5 Jan|by bus|Well done|SECONDARY HEAD||PRINCIPAL P|-|-|-"}
            << QStringList{"1|11|Can't stop|b + +|B||207", "1|21|-||||0"}
            << QStringList{"NUMBERS|JOHN ODHIAMBO|Can't stop|b + +|B", "READING||-||"};
        QTest::newRow("Format II")
            << false
            << QStringList{"1|1002|0|5 Jan|by bus|Well done|PRIMARY HEAD||PRINCIPAL P|-|-|-"}
            << QStringList{"1|11|Can't stop|-|-|-|207", "1|21||-|-|-|0"}
            << QStringList{"NUMBERS|JOHN ODHIAMBO|Can't stop", "READING||"};
    }
    // A new sheet lists each sub-subject once with its teacher and (format I)
    // target grade; saving writes the school's heads and the format's columns;
    // the stored sheet loads back; a re-save keeps one head per key.
    void savesBothFormats()
    {
        QFETCH(bool, formatOne);
        QFETCH(QStringList, heads);
        QFETCH(QStringList, details);
        QFETCH(QStringList, reloaded);
        testsupport::MessageLog log;
        auto window = openWindow<frmPrimaryMark>(QStringLiteral("frmPrimaryMark"));
        QVERIFY(window);
        if (!formatOne) {
            // The window opens in format I. setChecked() does not emit clicked(), so the click
            // handler is called by hand to make the switch take effect.
            window->chkFormat->setChecked(false);
            window->chkFormat_Click();
            QCOMPARE(window->chkFormat->text(), QStringLiteral("Format II"));
            // No assessment type yet: the type's pick asks for the class.
            QCOMPARE(log.last(), QStringLiteral("Please select a class"));
        }
        chooseSheet(*window);
        QCOMPARE(window->mbFormatI, formatOne);
        // Format II has no grade cells, hence five columns instead of seven. The teacher's code
        // then sits elsewhere, which is why it has a column constant of its own for that format.
        QCOMPARE(window->flxGrid->columnCount(), formatOne ? 7 : 5);
        // One row each for NUMBERS and READING; a third would mean that the second group of MATHS
        // had doubled NUMBERS.
        QCOMPARE(window->sheetRowCount(), 2);
        QCOMPARE(window->cellText(0, frmPrimaryMark::SubjectColumn), QStringLiteral("NUMBERS"));
        QCOMPARE(window->cellText(0, frmPrimaryMark::TeacherColumn), QStringLiteral("JOHN ODHIAMBO"));
        if (formatOne)
            QCOMPARE(window->cellText(0, frmPrimaryMark::EffortColumn), QStringLiteral("B"));
        window->StartEdit();
        pickComment(*window, 0, QStringLiteral("Can't stop"));
        if (formatOne)
            pickGrade(*window, 0, frmPrimaryMark::GradeColumn, QStringLiteral("b"), 0);
        // The blanks around the text are there to be trimmed: the head is expected to hold "Well
        // done".
        window->txtGeneralComments->setPlainText(QStringLiteral("  Well done "));
        window->txtNT->setText(QStringLiteral("5 Jan"));
        window->txtNTB->setText(QStringLiteral("by bus"));
        window->cmdOprn_Click(frmPrimaryMark::SaveButton);
        // Edit mode 0 shows that the save went through; a refused save leaves it at 1, as
        // failedSaveKeepsOldSheet() checks.
        QCOMPARE(window->mnEditMode(), 0);
        QCOMPARE(headRows(), heads);
        QCOMPARE(detailRows(), details);

        // A second save of the same key: still one head, the same id.
        window->StartEdit();
        window->cmdOprn_Click(frmPrimaryMark::SaveButton);
        QCOMPARE(headRows(), heads);
        // Nothing was edited between the two saves, so the comment, grades and teacher codes must
        // come through the second one unchanged.
        QCOMPARE(detailRows(), details);

        // Picking the student again loads the stored sheet, so the cells compared below come from
        // the database and not from what was typed.
        pick(window->dbcSubject, QStringLiteral("JOHN  DOE"));
        QStringList shown;
        for (int row = 0; row < window->sheetRowCount(); ++row) {
            QStringList cells;
            for (int column : {1, 2, 3})
                cells << window->cellText(row, column);
            if (formatOne)
                cells << window->cellText(row, 4) << window->cellText(row, 5);
            shown << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(shown, reloaded);
        QCOMPARE(window->txtGeneralComments->toPlainText(), QStringLiteral("Well done"));
        QCOMPARE(window->txtNTB->text(), QStringLiteral("by bus"));
    }

    // Entering a grade cell offers A to F, N and "-"; a typed letter opened
    // gives its five graded forms; blanks give the forms of nothing. Format II
    // offers no grade list.
    void gradeListOffersGradedForms()
    {
        testsupport::MessageLog log;
        auto window = openWindow<frmPrimaryMark>(QStringLiteral("frmPrimaryMark"));
        chooseSheet(*window);
        // Outside edit mode, entering a grade cell must leave the list closed. The test then
        // enters the other grade column, because setting the same cell again would signal no
        // change.
        window->flxGrid->setCurrentCell(0, frmPrimaryMark::GradeColumn);
        QVERIFY(window->cmbGrade->isHidden());
        window->StartEdit();
        window->flxGrid->setCurrentCell(0, frmPrimaryMark::EffortColumn);
        QVERIFY(!window->cmbGrade->isHidden());
        QCOMPARE(gradeEntries(*window), (QStringList{"A", "B", "C", "D", "E", "F", "N", "-"}));
        QCOMPARE(window->cmbGrade->currentText(), QString());
        window->cmbGrade->setEditText(QStringLiteral("b"));
        // The drop-down adds each ending to the typed letter and keeps its case: "b" gives "b + +"
        // to "b - -", with the bare "b" in the middle.
        window->cmbGrade_DropDown();
        QCOMPARE(gradeEntries(*window), (QStringList{"b + +", "b +", "b", "b -", "b - -"}));
        // Two blanks count as nothing typed, so the endings stand alone with their leading space
        // and the middle entry is empty. Entry 1 is " +", and the cell must take it with that
        // space. The teacher's code in the same row must not change.
        window->cmbGrade->setEditText(QStringLiteral("  "));
        window->cmbGrade_DropDown();
        QCOMPARE(gradeEntries(*window), (QStringList{" + +", " +", "", " -", " - -"}));
        emit window->cmbGrade->activated(1);
        QCOMPARE(window->cellText(0, frmPrimaryMark::EffortColumn), QStringLiteral(" +"));
        QCOMPARE(window->cellText(0, frmPrimaryMark::TeacherCodeColumn), QStringLiteral("207"));

        window->chkFormat->setChecked(false);
        window->chkFormat_Click();
        // Editing is started again after the switch, so that a closed list is owed to the format
        // and not to the window being out of edit mode.
        window->StartEdit();
        window->flxGrid->setCurrentCell(0, frmPrimaryMark::FormatTwoTeacherCodeColumn);
        QVERIFY(window->cmbGrade->isHidden());
    }

    // In an active window: a comment pick leaves the grid on the comment cell
    // with no other list opened; entering another cell hides a list left open.
    void listsInAnActiveWindow()
    {
        testsupport::MessageLog log;
        auto window = openWindow<frmPrimaryMark>(QStringLiteral("frmPrimaryMark"));
        // QApplication::focusWidget() is null unless a window of the program is active, so the
        // focus check below needs a window that is really shown and activated.
        QVERIFY(testsupport::showActive(window.get()));
        chooseSheet(*window);
        window->StartEdit();
        pickComment(*window, 0, QStringLiteral("Good work"));
        QCOMPARE(window->flxGrid->currentColumn(), int(frmPrimaryMark::CommentColumn));
        QVERIFY(window->cmbCell->isHidden());
        QVERIFY(window->cmbGrade->isHidden());
        QCOMPARE(QApplication::focusWidget(), window->flxGrid);

        // Walks through the changes between the two lists: a comment cell opens cmbCell, the
        // subject cell closes it, a grade cell opens cmbGrade, and going straight to a comment
        // cell must close one and open the other.
        window->flxGrid->setCurrentCell(1, frmPrimaryMark::CommentColumn);
        QVERIFY(!window->cmbCell->isHidden());
        window->flxGrid->setCurrentCell(1, frmPrimaryMark::SubjectColumn);
        QVERIFY(window->cmbCell->isHidden());
        window->flxGrid->setCurrentCell(1, frmPrimaryMark::GradeColumn);
        QVERIFY(!window->cmbGrade->isHidden());
        window->flxGrid->setCurrentCell(0, frmPrimaryMark::CommentColumn);
        QVERIFY(window->cmbGrade->isHidden());
        QVERIFY(!window->cmbCell->isHidden());
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
    }

    // A save that fails after the old sheet was deleted keeps the old sheet.
    void failedSaveKeepsOldSheet()
    {
        testsupport::MessageLog log;
        auto window = openWindow<frmPrimaryMark>(QStringLiteral("frmPrimaryMark"));
        chooseSheet(*window);
        window->StartEdit();
        pickComment(*window, 0, QStringLiteral("Good work"));
        window->cmdOprn_Click(frmPrimaryMark::SaveButton);
        // The snapshot holds the sheet with "Good work". It is taken before the refusal is set up,
        // since the first save has to succeed.
        const QStringList heads = headRows();
        const QStringList details = detailRows();
        // Refuses just the READING line. The line for NUMBERS is acceptable, so a save that was
        // not undone as a whole could leave part of the new sheet behind.
        stafftest::refuseInserts(QStringLiteral("PrimaryMarkDetail"), QStringLiteral("NEW.nSubjectID = 21"));
        window->StartEdit();
        pickComment(*window, 0, QStringLiteral("Can't stop"));
        // Clears the log so that the count of one covers the failing save alone.
        log.clear();
        window->cmdOprn_Click(frmPrimaryMark::SaveButton);
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("EXAM MARKSHEET"));
        // The window stays in edit mode, so the user's entries can be saved again, while both
        // tables must equal the snapshot.
        QCOMPARE(window->mnEditMode(), 1);
        QCOMPARE(headRows(), heads);
        QCOMPARE(detailRows(), details);
    }

    // A stored line naming a subject the release before deleted is shown by
    // the subject's key, and saved again with what it holds (its comment
    // changed here); the sheet keeps its id.
    void lineOfASubjectGoneUnderAnEarlierRelease()
    {
        testsupport::MessageLog log;
        // LATIN is not among the class's subjects, so the first save writes lines for 11 and 21
        // only. It has to exist until its line has been put in, and is then deleted.
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                            "(90, 'LATIN', 'LAT', 0)"));
        auto window = openWindow<frmPrimaryMark>(QStringLiteral("frmPrimaryMark"));
        chooseSheet(*window);
        window->StartEdit();
        window->cmdOprn_Click(frmPrimaryMark::SaveButton);
        // Written straight into the table under MarkID 1, the id of the sheet just saved. The
        // grade B, target A and teacher 207 are values that the later save must carry over
        // untouched.
        exec(QStringLiteral("INSERT INTO PrimaryMarkDetail (MarkID, nSubjectID, vComments, cGrade, cTargetGrade, cEffort, "
                            "nTeacherID) VALUES (1, 90, 'Reads Latin', 'B', 'A', '', 207)"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 90"));

        // The window still shows the sheet as it was before the line was added; picking the
        // student again loads all three lines, with subject 90 at row index 2.
        pick(window->dbcSubject, QStringLiteral("JOHN  DOE"));
        QCOMPARE(window->sheetRowCount(), 3);
        QCOMPARE(window->cellText(2, frmPrimaryMark::SubjectColumn), QStringLiteral("subject 90 - no longer exists"));
        QCOMPARE(window->cellText(2, frmPrimaryMark::CommentColumn), QStringLiteral("Reads Latin"));
        window->StartEdit();
        pickComment(*window, 2, QStringLiteral("Good work"));
        window->cmdOprn_Click(frmPrimaryMark::SaveButton);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window->mnEditMode(), 0);
        QCOMPARE(detailRows(), (QStringList{"1|11|-||B||207", "1|21|-||||0", "1|90|Good work|B|A||207"}));
    }

    // A line naming a teacher gone under an earlier release shows him by his
    // code and keeps him on Save, as it keeps a gone subject.
    void lineOfATeacherGoneUnderAnEarlierRelease()
    {
        testsupport::MessageLog log;
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (31, 'GONE', 'AWAY')"));
        auto window = openWindow<frmPrimaryMark>(QStringLiteral("frmPrimaryMark"));
        chooseSheet(*window);
        window->StartEdit();
        window->cmdOprn_Click(frmPrimaryMark::SaveButton);
        // No MarkID is needed in the condition, as the database holds a single sheet here. The
        // READING line had teacher 0 and now names 31, who is deleted next.
        exec(QStringLiteral("UPDATE PrimaryMarkDetail SET nTeacherID = 31 WHERE nSubjectID = 21"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 31"));

        pick(window->dbcSubject, QStringLiteral("JOHN  DOE"));
        QCOMPARE(window->cellText(1, frmPrimaryMark::TeacherColumn), QStringLiteral("member of staff 31 - no longer exists"));
        window->StartEdit();
        pickComment(*window, 1, QStringLiteral("Good work"));
        window->cmdOprn_Click(frmPrimaryMark::SaveButton);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window->mnEditMode(), 0);
        // The comment proves that the READING line was written again, and the 31 that its teacher
        // was neither reset to 0 nor replaced.
        QCOMPARE(detailRows(), (QStringList{"1|11|-||B||207", "1|21|Good work||||31"}));
    }

    // Two students of one name: each sheet goes to its own admission number.
    void sameNamesKeepTheirOwnSheets()
    {
        testsupport::MessageLog log;
        auto window = openWindow<frmPrimaryMark>(QStringLiteral("frmPrimaryMark"));
        // The second namesake is saved first. If the window found the student by name, both sheets
        // would go to one admission number and one of the counts below would fail.
        for (int occurrence : {1, 0}) {
            chooseSheet(*window, occurrence);
            window->StartEdit();
            window->txtNT->setText(QStringLiteral("sheet %1").arg(occurrence));
            window->cmdOprn_Click(frmPrimaryMark::SaveButton);
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryMarkHead WHERE sAdmnno = '1003' "
                                                   "AND vNextTerm = 'sheet 1'")),
                 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryMarkHead WHERE sAdmnno = '1002' "
                                                   "AND vNextTerm = 'sheet 0'")),
                 1);
    }

    void printsTheCard_data()
    {
        QTest::addColumn<bool>("formatOne");
        QTest::addColumn<QString>("file");
        QTest::newRow("Format I") << true << QStringLiteral("rptPrimaryReportFormatII.rpt");
        QTest::newRow("Format II") << false << QStringLiteral("rptPrimaryReport.rpt");
    }
    // The work row: days absent with a half day, a term without days (no
    // attendance), no birth date, the class teacher of the signed-in year;
    // each format prints its own file.
    void printsTheCard()
    {
        QFETCH(bool, formatOne);
        QFETCH(QString, file);
        testsupport::MessageLog log;
        // The first two rows add up to 1 + 0.5 = 1.5 days. The row flagged P carries a full day on
        // purpose: counting it would give 2.5.
        exec(QStringLiteral("INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, flag, nTermID, fDay) VALUES "
                            "('1002', ?, 3, 'A', 3, 1), ('1002', ?, 3, 'M', 3, 0.5), ('1002', ?, 3, 'P', 3, 1)"),
             {QDate(2026, 2, 2), QDate(2026, 2, 3), QDate(2026, 2, 4)});
        auto window = openWindow<frmPrimaryMark>(QStringLiteral("frmPrimaryMark"));
        if (!formatOne) {
            window->chkFormat->setChecked(false);
            window->chkFormat_Click();
        }
        chooseSheet(*window);
        window->StartEdit();
        pickComment(*window, 0, QStringLiteral("Good work"));
        window->cmdOprn_Click(frmPrimaryMark::SaveButton);
        window->PrintReportCard();
        // Either path separator is accepted, so the check does not depend on how the report
        // folder's path was put together.
        QVERIFY(window->rptMark->reportFileName().endsWith(QStringLiteral("/Reports/") + file)
                || window->rptMark->reportFileName().endsWith(QStringLiteral("\\Reports\\") + file));
        // The work table keeps rows by session, so the row is looked up by this connection's
        // session id.
        QSqlQuery row = modMain::gcnMain().exec(
            QStringLiteral("SELECT MarkID, DOB, DaysAbsent, TotDays, Attendance, ClassTeacher FROM tmpSecondaryRep1 "
                           "WHERE nSessionId = ?"),
            {db::sessionId(modMain::gcnMain())});
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toInt(), 1);
        QCOMPARE(row.value(1).toString(), QStringLiteral("-"));
        QCOMPARE(row.value(2).toDouble(), 1.5);
        // The term has no days entered, so the total is 0. No percentage can be worked out of 0
        // days, and Attendance must be NULL rather than a number.
        QCOMPARE(row.value(3).toInt(), 0);
        QVERIFY(row.value(4).isNull());
        // The name is title, dot, other names and surname, taken from the year 3 entry of
        // ClassTeacher.
        QCOMPARE(row.value(5).toString(), QStringLiteral("MR.JOHN ODHIAMBO"));
        QVERIFY(window->lastPreview);
        const QString text = report::documentText(window->lastPreview->document());
        QVERIFY2(text.contains(QStringLiteral("Days Absent : 1.5 of 0")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Date of Birth : -")));
        QVERIFY(text.contains(QStringLiteral("Class Teacher : MR.JOHN ODHIAMBO")));
        QVERIFY(text.contains(QStringLiteral("Good work")));
        // Comparing contains() with the flag tests both ways: each text must appear in its own
        // format and be absent from the other.
        QCOMPARE(text.contains(QStringLiteral("PRIMARY REPORT CARD")), formatOne);
        QCOMPARE(text.contains(QStringLiteral("Achievement")), formatOne);
        QCOMPARE(text.contains(QStringLiteral("Head of Secondary : SECONDARY HEAD")), formatOne);
        QCOMPARE(text.contains(QStringLiteral("Head of Primary : PRIMARY HEAD")), !formatOne);
    }
};

} // namespace tst_primary_mark_sheet

// The test class is defined in this .cpp with Q_OBJECT, so its generated meta-object code has to
// be included here, after the class; without it the program does not link.
SCHOOL_TEST_MAIN(tst_primary_mark_sheet::PrimaryMarkSheetTest)
#include "tst_primary_mark_sheet.moc"
