#pragma once

namespace kitchen {

// The kitchen's items, and the columns of the kitchen's items, purchases and
// consumption notes that name item groups, units, vendors and kitchen items.
void registerCodeReferences();

} // namespace kitchen
