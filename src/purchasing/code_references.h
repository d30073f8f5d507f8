#pragma once

namespace purchasing {

// The purchase orders, whose numbers invoices name, and the columns of the
// orders and invoices that name vendors, items, departments and orders.
void registerCodeReferences();

} // namespace purchasing
