/*
 * Tests how a stored report card becomes work rows and then a printed report. Seeded cards are
 * turned into one card row and its subject rows by FillReportTablesByDivision, called directly
 * with a CardSelection or reached through ChooseReportCard and ChooseLastYearReportCard with a
 * ReportCardChoice. The work rows are kept per database session, so the connection that fills them
 * must also be the one that reads or prints them. The tests check the rows themselves, the report
 * file picked, the text of the rendered page, and what is left in the work tables when no card can
 * be built.
 */
#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "platform/money.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "report_cards/report_card_build.h"
#include "report_cards/report_card_print.h"
#include "shell/mod_main.h"
#include "card_print_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDir>
#include <QtTest>

namespace tst_report_card_print {

using report_cards::CardSelection;
using report_cards::ReportCardChoice;

namespace {

using cardprinttest::cardRow;
using cardprinttest::previewText;
using cardprinttest::renderedLines;
using cardprinttest::subjectRows;

constexpr int kThisYear = 2;
// 40000 is larger than 32767, the largest signed 16-bit number. A mark id narrowed to that size
// anywhere between the card and its work rows would come back as -25536 and fail the comparisons.
constexpr int kCard = 40000;         // above 16 bits on purpose
constexpr int kCardNoBirthDate = 40001;
constexpr int kCardNoDays = 40002;
// Mark id of the card stored under year 1, which the last-year tests expect to reach from a choice
// made for year 2.
constexpr int kLastYearCard = 7;

void exec(db::Database& database, const QString& sql, const QVariantList& values = {})
{
    database.exec(sql, values);
}

// Stores a card heading with group 0 and assessment type 1 fixed in the SQL. Each text is
// different, so a page that puts a field under the wrong label fails: "Keep it up." comes from
// VDirectorRpt and "Well done." from vHeadSchoolRpt, "8 January" from vNextTerm and "7 January, 4
// pm" from vNextTermB. The values are bound by position, so a new column needs its value at the
// same place in the list.
void addCard(db::Database& database, int markId, int classId, const QString& division, const QString& admnNo,
             int termId, int yearId)
{
    exec(database,
         QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, nExamTypeID, "
                        "vNextTerm, vNextTermB, nYearID, Remark, vSectionHeadName, vHODName, vPrincipalName, VDormsrept, "
                        "VDirectorRpt, vHeadSchoolRpt) VALUES (?, ?, ?, 0, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {markId, classId, division, admnNo, termId, QStringLiteral("8 January"), QStringLiteral("7 January, 4 pm"),
          yearId, QStringLiteral("A steady term's work."), QStringLiteral("Grace Nanyonga"), QStringLiteral("Paul Odoi"),
          QStringLiteral("Ruth Achieng"), QStringLiteral("Tidy and helpful."), QStringLiteral("Keep it up."),
          QStringLiteral("Well done.")});
}

// The target grade A and effort E1 are the same for each subject; only the grade and comment id
// vary. The teacher is a QVariant so that a subject can be stored with NULL instead of a number.
void addSubject(db::Database& database, int markId, int subjectId, int commentId, const QString& grade,
                const QVariant& teacher)
{
    exec(database,
         QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, cTargetGrade, cEffort, nTeacherID) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {markId, subjectId, commentId, grade, QStringLiteral("A"), QStringLiteral("E1"), teacher});
}

// The card school (cardprinttest::seedCardSchool) with an Old Term of last
// year, a teacher without other names (3) and Form 1 B's teacher of last
// year. The card of 1001 in Form 2 A holds five subjects: two teachers with
// titles or not, a subject without a name, a teacher not on the staff and a
// subject without a teacher.
void seed(db::Database& database)
{
    // Runs first because the rows below build on its school: classes 6 and 7, students 1001 and
    // 1002, and staff 1 and 2 are used here without being inserted here. The ids are fixed, so
    // seed is meant for a freshly reset database.
    cardprinttest::seedCardSchool(database);
    // "Term 1" exists in both years, as id 1 with 50 days and id 2 with 60, so a lookup by name
    // alone could take the wrong one. "Term 2" exists in year 2 alone and has no day count; "Old
    // Term" exists in year 1 alone. The tests for a missing term rest on those two.
    const QList<std::tuple<int, QString, int, QVariant>> terms{{1, QStringLiteral("Term 1"), 1, 50},
                                                               {2, QStringLiteral("Term 1"), 2, 60},
                                                               {3, QStringLiteral("Term 2"), 2, QVariant()},
                                                               {4, QStringLiteral("Old Term"), 1, 40}};
    for (const auto& [id, name, year, days] : terms)
        exec(database, QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
             {id, name, QDate(2025, 9, 1), QDate(2025, 12, 15), year, days});
    const QList<std::pair<int, QString>> subjects{{10, QStringLiteral("Mathematics")}, {11, QStringLiteral("English")},
                                                  {12, QString("")}, {13, QStringLiteral("Art")},
                                                  {14, QStringLiteral("Music")}};
    for (const auto& [id, name] : subjects)
        exec(database, QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname) VALUES (?, ?)"), {id, name});
    // With no other names the printed name must close up to "Mrs.Kato", with no gap between title
    // and surname.
    exec(database, QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES (3, 'Mrs', NULL, 'Kato')"));
    exec(database, QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (1, 6, 'B', '2')"));

    // The main card. Its subjects cover the ways a teacher can be named: 10 has a title and other
    // names, 11 has no title, 12 is an unnamed subject whose teacher has a surname only, 13 points
    // to number 99, which is not on the staff, and 14 has NULL.
    addCard(database, kCard, 7, QStringLiteral("A"), QStringLiteral("1001"), 2, kThisYear);
    addSubject(database, kCard, 10, 1, QStringLiteral("A +"), 1);
    addSubject(database, kCard, 11, 0, QStringLiteral("B"), 2);
    addSubject(database, kCard, 12, 0, QStringLiteral("C"), 3);
    addSubject(database, kCard, 13, 0, QStringLiteral("D"), 99);
    addSubject(database, kCard, 14, 0, QStringLiteral("E"), QVariant());
    addCard(database, kCardNoBirthDate, 7, QStringLiteral("A"), QStringLiteral("1002"), 2, kThisYear);
    addSubject(database, kCardNoBirthDate, 10, 1, QStringLiteral("B"), 1);
    // A second card of 1001 in the same year and class, so the term alone tells it from kCard. Its
    // term 3 has no day count, which leaves the attendance percentage without a divisor.
    addCard(database, kCardNoDays, 7, QStringLiteral("A"), QStringLiteral("1001"), 3, kThisYear);
    addSubject(database, kCardNoDays, 10, 1, QStringLiteral("B"), 1);
    // Last year the student was in class 6, division B, not in class 7, division A, as the choices
    // in these tests say. The card can be reached only if the class and division are worked out
    // for that year and not copied from the choice.
    addCard(database, kLastYearCard, 6, QStringLiteral("B"), QStringLiteral("1001"), 1, 1);
    addSubject(database, kLastYearCard, 11, 1, QStringLiteral("C -"), 2);

    // Counted: a full day, a morning and a uniform day of term 2 of this year;
    // not counted: a present day, another term, another year.
    cardprinttest::addAbsences(
        database, QStringLiteral("1001"),
        {{QDate(2025, 9, 8), QStringLiteral("A"), 1.0, 2, 2},  {QDate(2025, 9, 9), QStringLiteral("M"), 0.5, 2, 2},
         {QDate(2025, 9, 10), QStringLiteral("U"), 1.0, 2, 2}, {QDate(2025, 9, 11), QStringLiteral("P"), 0.0, 2, 2},
         {QDate(2025, 9, 12), QStringLiteral("A"), 1.0, 3, 2}, {QDate(2024, 9, 12), QStringLiteral("N"), 0.5, 2, 1}});
}

// The defaults lead to card 40000: student 1001, Term 1 of year 2, Form 2 A. Changing the term to
// "Term 2" leads to 40002, and the student to "1002" leads to 40001. The values follow the order
// of CardSelection's fields, and the class name and the id 7 must stay the same class.
CardSelection selection(const QString& admnNo = QStringLiteral("1001"), const QString& term = QStringLiteral("Term 1"),
                        const QString& className = QStringLiteral("Form 2"))
{
    return {term, QStringLiteral("End of Term"), className, QStringLiteral("A"), admnNo, 7, kThisYear};
}

// The same card as selection() names, in the form the print functions take. The class id stays 7
// whatever class name is passed, so the tests that pass "Form 9" or an empty class show that the
// name is looked up and the id alone does not carry the choice through.
ReportCardChoice choice(const QString& className = QStringLiteral("Form 2"), const QString& term = QStringLiteral("Term 1"))
{
    ReportCardChoice chosen;
    chosen.classId = 7;
    chosen.className = className;
    chosen.division = QStringLiteral("A");
    chosen.admnNo = QStringLiteral("1001");
    chosen.termName = term;
    chosen.examTypeName = QStringLiteral("End of Term");
    chosen.yearId = kThisYear;
    chosen.secondary = true;
    return chosen;
}

// Adds up the rows of both work tables under the main connection's session id, so 0 means that
// neither a card row nor a subject row is left. Rows built by another connection are not counted.
int ownRowCount()
{
    db::Database& database = modMain::gcnMain();
    const qint64 session = db::sessionId(database);
    return testsupport::count(QStringLiteral("SELECT count(*) FROM tmpSecondaryRep1 WHERE nSessionId = ?"), {session})
           + testsupport::count(QStringLiteral("SELECT count(*) FROM tmpSecondaryRep WHERE nSessionId = ?"), {session});
}

} // namespace

class ReportCardPrintTest : public QObject {
    Q_OBJECT

private slots:
    // Qt runs this before each test function and again before each data row, so no row sees the
    // work tables of the one before. The signed-in year is a global that outlives a test, so it is
    // set each time too.
    void init()
    {
        testsupport::resetDatabase();
        seed(modMain::gcnMain());
        modMain::gnYearId = kThisYear;
    }

    // Every value of the card's row, and the subject rows: teachers named by
    // title, other names and surname; subjects without a teacher on the staff
    // get no row.
    void buildsTheCardsWorkRows_data()
    {
        // The expected list holds the mark id, birth date, days absent, days in the term,
        // attendance percentage and class teacher, in that order.
        QTest::addColumn<QString>("admnNo");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("expected");
        // A full day, a half and a uniform day make 1.0 + 0.5 + 1.0 = 2.5 days; of 60 days (60 -
        // 2.5) / 60 gives 95.83 per cent.
        QTest::newRow("absences with halves") << "1001" << "Term 1"
                                              << QStringList{"40000", "05 March 2010", "2.50", "60", "95.83", "Mr.Peter Mugisha"};
        QTest::newRow("no birth date, no absences")
            << "1002" << "Term 1" << QStringList{"40001", "-", "0.00", "60", "100.00", "Mr.Peter Mugisha"};
        // The one absence stored for term 3 is counted, but a term with no day count is written as
        // 0 days and its percentage is left NULL, since there is nothing to divide by.
        QTest::newRow("term without days") << "1001" << "Term 2"
                                           << QStringList{"40002", "05 March 2010", "1.00", "0", "<null>", "Mr.Peter Mugisha"};
    }
    void buildsTheCardsWorkRows()
    {
        QFETCH(QString, admnNo);
        QFETCH(QString, term);
        QFETCH(QStringList, expected);
        db::Database& database = modMain::gcnMain();
        // The fill returns the mark id of the card it found, so the first expected value checks
        // the return value here and the stored row below.
        QCOMPARE(report_cards::FillReportTablesByDivision(database, selection(admnNo, term)), expected.first().toInt());
        QCOMPARE(cardRow(database), expected);
        // Five subjects are stored but three rows come out: 13 and 14 have no teacher on the
        // staff. Subject name and teacher share one text, parted by "\n\r"; subject 12 has no
        // name, so its text is the teacher alone, with no separator before it.
        if (admnNo == QLatin1String("1001") && term == QLatin1String("Term 1"))
            QCOMPARE(subjectRows(database),
                     (QStringList{"40000|10|Mathematics\n\rDr.Ann Marie Lee", "40000|11|English\n\rJohn Okello",
                                  "40000|12|Mrs.Kato"}));
    }

    // No card: no rows, and the earlier build's rows are gone; the class
    // teacher of the card's year comes before one of another year, and one of
    // another year serves when the card's year has none.
    void missingCardAndClassTeacherOfAnotherYear()
    {
        db::Database& database = modMain::gcnMain();
        // Filled once with a card that exists, so that there are rows for the next, unsuccessful
        // fill to clear away. Without this step the count of 0 would prove nothing.
        report_cards::FillReportTablesByDivision(database, selection());
        QCOMPARE(report_cards::FillReportTablesByDivision(database, selection(QStringLiteral("9999"))), 0);
        QCOMPARE(ownRowCount(), 0);

        // Takes away this year's class teachers. Year 1 still has Form 1 B's teacher from seed, so
        // getting "Ms.Old Teacher" also shows that the fallback does not take a teacher of another
        // class.
        exec(database, QStringLiteral("DELETE FROM ClassTeacher WHERE nyearid = 2"));
        report_cards::FillReportTablesByDivision(database, selection());
        QCOMPARE(cardRow(database).last(), QStringLiteral("Ms.Old Teacher"));
    }

    // Two programs build and print cards at once: each prints its own.
    void twoProgramsPrintingAtOnceNeverMix()
    {
        // The second connection has to see the same data, so the database made by init is replaced
        // by a shared one and seeded again. The signed-in year set by init still holds.
        testsupport::resetSharedDatabase();
        seed(modMain::gcnMain());
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        // The other connection builds its card first, and the main one builds its own afterwards
        // inside ChooseReportCard. A fill that cleared or overwrote rows of all sessions would
        // therefore destroy this card before it is printed below.
        QCOMPARE(report_cards::FillReportTablesByDivision(*other, selection(QStringLiteral("1002"))), kCardNoBirthDate);

        report::ReportControl control(modMain::gcnMain());
        const QString mine = previewText(report_cards::ChooseReportCard(control, choice()));
        QVERIFY(mine.contains(QStringLiteral("Name : Mary Atim")));
        QVERIFY(!mine.contains(QStringLiteral("Tom Ouma")));

        // Printed only after the main connection has built and previewed its card, so both sets of
        // rows exist at this point and the report must pick out those of its own session.
        const QStringList theirs = renderedLines(*other, QStringLiteral("rptSecondaryReport.rpt"));
        QVERIFY(theirs.join('\n').contains(QStringLiteral("Name : Tom Ouma")));
        QVERIFY(!theirs.join('\n').contains(QStringLiteral("Mary Atim")));
        QCOMPARE(subjectRows(*other), QStringList{QStringLiteral("40001|10|Mathematics\n\rDr.Ann Marie Lee")});
        QCOMPARE(cardRow(modMain::gcnMain()).first(), QStringLiteral("40000"));
        other.reset();
    }

    // The year before: the card in the class below, its class teacher of
    // that year; failures say why, leave no rows and open no preview.
    void lastYearsCard_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        // The class name decides the outcome: Form 2 leads down to Form 1, Form 1 to a primary
        // class, which is refused with its own message, while P7 has no class below it and Form 9
        // is not a class at all, so both of these get the general message.
        QTest::newRow("built") << "Form 2" << QString();
        QTest::newRow("class below is primary") << "Form 1" << QString::fromLatin1(report_cards::kPrimaryLastYear);
        QTest::newRow("no class below") << "P7" << QString::fromLatin1(report_cards::kErrorGeneratingReport);
        QTest::newRow("unknown class") << "Form 9" << QString::fromLatin1(report_cards::kErrorGeneratingReport);
    }
    void lastYearsCard()
    {
        QFETCH(QString, className);
        QFETCH(QString, message);
        // Leaves this year's card in the work tables. The successful row must replace it with card
        // 7, and the failing rows must remove it, so that a stale card cannot be printed after an
        // error.
        report_cards::FillReportTablesByDivision(modMain::gcnMain(), selection());
        testsupport::MessageLog log;
        report::ReportControl control(modMain::gcnMain());
        report::ReportPreview* preview = report_cards::ChooseLastYearReportCard(control, choice(className));
        if (message.isEmpty()) {
            QVERIFY(log.texts().isEmpty());
            // Days absent are 0.00 because the absence stored for year 1 belongs to term 2, while
            // this card is for term 1. With 50 days in the term, attendance is 100.00.
            QCOMPARE(cardRow(modMain::gcnMain()),
                     (QStringList{"7", "05 March 2010", "0.00", "50", "100.00", "John Okello"}));
            QCOMPARE(subjectRows(modMain::gcnMain()), QStringList{QStringLiteral("7|11|English\n\rJohn Okello")});
            QVERIFY(previewText(preview).contains(QStringLiteral("Year : 2024-2025")));
            return;
        }
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().first().title, QStringLiteral("EXAM MARKSHEET"));
        QVERIFY(!preview);
        QVERIFY(!control.lastPreview());
        QCOMPARE(ownRowCount(), 0);
    }

    // A term missing from the year before fails the same way.
    void lastYearWithoutTheTermOpensNoPreview()
    {
        testsupport::MessageLog log;
        report::ReportControl control(modMain::gcnMain());
        // "Term 2" is a term of year 2 only, so the class below is found but its term is not. The
        // message has to name the missing term.
        QVERIFY(!report_cards::ChooseLastYearReportCard(control, choice(QStringLiteral("Form 2"), QStringLiteral("Term 2"))));
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(log.last().contains(QStringLiteral("Term 2")));
        QCOMPARE(ownRowCount(), 0);
    }

    // All eight combinations of level, format and button. The last-year button changes the file in
    // one case only: secondary format II prints rptSecondaryMarkSheetII.rpt in place of
    // rptSecondaryReportFormatII.rpt.
    void fileByLevelFormatAndButton_data()
    {
        QTest::addColumn<bool>("secondary");
        QTest::addColumn<bool>("formatOne");
        QTest::addColumn<bool>("lastYear");
        QTest::addColumn<QString>("file");
        QTest::newRow("secondary I") << true << true << false << "rptSecondaryReport.rpt";
        QTest::newRow("secondary I last year") << true << true << true << "rptSecondaryReport.rpt";
        QTest::newRow("secondary II") << true << false << false << "rptSecondaryReportFormatII.rpt";
        QTest::newRow("secondary II last year") << true << false << true << "rptSecondaryMarkSheetII.rpt";
        QTest::newRow("primary I") << false << true << false << "rptPrimaryMarkSheet.rpt";
        QTest::newRow("primary I last year") << false << true << true << "rptPrimaryMarkSheet.rpt";
        QTest::newRow("primary II") << false << false << false << "rptPrimaryMarkSheetII.rpt";
        QTest::newRow("primary II last year") << false << false << true << "rptPrimaryMarkSheetII.rpt";
    }
    void fileByLevelFormatAndButton()
    {
        QFETCH(bool, secondary);
        QFETCH(bool, formatOne);
        QFETCH(bool, lastYear);
        QFETCH(QString, file);
        ReportCardChoice chosen = choice();
        chosen.secondary = secondary;
        chosen.formatOne = formatOne;
        testsupport::MessageLog log;
        report::ReportControl control(modMain::gcnMain());
        // A formula left over from an earlier report on the same control. Both print functions
        // must clear it, or it would be carried into this card's report; the empty formula list
        // below checks that.
        control.setFormula(1, QStringLiteral("Left='over'"));
        report::ReportPreview* preview = lastYear ? report_cards::ChooseLastYearReportCard(control, chosen)
                                                  : report_cards::ChooseReportCard(control, chosen);
        QVERIFY(preview);
        QVERIFY(log.texts().isEmpty());
        QCOMPARE(control.reportFileName(), QDir::cleanPath(QStringLiteral(SCHOOL_SOURCE_DIR "/Reports/") + file));
        QVERIFY(control.formulas().isEmpty());
        QVERIFY(control.parameterFields().isEmpty());
        QCOMPARE(control.windowState(), report::ReportControl::WindowState::Maximised);
        QVERIFY(previewText(preview).contains(QStringLiteral("Name : Mary Atim")));
    }

    // A class, term of the signed-in year or assessment type that is not found:
    // nothing is built or printed, and nothing said.
    void nothingChosenPrintsNothing_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("examType");
        QTest::newRow("no class") << "" << "Term 1" << "End of Term";
        // "Old Term" is a stored term, but of year 1, while the choice is for year 2. A lookup
        // that ignored the year would find it and go on to print.
        QTest::newRow("term of another year") << "Form 2" << "Old Term" << "End of Term";
        QTest::newRow("no assessment type") << "Form 2" << "Term 1" << "";
    }
    void nothingChosenPrintsNothing()
    {
        QFETCH(QString, className);
        QFETCH(QString, term);
        QFETCH(QString, examType);
        report_cards::FillReportTablesByDivision(modMain::gcnMain(), selection());
        ReportCardChoice chosen = choice(className, term);
        chosen.examTypeName = examType;
        testsupport::MessageLog log;
        report::ReportControl control(modMain::gcnMain());
        QVERIFY(!report_cards::ChooseReportCard(control, chosen));
        QVERIFY(log.texts().isEmpty());
        QVERIFY(control.reportFileName().isEmpty());
        // The card built beforehand is still there, so the choice was turned down before the work
        // tables were emptied. This differs from a failed last-year card, which leaves them empty.
        QCOMPARE(cardRow(modMain::gcnMain()).first(), QStringLiteral("40000"));
    }

    // Each file prints the card's heading, its subjects (with the teacher
    // under the subject, or the subject alone), the comments the format
    // carries and the heads' names.
    void eachFilePrintsTheCard_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // These lines are expected from all five files. The work row stores the absence as 2.50,
        // and the heading prints it as 2.5.
        const QStringList heading{"Name : Mary Atim     Adm. No : 1001",
                                  "Class : Form 2 A     Term : Term 1     Assessment : End of Term     Year : 2025-2026",
                                  "Date of Birth : 05 March 2010     Days Absent : 2.5 of 60     Attendance : 95.83 %",
                                  "Class Teacher : Mr.Peter Mugisha"};
        const QStringList secondaryHeads{
            "Head of Secondary : Grace Nanyonga     Head of Department : Paul Odoi     Principal : Ruth Achieng"};
        // Art and Music have no teacher on the staff, so they print as the subject alone. Their
        // comment is blank too, and a blank cell drops out of the rendered line: "Art | D | A" is
        // subject, grade and target grade, although the table has four columns.
        QTest::newRow("secondary I")
            << "rptSecondaryReport.rpt"
            << (QStringList{"SECONDARY REPORT CARD", "Subject / Teacher | Comment | Grade | Target Grade", "Subjects",
                            "Comments",
                            "Mathematics\nDr.Ann Marie Lee | Works hard in class. | A + | A", "Art | D | A",
                            "Dormitory Report | Tidy and helpful.", "Head of Secondary Studies Comment | Keep it up.",
                            "Next term Boarders come at | 7 January, 4 pm"}
                + heading + secondaryHeads)
            << QStringList{};
        QTest::newRow("secondary II")
            << "rptSecondaryReportFormatII.rpt"
            << (QStringList{"SECONDARY REPORT CARD", "Subject / Teacher | Remarks | Grade | Target Grade",
                            "Mathematics\nDr.Ann Marie Lee | A + | A", "General Comments | A steady term's work.",
                            "Head of School Comment | Well done.", "Next Term Begins | 8 January"}
                + heading + secondaryHeads)
            << QStringList{"Works hard in class.", "Dormitory Report"};
        QTest::newRow("secondary mark sheet II")
            << "rptSecondaryMarkSheetII.rpt"
            << (QStringList{"SECONDARY MARK SHEET", "Subject / Teacher | Remarks | Grade | Target Grade",
                            "English\nJohn Okello | B | A", "Head of School Comment | Well done."}
                + heading + secondaryHeads)
            << QStringList{"Works hard in class.", "Next Term Begins"};
        // The primary files print the effort where the secondary ones print the target grade,
        // hence E1 at the end of the line instead of A. The name shown as Head of Primary is the
        // same stored field that the secondary files show as Head of Secondary.
        QTest::newRow("primary I")
            << "rptPrimaryMarkSheet.rpt"
            << (QStringList{"PRIMARY MARK SHEET", "Subject / Teacher | Comment | Grade | Effort",
                            "Mathematics\nDr.Ann Marie Lee | Works hard in class. | A + | E1", "Music | E | E1",
                            "Next term Boarders come at | 7 January, 4 pm",
                            "Head of Primary : Grace Nanyonga     Principal : Ruth Achieng"}
                + heading)
            << QStringList{"Dormitory Report"};
        QTest::newRow("primary II")
            << "rptPrimaryMarkSheetII.rpt"
            << (QStringList{"PRIMARY MARK SHEET", "Subject / Teacher | Remarks | Grade | Effort", "Mrs.Kato | C | E1",
                            "General Comments | A steady term's work.", "Next Term Begins | 8 January"}
                + heading)
            << QStringList{"Works hard in class.", "Head of School Comment"};
    }
    void eachFilePrintsTheCard()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        report_cards::FillReportTablesByDivision(modMain::gcnMain(), selection());
        // The added line end lets the last line of the page match as well, since each expected
        // line is looked for together with the break after it. That way "Art | D | A" does not
        // match a line that goes on, such as "Art | D | A +".
        const QString text = renderedLines(modMain::gcnMain(), file).join('\n') + QLatin1Char('\n');
        for (const QString& line : expected)
            QVERIFY2(text.contains(line + QLatin1Char('\n')), qPrintable(line + QStringLiteral(" in:\n") + text));
        for (const QString& part : absent)
            QVERIFY2(!text.contains(part), qPrintable(part));
    }

    // With no card the file prints its heading and says so.
    void aMissingCardPrintsItsNotice()
    {
        // No card is found, so the fill leaves no rows for this session. The file must still
        // render from empty work tables, and the notice has to be a whole line of its own, because
        // the list is searched for an equal entry and not for a part of one.
        report_cards::FillReportTablesByDivision(modMain::gcnMain(), selection(QStringLiteral("9999")));
        QVERIFY(renderedLines(modMain::gcnMain(), QStringLiteral("rptSecondaryReport.rpt"))
                    .contains(QStringLiteral("No report card is stored for this student.")));
    }
};

} // namespace tst_report_card_print

// The test class with Q_OBJECT is declared in this source file and not in a header, so the moc
// output has to be included here after it; without that the class's meta-object code would be
// missing at link time.
SCHOOL_TEST_MAIN(tst_report_card_print::ReportCardPrintTest)
#include "tst_report_card_print.moc"
