#pragma once

namespace staff {

// The payroll contributions and allowances that the contribution settings
// name, and the columns of the staff tables naming the school's classes,
// divisions, subjects and staff.
void registerCodeReferences();

} // namespace staff
