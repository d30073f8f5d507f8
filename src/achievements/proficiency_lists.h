#pragma once

#include "achievements/proficiency.h"

namespace achievements {

// What the windows that keep the achievements window's lists ask of it: one
// list emptied and filled again from its table, without ticks.
class ProficiencyLists {
public:
    virtual ~ProficiencyLists() = default;
    virtual void refillList(ListKind kind) = 0;
};

// Refills the list in the achievements window when that window is open;
// otherwise nothing happens and nothing is shown.
void refillOpenProficiencyList(ListKind kind);

} // namespace achievements
