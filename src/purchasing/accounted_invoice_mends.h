#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

namespace db {
struct OrphanChange;
struct OrphanRows;
} // namespace db

namespace purchasing {

// The checks of the list of rows naming deleted entries on purchase
// invoices. An accounted invoice (invoiceAccountedSql: its voucher posted,
// whatever its status, or marked accounted) stands in the accounts as the
// voucher posted for it, which the list does not post again: the list
// changes one only where that voucher stays true. Whether an invoice is
// accounted, and what its voucher says, are read under the vouchers' locks
// of every invoice the change touches, which a posting takes too. An
// invoice marked accounted with no voucher in the accounts has nothing
// posted that a change could contradict.

// An invoice given another vendor: an accounted one only a vendor holding
// the ledger account its voucher credited. Taken out: only accounted ones,
// kept naming no vendor with the gone vendor's number and marked accounted.
void checkInvoiceVendorMend(db::Database& database, const db::OrphanChange& change);

// An invoice's line given another item: on an accounted invoice, only an
// item whose purchases post to the ledger account the voucher posted the
// line to (or to none, where the voucher left the line out).
void checkInvoiceLineItemMend(db::Database& database, const db::OrphanChange& change);

// Lines of a gone invoice given another: never an accounted one, whose
// amounts and voucher they would change.
void checkLinesInvoiceMend(db::Database& database, const db::OrphanChange& change);
// The invoices Give Another offers such lines: those not accounted.
db::BoundQuery invoicesNotAccounted(db::Database& database, const db::OrphanRows& group);

} // namespace purchasing
