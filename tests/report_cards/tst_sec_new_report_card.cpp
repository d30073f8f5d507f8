#include "assessment/grade_bands.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "report_cards/sec_new_report_card_window.h"
#include "report_cards/sec_report_work_habit_window.h"
#include "report_cards/topics_covered.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "support/test_support.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>

namespace tst_sec_new_report_card {

using report_cards::frmSecNewRpt;
using report_cards::frmSecRptWrkHabit;

namespace {

using reportcardtest::entries;
using reportcardtest::exec;
using reportcardtest::pick;

constexpr int kYear = 3;
constexpr int kTerm1 = 3;  // this year's TERM 1; last year's (id 1) comes first in the list
constexpr int kTerm2 = 2;
constexpr int kMidTerm = 1;

int count(const QString& sql, const QVariantList& params = {})
{
    return testsupport::count(sql, params);
}

QStringList heads()
{
    return reportcardtest::queryRows(QStringLiteral("SELECT MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, nYearID, "
                                 "vDirectorstudies, vHeadSchool, vClsTeachComent FROM SecNewRptCrdHead ORDER BY MarkID"));
}

QStringList cardLines()
{
    return reportcardtest::queryRows(QStringLiteral("SELECT MarkID, nSubjectID, CommentID, cTargetGrade, cGrade, nTeacherID "
                                 "FROM SecNewRptCrdDetMain ORDER BY MarkID, nSubjectID"));
}

QStringList topicsCovered()
{
    return reportcardtest::queryRows(QStringLiteral("SELECT MarkId, nfkTopicIDHdr, nfkTopicDetID FROM SecNewRptCrdDetTopicCvd "
                                 "ORDER BY MarkId, nfkTopicIDHdr, nfkTopicDetID"));
}

QStringList habitGrades()
{
    return reportcardtest::queryRows(QStringLiteral("SELECT MarkID, nfkSubjectID, nfkWrkID, vWrkIDDesc, cGrade FROM SecNewRptCrdDetWrkHabit "
                                 "ORDER BY MarkID, nfkSubjectID, nfkWrkID"));
}

void pickId(QComboBox* list, const QVariant& id)
{
    reportcardtest::pickAt(list, list->findData(id));
}

std::unique_ptr<frmSecNewRpt> openWindow()
{
    return reportcardtest::openWindow<frmSecNewRpt>(QStringLiteral("frmSecNewRpt"));
}

// FORM 1, division A, this year's TERM 1, MID TERM and the student, as a user picks them.
void chooseCard(frmSecNewRpt& window, const QString& admnNo = QStringLiteral("1001"))
{
    pick(window.dbcClass, QStringLiteral("FORM 1"));
    pick(window.dbcDivision, QStringLiteral("A"));
    pickId(window.dbcTerm, kTerm1);
    pickId(window.dbcExamType, kMidTerm);
    pickId(window.dbcStudent, admnNo);
}

// The grid as shown: "subject|teacher|grade|target|comment" per row.
QStringList shownRows(const frmSecNewRpt& window)
{
    return reportcardtest::gridTexts(window, {frmSecNewRpt::SubjectColumn, frmSecNewRpt::TeacherColumn, frmSecNewRpt::GradeColumn,
                                             frmSecNewRpt::TargetColumn, frmSecNewRpt::CommentColumn});
}

QStringList shownTopics(const frmSecNewRpt& window)
{
    QStringList topics;
    for (int row = 0; row < window.msfGridTopicCovered->rowCount(); ++row)
        topics << window.msfGridTopicCovered->item(row, frmSecNewRpt::TopicTextColumn)->text();
    return topics;
}

// Enters a cell while editing and picks an entry of the list laid over it.
void choose(frmSecNewRpt& window, int row, int column, const QString& entry)
{
    window.flxGrid->setCurrentCell(row, column);
    QComboBox* list = column == frmSecNewRpt::CommentColumn ? static_cast<QComboBox*>(window.cmbCell)
                                                             : static_cast<QComboBox*>(window.cmbGrade);
    QVERIFY2(list->isVisibleTo(&window), qPrintable(QStringLiteral("no list over %1,%2").arg(row).arg(column)));
    pick(list, entry);
    QVERIFY(!list->isVisibleTo(&window));
    QCOMPARE(window.cellText(row, column), entry);
}

// The chosen card in editing, its first subject given grade A and target A.
void editFirstCardGradedA(frmSecNewRpt& window)
{
    chooseCard(window);
    window.cmdEdit->click();
    choose(window, 0, frmSecNewRpt::GradeColumn, QStringLiteral("A"));
    choose(window, 0, frmSecNewRpt::TargetColumn, QStringLiteral("A"));
}

// Opens the work-habit window from "Work Habits" and runs the work on it
// while it is shown; false when no window opened.
bool withWorkHabits(frmSecNewRpt& window, const std::function<void(frmSecRptWrkHabit&)>& work)
{
    bool opened = false;
    ui::setModalRunner([&](QDialog* dialog) {
        auto* habits = qobject_cast<frmSecRptWrkHabit*>(dialog);
        if (!habits)
            return 0;
        opened = true;
        habits->show();
        work(*habits);
        if (habits->isVisible())
            habits->cmdExit->click();
        return 0;
    });
    window.cmdWrkHabits->click();
    ui::setModalRunner(nullptr);
    return opened;
}

// The grade of every habit row: "habit|grade".
QStringList shownGrades(const frmSecRptWrkHabit& habits)
{
    QStringList rows;
    for (int row = 0; row < habits.msfGridWrkHabits->rowCount(); ++row)
        rows << habits.cellText(row, frmSecRptWrkHabit::HabitColumn) + QLatin1Char('|') +
                    habits.cellText(row, frmSecRptWrkHabit::GradeColumn);
    return rows;
}

void gradeHabit(frmSecRptWrkHabit& habits, int row, const QString& grade)
{
    habits.msfGridWrkHabits->setCurrentCell(row, frmSecRptWrkHabit::GradeColumn);
    QVERIFY(habits.cmbWrkHabits->isVisibleTo(&habits));
    pick(habits.cmbWrkHabits, grade);
    QCOMPARE(habits.cellText(row, frmSecRptWrkHabit::GradeColumn), grade);
}

} // namespace

class SecNewReportCardTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        reportcardtest::startInSignedInYear();
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'FORM 1', 3), (2, 'STD 8', 2)"));
        reportcardtest::seedLevels({2, 3});
        reportcardtest::seedDivisions({QStringLiteral("A"), QStringLiteral("B")});
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                            "(3, 1, 'A', 0), (3, 1, 'B', 0), (3, 2, 'A', 0)"));
        reportcardtest::seedTermsAndExamTypes();
        exec(QStringLiteral("INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc) VALUES "
                            "(3, 100, 80, 'A', 'A', 'A'), (3, 79, 60, 'B', 'B', 'B'), (3, 59, 0, 'C', 'C', 'C'), "
                            "(2, 100, 0, 'P', 'P', 'P')"));
        exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (1, 'Good work'), (2, 'Can''t stop')"));
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sinitials, smiddlename, slastname, sactive) VALUES "
                            "('1001', 'JOHN', NULL, NULL, 'DOE', 'Y'), ('1002', 'MARY', NULL, 'W', 'OKELLO', 'Y'), "
                            "('1003', 'PAUL', NULL, NULL, 'ODERA', 'Y')"));
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                            "('1001', 3, 1, 'A'), ('1002', 3, 1, 'A'), ('1003', 3, 1, 'A')"));
        reportcardtest::seedFormOneSubjects();
        // A teacher without a title and surname is still named; Grammar has none.
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES "
                            "(207, 'Mr', 'John', 'Odhiambo'), (12, NULL, 'Ann', NULL)"));
        exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) VALUES "
                            "(3, '207', 1, 'A', 11, 4), (3, '12', 1, 'A', 12, 4), (2, '207', 1, 'A', 21, 4)"));
        exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, prnc_name, HOSName) VALUES "
                            "(1, 'HALVERIN', 'PRINCIPAL P', 'SECONDARY HEAD')"));
        report_cards::saveTopicList(modMain::gcnMain(), {kYear, 1, kTerm1, kMidTerm, 11},
                                    {{0, QStringLiteral("Linear equations")}, {0, QStringLiteral("Quadratics")}});
        report_cards::saveTopicList(modMain::gcnMain(), {kYear, 1, kTerm1, kMidTerm, 12},
                                    {{0, QStringLiteral("Angles")}});
        exec(QStringLiteral("INSERT INTO m_WrkHabits (vWrkDesc, cTrgGrd, nYearID) VALUES "
                            "('Neatness', 'E', 3), ('Punctuality', 'E', 3), ('Old habit', 'E', 2)"));
        exec(QStringLiteral("INSERT INTO m_WrkHabits_Target (vWrkIDDesc, vWrkDesc) VALUES "
                            "('E', 'Excellent'), ('G', 'Good')"));
    }

    // The grid of a new card: each sub-subject once with its teacher of the
    // year (a missing title or surname leaves its part out), the current
    // subject's topics below; the grade list holds the class level's grades.
    void loadsSubjectsTeachersAndTopics()
    {
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Secondary Report Card"));
        testsupport::MessageLog log;
        chooseCard(*window);
        QCOMPARE(shownRows(*window), (QStringList{"ALGEBRA|Mr. John Odhiambo|||", "GEOMETRY|Ann |||",
                                                  "GRAMMAR||||"}));
        QCOMPARE(shownTopics(*window), (QStringList{"Linear equations", "Quadratics"}));
        window->flxGrid->setCurrentCell(1, frmSecNewRpt::SubjectColumn);
        QCOMPARE(shownTopics(*window), QStringList{"Angles"});
        window->flxGrid->setCurrentCell(2, frmSecNewRpt::SubjectColumn);
        QVERIFY(shownTopics(*window).isEmpty());
        QCOMPARE(window->cmbGrade->count(), 3);
        QVERIFY(log.texts().isEmpty());

        // Browsing offers no list; a subject without a teacher offers none either.
        window->flxGrid->setCurrentCell(0, frmSecNewRpt::GradeColumn);
        QVERIFY(!window->cmbGrade->isVisibleTo(window.get()));
        window->cmdEdit->click();
        QVERIFY(window->mbEditing);
        window->flxGrid->setCurrentCell(2, frmSecNewRpt::GradeColumn);
        QVERIFY(!window->cmbGrade->isVisibleTo(window.get()));
        window->flxGrid->setCurrentCell(2, frmSecNewRpt::CommentColumn);
        QVERIFY(!window->cmbCell->isVisibleTo(window.get()));
    }

    // The first card takes 1, and each new card the largest plus one, whether
    // the card window or the work-habit window creates it; a head created by
    // the work-habit window after the card window loaded is the one its save
    // writes to.
    void newCardIdsAcrossBothWindows()
    {
        auto window = openWindow();
        testsupport::MessageLog log;
        chooseCard(*window, QStringLiteral("1001"));
        window->cmdEdit->click();
        choose(*window, 0, frmSecNewRpt::GradeColumn, QStringLiteral("A"));
        choose(*window, 0, frmSecNewRpt::TargetColumn, QStringLiteral("B"));
        window->cmdSave->click();
        QCOMPARE(log.last(), QStringLiteral("Record Saved Successfully"));

        pickId(window->dbcStudent, QStringLiteral("1002"));
        window->cmdEdit->click();
        QVERIFY(withWorkHabits(*window, [](frmSecRptWrkHabit& habits) { habits.cmdSave->click(); }));
        QCOMPARE(log.last(), QStringLiteral("Transaction Saved Successfully"));
        // The card window, still editing the card it loaded, saves onto that head.
        choose(*window, 1, frmSecNewRpt::GradeColumn, QStringLiteral("C"));
        choose(*window, 1, frmSecNewRpt::TargetColumn, QStringLiteral("B"));
        window->txtClsTeachComment->setPlainText(QStringLiteral("Keep it up"));
        window->cmdSave->click();

        pickId(window->dbcStudent, QStringLiteral("1003"));
        window->cmdEdit->click();
        window->cmdSave->click();
        QCOMPARE(heads(), (QStringList{"1|1|A|1001|3|1|3|SECONDARY HEAD|PRINCIPAL P|",
                                       "2|1|A|1002|3|1|3|SECONDARY HEAD|PRINCIPAL P|Keep it up",
                                       "3|1|A|1003|3|1|3|SECONDARY HEAD|PRINCIPAL P|"}));
        QCOMPARE(cardLines(), (QStringList{"1|11|0|B|A|207", "2|12|0|B|C|12"}));
    }

    // A row with only one of the two grades is refused and nothing is
    // written; a row without comment stores 0 also below one with a comment;
    // a row without teacher stores teacher 0. Saving again updates and adds
    // nothing; the current subject's topics are recorded once; the card
    // shows again as saved.
    void savesCardRowsOnceAndLoadsThem()
    {
        auto window = openWindow();
        testsupport::MessageLog log;
        editFirstCardGradedA(*window);
        choose(*window, 0, frmSecNewRpt::CommentColumn, QStringLiteral("Can't stop"));
        choose(*window, 1, frmSecNewRpt::GradeColumn, QStringLiteral("B"));
        QCOMPARE(window->flxGrid->rowCount(), 3);
        // The teacherless row's grades set as a stored card would show them.
        window->flxGrid->item(2, frmSecNewRpt::GradeColumn)->setText(QStringLiteral("C"));
        window->flxGrid->item(2, frmSecNewRpt::TargetColumn)->setText(QStringLiteral("B"));
        window->cmdSave->click();
        QVERIFY(log.last().startsWith(QStringLiteral("GEOMETRY: the Target is not given.")));
        QVERIFY(window->mbEditing);
        QVERIFY(heads().isEmpty() && cardLines().isEmpty());
        // Geometry's grade taken away again, the rest is saved.
        window->flxGrid->item(1, frmSecNewRpt::GradeColumn)->setText(QString());
        window->flxGrid->setCurrentCell(0, frmSecNewRpt::SubjectColumn);
        window->txtClsTeachComment->setPlainText(QStringLiteral("O'Neil's best"));
        window->cmdSave->click();
        QCOMPARE(log.last(), QStringLiteral("Record Saved Successfully"));
        QVERIFY(!window->mbEditing);
        QVERIFY(window->cmdEdit->isEnabled() && !window->cmdSave->isEnabled());
        QCOMPARE(cardLines(), (QStringList{"1|11|2|A|A|207", "1|21|0|B|C|0"}));
        QCOMPARE(topicsCovered(), (QStringList{"1|1|1", "1|1|2"}));

        // Geometry filled whole; the other rows re-saved.
        window->cmdEdit->click();
        choose(*window, 1, frmSecNewRpt::GradeColumn, QStringLiteral("B"));
        choose(*window, 1, frmSecNewRpt::TargetColumn, QStringLiteral("A"));
        choose(*window, 0, frmSecNewRpt::GradeColumn, QStringLiteral("B"));
        window->flxGrid->setCurrentCell(0, frmSecNewRpt::SubjectColumn);
        window->txtClsTeachComment->setPlainText(QStringLiteral("Better"));
        window->cmdSave->click();
        window->cmdEdit->click();
        window->cmdSave->click();
        QCOMPARE(heads(), QStringList{"1|1|A|1001|3|1|3|SECONDARY HEAD|PRINCIPAL P|Better"});
        QCOMPARE(cardLines(), (QStringList{"1|11|2|A|B|207", "1|12|0|A|B|12", "1|21|0|B|C|0"}));
        QCOMPARE(topicsCovered(), (QStringList{"1|1|1", "1|1|2"}));

        // Another subject current: its topics are added, the earlier ones stay.
        window->cmdEdit->click();
        window->flxGrid->setCurrentCell(1, frmSecNewRpt::SubjectColumn);
        window->cmdSave->click();
        QCOMPARE(topicsCovered(), (QStringList{"1|1|1", "1|1|2", "1|2|1"}));

        // A comment no longer stored is shown by its key, marked so, and saved
        // again as it stands; the card reads back as saved.
        exec(QStringLiteral("DELETE FROM Comments WHERE CommentID = 2"));
        auto again = std::make_unique<frmSecNewRpt>();
        chooseCard(*again);
        QCOMPARE(shownRows(*again), (QStringList{"ALGEBRA|Mr. John Odhiambo|B|A|comment 2 - no longer exists",
                                                 "GEOMETRY|Ann |B|A|", "GRAMMAR||C|B|"}));
        QCOMPARE(again->txtClsTeachComment->toPlainText(), QStringLiteral("Better"));
        again->cmdEdit->click();
        again->cmdSave->click();
        QCOMPARE(log.last(), QStringLiteral("Record Saved Successfully"));
        QCOMPARE(cardLines(), (QStringList{"1|11|2|A|B|207", "1|12|0|A|B|12", "1|21|0|B|C|0"}));
        // A student without a card after one with a card shows an empty card.
        pickId(again->dbcStudent, QStringLiteral("1002"));
        QCOMPARE(shownRows(*again), (QStringList{"ALGEBRA|Mr. John Odhiambo|||", "GEOMETRY|Ann |||", "GRAMMAR||||"}));
        QVERIFY(again->txtClsTeachComment->toPlainText().isEmpty());
        QVERIFY(log.texts().count(QStringLiteral("Record Saved Successfully")) == 5);

        // The list gives the line showing the gone comment another while the
        // card is open: the card's Save says so, and leaves the comment given.
        chooseCard(*again);
        again->cmdEdit->click();
        db::scanOrphanRows(modMain::gcnMain());
        int given = 0;
        for (const db::OrphanRows& group : db::listedOrphanRows(modMain::gcnMain()))
            if (group.table.compare(QLatin1String("SecNewRptCrdDetMain"), Qt::CaseInsensitive) == 0)
                given += db::giveOrphanRows(modMain::gcnMain(), group, 1);
        QCOMPARE(given, 1);
        again->cmdSave->click();
        QCOMPARE(log.last(), QStringLiteral("The comment 2 no longer exists, and the row showing it was mended since it "
                                            "was read: the report card is not saved."));
        QCOMPARE(cardLines(), (QStringList{"1|11|1|A|B|207", "1|12|0|A|B|12", "1|21|0|B|C|0"}));
    }

    // A card's subjects and topics are written by the same statements however
    // many there are: a subject stored already takes the new grades, a new one
    // gets its row, an ungraded one keeps its row, a topic recorded already stays once.
    void cardsOfAnySizeTakeTheSameStatements()
    {
        db::Database& database = modMain::gcnMain();
        const report_cards::ReportCardKey key{1, QStringLiteral("A"), kTerm1, QStringLiteral("1001"), kMidTerm, kYear};
        using Entry = report_cards::SecNewCardEntry;
        const Entry algebraB{11, 207, QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Can't stop"), QString()};
        report_cards::saveSecNewCard(database, key, QStringLiteral("First"), {algebraB}, {{1, 1}});
        int before = database.statementsRun();
        report_cards::saveSecNewCard(database, key, QStringLiteral("First"), {algebraB}, {{1, 1}});
        const int oneSubject = database.statementsRun() - before;
        QCOMPARE(cardLines(), QStringList{"1|11|2|A|B|207"});

        before = database.statementsRun();
        report_cards::saveSecNewCard(
            database, key, QStringLiteral("Second"),
            {{11, 12, QStringLiteral("A"), QStringLiteral("B"), QString(), QString()},
             {12, 0, QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("Good work"), QString()},
             {21, 207, QString(), QString(), QString(), QString()},
             {12, 12, QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Good work"), QString()}},
            {{1, 2}, {1, 1}, {2, 1}, {1, 2}});
        QCOMPARE(database.statementsRun() - before, oneSubject);
        QCOMPARE(heads().size(), 1);
        QCOMPARE(cardLines(), (QStringList{"1|11|0|B|A|12", "1|12|1|A|B|12"}));
        QCOMPARE(topicsCovered(), (QStringList{"1|1|1", "1|1|2", "1|2|1"}));
    }

    // A subject is saved whole or not at all: one of its grades without the
    // other, or a comment without grades, is refused naming the subject and
    // what it lacks, the cell still to fill made current; nothing is written,
    // the window stays editing and says no "Record Saved Successfully". The
    // record refuses the same entry.
    void halfGradedSubjectIsRefused_data()
    {
        QTest::addColumn<QStringList>("picks");  // grade, target, comment ("" none)
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("madeCurrent");
        QTest::newRow("grade, no target") << QStringList{"B", "", ""}
                                          << "GEOMETRY: the Target is not given. A subject is saved only with both "
                                             "its Ach. Grade and its Target."
                                          << int(frmSecNewRpt::TargetColumn);
        QTest::newRow("target, no grade") << QStringList{"", "A", "Good work"}
                                          << "GEOMETRY: the Ach. Grade is not given. A subject is saved only with "
                                             "both its Ach. Grade and its Target."
                                          << int(frmSecNewRpt::GradeColumn);
        QTest::newRow("comment alone") << QStringList{"", "", "Good work"}
                                       << "GEOMETRY: the Ach. Grade and the Target are not given. A subject is saved "
                                          "only with both its Ach. Grade and its Target."
                                       << int(frmSecNewRpt::GradeColumn);
    }
    void halfGradedSubjectIsRefused()
    {
        QFETCH(QStringList, picks);
        QFETCH(QString, message);
        QFETCH(int, madeCurrent);
        auto window = openWindow();
        testsupport::MessageLog log;
        editFirstCardGradedA(*window);
        const int columns[] = {frmSecNewRpt::GradeColumn, frmSecNewRpt::TargetColumn, frmSecNewRpt::CommentColumn};
        for (int part = 0; part < 3; ++part)
            if (!picks.at(part).isEmpty())
                choose(*window, 1, columns[part], picks.at(part));
        window->flxGrid->setCurrentCell(0, frmSecNewRpt::SubjectColumn);
        window->cmdSave->click();
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().last().title, QStringLiteral("SECONDARY REPORT CARD"));
        QVERIFY(window->mbEditing && window->cmdSave->isEnabled());
        QCOMPARE(window->flxGrid->currentRow(), 1);
        QCOMPARE(window->flxGrid->currentColumn(), madeCurrent);
        QVERIFY(heads().isEmpty() && cardLines().isEmpty() && topicsCovered().isEmpty());

        const report_cards::SecNewCardEntry entry{12, 12, picks.at(0), picks.at(1), picks.at(2), QStringLiteral("GEOMETRY")};
        QVERIFY_THROWS_EXCEPTION(db::DbError, report_cards::saveSecNewCard(modMain::gcnMain(), window->chosenKey(),
                                                                           QString(), {entry}, {}));
        QVERIFY(heads().isEmpty());
    }

    // The Exam, grade (Ach. Grade and Target) and Comments lists follow the
    // windows that set them up, while the card window stays open; an empty
    // list says where it is set up.
    void listsFollowTheirSetupWindows()
    {
        exec(QStringLiteral("DELETE FROM ExamGrade"));
        exec(QStringLiteral("DELETE FROM Comments"));
        // The topics covered name the assessment types.
        exec(QStringLiteral("DELETE FROM m_TopicDetailsDet"));
        exec(QStringLiteral("DELETE FROM m_TopicDetailsHdr"));
        exec(QStringLiteral("DELETE FROM ExamTypes"));
        auto window = openWindow();
        testsupport::MessageLog log;
        auto* note = window->findChild<QLabel*>(QStringLiteral("lblEmptyLists"));
        QVERIFY(note);
        const auto says = [&](const QString& text) { return note->isVisibleTo(window.get()) && note->text().contains(text); };
        QVERIFY2(says(QStringLiteral("the Exam list is filled in Setup, Assessment Types")), qPrintable(note->text()));
        QVERIFY2(says(QStringLiteral("the Comments list is filled in Setup, Comments")), qPrintable(note->text()));
        pick(window->dbcClass, QStringLiteral("FORM 1"));
        QCOMPARE(window->cmbGrade->count(), 0);
        QVERIFY2(says(QStringLiteral("No grade is set up for the level of FORM 1: the Ach. Grade and Target lists are "
                                     "filled in Setup, Set Grader.")),
                 qPrintable(note->text()));

        // Set up meanwhile, through the setup windows' records.
        assessment::GradeBands::Replace(modMain::gcnMain(), 3, {{100, 50, QStringLiteral("A"), QStringLiteral("-"), QStringLiteral("-")},
                                                                 {49, 0, QStringLiteral("B"), QStringLiteral("-"), QStringLiteral("-")}});
        QCOMPARE(entries(window->cmbGrade), (QStringList{"A", "B"}));
        exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (1, 'Good work')"));
        modMain::gcnMain().announceChange(QStringLiteral("Comments"));
        exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'MID TERM')"));
        modMain::gcnMain().announceChange(QStringLiteral("ExamTypes"));
        QCOMPARE(entries(window->cmbCell), QStringList{"Good work"});
        QCOMPARE(entries(window->dbcExamType), QStringList{"MID TERM"});
        QVERIFY2(!note->isVisibleTo(window.get()), qPrintable(note->text()));
        QVERIFY(log.texts().isEmpty());
    }

    // Cancel asks first: No keeps the changes and editing; Yes reads the
    // stored card again and ends editing. Edit without a full choice does nothing.
    void cancelAsksAndReloads()
    {
        auto window = openWindow();
        testsupport::MessageLog log;
        pick(window->dbcClass, QStringLiteral("FORM 1"));
        window->cmdEdit->click();
        QVERIFY(!window->mbEditing);
        chooseCard(*window);
        window->cmdEdit->click();
        choose(*window, 0, frmSecNewRpt::GradeColumn, QStringLiteral("A"));
        window->txtClsTeachComment->setPlainText(QStringLiteral("Unsaved"));

        log.answerNext(ui::MsgAnswer::No);
        window->cmdCancel->click();
        QCOMPARE(log.last(), QStringLiteral("Do you want to cancel the changes made?"));
        QCOMPARE(log.messages().last().title, QStringLiteral("SECONDARY REPORT CARD"));
        QVERIFY(window->mbEditing);
        QCOMPARE(window->cellText(0, frmSecNewRpt::GradeColumn), QStringLiteral("A"));

        log.answerNext(ui::MsgAnswer::Yes);
        window->cmdCancel->click();
        QVERIFY(!window->mbEditing);
        QVERIFY(window->cmdEdit->isEnabled() && window->cmdExit->isEnabled() && !window->cmdCancel->isEnabled());
        QVERIFY(window->cellText(0, frmSecNewRpt::GradeColumn).isEmpty());
        QVERIFY(window->txtClsTeachComment->toPlainText().isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM SecNewRptCrdHead")), 0);
    }

    // With all five chosen, picking another term or assessment type loads
    // that card, so a save never writes the card shown into another term's.
    void termOrTypeChangeReloads_data()
    {
        QTest::addColumn<bool>("changeTerm");
        QTest::newRow("term") << true;
        QTest::newRow("assessment type") << false;
    }
    void termOrTypeChangeReloads()
    {
        QFETCH(bool, changeTerm);
        auto window = openWindow();
        testsupport::MessageLog log;
        editFirstCardGradedA(*window);
        window->txtClsTeachComment->setPlainText(QStringLiteral("First card"));
        window->cmdSave->click();

        if (changeTerm)
            pickId(window->dbcTerm, kTerm2);
        else
            pickId(window->dbcExamType, 2);
        QCOMPARE(window->cellText(0, frmSecNewRpt::GradeColumn), QString());
        QVERIFY(window->txtClsTeachComment->toPlainText().isEmpty());
        // No topics are listed for the other term or type.
        QVERIFY(shownTopics(*window).isEmpty());
        window->cmdEdit->click();
        choose(*window, 0, frmSecNewRpt::GradeColumn, QStringLiteral("C"));
        choose(*window, 0, frmSecNewRpt::TargetColumn, QStringLiteral("C"));
        window->cmdSave->click();
        const QString second = changeTerm ? QStringLiteral("2|1|A|1001|2|1|3|SECONDARY HEAD|PRINCIPAL P|")
                                          : QStringLiteral("2|1|A|1001|3|2|3|SECONDARY HEAD|PRINCIPAL P|");
        QCOMPARE(heads(), (QStringList{"1|1|A|1001|3|1|3|SECONDARY HEAD|PRINCIPAL P|First card", second}));
        QCOMPARE(cardLines(), (QStringList{"1|11|0|A|A|207", "2|11|0|C|C|207"}));

        // Back to the first: its card shows again.
        if (changeTerm)
            pickId(window->dbcTerm, kTerm1);
        else
            pickId(window->dbcExamType, kMidTerm);
        QCOMPARE(window->cellText(0, frmSecNewRpt::GradeColumn), QStringLiteral("A"));
        QCOMPARE(window->txtClsTeachComment->toPlainText(), QStringLiteral("First card"));
    }

    // Work Habits opens only while editing, for the current subject: the
    // year's habits, the head created when missing (no class teacher's
    // comment), one row per habit; a second save updates; a habit whose
    // description changed keeps one row; another subject shows its own grades.
    void workHabitGrades()
    {
        auto window = openWindow();
        testsupport::MessageLog log;
        chooseCard(*window);
        window->flxGrid->setCurrentCell(1, frmSecNewRpt::SubjectColumn);
        QVERIFY(!withWorkHabits(*window, [](frmSecRptWrkHabit&) {}));
        window->cmdEdit->click();

        QVERIFY(withWorkHabits(*window, [&](frmSecRptWrkHabit& habits) {
            QCOMPARE(habits.windowTitle(), QStringLiteral("Secondary Report Work Habits"));
            QCOMPARE(habits.txtSubjectDesc->text(), QStringLiteral("GEOMETRY"));
            QCOMPARE(habits.dbcStudent->currentId().toString(), QStringLiteral("1001"));
            QCOMPARE(habits.dbcClass->currentText(), QStringLiteral("FORM 1"));
            QVERIFY(!habits.Frame1->isEnabled() && !habits.Frame2->isEnabled());
            QCOMPARE(shownGrades(habits), (QStringList{"Neatness|", "Punctuality|"}));
            gradeHabit(habits, 0, QStringLiteral("G"));
            habits.cmdSave->click();
            QCOMPARE(log.last(), QStringLiteral("Transaction Saved Successfully"));
            QCOMPARE(log.messages().last().title, QStringLiteral("Report Card Work Habits"));
            QCOMPARE(heads(), QStringList{"1|1|A|1001|3|1|3|SECONDARY HEAD|PRINCIPAL P|~"});
            QCOMPARE(habitGrades(), (QStringList{"1|12|1|Neatness|G", "1|12|2|Punctuality|"}));
            gradeHabit(habits, 1, QStringLiteral("E"));
            habits.cmdSave->click();
        }));
        QCOMPARE(habitGrades(), (QStringList{"1|12|1|Neatness|G", "1|12|2|Punctuality|E"}));

        exec(QStringLiteral("UPDATE m_WrkHabits SET vWrkDesc = 'Tidiness' WHERE nWrkID = 1"));
        QVERIFY(withWorkHabits(*window, [&](frmSecRptWrkHabit& habits) {
            QCOMPARE(shownGrades(habits), (QStringList{"Tidiness|G", "Punctuality|E"}));
            gradeHabit(habits, 0, QStringLiteral("E"));
            // Cancel asks; No keeps the window and its grades.
            log.answerNext(ui::MsgAnswer::No);
            habits.cmdCancel->click();
            QCOMPARE(log.last(), QStringLiteral("Do you really want to undo the changes made?"));
            QVERIFY(habits.isVisible());
            habits.cmdSave->click();
            log.answerNext(ui::MsgAnswer::Yes);
            habits.cmdCancel->click();
            QVERIFY(!habits.isVisible());
        }));
        QCOMPARE(habitGrades(), (QStringList{"1|12|1|Tidiness|E", "1|12|2|Punctuality|E"}));

        window->flxGrid->setCurrentCell(0, frmSecNewRpt::SubjectColumn);
        QVERIFY(withWorkHabits(*window, [&](frmSecRptWrkHabit& habits) {
            QCOMPARE(shownGrades(habits), (QStringList{"Tidiness|", "Punctuality|"}));
        }));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM SecNewRptCrdHead")), 1);
    }

    // A failure in the last statement of a save leaves nothing of it: no
    // head, no rows; the failure is shown and the card window stays editing.
    void failedSaveLeavesNothing_data()
    {
        QTest::addColumn<bool>("workHabits");
        QTest::newRow("card, its last topic") << false;
        QTest::newRow("work habits, the last habit") << true;
    }
    void failedSaveLeavesNothing()
    {
        QFETCH(bool, workHabits);
        auto window = openWindow();
        testsupport::MessageLog log;
        editFirstCardGradedA(*window);
        window->flxGrid->setCurrentCell(0, frmSecNewRpt::SubjectColumn);
        if (workHabits) {
            stafftest::refuseInserts(QStringLiteral("SecNewRptCrdDetWrkHabit"), QStringLiteral("NEW.nfkWrkID = 2"));
            QVERIFY(withWorkHabits(*window, [&](frmSecRptWrkHabit& habits) {
                gradeHabit(habits, 0, QStringLiteral("G"));
                gradeHabit(habits, 1, QStringLiteral("E"));
                habits.cmdSave->click();
                QCOMPARE(log.messages().last().title, QStringLiteral("Report Card Work Habits"));
            }));
        } else {
            stafftest::refuseInserts(QStringLiteral("SecNewRptCrdDetTopicCvd"), QStringLiteral("NEW.nfkTopicDetID = 2"));
            window->cmdSave->click();
            QCOMPARE(log.messages().last().title, QStringLiteral("SECONDARY REPORT CARD"));
            QVERIFY(window->mbEditing);
        }
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QVERIFY(!log.texts().contains(QStringLiteral("Record Saved Successfully")));
        QVERIFY(!log.texts().contains(QStringLiteral("Transaction Saved Successfully")));
        QVERIFY(heads().isEmpty());
        QVERIFY(cardLines().isEmpty());
        QVERIFY(topicsCovered().isEmpty());
        QVERIFY(habitGrades().isEmpty());
    }
};

} // namespace tst_sec_new_report_card

SCHOOL_TEST_MAIN(tst_sec_new_report_card::SecNewReportCardTest)
#include "tst_sec_new_report_card.moc"
