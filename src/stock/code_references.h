#pragma once

namespace stock {

// The columns of the stock movements naming other lists' codes.
void registerCodeReferences();

} // namespace stock
