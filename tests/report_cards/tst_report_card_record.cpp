/*
 * Tests how secondary report cards are stored and read back, on a database that is reset and
 * filled with one small school before each test runs. A test puts rows in by SQL or through one of
 * the save functions, then reads the tables back as lists of text, so that a whole card is
 * compared in one step. Three writers share the card tables: the full card save, the mark sheet's
 * grades and the comment sheet's comments, and the tests fix which columns each may touch. The
 * rest covers default rows, mark set-ups, look-ups and the deletion of a student. Expected card
 * ids follow from the rule that a new card takes the largest stored id plus one.
 */
#include "platform/db/database.h"
#include "report_cards/report_card.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "students/admission_numbers.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_report_card_record {

using namespace report_cards;

namespace {

using reportcardtest::exec;

// These ids are also written as plain numbers in the SQL below, such as (3, 7, 0, 1, 5) for year
// 3, class 7 and subject 1. Changing a constant alone would part the keys from the stored rows.
constexpr int kYear = 3;
constexpr int kLastYear = 2;
constexpr int kS1 = 7;      // a secondary class
constexpr int kEmpty = 8;   // a secondary class without subjects
constexpr int kP6 = 2;      // a primary class
constexpr int kTerm = 30;   // "Term 1" of the year
constexpr int kExam = 4;
constexpr int kOtherExam = 5;
// Main subjects and their sub-subjects.
constexpr int kAlgebra = 11;
// Stays next to kAlgebra: the test of savers running at once reaches it as kAlgebra + place % 2.
constexpr int kGeometry = 12;
constexpr int kGrammar = 21;
constexpr int kLiterature = 22;

// Asks for the connection at each call instead of keeping a reference, so no helper holds one
// across a database reset.
db::Database& database()
{
    return modMain::gcnMain();
}

// The key is filled by position, and term, exam type and year are all whole numbers: swapping two
// of them would compile and simply find no card. Class, division, term and year are fixed, so
// tests vary the student and the exam type.
ReportCardKey keyOf(const QString& admnNo, int examTypeId = kExam)
{
    return ReportCardKey{kS1, QStringLiteral("A"), kTerm, admnNo, examTypeId, kYear};
}

// A subject row as "subject|name|teacher code|teacher|comment id|comment|grade|target".
QString described(const CardSubjectRow& row)
{
    // The last three texts go in through one arg() call, which replaces their places in a single
    // pass, so a percent sign in a comment is not taken for a later place. Empty fields leave
    // nothing between the bars: "22|LITERATURE|0||0|||" has no teacher name, comment, grade or
    // target.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(row.subjectId)
        .arg(row.subjectName)
        .arg(row.teacherCode)
        .arg(row.teacherName)
        .arg(row.commentId)
        .arg(row.commentText, row.grade, row.targetGrade);
}

QStringList described(const QVector<CardSubjectRow>& rows)
{
    QStringList texts;
    for (const CardSubjectRow& row : rows)
        texts << described(row);
    return texts;
}

// The stored subject rows of a card as "subject|comment|grade|target|effort|teacher", nulls as "~".
QStringList storedRows(int markId)
{
    // Sorted by subject, so the expected lists don't depend on the order of writing. The text
    // keeps NULL, empty and blank apart: "12|0| | ||0" is comment 0, a one-blank grade and target,
    // an empty effort and teacher 0, while "12|0|~|~|~|~" has NULL in the last four columns.
    return reportcardtest::queryRows(
        QStringLiteral("SELECT nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, nTeacherID FROM PrimaryRepDet "
                       "WHERE MarkID = ? ORDER BY nSubjectID"),
        {markId});
}

// The stored head of a card: every column after the id, nulls as "~".
QStringList storedHead(int markId)
{
    // The tests pick cells by their place in this list: 6 is vNextTerm, 9 is Remark and 10 is
    // vSectionHeadName. A column added anywhere but at the end shifts them, and the loop bound of
    // 16 has to follow the number of columns.
    QSqlQuery row = database().exec(
        QStringLiteral("SELECT nClassID, nDivisionID, nGroupID, sAdmnno, termID, nExamTypeID, vNextTerm, vNextTermB, "
                       "nYearID, Remark, vSectionHeadName, vHODName, vPrincipalName, VDormsrept, VDirectorRpt, "
                       "vHeadSchoolRpt FROM PrimaryRepHdr WHERE MarkID = ?"),
        {markId});
    QStringList cells;
    // A card that isn't stored gives an empty list, which lets the failed save of a new card
    // compare "nothing before" with "nothing after".
    if (row.next())
        for (int column = 0; column < 16; ++column)
            cells << (row.value(column).isNull() ? QStringLiteral("~") : row.value(column).toString());
    return cells;
}

// Counts by student alone, over all terms, exam types and years, so a second card written under a
// wrong key shows up too.
int cardCount(const QString& admnNo)
{
    return testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepHdr WHERE sAdmnno = ?"), {admnNo});
}

// Sets no commentId, subjectName or teacherName. A test that expects a comment id from such a row
// therefore checks that the save finds it from the text.
CardSubjectRow rowOf(int subjectId, const QString& comment, const QString& grade, const QString& target,
                     int teacher)
{
    CardSubjectRow row;
    row.subjectId = subjectId;
    row.commentText = comment;
    row.grade = grade;
    row.targetGrade = target;
    row.teacherCode = teacher;
    return row;
}

// The blanks around the first two texts are there on purpose: the Remark is stored trimmed as
// "Works hard", while the next-term date is stored as typed, " 9 January ".
CardTexts someTexts()
{
    return CardTexts{QStringLiteral("  Works hard  "), QStringLiteral(" 9 January "), QStringLiteral("8 January"),
                     QStringLiteral("Tidy"), QStringLiteral("Keep it up"), QStringLiteral("Well done")};
}

} // namespace

// Qt Test runs each private slot as a test, calls init() before each one and before each data row,
// and takes a slot ending in _data as the source of rows. fillSchool() stands under plain
// "private" so that it isn't run as a test itself.
class ReportCardRecordTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The reset has to come first: fillSchool() inserts fixed ids and expects none of them to
        // be there yet.
        testsupport::resetDatabase();
        fillSchool();
    }

    void workstationsSavingOneNewCardAtOnceWriteItOnce()
    {
        // init() filled the database set up by resetDatabase(); after this second reset the school
        // has to be put in again before anyone saves.
        testsupport::resetSharedDatabase();
        fillSchool();
        // Another student's card with id 3 makes 4 the next id, the one that all the savers must
        // get back.
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                            "nYearID) VALUES (3, 7, 'A', '0999', 30, 4, 3)"));
        // Sized before the work starts, and each saver writes just its own element, so the savers
        // meet nowhere but in the database.
        QVector<int> ids(4);
        const QStringList failures = testsupport::runAtOnce(int(ids.size()), [&ids](int place) {
            // Places 0 and 2 save Algebra, places 1 and 3 Geometry. The single card must end with
            // both rows, so a save that finds the card already there adds its subject and leaves
            // the other one.
            ids[place] = saveSecondaryCard(modMain::gcnMain(), keyOf(QStringLiteral("1001")), someTexts(),
                                           {rowOf(kAlgebra + place % 2, QString(), QStringLiteral("B"), QString(), 0)});
        });
        // One text per saver, empty where the save went through. The set further down folds four
        // equal ids into {4}; a saver that made its own card would add another number.
        QCOMPARE(failures, QStringList(ids.size(), QString()));
        QCOMPARE(cardCount(QStringLiteral("1001")), 1);
        QCOMPARE(QSet<int>(ids.cbegin(), ids.cend()), QSet<int>{4});
        QCOMPARE(storedRows(4).size(), 2);
    }

    // Two workstations open the same class and exam type, the first one's
    // set-up still open: the second finds it and neither is refused.
    void markSetupSeededAtOnce()
    {
        testsupport::resetSharedDatabase();
        fillSchool();
        // Starts at a value that seeding doesn't give, so the 0 expected below also proves that
        // the second call ran.
        int seeded = -1;
        QCOMPARE(testsupport::saveWhileAnotherSaves(
                     [] { ChkExamType(modMain::gcnMain(), kExam, kS1, 0, kYear); },
                     [&] { seeded = ChkExamType(modMain::gcnMain(), kExam, kS1, 0, kYear); }),
                 QString());
        // The count is of rows added by this call: the first workstation seeded Mathematics and
        // English, so nothing is left to add and the set-up has two rows, not four.
        QCOMPARE(seeded, 0);
        QCOMPARE(markSetup(database(), kExam, kS1, 0).size(), 2);
    }

private:
    void fillSchool()
    {
        // Has to be the year that keyOf() puts in its keys, so that code reading the global and
        // code given a key mean the same year.
        modMain::gnYearId = kYear;
        // The names carry stray blanks to show that a card stores them trimmed: HOSName goes to
        // vSectionHeadName, HODName to vHODName and prnc_name to vPrincipalName. HOPName appears
        // on none of the secondary cards checked here.
        exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, prnc_name, HOPName, HOSName, HODName) "
                            "VALUES (1, 'Greenfield', ' Ruth Banda ', 'Paul Phiri', ' Grace Moyo', 'Ian Tembo ')"));
        // Levels 3, 2 and NULL are the cases that classLevelAndTermOfTheYear() tells apart.
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (7, 'S1', 3), (8, 'S2', 4), "
                            "(2, 'P6', 2), (3, 'R', NULL)"));
        // nMainId 0 marks a main subject; the others point to theirs. ClassSubjects names main
        // subjects and a card lists their sub-subjects, so class 7 with subjects 1 and 2 in year 3
        // gets 11, 12, 21 and 22.
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (1, 'MATHEMATICS', 0), "
                            "(2, 'ENGLISH', 0), (3, 'SCIENCE', 0), (11, 'ALGEBRA', 1), (12, 'GEOMETRY', 1), "
                            "(21, 'GRAMMAR', 2), (22, 'LITERATURE', 2), (31, 'PHYSICS', 3)"));
        // Mathematics is taken by two groups of the class: its sub-subjects are listed once.
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(3, 7, 0, 1, 5), (3, 7, 1, 1, 5), (3, 7, 0, 2, 4), (2, 7, 0, 3, 4), (3, 2, 0, 3, 4)"));
        // Both years call their term "Term 1", so a look-up by name alone could not choose between
        // ids 20 and 30.
        exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (?, 'Term 1', ?, ?, ?), "
                            "(?, 'Term 1', ?, ?, ?)"),
             {20, QDate(2022, 1, 10), QDate(2022, 4, 1), kLastYear, kTerm, QDate(2023, 1, 9), QDate(2023, 3, 31), kYear});
        // The names cover stray blanks and a missing half: they are shown as "Ann Lee", as
        // "Okello" without a leading blank, and as "Bea " with the joining blank left at the end.
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (100, ' Ann ', 'Lee'), "
                            "(200, NULL, 'Okello'), (300, 'Old', 'Teacher'), (400, 'Bea', NULL)"));
        exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (1, 'Good work'), "
                            "(2, 'Pupil''s best'), (3, 'Must try harder')"));
        // The rest of the lists the cards, sheets and mark set-ups name.
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'P1', 2)"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
        exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (1, 'SCIENCE'), (2, 'ARTS'), (3, 'MUSIC')"));
        exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'TEST'), (?, 'EXAM'), "
                            "(?, 'ORAL')"),
             {kExam, kOtherExam});
        // The mark sheet in deletingAStudentRemovesItsCardsAndMarks() names this term, with class
        // 1 and exam type 1 from the lists above.
        exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (1, 'Term 1', ?, ?, 1)"),
             {QDate(2021, 1, 11), QDate(2021, 4, 1)});
    }

private slots:
    void defaultsListEachSubSubjectOnceWithTargetsAndTeachers()
    {
        // Just the first row fits the whole key. The second is for exam type 5 and the third for
        // year 2, so Algebra alone gets a target, trimmed from " B " to "B".
        exec(QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nClassId, TermID, nExamTypeID, nSubjectId, sSubGrade) "
                            "VALUES (1, 3, 7, 30, 4, 11, ' B '), (2, 3, 7, 30, 5, 12, 'C'), (3, 2, 7, 30, 4, 21, 'D')"));
        // Last year's and next year's teachers are stored first; the card's year wins. Grammar
        // has a teacher only in an earlier year, Literature none in division A.
        const QString insert = QStringLiteral(
            "INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid) VALUES (?, ?, ?, ?, ?)");
        exec(insert, {kLastYear, QStringLiteral("300"), kS1, QStringLiteral("A"), kAlgebra});
        exec(insert, {kYear + 1, QStringLiteral("300"), kS1, QStringLiteral("A"), kAlgebra});
        exec(insert, {kYear, QStringLiteral("100"), kS1, QStringLiteral("A"), kAlgebra});
        exec(insert, {kYear, QStringLiteral("200"), kS1, QStringLiteral("A"), kGeometry});
        exec(insert, {kLastYear, QStringLiteral("400"), kS1, QStringLiteral("A"), kGrammar});
        exec(insert, {kYear, QStringLiteral("100"), kS1, QStringLiteral("B"), kLiterature});

        // Physics is absent because class 7 took Science in year 2, not in year 3. The main
        // subjects themselves get no row either. In "11|ALGEBRA|100|Ann Lee|0|||B" the comment and
        // the grade are empty and the target is B.
        QCOMPARE(described(defaultCardSubjects(database(), keyOf(QStringLiteral("1001")))),
                 (QStringList{QStringLiteral("11|ALGEBRA|100|Ann Lee|0|||B"), QStringLiteral("12|GEOMETRY|200|Okello|0|||"),
                              QStringLiteral("21|GRAMMAR|400|Bea |0|||"), QStringLiteral("22|LITERATURE|0||0|||")}));

        // Class 8 has no rows in ClassSubjects: the result is an empty list, not an error.
        ReportCardKey noSubjects = keyOf(QStringLiteral("1001"));
        noSubjects.classId = kEmpty;
        QVERIFY(defaultCardSubjects(database(), noSubjects).isEmpty());
    }

    void aStoredCardShowsEveryRowAndSurvivesItsNextSave()
    {
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, "
                            "nExamTypeID, vNextTerm, vNextTermB, nYearID, Remark, VDormsrept, VDirectorRpt, vHeadSchoolRpt) "
                            "VALUES (5, 7, 'A', 0, '1001', 30, 4, ' 9 Jan ', NULL, 3, 'Steady ', NULL, 'Fine', NULL)"));
        // Geometry carries no stored comment and no teacher; Grammar's comment
        // and teacher are no longer stored (gone under an earlier release):
        // they are shown by their keys and written again as they stand.
        exec(QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, "
                            "nTeacherID) VALUES (5, 21, 9, 'C', NULL, NULL, 999), (5, 11, 1, 'A ', 'B', '', 100), "
                            "(5, 12, 0, ' ', ' ', '', NULL)"));

        const std::optional<StoredCard> card = findCard(database(), keyOf(QStringLiteral("1001")));
        // Leaves the test when no card was found, before the optional is read below.
        QVERIFY(card);
        QCOMPARE(card->markId, 5);
        // NULL texts come back empty and stored blanks are trimmed. QString() equals any empty
        // text, so this check doesn't tell a null text from an empty one.
        QCOMPARE((QStringList{card->texts.generalComments, card->texts.nextTerm, card->texts.nextTermBoarders,
                              card->texts.dormitoryReport, card->texts.directorReport, card->texts.headOfSchoolReport}),
                 (QStringList{QStringLiteral("Steady"), QStringLiteral("9 Jan"), QString(), QString(),
                              QStringLiteral("Fine"), QString()}));
        // The rows come back in subject order although Grammar was stored first. A NULL teacher is
        // shown as code 0 without a name, and the blank grade and target of Geometry as empty.
        QCOMPARE(described(card->rows),
                 (QStringList{QStringLiteral("11|ALGEBRA|100|Ann Lee|1|Good work|A|B"),
                              QStringLiteral("12|GEOMETRY|0||0|||"),
                              QStringLiteral("21|GRAMMAR|999|member of staff 999 - no longer exists|9|"
                                             "comment 9 - no longer exists|C|")}));

        // Saves exactly what was read. The words shown for comment 9 match no stored comment, yet
        // 9 and teacher 999 must go back in, or opening and saving an old card would lose them.
        QCOMPARE(saveSecondaryCard(database(), keyOf(QStringLiteral("1001")), card->texts, card->rows), 5);
        QCOMPARE(cardCount(QStringLiteral("1001")), 1);
        // The save also evens out the stored form: "A " becomes "A", an empty or NULL target
        // becomes one blank, and Geometry's NULL teacher becomes 0.
        QCOMPARE(storedRows(5), (QStringList{QStringLiteral("11|1|A|B||100"), QStringLiteral("12|0| | ||0"),
                                             QStringLiteral("21|9|C| ||999")}));

        // The exam type is part of the key: the student's card of type 4 isn't found under type 5.
        QVERIFY(!findCard(database(), keyOf(QStringLiteral("1001"), kOtherExam)));
        QVERIFY(!findCardId(database(), keyOf(QStringLiteral("1002"))));
    }

    void savingWritesTheCardAndKeepsItsIdWhenSavedAgain()
    {
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                            "nYearID) VALUES (41, 7, 'A', '0999', 30, 4, 3)"));
        // The apostrophe would end a quoted text if the number were pasted into the SQL, so this
        // key checks that it reaches the database whole.
        const ReportCardKey key = keyOf(QStringLiteral("O'Neil"));
        // Three ways for a comment text to meet the Comments list: " good WORK  " matches comment
        // 1 despite case and outer blanks, "Pupil's best" is comment 2, and a text not in the list
        // is stored as comment 0.
        const QVector<CardSubjectRow> rows{
            rowOf(kAlgebra, QStringLiteral(" good WORK  "), QStringLiteral("A +"), QStringLiteral("B"), 100),
            rowOf(kGeometry, QStringLiteral("Pupil's best"), QString(), QString(), 0),
            rowOf(kGrammar, QStringLiteral("Not a stored comment"), QStringLiteral("C"), QString(), 200)};

        QCOMPARE(saveSecondaryCard(database(), key, someTexts(), rows), 42);
        QCOMPARE(storedHead(42),
                 (QStringList{QStringLiteral("7"), QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("O'Neil"),
                              QStringLiteral("30"), QStringLiteral("4"), QStringLiteral(" 9 January "),
                              QStringLiteral("8 January"), QStringLiteral("3"), QStringLiteral("Works hard"),
                              QStringLiteral("Grace Moyo"), QStringLiteral("Ian Tembo"), QStringLiteral("Ruth Banda"),
                              QStringLiteral("Tidy"), QStringLiteral("Keep it up"), QStringLiteral("Well done")}));
        QCOMPARE(storedRows(42), (QStringList{QStringLiteral("11|1|A +|B||100"), QStringLiteral("12|2| | ||0"),
                                              QStringLiteral("21|0|C| ||200")}));

        // Saved again with new heads in office and other texts: the same card.
        exec(QStringLiteral("UPDATE SchoolInfo SET HOSName = 'New Head'"));
        // With id 50 taken, a card wrongly written anew would get 51; the 42 expected below proves
        // that the stored one was found and changed.
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                            "nYearID) VALUES (50, 7, 'A', '0998', 30, 4, 3)"));
        CardTexts texts = someTexts();
        texts.generalComments = QStringLiteral("Top of the class, O'Neil's best");
        QVector<CardSubjectRow> changed = rows;
        // Clearing the text must clear the stored link as well: Geometry's CommentID goes from 2
        // to 0.
        changed[1].commentText = QString();
        changed[1].grade = QStringLiteral("B -");
        QCOMPARE(saveSecondaryCard(database(), key, texts, changed), 42);
        QCOMPARE(cardCount(QStringLiteral("O'Neil")), 1);
        QCOMPARE(storedHead(42).at(9), QStringLiteral("Top of the class, O'Neil's best"));
        // The heads' names are read from SchoolInfo again at each save and replace those already
        // on the card.
        QCOMPARE(storedHead(42).at(10), QStringLiteral("New Head"));
        QCOMPARE(storedRows(42).at(1), QStringLiteral("12|0|B -| ||0"));
        QCOMPARE(findCard(database(), key)->texts.generalComments, texts.generalComments);
    }

    void anotherWritersRowsAndCardsSurvive()
    {
        // Another window wrote the card with fewer columns and a subject this window does not show.
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                            "nYearID, Remark) VALUES (8, 7, 'A', '1001', 30, 4, 3, 'Theirs'), "
                            "(9, 7, 'A', '1001', 30, 5, 3, 'Other type')"));
        exec(QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade) VALUES "
                            "(8, 11, 3, 'D'), (8, 31, 3, 'E'), (9, 11, 3, 'F')"));

        QCOMPARE(saveSecondaryCard(database(), keyOf(QStringLiteral("1001")), someTexts(),
                                   {rowOf(kAlgebra, QStringLiteral("Good work"), QStringLiteral("B"), QString(), 100),
                                    rowOf(kGeometry, QString(), QString(), QStringLiteral("C"), 0)}),
                 8);
        // Physics, which was not among the rows saved, keeps its values and its NULLs. Algebra is
        // rewritten: comment 3 becomes 1, and its NULL target and effort become a blank and an
        // empty text.
        QCOMPARE(storedRows(8), (QStringList{QStringLiteral("11|1|B| ||100"), QStringLiteral("12|0| |C||0"),
                                             QStringLiteral("31|3|E|~|~|~")}));
        QCOMPARE(storedRows(9), QStringList{QStringLiteral("11|3|F|~|~|~")});
        QCOMPARE(storedHead(9).at(9), QStringLiteral("Other type"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepHdr")), 2);
    }

    // The mark sheet's writer: grade and teacher of its own subjects only, a
    // missing subject row added; a student without a card gets none.
    void markSheetGradesTouchOnlyTheirColumns()
    {
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                            "nYearID, Remark) VALUES (8, 7, 'A', '1001', 30, 4, 3, 'Theirs')"));
        exec(QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, "
                            "nTeacherID) VALUES (8, 11, 3, 'D', 'A', 'Good', 100), (8, 31, 2, 'E', 'B', 'Fair', 200)"));
        // Geometry has no row on the card yet, and its grade is a null QString: the new row must
        // hold an empty text there and NULL in the columns that this writer doesn't own.
        const QVector<CardSubjectGrade> grades{{kAlgebra, QStringLiteral(" B "), 300}, {kGeometry, QString(), 0}};

        QCOMPARE(saveSecondaryMarkGrades(database(), keyOf(QStringLiteral("1001")), grades), std::optional<int>(8));
        // A subject without a target grade stores an empty grade.
        QCOMPARE(storedRows(8), (QStringList{QStringLiteral("11|3|B|A|Good|300"), QStringLiteral("12|~||~|~|0"),
                                             QStringLiteral("31|2|E|B|Fair|200")}));
        QCOMPARE(storedHead(8).at(9), QStringLiteral("Theirs"));

        // Without a card the writer returns no id and writes nothing: the three detail rows
        // counted next are subjects 11, 12 and 31 of card 8.
        QCOMPARE(saveSecondaryMarkGrades(database(), keyOf(QStringLiteral("1002")), grades), std::nullopt);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepDet")), 3);
        QCOMPARE(cardCount(QStringLiteral("1002")), 0);
    }

    // The comment sheet's writer: the Remark and each given subject's
    // comment only, a missing subject row added; a new card holds the key
    // and the comments alone.
    void cardCommentsTouchOnlyTheirColumns()
    {
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, "
                            "nExamTypeID, nYearID, Remark, vNextTerm) VALUES (8, 7, 'A', 2, '1001', 30, 4, 3, 'Theirs', 'Monday')"));
        exec(QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, "
                            "nTeacherID) VALUES (8, 11, 3, 'D', 'A', 'Good', 100), (8, 31, 2, 'E', 'B', 'Fair', 200)"));
        // Pairs of subject and comment id. Unlike the full save, this writer is given ids, not
        // texts to look up.
        const QVector<CardSubjectComment> comments{{kAlgebra, 1}, {kGeometry, 0}};

        QCOMPARE(saveCardComments(database(), keyOf(QStringLiteral("1001")), QStringLiteral("  Mine "), comments), 8);
        QCOMPARE(storedRows(8), (QStringList{QStringLiteral("11|1|D|A|Good|100"), QStringLiteral("12|0|~|~|~|~"),
                                             QStringLiteral("31|2|E|B|Fair|200")}));
        const QStringList head = storedHead(8);
        // The group stays 2: this writer finds the card without naming a group and must not reset
        // it to the 0 that a new card gets.
        QCOMPARE(head.mid(0, 3), (QStringList{"7", "A", "2"}));
        QCOMPARE(head.at(6), QStringLiteral("Monday"));
        QCOMPARE(head.at(9), QStringLiteral("Mine"));

        // Id 9 follows the stored 8. The empty remark is stored as NULL, and the heads' names stay
        // NULL too, since this writer doesn't fill them in.
        QCOMPARE(saveCardComments(database(), keyOf(QStringLiteral("1002")), QString(), comments), 9);
        QCOMPARE(storedHead(9), (QStringList{"7", "A", "0", "1002", "30", "4", "~", "~", "3", "~", "~", "~", "~", "~",
                                             "~", "~"}));
        QCOMPARE(storedRows(9), (QStringList{QStringLiteral("11|1|~|~|~|~"), QStringLiteral("12|0|~|~|~|~")}));
    }

    void aFailedSaveKeepsTheStoredCard_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored card") << true;
        QTest::newRow("new card") << false;
    }

    void aFailedSaveKeepsTheStoredCard()
    {
        QFETCH(bool, stored);
        const ReportCardKey key = keyOf(QStringLiteral("1001"));
        if (stored)
            saveSecondaryCard(database(), key, someTexts(),
                              {rowOf(kAlgebra, QStringLiteral("Good work"), QStringLiteral("A"), QString(), 100)});
        // The reset database holds no cards, so the first one saved has id 1. For the "new card"
        // row both lists are empty here and must be empty again after the failure.
        const QStringList headBefore = storedHead(1);
        const QStringList rowsBefore = storedRows(1);

        // The last statement, the new Literature row, is refused.
        stafftest::refuseInserts(QStringLiteral("PrimaryRepDet"),
                                 QStringLiteral("NEW.nSubjectID = %1").arg(kLiterature));
        CardTexts texts = someTexts();
        texts.generalComments = QStringLiteral("Changed");
        // Literature stands last so that the refusal comes after the head and the other two
        // subjects. All of that has to be undone: a save that kept its earlier statements would
        // leave "Changed" or the grade F behind.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 saveSecondaryCard(database(), key, texts,
                                                   {rowOf(kAlgebra, QString(), QStringLiteral("F"), QString(), 0),
                                                    rowOf(kGeometry, QString(), QStringLiteral("E"), QString(), 0),
                                                    rowOf(kLiterature, QString(), QStringLiteral("E"), QString(), 0)}));
        QCOMPARE(storedHead(1), headBefore);
        QCOMPARE(storedRows(1), rowsBefore);
        QCOMPARE(cardCount(QStringLiteral("1001")), stored ? 1 : 0);
    }

    // A comment chosen from the list and deleted at another workstation
    // before the card's save is refused by name, the card kept as it stood;
    // a text no comment ever held stores no comment, as before.
    void aCommentDeletedMeanwhileIsRefused()
    {
        const ReportCardKey key = keyOf(QStringLiteral("1001"));
        // The stored card uses comment 3, so deleting comment 1 next doesn't touch it, and the
        // refusal can come from nothing but the newly chosen text.
        saveSecondaryCard(database(), key, someTexts(),
                          {rowOf(kAlgebra, QStringLiteral("Must try harder"), QStringLiteral("A"), QString(), 100)});
        const QStringList rowsBefore = storedRows(1);
        exec(QStringLiteral("DELETE FROM Comments WHERE CommentID = 1"));
        QCOMPARE(testsupport::refusalOf([&] {
                     saveSecondaryCard(database(), key, someTexts(),
                                       {rowOf(kAlgebra, QStringLiteral("Good work"), QStringLiteral("B"), QString(), 100)});
                 }),
                 QStringLiteral("The comment \"Good work\" was deleted: the report card is not "
                                "saved."));
        QCOMPARE(storedRows(1), rowsBefore);
    }

    void aSchoolWithoutItsRecordSavesNoCard()
    {
        // The save takes the heads' names from this record, so without it the save throws and no
        // card is left behind. init() puts the record back for the next test.
        exec(QStringLiteral("DELETE FROM SchoolInfo"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, saveSecondaryCard(database(), keyOf(QStringLiteral("1001")), someTexts(),
                                                                {rowOf(kAlgebra, QString(), QString(), QString(), 0)}));
        QCOMPARE(cardCount(QStringLiteral("1001")), 0);
    }

    void nextMarkIdIsTheLargestPlusOne()
    {
        // With no cards stored there is no largest id, and numbering starts at 1.
        QCOMPARE(NextMarkId(database()), 1);
        // The smaller id is inserted last, so an answer based on the latest row would be 8, not
        // 42.
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                            "nYearID) VALUES (41, 7, 'A', '1001', 30, 4, 3), (7, 7, 'A', '1002', 30, 4, 3)"));
        QCOMPARE(NextMarkId(database()), 42);
    }

    void markSetupSeedsTheClassSubjectsOfTheYearOnce()
    {
        // Mathematics is listed for two groups; Science is the class's subject of another year only.
        QCOMPARE(ChkExamType(database(), kExam, kS1, 0, kYear), 2);
        QCOMPARE(ChkExamType(database(), kExam, kS1, 0, kYear), 0);
        const QVector<MarkSetupRow> setup = markSetup(database(), kExam, kS1, 0);
        QCOMPARE(setup.size(), 2);
        QCOMPARE(setup.at(0).subjectId, 1);
        QCOMPARE(setup.at(0).subjectName, QStringLiteral("MATHEMATICS"));
        QCOMPARE(setup.at(1).subjectId, 2);
        // Seeded rows start with a maximum mark of 0, to be filled in later.
        QCOMPARE(setup.at(1).maxMark, 0.0);

        // Any row of the type and class stands for the whole set-up; a class
        // without subjects gets none and no failure.
        exec(QStringLiteral("INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) "
                            "VALUES (5, 7, 2, 1, 100, 40)"));
        // The one row for this type and class belongs to group 2, yet asking for group 1 adds
        // nothing: the check for an existing set-up doesn't look at the group.
        QCOMPARE(ChkExamType(database(), kOtherExam, kS1, 1, kYear), 0);
        QCOMPARE(ChkExamType(database(), kExam, kEmpty, 0, kYear), 0);
        // Class 2 takes one subject in year 3, Science, so one row is added, and it carries the
        // group asked for, 3.
        QCOMPARE(ChkExamType(database(), kOtherExam, kP6, 3, kYear), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamMark WHERE nclassid = 2 AND ngroupid = 3")), 1);
        QCOMPARE(markSetup(database(), kOtherExam, kS1, 2).at(0).maxMark, 100.0);
    }

    void classLevelAndTermOfTheYear_data()
    {
        // A class with a NULL level and a class that doesn't exist both count as not secondary,
        // without an error.
        QTest::addColumn<int>("classId");
        QTest::addColumn<bool>("secondary");
        QTest::newRow("level 3") << kS1 << true;
        QTest::newRow("level 2") << kP6 << false;
        QTest::newRow("no level") << 3 << false;
        QTest::newRow("no class") << 99 << false;
    }

    void classLevelAndTermOfTheYear()
    {
        QFETCH(int, classId);
        QFETCH(bool, secondary);
        QCOMPARE(isSecondaryClass(database(), classId), secondary);
        // The term name matches despite its case and a trailing blank, and the year decides
        // between terms of the same name: 30 for year 3, 20 for year 2.
        QCOMPARE(termIdInYear(database(), QStringLiteral("term 1 "), kYear), std::optional<int>(kTerm));
        QCOMPARE(termIdInYear(database(), QStringLiteral("Term 1"), kLastYear), std::optional<int>(20));
        QCOMPARE(termIdInYear(database(), QStringLiteral("Term 2"), kYear), std::nullopt);
    }

    void theCardStudentsAreTheDivisionsStudentsOnTheRoll()
    {
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sinitials, sfirstname, smiddlename, slastname, sactive) VALUES "
                            "('1003', 'K.', 'Ada', NULL, 'Mumba', 'Y'), ('1001', NULL, 'Ben', 'O''Hara', NULL, 'Y'), "
                            "('1002', NULL, 'Cy', NULL, 'Left', 'N'), ('1004', NULL, 'Di', NULL, 'Bee', 'Y')"));
        // Student 1002 is in the division but not active; 1004 was in division A last year and is
        // in B now. Both must stay off the list, which leaves 1001 and 1003.
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                            "('1003', 3, 7, 'A'), ('1001', 3, 7, 'A'), ('1002', 3, 7, 'A'), ('1004', 3, 7, 'B'), "
                            "('1004', 2, 7, 'A')"));
        const db::BoundQuery query = cardStudentsQuery(kYear, kS1, QStringLiteral("A"));
        QSqlQuery rows = database().exec(query.sql, query.params);
        QStringList students;
        while (rows.next())
            students << rows.value(0).toString() + QLatin1Char('=') + rows.value(1).toString();
        // The blanks belong to the expected text. A missing last name leaves one at the end of
        // "Ben O'Hara ", a missing middle name leaves two in "K.Ada  Mumba", and the initials are
        // joined without any.
        QCOMPARE(students, (QStringList{QStringLiteral("1001=Ben O'Hara "), QStringLiteral("1003=K.Ada  Mumba")}));

        // The query is returned unrun, as SQL with its parameters; its second column is the
        // comment's text.
        const db::BoundQuery comments = commentListQuery();
        QSqlQuery list = database().exec(comments.sql, comments.params);
        QVERIFY(list.next());
        QCOMPARE(list.value(1).toString(), QStringLiteral("Good work"));
    }

    void deletingAStudentRemovesItsCardsAndMarks()
    {
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('1001', 'Ann', 'Y'), "
                            "('1002', 'Bob', 'Y')"));
        for (const QString& number : {QStringLiteral("1001"), QStringLiteral("1002")})
            saveSecondaryCard(database(), keyOf(number), someTexts(),
                              {rowOf(kAlgebra, QString(), QStringLiteral("A"), QString(), 0)});
        // Read before the deletion, to tell the surviving card's rows from any left over. The
        // optional surely holds a value, as the loop above has just saved this card.
        const int kept = *findCardId(database(), keyOf(QStringLiteral("1002")));
        // Both students' rows on one mark sheet.
        exec(QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, ngroupid, nSubjectID, termID, "
                            "nExamTypeID, nYearID, nMaxMark, nMinMark) VALUES (7, 1, 'A', 0, 11, 1, 1, 1, 100, 40)"));
        exec(QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark) VALUES (7, '1001', 50), (7, '1002', 60)"));

        students::deleteAdmissionNumber(database(), QStringLiteral("1001"));
        QCOMPARE(cardCount(QStringLiteral("1001")), 0);
        // Looks for detail rows under any other card id: rows orphaned by the deletion would not
        // show in cardCount(), which reads the heads.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryRepDet WHERE MarkID <> ?"), {kept}), 0);
        QCOMPARE(storedRows(kept).size(), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamMarkDet WHERE sAdmnNo = '1001'")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamMarkDet WHERE sAdmnNo = '1002'")), 1);
        // The sheet itself stays, because the other student's mark still hangs on it.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamMarkHDR")), 1);
    }
};

} // namespace tst_report_card_record

// The test class is declared in a .cpp file, so the moc output has to be included after it;
// without that the members which Q_OBJECT declares would have no definitions.
SCHOOL_TEST_MAIN(tst_report_card_record::ReportCardRecordTest)
#include "tst_report_card_record.moc"
