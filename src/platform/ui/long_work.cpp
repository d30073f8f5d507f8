/*
 * Runs a job on the calling thread, inside one database transaction and behind an
 * application-modal progress dialog. The job reports through WorkProgress, which processes pending
 * events so that the dialog repaints and a press of Cancel is noticed. A cancellation travels as a
 * WorkCancelled exception out of the transaction and ends as an outcome, while other standard
 * exceptions are shown as a failure.
 */
#include "platform/ui/long_work.h"

#include "platform/db/db_error.h"
#include "platform/ui/failure.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace ui {

void WorkProgress::setStep(const QString& text)
{
    m_step = text;
    showLabel();
}

void WorkProgress::setProgress(qint64 done, qint64 total)
{
    m_done = done;
    m_total = total;
    // The bar counts in ints; large totals are shown in proportion.
    const int scale = total > 1000000 ? int(total / 1000000 + 1) : 1;
    // A total of 2,500,000 gives a scale of 3 and a bar ending at 833,333. A total of 0 gives the
    // range 0 to 0, which Qt draws as a busy bar.
    m_dialog.setRange(0, int(total / scale));
    m_dialog.setValue(int(qBound<qint64>(0, done, total) / scale));
    showLabel();
}

bool WorkProgress::cancelled()
{
    QCoreApplication::processEvents();
    return m_dialog.wasCanceled();
}

void WorkProgress::checkCancelled()
{
    if (cancelled())
        throw WorkCancelled();
}

void WorkProgress::showLabel()
{
    m_dialog.setLabelText(m_total > 0 ? QStringLiteral("%1 (%2 of %3)").arg(m_step).arg(m_done).arg(m_total) : m_step);
    QCoreApplication::processEvents();
}

LongWorkOutcome runLongWork(QWidget* parent, db::Database& database, const QString& title,
                            const std::function<void(WorkProgress&)>& job, const LongWorkSettings& settings)
{
    QProgressDialog dialog(parent);
    dialog.setWindowTitle(title);
    // Nothing else may start work on the connection while the job's transaction is open.
    dialog.setWindowModality(Qt::ApplicationModal);
    // Otherwise reaching the maximum would reset and hide the dialog, though the job may have
    // further steps.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(0);
    dialog.setRange(0, 0);
    if (!settings.cancellable)
        dialog.setCancelButton(nullptr);
    dialog.show();
    QCoreApplication::processEvents();

    WorkProgress progress(dialog);
    try {
        db::runInTransaction(
            database,
            [&] {
                job(progress);
                // A job that stopped early on Cancel without throwing leaves nothing either.
                if (dialog.wasCanceled())
                    throw WorkCancelled();
            },
            settings.access);
    } catch (const WorkCancelled&) {
        // Caught ahead of std::exception, its base class, or a cancellation would be shown as a
        // failure.
        return LongWorkOutcome::Cancelled;
    } catch (const std::exception& error) {
        dialog.close();
        showFailure(db::DbError::other(settings.failurePrefix + db::describe(error)), title, settings.failureIcon);
        return LongWorkOutcome::Failed;
    }
    return LongWorkOutcome::Done;
}

} // namespace ui
