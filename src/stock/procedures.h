#pragma once

namespace stock {

// Registers the stock-movement server procedures with the procedure registry.
void registerProcedures();

} // namespace stock
