#pragma once

namespace fees {

// The fee types of both fee schemes and the columns of the class fees, the
// classes' fee links, the fee accounts and the invoices that name them and
// the classes.
void registerCodeReferences();

} // namespace fees
