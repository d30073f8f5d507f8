/*
 * Publishes a batch's time against its floor as benchmark counters.
 */
#include "floor_counters.h"

#include <benchmark/benchmark.h>

namespace bench {

void reportFloor(benchmark::State& state, const BatchClock& batch, Floor& floor)
{
    // A batch of 12 runs gets 5 floor runs, one of 3 gets 3, and none still gets 1.
    reportFloor(state, batch, floor.seconds(qBound(1, batch.runs(), 5)), floor.rows());
}

void reportFloor(benchmark::State& state, const BatchClock& batch, double floorSeconds, int floorRows)
{
    state.counters["floor_ms"] = floorSeconds * 1000.0;
    state.counters["floor_rows"] = floorRows;
    state.counters["ratio_to_floor"] = floorSeconds > 0.0 ? batch.secondsPerRun() / floorSeconds : 0.0;
}

} // namespace bench
