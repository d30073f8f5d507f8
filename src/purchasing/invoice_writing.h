#pragma once

// The way a purchase invoice reaches the database, shared by the stores' and
// the kitchen's invoices: a header and its lines written through the
// invoice's procedures in one transaction.

#include "platform/db/database_fwd.h"
#include "stores/stock_floor.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>

namespace purchasing {

// The table an invoice is numbered in (by InvoiceNo) and its procedures.
struct InvoiceProcedures {
    QString table;
    QString insertHeader; // a new header: the header arguments, then newHeaderTail
    QString updateHeader; // a stored header: the header arguments
    QString deleteLines;  // the number
    QString insertLine;   // the number, then the line's arguments
};

struct InvoiceWriting {
    int number = 0; // 0 for a new invoice, numbered inside the transaction
    std::function<QVariantList(int number)> header;
    QVariantList newHeaderTail;
    QVector<QVariantList> lines;
    // Runs first inside the transaction, before anything is written: the
    // refusal of codes the invoice names that were deleted meanwhile.
    std::function<void()> beforeWrite;
    // Run inside the transaction after a new header was written and before a
    // stored one is rewritten; they throw to write nothing.
    std::function<void(int number)> afterNewHeader;
    std::function<void(int number)> beforeRewrite;
    // What a stored invoice brought into the stock, read before it is
    // rewritten: once every line is written, the rewrite is refused with
    // `stockRefusal` where it leaves an item's stock below zero on some day.
    std::function<stock::ReceiptChange(int number)> storedReceipt;
    QString stockRefusal;
};

// Writes the invoice in one transaction (a stored one's lines are replaced)
// and returns its number; throws having written nothing.
int writeInvoice(db::Database& database, const InvoiceProcedures& procedures, const InvoiceWriting& invoice);

struct InvoiceRemoval {
    // Runs first inside the transaction; throws to delete nothing.
    std::function<void(int number)> beforeDelete;
    // What the stored invoice brought into the stock, read before it goes.
    std::function<stock::ReceiptChange(int number)> storedReceipt;
    // %1 the invoice's number, %2 the item whose stock would fall below zero.
    QString stockRefusal;
};

// Deletes a stored invoice, its lines through their procedure and then its
// header, in one transaction; refused, deleting nothing, where that leaves an
// item's stock below zero on some day, or where the invoice no longer exists.
void removeInvoice(db::Database& database, const InvoiceProcedures& procedures, int number,
                   const InvoiceRemoval& removal);

} // namespace purchasing
