#pragma once

namespace fees {

// The fee types of both fee schemes and the columns of the class fees, the
// classes' fee links and the fee accounts that name them.
void registerCodeReferences();

} // namespace fees
