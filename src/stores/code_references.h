#pragma once

namespace stores {

// The stores' lists (units, item categories, item groups) and the columns of
// the items and item groups that name them.
void registerCodeReferences();

} // namespace stores
