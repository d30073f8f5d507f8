/*
 * Qt Test cases check how marks turn into percentages, percentages into letter grades, and grades
 * into the rows of ExamMarkDet. The fixture is rebuilt before each test function and each data
 * row, so a test may change or delete sheets freely. Reading tests pass a sheet scope plus a typed
 * mark to the calculating functions and compare the result with hand-worked numbers, where -1
 * stands for "no percentage". Writing tests take a text snapshot of the stored grades, call a
 * writer, and compare the whole table with the snapshot edited by the expected changes. Because of
 * that, a stray write to another student, sheet or compared column fails the test too.
 */
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "report_cards/grade_service.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_grade_service {

using namespace report_cards;

namespace {

using reportcardtest::exec;

// The previous year is written as kYear - 1 in the fixture, so the two years stay adjacent if this
// number changes.
constexpr int kYear = 5;
constexpr int kClass = 3;        // level 3: A 80-100, B 60-79, C 40-59, a gap, E 0-29
constexpr int kOverlapLevel = 4; // X 50-70, Z 60-80, Y 60-90
// This class exists with a NULL level, which leads to no bands at all. That differs from a level
// whose bands leave a gap.
constexpr int kClassWithoutLevel = 6;
constexpr int kTerm = 11;
constexpr int kLaterTerm = 12;
constexpr int kTest = 1;
constexpr int kExam = 2;
// The number is stored without blanks. The row writer tests pass it padded, as " 1001 ", and find
// rows only if the writer trims it.
const QString kStudent = QStringLiteral("1001");
const QString kClassmate = QStringLiteral("1002");

// The fixture passes the higher bound as `from` and the lower one as `to`: A is added as 100, 80.
// Swapping them would turn the stored bands upside down. All three text columns get the same
// letter, so a test result does not depend on which of them is read.
void addBand(int level, int from, int to, const QString& grade)
{
    exec(QStringLiteral("INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc) VALUES (?, ?, ?, ?, ?, ?)"),
         {level, from, to, grade, grade, grade});
}

// A sheet with the student's mark (null: none entered) and the classmate's full mark.
void addSheet(int markId, int classId, const QString& division, int subjectId, int termId, int typeId, int yearId,
              const QVariant& maximum, const QVariant& mark)
{
    // No column list is given, so the ten values must follow the table's own column order. Eight
    // are bound and two are fixed zeros; a column added to the table means changing this
    // statement.
    exec(QStringLiteral("INSERT INTO ExamMarkHDR VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, 0)"),
         {markId, classId, division, subjectId, termId, typeId, yearId, maximum});
    // The grade columns start as 'old', a text that no test writes as a grade. A cell that still
    // reads "old" was therefore left alone, and gradesAfter() relies on finding exactly that text.
    const QString row = QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, remark, examGr, termGr, attendence, "
                                       "YearGr, AllExamGr, AllTermGr, AllYearGr) VALUES (?, ?, ?, 'NONE', 'old', 'old', 'p', "
                                       "'old', 'old', 'old', 'old')");
    exec(row, {markId, kStudent, mark});
    // The classmate's mark equals the maximum, 100 % wherever the maximum is not 0. Counting the
    // classmate's row by mistake would pull an average upwards, and writing to it would show up in
    // the snapshot.
    exec(row, {markId, kClassmate, maximum});
}

// The sheet being edited: subject 1 of class 3 A, the first term's test.
SheetScope editedSheet(const QString& admnNo = kStudent)
{
    // The values are matched by position: class, division, subject, term, exam type, year,
    // admission number. Most of them are plain integers, so a swapped pair would still compile and
    // select other sheets.
    return {kClass, QStringLiteral("A"), 1, kTerm, kTest, kYear, admnNo};
}

// The order must match the grade columns of the SELECT in storedGrades(), which pairs them by
// index. The sheet's own grade, examGr, is not part of the list, so snapshots say nothing about
// it.
const char* const kGradeColumns[] = {"termGr", "YearGr", "AllExamGr", "AllTermGr", "AllYearGr"};

// Every grade of every sheet row, as "sheet/student/column=grade".
QStringList storedGrades()
{
    // The ORDER BY matters because snapshots are compared entry by entry. Without it the database
    // could return the rows in another order after an update, and equal contents would compare as
    // different.
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT MarkID, sAdmnNo, termGr, YearGr, AllExamGr, AllTermGr, AllYearGr FROM ExamMarkDet ORDER BY MarkID, sAdmnNo"));
    QStringList grades;
    while (rows.next()) {
        // Columns 0 and 1 are the sheet and the student, so grade number 0 is read from result
        // column 2. A NULL grade turns into an empty text here, which makes NULL and '' look the
        // same in a snapshot; a test that must tell them apart has to ask the database.
        for (int column = 0; column < 5; ++column)
            grades << QStringLiteral("%1/%2/%3=%4")
                          .arg(rows.value(0).toInt())
                          .arg(rows.value(1).toString(), QLatin1String(kGradeColumns[column]), rows.value(2 + column).toString());
    }
    return grades;
}

// The stored grades with `grade` in `column` of the student's rows on the given sheets.
QStringList gradesAfter(const QStringList& before, const QString& column, const QList<int>& sheets, const QString& grade)
{
    // The copy keeps the caller's snapshot intact, so calls can be chained to build up the changes
    // of several writers.
    QStringList after = before;
    for (const int sheet : sheets) {
        const QString key = QStringLiteral("%1/%2/%3=").arg(sheet).arg(kStudent, column);
        // indexOf() compares whole entries, so sheet 1 does not match sheet 11. For sheet 5 and
        // grade B, "5/1001/termGr=old" becomes "5/1001/termGr=B". The entry must still hold "old":
        // once replaced, the same cell cannot be found a second time, so each column of a sheet
        // may be changed once per chain.
        after.replace(after.indexOf(key + QStringLiteral("old")), key + grade);
    }
    return after;
}

// Makes the database itself raise an error when a row of the given sheet is updated, so a writer
// can fail partway through its scope. The trigger's name is fixed, so a second call on the same
// database would fail.
void refuseUpdatesOfSheet(int markId)
{
    // The two databases need different SQL: PostgreSQL runs a trigger through a separate function,
    // while SQLite takes the statements in the trigger body.
    if (testsupport::onPostgres()) {
        // RAISE EXCEPTION leaves the function at once, which is why it needs no RETURN although it
        // is declared to return a trigger row.
        exec(QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS"
                            " $$ BEGIN RAISE EXCEPTION 'no changes'; END $$"));
        // The sheet number is put into the text with arg(), since a CREATE TRIGGER statement takes
        // no bound parameters.
        exec(QStringLiteral("CREATE TRIGGER refused_update BEFORE UPDATE ON ExamMarkDet FOR EACH ROW"
                            " WHEN (NEW.MarkID = %1) EXECUTE FUNCTION refuse_update()")
                 .arg(markId));
    } else {
        // RAISE(ABORT) undoes what the failing statement has changed so far but leaves an open
        // transaction open, so the caller still decides about its earlier work.
        exec(QStringLiteral("CREATE TRIGGER refused_update BEFORE UPDATE ON ExamMarkDet WHEN NEW.MarkID = %1"
                            " BEGIN SELECT RAISE(ABORT, 'no changes'); END")
                 .arg(markId));
    }
}

// The order fixes the positions in the lists that scopePercents() returns. The sheet's own grade
// is no average and has no entry.
const GradeScope kAllScopes[] = {GradeScope::Term, GradeScope::Year, GradeScope::ExamTotal, GradeScope::TermTotal,
                                 GradeScope::YearTotal};

// The five averaged percentages of the edited sheet (-1: none).
QList<int> scopePercents(const EditedMark& edited, const GradeRules& rules)
{
    // Two such lists can be compared in one step, and -1 keeps "no percentage" apart from a real 0
    // %.
    QList<int> percents;
    for (const GradeScope scope : kAllScopes)
        percents << ScopePercent(modMain::gcnMain(), scope, editedSheet(), edited, rules).value_or(-1);
    return percents;
}

// Removes the sheet for both students. The mark rows go first and the header last, so no mark row
// is left behind without its header in between.
void removeSheet(int markId)
{
    exec(QStringLiteral("DELETE FROM ExamMarkDet WHERE MarkID = ?"), {markId});
    exec(QStringLiteral("DELETE FROM ExamMarkHDR WHERE MarkID = ?"), {markId});
}

} // namespace

} // namespace tst_grade_service
// The macro specialises a Qt template and has to stand at global scope, so the namespace is closed
// before it and opened again after it. Without the declaration the type could not be used as a
// column of a test data table.
Q_DECLARE_METATYPE(report_cards::GradeScope)
namespace tst_grade_service {
} // namespace tst_grade_service
// Needed for the "rules" columns, for the same reason as the scope type above.
Q_DECLARE_METATYPE(report_cards::GradeRules)
namespace tst_grade_service {

// Qt Test runs the private slots as tests, except init(), which it calls before each one and
// before each of its data rows. A slot ending in _data fills the table for the slot of the same
// name; QFETCH then reads the columns by name, and the variable's type must be the column's type.
class GradeServiceTest : public QObject {
    Q_OBJECT
private slots:
    // The student 1001 of class 3 A has, in year 5 (percentages of the stored marks):
    //   sheet  subject term type  %          sheet  subject term type  %
    //   1      1       11   test  100 (the   5      2       11   test  80
    //                             edited     6      2       11   exam  50
    //                             sheet)     7      2       12   test  70
    //   2      1       11   exam  40         8      2       12   exam  20
    //   3      1       12   test  62 (62.5)  9      3       11   exam  maximum 0
    //   4      1       12   exam  30         10     3       12   test  no mark
    // and sheets that no scope of this sheet holds, at 100 %: another division (11),
    // another year (12), another class (13), and the previous year's sheets of a
    // term named as the edited sheet's (12, 14: subject 1 test, 15: subject 2 exam).
    // The classmate scores full marks everywhere.
    void init()
    {
        // Clears what the previous test wrote or deleted, including changed grades and removed
        // sheets, before the same contents are inserted again.
        testsupport::resetDatabase();
        // The four bound values fill class 3, class 4 with the overlapping level, and the class
        // without a level. Class 2 shares level 3 with class 3, so a mark on its sheet is told
        // apart by the class alone and not by the bands.
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (?, 'S3', 3), (2, 'S2', 3), "
                            "(?, 'S4', ?), (?, 'S6', NULL)"),
             {kClass, 4, kOverlapLevel, kClassWithoutLevel});
        // The lists the sheets name.
        reportcardtest::seedLevels({3, kOverlapLevel});
        reportcardtest::seedDivisions({QStringLiteral("A"), QStringLiteral("B")});
        exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, 'TEST'), (?, 'EXAM')"),
             {kTest, kExam});
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname) VALUES (1, 'MATHS'), (2, 'ENGLISH'), "
                            "(3, 'ART')"));
        const QString terms = QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (?, ?, ?, ?, ?)");
        exec(terms, {kTerm, QStringLiteral("Term 1"), QDate(2024, 9, 1), QDate(2024, 12, 15), kYear});
        exec(terms, {kLaterTerm, QStringLiteral("Term 2"), QDate(2025, 1, 5), QDate(2025, 3, 30), kYear});
        // Term 21 has the same name as term 11 but lies in the previous year. Code that looked
        // terms up by name would draw in sheets 12, 14 and 15.
        exec(terms, {21, QStringLiteral("Term 1"), QDate(2023, 9, 1), QDate(2023, 12, 15), kYear - 1});
        addBand(3, 100, 80, QStringLiteral("A"));
        addBand(3, 79, 60, QStringLiteral("B"));
        addBand(3, 59, 40, QStringLiteral("C"));
        // No band covers 30 to 39. Percentages there have no grade, which the gap rows of the
        // tests depend on.
        addBand(3, 29, 0, QStringLiteral("E"));
        // Z and Y share the lower bound 60, so that bound alone cannot decide between them. Y is
        // added last although the tests expect it to win where they overlap.
        addBand(kOverlapLevel, 70, 50, QStringLiteral("X"));
        addBand(kOverlapLevel, 80, 60, QStringLiteral("Z"));
        addBand(kOverlapLevel, 90, 60, QStringLiteral("Y"));
        const QString a = QStringLiteral("A");
        addSheet(1, kClass, a, 1, kTerm, kTest, kYear, 50, 50);
        addSheet(2, kClass, a, 1, kTerm, kExam, kYear, 100, 40);
        // 31.25 of 50 is 62.5 %, which rounds to the even 62. The averages below use this rounded
        // 62 and not 62.5.
        addSheet(3, kClass, a, 1, kLaterTerm, kTest, kYear, 50, QStringLiteral("31.25"));
        addSheet(4, kClass, a, 1, kLaterTerm, kExam, kYear, 100, 30);
        addSheet(5, kClass, a, 2, kTerm, kTest, kYear, 50, 40);
        addSheet(6, kClass, a, 2, kTerm, kExam, kYear, 100, 50);
        addSheet(7, kClass, a, 2, kLaterTerm, kTest, kYear, 50, 35);
        addSheet(8, kClass, a, 2, kLaterTerm, kExam, kYear, 100, 20);
        // With a maximum of 0 there is no percentage, so this sheet enters no average. It still
        // belongs to the term and year totals when grades are written.
        addSheet(9, kClass, a, 3, kTerm, kExam, kYear, 0, 10);
        // The empty QVariant is stored as NULL. Like sheet 9, this one takes part in writing but
        // not in averaging.
        addSheet(10, kClass, a, 3, kLaterTerm, kTest, kYear, 50, QVariant());
        // From here on the sheets hold 100 %, so a wrongly counted one shifts the result visibly.
        // With sheet 11 in the term average of 40 and 90, the result would be 77 instead of 65.
        addSheet(11, kClass, QStringLiteral("B"), 1, kTerm, kExam, kYear, 100, 100);
        addSheet(12, kClass, a, 1, 21, kExam, kYear - 1, 100, 100);
        addSheet(13, 2, a, 1, kTerm, kExam, kYear, 100, 100);
        addSheet(14, kClass, a, 1, 21, kTest, kYear - 1, 100, 100);
        addSheet(15, kClass, a, 2, 21, kExam, kYear - 1, 100, 100);
    }

    void sheetPercent_data()
    {
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<QVariant>("maximum");
        QTest::addColumn<int>("percent"); // -1: none
        // 45 / 80 is 56.25 %, an ordinary rounding down that serves as the plain case before the
        // halves.
        QTest::newRow("56.25") << QVariant(45) << QVariant(80) << 56;
        // 33 / 40 is exactly 82.5 %. The even neighbour is 82, so rounding halves up would give 83
        // and fail here.
        QTest::newRow("82.5 to even") << QVariant(33) << QVariant(40) << 82;
        // 7 / 8 is 87.5 % and the even neighbour lies above, so rounding halves down would fail
        // here. The two directions together pin the rule.
        QTest::newRow("87.5 to even") << QVariant(7) << QVariant(8) << 88;
        QTest::newRow("62.5 to even") << QVariant(5) << QVariant(8) << 62;
        QTest::newRow("63.5 to even") << QVariant(127) << QVariant(200) << 64;
        QTest::newRow("12.5 to even") << QVariant(1) << QVariant(8) << 12;
        QTest::newRow("full") << QVariant(30) << QVariant(30) << 100;
        // A mark of 0 is a real result of 0 %, unlike the missing marks further down, which give
        // none.
        QTest::newRow("nothing scored") << QVariant(0) << QVariant(50) << 0;
        QTest::newRow("typed decimals") << QVariant(QStringLiteral("12.5")) << QVariant(QStringLiteral("20.00")) << 62;
        QTest::newRow("decimals as a double") << QVariant(31.25) << QVariant(50.0) << 62;
        // A maximum of 0 must give no percentage instead of a division by zero.
        QTest::newRow("maximum 0") << QVariant(45) << QVariant(0) << -1;
        QTest::newRow("no mark") << QVariant() << QVariant(50) << -1;
        // Text of blanks alone counts as no mark here, not as 0.
        QTest::newRow("empty text") << QVariant(QStringLiteral(" ")) << QVariant(50) << -1;
        QTest::newRow("no maximum") << QVariant(45) << QVariant() << -1;
        QTest::newRow("not a number") << QVariant(QStringLiteral("ab")) << QVariant(50) << -1;
    }
    void sheetPercent()
    {
        QFETCH(QVariant, mark);
        QFETCH(QVariant, maximum);
        QFETCH(int, percent);
        // The rows expect no negative percentage, so -1 can stand for the empty optional and one
        // integer column covers both outcomes.
        QCOMPARE(SheetPercent(mark, maximum).value_or(-1), percent);
    }

    void averagePercent_data()
    {
        QTest::addColumn<QList<int>>("percents");
        QTest::addColumn<int>("average"); // -1: none
        // The inputs are percentages that are already rounded, and their mean is rounded to even
        // once more: 125 / 2 is 62.5 and gives 62.
        QTest::newRow("62.5 to even") << QList<int>{62, 63} << 62;
        QTest::newRow("63.5 to even") << QList<int>{63, 64} << 64;
        // The sum is 166, and 166 / 4 is 41.5, which goes up to the even 42. Integer division
        // would give 41.
        QTest::newRow("41.5 to even") << QList<int>{40, 41, 42, 43} << 42;
        QTest::newRow("a third") << QList<int>{0, 0, 1} << 0;
        QTest::newRow("one") << QList<int>{57} << 57;
        // An empty list has no average. It must not become 0, which would earn the lowest grade.
        QTest::newRow("none") << QList<int>{} << -1;
    }
    void averagePercent()
    {
        QFETCH(QList<int>, percents);
        QFETCH(int, average);
        QCOMPARE(AveragePercent(percents).value_or(-1), average);
    }

    void gradeForPercent_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("grade");
        // Qt Test stores a plain string literal as a QString, so these values fit the QString
        // column that QFETCH reads.
        QTest::newRow("top bound") << 3 << 100 << "A";
        QTest::newRow("A lower bound") << 3 << 80 << "A";
        QTest::newRow("B upper bound") << 3 << 79 << "B";
        QTest::newRow("B lower bound") << 3 << 60 << "B";
        QTest::newRow("C lower bound") << 3 << 40 << "C";
        // 39 and 30 are the two ends of the gap between C and E. An empty grade is the expected
        // answer there, not the nearest band.
        QTest::newRow("gap top") << 3 << 39 << "";
        QTest::newRow("gap bottom") << 3 << 30 << "";
        QTest::newRow("E upper bound") << 3 << 29 << "E";
        QTest::newRow("zero") << 3 << 0 << "E";
        QTest::newRow("above every band") << 3 << 101 << "";
        QTest::newRow("below every band") << 3 << -1 << "";
        // Level 9 has no bands in the fixture, so the lookup finds nothing and returns an empty
        // text without failing.
        QTest::newRow("level without bands") << 9 << 50 << "";
        QTest::newRow("one band") << kOverlapLevel << 55 << "X";
        // 65 lies in X 50-70, Z 60-80 and Y 60-90, and Y has to be chosen each time. At 80 Z and Y
        // still hold the value, at 60 all three do, and the answer stays Y.
        QTest::newRow("three overlap") << kOverlapLevel << 65 << "Y";
        QTest::newRow("two overlap at a bound") << kOverlapLevel << 80 << "Y";
        QTest::newRow("shared lower bound") << kOverlapLevel << 60 << "Y";
    }
    void gradeForPercent()
    {
        QFETCH(int, level);
        QFETCH(int, percent);
        QFETCH(QString, grade);
        QCOMPARE(GradeForPercent(modMain::gcnMain(), level, percent), grade);
    }

    // Which stored sheets each scope counts beside the edited one, and how the
    // edited sheet's mark enters the average.
    void scopePercent_data()
    {
        QTest::addColumn<GradeScope>("scope");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<QVariant>("maximum");
        QTest::addColumn<int>("percent"); // -1: none
        const QVariant fifty(50);
        // 45 of 50 is 90 %, and with the exam's 40 the mean is 65. The stored copy of the edited
        // sheet is 100 %; counting it as well would give 77.
        QTest::newRow("term: exam 40, edited 90") << GradeScope::Term << QVariant(45) << fifty << 65;
        QTest::newRow("term: edited 45, 42.5 to even") << GradeScope::Term << QVariant(45) << QVariant(100) << 42;
        QTest::newRow("term: edited 47, 43.5 to even") << GradeScope::Term << QVariant(QStringLiteral("47")) << QVariant(100) << 44;
        // Without a mark the edited sheet drops out of the average, leaving the exam's 40.
        // Counting it as 0 would give 20.
        QTest::newRow("term: no edited mark") << GradeScope::Term << QVariant() << fifty << 40;
        QTest::newRow("term: edited maximum 0") << GradeScope::Term << QVariant(45) << QVariant(0) << 40;
        // The year scope keeps subject and type and varies the term, so sheet 3 joins in: (62 +
        // 90) / 2 is 76.
        QTest::newRow("year: later test 62, edited 90") << GradeScope::Year << QVariant(45) << fifty << 76;
        QTest::newRow("year: no edited mark") << GradeScope::Year << QVariant(QString()) << fifty << 62;
        // This scope keeps term and type and varies the subject, so sheet 5 joins in: (80 + 90) /
        // 2 is 85.
        QTest::newRow("exam total: subject 2 test 80, edited 90") << GradeScope::ExamTotal << QVariant(45) << fifty << 85;
        QTest::newRow("exam total: no edited mark") << GradeScope::ExamTotal << QVariant() << fifty << 80;
        // Sheets 2, 5 and 6 give 40, 80 and 50, and sheet 9 has no percentage. With the edited 90
        // the sum is 260, and 260 / 4 is 65.
        QTest::newRow("term total: 40 80 50, edited 90") << GradeScope::TermTotal << QVariant(45) << fifty << 65;
        // 170 / 3 is 56.67, which rounds up to 57.
        QTest::newRow("term total: no edited mark") << GradeScope::TermTotal << QVariant() << fifty << 57;
        // Sheets 2 to 8 add up to 352. With the edited 90 that is 442, and 442 / 8 is 55.25, so
        // 55.
        QTest::newRow("year total: seven sheets, edited 90") << GradeScope::YearTotal << QVariant(45) << fifty << 55;
        // 352 / 7 is about 50.29, so 50.
        QTest::newRow("year total: no edited mark") << GradeScope::YearTotal << QVariant() << fifty << 50;
    }
    void scopePercent()
    {
        QFETCH(GradeScope, scope);
        QFETCH(QVariant, mark);
        QFETCH(QVariant, maximum);
        QFETCH(int, percent);
        // No rules are passed, so the default argument applies. examMarkScopePercent() runs the
        // same scopes under the other rules and gets different totals.
        QCOMPARE(ScopePercent(modMain::gcnMain(), scope, editedSheet(), {mark, maximum}).value_or(-1), percent);
    }

    // The six grades of the edited sheet through the class's bands; nothing to
    // grade, or a class without a level, gives no grade and no failure.
    void gradesOfTheEditedSheet_data()
    {
        QTest::addColumn<int>("classId");
        QTest::addColumn<QString>("admnNo");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<QStringList>("grades"); // exam, term, year, exam total, term total, year total
        // The percentages behind the letters are 90, 65, 76, 85, 65 and 55, as in the scope rows
        // for an edited mark of 45 out of 50.
        QTest::newRow("45 of 50") << kClass << kStudent << QVariant(45) << QStringList{"A", "B", "B", "A", "B", "C"};
        // The sheet itself has no grade, but the averages still do, from the stored sheets alone:
        // 40, 62, 80, 57 and 50.
        QTest::newRow("no mark") << kClass << kStudent << QVariant() << QStringList{"", "C", "B", "A", "C", "C"};
        // Student 1003 has no rows in the fixture, so nothing is left to average.
        QTest::newRow("nothing stored, no mark") << kClass << QStringLiteral("1003") << QVariant() << QStringList{"", "", "", "", "", ""};
        // The mark would give 90 % on its own, so the empty texts come from the missing level and
        // not from missing marks.
        QTest::newRow("class without a level") << kClassWithoutLevel << kStudent << QVariant(45) << QStringList{"", "", "", "", "", ""};
    }
    void gradesOfTheEditedSheet()
    {
        QFETCH(int, classId);
        QFETCH(QString, admnNo);
        QFETCH(QVariant, mark);
        QFETCH(QStringList, grades);
        auto& database = modMain::gcnMain();
        // editedSheet() returns a fresh value, so changing the class here does not affect other
        // tests.
        SheetScope sheet = editedSheet(admnNo);
        sheet.classId = classId;
        const EditedMark edited{mark, 50};
        // The order must follow the "grades" column: exam, term, year, exam total, term total,
        // year total.
        const QStringList found{CalcExamGrade(database, sheet, edited),      CalcTermGrade(database, sheet, edited),
                                CalcYearGrade(database, sheet, edited),      CalcExamTotalGrade(database, sheet, edited),
                                CalcTermTotalGrade(database, sheet, edited), CalcYearTotalGrade(database, sheet, edited)};
        QCOMPARE(found, grades);
        // The combined call must agree with the six single ones for the same input.
        const SheetGrades all = CalcSheetGrades(database, sheet, edited);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE((QStringList{all.exam, all.term, all.year, all.examTotal, all.termTotal, all.yearTotal}), grades);
    }

    // Each writer stores the trimmed grade on the student's rows of its scope's
    // sheets, in its own column, and nowhere else.
    void writers_data()
    {
        QTest::addColumn<GradeScope>("scope");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QList<int>>("sheets");
        QTest::newRow("term") << GradeScope::Term << " B " << "termGr" << QList<int>{1, 2};
        // A blank grade is trimmed to an empty text and still written. It replaces the old grade
        // instead of leaving it in place.
        QTest::newRow("term, empty grade") << GradeScope::Term << "  " << "termGr" << QList<int>{1, 2};
        QTest::newRow("year") << GradeScope::Year << "B" << "YearGr" << QList<int>{1, 3};
        QTest::newRow("exam total") << GradeScope::ExamTotal << "B" << "AllExamGr" << QList<int>{1, 5};
        // Sheet 9 is on the list although its maximum of 0 keeps it out of the average: writing
        // covers the whole scope, the edited sheet included.
        QTest::newRow("term total") << GradeScope::TermTotal << "B" << "AllTermGr" << QList<int>{1, 2, 5, 6, 9};
        QTest::newRow("year total") << GradeScope::YearTotal << "B" << "AllYearGr" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    }
    void writers()
    {
        QFETCH(GradeScope, scope);
        QFETCH(QString, grade);
        QFETCH(QString, column);
        QFETCH(QList<int>, sheets);
        const QStringList before = storedGrades();
        using Writer = int (*)(db::Database&, const SheetScope&, const QString&);
        // Each writer also has an overload that takes a grid row. The pointer type names the one
        // with a single grade text, which lets the compiler choose.
        const QMap<GradeScope, Writer> writers{{GradeScope::Term, UpdateTermGrade},
                                                {GradeScope::Year, UpdateYearGrade},
                                                {GradeScope::ExamTotal, UpdateExamTotalGrade},
                                                {GradeScope::TermTotal, UpdateTermTotalGrade},
                                                {GradeScope::YearTotal, UpdateYearTotalGrade}};
        // The return value is the number of rows written. The cast gives both sides of QCOMPARE
        // the same type, which it requires.
        QCOMPARE(writers.value(scope)(modMain::gcnMain(), editedSheet(), grade), int(sheets.size()));
        // The whole snapshot is compared, so the classmate's rows, the other grade columns and
        // sheets 11 to 15 must still read "old".
        QCOMPARE(storedGrades(), gradesAfter(before, column, sheets, grade.trimmed()));
    }

    // The five writers in one statement store what each stores alone.
    void sheetGradesWriter()
    {
        const QStringList before = storedGrades();
        // The five scopes overlap on sheet 1, but each change is in its own column, so the order
        // of these calls does not matter.
        QStringList expected = gradesAfter(before, QStringLiteral("termGr"), {1, 2}, QStringLiteral("T"));
        expected = gradesAfter(expected, QStringLiteral("YearGr"), {1, 3}, QStringLiteral("Y"));
        expected = gradesAfter(expected, QStringLiteral("AllExamGr"), {1, 5}, QStringLiteral("E"));
        expected = gradesAfter(expected, QStringLiteral("AllTermGr"), {1, 2, 5, 6, 9}, QStringLiteral("M"));
        expected = gradesAfter(expected, QStringLiteral("AllYearGr"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, QString());
        // The values are matched by position, the sheet's own grade first. "X" has no counterpart
        // in the expected list, since the snapshot does not read examGr.
        const SheetGrades grades{QStringLiteral("X"), QStringLiteral(" T "), QStringLiteral("Y"), QStringLiteral("E"),
                                 QStringLiteral("M"), QStringLiteral(" ")};
        // The result counts rows, not cells. The five scopes cover 2 + 2 + 2 + 5 + 10 = 21 cells,
        // but these lie on ten rows, and sheet 1 counts once although all five of its columns
        // change.
        QCOMPARE(UpdateSheetGrades(modMain::gcnMain(), editedSheet(), grades), 10);
        QCOMPARE(storedGrades(), expected);
    }

    // A sheet saved again writes only the student's rows whose grades change:
    // none when every grade stays, the rows of the one scope that changed
    // otherwise; a grade stored as none counts as changed by an empty grade.
    void sheetGradesWriterLeavesUnchangedRows()
    {
        auto& database = modMain::gcnMain();
        SheetGrades grades{QStringLiteral("X"), QStringLiteral("T"), QStringLiteral("Y"), QStringLiteral("E"),
                           QStringLiteral("M"), QStringLiteral(" ")};
        // The first save changes all ten rows of the year and sets the baseline for the calls that
        // follow.
        QCOMPARE(UpdateSheetGrades(database, editedSheet(), grades), 10);
        const QStringList saved = storedGrades();
        QCOMPARE(UpdateSheetGrades(database, editedSheet(), grades), 0);
        // The narrower set of scopes must also find nothing to do, as its columns were filled by
        // the first save.
        QCOMPARE(UpdateSheetGrades(database, editedSheet(), grades, kSavedSheetScopes), 0);
        QCOMPARE(storedGrades(), saved);

        // One scope changes, so the next call may touch the five sheets of the term total and no
        // others.
        grades.termTotal = QStringLiteral("N");
        QCOMPARE(UpdateSheetGrades(database, editedSheet(), grades), 5);
        QCOMPARE(UpdateSheetGrades(database, editedSheet(), grades, kSavedSheetScopes), 0);
        QStringList expected = saved;
        // gradesAfter() cannot be used here, because it looks for "old" and these cells already
        // hold "M".
        for (const int sheet : {1, 2, 5, 6, 9})
            expected.replace(expected.indexOf(QStringLiteral("%1/%2/AllTermGr=M").arg(sheet).arg(kStudent)),
                             QStringLiteral("%1/%2/AllTermGr=N").arg(sheet).arg(kStudent));
        QCOMPARE(storedGrades(), expected);

        // In SQL, comparing NULL with '' using <> is not true, so a writer relying on that test
        // alone would skip this row. The count of 1 shows that NULL is treated as different from
        // an empty grade.
        exec(QStringLiteral("UPDATE ExamMarkDet SET AllYearGr = NULL WHERE MarkID = 3 AND sAdmnNo = ?"), {kStudent});
        QCOMPARE(UpdateSheetGrades(database, editedSheet(), grades), 1);
        // Asked directly in SQL, since a snapshot shows NULL and '' alike. Ten rows are the
        // student's sheets 1 to 10; sheets 11 to 15 still hold 'old' and are not counted.
        QCOMPARE(database.scalar(QStringLiteral("SELECT count(*) FROM ExamMarkDet WHERE sAdmnNo = ? AND AllYearGr = ''"),
                                 {kStudent})
                     .toInt(),
                 10);
    }

    // A writer that fails on its last sheet changes none; writers called inside
    // the caller's transaction go with it.
    void writersAreAllOrNothing()
    {
        auto& database = modMain::gcnMain();
        const QStringList before = storedGrades();
        // Sheet 10 is in the year total's scope but not in those of the term or the exam total, so
        // later writers in this test can still succeed.
        refuseUpdatesOfSheet(10);
        QVERIFY_THROWS_EXCEPTION(db::DbError, UpdateYearTotalGrade(database, editedSheet(), QStringLiteral("B")));
        // Sheet 10 gets a changed grade from the year total alone, yet its refusal must also undo
        // the term, year, exam total and term total grades of the same call.
        QVERIFY_THROWS_EXCEPTION(db::DbError, UpdateSheetGrades(database, editedSheet(), {"A", "B", "B", "B", "B", "B"}));
        QCOMPARE(storedGrades(), before);

        {
            // The block ends without commit(), so the destructor rolls back both writers. Had a
            // writer committed on its own, its grades would outlive the block.
            db::Transaction transaction(database);
            UpdateTermGrade(database, editedSheet(), QStringLiteral("B"));
            UpdateExamTotalGrade(database, editedSheet(), QStringLiteral("C"));
        }
        QCOMPARE(storedGrades(), before);

        {
            // A failed writer must take back its own changes but leave the caller's transaction
            // usable. PostgreSQL refuses further statements after an error until it is rolled back
            // to a savepoint or the transaction ends, so this block checks that the later writer
            // and the commit still work.
            db::Transaction transaction(database);
            UpdateTermGrade(database, editedSheet(), QStringLiteral("B"));
            QVERIFY_THROWS_EXCEPTION(db::DbError, UpdateYearTotalGrade(database, editedSheet(), QStringLiteral("C")));
            UpdateExamTotalGrade(database, editedSheet(), QStringLiteral("C"));
            transaction.commit();
        }
        // Both successful writers are present and the failed one left nothing: AllYearGr still
        // reads "old" on all sheets.
        QCOMPARE(storedGrades(), gradesAfter(gradesAfter(before, QStringLiteral("termGr"), {1, 2}, QStringLiteral("B")),
                                             QStringLiteral("AllExamGr"), {1, 5}, QStringLiteral("C")));
    }

    // The percentage that stands for the sheet on screen: the exam mark sheets
    // read the typed texts whole, a text that is no number giving none, and
    // count an empty mark as 0; the report-card windows read a number or nothing.
    void editedPercent_data()
    {
        QTest::addColumn<GradeRules>("rules");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<QVariant>("maximum");
        QTest::addColumn<int>("percent"); // -1: none
        const GradeRules exam = kExamMarkGradeRules;
        const QVariant forty(QStringLiteral("40"));
        QTest::newRow("36 of 40") << exam << QVariant(QStringLiteral("36")) << forty << 90;
        // 35.8 of 40 is 89.5 %, which goes to the even 90, while 35.4 of 40 is 88.5 % and goes to
        // the even 88.
        QTest::newRow("89.5 to even") << exam << QVariant(QStringLiteral("35.8")) << forty << 90;
        QTest::newRow("88.5 to even") << exam << QVariant(QStringLiteral("35.4")) << forty << 88;
        // The text is not cut down to its leading number 36: the whole of it has to be a number,
        // or there is no percentage.
        QTest::newRow("text after the number") << exam << QVariant(QStringLiteral("36 marks")) << forty << -1;
        // Blanks are ignored even between digits, so this reads as 36, and 36 of 40 is 90 %.
        QTest::newRow("blanks inside") << exam << QVariant(QStringLiteral(" 3 6")) << forty << 90;
        QTest::newRow("maximum with text after it") << exam << QVariant(QStringLiteral("36")) << QVariant(QStringLiteral("40 max")) << -1;
        QTest::newRow("a second point") << exam << QVariant(QStringLiteral("12.50.0")) << forty << -1;
        QTest::newRow("a pasted date") << exam << QVariant(QStringLiteral("31/02/2025")) << forty << -1;
        // The comma is accepted as a grouping mark on both sides: 1000 of 2000 is 50 %.
        QTest::newRow("grouped thousands") << exam << QVariant(QStringLiteral("1,000")) << QVariant(QStringLiteral("2,000")) << 50;
        // 44 of 40 is 110 %. The value is not capped at 100, and it is the missing band that later
        // leaves it without a grade.
        QTest::newRow("above the maximum") << exam << QVariant(QStringLiteral("44")) << forty << 110;
        QTest::newRow("empty mark is 0") << exam << QVariant(QString()) << forty << 0;
        QTest::newRow("no mark is 0") << exam << QVariant() << forty << 0;
        // A word is different from an empty mark: it gives no percentage, while the empty text
        // counts as 0.
        QTest::newRow("Nil is no mark") << exam << QVariant(QStringLiteral("Nil")) << forty << -1;
        QTest::newRow("maximum 0") << exam << QVariant(QStringLiteral("36")) << QVariant(QStringLiteral("0")) << -1;
        QTest::newRow("empty maximum") << exam << QVariant(QStringLiteral("36")) << QVariant(QString()) << -1;
        QTest::newRow("maximum not a number") << exam << QVariant(36) << QVariant(QStringLiteral("max")) << -1;
        QTest::newRow("numbers as given") << exam << QVariant(7) << QVariant(8) << 88;
        const GradeRules card = kReportCardGradeRules;
        QTest::newRow("report card: text after the number") << card << QVariant(QStringLiteral("36 marks")) << forty << -1;
        // This is where the two sets of rules part: the same empty mark gives 0 under the exam
        // mark sheets' rules and none here.
        QTest::newRow("report card: empty mark") << card << QVariant(QString()) << forty << -1;
        QTest::newRow("report card: 88.5 to even") << card << QVariant(QStringLiteral("35.4")) << forty << 88;
    }
    void editedPercent()
    {
        QFETCH(GradeRules, rules);
        QFETCH(QVariant, mark);
        QFETCH(QVariant, maximum);
        QFETCH(int, percent);
        QCOMPARE(EditedPercent({mark, maximum}, rules).value_or(-1), percent);
    }

    // The grade of the typed mark under the exam mark sheets' rules: rounded,
    // both band bounds included; an empty mark, a gap, a class without bands or
    // a maximum of 0 gives an empty grade, never a failure.
    void examGradeOfTypedMark_data()
    {
        QTest::addColumn<int>("classId");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("grade");
        QTest::newRow("A lower bound") << kClass << "40" << "50" << "A";
        // 39.75 of 50 is 79.5 %, which rounds to the even 80 and so reaches A. Rounding comes
        // before the band lookup; unrounded, 79.5 would fall between B, ending at 79, and A,
        // starting at 80.
        QTest::newRow("79.5 up to A") << kClass << "39.75" << "50" << "A";
        // 39.25 of 50 is 78.5 %, which goes down to the even 78.
        QTest::newRow("78.5 down to B") << kClass << "39.25" << "50" << "B";
        QTest::newRow("B upper bound") << kClass << "39.5" << "50" << "B";
        // 14.75 of 50 is 29.5 %, which rounds to 30 and lands in the gap. The student loses the E
        // that 29 would have given.
        QTest::newRow("29.5 up into the gap") << kClass << "14.75" << "50" << "";
        QTest::newRow("28.5 down to E") << kClass << "14.25" << "50" << "E";
        QTest::newRow("not a number") << kClass << "abc" << "50" << "";
        QTest::newRow("a number with text after it") << kClass << "40abc" << "50" << "";
        // An empty mark counts as 0 in these rules' percentages, and 0 would be an E. The sheet's
        // own grade must stay empty all the same, so it needs its own check for an empty mark.
        QTest::newRow("no mark") << kClass << "" << "50" << "";
        // 55 of 50 is 110 %, above the highest band.
        QTest::newRow("above every band") << kClass << "55" << "50" << "";
        QTest::newRow("maximum 0") << kClass << "40" << "0" << "";
        QTest::newRow("no bands") << kClassWithoutLevel << "40" << "50" << "";
    }
    void examGradeOfTypedMark()
    {
        QFETCH(int, classId);
        QFETCH(QString, mark);
        QFETCH(QString, maximum);
        QFETCH(QString, grade);
        SheetScope sheet = editedSheet();
        sheet.classId = classId;
        QCOMPARE(CalcExamGrade(modMain::gcnMain(), sheet, {mark, maximum}, kExamMarkGradeRules), grade);
    }

    // The five averaged members under the exam mark sheets' rules, over the
    // fixture of init(): which stored sheets each counts beside the sheet on screen.
    void examMarkScopePercent_data()
    {
        QTest::addColumn<GradeScope>("scope");
        QTest::addColumn<QString>("admnNo");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<int>("percent"); // -1: none
        QTest::newRow("term: exam 40, typed 90") << GradeScope::Term << kStudent << "45" << "50" << 65;
        // The empty mark enters as 0: (40 + 0) / 2 is 20. Under the default rules the same case
        // gives 40.
        QTest::newRow("term: empty mark is 0") << GradeScope::Term << kStudent << "" << "50" << 20;
        // A mark that cannot be read leaves the whole average without a value, although the stored
        // exam has 40. The default rules would fall back to the stored sheets.
        QTest::newRow("term: text after the number is no mark") << GradeScope::Term << kStudent << "45 marks" << "50" << -1;
        QTest::newRow("term: maximum 0") << GradeScope::Term << kStudent << "45" << "0" << -1;
        QTest::newRow("year: later test 62, typed 90") << GradeScope::Year << kStudent << "45" << "50" << 76;
        // (62 + 0) / 2 is 31, which lies in the gap between the bands and therefore shows up as an
        // empty year grade further down.
        QTest::newRow("year: empty mark is 0") << GradeScope::Year << kStudent << "" << "50" << 31;
        QTest::newRow("exam total: subject 2 test 80, typed 90") << GradeScope::ExamTotal << kStudent << "45" << "50" << 85;
        QTest::newRow("exam total: empty mark is 0") << GradeScope::ExamTotal << kStudent << "" << "50" << 40;
        // Sheets 2 (same subject) and 5 (same type) are not counted; 9 has no maximum.
        QTest::newRow("term total: subject 2 exam 50, typed 90") << GradeScope::TermTotal << kStudent << "45" << "50" << 70;
        // Sheet 6 with 50 and the empty mark as 0 give 25.
        QTest::newRow("term total: empty mark is 0") << GradeScope::TermTotal << kStudent << "" << "50" << 25;
        // Only sheet 8 differs in subject, type and term; 10 has no mark.
        QTest::newRow("year total: subject 2 later exam 20, typed 80") << GradeScope::YearTotal << kStudent << "40" << "50" << 50;
        QTest::newRow("year total: empty mark is 0") << GradeScope::YearTotal << kStudent << "" << "50" << 10;
        // The maximum passed is an empty text. Like 0, it gives the typed mark no percentage, and
        // so there is no average either.
        QTest::newRow("year total: maximum 0") << GradeScope::YearTotal << kStudent << "40" << "" << -1;
        QTest::newRow("nothing stored: the typed mark alone") << GradeScope::YearTotal << QStringLiteral("1003") << "45" << "50" << 90;
        // With no stored sheets the empty mark still counts, so the average is 0 and not "none".
        QTest::newRow("nothing stored, empty mark") << GradeScope::Term << QStringLiteral("1003") << "" << "50" << 0;
    }
    void examMarkScopePercent()
    {
        QFETCH(GradeScope, scope);
        QFETCH(QString, admnNo);
        QFETCH(QString, mark);
        QFETCH(QString, maximum);
        QFETCH(int, percent);
        QCOMPARE(ScopePercent(modMain::gcnMain(), scope, editedSheet(admnNo), {mark, maximum}, kExamMarkGradeRules).value_or(-1),
                 percent);
    }

    // The six grades under the exam mark sheets' rules, at once and one by one.
    void examMarkGradesOfTheEditedSheet_data()
    {
        QTest::addColumn<int>("classId");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QStringList>("grades"); // exam, term, year, exam total, term total, year total
        // The percentages are 90, 65, 76, 85, 70 and 55. The last two count fewer sheets than the
        // default rules do but end up in the same bands.
        QTest::newRow("45 of 50") << kClass << "45" << "50" << QStringList{"A", "B", "B", "A", "B", "C"};
        // The averages are 20, 31, 40, 25 and 10. The year grade is empty because 31 falls in the
        // gap, while the sheet's own grade is empty because no mark was typed.
        QTest::newRow("empty mark") << kClass << "" << "50" << QStringList{"", "E", "", "C", "E", "E"};
        // Without a usable maximum the typed mark has no percentage, and under these rules that
        // empties the averages as well.
        QTest::newRow("maximum 0") << kClass << "45" << "0" << QStringList{"", "", "", "", "", ""};
        QTest::newRow("class without a level") << kClassWithoutLevel << "45" << "50" << QStringList{"", "", "", "", "", ""};
    }
    void examMarkGradesOfTheEditedSheet()
    {
        QFETCH(int, classId);
        QFETCH(QString, mark);
        QFETCH(QString, maximum);
        QFETCH(QStringList, grades);
        auto& database = modMain::gcnMain();
        SheetScope sheet = editedSheet();
        sheet.classId = classId;
        const EditedMark edited{mark, maximum};
        const GradeRules rules = kExamMarkGradeRules;
        const QStringList found{CalcExamGrade(database, sheet, edited, rules),      CalcTermGrade(database, sheet, edited, rules),
                                CalcYearGrade(database, sheet, edited, rules),      CalcExamTotalGrade(database, sheet, edited, rules),
                                CalcTermTotalGrade(database, sheet, edited, rules), CalcYearTotalGrade(database, sheet, edited, rules)};
        QCOMPARE(found, grades);
        const SheetGrades all = CalcSheetGrades(database, sheet, edited, rules);
        QCOMPARE((QStringList{all.exam, all.term, all.year, all.examTotal, all.termTotal, all.yearTotal}), grades);
    }

    // The stored copy of the sheet on screen never counts: every average is
    // the same whatever it holds, and as if it were not stored at all.
    void savedCopyNeverCountsTwice_data()
    {
        QTest::addColumn<GradeRules>("rules");
        QTest::newRow("exam mark sheets") << kExamMarkGradeRules;
        QTest::newRow("report cards") << kReportCardGradeRules;
    }
    void savedCopyNeverCountsTwice()
    {
        QFETCH(GradeRules, rules);
        const EditedMark typed{QStringLiteral("45"), QStringLiteral("50")};
        // The stored copy holds 100 % at this point, while the typed mark is 90 %.
        const QList<int> withCopy = scopePercents(typed, rules);
        // The update reaches both students' rows on sheet 1. If the copy counted, the averages
        // would now drop.
        exec(QStringLiteral("UPDATE ExamMarkDet SET nMark = 0 WHERE MarkID = 1"));
        QCOMPARE(scopePercents(typed, rules), withCopy);
        // Removing the header as well shows that the averages depend on the scope passed in and
        // not on the sheet being stored.
        removeSheet(1);
        QCOMPARE(scopePercents(typed, rules), withCopy);
    }

    // Sheets of the previous year under a term of the same name count in no scope.
    void sameNamedTermOfAnotherYearIsIgnored_data() { savedCopyNeverCountsTwice_data(); }
    void sameNamedTermOfAnotherYearIsIgnored()
    {
        QFETCH(GradeRules, rules);
        // Checks the fixture first: unless two terms really share the name, the comparison below
        // would pass without showing anything.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms WHERE Term = 'Term 1'")), 2);
        const EditedMark typed{QStringLiteral("45"), QStringLiteral("50")};
        const QList<int> found = scopePercents(typed, rules);
        for (const int sheet : {12, 14, 15})
            removeSheet(sheet);
        // The averages are taken with and without the previous year's sheets. Those hold 100 %, so
        // counting even one of them would make the lists differ.
        QCOMPARE(found, scopePercents(typed, rules));
    }

    // The writers given a grid row: the grade of the member's column and the
    // trimmed admission number, on the member's scope only; the save's
    // propagation leaves every other sheet's year-wide grade alone.
    void rowWriters_data()
    {
        QTest::addColumn<GradeScope>("scope");
        QTest::addColumn<bool>("ownColumns");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QList<int>>("sheets");
        QTest::newRow("term") << GradeScope::Term << false << "termGr" << QList<int>{1, 2};
        QTest::newRow("year") << GradeScope::Year << false << "YearGr" << QList<int>{1, 3};
        QTest::newRow("exam total") << GradeScope::ExamTotal << false << "AllExamGr" << QList<int>{1, 5};
        QTest::newRow("term total") << GradeScope::TermTotal << false << "AllTermGr" << QList<int>{1, 2, 5, 6, 9};
        QTest::newRow("year total") << GradeScope::YearTotal << false << "AllYearGr" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("term, other columns") << GradeScope::Term << true << "termGr" << QList<int>{1, 2};
        QTest::newRow("year total, other columns") << GradeScope::YearTotal << true << "AllYearGr"
                                                   << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    }
    void rowWriters()
    {
        QFETCH(GradeScope, scope);
        QFETCH(bool, ownColumns);
        QFETCH(QString, column);
        QFETCH(QList<int>, sheets);
        // The exam mark sheet's row: admission number, name, mark, maximum, then the grades.
        QStringList row{QStringLiteral(" 1001 "), QStringLiteral("Ann"), QStringLiteral("45"), QStringLiteral("50"),
                        QStringLiteral("ex"),     QStringLiteral(" tm "), QStringLiteral("40"), QStringLiteral("p"),
                        QStringLiteral("yr"),     QStringLiteral("ae"),   QStringLiteral("at"), QStringLiteral("ay")};
        // The default positions fit the exam mark sheet's row: the admission number at 0, term at
        // 5, year at 8, and the three totals at 9 to 11.
        GradeColumns columns;
        if (ownColumns) {
            // The positions are the admission number, exam, term, year, exam total, term total and
            // year total. The row below is laid out to match, with the number in fourth place and
            // the exam grade first.
            columns = {3, 0, 1, 2, 4, 5, 6};
            row = QStringList{QStringLiteral("ex"), QStringLiteral(" tm "), QStringLiteral("yr"), QStringLiteral("1001 "),
                              QStringLiteral("ae"), QStringLiteral("at"),   QStringLiteral("ay")};
        }
        // The term grade appears here without the blanks it has in the row, so the writer has to
        // trim it.
        const QMap<GradeScope, QString> grades{{GradeScope::Term, "tm"},
                                               {GradeScope::Year, "yr"},
                                               {GradeScope::ExamTotal, "ae"},
                                               {GradeScope::TermTotal, "at"},
                                               {GradeScope::YearTotal, "ay"}};
        using Writer = int (*)(db::Database&, const SheetScope&, const QStringList&, const GradeColumns&);
        // The pointer type picks the overloads that take a row and its columns. Default arguments
        // do not carry over to a function pointer, so the columns are passed explicitly in the
        // call.
        const QMap<GradeScope, Writer> writers{{GradeScope::Term, UpdateTermGrade},
                                                {GradeScope::Year, UpdateYearGrade},
                                                {GradeScope::ExamTotal, UpdateExamTotalGrade},
                                                {GradeScope::TermTotal, UpdateTermTotalGrade},
                                                {GradeScope::YearTotal, UpdateYearTotalGrade}};
        // Ties the scope to the name of its database column, the same name that the snapshot uses.
        QCOMPARE(StoredGradeColumn(scope), column);
        const QStringList before = storedGrades();
        // The scope names a student who does not exist. Rows are found only if the writer takes
        // the admission number from the grid row instead.
        SheetScope sheet = editedSheet(QStringLiteral("no one"));
        QCOMPARE(writers.value(scope)(modMain::gcnMain(), sheet, row, columns), int(sheets.size()));
        QCOMPARE(storedGrades(), gradesAfter(before, column, sheets, grades.value(scope)));
    }

    void rowWriterRefusesAMissingColumn()
    {
        const QStringList before = storedGrades();
        // The row has six cells, positions 0 to 5, while the year grade is expected at position 8
        // by default.
        const QStringList shortRow{kStudent, QStringLiteral("Ann"), QStringLiteral("45"), QStringLiteral("50"), QStringLiteral("A"),
                                   QStringLiteral("B")};
        // A missing cell is an error and not an empty grade, which would otherwise wipe the stored
        // year grades.
        QVERIFY_THROWS_EXCEPTION(db::DbError, UpdateYearGrade(modMain::gcnMain(), editedSheet(), shortRow));
        QCOMPARE(storedGrades(), before);
    }

    void savePropagation()
    {
        const QStringList before = storedGrades();
        QStringList expected = gradesAfter(before, QStringLiteral("termGr"), {1, 2}, QStringLiteral("T"));
        expected = gradesAfter(expected, QStringLiteral("YearGr"), {1, 3}, QStringLiteral("Y"));
        expected = gradesAfter(expected, QStringLiteral("AllExamGr"), {1, 5}, QStringLiteral("E"));
        expected = gradesAfter(expected, QStringLiteral("AllTermGr"), {1, 2, 5, 6, 9}, QStringLiteral("M"));
        // "R" is the year total. It does not appear in the expected list, since the scopes used
        // for a save leave that column alone, even on the edited sheet.
        const SheetGrades grades{QStringLiteral("X"), QStringLiteral(" T "), QStringLiteral("Y"), QStringLiteral("E"),
                                 QStringLiteral("M"), QStringLiteral("R")};
        // The four scopes cover sheets 1, 2, 3, 5, 6 and 9, which makes six rows. Sheets 4, 7, 8
        // and 10 belong to the year total alone and stay untouched.
        QCOMPARE(UpdateSheetGrades(modMain::gcnMain(), editedSheet(), grades, kSavedSheetScopes), 6);
        QCOMPARE(storedGrades(), expected);
    }
};

} // namespace tst_grade_service

// The class with Q_OBJECT is defined in a source file and not in a header, so the generated moc
// code has to be included below, after the full class definition; without it the program would not
// link.
SCHOOL_TEST_MAIN(tst_grade_service::GradeServiceTest)
#include "tst_grade_service.moc"
