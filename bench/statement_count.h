#pragma once

#include "platform/db/database.h"

#include <benchmark/benchmark.h>

namespace bench {

// Reports, as the counter "statements", the statements an iteration sent to
// the database: on PostgreSQL each is a round trip, which BM_OneStatement
// times alone. Work done with the timing paused is left out when pause() and
// resume() frame it.
class StatementCount {
public:
    StatementCount(benchmark::State& state, db::Database& database)
        : m_state(state), m_database(database), m_before(database.statementsRun())
    {
    }
    ~StatementCount()
    {
        if (m_state.iterations() > 0)
            m_state.counters["statements"] =
                double(m_database.statementsRun() - m_before - m_paused) / double(m_state.iterations());
    }
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;

    void pause() { m_pausedAt = m_database.statementsRun(); }
    void resume() { m_paused += m_database.statementsRun() - m_pausedAt; }

private:
    benchmark::State& m_state;
    db::Database& m_database;
    int m_before = 0;
    int m_pausedAt = 0;
    int m_paused = 0;
};

} // namespace bench
