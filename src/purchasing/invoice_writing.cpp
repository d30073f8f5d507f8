/*
 * Stores or deletes one purchase invoice, header and lines together, in a single transaction, so
 * that a throw from a caller's hook, a procedure or the stock check undoes all of it. The caller
 * supplies the procedure names, the values and the hooks; the order of the steps is fixed here.
 * What a stored invoice brought into the stock is read while its old lines still exist, and
 * checked only after they were replaced or deleted.
 */
#include "purchasing/invoice_writing.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/procedures.h"
#include "platform/db/transaction.h"

#include <limits>
#include <optional>

namespace purchasing {

int writeInvoice(db::Database& database, const InvoiceProcedures& procedures, const InvoiceWriting& invoice)
{
    return db::runInTransaction(database, [&] {
        if (invoice.beforeWrite)
            invoice.beforeWrite();
        int number = invoice.number;
        // Stays empty for a new invoice, or where the caller gave no storedReceipt; the stock
        // check at the end is then skipped.
        std::optional<stock::ReceiptChange> receipt;
        if (number == 0) {
            number = db::nextId(database, procedures.table, QStringLiteral("InvoiceNo"), std::numeric_limits<qint32>::max());
            db::callProcedure(database, procedures.insertHeader, invoice.header(number) + invoice.newHeaderTail);
            if (invoice.afterNewHeader)
                invoice.afterNewHeader(number);
        } else {
            if (invoice.beforeRewrite)
                invoice.beforeRewrite(number);
            if (invoice.storedReceipt)
                receipt.emplace(invoice.storedReceipt(number));
            // The header goes before the lines: sp_PURUPDHDR throws where the invoice is gone,
            // before any line is touched.
            db::callProcedure(database, procedures.updateHeader, invoice.header(number));
            db::callProcedure(database, procedures.deleteLines, {number});
        }
        // The lines are steps of this transaction, which any failing line
        // ends whole: none needs a savepoint of its own.
        for (const QVariantList& line : invoice.lines)
            db::callProcedureInTransaction(database, procedures.insertLine, QVariantList{number} + line);
        if (receipt)
            receipt->check(invoice.stockRefusal);
        return number;
    });
}

void removeInvoice(db::Database& database, const InvoiceProcedures& procedures, int number,
                   const InvoiceRemoval& removal)
{
    db::runInTransaction(database, [&] {
        if (removal.beforeDelete)
            removal.beforeDelete(number);
        const stock::ReceiptChange change = removal.storedReceipt(number);
        db::callProcedure(database, procedures.deleteLines, {number});
        // No row deleted means the header was already gone; the throw also brings back the lines
        // deleted just above.
        if (database.execAffected(QStringLiteral("DELETE FROM %1 WHERE InvoiceNo = ?").arg(procedures.table), {number}) == 0)
            throw db::DbError::other(QStringLiteral("Purchase invoice %1 no longer exists.").arg(number));
        // Fills in %1 only, so %2 is still open for the item's name.
        change.check(removal.stockRefusal.arg(number));
        database.announceChange(procedures.table);
    });
}

} // namespace purchasing
