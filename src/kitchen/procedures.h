#pragma once

namespace kitchen {

// Registers the kitchen server procedures with the procedure registry.
void registerProcedures();

} // namespace kitchen
