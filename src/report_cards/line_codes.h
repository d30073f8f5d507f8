#pragma once

#include "platform/db/code_references.h"
#include "platform/db/database_fwd.h"

#include <QString>
#include <QVector>

namespace report_cards {

// Inside a save's transaction, before the lines of a sheet or card are
// written: keeps the members of staff and the stored comments the lines name
// until the save ends, and refuses (db::CodeRefusal, naming the code and
// ending in `notSaved`) when one of them was deleted at another workstation.
// A teacher code of 0 and a comment of 0 name none. `others` are further
// codes the save names, kept and looked for in the same way.
void refuseDeletedLineCodes(db::Database& database, const QVector<int>& teacherCodes, const QVector<int>& commentIds,
                            const QString& notSaved, const QVector<db::NamedCodes>& others = {});

} // namespace report_cards
