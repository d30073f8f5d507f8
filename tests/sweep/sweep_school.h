#pragma once

namespace sweep {

// Prepares the test program and fills its fresh database with a small school
// of the benchmarks' generator: two years (2020-2021, 2021-2022), four
// classes of two divisions, 80 pupils, 12 staff. The sweeps stay quick on it.
void openSmallSchool();

} // namespace sweep
