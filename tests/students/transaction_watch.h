#pragma once

// Answers the message boxes shown while it lives (OK, or Yes when asked) and
// keeps each text with the number of transactions the shared connection held
// open while the box was up. A box waiting for the user inside a transaction
// keeps the database locked for every other workstation (on SQLite the whole
// file), so every such number must be 0.

#include "platform/db/database.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"

#include <QStringList>

namespace roll {

class TransactionWatch {
public:
    TransactionWatch()
    {
        ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& request) {
            m_shown << QStringLiteral("%1 [open transactions: %2]")
                           .arg(request.text)
                           .arg(modMain::gcnMain().transactionDepth());
            return request.buttons == ui::MsgButtons::YesNo || request.buttons == ui::MsgButtons::YesNoCancel
                ? ui::MsgAnswer::Yes
                : ui::MsgAnswer::Ok;
        });
    }
    ~TransactionWatch() { ui::setMessageBoxAnswerer(nullptr); }
    TransactionWatch(const TransactionWatch&) = delete;
    TransactionWatch& operator=(const TransactionWatch&) = delete;

    // "text [open transactions: n]" for each box, in order.
    const QStringList& shown() const { return m_shown; }
    // What a box with that text looks like when shown after the rollback.
    static QString closed(const QString& text) { return text + QStringLiteral(" [open transactions: 0]"); }

private:
    QStringList m_shown;
};

} // namespace roll
