/*
 * Checks the list of reception topics through its window and through ReceptionTopics::Replace,
 * against the rows kept in RecpMstr. The window edits a copy of the list in a grid: rows go in
 * from the two text boxes and come back out to them, and the table changes only when SaveRecord
 * puts the whole list in place of the stored one. Because comments refer to topics by id, the
 * stored list is compared with its ids, so a topic saved again under a new id fails even when its
 * text is right. Most tests start from the three topics stored by init().
 */
#include "assessment/reception_master_window.h"
#include "assessment/reception_topics.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_reception_topics {

using assessment::frmReceptionMstr;

namespace {

using programdb::exec;

// The stored list as "id topic|description", in id order.
QStringList storedTopics()
{
    QStringList rows;
    QSqlQuery query =
        modMain::gcnMain().exec(QStringLiteral("SELECT SubTopicID, SubTopicName, SubDesc FROM RecpMstr ORDER BY SubTopicID"));
    // The id is filled in first and the two texts together in one call, so a topic or description
    // that itself contains something like %3 is not filled in a second time.
    while (query.next())
        rows << QStringLiteral("%1 %2|%3").arg(query.value(0).toInt()).arg(query.value(1).toString(), query.value(2).toString());
    return rows;
}

// Finds a row by the exact topic text in column 0. Looking it up each time matters because taking
// rows out and adding them again changes their positions. It gives -1 when the topic is not in the
// grid.
int rowOf(const frmReceptionMstr& window, const QString& topic)
{
    for (int row = 0; row < window.flexRecp->rowCount(); ++row)
        if (window.flexRecp->item(row, 0)->text() == topic)
            return row;
    return -1;
}

// Overwrites whatever the boxes hold, then adds as the button does, checks included. The grid
// alone changes: nothing is stored until SaveRecord.
void addTopic(frmReceptionMstr& window, const QString& topic, const QString& description)
{
    window.txtSubTopic->setText(topic);
    window.txtDesc->setText(description);
    window.cmdAddFlex_Click();
}

} // namespace

class ReceptionTopicsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The ids are given outright as 1 to 3, so the first new topic is expected to get 4.
        testsupport::resetDatabase();
        exec(QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES "
                            "(1, 'SPEAKING', 'Speaks in sentences'), (2, 'LISTENING', 'Follows a story'), "
                            "(3, 'COUNTING', 'Counts to ten')"));
    }

    void opensWithTheStoredList()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmReceptionMstr"));
        auto* reception = qobject_cast<frmReceptionMstr*>(window);
        QVERIFY(reception);
        QCOMPARE(window->windowTitle(), QStringLiteral("Reception Master"));
        QCOMPARE(reception->flexRecp->rowCount(), 3);
        QCOMPARE(reception->flexRecp->item(2, 0)->text(), QStringLiteral("COUNTING"));
        // The same indexes are passed to cmdOprn_Click, where cancelLeavesTheStoredList uses 4 and
        // 5.
        for (int index = 3; index <= 5; ++index)
            QVERIFY(reception->cmdOprn[index]->isEnabled());
        delete window;
    }

    // Two workstations save the list, each with a topic of its own added, the
    // first one's save still open: both go through, the last one's list
    // stands and its new topic takes an id after the first one's.
    void listSavedAtOnce()
    {
        // Takes the place of the topics stored by init(); only SPEAKING with id 1 is there when
        // the two saves meet.
        testsupport::resetSharedDatabase();
        exec(QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES (1, 'SPEAKING', 'Talks')"));
        const assessment::ReceptionTopic speaking{1, QStringLiteral("SPEAKING"), QStringLiteral("Talks")};
        QList<int> givenIds;
        // The id 0 marks a topic that has none yet. Replace gives back the ids of the list in the
        // order passed in, the new one included.
        const auto save = [&](const char* topic, const char* description) {
            return assessment::ReceptionTopics::Replace(
                modMain::gcnMain(), {speaking, {0, QString::fromLatin1(topic), QString::fromLatin1(description)}});
        };
        // From a highest id of 1, the first save gives SHAPES 2. The second must see that row: it
        // gives COLOURS 3 and removes SHAPES, which is not in its own list. Working from the state
        // before the first save, it would have handed out 2 again.
        QCOMPARE(testsupport::saveWhileAnotherSaves([&] { save("SHAPES", "Circles"); },
                                                    [&] { givenIds = save("COLOURS", "Red"); }),
                 QString());
        QCOMPARE(givenIds, (QList<int>{1, 3}));
        QCOMPARE(storedTopics(), (QStringList{QStringLiteral("1 SPEAKING|Talks"), QStringLiteral("3 COLOURS|Red")}));
    }

    // Reception comments are stored under a topic's id: every topic that stays
    // on the list keeps it, whatever else is added or taken away.
    void savingKeepsTheIdsOfTheOthers()
    {
        testsupport::MessageLog log;
        frmReceptionMstr window;
        // The blanks around the name are dropped by the time it is stored, and the id is one above
        // the highest, 3.
        addTopic(window, QStringLiteral("  SHAPES "), QStringLiteral("Names a circle"));
        window.SaveRecord();
        QVERIFY(log.messages().isEmpty());
        QVERIFY(!window.cmdOprn.saveButton()->isEnabled());
        QCOMPARE(storedTopics(), (QStringList{QStringLiteral("1 SPEAKING|Speaks in sentences"),
                                              QStringLiteral("2 LISTENING|Follows a story"),
                                              QStringLiteral("3 COUNTING|Counts to ten"),
                                              QStringLiteral("4 SHAPES|Names a circle")}));

        // LISTENING goes; COUNTING is taken back, changed and added again; a new topic comes.
        window.flexRecp->setCurrentCell(rowOf(window, QStringLiteral("LISTENING")), 0);
        // The Delete key does not throw the row away at once: its topic comes back into the box,
        // where it could be added again.
        window.flexRecp_KeyDown(Qt::Key_Delete);
        QCOMPARE(window.txtSubTopic->text(), QStringLiteral("LISTENING"));
        window.txtSubTopic->clear();
        window.flexRecp->setCurrentCell(rowOf(window, QStringLiteral("COUNTING")), 0);
        // COUNTING is out of the grid between this and the next add, yet it must be stored under 3
        // again and not be numbered as a new topic.
        window.flexRecp_DblClick();
        QCOMPARE(window.txtDesc->text(), QStringLiteral("Counts to ten"));
        QVERIFY(window.cmdOprn.saveButton()->isEnabled());
        // The apostrophe checks that the text is passed to the database as a value and does not
        // end the statement's string.
        window.txtDesc->setText(QStringLiteral("Counts to twenty's end"));
        window.cmdAddFlex_Click();
        addTopic(window, QStringLiteral("COLOURS"), QStringLiteral("Names colours"));
        window.SaveRecord();
        QVERIFY(log.messages().isEmpty());
        // Id 2, freed by LISTENING, is not given to COLOURS, which gets 5, one above SHAPES.
        // Comments are kept by topic id, so a reused number could tie old ones to a new topic.
        QCOMPARE(storedTopics(), (QStringList{QStringLiteral("1 SPEAKING|Speaks in sentences"),
                                              QStringLiteral("3 COUNTING|Counts to twenty's end"),
                                              QStringLiteral("4 SHAPES|Names a circle"),
                                              QStringLiteral("5 COLOURS|Names colours")}));

        // Saved once more unchanged, nothing moves.
        window.SaveRecord();
        QCOMPARE(storedTopics().size(), 4);
        QCOMPARE(storedTopics().last(), QStringLiteral("5 COLOURS|Names colours"));
    }

    void addChecks_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::newRow("no topic") << "" << "Something" << "Subject/ Topic Can't be empty!";
        QTest::newRow("no description") << "READING" << "" << "Description Can't be empty!";
        // The add checks for text as typed, so three blanks count as a topic and get through; they
        // are dropped only on the way to the table.
        QTest::newRow("blanks pass") << "   " << "Something" << "";
    }
    void addChecks()
    {
        QFETCH(QString, topic);
        QFETCH(QString, description);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        frmReceptionMstr window;
        addTopic(window, topic, description);
        if (!message.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{message});
            QCOMPARE(log.messages().first().title, QStringLiteral("RECEPTION MASTER"));
            // A refused entry must not reach the grid, which still has the three stored topics.
            QCOMPARE(window.flexRecp->rowCount(), 3);
            return;
        }
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(window.flexRecp->rowCount(), 4);
        QVERIFY(window.txtSubTopic->text().isEmpty());
        window.SaveRecord();
        // Id 4, then an empty topic, then the description: the blanks typed are gone.
        QCOMPARE(storedTopics().last(), QStringLiteral("4 |Something"));
    }

    void cancelLeavesTheStoredList()
    {
        frmReceptionMstr window;
        // A change is made first, so that the cancel has something to drop.
        window.flexRecp->setCurrentCell(0, 0);
        window.flexRecp_KeyDown(Qt::Key_Delete);
        window.cmdOprn_Click(4);
        // Cancelling empties the grid and does not load the stored list again, so an empty grid
        // here does not mean that topics were deleted.
        QCOMPARE(window.flexRecp->rowCount(), 0);
        QVERIFY(window.txtSubTopic->text().isEmpty());
        QVERIFY(!window.cmdOprn.saveButton()->isEnabled());
        QVERIFY(!window.cmdOprn.cancelButton()->isEnabled());
        QVERIFY(window.cmdOprn.exitButton()->isEnabled());
        window.cmdOprn_Click(5);
        QCOMPARE(storedTopics().size(), 3);
    }

    // A topic that reception comments name stays on the list: the Save is
    // refused, saying who uses it, and the stored list is kept whole; the
    // topic's comments show it still.
    void aTopicCommentsNameStays()
    {
        exec(QStringLiteral("INSERT INTO ReceptionMrkHD (MarkID, sAdmnno) VALUES (1, '1001')"));
        // Ties mark sheet 1 to topic 2, LISTENING, the one taken off the list below.
        exec(QStringLiteral("INSERT INTO ReceptionMarkDetl (MarkID, nSubjTopicID, vComment, nRowNo) "
                            "VALUES (1, 2, 'Listens well', 1)"));
        testsupport::MessageLog log;
        frmReceptionMstr window;
        window.flexRecp->setCurrentCell(rowOf(window, QStringLiteral("LISTENING")), 0);
        window.flexRecp_KeyDown(Qt::Key_Delete);
        window.txtSubTopic->clear();
        window.SaveRecord();
        QCOMPARE(log.texts(), QStringList{"The reception topic \"LISTENING\" is used by reception mark sheets: it cannot "
                                          "be deleted."});
        // The save is refused as a whole: the other topics keep their rows and ids, and LISTENING
        // is still there for its comment.
        QCOMPARE(storedTopics(), (QStringList{QStringLiteral("1 SPEAKING|Speaks in sentences"),
                                              QStringLiteral("2 LISTENING|Follows a story"),
                                              QStringLiteral("3 COUNTING|Counts to ten")}));
        // The change is still pending after the refusal, so the user can put the topic back and
        // save again.
        QVERIFY(window.cmdOprn.saveButton()->isEnabled());
    }
};

} // namespace tst_reception_topics

SCHOOL_TEST_MAIN(tst_reception_topics::ReceptionTopicsTest)
#include "tst_reception_topics.moc"
