#pragma once

namespace vehicles {

// The vehicles and the maintenance lists (work types, spare parts,
// workshops), and the columns of the maintenance entries that name them.
void registerCodeReferences();

} // namespace vehicles
