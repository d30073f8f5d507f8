#pragma once

namespace vehicles {

// The vehicle windows' own words for a number below zero in a box that takes none.
inline constexpr const char* kNonNegativeMessage = "Enter  Non Negative value";

} // namespace vehicles
