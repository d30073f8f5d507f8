/*
 * Fills a bill from the current header row by column position, so the SELECT must keep that order;
 * the number comes from the caller.
 */
#include "purchasing/supplier_bill.h"

#include "platform/db/database.h"

#include <QVariant>

namespace purchasing {

void readSupplierBill(const QSqlQuery& header, int number, SupplierBill& bill)
{
    bill.number = number;
    bill.billNo = header.value(0).toString().trimmed();
    bill.billDate = db::toDate(header.value(1));
    bill.vendorId = header.value(2).toInt();
    bill.storedTotal = platform::Money::fromValue(header.value(3));
    bill.invoiceDate = db::toDate(header.value(4));
}

} // namespace purchasing
