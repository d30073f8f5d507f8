#pragma once

namespace kitchen {

// The columns of the kitchen's items that name the stores' item groups and units.
void registerCodeReferences();

} // namespace kitchen
