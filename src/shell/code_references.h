#pragma once

#include "platform/db/code_references.h"

#include <QVector>

namespace shell {

// The staff copied from the payroll (Employee), whom class teachers, teachers'
// subjects, mark sheets, report cards and plans name by their code.
void registerCodeReferences();

// The members of staff a save names by their codes, for
// db::refuseDeletedCodes: a code of 0 (or below) names none, each code once.
db::NamedCodes namedStaff(const QVector<int>& codes);

} // namespace shell
