#include "purchasing/invoice_writing.h"

#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/transaction.h"

#include <limits>
#include <optional>

namespace purchasing {

int writeInvoice(db::Database& database, const InvoiceProcedures& procedures, const InvoiceWriting& invoice)
{
    db::Transaction transaction(database);
    int number = invoice.number;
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
        db::callProcedure(database, procedures.updateHeader, invoice.header(number));
        db::callProcedure(database, procedures.deleteLines, {number});
    }
    for (const QVariantList& line : invoice.lines)
        db::callProcedure(database, procedures.insertLine, QVariantList{number} + line);
    if (receipt)
        receipt->check(invoice.stockRefusal);
    transaction.commit();
    return number;
}

} // namespace purchasing
