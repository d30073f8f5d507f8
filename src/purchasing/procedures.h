#pragma once

namespace purchasing {

// Registers the purchasing server procedures with the procedure registry.
void registerProcedures();

} // namespace purchasing
