#pragma once

#include "platform/db/code_references.h"

#include <QVector>

namespace shell {

// The staff list (Employee), whom class teachers, teachers' subjects, mark
// sheets, report cards and plans name by a member's code. The columns naming
// a member of staff are registered by the subsystems that own them.
void registerCodeReferences();

// The members of staff a save names by their codes, for
// db::refuseDeletedCodes: a code of 0 (or below) names none, each code once.
db::NamedCodes namedStaff(const QVector<int>& codes);

} // namespace shell
