/*
 * Checks two windows for exam marks, with the database views and sheet-building functions behind
 * them, against one small seeded school. Before each test, init() fills the tables with classes,
 * students, mark setups and mark sheets, and the expected figures in the tests are worked out from
 * those rows. Some tests query the views or call the builders directly; others pick entries in
 * combo boxes and read back the grid, the text boxes, the report's selection and the printed text.
 * The order of picks matters, because choosing a class or division changes other boxes. A change
 * to a seeded mark, maximum or roll row therefore shifts results in several tests.
 */
#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "report_cards/exam_mark_report_window.h"
#include "report_cards/score_sheet.h"
#include "report_cards/score_sheet_window.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_score_sheet {

using report_cards::frmRPTExamMark;
using report_cards::frmScoreSheet;

namespace {

using reportcardtest::entries;
using reportcardtest::exec;
using reportcardtest::openWindow;
using reportcardtest::pick;

// These ids match rows that init() inserts, where the SQL spells them out as literals, so a change
// here must be made there too.
constexpr int kYear = 3;
constexpr int kLastYear = 2;
constexpr int kClass = 1;
constexpr int kMidTerm = 1;
constexpr int kUnmarked = 2; // an assessment type whose mark setup has maxima of 0

// Last MarkID handed out by addSheet(); init() sets it back to 0 so that ids start from 1 in each
// test.
int nextMarkId = 0;

// One exam mark sheet: its head and one row per student and mark (an "a" mark: absent).
void addSheet(int classId, const QString& division, int subjectId, int termId, int examTypeId, int yearId,
              double maxMark, const QList<std::pair<QString, QString>>& marks)
{
    // One id ties the head row to its detail rows. It is raised before use, so the first sheet
    // gets MarkID 1.
    const int markId = ++nextMarkId;
    exec(QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, ngroupid, nSubjectID, termID, "
                        "nExamTypeID, nYearID, nMaxMark, nMinMark) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, 0)"),
         {markId, classId, division, subjectId, termId, examTypeId, yearId, maxMark});
    // An absent student is stored with mark 0 and attendence "a", so the mark column alone cannot
    // tell absence from a real zero. Other marks are stored as given with "p". The remark and both
    // grades are the same in each row, and the launcher test finds those grades, B and C, in its
    // printout.
    for (const auto& [admnNo, mark] : marks)
        exec(QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, remark, examGr, termGr, attendence) "
                            "VALUES (?, ?, ?, 'NONE', 'B', 'C', ?)"),
             {markId, admnNo, mark == QLatin1String("a") ? QStringLiteral("0") : mark,
              mark == QLatin1String("a") ? QStringLiteral("a") : QStringLiteral("p")});
}

// Expects a header item on each column, since horizontalHeaderItem() returns null where none was
// set.
QStringList headings(const QTableWidget* grid)
{
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << grid->horizontalHeaderItem(column)->text();
    return texts;
}

// Body text of the control's last preview, joined with line breaks so that a test can also check
// that two lines follow each other.
QString printed(const report::ReportControl& control)
{
    // Without a preview the result is empty, so a check for expected text fails cleanly instead of
    // reading through a null pointer.
    if (!control.lastPreview())
        return {};
    return testsupport::bodyLines(report::documentText(control.lastPreview()->document())).join(QLatin1Char('\n'));
}

// Leaving out the subject gives an empty optional, which selects all subjects of the class;
// midTerm("A", 2) narrows the sheet to MATHS.
report_cards::ScoreSheetSelection midTerm(const QString& division, std::optional<int> subject = {})
{
    return {kMidTerm, kClass, division, subject, kYear};
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data supplies the rows for the test of
// the same name, and init() runs again before each of those rows, so a test may alter the seeded
// data freely.
class ScoreSheetTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        reportcardtest::startInSignedInYear();
        // The counter is a global that outlives a single test, so it has to be reset along with
        // the data.
        nextMarkId = 0;
        // Both classes belong to level 3, the same level the grade bands below are entered for.
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'FORM 1', 3), (2, 'FORM 2', 3)"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B'), ('C')"));
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                            "(3, 1, 'A', 0), (3, 1, 'B', 0), (2, 1, 'C', 0)"));
        exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (2, 'SCIENCE')"));
        reportcardtest::seedLevels({3});
        // The bands are whole numbers with the upper bound first, so 79.99 lies between two of
        // them. classSheetGradeBands() deletes these rows and still expects grades.
        exec(QStringLiteral("INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc) VALUES "
                            "(3, 100, 80, 'A', '', ''), (3, 79, 60, 'B', '', ''), (3, 59, 50, 'C', '', ''), "
                            "(3, 49, 0, 'D', '', '')"));
        exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'MID TERM'), (2, 'ORAL')"));
        // Term 12 is later than term 11 both by date and by id. Term 21 shares the name TERM 1 but
        // belongs to year 2, so it must stay out of lists for year 3.
        exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES "
                            "(11, 'TERM 1', ?, ?, 3), (12, 'TERM 2', ?, ?, 3), (21, 'TERM 1', ?, ?, 2)"),
             {QDate(2026, 1, 5), QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2026, 8, 1), QDate(2025, 1, 5),
              QDate(2025, 4, 1)});
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname) VALUES "
                            "(1, 'ENGLISH', 'ENG'), (2, 'MATHS', 'MAT'), (3, 'SCIENCE', 'SCI')"));
        // FORM 1 takes three subjects in year 3, which gives its class sheet three mark columns.
        // FORM 2 takes ENGLISH alone.
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(3, 1, 0, 1, 5), (3, 1, 0, 2, 5), (3, 1, 0, 3, 5), (2, 1, 0, 1, 5)"));
        // Science has a smaller maximum; a second group's setup of English does not double its column.
        exec(QStringLiteral("INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) VALUES "
                            "(1, 1, 0, 1, 100, 40), (1, 1, 2, 1, 100, 40), (1, 1, 0, 2, 100, 40), (1, 1, 0, 3, 50, 20), "
                            "(2, 1, 0, 1, 0, 0)"));
        // Division A of this year: ADA, BEN (admission number A-17), CARL
        // (0042) and DORA without marks; EVE in B; OLD only last year.
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sinitials, slastname, sactive) VALUES "
                            "('1001', 'ADA', 'K', 'LOVE', 'Y'), ('A-17', 'BEN', NULL, 'OKRI', 'Y'), "
                            "('0042', 'CARL', 'J', 'SAGAN', 'Y'), ('1004', 'DORA', NULL, NULL, 'Y'), "
                            "('1005', 'EVE', NULL, 'ONE', 'Y'), ('0999', 'OLD', NULL, 'BOY', 'Y')"));
        // ADA (1001) has two rows: group 2 in division A this year, and group 0 in division C last
        // year. A lookup that ignored the year would find her twice. OLD (0999) has a row for last
        // year only and must not appear on this year's roll.
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid, promoted) VALUES "
                            "('1001', 3, 1, 'A', 2, 'N'), ('A-17', 3, 1, 'A', 0, 'N'), ('0042', 3, 1, 'A', 0, 'N'), "
                            "('1004', 3, 1, 'A', 0, 'N'), ('1005', 3, 1, 'B', 0, 'N'), ('0999', 2, 1, 'C', 0, 'N'), "
                            "('1001', 2, 1, 'C', 0, 'Y')"));
        const QString a = QStringLiteral("A");
        // English was marked in both terms: the later term's marks stand.
        addSheet(kClass, a, 1, 11, kMidTerm, kYear, 100, {{"1001", "10"}, {"A-17", "11"}});
        // These marks replace the 10 and 11 of term 11. CARL has no English mark in the earlier
        // term, so his 50 comes from this sheet alone.
        addSheet(kClass, a, 1, 12, kMidTerm, kYear, 100, {{"1001", "80"}, {"A-17", "100"}, {"0042", "50"}});
        // MATHS was marked in term 11 only and still counts beside the English marks of term 12,
        // so the latest term has to be found per subject and not once for the whole examination.
        addSheet(kClass, a, 2, 11, kMidTerm, kYear, 100, {{"1001", "70"}, {"A-17", "100"}, {"0042", "75"}});
        // CARL is absent here, so his total is 50 + 75 = 125, while SCIENCE's maximum of 50 still
        // counts in the 250 he is measured against.
        addSheet(kClass, a, 3, 12, kMidTerm, kYear, 50, {{"1001", "45.5"}, {"A-17", "50"}, {"0042", "a"}});
        // EVE scores full marks in the three subjects, 100 + 100 + 50 = 250, which ties her with
        // BEN once both divisions are shown together.
        addSheet(kClass, QStringLiteral("B"), 1, 12, kMidTerm, kYear, 100, {{"1005", "100"}});
        addSheet(kClass, QStringLiteral("B"), 2, 12, kMidTerm, kYear, 100, {{"1005", "100"}});
        addSheet(kClass, QStringLiteral("B"), 3, 12, kMidTerm, kYear, 50, {{"1005", "50"}});
        // Last year, and another class: never counted for this year's class.
        addSheet(kClass, QStringLiteral("C"), 1, 21, kMidTerm, kLastYear, 100, {{"1001", "99"}, {"0999", "60"}});
        addSheet(2, a, 1, 12, kMidTerm, kYear, 100, {{"1001", "33"}});
        // The one mark of this assessment type. Its maximum is 0, so a percentage would mean
        // dividing by zero.
        addSheet(kClass, a, 1, 12, kUnmarked, kYear, 0, {{"1001", "7"}});
    }

    // The views: one head per student, class, division, assessment type and
    // year whatever the terms and subjects; the latest term's mark; an absent
    // student's mark is empty; the mark list carries the student's group.
    void viewsGiveOneHeadAndTheLatestTerm()
    {
        // The four heads of 1001 are class 1 MID TERM this year, class 1 MID TERM last year, class
        // 2 MID TERM, and class 1 with the second assessment type. Her four class 1 MID TERM
        // sheets of this year fold into a single head.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM MarkSheetHdr WHERE sadmnno = ?"), {"1001"}), 4);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM MarkSheetHdr WHERE sadmnno = ? AND nclassid = 1 "
                                                   "AND cdivisionid = 'A' AND nexamtypeid = 1 AND nyearid = 3"),
                                    {"1001"}),
                 1);
        QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral(
            "SELECT d.nsubjectid, d.nmark, d.termid FROM MarkSheetHdr h INNER JOIN MarkSheetDet d ON d.nslno = h.nslno "
            "WHERE h.sadmnno = ? AND h.nclassid = 1 AND h.nexamtypeid = 1 AND h.nyearid = 3 ORDER BY d.nsubjectid"),
            {QStringLiteral("0042")});
        // Each entry reads subject:mark:term. The gap in "3::12" is CARL's absence, shown as no
        // mark although 0 is stored.
        QStringList found;
        while (rows.next())
            found << QStringLiteral("%1:%2:%3").arg(rows.value(0).toInt()).arg(report_cards::markText(rows.value(1)))
                         .arg(rows.value(2).toInt());
        QCOMPARE(found, (QStringList{"1:50:12", "2:75:11", "3::12"}));
        QCOMPARE(modMain::gcnMain()
                     .scalar(QStringLiteral("SELECT nmark FROM MarkSheetDet WHERE sadmnno = '1001' AND nsubjectid = 1 "
                                            "AND nexamtypeid = 1 AND nyearid = 3 AND nclassid = 1"))
                     .toInt(),
                 80);
        // The mark sheets were stored with ngroupid 0, so the 2 matched here comes from the
        // student's roll row. The three rows are her three subjects.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM vw_MarkSheet WHERE sadmnno = '1001' AND "
                                                   "nyearid = 3 AND nclassid = 1 AND nexamtypeid = 1 AND ngroupid = 2")),
                 3);
        // This view is per term and does not fold sheets together. Term 12 gives ENGLISH and
        // SCIENCE of class 1 and ENGLISH of class 2; MATHS is missing because it was marked in
        // term 11.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM vw_rptExamMarkSheet WHERE sAdmnNo = '1001' "
                                                   "AND termID = 12 AND nExamTypeID = 1")),
                 3);
    }

    // One student's sheet: the subjects of the year and class only, the sums
    // and the average maximum and pass mark per subject row.
    void singleStudentTotals()
    {
        db::Database& database = modMain::gcnMain();
        const QList<report_cards::SubjectMark> rows =
            report_cards::StudentScoreSheet(database, midTerm(QStringLiteral("A")), QStringLiteral("1001"));
        QStringList texts;
        for (const report_cards::SubjectMark& row : rows)
            texts << row.subject + QLatin1Char('|') + report_cards::markText(row.mark) + QLatin1Char('|')
                         + report_cards::markText(row.maxMark) + QLatin1Char('|') + report_cards::markText(row.minMark);
        QCOMPARE(texts, (QStringList{"ENGLISH|80|100|40", "MATHS|70|100|40", "SCIENCE|45.5|50|20"}));
        const report_cards::StudentSheetTotals totals = report_cards::StudentSheetTotal(rows);
        // Worked from the rows above: 80 + 70 + 45.5 = 195.5, the maxima add up to 250 and the
        // pass marks to 100. Dividing by the three subject rows gives 83.33 and 33.33.
        QCOMPARE((QStringList{totals.mark, totals.maxMark, totals.minMark, totals.averageMax, totals.averageMin}),
                 (QStringList{"195.5", "250", "100", "83.3333333333333", "33.3333333333333"}));

        // Through the window: numbered rows, a bold total row, the boxes.
        std::unique_ptr<frmScoreSheet> window = openWindow<frmScoreSheet>(QStringLiteral("frmScoreSheet"));
        QVERIFY(window);
        pick(window->cmbExam, QStringLiteral("MID TERM"));
        pick(window->cmbSubject, QStringLiteral("<All Subjects>"));
        pick(window->cmbClass, QStringLiteral("FORM 1"));
        QCOMPARE(window->MSHFScoreSheet->rowCount(), 0); // no division chosen yet
        // With the division chosen the selection is complete, and the class sheet appears while no
        // single student is picked.
        pick(window->cmbDivision, QStringLiteral("A"));
        QVERIFY(window->showsClassSheet());
        pick(window->cmbStudent, QStringLiteral("ADA LOVE K (1001)"));
        QVERIFY(!window->showsClassSheet());
        QCOMPARE(headings(window->MSHFScoreSheet),
                 (QStringList{"Sl.No.", "Subject", "MarkScored", "Max.Mark", "Min.Mark"}));
        QCOMPARE(testsupport::gridRows(window->MSHFScoreSheet),
                 (QStringList{"1|ENGLISH|80|100|40", "2|MATHS|70|100|40", "3|SCIENCE|45.5|50|20", "|Total|195.5|250|100"}));
        // Row 3 is the total row after three subjects, and column 2 holds the marks scored.
        QVERIFY(window->MSHFScoreSheet->item(3, 2)->font().bold());
        QCOMPARE(window->txtMaxMark->text(), QStringLiteral("83.3333333333333"));
        QCOMPARE(window->txtMinMark->text(), QStringLiteral("33.3333333333333"));

        // One subject; then a student without marks: one numbered empty row, the boxes kept.
        pick(window->cmbSubject, QStringLiteral("MATHS"));
        QCOMPARE(testsupport::gridRows(window->MSHFScoreSheet), (QStringList{"1|MATHS|70|100|40", "|Total|70|100|40"}));
        pick(window->cmbStudent, QStringLiteral("DORA (1004)"));
        QCOMPARE(testsupport::gridRows(window->MSHFScoreSheet), (QStringList{"1||||"}));
        // The 100 is left over from the MATHS sheet of ADA. A student without marks gives no rows
        // to average, so the box is not rewritten.
        QCOMPARE(window->txtMaxMark->text(), QStringLiteral("100"));
    }

    // The class score sheet: this year's roll of the class, a column per
    // subject, totals, the class level's grades of the percentage against the
    // sum of the maxima, class averages, ranks with ties, highest first.
    void classSheet_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QStringList>("rows");
        // Class-Avg is the student's total divided by the number of students on the roll, DORA
        // included: 250 / 4 = 62.50 and 195.5 / 4 = 48.875, shown as 48.88. The percentage is
        // 195.5 / 250 = 78.2. DORA, without marks, has an empty total, average 0.00 and rank 0.
        // Missing name parts leave their spaces in the name.
        QTest::newRow("division A") << QStringLiteral("A")
                                    << QStringList{"1|A-17|BEN OKRI  |100|100|50|250|A|100|62.50|1",
                                                   "2|1001|ADA LOVE K|80|70|45.5|195.5|B|78.2|48.88|2",
                                                   "3|0042|CARL SAGAN J|50|75||125|C|50|31.25|3",
                                                   "4|1004|DORA    |||||||0.00|0"};
        // EVE joins the roll, so the divisor is 5 and BEN's average falls to 50.00. BEN and EVE
        // share rank 1 and ADA follows with rank 2, not 3: a tie uses up one rank number.
        QTest::newRow("every division") << QStringLiteral("<All>")
                                        << QStringList{"1|A-17|BEN OKRI  |100|100|50|250|A|100|50.00|1",
                                                       "2|1005|EVE ONE  |100|100|50|250|A|100|50.00|1",
                                                       "3|1001|ADA LOVE K|80|70|45.5|195.5|B|78.2|39.10|2",
                                                       "4|0042|CARL SAGAN J|50|75||125|C|50|25.00|3",
                                                       "5|1004|DORA    |||||||0.00|0"};
    }
    void classSheet()
    {
        QFETCH(QString, division);
        QFETCH(QStringList, rows);
        // Declared before the window so that it is in place when the window opens and is destroyed
        // after it.
        testsupport::MessageLog log;
        std::unique_ptr<frmScoreSheet> window = openWindow<frmScoreSheet>(QStringLiteral("frmScoreSheet"));
        pick(window->cmbExam, QStringLiteral("MID TERM"));
        pick(window->cmbClass, QStringLiteral("FORM 1"));
        pick(window->cmbSubject, QStringLiteral("<All Subjects>"));
        pick(window->cmbDivision, division);
        QCOMPARE(window->cmbStudent->currentText(), QStringLiteral("<All Students>"));
        QCOMPARE(headings(window->MSHFScoreSheet),
                 (QStringList{"Sl.No", "AdmnNo", "Name", "ENG", "MAT", "SCI", "Total", "Grade", "%", "Class-Avg", "Rank"}));
        // The SCI heading carries its subject id, 3, as user data, so a column can be traced to
        // its subject without relying on the short name.
        QCOMPARE(window->MSHFScoreSheet->horizontalHeaderItem(5)->data(Qt::UserRole).toInt(), 3);
        QCOMPARE(testsupport::gridRows(window->MSHFScoreSheet), rows);
        QCOMPARE(window->MSHFScoreSheet->item(0, 10)->foreground().color(), QColor(0, 0, 255));
        // On the class sheet this box holds 50, not the 83.33 average that the sheet of a single
        // student puts there.
        QCOMPARE(window->txtMaxMark->text(), QStringLiteral("50"));
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
    }

    // A single subject counts against its own maximum; a mark setup of maximum
    // 0 gives totals but neither percentage nor grade.
    void classSheetOfOneSubjectOrNoMaximum()
    {
        db::Database& database = modMain::gcnMain();
        report_cards::ClassScoreSheet maths = report_cards::BuildClassScoreSheet(database, midTerm(QStringLiteral("A"), 2));
        QCOMPARE(maths.maxTotal, QStringLiteral("100"));
        QCOMPARE(maths.rows.first().admnNo, QStringLiteral("A-17"));
        // CARL's 75 out of 100 puts him second, between BEN's 100 and ADA's 70, although he is
        // behind ADA over all subjects.
        QCOMPARE((QStringList{maths.rows[1].admnNo, maths.rows[1].total, maths.rows[1].percent, maths.rows[1].grade}),
                 (QStringList{"0042", "75", "75", "B"}));

        report_cards::ScoreSheetSelection oral = midTerm(QStringLiteral("A"));
        oral.examTypeId = kUnmarked;
        const report_cards::ClassScoreSheet sheet = report_cards::BuildClassScoreSheet(database, oral);
        QCOMPARE(sheet.maxTotal, QStringLiteral("0"));
        QCOMPARE(sheet.rows.first().admnNo, QStringLiteral("1001"));
        // Ranking goes by the total, so ADA's 7 still earns rank 1 where neither percentage nor
        // grade can be worked out.
        QCOMPARE((QStringList{sheet.rows.first().total, sheet.rows.first().percent, sheet.rows.first().grade,
                              sheet.rows.first().rank}),
                 (QStringList{"7", "", "", "1"}));
    }

    // The grade comes from fixed bands of the unrounded percentage, each bound
    // in the higher band, whatever grade bands the level has (here none).
    void classSheetGradeBands_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("grade");
        QTest::newRow("80") << QStringLiteral("80") << QStringLiteral("A");
        QTest::newRow("79.99") << QStringLiteral("79.99") << QStringLiteral("B");
        QTest::newRow("60") << QStringLiteral("60") << QStringLiteral("B");
        QTest::newRow("59.99") << QStringLiteral("59.99") << QStringLiteral("C");
        QTest::newRow("50") << QStringLiteral("50") << QStringLiteral("C");
        QTest::newRow("49.99") << QStringLiteral("49.99") << QStringLiteral("D");
    }
    void classSheetGradeBands()
    {
        QFETCH(QString, mark);
        QFETCH(QString, grade);
        // With the level's bands gone, a grade can no longer come from this table.
        exec(QStringLiteral("DELETE FROM ExamGrade"));
        // Only CARL's MATHS mark changes. Its maximum is 100, so the mark under test is also the
        // percentage.
        exec(QStringLiteral("UPDATE ExamMarkDet SET nMark = ? WHERE sAdmnNo = '0042' AND MarkID IN "
                            "(SELECT MarkID FROM ExamMarkHDR WHERE nSubjectID = 2)"),
             {mark});
        const report_cards::ClassScoreSheet maths =
            report_cards::BuildClassScoreSheet(modMain::gcnMain(), midTerm(QStringLiteral("A"), 2));
        QCOMPARE(maths.maxTotal, QStringLiteral("100"));
        // CARL is looked up by admission number because his row moves with the mark: 80 puts him
        // above ADA's 70, 60 puts him below her.
        const auto carl = std::find_if(maths.rows.cbegin(), maths.rows.cend(),
                                       [](const report_cards::ClassScoreRow& row) { return row.admnNo == QLatin1String("0042"); });
        QVERIFY(carl != maths.rows.cend());
        QCOMPARE((QStringList{carl->total, carl->grade}), (QStringList{mark, grade}));
    }

    // The mark list: the admission number as stored, the year, class and
    // division, the group only where the selection asks for it;
    // the chart: its whole query with bound values. Both print.
    void printsMarkListAndChart()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmScoreSheet> window = openWindow<frmScoreSheet>(QStringLiteral("frmScoreSheet"));
        window->cmdprint_Click();
        QVERIFY(log.messages().isEmpty()); // no student chosen: nothing happens
        pick(window->cmbExam, QStringLiteral("MID TERM"));
        pick(window->cmbClass, QStringLiteral("FORM 1"));
        window->cmdprint_Click();
        QVERIFY(log.messages().isEmpty());
        pick(window->cmbDivision, QStringLiteral("A"));
        pick(window->cmbStudent, QStringLiteral("ADA LOVE K (1001)"));
        window->cmdprint_Click();
        QCOMPARE(log.texts(), QStringList{"No records to Print"}); // no subject chosen
        // Picking the division again brings back the class sheet for all students. Print then has
        // no single student to work on and asks for a double-click instead.
        pick(window->cmbDivision, QStringLiteral("A"));
        pick(window->cmbSubject, QStringLiteral("<All Subjects>"));
        window->cmdprint_Click();
        QCOMPARE(log.last(), QStringLiteral("Double Click to print ScoreSheet"));
        log.clear();

        // A double-click on CARL's row prints 0042's list, as stored.
        QCOMPARE(window->MSHFScoreSheet->item(2, 1)->text(), QStringLiteral("0042"));
        // Row 2 is the third line of the class sheet. The admission number comes from that row, as
        // the student box still stands on all students.
        window->MSHFScoreSheet_DblClick(2);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // The number is quoted as text, which keeps the leading zeros of 0042. A division is
        // chosen, so the selection names it and leaves the group out.
        QCOMPARE(window->rptMarkSheet.selectionFormula(),
                 QStringLiteral("{vw_MarkSheet.sadmnno}='0042' and {vw_MarkSheet.nclassid}=1 and "
                                "{vw_MarkSheet.nyearid}=3 and {vw_MarkSheet.cdivisionid}='A' and "
                                "{vw_MarkSheet.nexamtypeid}=1"));
        const QString carl = printed(window->rptMarkSheet);
        QVERIFY2(carl.contains(QStringLiteral("Name : CARL SAGAN J     Adm No : 0042")), qPrintable(carl));
        // The closing 0 is the minimum mark stored in the sheet's head by addSheet(), not the 40
        // of the mark setup that the score sheet grid shows.
        QVERIFY2(carl.contains(QStringLiteral("ENGLISH | 50 | 100 | 0")), qPrintable(carl));
        QVERIFY2(carl.contains(QStringLiteral("SCIENCE | 50 | 0\nTotal | 125 | 250")), qPrintable(carl));

        // ADA (group 2), every division: the group narrows it; last year's 99 is not listed.
        pick(window->cmbDivision, QStringLiteral("<All>"));
        pick(window->cmbStudent, QStringLiteral("ADA LOVE K (1001)"));
        window->cmdPrint->click();
        // With <All> the division condition drops out and the student's group takes its place.
        QCOMPARE(window->rptMarkSheet.selectionFormula(),
                 QStringLiteral("{vw_MarkSheet.sadmnno}='1001' and {vw_MarkSheet.nclassid}=1 and "
                                "{vw_MarkSheet.nyearid}=3 and {vw_MarkSheet.nexamtypeid}=1 and {vw_MarkSheet.ngroupid}=2"));
        const QString ada = printed(window->rptMarkSheet);
        QVERIFY2(ada.contains(QStringLiteral("ENGLISH | 80 | 100 | 0")), qPrintable(ada));
        QVERIFY2(ada.contains(QStringLiteral("Total | 195.5 | 250 | 0")), qPrintable(ada));
        QVERIFY2(!ada.contains(QStringLiteral("99")), qPrintable(ada));

        // The chart of one student, then of the division.
        window->cmdViewScoreSheet->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // No division is among the bound values because <All> is still chosen; the last value
        // limits the chart to ADA.
        QCOMPARE(window->rptMarkSheet.sqlValues(), (QVariantList{1, 1, 3, QStringLiteral("1001")}));
        const QString one = printed(window->rptMarkSheet);
        QVERIFY2(one.contains(QStringLiteral("1001 | ADA LOVE K | A | 80 | 70 | 45.5 | 195.5")), qPrintable(one));
        QVERIFY2(!one.contains(QStringLiteral("A-17")), qPrintable(one));
        // Changing the division also drops the single student, so the next chart covers everyone
        // in B.
        pick(window->cmbDivision, QStringLiteral("B"));
        window->cmdViewScoreSheet->click();
        const QString chart = printed(window->rptMarkSheet);
        QVERIFY2(chart.contains(QStringLiteral("Class : FORM 1     Examination : MID TERM     Year : 2026-2027")),
                 qPrintable(chart));
        QVERIFY2(chart.contains(QStringLiteral("1005 | EVE ONE | B | 100 | 100 | 50 | 250")), qPrintable(chart));
        QVERIFY2(!chart.contains(QStringLiteral("1001")), qPrintable(chart));
    }

    // The launcher: a class proposes its first division of the year, lists its
    // students and the first term of the year, and empties the assessment
    // type; Print waits for term, type and student, then selects the student
    // and passes @Term and @ExamType.
    void launcherPrintsTheStudentsSheet()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmRPTExamMark> window = openWindow<frmRPTExamMark>(QStringLiteral("frmRPTExamMark"));
        QVERIFY(window);
        QCOMPARE(entries(window->dbcTerm), (QStringList{"TERM 1", "TERM 2"}));
        // Picked before the class on purpose: the choice of class must clear it again, which the
        // index of -1 below confirms.
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        pick(window->dbcClass, QStringLiteral("FORM 1"));
        QCOMPARE(entries(window->dbcDivision), (QStringList{"A", "B"}));
        QCOMPARE(window->dbcDivision->currentText(), QStringLiteral("A"));
        QCOMPARE(window->dbcTerm->currentText(), QStringLiteral("TERM 1"));
        QCOMPARE(window->dbcExamType->currentIndex(), -1);
        // The list holds division A, so EVE is missing. Admission numbers sort as text, which puts
        // 0042 first and A-17 after the numbers that start with digits.
        QCOMPARE(entries(window->cmbStud), (QStringList{"0042  J CARL SAGAN", "1001  K ADA LOVE", "1004    DORA  ",
                                                        "A-17    BEN OKRI"}));
        // "10" begins both 1001 and 1004, and typing it must not select either student.
        QTest::keyClicks(window->cmbStud, QStringLiteral("10"));
        QCOMPARE(window->cmbStud->currentIndex(), -1);

        pick(window->cmbStud, QStringLiteral("A-17    BEN OKRI"));
        pick(window->dbcTerm, QStringLiteral("TERM 2"));
        window->cmdPrint->click(); // no assessment type
        QVERIFY(!window->rptRep.lastPreview());
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        window->cmdPrint->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // The selection names just the student. Term and assessment type travel as parameters in
        // the form name;value;TRUE, with the ids 12 for TERM 2 and 1 for MID TERM.
        QCOMPARE(window->rptRep.selectionFormula(), QStringLiteral("{vw_rptExamMarkSheet.sAdmnNo}='A-17'"));
        QCOMPARE(window->rptRep.parameterFields(), (QStringList{"@Term;12;TRUE", "@ExamType;1;TRUE"}));
        const QString sheet = printed(window->rptRep);
        QVERIFY2(sheet.contains(QStringLiteral("Name : BEN OKRI     Adm No : A-17")), qPrintable(sheet));
        QVERIFY2(sheet.contains(QStringLiteral("Term : TERM 2     Exam : MID TERM")), qPrintable(sheet));
        // After mark, maximum and minimum come the attendance, printed as Present for the stored
        // "p", and the examGr and termGr values that addSheet() writes.
        QVERIFY2(sheet.contains(QStringLiteral("ENGLISH | 100 | 100 | 0 | Present | B | C")), qPrintable(sheet));
        QVERIFY2(sheet.contains(QStringLiteral("SCIENCE | 50 | 50")), qPrintable(sheet));
        QVERIFY2(!sheet.contains(QStringLiteral("MATHS")), qPrintable(sheet)); // marked in term 1
    }
};

} // namespace tst_score_sheet

// The test class is declared with Q_OBJECT in a .cpp file, so the moc output included below is
// needed for the program to link.
SCHOOL_TEST_MAIN(tst_score_sheet::ScoreSheetTest)
#include "tst_score_sheet.moc"
