/*
 * Drives the topic entry window through its own methods, buttons and keys, then checks both what
 * it shows and what the Topic table holds. A test usually moves the window from browsing into
 * entering, editing or finding, fills its boxes, calls save or delete, and compares the logged
 * messages, the window's mode and the stored rows. The helpers put a window into a known state,
 * and most checks of stored data read the database directly instead of trusting the screen. Two
 * tests run a second writer beside the window, to show that a duplicate title or a topic in use is
 * still caught when the other change comes during the call.
 */
#include "plan_fixture.h"

#include "lesson_plans/plans.h"
#include "lesson_plans/topic_window.h"
#include "lesson_plans/topics.h"
#include "platform/ui/lookup_combo.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_topics {

using lesson_plans::frmTopicDetails;
using namespace planfixture;

namespace {

// Reads the title straight from the table, blanks and letter case as stored. A topic that is not
// there gives an empty text, which is how the delete test sees that the row is gone.
QString storedTitle(int id)
{
    return modMain::gcnMain().scalar(QStringLiteral("SELECT ttopicname FROM Topic WHERE ntopicid = ?"), {id}).toString();
}

// A new topic typed in: class, subject, title and two notes.
void enterTopic(frmTopicDetails& window, int subjectId, const QString& title, const QString& aims)
{
    // NewRecord comes first because it opens the boxes for entry, and the class is picked before
    // the subject because picking a class is what fills the subject list. Saving is left to the
    // caller, so that a test can change the entry or look at it beforehand.
    window.NewRecord();
    pickId(window.cmbClass, kGrade1);
    pickId(window.cmbSubject, subjectId);
    window.txtTitle->setText(title);
    window.setNoteText(0, aims);
    window.setNoteText(11, QStringLiteral("page 4"));
}

// Find, the topic's id typed in, and looked up as the id box does.
void showTopic(frmTopicDetails& window, const QString& id)
{
    // Find mode makes the id box writable. Setting the text alone looks nothing up, so the lookup
    // is called by hand here; findById sends the Return key to cover the keyboard path.
    window.FindRecord();
    window.txttopicid->setText(id);
    window.lookUpTypedId();
}

// The mode alone would not show that the controls followed it, so this also wants New enabled,
// Save disabled and the topic's frame closed to typing.
bool browsing(const frmTopicDetails& window)
{
    return window.mode() == frmTopicDetails::Browsing && window.cmdOprn.newButton()->isEnabled()
        && !window.cmdOprn.saveButton()->isEnabled() && !window.fmeTopic->isEnabled();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name.
class TopicsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before each test and again before each data row, so no topic is left from an
        // earlier one and the ids start from 1 again.
        testsupport::resetDatabase();
        addSchool();
    }

    // The class's subjects are the sub-subjects of its subjects, each once
    // whatever the years; a class without any lists none.
    void subjectsOfAClass()
    {
        frmTopicDetails window;
        QCOMPARE(comboTexts(window.cmbClass), (QStringList{"GRADE 1", "GRADE 2"}));
        QVERIFY(!window.fmeHeader->isEnabled());
        window.NewRecord();
        pickId(window.cmbClass, kGrade1);
        QCOMPARE(comboTexts(window.cmbSubject), (QStringList{"CHEMISTRY", "PHYSICS"}));
        // The subjects are deleted while the window is open. The empty list for GRADE 2 therefore
        // also shows that the window does not go on offering subjects removed since it was opened.
        exec(QStringLiteral("DELETE FROM Subjects WHERE nMainId = 20"));
        pickId(window.cmbClass, kGrade2);
        QCOMPARE(window.cmbSubject->count(), 0);
    }

    // New, a duplicate refused, the same title under another subject, an edit
    // that keeps its id and title, an edit refused as a duplicate, and delete.
    void newEditDuplicateDelete()
    {
        // The log stands before the window does anything, so that it records the messages the
        // window gives and supplies the answers to its questions.
        testsupport::MessageLog log;
        frmTopicDetails window;
        window.show();
        enterTopic(window, kPhysics, QStringLiteral("Newton's laws"), QStringLiteral("forces"));
        window.SaveRecord();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window.txttopicid->text(), QStringLiteral("1"));
        QVERIFY(browsing(window));
        const std::optional<lesson_plans::TopicRecord> stored = lesson_plans::findTopic(modMain::gcnMain(), 1);
        QVERIFY(stored);
        QCOMPARE(stored->title, QStringLiteral("Newton's laws"));
        QCOMPARE(stored->notes.at(0), QStringLiteral("forces"));
        QCOMPARE(stored->notes.at(11), QStringLiteral("page 4"));
        QCOMPARE(stored->notes.at(5), QString()); // an empty box is an empty text, not Null
        // Counted in SQL because the comparison above can't tell the two apart: a null QString
        // equals an empty one, so a Null column would pass there.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Topic WHERE trecap IS NULL")), 0);

        // The same title, trimmed and in other letters, under the same class and subject.
        enterTopic(window, kPhysics, QStringLiteral("  NEWTON'S LAWS "), QString());
        window.SaveRecord();
        QCOMPARE(log.texts(), QStringList{"Same Title Exist For Same Class and Subject"});
        QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Topic")), 1);
        QCOMPARE(window.mode(), frmTopicDetails::Entering); // the entry stays open to be corrected
        QVERIFY(window.cmdOprn.saveButton()->isEnabled());
        // Emptied so that the check after the next save sees that save's messages alone.
        log.clear();
        // The refused entry is still open, so changing the subject is enough to save it. Title,
        // class and subject together make a duplicate, and the same title under chemistry is
        // stored as topic 2.
        pickId(window.cmbSubject, kChemistry);
        window.SaveRecord();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(window.txttopicid->text(), QStringLiteral("2"));

        // Editing topic 1 with its own title keeps its id.
        showTopic(window, QStringLiteral("1"));
        // The duplicate check must leave out the topic being edited, or topic 1 would be refused
        // for its own title. The count staying at 2 shows that the save updated the row instead of
        // adding one.
        window.EditRecord();
        window.setNoteText(0, QStringLiteral("forces and motion"));
        window.SaveRecord();
        QVERIFY(log.messages().isEmpty());
        QVERIFY(browsing(window));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Topic")), 2);
        QCOMPARE(lesson_plans::findTopic(modMain::gcnMain(), 1)->notes.at(0), QStringLiteral("forces and motion"));

        // Topic 2 moved to physics under topic 1's title is refused and stays as stored.
        showTopic(window, QStringLiteral("2"));
        window.EditRecord();
        pickId(window.cmbSubject, kPhysics);
        window.txtTitle->setText(QStringLiteral("newton's laws"));
        window.SaveRecord();
        QCOMPARE(log.texts(), QStringList{"Same Title Exist For Same Class and Subject"});
        // The blanks and capitals typed earlier are still there: trimming and ignoring case serve
        // the comparison, while the title is stored as typed.
        QCOMPARE(storedTitle(2), QStringLiteral("  NEWTON'S LAWS "));
        QCOMPARE(count(QStringLiteral("SELECT nsubjectid FROM Topic WHERE ntopicid = 2")), kChemistry);
        // Cancelling drops the refused edit and clears the id box, so no topic is shown. The
        // delete step below depends on that.
        window.CancelOperation();
        QVERIFY(browsing(window));
        QVERIFY(window.txttopicid->text().isEmpty());

        // Delete: with no topic shown it asks for one; No keeps it; Yes removes it.
        log.clear();
        // With no topic shown, Delete asks no question. It gives the message and switches to find
        // mode with the id box open, so the id can be typed at once.
        window.DeleteRecord();
        QCOMPARE(log.texts(), QStringList{"First Find a topic to Delete"});
        QCOMPARE(window.mode(), frmTopicDetails::Finding);
        QVERIFY(!window.txttopicid->isReadOnly());
        window.txttopicid->setText(QStringLiteral("2"));
        window.lookUpTypedId();
        log.clear();
        // The No serves one question. The second DeleteRecord asks again with no answer queued,
        // and the log's default lets the deletion go ahead.
        log.answerNext(ui::MsgAnswer::No);
        window.DeleteRecord();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Topic")), 2);
        window.DeleteRecord();
        QCOMPARE(log.texts(), (QStringList{"Delete the record (Y/N)?", "Delete the record (Y/N)?"}));
        QCOMPARE(storedTitle(2), QString());
        QVERIFY(window.txttopicid->text().isEmpty());

        // The largest id deleted is given again.
        enterTopic(window, kChemistry, QStringLiteral("Acids"), QString());
        window.SaveRecord();
        // Only topic 1 is left after the delete, so the next id is 1 + 1 = 2, not 3.
        QCOMPARE(window.txttopicid->text(), QStringLiteral("2"));
    }

    // A topic naming a class or subject gone under an earlier release, or a
    // subject the class no longer offers, shows it (by its words when gone)
    // and is saved again with it as it stands; a new topic is not offered it.
    void keptClassOrSubject_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("shownClass");
        QTest::addColumn<QString>("shownSubject");
        QTest::newRow("class gone") << "Classes" << "nclassid = 1" << "class 1 - no longer exists" << "PHYSICS";
        QTest::newRow("subject gone") << "Subjects" << "nsubjectid = 11" << "GRADE 1" << "subject 11 - no longer exists";
        // Here the class and the subject both still exist and just the link between them is
        // deleted, so both names can be read although the class's list no longer holds PHYSICS.
        QTest::newRow("subject no longer offered") << "ClassSubjects" << "nclassid = 1" << "GRADE 1" << "PHYSICS";
    }
    void keptClassOrSubject()
    {
        QFETCH(QString, table);
        QFETCH(QString, where);
        QFETCH(QString, shownClass);
        QFETCH(QString, shownSubject);
        addTopics(1, 1, kGrade1, kPhysics, QStringLiteral("Motion"));
        // The row is removed while topic 1 goes on naming it, and before the window is made, so
        // the window never had the deleted name in its lists.
        testsupport::deleteAsEarlierRelease(table, where);
        testsupport::MessageLog log;
        frmTopicDetails window;
        window.show();
        showTopic(window, QStringLiteral("1"));
        QCOMPARE(window.cmbClass->currentText(), shownClass);
        QCOMPARE(window.cmbSubject->currentText(), shownSubject);
        window.EditRecord();
        window.setNoteText(0, QStringLiteral("speed"));
        window.SaveRecord();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join('\n')));
        // The same ids are expected for all three rows: whatever words the boxes showed, the save
        // must write back class 1 and subject 11 along with the changed note.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Topic WHERE ntopicid = 1 AND nclassid = 1 AND nsubjectid = 11 "
                                      "AND taims = 'speed'")),
                 1);

        // The entry added for the old topic must not linger. With no class selected, a title alone
        // is refused, and that is the first message in this log.
        window.NewRecord();
        QCOMPARE(window.cmbClass->currentIndex(), -1);
        QCOMPARE(window.cmbClass->findText(QStringLiteral("class 1 - no longer exists")), -1);
        window.txtTitle->setText(QStringLiteral("Light"));
        window.SaveRecord();
        QCOMPARE(log.texts(), QStringList{"Please select a class"});
    }

    // Another workstation stores the same title for the class and subject
    // while this one saves: the title is stored once and this window says so.
    void titleStoredMeanwhile()
    {
        // Two writers are at work here, so the test moves to the shared database and sets the
        // school up again there.
        testsupport::resetSharedDatabase();
        addSchool();
        testsupport::MessageLog log;
        frmTopicDetails window;
        window.show();
        enterTopic(window, kPhysics, QStringLiteral("Optics"), QString());
        {
            testsupport::HeldTransaction other(
                [] {
                    lesson_plans::TopicRecord topic;
                    // Differs from the window's "Optics" in case and by a trailing blank, so the
                    // clash is found only if titles are compared trimmed and without regard to
                    // case.
                    topic.title = QStringLiteral("OPTICS ");
                    topic.classId = kGrade1;
                    topic.subjectId = kPhysics;
                    if (lesson_plans::insertTopic(modMain::gcnMain(), topic) != lesson_plans::TopicSave::Saved)
                        throw std::runtime_error("not stored");
                },
                300);
            // Saves while the other transaction is under way. The user must get the ordinary
            // duplicate message and keep the entry open, not a database error.
            window.SaveRecord();
            // Waits for the other writer and takes its error text, empty when it succeeded.
            // Without this a failed insert there could go unnoticed and the count below would mean
            // little.
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.texts(), QStringList{"Same Title Exist For Same Class and Subject"});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Topic")), 1);
        QCOMPARE(window.mode(), frmTopicDetails::Entering);
    }

    // A topic that a plan names stays: the window's Delete is refused naming
    // the plans, whether the plan was stored before or is saved at another
    // workstation while this one deletes.
    void topicOfAPlanIsKept_data()
    {
        QTest::addColumn<bool>("savedMeanwhile");
        QTest::newRow("plan stored before") << false;
        QTest::newRow("plan saved meanwhile") << true;
    }
    void topicOfAPlanIsKept()
    {
        QFETCH(bool, savedMeanwhile);
        testsupport::resetSharedDatabase();
        addSchool();
        addTopics(1, 1, kGrade1, kPhysics, QStringLiteral("Motion"));
        // Kept as a lambda so that both rows store the same plan, either directly before the
        // window opens or inside the held transaction. The {1} at the end is the list of topics,
        // naming the one added above.
        const auto planSaves = [] {
            lesson_plans::PlanSelection selection;
            selection.yearId = kYear;
            selection.classId = kGrade1;
            selection.division = QStringLiteral("A");
            selection.subjectId = kPhysics;
            selection.teacherCode = kSmith;
            selection.month = 10;
            selection.week = QStringLiteral("Week 1");
            lesson_plans::savePlan(modMain::gcnMain(), lesson_plans::PlanKind::Week, 0, selection, {1});
        };
        if (!savedMeanwhile)
            planSaves();
        testsupport::MessageLog log;
        frmTopicDetails window;
        window.show();
        showTopic(window, QStringLiteral("1"));
        {
            // Left empty when the plan is already stored, so both rows go through the same delete.
            std::optional<testsupport::HeldTransaction> other;
            if (savedMeanwhile)
                other.emplace(planSaves, 300);
            window.DeleteRecord();
            if (other)
                QCOMPARE(other->finish(), QString());
        }
        // The question comes first and is answered Yes, so the refusal comes from the delete
        // itself and not from the user. The topic is named "Motion 1" because addTopics numbers
        // its titles.
        QCOMPARE(log.texts(), (QStringList{"Delete the record (Y/N)?",
                                           "The topic \"Motion 1\" is used by week plans: PHYSICS in GRADE 1 A: it cannot be deleted."}));
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QCOMPARE(storedTitle(1), QStringLiteral("Motion 1"));
        // The plan's own line must survive too: a delete that cleared the plan's reference to get
        // through would fail here.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM WeekPlanDtls WHERE nTopicID = 1")), 1);
    }

    void checksBeforeSaving_data()
    {
        QTest::addColumn<bool>("hasClass");
        QTest::addColumn<bool>("hasSubject");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // This row lacks a subject as well, yet one message is expected: the checks run class,
        // subject, title and stop at the first that fails.
        QTest::newRow("no class") << false << false << "T" << "Please select a class";
        QTest::newRow("no subject") << true << false << "T" << "Please select a subject";
        // Three blanks, not an empty text, so the title has to be trimmed before it is tested.
        QTest::newRow("blank title") << true << true << "   " << "Title can't be left blank!";
    }
    void checksBeforeSaving()
    {
        QFETCH(bool, hasClass);
        QFETCH(bool, hasSubject);
        QFETCH(QString, title);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        frmTopicDetails window;
        window.NewRecord();
        // A box not picked here stays unselected, as NewRecord leaves it.
        if (hasClass)
            pickId(window.cmbClass, kGrade1);
        if (hasSubject)
            pickId(window.cmbSubject, kPhysics);
        window.txtTitle->setText(title);
        window.SaveRecord();
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(window.mode(), frmTopicDetails::Entering);
        QVERIFY(window.fmeTopic->isEnabled());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Topic")), 0);
    }

    // Finding by a typed id (an unknown one says so and stays in find mode), and
    // from the list of every topic in id order.
    void findById()
    {
        // Gives topics 1 and 2, "Motion 1" and "Motion 2", and then topic 7, "Verbs 1". The gap in
        // the ids keeps a list row from being mistaken for an id.
        addTopics(1, 2, kGrade1, kPhysics, QStringLiteral("Motion"));
        addTopics(7, 1, kGrade2, kGrammar, QStringLiteral("Verbs"));
        testsupport::MessageLog log;
        frmTopicDetails window;
        window.show();
        window.EditRecord();
        QCOMPARE(log.texts(), QStringList{"First Find a topic to Edit"});
        QCOMPARE(window.mode(), frmTopicDetails::Finding);
        QVERIFY(window.cmdOprn.cancelButton()->isEnabled());
        QVERIFY(!window.cmdOprn.newButton()->isEnabled());
        log.clear();

        window.txttopicid->setText(QStringLiteral("99"));
        QTest::keyClick(window.txttopicid, Qt::Key_Return);
        QCOMPARE(log.texts(), QStringList{"Topic Id not found"});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Exclamation);
        QCOMPARE(window.mode(), frmTopicDetails::Finding);
        // The unknown id is cleared from the box, so another can be typed without deleting it
        // first.
        QVERIFY(window.txttopicid->text().isEmpty());
        log.clear();

        window.txttopicid->setText(QStringLiteral("7"));
        QTest::keyClick(window.txttopicid, Qt::Key_Return);
        QVERIFY(browsing(window));
        QCOMPARE(window.txtTitle->text(), QStringLiteral("Verbs 1"));
        QCOMPARE(window.cmbClass->currentText(), QStringLiteral("GRADE 2"));
        QCOMPARE(window.cmbSubject->currentText(), QStringLiteral("GRAMMAR"));
        QVERIFY(window.txttopicid->isReadOnly());

        window.FindRecord();
        // The Down key in the id box opens the list. Its three rows are the 2 + 1 topics added
        // above, so row 2, counted from 0, holds id 7.
        QTest::keyClick(window.txttopicid, Qt::Key_Down);
        QVERIFY(window.mshshow->isVisible());
        QCOMPARE(window.mshshow->rowCount(), 3);
        QCOMPARE(window.mshshow->item(2, 0)->text(), QStringLiteral("7"));
        QTest::keyClick(window.mshshow, Qt::Key_Escape);
        QVERIFY(!window.mshshow->isVisible());
        // Escape closed the list without choosing and left find mode on, so the list can be opened
        // again. Row 1 is the second topic, id 2, and clicking it shows that topic and returns to
        // browsing.
        window.showTopicList();
        window.mshshow->setCurrentCell(1, 0);
        window.mshshow_Click();
        QVERIFY(!window.mshshow->isVisible());
        QCOMPARE(window.txttopicid->text(), QStringLiteral("2"));
        QCOMPARE(window.txtTitle->text(), QStringLiteral("Motion 2"));
        QVERIFY(browsing(window));
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join(QLatin1Char('|'))));
    }
};

} // namespace tst_topics

// Supplies the program's main for this test class. The moc file is included after it because the
// class with Q_OBJECT is declared in this .cpp and not in a header.
SCHOOL_TEST_MAIN(tst_topics::TopicsTest)
#include "tst_topics.moc"
