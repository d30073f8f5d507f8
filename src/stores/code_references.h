#pragma once

namespace stores {

// The stores' lists (units, item categories, item groups, items, locations,
// item particulars, vendors, suppliers) and the columns of the stores'
// masters that name them.
void registerCodeReferences();

} // namespace stores
