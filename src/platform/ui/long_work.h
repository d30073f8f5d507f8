#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

// Thrown by WorkProgress::checkCancelled once the user pressed Cancel.
class WorkCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The work was cancelled."; }
};

// What a long job tells its progress dialog. The database connection belongs
// to the GUI thread, so the job runs there; every call here lets the windows
// repaint and the Cancel button be pressed.
class WorkProgress {
public:
    explicit WorkProgress(QProgressDialog& dialog) : m_dialog(dialog) {}

    // What is being done now, e.g. "Copying the database".
    void setStep(const QString& text);
    // `done` of `total` units; a total of 0 when the amount is not known.
    void setProgress(qint64 done, qint64 total);
    // True once the user pressed Cancel.
    bool cancelled();
    // Throws WorkCancelled once the user pressed Cancel; a job calls it where it can stop.
    void checkCancelled();

private:
    void showLabel();

    QProgressDialog& m_dialog;
    QString m_step;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

enum class LongWorkOutcome { Done, Cancelled, Failed };

struct LongWorkSettings {
    // Whether the job can stop part-way (it calls checkCancelled).
    bool cancellable = true;
    MsgIcon failureIcon = MsgIcon::Exclamation;
    // Put before the description of any failure, the transaction's own included.
    QString failurePrefix;
    // Work that writes nothing to the database may take a transaction that only reads.
    db::Transaction::Access access = db::Transaction::Access::ReadWrite;
};

// Runs a long job with a progress dialog titled `title` over `parent`, inside
// one transaction of `database`: committed when the job ends
// normally, rolled back when the user pressed Cancel or it fails. A failure is shown
// through ui::showFailure with the same title; a cancellation shows nothing.
LongWorkOutcome runLongWork(QWidget* parent, db::Database& database, const QString& title,
                            const std::function<void(WorkProgress&)>& job, const LongWorkSettings& settings = {});

} // namespace ui
