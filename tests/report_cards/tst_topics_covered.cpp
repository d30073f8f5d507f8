/*
 * Drives the topics-covered window through its own lists, grid, menu actions and buttons, and
 * checks the result both in the grid and in the database tables behind it. A typical test stores
 * lists with store, opens the window, picks the five values of a TopicListKey with choose, clicks
 * Edit before changing the grid, and then compares shown with storedLists and storedTopics. State
 * passes between the steps only through the connection modMain::gcnMain, so init resets and
 * reseeds the database before each test. Expected ids such as list 1 and topic 2 rest on that
 * fresh start and on the order of the store calls. A MessageLog takes the message boxes, and so
 * has to exist before the click that raises one.
 */
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "report_cards/sec_new_report_card.h"
#include "report_cards/topics_covered.h"
#include "report_cards/topics_covered_window.h"
#include "platform/ui/modal.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "../staff/refused_inserts.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_topics_covered {

using report_cards::frmTopicCoverRptCard;
using report_cards::TopicListKey;

namespace {

using reportcardtest::entries;
using reportcardtest::exec;

// The largest signed 32-bit value. A list stored under it leaves no higher id for the next one,
// which aFailedSaveLeavesNothing uses to make a save fail.
constexpr int kLargestId = 2147483647;
const QString kTitle = QStringLiteral("TOPICS COVERED");
const QString kChooseAll = QStringLiteral("Please select values in all the drop down before proceeding");

// Year 2026-2027, FORM 1, TERM 1, MID TERM, PHYSICS.
const TopicListKey kPhysics{3, 1, 1, 1, 11};

std::unique_ptr<frmTopicCoverRptCard> openWindow()
{
    return reportcardtest::openWindow<frmTopicCoverRptCard>(QStringLiteral("frmTopicCoverRptCard"));
}

// The index is 0 year, 1 class, 2 term, 3 assessment type, 4 subject. The ids in choose and the
// numbers in the data rows of editNeedsEveryChoice and changingAChoiceReadsItsList follow the same
// order, so all of them change together. The index is not checked and must stay within 0 to 4.
ui::LookupCombo* list(frmTopicCoverRptCard& window, int choice)
{
    ui::LookupCombo* lists[5] = {window.dbcYear, window.dbcClass, window.dbcTerm, window.dbcExamType,
                                 window.dbcSubjects};
    return lists[choice];
}

// Selects from the first list to the last. The subject has to come after year and class, because
// the subject list is filled from those two and holds no entries before both are set. A selection
// that fails reports the index of its list, so "4" points to the subject.
void choose(frmTopicCoverRptCard& window, const TopicListKey& key)
{
    const int ids[5] = {key.yearId, key.classId, key.termId, key.examTypeId, key.subjectId};
    for (int choice = 0; choice < 5; ++choice)
        QVERIFY2(list(window, choice)->selectId(ids[choice]), qPrintable(QString::number(choice)));
}

// The grid as shown, one description a row.
QStringList shown(const frmTopicCoverRptCard& window)
{
    // Reads the cell items of column 0, so the result is what the grid holds at this moment, saved
    // or not. An empty grid gives an empty list.
    QStringList rows;
    for (int row = 0; row < window.dgdTopicDetails->rowCount(); ++row)
        rows << window.dgdTopicDetails->item(row, 0)->text();
    return rows;
}

// "Add" from the grid's popup, then the topic typed into the new row's cell.
void addTopic(frmTopicCoverRptCard& window, const QString& text)
{
    // The window must be in edit, as it is in each test that calls this. The action puts the new
    // row at the end, so the row count is read after the trigger and the editor is looked for in
    // the last row. That cell is edited through a line edit laid over it, not through its item,
    // which is why the text goes into the widget.
    window.mnuAdd->trigger();
    QTableWidget* grid = window.dgdTopicDetails;
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(grid->rowCount() - 1, 0)));
    QVERIFY(editor);
    editor->setText(text);
}

// Every stored topic, "list id|number|description", by list and number.
QStringList storedTopics()
{
    // Sorting by list and number gives the rows a fixed order, so a plain list comparison works. A
    // topic without text comes out with nothing after the second bar, as "1|2|".
    QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral(
        "SELECT nTopicIDHdr, nTopicDetID, vTopicDesc FROM m_TopicDetailsDet ORDER BY nTopicIDHdr, nTopicDetID"));
    QStringList found;
    while (rows.next())
        found << QStringLiteral("%1|%2|%3").arg(rows.value(0).toInt()).arg(rows.value(1).toInt()).arg(rows.value(2).toString());
    return found;
}

// Every stored list, "id|year|class|term|type|subject", by id.
QStringList storedLists()
{
    QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral(
        "SELECT nTopicID, nYearId, nClassID, nTermId, nExamTypeID, nSubjectID FROM m_TopicDetailsHdr ORDER BY nTopicID"));
    QStringList found;
    while (rows.next()) {
        QStringList values;
        for (int column = 0; column < 6; ++column)
            values << QString::number(rows.value(column).toInt());
        found << values.join(QLatin1Char('|'));
    }
    return found;
}

// Goes through saveTopicList, the production function, not through SQL. The entries carry 0 as
// their number and get their real ones in the save: storing Motion, Energy and Waves as the first
// list gives 1|1, 1|2 and 1|3. A second call with another key makes list 2.
void store(const TopicListKey& key, const QStringList& topics)
{
    QVector<report_cards::TopicEntry> entries;
    for (const QString& topic : topics)
        entries.append({0, topic});
    report_cards::saveTopicList(modMain::gcnMain(), key, entries);
}

// Two classes, two terms and two assessment types of the signed-in year, and
// the subjects of FORM 1.
void seedSchool()
{
    // The order runs from years, classes and subjects to the rows that name them by id: terms name
    // a year, and ClassSubjects names a year, a class and a subject.
    reportcardtest::seedAcademicYears();
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'FORM 1', 3), (2, 'FORM 2', 3)"));
    // Both terms belong to year 3. The year case of changingAChoiceReadsItsList still keeps term 1
    // when it moves to year 2, so the chosen term is expected to outlast a change of year.
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES "
                        "(1, 'TERM 1', ?, ?, 3), (2, 'TERM 2', ?, ?, 3)"),
         {QDate(2026, 1, 5), QDate(2026, 4, 1), QDate(2026, 5, 5), QDate(2026, 8, 1)});
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'MID TERM'), (2, 'END TERM')"));
    // Science and languages with their sub-subjects; art has none.
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(10, 'SCIENCE', 'SCI', 0), (11, 'PHYSICS', 'PHY', 10), (12, 'BIOLOGY', 'BIO', 10), "
                        "(20, 'LANGUAGES', 'LNG', 0), (21, 'FRENCH', 'FRE', 20), (30, 'ART', 'ART', 0)"));
    // FORM 1 takes science in two groups this year, languages only last year.
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(3, 1, 0, 10, 5), (3, 1, 5, 10, 5), (3, 1, 0, 30, 2), (2, 1, 0, 10, 5), "
                        "(2, 1, 0, 20, 3), (3, 2, 0, 10, 5)"));
}

} // namespace

class TopicsCoveredTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test and again before each data row, so no row sees the lists
    // or ids another one left behind.
    void init()
    {
        testsupport::resetDatabase();
        seedSchool();
    }

    void opensModallyFromTheSetupMenu()
    {
        QStringList modal;
        // Showing a dialog modally would block the test until someone closed it. This runner notes
        // the dialog's name, shows it without waiting and returns at once, so the menu click comes
        // back with the window still open.
        ui::setModalRunner([&modal](QDialog* dialog) {
            modal << dialog->objectName();
            dialog->show();
            return 0;
        });
        shell::mdiORVIK main;
        main.show();
        main.clickMenu(QStringLiteral("mnuExamTopicCovered"));
        // The lambda holds a reference to the local modal, so it is taken out before the first
        // check: a failing QCOMPARE leaves the function at once and would keep a runner that
        // points to a dead variable.
        ui::setModalRunner(nullptr);
        QCOMPARE(modal, QStringList{"frmTopicCoverRptCard"});
        QWidget* window = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmTopicCoverRptCard"));
        QVERIFY(window);
        QCOMPARE(window->parentWidget(), &main);
        QCOMPARE(window->windowTitle(), QStringLiteral("Topics Covered"));
        delete window;
    }

    void subjectsAreTheYearsSubSubjectsOnce()
    {
        auto window = openWindow();
        QVERIFY(window);
        window->dbcClass->selectId(1);
        QVERIFY(entries(window->dbcSubjects).isEmpty());  // no year yet
        // FORM 1 has SCIENCE twice in year 3, in groups 0 and 5, yet its sub-subjects appear once
        // each, sorted by name. ART is taken too but has no sub-subjects and adds nothing, and
        // main subjects are not listed themselves.
        window->dbcYear->selectId(3);
        QCOMPARE(entries(window->dbcSubjects), (QStringList{"BIOLOGY", "PHYSICS"}));
        // Year 2 has SCIENCE and LANGUAGES for FORM 1, so FRENCH joins the two sciences. The class
        // was picked before the year here, which shows that a change of year alone refills the
        // subjects.
        window->dbcYear->selectId(2);
        QCOMPARE(entries(window->dbcSubjects), (QStringList{"BIOLOGY", "FRENCH", "PHYSICS"}));
    }

    void topicsAreNumberedWithinTheirList()
    {
        testsupport::MessageLog log;
        auto window = openWindow();
        choose(*window, kPhysics);
        window->cmdEdit->click();
        QVERIFY(window->isEditing());
        addTopic(*window, QStringLiteral("Motion"));
        addTopic(*window, QStringLiteral("Newton's laws"));
        window->cmdSave->click();
        QCOMPARE(log.last(), QStringLiteral("Transaction saved successfully"));
        QVERIFY(!window->isEditing());

        // Changing the subject outside edit reads the list for the new key. Biology has none
        // stored yet, so the grid empties and the physics topics do not stay behind.
        window->dbcSubjects->selectId(12);
        QVERIFY(shown(*window).isEmpty());
        window->cmdEdit->click();
        addTopic(*window, QStringLiteral("Cells"));
        window->cmdSave->click();

        // Back on physics: a stored topic changed in place, one added after it.
        window->dbcSubjects->selectId(11);
        QCOMPARE(shown(*window), (QStringList{"Motion", "Newton's laws"}));
        window->cmdEdit->click();
        // Writing into an existing item keeps the topic's number: row 0 stays topic 1 with new
        // text, while the added Energy becomes 3, one after the highest number of its list.
        window->dgdTopicDetails->item(0, 0)->setText(QStringLiteral("Speed and motion"));
        addTopic(*window, QStringLiteral("Energy"));
        window->cmdSave->click();

        // Saving physics a second time reuses list 1 and adds no new header. Cells is topic 1 of
        // list 2, so numbering starts again in each list.
        QCOMPARE(storedLists(), (QStringList{"1|3|1|1|1|11", "2|3|1|1|1|12"}));
        QCOMPARE(storedTopics(),
                 (QStringList{"1|1|Speed and motion", "1|2|Newton's laws", "1|3|Energy", "2|1|Cells"}));
        QCOMPARE(shown(*window), (QStringList{"Speed and motion", "Newton's laws", "Energy"}));

        // What the report card reads.
        const QVector<report_cards::TopicLine> lines = report_cards::topicLines(modMain::gcnMain(), kPhysics);
        // The lines come back in number order, so index 2 is the third topic, Energy, with its
        // list id and number.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(2).topicListId, 1);
        QCOMPARE(lines.at(2).topicNumber, 3);
        QCOMPARE(lines.at(2).description, QStringLiteral("Energy"));
    }

    void editNeedsEveryChoice_data()
    {
        QTest::addColumn<int>("unchosen");
        QTest::newRow("year") << 0;
        QTest::newRow("class") << 1;
        QTest::newRow("term") << 2;
        QTest::newRow("assessment type") << 3;
        QTest::newRow("subject") << 4;
    }

    void editNeedsEveryChoice()
    {
        QFETCH(int, unchosen);
        testsupport::MessageLog log;
        auto window = openWindow();
        choose(*window, kPhysics);
        // Starting from a full set and clearing one list proves that a single gap is enough to
        // refuse Edit. Comparing the whole log afterwards also proves that just one message
        // appears.
        list(*window, unchosen)->setCurrentIndex(-1);
        window->cmdEdit->click();
        QCOMPARE(log.texts(), QStringList{kChooseAll});
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().last().title, kTitle);
        QVERIFY(!window->isEditing());
        QVERIFY(!window->cmdSave->isEnabled());
    }

    void savingTwiceAddsNothing()
    {
        testsupport::MessageLog log;
        auto window = openWindow();
        choose(*window, kPhysics);
        window->cmdEdit->click();
        addTopic(*window, QStringLiteral("Motion"));
        // A row left without text is saved like the others and takes number 2. The second save
        // changes nothing in the grid, so both topics must keep their numbers and the list must
        // not be stored twice.
        addTopic(*window, QString());
        window->cmdSave->click();
        window->cmdEdit->click();
        window->cmdSave->click();
        QCOMPARE(storedLists().size(), 1);
        QCOMPARE(storedTopics(), (QStringList{"1|1|Motion", "1|2|"}));
        QCOMPARE(log.texts(), (QStringList{"Transaction saved successfully", "Transaction saved successfully"}));
    }

    void cancelReadsTheListAgain()
    {
        store(kPhysics, {QStringLiteral("Motion")});
        testsupport::MessageLog log;
        auto window = openWindow();
        choose(*window, kPhysics);
        QCOMPARE(shown(*window), QStringList{"Motion"});
        window->cmdEdit->click();
        // Both kinds of change are made before Cancel, an overwritten stored topic and an added
        // one, since the grid holds them differently: one in an item, the other in an editor.
        window->dgdTopicDetails->item(0, 0)->setText(QStringLiteral("Typed over"));
        addTopic(*window, QStringLiteral("Never saved"));
        window->cmdCancel->click();
        QVERIFY(!window->isEditing());
        QCOMPARE(shown(*window), QStringList{"Motion"});
        // Nothing of the cancelled edit comes back with the next save.
        window->cmdEdit->click();
        window->cmdSave->click();
        QCOMPARE(storedTopics(), QStringList{"1|1|Motion"});
    }

    void deleteRemovesTheChosenList()
    {
        store(kPhysics, {QStringLiteral("Motion"), QStringLiteral("Energy")});
        // A second list for the same year, class, term and type, differing only in the subject. It
        // proves that the deletion goes by the full key.
        store({3, 1, 1, 1, 12}, {QStringLiteral("Cells")});
        testsupport::MessageLog log;
        auto window = openWindow();
        choose(*window, kPhysics);

        // The first click is answered with No and must leave all three topics, two of physics and
        // one of biology. The next click has no answer set, and the log's default lets the
        // deletion go ahead.
        log.answerNext(ui::MsgAnswer::No);
        window->cmdDelete->click();
        QCOMPARE(storedTopics().size(), 3);

        window->cmdDelete->click();
        QCOMPARE(log.texts(), (QStringList{"You are about to delete the details. Do you want to proceed?",
                                           "You are about to delete the details. Do you want to proceed?",
                                           "Data deleted"}));
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Information);
        // The remaining list keeps id 2 after list 1 is gone.
        QCOMPARE(storedLists(), QStringList{"2|3|1|1|1|12"});
        QCOMPARE(storedTopics(), QStringList{"2|1|Cells"});
        QVERIFY(shown(*window).isEmpty());
    }

    void popupDeleteRemovesATopicAtOnce()
    {
        store(kPhysics, {QStringLiteral("Motion"), QStringLiteral("Energy"), QStringLiteral("Waves")});
        testsupport::MessageLog log;
        auto window = openWindow();
        choose(*window, kPhysics);
        window->cmdEdit->click();
        // The popup's Delete acts on the current cell, so the row is set first. Row 1 is Energy,
        // and the question names it.
        window->dgdTopicDetails->setCurrentCell(1, 0);
        window->mnuDelete->trigger();
        // The question is the last message, so a deletion that succeeds says nothing more. The
        // text has to match to the character, including the line feed that comes before the
        // carriage return.
        QCOMPARE(log.last(), QStringLiteral("Do you want to delete the Topic \n\rEnergy"));
        window->cmdCancel->click();
        // Cancel does not bring Energy back, because it was deleted from the table as soon as the
        // question was answered. Waves keeps number 3 and is not moved up to 2, so a number
        // already recorded elsewhere still means the same topic.
        QCOMPARE(storedTopics(), (QStringList{"1|1|Motion", "1|3|Waves"}));
        QCOMPARE(shown(*window), (QStringList{"Motion", "Waves"}));
    }

    // A topic a secondary report card records as covered stays, and so does
    // its list: the Delete button and the popup's Delete are refused naming
    // the cards, whether the card was stored before or is saved at another
    // workstation while the window deletes.
    void topicsOfACardAreKept_data()
    {
        // The two flags cross two ways of deleting with two moments of saving the card. The
        // refusal depends only on what is deleted, so both timings of a case expect the same text.
        QTest::addColumn<bool>("wholeList");
        QTest::addColumn<bool>("savedMeanwhile");
        QTest::addColumn<QString>("refusal");
        const QString list = QStringLiteral(
            "The list of topics covered \"1\" is used by secondary report cards of FORM 1 A (TERM 1): it cannot be deleted.");
        const QString topic =
            QStringLiteral("The topic \"Energy\" is recorded as covered on secondary report cards of FORM 1 A (TERM 1): "
                           "it cannot be deleted.");
        QTest::newRow("list, card stored before") << true << false << list;
        QTest::newRow("list, card saved meanwhile") << true << true << list;
        QTest::newRow("topic, card stored before") << false << false << topic;
        QTest::newRow("topic, card saved meanwhile") << false << true << topic;
    }
    void topicsOfACardAreKept()
    {
        QFETCH(bool, wholeList);
        QFETCH(bool, savedMeanwhile);
        QFETCH(QString, refusal);
        // This reset follows the one in init, so the school has to be seeded again before the
        // division and the topics are added.
        testsupport::resetSharedDatabase();
        seedSchool();
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
        store(kPhysics, {QStringLiteral("Motion"), QStringLiteral("Energy")});
        // Topic 2 of list 1, Energy, covered on a card of FORM 1 A.
        const auto cardSaves = [] {
            report_cards::saveSecNewCard(modMain::gcnMain(), {1, QStringLiteral("A"), 1, QStringLiteral("1001"), 1, 3},
                                         QString(), {}, {{1, 2}});
        };
        if (!savedMeanwhile)
            cardSaves();
        testsupport::MessageLog log;
        auto window = openWindow();
        choose(*window, kPhysics);
        // Only the popup's Delete needs edit and a current row, here row 1, Energy. The Delete
        // button works on the chosen list while the window is not in edit.
        if (!wholeList) {
            window->cmdEdit->click();
            window->dgdTopicDetails->setCurrentCell(1, 0);
        }
        {
            // Optional, because only the concurrent cases need a second transaction. It has to be
            // started before the click so that the deletion runs into a card that is being saved.
            std::optional<testsupport::HeldTransaction> other;
            if (savedMeanwhile)
                other.emplace(cardSaves, 300);
            if (wholeList)
                window->cmdDelete->click();
            else
                window->mnuDelete->trigger();
            // Waits for the other side and checks that it ended without an error. The card must be
            // stored by then, or the refusal would have nothing to name.
            if (other)
                QCOMPARE(other->finish(), QString());
        }
        QCOMPARE(log.last(), refusal);
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().last().title, kTitle);
        // A refusal must leave both sides whole: the two topics are still there, and the card
        // still records topic 2.
        QCOMPARE(storedTopics(), (QStringList{"1|1|Motion", "1|2|Energy"}));
        QCOMPARE(reportcardtest::queryRows(QStringLiteral("SELECT nfkTopicDetID FROM SecNewRptCrdDetTopicCvd")),
                 QStringList{"2"});
    }

    // A card recording a topic that another workstation deletes meanwhile is
    // refused naming it, and records nothing.
    void cardNamingATopicDeletedMeanwhileIsRefused()
    {
        testsupport::resetSharedDatabase();
        seedSchool();
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
        store(kPhysics, {QStringLiteral("Motion"), QStringLiteral("Energy")});
        QString refusal;
        {
            // The roles are the reverse of the previous test: the deletion of topic 2 in list 1
            // runs in the other transaction, and the card is saved from here.
            testsupport::HeldTransaction other([] { report_cards::deleteTopic(modMain::gcnMain(), 1, 2); }, 300);
            // The exception is caught so that its text can be compared. If the save went through,
            // refusal would stay empty and the comparison below would fail.
            try {
                report_cards::saveSecNewCard(modMain::gcnMain(), {1, QStringLiteral("A"), 1, QStringLiteral("1001"), 1, 3},
                                             QString(), {}, {{1, 2}});
            } catch (const std::exception& error) {
                refusal = db::describe(error);
            }
            // The deletion has to be finished before the tables are read, as the checks below
            // expect Energy to be gone.
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(refusal,
                 QStringLiteral("The topic 2 of the list of topics covered 1 was deleted: the report card is not saved."));
        QCOMPARE(storedTopics(), QStringList{"1|1|Motion"});
        QCOMPARE(reportcardtest::queryRows(QStringLiteral("SELECT count(*) FROM SecNewRptCrdDetTopicCvd")), QStringList{"0"});
    }

    void changingAChoiceReadsItsList_data()
    {
        // The choice is an index for list, and the id is the value picked there. Each row moves
        // one choice away from kPhysics and names the one topic stored under the resulting key.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("year") << 0 << 2 << QStringList{"last year"};
        QTest::newRow("class") << 1 << 2 << QStringList{"form two"};
        QTest::newRow("term") << 2 << 2 << QStringList{"term two"};
        QTest::newRow("assessment type") << 3 << 2 << QStringList{"end term"};
        QTest::newRow("subject") << 4 << 12 << QStringList{"biology"};
    }

    void changingAChoiceReadsItsList()
    {
        QFETCH(int, choice);
        QFETCH(int, id);
        QFETCH(QStringList, expected);
        // Five of the six lists differ from physics in exactly one value, and each has its own
        // text, so the grid shows which key was read. If a choice were left out of the look-up,
        // its case would still show "physics".
        store(kPhysics, {QStringLiteral("physics")});
        store({2, 1, 1, 1, 11}, {QStringLiteral("last year")});
        store({3, 2, 1, 1, 11}, {QStringLiteral("form two")});
        store({3, 1, 2, 1, 11}, {QStringLiteral("term two")});
        store({3, 1, 1, 2, 11}, {QStringLiteral("end term")});
        store({3, 1, 1, 1, 12}, {QStringLiteral("biology")});
        testsupport::MessageLog log;
        auto window = openWindow();
        choose(*window, kPhysics);
        QCOMPARE(shown(*window), QStringList{"physics"});
        // The other four choices must survive this change. That is why the seed gives FORM 1
        // science in year 2 and FORM 2 science in year 3: physics stays on offer in both cases.
        QVERIFY(list(*window, choice)->selectId(id));
        QCOMPARE(shown(*window), expected);
        // A save after the change writes the list shown back as it was.
        const QStringList before = storedTopics();
        // If the window kept the key of the earlier list, this save would write the shown topic
        // under physics. Comparing all stored topics would reveal that.
        window->cmdEdit->click();
        window->cmdSave->click();
        QCOMPARE(storedTopics(), before);
    }

    // The save fails at its last statement, or at the look-up of the new
    // list's id (no id left): nothing of it stays and the window stays in edit.
    void aFailedSaveLeavesNothing_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("noIdLeft");
        QTest::newRow("stored list, last topic refused") << true << false;
        QTest::newRow("new list, last topic refused") << false << false;
        QTest::newRow("new list, no id left") << false << true;
    }

    void aFailedSaveLeavesNothing()
    {
        QFETCH(bool, stored);
        QFETCH(bool, noIdLeft);
        if (stored)
            store(kPhysics, {QStringLiteral("Motion")});
        if (noIdLeft)
            exec(QStringLiteral("INSERT INTO m_TopicDetailsHdr (nTopicID, nYearId, nClassID, nTermId, nExamTypeID, "
                                "nSubjectID) VALUES (?, 3, 2, 1, 1, 11)"),
                 {kLargestId});
        else
            stafftest::refuseInserts(QStringLiteral("m_TopicDetailsDet"), QStringLiteral("NEW.vTopicDesc = 'Last'"));
        // Taken after the setup, so that the row with the largest id counts as already there.
        const QStringList listsBefore = storedLists();
        const QStringList topicsBefore = storedTopics();

        testsupport::MessageLog log;
        auto window = openWindow();
        choose(*window, kPhysics);
        window->cmdEdit->click();
        if (stored)
            window->dgdTopicDetails->item(0, 0)->setText(QStringLiteral("Changed"));
        addTopic(*window, QStringLiteral("New"));
        addTopic(*window, QStringLiteral("Last"));
        window->cmdSave->click();

        // A single critical message also rules out a success message after the failure.
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().last().title, kTitle);
        QCOMPARE(storedLists(), listsBefore);
        QCOMPARE(storedTopics(), topicsBefore);
        QVERIFY(window->isEditing());
        // The typed rows stay for another attempt: one stored topic and two added give 3, and a
        // new list has just the two added.
        QCOMPARE(shown(*window).size(), stored ? 3 : 2);
    }
};

} // namespace tst_topics_covered

// Stands outside the namespace, so the class is named in full. The .moc include after it is needed
// because a Q_OBJECT class defined in a source file gets its meta-object code from there.
SCHOOL_TEST_MAIN(tst_topics_covered::TopicsCoveredTest)
#include "tst_topics_covered.moc"
