#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "platform/money.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "report_cards/report_card_build.h"
#include "report_cards/report_card_print.h"
#include "report_cards/secondary_mark_sheet_window.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "card_print_fixture.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

namespace tst_new_card_print {

using report_cards::frmSecondaryMarkSheet;
using report_cards::SecNewCardChoice;

namespace {

using cardprinttest::previewText;
using cardprinttest::sessionRows;
using cardprinttest::subjectRows;
using reportcardtest::pick;
using reportcardtest::pickAt;

constexpr int kYear = 2;
constexpr int kTerm1 = 2;       // 60 days
constexpr int kTermNoDays = 3;  // TermDays not set
constexpr int kExam = 1;
constexpr int kForm2 = 7;
constexpr int kCard = 40000;    // above 16 bits on purpose
constexpr int kCardNoBirth = 40001;
constexpr int kCardNoDays = 40002;
constexpr int kSheet = 70000;
constexpr int kSheetOfTom = 70001;
constexpr int kLastYearCard = 9;

void exec(db::Database& database, const QString& sql, const QVariantList& values = {})
{
    database.exec(sql, values);
}

void exec(const QString& sql, const QVariantList& values = {})
{
    exec(modMain::gcnMain(), sql, values);
}

void addNewCard(db::Database& database, int markId, const QString& admnNo, int termId)
{
    exec(database,
         QStringLiteral("INSERT INTO SecNewRptCrdHead (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, nYearID, "
                        "vDirectorstudies, vHeadSchool, vClsTeachComent) VALUES (?, 7, 'A', ?, ?, 1, 2, 'Grace Nanyonga', "
                        "'Ruth Achieng', 'A fine term.')"),
         {markId, admnNo, termId});
}

void addNewCardSubject(db::Database& database, int markId, int subjectId, int commentId, const QString& grade,
                       const QString& target, int teacher)
{
    exec(database,
         QStringLiteral("INSERT INTO SecNewRptCrdDetMain (MarkID, nSubjectID, CommentID, cTargetGrade, cGrade, nTeacherID) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         {markId, subjectId, commentId, target, grade, teacher});
}

void addSheet(db::Database& database, int markId, const QString& admnNo, const QList<std::tuple<int, double, int, double>>& rows)
{
    exec(database,
         QStringLiteral("INSERT INTO SecondaryMarkHeader (MarkID, nClassID, nDivisionid, nReserved, sAdmnno, Termid, "
                        "nExamTypeID, nYearID) VALUES (?, 7, 'A', 0, ?, 2, 1, 2)"),
         {markId, admnNo});
    for (const auto& [subject, mark, teacher, maximum] : rows)
        exec(database,
             QStringLiteral("INSERT INTO SecondaryMarkDetail (MarkID, nSubjectID, nMark, nTeacherID, nMaxMark) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {markId, subject, mark, teacher, maximum});
}

// The card school (cardprinttest::seedCardSchool). Mary has a new card of
// Form 2 A, Term 1 with three subjects (the third taught by no one on the
// staff), a work-habit grade and a secondary mark sheet; Tom a card and a
// sheet too. Mathematics lists three topics covered in the master, English none.
void seed(db::Database& database)
{
    cardprinttest::seedCardSchool(database);
    exec(database, QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                                  "(2, 6, 'A', 0), (2, 7, 'A', 0)"));
    exec(database, QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) VALUES "
                                  "(1, 'Term 1', ?, ?, 1, 50), (2, 'Term 1', ?, ?, 2, 60), (3, 'Term 2', ?, ?, 2, NULL)"),
         {QDate(2024, 9, 1), QDate(2024, 12, 15), QDate(2025, 9, 1), QDate(2025, 12, 15), QDate(2026, 1, 5),
          QDate(2026, 4, 1)});
    exec(database, QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                                  "(10, 'Mathematics', 'MAT', 0), (11, 'English', 'ENG', 0), (12, 'Art', 'ART', 0), "
                                  "(13, '', 'X', 0)"));
    exec(database, QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (1, 6, 'A', '2')"));
    exec(database, QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES "
                                  "('1003', 'Ann', 'Nabirye', 'Y'), ('1004', 'Joy', 'Akello', 'Y')"));
    exec(database, QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                                  "('1001', 2, 7, 'A'), ('1002', 2, 7, 'A'), ('1003', 2, 7, 'A'), ('1004', 2, 6, 'A')"));
    // Counted: a full day and a morning of Term 1; not counted: a present
    // day, a day of another term and one of another year.
    cardprinttest::addAbsences(
        database, QStringLiteral("1001"),
        {{QDate(2025, 9, 8), QStringLiteral("A"), 1.0, 2, 2}, {QDate(2025, 9, 9), QStringLiteral("M"), 0.5, 2, 2},
         {QDate(2025, 9, 10), QStringLiteral("P"), 1.0, 2, 2}, {QDate(2026, 1, 12), QStringLiteral("U"), 1.0, 3, 2},
         {QDate(2024, 9, 12), QStringLiteral("N"), 0.5, 2, 1}});

    addNewCard(database, kCard, QStringLiteral("1001"), kTerm1);
    addNewCardSubject(database, kCard, 10, 1, QStringLiteral("B"), QStringLiteral("A"), 1);
    addNewCardSubject(database, kCard, 11, 0, QStringLiteral("C"), QStringLiteral("B"), 2);
    addNewCardSubject(database, kCard, 12, 0, QStringLiteral("D"), QStringLiteral("C"), 99);
    addNewCard(database, kCardNoBirth, QStringLiteral("1002"), kTerm1);
    addNewCardSubject(database, kCardNoBirth, 11, 1, QStringLiteral("A"), QStringLiteral("A"), 2);
    addNewCard(database, kCardNoDays, QStringLiteral("1001"), kTermNoDays);
    exec(database, QStringLiteral("INSERT INTO m_WrkHabits (vWrkDesc, cTrgGrd, nYearID) VALUES ('Homework on time', 'A', 2)"));
    const QVariant habit = database.scalar(QStringLiteral("SELECT nWrkID FROM m_WrkHabits"));
    exec(database, QStringLiteral("INSERT INTO SecNewRptCrdDetWrkHabit (MarkID, nfkSubjectID, nfkWrkID, vWrkIDDesc, cGrade) "
                                  "VALUES (?, 10, ?, 'Homework on time', 'A')"),
         {kCard, habit});

    // Topic numbers out of insert order; Art's list is of another term.
    exec(database, QStringLiteral("INSERT INTO m_TopicDetailsHdr (nTopicID, nYearId, nClassID, nTermId, nExamTypeID, nSubjectID) "
                                  "VALUES (1, 2, 7, 2, 1, 10), (2, 2, 7, 3, 1, 12)"));
    exec(database, QStringLiteral("INSERT INTO m_TopicDetailsDet (nTopicIDHdr, nTopicDetID, vTopicDesc) VALUES "
                                  "(1, 2, 'Decimals'), (1, 1, 'Fractions'), (1, 3, 'Ratios'), (2, 1, 'Clay')"));

    addSheet(database, kSheet, QStringLiteral("1001"), {{10, 45, 1, 60}, {11, 52.5, 2, 70}, {12, 30, 99, 50}, {13, 20, 4, 40}});
    addSheet(database, kSheetOfTom, QStringLiteral("1002"), {{10, 33, 1, 60}});

    // Last year's card in Form 1, for the year-before build.
    exec(database,
         QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, nExamTypeID, "
                        "nYearID) VALUES (?, 6, 'A', 0, '1001', 1, 1, 1)"),
         {kLastYearCard});
    exec(database, QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, CommentID, cGrade, nTeacherID) "
                                  "VALUES (?, 11, 1, 'B', 2)"),
         {kLastYearCard});
}

SecNewCardChoice newCard(const QString& admnNo = QStringLiteral("1001"), int termId = kTerm1)
{
    SecNewCardChoice choice;
    choice.classId = kForm2;
    choice.division = QStringLiteral("A");
    choice.termId = termId;
    choice.examTypeId = kExam;
    choice.admnNo = admnNo;
    choice.yearId = kYear;
    choice.subjectIds = {10, 11, 12};
    return choice;
}

QStringList cardRow(db::Database& database = modMain::gcnMain())
{
    return sessionRows(database,
                       QStringLiteral("SELECT MarkID, DOB, DaysAbsent, TotDays, Attendance, ClassTeacher, sSheetTable "
                                      "FROM tmpSecondaryRep1 WHERE nSessionId = ?"),
                       {2, 4});
}

QStringList topicRows(db::Database& database = modMain::gcnMain())
{
    return sessionRows(database, QStringLiteral("SELECT MarkID, sAdmnNo, nSubjectId, vTopicCovered FROM tmpTopicCovered "
                                                "WHERE nSessionId = ? ORDER BY nSubjectId"));
}

// A report file as this connection prints it, one text.
QString rendered(db::Database& database, const QString& file)
{
    return cardprinttest::renderedLines(database, file).join('\n') + QLatin1Char('\n');
}

std::unique_ptr<frmSecondaryMarkSheet> openMarkSheet()
{
    return reportcardtest::openWindow<frmSecondaryMarkSheet>(QStringLiteral("frmSecondaryMarkSheet"));
}

// Form 2 A, Term 1, End of Term and the student of that admission number, as a user picks them.
void chooseSheet(frmSecondaryMarkSheet& window, const QString& className, const QString& admnNo)
{
    pick(window.dbcClass, className);
    pick(window.dbcDivision, QStringLiteral("A"));
    pick(window.dbcTerm, QStringLiteral("Term 1"));
    pick(window.dbcExamType, QStringLiteral("End of Term"));
    pickAt(window.dbcSubject, window.dbcSubject->indexOfId(admnNo));
}

void verifyLines(const QString& text, const QStringList& expected, const QStringList& absent = {})
{
    for (const QString& line : expected)
        QVERIFY2(text.contains(line + QLatin1Char('\n')), qPrintable(line + QStringLiteral(" in:\n") + text));
    for (const QString& part : absent)
        QVERIFY2(!text.contains(part), qPrintable(part + QStringLiteral(" in:\n") + text));
}

const QStringList kHeading{"Name : Mary Atim     Adm. No : 1001",
                           "Class : Form 2 A     Term : Term 1     Assessment : End of Term     Year : 2025-2026",
                           "Date of Birth : 05 March 2010     Days Absent : 1.5 of 60     Attendance : 97.50 %",
                           "Class Teacher : Mr.Peter Mugisha"};

} // namespace

class NewCardPrintTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testsupport::resetDatabase();
        seed(modMain::gcnMain());
        modMain::gnYearId = kYear;
    }

    // The new card's row: the date of birth as printed, absences of the
    // counted kinds with halves, the attendance computed here (none for a
    // term without days, and the class teacher still written), the class
    // teacher of the signed-in year named with no blank after the title's dot.
    void newCardWorkRow_data()
    {
        QTest::addColumn<QString>("admnNo");
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absences with halves")
            << "1001" << kTerm1 << "40000|05 March 2010|1.50|60|97.50|Mr.Peter Mugisha|SecNewRptCrdHead";
        QTest::newRow("no birth date, no absences")
            << "1002" << kTerm1 << "40001|-|0.00|60|100.00|Mr.Peter Mugisha|SecNewRptCrdHead";
        QTest::newRow("term without days")
            << "1001" << kTermNoDays << "40002|05 March 2010|1.00|0|<null>|Mr.Peter Mugisha|SecNewRptCrdHead";
    }
    void newCardWorkRow()
    {
        QFETCH(QString, admnNo);
        QFETCH(int, term);
        QFETCH(QString, expected);
        QCOMPARE(report_cards::FillReportTablesByStudent(modMain::gcnMain(), newCard(admnNo, term)),
                 expected.section('|', 0, 0).toInt());
        QCOMPARE(cardRow(), QStringList{expected});
    }

    // Each grid subject with topics in the master gets one row: every topic
    // in topic order, a line feed then a carriage return after each; the
    // subjects' rows name their teacher, and one taught by no one on the
    // staff gets none. Without a card the topics still print under id 0.
    void topicsAndSubjectsOfTheCard()
    {
        db::Database& database = modMain::gcnMain();
        report_cards::FillReportTablesByStudent(database, newCard());
        QCOMPARE(topicRows(), QStringList{QStringLiteral("40000|1001|10|Fractions\n\rDecimals\n\rRatios\n\r")});
        QCOMPARE(subjectRows(), (QStringList{"40000|10|Mathematics\n\rDr.Ann Marie Lee", "40000|11|English\n\rJohn Okello"}));

        QCOMPARE(report_cards::FillReportTablesByStudent(database, newCard(QStringLiteral("1003"))), 0);
        QCOMPARE(topicRows(), QStringList{QStringLiteral("0|1003|10|Fractions\n\rDecimals\n\rRatios\n\r")});
        QVERIFY(cardRow().isEmpty());
        QVERIFY(subjectRows().isEmpty());
    }

    // The card prints from the button's entry point; nothing chosen still
    // empties this session's rows and runs the report with its notice.
    void printingTheNewCard()
    {
        testsupport::MessageLog log;
        report::ReportControl control(modMain::gcnMain());
        const QString text = previewText(report_cards::PrintSecondaryNewReportCard(control, newCard()));
        QVERIFY(log.texts().isEmpty());
        QCOMPARE(control.reportFileName(), QDir::cleanPath(QStringLiteral(SCHOOL_SOURCE_DIR "/Reports/rptSecondaryReportNew.rpt")));
        QVERIFY(text.contains(QStringLiteral("Name : Mary Atim")));

        const QString empty = previewText(report_cards::PrintSecondaryNewReportCard(control, SecNewCardChoice{}));
        QVERIFY(log.texts().isEmpty());
        QVERIFY(empty.contains(QStringLiteral("No report card is stored for this student.")));
        QVERIFY(cardRow().isEmpty());
        QVERIFY(topicRows().isEmpty());
    }

    // A report card is headed with the school's name as School Information
    // holds it; a school that has not filled it in gets its cards without one.
    void cardsCarryTheSchoolName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("secondary new report card") << "rptSecondaryReportNew.rpt";
        QTest::newRow("secondary report card") << "rptSecondaryReport.rpt";
        QTest::newRow("primary report card") << "rptPrimaryReport.rpt";
        QTest::newRow("reception report") << "rptReceptionReport.rpt";
    }
    void cardsCarryTheSchoolName()
    {
        QFETCH(QString, file);
        report_cards::FillReportTablesByStudent(modMain::gcnMain(), newCard());
        const QString name = QStringLiteral("GREENFIELD ACADEMY");
        QVERIFY(!rendered(modMain::gcnMain(), file).contains(name));
        exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname) VALUES (1, ?)"), {name});
        const QString text = rendered(modMain::gcnMain(), file);
        QVERIFY2(text.startsWith(name + QLatin1Char('\n')), qPrintable(text));

        // The new card as its button prints it.
        testsupport::MessageLog log;
        report::ReportControl control(modMain::gcnMain());
        const QString printed = previewText(report_cards::PrintSecondaryNewReportCard(control, newCard()));
        QVERIFY2(printed.indexOf(name) >= 0 && printed.indexOf(name) < printed.indexOf(QStringLiteral("SECONDARY REPORT CARD")),
                 qPrintable(printed));
    }

    // Two workstations print cards at once: each fill and each print keeps to
    // its own session's rows.
    void twoSessionsPrintingAtOnceNeverMix()
    {
        testsupport::resetSharedDatabase();
        seed(modMain::gcnMain());
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        SecNewCardChoice tom = newCard(QStringLiteral("1002"));
        tom.subjectIds = {11};
        QCOMPARE(report_cards::FillReportTablesByStudent(*other, tom), kCardNoBirth);

        report::ReportControl control(modMain::gcnMain());
        const QString mine = previewText(report_cards::PrintSecondaryNewReportCard(control, newCard()));
        QVERIFY(mine.contains(QStringLiteral("Name : Mary Atim")));
        QVERIFY(!mine.contains(QStringLiteral("Tom Ouma")));

        const QString theirs = rendered(*other, QStringLiteral("rptSecondaryReportNew.rpt"));
        QVERIFY(theirs.contains(QStringLiteral("Name : Tom Ouma")));
        QVERIFY(!theirs.contains(QStringLiteral("Mary Atim")));
        QVERIFY(!theirs.contains(QStringLiteral("Fractions")));
        QCOMPARE(cardRow(*other).first().section('|', 0, 0), QStringLiteral("40001"));
        QVERIFY(topicRows(*other).isEmpty());
        QCOMPARE(subjectRows(*other), QStringList{QStringLiteral("40001|11|English\n\rJohn Okello")});
        QCOMPARE(cardRow().first().section('|', 0, 0), QStringLiteral("40000"));
        QCOMPARE(topicRows().size(), 1);
        other.reset();
    }

    // The new card as printed: heading, each subject with its teacher, topics
    // covered, comment and grades, the work habits, the class teacher's
    // comment and the heads' names.
    void newCardFilePrintsTheCard()
    {
        report_cards::FillReportTablesByStudent(modMain::gcnMain(), newCard());
        verifyLines(rendered(modMain::gcnMain(), QStringLiteral("rptSecondaryReportNew.rpt")),
                    QStringList{"SECONDARY REPORT CARD",
                                "Subject / Teacher | Topics Covered | Comment / Work Habit | Grade | Target Grade",
                                "Subjects", "Mathematics\nDr.Ann Marie Lee | Fractions\nDecimals\nRatios | Works hard in class. | B | A",
                                "English\nJohn Okello | C | B", "Art | D | C", "Work Habits",
                                "Mathematics | Homework on time | A", "Comments", "Class Teacher's Comment | A fine term.",
                                "Head of Secondary : Grace Nanyonga     Principal : Ruth Achieng"}
                        + kHeading,
                    QStringList{"Clay"});
    }

    // The mark sheet's build: its subjects whose teacher is on the staff (a
    // subject without a name shows the teacher alone), the card row named as
    // the mark sheet's.
    void markSheetWorkRows()
    {
        report_cards::CardSelection selection{QStringLiteral("Term 1"), QStringLiteral("End of Term"), QStringLiteral("Form 2"),
                                              QStringLiteral("A"), QStringLiteral("1001"), kForm2, kYear};
        QCOMPARE(report_cards::FillSecondaryMarkSheetTables(modMain::gcnMain(), selection), kSheet);
        QCOMPARE(cardRow(), QStringList{"70000|05 March 2010|1.50|60|97.50|Mr.Peter Mugisha|SecondaryMarkHeader"});
        QCOMPARE(subjectRows(), (QStringList{"70000|10|Mathematics\n\rDr.Ann Marie Lee", "70000|11|English\n\rJohn Okello",
                                             "70000|13|Mr.Peter Mugisha"}));
    }

    // Score Sheet prints the stored sheet of the student picked in the list;
    // the class's level read at the pick chooses the file, and either file
    // prints the secondary sheet.
    void scoreSheetPrintsThePickedStudent_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("secondary class")
            << 3 << "rptSecondaryReportMarkSheet.rpt"
            << QStringList{"SECONDARY MARK SHEET", "Subject / Teacher | Mark Scored | Max. Mark",
                           "Mathematics\nDr.Ann Marie Lee | 33 | 60", "Total | 33 | 60"};
        QTest::newRow("class now of level 2")
            << 2 << "rptPrimaryMarkSheet.rpt"
            << QStringList{"PRIMARY MARK SHEET", "Mathematics\nDr.Ann Marie Lee | Mark Scored : 33 of 60"};
    }
    void scoreSheetPrintsThePickedStudent()
    {
        QFETCH(int, level);
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        // A card of the report-card window under the same id must not print.
        exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, "
                            "nExamTypeID, nYearID) VALUES (?, 7, 'A', 0, '1003', 2, 1, 2)"),
             {kSheetOfTom});
        testsupport::MessageLog log;
        std::unique_ptr<frmSecondaryMarkSheet> window = openMarkSheet();
        QVERIFY(window);
        exec(QStringLiteral("UPDATE Classes SET nLevelID = ? WHERE nclassid = 7"), {level});
        chooseSheet(*window, QStringLiteral("Form 2"), QStringLiteral("1002"));
        QCOMPARE(window->mbSecondary, level > 2);
        QCOMPARE(window->dbcSubject->currentText().simplified(), QStringLiteral("Tom Ouma"));
        window->cmdOprn.at(frmSecondaryMarkSheet::ScoreSheetButton)->click();
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window->rptMark->reportFileName(), QDir::cleanPath(QStringLiteral(SCHOOL_SOURCE_DIR "/Reports/") + file));
        const QString text = testsupport::bodyLines(previewText(window->lastPreview)).join('\n') + QLatin1Char('\n');
        verifyLines(text, expected + QStringList{"Name : Tom Ouma     Adm. No : 1002"}, {"Mary Atim", "Ann Nabirye"});
        QCOMPARE(cardRow().first().section('|', 0, 0), QString::number(kSheetOfTom));
    }

    // The mark sheet file of Mary's sheet: marks as stored, halves kept.
    void markSheetFilePrintsTheSheet()
    {
        report_cards::CardSelection selection{QStringLiteral("Term 1"), QStringLiteral("End of Term"), QStringLiteral("Form 2"),
                                              QStringLiteral("A"), QStringLiteral("1001"), kForm2, kYear};
        report_cards::FillSecondaryMarkSheetTables(modMain::gcnMain(), selection);
        verifyLines(rendered(modMain::gcnMain(), QStringLiteral("rptSecondaryReportMarkSheet.rpt")),
                    QStringList{"English\nJohn Okello | 52.5 | 70", "Art | 30 | 50", "Mr.Peter Mugisha | 20 | 40",
                                "Total | 147.5 | 220"}
                        + kHeading);
        verifyLines(rendered(modMain::gcnMain(), QStringLiteral("rptPrimaryMarkSheet.rpt")),
                    QStringList{"English\nJohn Okello | Mark Scored : 52.5 of 70", "Art | Mark Scored : 30 of 50"} + kHeading,
                    QStringList{"General Comments"});
    }

    // An unknown class, term or assessment type prints nothing and says
    // nothing; the work rows stay as they were.
    void unknownChoicePrintsNothing_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("examType");
        QTest::newRow("no class") << "" << "Term 1" << "End of Term";
        QTest::newRow("no term") << "Form 2" << "Term 9" << "End of Term";
        QTest::newRow("no assessment type") << "Form 2" << "Term 1" << "";
    }
    void unknownChoicePrintsNothing()
    {
        QFETCH(QString, className);
        QFETCH(QString, term);
        QFETCH(QString, examType);
        report_cards::FillReportTablesByStudent(modMain::gcnMain(), newCard());
        report_cards::ReportCardChoice choice;
        choice.className = className;
        choice.termName = term;
        choice.examTypeName = examType;
        choice.division = QStringLiteral("A");
        choice.admnNo = QStringLiteral("1001");
        choice.yearId = kYear;
        choice.secondary = true;
        testsupport::MessageLog log;
        report::ReportControl control(modMain::gcnMain());
        QVERIFY(!report_cards::PrintSecondaryMarkSheet(control, choice));
        QVERIFY(log.texts().isEmpty());
        QVERIFY(control.reportFileName().isEmpty());
        QCOMPARE(cardRow().first().section('|', 0, 0), QStringLiteral("40000"));
    }

    // The comment list read again holds every comment once, with its id.
    void loadComments()
    {
        std::unique_ptr<frmSecondaryMarkSheet> window = openMarkSheet();
        QVERIFY(window);
        exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (7, 'Needs more practice.')"));
        window->LoadComments();
        QCOMPARE(window->cmbCell->count(), 2);
        const int index = window->cmbCell->findText(QStringLiteral("Needs more practice."));
        QVERIFY(index >= 0);
        QCOMPARE(window->cmbCell->itemData(index).toInt(), 7);
    }

    // The year-before build from the window: the picked student's card of
    // last year in the class below; a class below that is primary is refused
    // with the user's message and leaves no rows.
    void fillReportTablesByClass_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("admnNo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("built") << "Form 2" << "1001" << QString()
                               << "9|05 March 2010|0.00|50|100.00|John Okello|PrimaryRepHdr";
        QTest::newRow("class below is primary")
            << "Form 1" << "1004" << QString::fromLatin1(report_cards::kPrimaryLastYear) << QString();
    }
    void fillReportTablesByClass()
    {
        QFETCH(QString, className);
        QFETCH(QString, admnNo);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        report_cards::FillReportTablesByStudent(modMain::gcnMain(), newCard());
        std::unique_ptr<frmSecondaryMarkSheet> window = openMarkSheet();
        QVERIFY(window);
        chooseSheet(*window, className, admnNo);
        testsupport::MessageLog log;
        QCOMPARE(window->FillReportTablesByClass(), message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(log.texts().isEmpty());
            QCOMPARE(cardRow(), QStringList{expected});
            QCOMPARE(subjectRows(), QStringList{QStringLiteral("9|11|English\n\rJohn Okello")});
            return;
        }
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().title, QStringLiteral("EXAM MARKSHEET"));
        QVERIFY(cardRow().isEmpty());
    }
};

} // namespace tst_new_card_print

SCHOOL_TEST_MAIN(tst_new_card_print::NewCardPrintTest)
#include "tst_new_card_print.moc"
