#pragma once

#include "floor.h"

namespace benchmark {
class State;
}

namespace bench {

// Sets the counters "ratio_to_floor" (the batch's time over the floor's),
// "floor_ms" and "floor_rows"; the floor is run as often as the batch ran, at
// most five times.
void reportFloor(benchmark::State& state, const BatchClock& batch, Floor& floor);
// The same for a floor timed already: the seconds of one run and the rows it wrote or read.
void reportFloor(benchmark::State& state, const BatchClock& batch, double floorSeconds, int floorRows);

} // namespace bench
