#pragma once

namespace transport {

// The pumps, the routes and their boarding points, and the columns of the
// fuel entries and trip sheets that name them.
void registerCodeReferences();

} // namespace transport
