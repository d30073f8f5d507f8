#pragma once

namespace vehicles {

// The vehicles and the maintenance lists (work types, spare parts,
// workshops), and the columns of the vehicles and maintenance entries that
// name them and the suppliers.
void registerCodeReferences();

} // namespace vehicles
