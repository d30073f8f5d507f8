#include "platform/db/database.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "report_cards/work_habits_window.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "support/cell_typing.h"
#include "support/modal_names.h"
#include "support/table_widget_rows.h"
#include "support/test_support.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_work_habits {

using ui::BatchGridForm;

namespace {

using reportcardtest::exec;

constexpr int kYear = 3;

// What tells the two windows apart in these tests.
struct Setup {
    QString window;
    QString menuItem;
    QString table;
    int required;   // the column that must not be blank
    int other;      // the other typed column
    QString stored; // the stored rows of the listed kind as "text|text", in id order
    QString title;  // title of "Record Saved Successfully" and of failures
};

const Setup& setupOf(const QString& window)
{
    static const Setup habits{QStringLiteral("frmWrkHabits"), QStringLiteral("mnuWrkHabits"), QStringLiteral("m_WrkHabits"), 0, 1,
                              QStringLiteral("SELECT vWrkDesc, cTrgGrd, nYearID FROM m_WrkHabits ORDER BY nWrkID"),
                              QStringLiteral("WORK HABIT")};
    static const Setup targets{QStringLiteral("frmWrkHabitTrg"), QStringLiteral("mnuWrkHabitsTrg"),
                               QStringLiteral("m_WrkHabits_Target"), 1, 0,
                               QStringLiteral("SELECT vWrkIDDesc, vWrkDesc FROM m_WrkHabits_Target ORDER BY nWrkID"),
                               QStringLiteral("Work Habit Target")};
    return window == habits.window ? habits : targets;
}

// Every stored row as its values joined by "|" (Null as "-").
QStringList storedRows(const Setup& setup)
{
    return reportcardtest::queryRows(setup.stored, {}, QStringLiteral("-"));
}

// The grid's shown cells, a row a text.
QStringList shownRows(const QTableWidget* grid)
{
    return testsupport::visibleCellRows(grid);
}

// Types into a cell as the user does and ends with Enter (the next row).
void type(QTableWidget* grid, int row, int column, const QString& text, bool clear = false)
{
    testsupport::typeIntoCell(grid, row, column, text, clear);
}

} // namespace

class WorkHabitsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::recordModalNames(m_modal);
    }

    void init()
    {
        testsupport::resetDatabase();
        modMain::gnYearId = kYear;
        m_modal.clear();
        // A habit of another year, never listed nor touched.
        exec(QStringLiteral("INSERT INTO m_WrkHabits (vWrkDesc, cTrgGrd, nYearID) VALUES ('OLD HABIT', 'C', 2)"));
        exec(QStringLiteral("INSERT INTO m_WrkHabits (vWrkDesc, cTrgGrd, nYearID) VALUES ('NEAT WORK', 'A', ?)"), {kYear});
        exec(QStringLiteral("INSERT INTO m_WrkHabits (vWrkDesc, cTrgGrd, nYearID) VALUES ('ON TIME', 'B', ?)"), {kYear});
        exec(QStringLiteral("INSERT INTO m_WrkHabits_Target (vWrkIDDesc, vWrkDesc) VALUES ('E', 'EXCELLENT')"));
        exec(QStringLiteral("INSERT INTO m_WrkHabits_Target (vWrkIDDesc, vWrkDesc) VALUES ('G', 'GOOD')"));
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_log = std::make_unique<testsupport::MessageLog>();
    }

    void cleanup()
    {
        if (m_window)
            m_window->cmdCancel_Click();
        if (m_window)
            m_window->close();
        m_log.reset();
        m_main.reset();
    }

    void windows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("work habits") << QStringLiteral("frmWrkHabits");
        QTest::newRow("targets") << QStringLiteral("frmWrkHabitTrg");
    }

    // The menu item opens the window modally over the main window; it lists
    // the signed-in year's habits, or every target, and is read-only.
    void opensFromItsMenuItem_data() { windows_data(); }
    void opensFromItsMenuItem()
    {
        const Setup& setup = open();
        QCOMPARE(m_modal, QStringList{setup.window});
        QCOMPARE(m_window->parentWidget(), m_main.get());
        QCOMPARE(shownRows(m_window->grid()), setup.window == QLatin1String("frmWrkHabits")
                                                  ? QStringList({QStringLiteral("NEAT WORK|A"), QStringLiteral("ON TIME|B")})
                                                  : QStringList({QStringLiteral("E|EXCELLENT"), QStringLiteral("G|GOOD")}));
        QCOMPARE(m_window->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!m_window->cmdSave->isEnabled());
    }

    // Text typed in lower case is stored in capitals; Enter goes on to the
    // next row; every new habit is stamped with the signed-in year, the row
    // left earlier included; the grid then shows the rows with their ids.
    void newRowsInCapitalsWithTheYear_data() { windows_data(); }
    void newRowsInCapitalsWithTheYear()
    {
        const Setup& setup = open();
        const QStringList before = storedRows(setup);
        QTableWidget* grid = m_window->grid();
        m_window->cmdNew->click();
        QCOMPARE(m_window->mode(), BatchGridForm::Mode::Adding);
        QVERIFY(m_window->cmdNew->isEnabled() && !m_window->cmdEdit->isEnabled() && !m_window->cmdDelete->isEnabled());
        const int first = grid->rowCount() - 1;
        type(grid, first, setup.required, QStringLiteral("listens well"));
        QCOMPARE(grid->currentRow(), first + 1);
        type(grid, first, setup.other, QStringLiteral("b+"));
        type(grid, first + 1, setup.required, QStringLiteral("asks questions"));
        QCOMPARE(grid->rowCount(), first + 3); // the empty row offered last is no row
        m_window->cmdSave->click();

        QCOMPARE(m_log->last(), QStringLiteral("Record Saved Successfully"));
        QCOMPARE(m_log->messages().last().title, setup.title);
        QCOMPARE(m_window->mode(), BatchGridForm::Mode::Browsing);
        const bool habits = setup.window == QLatin1String("frmWrkHabits");
        const QStringList added = habits ? QStringList{QStringLiteral("LISTENS WELL|B+|3"), QStringLiteral("ASKS QUESTIONS|-|3")}
                                         : QStringList{QStringLiteral("B+|LISTENS WELL"), QStringLiteral("-|ASKS QUESTIONS")};
        QCOMPARE(storedRows(setup), before + added);
        QCOMPARE(grid->rowCount(), first + 2);
        QVERIFY(grid->item(first + 1, 0)->data(BatchGridForm::KeyRole).toInt() > 0);
        QCOMPARE(grid->item(first + 1, setup.required)->text(), QStringLiteral("ASKS QUESTIONS"));
    }

    // Save checks every row it would write, not only the current one: a blank
    // description anywhere saves nothing and the entry stays open.
    void blankDescriptionRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("blank");
        for (const QString& window : {QStringLiteral("frmWrkHabits"), QStringLiteral("frmWrkHabitTrg")}) {
            QTest::newRow(qPrintable(window + QStringLiteral(": earlier new row"))) << window << QStringLiteral("earlier");
            QTest::newRow(qPrintable(window + QStringLiteral(": blanks only"))) << window << QStringLiteral("spaces");
            QTest::newRow(qPrintable(window + QStringLiteral(": stored row emptied"))) << window << QStringLiteral("edited");
        }
    }
    void blankDescriptionRefused()
    {
        QFETCH(QString, blank);
        const Setup& setup = open();
        const QStringList before = storedRows(setup);
        QTableWidget* grid = m_window->grid();
        int refusedRow = 0;
        if (blank == QLatin1String("edited")) {
            m_window->cmdEdit->click();
            type(grid, 0, setup.required, QString(), true);
        } else {
            m_window->cmdNew->click();
            refusedRow = grid->rowCount() - 1;
            type(grid, refusedRow, setup.other, QStringLiteral("x"));
            if (blank == QLatin1String("spaces"))
                type(grid, refusedRow, setup.required, QStringLiteral("   "));
            else
                type(grid, refusedRow + 1, setup.required, QStringLiteral("fine"));
        }
        grid->setCurrentCell(grid->rowCount() - 1, setup.required);
        m_window->cmdSave->click();

        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Description cannot be empty")});
        QCOMPARE(storedRows(setup), before);
        QVERIFY(m_window->mode() != BatchGridForm::Mode::Browsing);
        QCOMPARE(grid->currentRow(), refusedRow);
    }

    // A habit graded on a card is not deleted: the refusal is shown, the rest
    // of the batch is not written and the grid is read again. Others go.
    void deleteOfAReferencedRowRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("graded");
        QTest::newRow("graded habit") << QStringLiteral("frmWrkHabits") << true;
        QTest::newRow("habit") << QStringLiteral("frmWrkHabits") << false;
        QTest::newRow("target") << QStringLiteral("frmWrkHabitTrg") << false;
    }
    void deleteOfAReferencedRowRefused()
    {
        QFETCH(bool, graded);
        const Setup& setup = open();
        if (graded) {
            // The card the grade is written on, with what it names.
            exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'FORM 1')"));
            exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
            exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (1, 'TERM 1', ?, ?, 3)"),
                 {QDate(2026, 1, 5), QDate(2026, 4, 1)});
            exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'MID TERM')"));
            exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname) VALUES (11, 'ALGEBRA')"));
            exec(QStringLiteral("INSERT INTO SecNewRptCrdHead (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, "
                                "nYearID) VALUES (1, 1, 'A', '1001', 1, 1, 3)"));
            exec(QStringLiteral("INSERT INTO SecNewRptCrdDetWrkHabit (MarkID, nfkSubjectID, nfkWrkID, cGrade) "
                                "SELECT 1, 11, nWrkID, 'A' FROM m_WrkHabits WHERE vWrkDesc = 'NEAT WORK'"));
        }
        const QStringList before = storedRows(setup);
        const QStringList shown = shownRows(m_window->grid());
        QTableWidget* grid = m_window->grid();
        grid->setCurrentCell(0, setup.required);
        m_log->answerNext(ui::MsgAnswer::Yes);
        m_window->cmdDelete->click();
        QCOMPARE(m_log->last(), QStringLiteral("Do you want to delete this record?"));
        QCOMPARE(grid->rowCount(), 1);
        QVERIFY(m_window->cmdDelete->isEnabled() && !m_window->cmdNew->isEnabled() && !m_window->cmdEdit->isEnabled());
        type(grid, 0, setup.other, QStringLiteral("z"), true);
        m_window->cmdSave->click();

        if (graded) {
            QCOMPARE(m_log->last(), QStringLiteral("Related Records Exists.Cannot Delete"));
            QVERIFY(!m_log->texts().contains(QStringLiteral("Record Saved Successfully")));
            QCOMPARE(storedRows(setup), before);
            QCOMPARE(shownRows(grid), shown);
        } else {
            QCOMPARE(m_log->last(), QStringLiteral("Record Saved Successfully"));
            QCOMPARE(storedRows(setup).size(), before.size() - 1);
            QCOMPARE(grid->rowCount(), 1);
            QCOMPARE(grid->item(0, setup.other)->text(), QStringLiteral("Z"));
        }
        QCOMPARE(m_window->mode(), BatchGridForm::Mode::Browsing);
    }

    // Cancel throws away additions, edits and deletions and shows the stored
    // rows; until then the window refuses to close.
    void cancelDiscards_data() { windows_data(); }
    void cancelDiscards()
    {
        const Setup& setup = open();
        const QStringList before = storedRows(setup);
        const QStringList shown = shownRows(m_window->grid());
        QTableWidget* grid = m_window->grid();
        m_window->cmdNew->click();
        type(grid, grid->rowCount() - 1, setup.required, QStringLiteral("new one"));
        type(grid, 0, setup.required, QStringLiteral("changed"), true);
        m_window->close();
        QVERIFY(m_window && m_window->isVisible());
        QCOMPARE(m_log->texts().size(), 1);
        m_window->cmdCancel->click();
        QCOMPARE(shownRows(grid), shown);
        QCOMPARE(m_window->mode(), BatchGridForm::Mode::Browsing);

        m_log->answerNext(ui::MsgAnswer::Yes);
        m_window->cmdDelete->click();
        m_window->cmdCancel->click();
        QCOMPARE(shownRows(grid), shown);
        QCOMPARE(storedRows(setup), before);
        m_window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);
    }

    // A failure at the last statement of a save (the last new row refused)
    // leaves nothing of it, not the edit nor the first new row, shows the
    // database's own message and keeps the changes for another try.
    void failureLeavesNothing_data() { windows_data(); }
    void failureLeavesNothing()
    {
        const Setup& setup = open();
        stafftest::refuseInserts(setup.table, QStringLiteral("NEW.vWrkDesc = 'LAST'"));
        const QStringList before = storedRows(setup);
        QTableWidget* grid = m_window->grid();
        m_window->cmdNew->click();
        type(grid, 0, setup.other, QStringLiteral("q"), true);
        type(grid, 2, setup.required, QStringLiteral("first"));
        type(grid, 3, setup.required, QStringLiteral("last"));
        m_window->cmdSave->click();

        QCOMPARE(m_log->texts().size(), 1);
        QVERIFY2(m_log->last().contains(QStringLiteral("no new rows")), qPrintable(m_log->last()));
        QCOMPARE(m_log->messages().last().title, setup.title);
        QCOMPARE(m_log->messages().last().icon, ui::MsgIcon::Critical);
        QCOMPARE(storedRows(setup), before);
        QCOMPARE(m_window->mode(), BatchGridForm::Mode::Adding);
        QCOMPARE(grid->item(0, setup.other)->text(), QStringLiteral("Q"));
        QCOMPARE(grid->item(3, setup.required)->text(), QStringLiteral("LAST"));
    }

private:
    const Setup& open()
    {
        QFETCH(QString, window);
        const Setup& setup = setupOf(window);
        m_main->clickMenu(setup.menuItem);
        m_window = qobject_cast<BatchGridForm*>(ui::WindowRegistry::instance().openInstance(setup.window));
        if (!m_window)
            qFatal("the window did not open");
        return setup;
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
    QPointer<BatchGridForm> m_window;
    QStringList m_modal;
};

} // namespace tst_work_habits

SCHOOL_TEST_MAIN(tst_work_habits::WorkHabitsTest)
#include "tst_work_habits.moc"
