/*
 * Runs jobs through ui::runLongWork against a scratch table, LongProbe, and checks the outcome
 * returned, the dialog shown meanwhile and the rows left behind. Each job is a lambda handed a
 * WorkProgress: those that write add a row, report how far they got, then ask whether to stop.
 * Jobs and checks share one database connection, so a row count afterwards tells whether the work
 * was kept or undone. The table is made once and emptied before each test, so expected counts
 * start from zero.
 */
#include "platform/db/database.h"
#include "platform/ui/long_work.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

namespace tst_long_work {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

// The tests hold no pointer to the dialog runLongWork shows, so it is looked up among the
// top-level widgets. Hidden dialogs are passed over: null means none is on screen, not that none
// exists.
QProgressDialog* progressDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

void writeRow(int n)
{
    database().exec(QStringLiteral("INSERT INTO LongProbe (n) VALUES (?)"), {n});
}

int rowsWritten()
{
    return testsupport::count(QStringLiteral("SELECT count(*) FROM LongProbe"));
}

} // namespace

class LongWorkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::resetDatabase();
        database().exec(QStringLiteral("CREATE TABLE LongProbe (n INTEGER)"));
    }
    void init() { database().exec(QStringLiteral("DELETE FROM LongProbe")); }

    // The dialog says what is done and how far it got; the finished job's rows stay.
    void progressIsShownAndTheWorkKept()
    {
        QWidget window;
        window.show();
        QStringList labels;
        QList<std::pair<int, int>> bars;
        testsupport::MessageLog log;
        const auto outcome = ui::runLongWork(&window, database(), QStringLiteral("Report cards"), [&](ui::WorkProgress& progress) {
            QProgressDialog* dialog = progressDialog();
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Report cards"));
            QVERIFY(dialog->isModal());
            progress.setStep(QStringLiteral("Building the cards"));
            for (int n = 1; n <= 4; ++n) {
                writeRow(n);
                progress.setProgress(n, 4);
                progress.checkCancelled();
                labels << dialog->labelText();
                bars << std::pair{dialog->value(), dialog->maximum()};
            }
        });
        QCOMPARE(outcome, ui::LongWorkOutcome::Done);
        QCOMPARE(labels.last(), QStringLiteral("Building the cards (4 of 4)"));
        QCOMPARE(labels.first(), QStringLiteral("Building the cards (1 of 4)"));
        // Index 1 is the second round, n = 2, so the bar stood at 2 of 4.
        QCOMPARE(bars.at(1), (std::pair{2, 4}));
        QCOMPARE(rowsWritten(), 4);
        QVERIFY(log.messages().isEmpty());
        // Retried while events are processed, since the dialog may still be on screen when
        // runLongWork returns.
        QTRY_VERIFY(!progressDialog());
    }

    // Cancel pressed part-way, and a failure part-way: the rows written before
    // are gone; only the failure is shown, under the work's title.
    void stoppedWorkLeavesNothing_data()
    {
        QTest::addColumn<QString>("stop"); // cancel | cancel-and-return | fail
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("cancel") << "cancel" << int(ui::LongWorkOutcome::Cancelled) << QStringList();
        QTest::newRow("job returns after cancel")
            << "cancel-and-return" << int(ui::LongWorkOutcome::Cancelled) << QStringList();
        QTest::newRow("failure") << "fail" << int(ui::LongWorkOutcome::Failed) << QStringList{"The disk is full."};
    }
    // Rounds 1 and 2 only write and report; each way of stopping starts in round 3, with three
    // rows already written. "fail" throws there, "cancel" presses the button and calls
    // checkCancelled(), and "cancel-and-return" presses it and returns normally on seeing
    // cancelled(), which must still count as Cancelled, not Done.
    void stoppedWorkLeavesNothing()
    {
        QFETCH(QString, stop);
        QFETCH(int, outcome);
        QFETCH(QStringList, shown);
        QWidget window;
        window.show();
        testsupport::MessageLog log;
        const auto result = ui::runLongWork(&window, database(), QStringLiteral("Invoices"), [&](ui::WorkProgress& progress) {
            for (int n = 1; n <= 10; ++n) {
                writeRow(n);
                progress.setProgress(n, 10);
                if (n < 3)
                    continue;
                if (stop == QLatin1String("fail"))
                    throw db::DbError::other(QStringLiteral("The disk is full."));
                // The button is pressed once only, through a real mouse click, so the dialog's own
                // handling of it is what the job sees.
                if (n == 3) {
                    QProgressDialog* dialog = progressDialog();
                    QVERIFY(dialog);
                    auto* cancel = dialog->findChild<QPushButton*>();
                    QVERIFY(cancel);
                    QTest::mouseClick(cancel, Qt::LeftButton);
                }
                if (stop == QLatin1String("cancel-and-return") && progress.cancelled())
                    return;
                progress.checkCancelled();
            }
        });
        QCOMPARE(int(result), outcome);
        QCOMPARE(rowsWritten(), 0);
        QCOMPARE(log.texts(), shown);
        // Only the failure row expects a message; first() on the empty log of a cancelled job
        // would be invalid.
        if (!shown.isEmpty()) {
            QCOMPARE(log.messages().first().title, QStringLiteral("Invoices"));
            QCOMPARE(log.messages().first().icon, ui::MsgIcon::Exclamation);
        }
        QTRY_VERIFY(!progressDialog());
        // The connection is usable again: nothing of the job's transaction is left open.
        writeRow(99);
        QCOMPARE(rowsWritten(), 1);
    }

    void workThatCannotStopOffersNoCancel()
    {
        ui::LongWorkSettings settings;
        settings.cancellable = false;
        // Starts true so that the test fails if the job is never run; only the job itself can set
        // it to false.
        bool hadCancel = true;
        ui::runLongWork(nullptr, database(), QStringLiteral("Timetable"), [&](ui::WorkProgress&) {
            hadCancel = progressDialog() && progressDialog()->findChild<QPushButton*>() != nullptr;
        }, settings);
        QVERIFY(!hadCancel);
    }
};

} // namespace tst_long_work

SCHOOL_TEST_MAIN(tst_long_work::LongWorkTest)
#include "tst_long_work.moc"
