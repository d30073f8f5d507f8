#pragma once

namespace stock {

// The columns of the stock issues and transfer notes that name staff, items,
// item particulars and locations.
void registerCodeReferences();

} // namespace stock
