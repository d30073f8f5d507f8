#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <vector>

namespace testsupport {

// Runs every piece of work at the same moment, as so many workstations would:
// each on a thread of its own with a connection of its own to the test
// database (openSecondConnection, so call resetSharedDatabase first), which
// modMain::gcnMain() gives to record classes on that thread. A workstation
// keeps its PostgreSQL connection for the next race while the schema is not
// built again, its session put back as a new one's. The pieces of work are
// released together once every connection is ready, and all have ended when
// it returns. Work that needs no window runs here; windows stay on the main
// thread.
//
// Gives, for each piece of work in order, an empty text when it finished or
// the text of what it threw (db::describe of a std::exception).
QStringList runAtOnce(const std::vector<std::function<void()>>& work);

// runAtOnce with `count` copies of one piece of work, told its place (0..count-1).
QStringList runAtOnce(int count, const std::function<void(int)>& work);

// Another workstation in the middle of a save: on a thread of its own, with a
// connection of its own (openSecondConnection), `work` runs inside an open
// transaction that then stays open for `holdMs` before it commits. The
// constructor returns once the work has run (rows written and locks held,
// nothing committed yet), so the test can act meanwhile; the destructor waits
// for the commit.
class HeldTransaction {
public:
    HeldTransaction(std::function<void()> work, int holdMs);
    ~HeldTransaction();
    HeldTransaction(const HeldTransaction&) = delete;
    HeldTransaction& operator=(const HeldTransaction&) = delete;

    // Waits for the commit; empty when the work committed, otherwise what it threw.
    QString finish();

private:
    QString m_failure;
    std::future<void> m_ended;
    std::function<void()> m_giveBack;
};

// Two workstations saving at once: `first` runs in a HeldTransaction held for
// `holdMs`, and `second` on this thread's connection meanwhile. Gives an
// empty text when both went through, otherwise what the second (or else the
// first) threw.
QString saveWhileAnotherSaves(const std::function<void()>& first, const std::function<void()>& second,
                              int holdMs = 300);

// How many rounds a race of a test runs: SCHOOL_RACE_ROUNDS, or a few.
constexpr int kFewRaceRounds = 3;
int raceRounds();

// Runs a race's rounds (raceRounds()), each telling whether it held, and says
// how many did.
int heldRounds(const std::function<bool(int)>& round);

// How two workstations' steps meet, each acting on what its window read
// before either: the other's committed before this one's, this one's first,
// one of them held open (its rows written and its locks taken, not yet
// committed) while the other runs, or both at once.
enum class Meeting { TheirsFirst, MineFirst, TheirsHeld, MineHeld, AtOnce };

// The rows of a test run once for each meeting, named after the two steps
// ("promotion first", "drop-out held open", "both at once"), in the column
// "meeting" (an int).
void addMeetings(const char* theirs, const char* mine);

// The two steps meeting so, each on a connection of its own when they
// overlap (resetSharedDatabase first). Gives what each threw, theirs then
// mine: empty texts when neither did.
QStringList meet(Meeting meeting, const std::function<void()>& theirs, const std::function<void()>& mine);

} // namespace testsupport
