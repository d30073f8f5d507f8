#pragma once

namespace shell {

// The staff list (Employee), which other rows name by a member's code. The
// columns naming a member of staff are registered by the subsystems that own
// them.
void registerCodeReferences();

} // namespace shell
