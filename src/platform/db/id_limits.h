#pragma once

namespace db {

// The largest key of the small tables whose ids are 16-bit columns (the code
// tables and their windows): a new id beyond it is refused with "Overflow".
constexpr int kLargestSmallId = 32767;

} // namespace db
